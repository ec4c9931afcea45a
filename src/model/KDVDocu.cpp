/*
 * Builds, reads, checks, runs and saves the document. It consists of a main container of
 * electrical, mechanical and miscellaneous components plus three lists kept outside it: drives,
 * linear motions and rotary motions. A new document creates its members by class name. Reading
 * replaces them from the project file in the order SaveTo writes them. Both paths end in
 * LinkLists, which chains each list's predecessors and hands the lists to their owners through the
 * callbacks set with SetDocumentLinks. Evaluation runs check the entries first and turn any
 * exception into FRunError. Saving goes through a temporary file, and SnapshotBytes writes without
 * changing modified flags.
 */
#include "model/KDVDocu.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/AppServices.h"
#include "model/Archive.h"
#include "model/TypMain.h"
#include "platform/FileSystem.h"

namespace kdv {

namespace {

// Process-wide callbacks shared by every document; an empty member means LinkLists or IsRotaryLoad
// skips that step.
TDocumentLinks theLinks;

// Number of characters of a UTF-8 text (the version is shown only when short).
size_t CharacterCount(const std::string& text)
{
    size_t count = 0;
    // Counts every byte that is not a continuation byte (10xxxxxx): "V1.2" gives 4, and a two-byte
    // character counts once.
    for (const unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

void AddByClass(TKDVContainer& container, const char* className)
{
    // A class that is not registered (yet) leaves its place empty; the document
    // still works with the others.
    if (auto member = CreateComponent(className))
        container.AddMember(std::move(member));
}

std::unique_ptr<TKDVContainer> ReadListBlock(TArchive& archive, const char* what)
{
    // Each container in the file is preceded by its class name as a text item; any other text
    // means the file is out of step.
    if (archive.ReadText() != "TKDVContainer")
        throw ArchiveError(std::string(what) + " expected");
    return std::make_unique<TKDVContainer>(archive);
}

// Writes all of `content` to `path` through a temporary file beside it that is
// forced to disk before it replaces the target.
bool WriteDurably(const std::string& path, const std::string& content, std::string& error)
{
    const std::string folder = ExtractFilePath(path);
    // The temporary file lies in the target's folder, so the rename stays within one file system;
    // the process id keeps two running programs from sharing it.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot create " + temp + ": " + std::strerror(errno);
        return false;
    }
    struct stat old {};
    // A file being replaced passes on its permission bits; a new file keeps the mode given to
    // open.
    if (::stat(path.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    size_t done = 0;
    bool ok = true;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        // An interrupted write is retried, and a short write continues from where it stopped.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = "cannot write " + temp + ": " + std::strerror(errno);
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The data is forced to disk before the rename, so the target is never replaced by a file
    // whose contents are not yet stored.
    if (ok && ::fsync(fd) != 0) {
        error = "cannot flush " + temp + ": " + std::strerror(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = "cannot close " + temp + ": " + std::strerror(errno);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        ok = false;
    }
    // On any failure the temporary file is removed and the target is left as it was.
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or synced does not fail the save, since the file is already
    // replaced.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

void SetDocumentLinks(TDocumentLinks links)
{
    theLinks = std::move(links);
}

const TDocumentLinks& DocumentLinks()
{
    return theLinks;
}

// Twelve shape lists: BuildMiscContainer creates them, and LinkLists chains each one it finds in
// the main container.
const char* const kShapeListNames[kShapeListCount] = {
    "idShapeList", "idShapeListLoadRota", "idShapeListLoadTrans", "idShapeListDriveJ10",
    "idShapeListDriveJ20", "idShapeListDriveM0", "idShapeListDriveJ11", "idShapeListDriveJ21",
    "idShapeListDriveM1", "idShapeListDriveJ12", "idShapeListDriveJ22", "idShapeListDriveM2",
};

const char* ResultClassOfMode(int mode)
{
    switch (mode) {
    case modeSelection:
        return "TResultSelectComponent";
    case modeLoadCalc:
        return "TResultLoadCalcComponent";
    case modeCompare:
        return "TResultCompareComponent";
    default:
        // Any other mode gives an empty name, and BuildMiscContainer then adds no result
        // component.
        return "";
    }
}

void LinkPredecessors(TKDVContainer& list)
{
    TAbstractComponent* previous = nullptr;
    for (int i = 0; i < list.MemberCount(); ++i) {
        TAbstractComponent* member = list.MemberAt(i);
        // The first member gets a null predecessor, and each later one gets the member before it.
        member->SetPredecessor(previous);
        previous = member;
    }
}

// ---------------------------------------------------------------- creation

TKDVDocu::TKDVDocu(std::int32_t number, int mode)
    : TAppDocu(number)
    , FMode(mode)
    , FMain(std::make_unique<TKDVContainer>("idAbstractComponent"))
    , FDriveList(std::make_unique<TKDVContainer>("idDriveList"))
    , FMotionListRota(std::make_unique<TKDVContainer>("idMotionListRota"))
    , FMotionListTrans(std::make_unique<TKDVContainer>("idMotionListTrans"))
{
    // Resets the global version that reading code compares, so a document opened earlier leaves no
    // old version behind.
    FileVersion = kCurrentFileVersion;

    auto elec = std::make_unique<TElecContainer>("idElecContainer");
    auto mech = std::make_unique<TMechContainer>("idMechContainer");
    auto misc = std::make_unique<TMiscContainer>("idMiscContainer");

    // Components are created by registered class name; the mechanical ones go into mech in this
    // order, and TMechRotaReadComponent is appended after the electrical ones.
    for (const char* name : { "TLoadTransComponent", "TLoadRotaComponent", "TDriveComponent", "TGearComponent",
                              "TMotorComponent", "TMotorCompareComponent" })
        AddByClass(*mech, name);
    for (const char* name :
         { "TSupplyComponent", "TSVXComponent", "TSensorComponent", "TBrakeComponent", "TElecReadingComponent" })
        AddByClass(*elec, name);
    AddByClass(*mech, "TMechRotaReadComponent");
    BuildMiscContainer(*misc, true);

    // Electrical, mechanical, miscellaneous: the order in which the main container writes them.
    FMain->AddMember(std::move(elec));
    FMain->AddMember(std::move(mech));
    FMain->AddMember(std::move(misc));
    LinkLists();
}

void TKDVDocu::BuildMiscContainer(TKDVContainer& misc, bool withMainAndResult)
{
    if (withMainAndResult) {
        misc.AddMember(std::make_unique<TMainComponent>());
        const std::string result = ResultClassOfMode(FMode);
        if (!result.empty())
            AddByClass(misc, result.c_str());
    }
    // Added in both cases, so a container built for an old file also gets the mass calculator and
    // every shape list.
    AddByClass(misc, "TMassCalcComponent");
    for (const char* name : kShapeListNames)
        misc.AddMember(std::make_unique<TKDVContainer>(name));
}

void TKDVDocu::LinkLists()
{
    // Chains first, so an owner that re-links its list finds them in place.
    LinkPredecessors(*FDriveList);
    LinkPredecessors(*FMotionListTrans);
    LinkPredecessors(*FMotionListRota);
    for (const char* name : kShapeListNames)
        if (auto* list = dynamic_cast<TKDVContainer*>(FMain->FindByName(name)))
            LinkPredecessors(*list);
    // Without a LinkList callback only the chains are set, and the owners are not told about their
    // lists.
    if (!theLinks.LinkList)
        return;
    const std::pair<const char*, TKDVContainer*> links[] = {
        { "idDrive", FDriveList.get() },
        { "idLoadTrans", FMotionListTrans.get() },
        { "idLoadRota", FMotionListRota.get() },
    };
    // An owner missing from the main container is skipped.
    for (const auto& [owner, list] : links)
        if (TAbstractComponent* component = FMain->FindByName(owner))
            theLinks.LinkList(*component, list->GetName(), list);
}

TKDVDocu::~TKDVDocu()
{
    // The components refer to the lists: free the main container first.
    FMain.reset();
}

// ---------------------------------------------------------------- reading

TKDVDocu::TKDVDocu(TArchive& archive, const std::string& fileName)
    : TAppDocu(0)
    , FMain(std::make_unique<TKDVContainer>("idAbstractComponent"))
    , FDriveList(std::make_unique<TKDVContainer>("idDriveList"))
    , FMotionListRota(std::make_unique<TKDVContainer>("idMotionListRota"))
    , FMotionListTrans(std::make_unique<TKDVContainer>("idMotionListTrans"))
{
    // A version that is too old returns normally from ReadDocument with FValid false; only an
    // exception reaches the handlers below.
    try {
        ReadDocument(archive);
        return;
    } catch (const std::exception& e) {
        FReadError = e.what();
    } catch (...) {
        FReadError = "project file cannot be read";
    }
    // Nothing half-read stays behind.
    FValid = false;
    // ReadDocument moves its containers in only at its end, but LinkLists may throw after that, so
    // fresh empty containers replace whatever the members hold.
    FMain = std::make_unique<TKDVContainer>("idAbstractComponent");
    FDriveList = std::make_unique<TKDVContainer>("idDriveList");
    FMotionListRota = std::make_unique<TKDVContainer>("idMotionListRota");
    FMotionListTrans = std::make_unique<TKDVContainer>("idMotionListTrans");
    // The message names only the file, not its folder; with no file name it shows "n.a.".
    Services().ShowMessage(MessageKind::Error, "msg9", fileName.empty() ? "n.a." : ExtractFileName(fileName));
}

void TKDVDocu::ReadDocument(TArchive& archive)
{
    const std::string version = archive.ReadText();
    FileVersion = version;
    // Plain character order: "V1.0" and "V1.2" pass, while "V0.99", a prefix of "V0.992", compares
    // smaller and is refused. This path shows its own message and returns without throwing.
    if (!(version > "V0.992")) {
        FValid = false;
        FReadError = "project file version " + version + " is too old";
        // Versions longer than nine characters are not shown.
        Services().ShowMessage(MessageKind::Error, "msg9", CharacterCount(version) <= 9 ? "kdv-" + version : "n.a.");
        return;
    }
    FValid = true;
    // Version and date are reset to the current format, so a save writes this program's format
    // whatever the file was read in.
    FVersion = kDocumentVersion;
    FDate = kDocumentDate;
    archive.ReadText(); // the file's date is not used
    FNumber = archive.ReadInteger();
    FMode = archive.ReadInteger();

    if (archive.ReadText() != "DialogControl")
        throw ArchiveError("panel section expected");
    FPanels.ReadFrom(archive);

    // The four blocks are read in the order SaveTo writes them: main, drives, linear, rotary.
    auto main = ReadListBlock(archive, "main container");
    auto drives = ReadListBlock(archive, "drive list");
    auto trans = ReadListBlock(archive, "linear motion list");
    auto rota = ReadListBlock(archive, "rotary motion list");

    // Also plain character order; the FindByName check keeps a file that already has the container
    // from getting a second one.
    if (FileVersion <= "V1.0" && !main->FindByName("idMiscContainer")) {
        // Such files predate the miscellaneous container. It gets the main and the
        // result component too: the window needs both in every document.
        auto misc = std::make_unique<TMiscContainer>("idMiscContainer");
        BuildMiscContainer(*misc, true);
        main->AddMember(std::move(misc));
    }

    // Members are replaced only after all four blocks are read, so a failure in any block leaves
    // the constructor's empty containers in place.
    FMain = std::move(main);
    FDriveList = std::move(drives);
    FMotionListTrans = std::move(trans);
    FMotionListRota = std::move(rota);
    LinkLists();
}

std::unique_ptr<TKDVDocu> TKDVDocu::OpenFile(const std::string& path)
{
    // An unreadable file still yields a document: the empty archive fails at the first text item,
    // which marks the document invalid and shows the message, and FReadError is then set to the
    // plainer reason.
    auto bytes = ReadFile(path);
    if (!bytes) {
        TArchive empty;
        auto document = std::make_unique<TKDVDocu>(empty, path);
        document->FReadError = "cannot read " + path;
        return document;
    }
    TArchive archive = TArchive::FromString(*bytes);
    return std::make_unique<TKDVDocu>(archive, path);
}

// ---------------------------------------------------------------- operations

void TKDVDocu::SetMode(int mode)
{
    // Values outside the three modes are ignored, and the mode stays as it was.
    if (mode >= modeSelection && mode <= modeCompare)
        FMode = mode;
}

TAbstractComponent* TKDVDocu::FindComponent(const std::string& name) const
{
    // The three lists kept outside the main container are found by name only when the main
    // container holds nothing of that name.
    if (TAbstractComponent* found = FMain->FindByName(name))
        return found;
    if (name == "idMotionListTrans")
        return FMotionListTrans.get();
    if (name == "idMotionListRota")
        return FMotionListRota.get();
    if (name == "idDriveList")
        return FDriveList.get();
    return nullptr;
}

bool TKDVDocu::IsModified() const
{
    return FDriveList->IsModified() || FMain->IsModified() || FMotionListRota->IsModified()
        || FMotionListTrans->IsModified();
}

bool TKDVDocu::IsRotary() const
{
    TAbstractComponent* drive = FMain->FindByName("idDrive");
    // With no drive component or no IsRotaryLoad callback, the document counts as rotary.
    if (drive && theLinks.IsRotaryLoad)
        return theLinks.IsRotaryLoad(*drive);
    return true;
}

void TKDVDocu::MarkDone(const std::string& panel)
{
    // An unknown panel name does nothing; the picture is refreshed after each change of the done
    // state.
    if (TDialogControl* control = FPanels.Find(panel)) {
        control->SetDone();
        control->UpdatePicture();
    }
}

void TKDVDocu::ClearDone(const std::string& panel)
{
    if (TDialogControl* control = FPanels.Find(panel)) {
        control->ClearDone();
        control->UpdatePicture();
    }
}

void TKDVDocu::UpdatePictures()
{
    for (int i = 0; i < FPanels.Count(); ++i)
        FPanels.At(i).UpdatePicture();
}

bool TKDVDocu::IsLoadDone() const
{
    const TDialogControl* control = FPanels.Find("PnlLoad");
    return control && control->IsDone();
}

bool TKDVDocu::IsMotorDone() const
{
    const TDialogControl* control = FPanels.Find("PnlMotor");
    return control && control->IsDone();
}

bool TKDVDocu::IsKeyPanelDone() const
{
    // The panel that decides the run is the load panel when selecting and the motor panel in the
    // other modes.
    return FMode == modeSelection ? IsLoadDone() : IsMotorDone();
}

bool TKDVDocu::ExecutePanel(const std::string& panel)
{
    TDialogControl* control = FPanels.Find(panel);
    if (!control)
        return false;
    const bool confirmed = control->RunDialog(*this);
    // The reading panel is marked done whenever the key panel is done after the dialog, whether or
    // not the dialog was confirmed.
    const bool keyPanel = (FMode == modeSelection && panel == "PnlLoad")
        || ((FMode == modeLoadCalc || FMode == modeCompare) && panel == "PnlMotor");
    if (keyPanel && control->IsDone())
        MarkDone("PnlReadingMech");
    return confirmed;
}

std::optional<TEntryProblem> TKDVDocu::CheckEntries() const
{
    // The supply comes first, then each drive list element in order, then the compared motor, but
    // only in compare mode once the motor panel is done. The first component reporting a problem
    // wins, and the rest go unchecked.
    std::vector<const TKDVComponent*> checked;
    if (const auto* supply = dynamic_cast<const TKDVComponent*>(FindComponent("idSupply")))
        checked.push_back(supply);
    for (int i = 0; i < FDriveList->MemberCount(); ++i)
        if (const auto* element = dynamic_cast<const TKDVComponent*>(FDriveList->MemberAt(i)))
            checked.push_back(element);
    if (FMode == modeCompare && IsMotorDone())
        if (const auto* foreign = dynamic_cast<const TKDVComponent*>(FindComponent("idMotorCompare")))
            checked.push_back(foreign);
    for (const TKDVComponent* component : checked)
        if (auto problem = component->CheckEntries())
            return problem;
    return std::nullopt;
}

template <class Step> bool TKDVDocu::Run(Step step)
{
    // Each run starts with no error and a fresh entry check, so a message from a previous run
    // never survives.
    FRunError.clear();
    FEntryProblem = CheckEntries();
    if (FEntryProblem) {
        // The engine would only find nothing, and the user would hear a wrong reason.
        FRunError = FEntryProblem->component + "." + FEntryProblem->field + ": " + EntryProblemText(*FEntryProblem);
        return false;
    }
    try {
        // Any exception from the step makes the run fail with its text.
        step(*FMain);
        return true;
    } catch (const std::exception& e) {
        FRunError = e.what();
    } catch (...) {
    }
    // A non-standard exception leaves no text, so a fixed one is used.
    if (FRunError.empty())
        FRunError = "unknown error";
    return false;
}

bool TKDVDocu::RunSelection()
{
    // The main container is both the called object and the root passed down, with the document's
    // panels as controls; TSupplyComponent, for instance, reads the active state of its panel from
    // them.
    return Run([this](TKDVContainer& main) { main.CalcSelection(main, &FPanels); });
}

bool TKDVDocu::RunLoadCalc()
{
    return Run([this](TKDVContainer& main) { main.CalcLoadCalc(main, &FPanels); });
}

bool TKDVDocu::RunCompare()
{
    return Run([this](TKDVContainer& main) { main.CalcCompare(main, &FPanels); });
}

bool TKDVDocu::RunMode()
{
    switch (FMode) {
    case modeSelection: return RunSelection();
    case modeLoadCalc: return RunLoadCalc();
    case modeCompare: return RunCompare();
    // A mode outside the three runs nothing and returns false.
    default: return false;
    }
}

// ---------------------------------------------------------------- writing

void TKDVDocu::SaveTo(TArchive& archive)
{
    // This is the order in which ReadDocument reads, so a change on one side must be mirrored on
    // the other.
    archive.WriteText(FVersion);
    archive.WriteText(FDate);
    archive.WriteInteger(FNumber);
    archive.WriteInteger(FMode);
    FPanels.WriteTo(archive);
    FMain->WriteTo(archive);
    FDriveList->WriteTo(archive);
    FMotionListTrans->WriteTo(archive);
    FMotionListRota->WriteTo(archive);
}

namespace {

using ModifiedFlags = std::vector<std::pair<TAbstractComponent*, bool>>;

void CollectModifiedFlags(TAbstractComponent& component, ModifiedFlags& flags)
{
    // The qualified call bypasses any override of IsModified and reads the flag the base class
    // stores; SetModified later puts back exactly that.
    flags.emplace_back(&component, component.TAbstractComponent::IsModified());
    // Containers are walked recursively, so the flag of every nested member is saved.
    if (auto* list = dynamic_cast<TKDVContainer*>(&component))
        for (int i = 0; i < list->MemberCount(); ++i)
            if (TAbstractComponent* member = list->MemberAt(i))
                CollectModifiedFlags(*member, flags);
}

}  // namespace

std::string TKDVDocu::SnapshotBytes()
{
    // Writing clears the flags component by component; put each back as it was, so
    // that the copy changes nothing the user or a dialog can see.
    ModifiedFlags flags;
    for (TKDVContainer* list : {FMain.get(), FDriveList.get(), FMotionListTrans.get(), FMotionListRota.get()})
        CollectModifiedFlags(*list, flags);
    auto restore = [&flags] {
        for (const auto& [component, modified] : flags)
            component->SetModified(modified);
    };
    TArchive archive;
    try {
        // A failed write restores the flags as well before the exception goes on.
        SaveTo(archive);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return archive.BytesAsString();
}

bool TKDVDocu::SaveToFile(const std::string& path, std::string* error)
{
    // Taken before writing, since writing to memory clears the flags.
    const bool wasModified = IsModified();
    std::string reason;
    bool ok = false;
    try {
        TArchive archive;
        SaveTo(archive);
        // WriteDurably reports its own failures in reason, and exceptions from SaveTo land there
        // too.
        ok = WriteDurably(path, archive.BytesAsString(), reason);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // Only the 'idMain' component gets its flag set again, not each component that had one.
    if (!ok) {
        // Writing to memory cleared the modified flags; the changes are not saved.
        if (wasModified)
            if (TAbstractComponent* main = FMain->FindByName("idMain"); main)
                main->SetModified(true);
        // The error text is optional; with null, only the result tells of a failure.
        if (error)
            *error = reason;
    }
    return ok;
}

} // namespace kdv
