// The project document on the model alone: its start bytes, the version rules,
// completion of old files, predecessor chains, the panel list and its dialog
// controls, views, and atomic saving. The component classes of the other layers
// are not linked here; a small segment class stands in for list members.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>

#include "model/Archive.h"
#include "model/FrmViewAbstract.h"
#include "model/KDVDocu.h"
#include "model/TypMain.h"
#include "model/TypMessage.h"
#include "support/PermissiveAttributeSource.h"
#include "support/RecordingServices.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

// Used as the member of the drive and motion lists in these tests. The default constructor gives
// the segment one number field "t", so a saved segment has a field block to write and read back.
class TTestSegment : public TKDVComponent {
public:
    TTestSegment()
        : TKDVComponent("idSegment")
    {
        AddField<TNumberField>("t");
    }
    // The reading constructor, used when an archive names TTestSegment (registered in SetUp).
    // ReplaceField installs the same "t" number field that the default constructor adds, so a
    // segment that was read has the same fields as a new one.
    explicit TTestSegment(TArchive& archive)
        : TKDVComponent(archive)
    {
        ReplaceField(std::make_unique<TNumberField>("t"));
    }
    // The class name written into archives must match the registration in SetUp. The damaged-file
    // case that renames "TTestSegment;" to an unknown name relies on the lookup failing for any
    // other name.
    const char* ClassName() const override { return "TTestSegment"; }
};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildLanguageList();
        // The previous attribute source is kept so TearDown can put it back. While a test runs,
        // the permissive source answers every field identifier.
        previous = AttributeSource();
        SetAttributeSource(&attributes);
        // The document reader creates members by the class name stored in the file. Without these
        // registrations, every round trip through an archive would stop at an unknown class.
        RegisterComponentClass<TTestSegment>("TTestSegment");
        RegisterComponentClass<TMainComponent>("TMainComponent");
    }
    void TearDown() override { SetAttributeSource(previous); }

    // Serialises the whole document into an in-memory archive and returns the raw bytes, so tests
    // can compare exact file layouts and feed them back into the reader.
    static std::string Saved(TKDVDocu& document)
    {
        TArchive archive;
        document.SaveTo(archive);
        return archive.BytesAsString();
    }
    // Four raw bytes of the integer in host byte order, matching how the expected layouts below
    // hold the number, the count and similar values.
    static std::string Int32(std::int32_t v)
    {
        std::string s(4, '\0');
        std::memcpy(s.data(), &v, 4);
        return s;
    }
    // Swaps the text before the first ';' for the given version. For example, "V1.2;11/2007;..."
    // with "V0.99" becomes "V0.99;11/2007;...". Without any ';', find gives npos, npos + 1 is 0,
    // and the whole input is kept behind the new prefix.
    static std::string WithVersion(const std::string& bytes, const std::string& version)
    {
        return version + ";" + bytes.substr(bytes.find(';') + 1);
    }

    test::PermissiveAttributeSource attributes;
    TAttributeSource* previous = nullptr;
    // Records the messages shown while a test runs. Tests clear it before each read so that only
    // that read's messages are counted.
    test::ScopedRecordingServices services;
};

TEST_F(DocumentTest, NewSelectionDocumentStartsWithTheHeaderPanelsAndMainContainer)
{
    TKDVDocu document(4711, modeSelection);
    const std::string bytes = Saved(document);
    // The header is compared byte for byte: the version, a second text, the document number, one
    // more integer, then the panel section opened by "DialogControl;".
    std::string expected = "V1.2;11/2007;" + Int32(4711) + Int32(1) + "DialogControl;";
    // Motor, gearhead, sensor active; brake not; the other six active; none done.
    expected += std::string("\1\0\1\0\1\0\0\0\1\0\1\0\1\0\1\0\1\0\1\0", 20);
    expected += "DialogControlEnd;TKDVContainer;TTextField;idAbstractComponent;";
    // The three flag bytes of the main container's name field are taken from the field itself. The
    // expectation therefore follows whatever the installed attribute source decides for visible,
    // read-only and assigned.
    const TTextField& name = document.MainContainer().NameField();
    expected += std::string{ char(name.Visible()), char(name.ReadOnly()), char(name.Assigned()) };
    // After the name block, the main container stores its member count (three), and its first
    // member begins with its own class name and name field.
    expected += ";" + Int32(3) + "TElecContainer;TTextField;idElecContainer;";
    // Only the prefix is compared. The ASSERT keeps substr from running past a shorter output.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);
}

TEST_F(DocumentTest, NewDocumentHoldsTheContainersInOrder)
{
    TKDVDocu document(1, modeLoadCalc);
    TKDVContainer& main = document.MainContainer();
    EXPECT_EQ(main.GetName(), "idAbstractComponent");
    ASSERT_EQ(main.MemberCount(), 3);
    EXPECT_STREQ(main.MemberAt(0)->ClassName(), "TElecContainer");
    EXPECT_STREQ(main.MemberAt(1)->ClassName(), "TMechContainer");
    EXPECT_STREQ(main.MemberAt(2)->ClassName(), "TMiscContainer");
    // The third member is the miscellaneous container; it holds the main component first and then
    // the shape lists in kShapeListNames order.
    auto* misc = dynamic_cast<TKDVContainer*>(main.MemberAt(2));
    // No input or engine classes here: the main component and the twelve lists.
    ASSERT_EQ(misc->MemberCount(), 1 + kShapeListCount);
    EXPECT_EQ(misc->MemberAt(0)->GetName(), "idMain");
    for (int i = 0; i < kShapeListCount; ++i)
        EXPECT_EQ(misc->MemberAt(1 + i)->GetName(), kShapeListNames[i]);
    // FindComponent searches the container tree by name and returns the same objects the typed
    // accessors give. An unknown name gives nullptr.
    EXPECT_EQ(document.FindComponent("idDriveList"), &document.DriveList());
    EXPECT_EQ(document.FindComponent("idMotionListRota"), &document.MotionListRota());
    EXPECT_EQ(document.FindComponent("idMotionListTrans"), &document.MotionListTrans());
    EXPECT_EQ(document.FindComponent("idNothing"), nullptr);
    // A newly built document counts as unmodified and valid.
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(document.IsValid());
    // FileVersion is a global: reading a file sets it to that file's version (see the V1.0 test).
    // After building a new document it holds the current version.
    EXPECT_EQ(FileVersion, "V1.2");
}

TEST_F(DocumentTest, SetModeTakesOnlyTheThreeModes)
{
    TKDVDocu document(1, modeSelection);
    // Values outside the three modes are ignored, and the earlier mode stays.
    for (int mode : { 0, 4, -1 }) {
        document.SetMode(mode);
        EXPECT_EQ(document.GetMode(), modeSelection) << mode;
    }
    document.SetMode(modeCompare);
    EXPECT_EQ(document.GetMode(), modeCompare);
}

TEST_F(DocumentTest, VersionRules)
{
    // Without the miscellaneous container the file holds no component block, so its
    // layout is the same for every version.
    TKDVDocu fresh(4711, modeSelection);
    // DeleteMember(2) removes the third member, the miscellaneous container.
    fresh.MainContainer().DeleteMember(2);
    const std::string bytes = Saved(fresh);
    // valid is the expected IsValid result. detail is the text expected with the single "msg9"
    // message, or null when no message may appear at all.
    struct Case {
        const char* version;
        bool valid;
        const char* detail;
    } cases[] = {
        { "V0.99", false, "kdv-V0.99" },
        { "V0.992", false, "kdv-V0.992" },
        { "V0.5000000001", false, "n.a." },
        { "V0.992a", true, nullptr },
        { "V1.1", true, nullptr },
        { "V1.2", true, nullptr },
    };
    for (const Case& c : cases) {
        services->messages.clear();
        // Every case reads the same bytes; only the version text differs.
        TArchive archive = TArchive::FromString(WithVersion(bytes, c.version));
        TKDVDocu document(archive);
        EXPECT_EQ(document.IsValid(), c.valid) << c.version << " " << document.ReadError();
        if (c.detail) {
            ASSERT_EQ(services->messages.size(), 1u) << c.version;
            EXPECT_EQ(services->messages[0].key, "msg9");
            EXPECT_EQ(services->messages[0].detail, c.detail);
        } else {
            EXPECT_TRUE(services->messages.empty()) << c.version;
            // An accepted older file reports the current version after reading and keeps its
            // number, 4711.
            EXPECT_EQ(document.Version(), "V1.2");
            EXPECT_EQ(document.Number(), 4711);
        }
    }
}

TEST_F(DocumentTest, Version1_0FileGetsADefaultMiscellaneousContainer)
{
    TKDVDocu fresh(12, modeCompare);
    fresh.MainContainer().DeleteMember(2);
    // With the miscellaneous container removed and the version set to V1.0, this is a file of that
    // version without the container.
    TArchive archive = TArchive::FromString(WithVersion(Saved(fresh), "V1.0"));
    TKDVDocu document(archive);
    ASSERT_TRUE(document.IsValid()) << document.ReadError();
    // Reading leaves the file's version in the global FileVersion, which component readers consult
    // while completing old data.
    EXPECT_EQ(FileVersion, "V1.0");
    auto* misc = dynamic_cast<TMiscContainer*>(document.FindComponent("idMiscContainer"));
    ASSERT_NE(misc, nullptr);
    // The default container the reader supplies is appended as the last member of the main
    // container.
    EXPECT_EQ(document.MainContainer().LastMember(), misc);
    EXPECT_NE(document.FindComponent("idMain"), nullptr);
    for (const char* list : kShapeListNames)
        EXPECT_NE(dynamic_cast<TKDVContainer*>(document.FindComponent(list)), nullptr) << list;
    // Written again, it is a current file.
    EXPECT_EQ(Saved(document).substr(0, 5), "V1.2;");
}

TEST_F(DocumentTest, ListsReadBackWithTheirPredecessorChains)
{
    TKDVDocu fresh(1, modeSelection);
    // Three segments go into each of the three lists, built with the default constructor.
    for (TKDVContainer* list : { &fresh.DriveList(), &fresh.MotionListRota(), &fresh.MotionListTrans() })
        for (int i = 0; i < 3; ++i)
            list->AddMember(std::make_unique<TTestSegment>());
    TArchive archive = TArchive::FromString(Saved(fresh));
    TKDVDocu document(archive);
    ASSERT_TRUE(document.IsValid()) << document.ReadError();
    for (TKDVContainer* list : { &document.DriveList(), &document.MotionListRota(), &document.MotionListTrans() }) {
        ASSERT_EQ(list->MemberCount(), 3) << list->GetName();
        // Predecessor links are rebuilt while reading: the first member has none, and each later
        // one points to the member before it.
        EXPECT_EQ(list->MemberAt(0)->Predecessor(), nullptr);
        EXPECT_EQ(list->MemberAt(1)->Predecessor(), list->MemberAt(0));
        EXPECT_EQ(list->MemberAt(2)->Predecessor(), list->MemberAt(1));
    }
    // Reading a file does not mark the document as modified.
    EXPECT_FALSE(document.IsModified());
}

TEST_F(DocumentTest, PanelFlagsAndModeSurviveSaving)
{
    TKDVDocu fresh(99, modeLoadCalc);
    fresh.Panels().Find("PnlGear")->SetActive(false);
    fresh.MarkDone("PnlMotor");
    fresh.MarkDone("PnlReadingMech");
    TArchive archive = TArchive::FromString(Saved(fresh));
    TKDVDocu document(archive);
    ASSERT_TRUE(document.IsValid());
    EXPECT_EQ(document.GetMode(), modeLoadCalc);
    for (int i = 0; i < kPanelCount; ++i) {
        EXPECT_EQ(document.Panels().At(i).IsActive(), fresh.Panels().At(i).IsActive()) << kPanelNames[i];
        EXPECT_EQ(document.Panels().At(i).IsDone(), fresh.Panels().At(i).IsDone()) << kPanelNames[i];
    }
    // IsMotorDone follows the done flag of PnlMotor. PnlLoad was never marked, so IsLoadDone stays
    // false.
    EXPECT_TRUE(document.IsMotorDone());
    EXPECT_FALSE(document.IsLoadDone());
}

TEST_F(DocumentTest, DamagedFilesAreNotValidAndNeverReadOn)
{
    TKDVDocu fresh(1, modeSelection);
    fresh.MotionListRota().AddMember(std::make_unique<TTestSegment>());
    const std::string good = Saved(fresh);
    // Replaces the first occurrence of from. Each from string must occur in good, because a
    // missing one gives npos and replace then throws out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string bytes = good;
        bytes.replace(bytes.find(from), from.size(), to);
        return bytes;
    };
    // The member count of the main container stands behind its name block.
    const size_t count = good.find("idAbstractComponent;") + std::strlen("idAbstractComponent;") + 4;
    // Overwrites the four count bytes with n. For example, 0x7FFFFFFF promises far more members
    // than the file holds, and -1 is negative.
    auto withCount = [&](std::int32_t n) { return std::string(good).replace(count, 4, Int32(n)); };
    // Each case breaks exactly one part of an otherwise good file: a section marker, the main
    // container's class, a member's class, the member count, or the whole content.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        { "no panel section", replaced("DialogControl;", "Dialog;") },
        { "no closing panel item", replaced("DialogControlEnd;", "DialogControlXnd;") },
        { "main container of another class", replaced("TKDVContainer;TTextField;idAbstract", "TKDVComponent;TTextField;idAbstract") },
        { "unknown class name", replaced("TTestSegment;", "TNoSuchClass;") },
        { "count larger than the file", withCount(0x7FFFFFFF) },
        { "negative count", withCount(-1) },
        { "empty file", "" },
    };
    for (const Case& c : cases) {
        services->messages.clear();
        TArchive archive = TArchive::FromString(c.bytes);
        // With a path given, the detail of the message is the file name alone, "broken.vanto",
        // without its folders.
        TKDVDocu document(archive, "/some/where/broken.vanto");
        EXPECT_FALSE(document.IsValid()) << c.what;
        EXPECT_FALSE(document.ReadError().empty()) << c.what;
        ASSERT_EQ(services->messages.size(), 1u) << c.what;
        EXPECT_EQ(services->messages[0].key, "msg9");
        EXPECT_EQ(services->messages[0].detail, "broken.vanto");
        // A failed read leaves the main container empty rather than partly filled.
        EXPECT_EQ(document.MainContainer().MemberCount(), 0) << c.what;
    }
    // Every cut of a good file fails cleanly.
    for (size_t n = 0; n < good.size(); ++n) {
        // Each prefix of the good file, from empty up to one byte short, must be rejected.
        TArchive archive = TArchive::FromString(good.substr(0, n));
        TKDVDocu document(archive);
        EXPECT_FALSE(document.IsValid()) << "cut at " << n;
    }
}

// The inputs the fuzzer found once; each must be read without a crash.
TEST_F(DocumentTest, FuzzRegressionCorpusReadsCleanly)
{
    // FixtureDir is joined by plain concatenation, so it has to end with a path separator.
    const std::filesystem::path corpus = test::FixtureDir() + "fuzz-corpus";
    ASSERT_TRUE(std::filesystem::is_directory(corpus));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        // Subfolders and other non-regular entries are skipped and not counted.
        if (!entry.is_regular_file())
            continue;
        ++files;
        TArchive archive = TArchive::FromString(test::ReadFileBytes(entry.path().string()));
        TKDVDocu document(archive);
        // An input that reads as valid must also survive a save and a second read.
        if (document.IsValid()) {
            TArchive again = TArchive::FromString(Saved(document));
            TKDVDocu reread(again);
            EXPECT_TRUE(reread.IsValid()) << entry.path();
        }
    }
    // Keeps an empty or wrong corpus folder from passing without reading anything.
    EXPECT_GT(files, 0);
}

TEST_F(DocumentTest, SavingReplacesTheFileAndLeavesNoTemporaryFile)
{
    test::TempDir dir;
    const std::string path = dir.File("project.vanto");
    // The file already exists with content "old", so the save has to replace it rather than create
    // it.
    dir.Write("project.vanto", "old");
    TKDVDocu document(4711, modeSelection);
    std::string error;
    ASSERT_TRUE(document.SaveToFile(path, &error)) << error;
    EXPECT_EQ(test::ReadFileBytes(path), Saved(document));
    // Exactly one entry in the folder means no temporary file was left beside the target.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 1);
    auto reopened = TKDVDocu::OpenFile(path);
    EXPECT_TRUE(reopened->IsValid());
    // A document opened from the saved file starts unmodified.
    EXPECT_FALSE(reopened->IsModified());
}

TEST_F(DocumentTest, FailedSaveLeavesThePreviousFileAndReportsIt)
{
    test::TempDir dir;
    // Write returns the path of the file it created.
    const std::string path = dir.Write("project.vanto", "old");
    TKDVDocu document(4711, modeSelection);
    // Changing the filter text marks the document as modified, so the test can check later that a
    // failed save keeps that flag.
    dynamic_cast<TMainComponent*>(document.FindComponent("idMain"))->SetFilterText("UsageRate>1");
    ASSERT_TRUE(document.IsModified());

    // Files may not grow beyond 64 bytes: the write of the document fails half-way.
    rlimit old{};
    // The soft file size limit drops to 64 bytes. SIGXFSZ is ignored so that exceeding the limit
    // makes the write fail with an error instead of ending the process.
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    const bool saved = document.SaveToFile(path, &error);
    // The limit and the signal handler are restored right after the save, before any check, so
    // later tests write files normally.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.empty());
    // The earlier content must be untouched after the failed save.
    EXPECT_EQ(test::ReadFileBytes(path), "old");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file stayed behind";
    EXPECT_TRUE(document.IsModified()) << "the changes were not saved";

    // A target that cannot be replaced (a folder) fails too.
    std::filesystem::create_directory(dir.File("folder.vanto"));
    // A folder in the target's place cannot be replaced; the save fails and the folder stays.
    EXPECT_FALSE(document.SaveToFile(dir.File("folder.vanto"), &error));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.vanto")));
}

TEST_F(DocumentTest, UnreadableFileGivesADocumentThatIsNotValid)
{
    // Even for a path that cannot be read, OpenFile returns a document; it is just not valid.
    auto document = TKDVDocu::OpenFile("/nonexistent/folder/x.vanto");
    EXPECT_FALSE(document->IsValid());
    ASSERT_EQ(services->messages.size(), 1u);
    // The message detail is the file's base name, "x.vanto".
    EXPECT_EQ(services->messages[0].detail, "x.vanto");
}

// ---------------------------------------------------------------- main component

TEST_F(DocumentTest, MainComponentHasItsTwentyEightCaptionFieldsInOrder)
{
    TMainComponent main;
    EXPECT_EQ(main.GetName(), "idMain");
    ASSERT_EQ(main.FieldCount(), TMainComponent::kFieldCount);
    for (int i = 0; i < main.FieldCount(); ++i) {
        // Every field follows the order of kFieldIds, and each one is a text field.
        EXPECT_EQ(main.FieldAt(i)->ID(), TMainComponent::kFieldIds[i]);
        EXPECT_NE(dynamic_cast<TTextField*>(main.FieldAt(i)), nullptr);
    }
    EXPECT_EQ(main.FieldAt(TMainComponent::kFilterIndex)->ID(), "idFilter");
}

// A main component as an older program wrote it: only the given keys.
std::string OldMainComponent(const std::vector<std::string>& keys, const std::string& filter)
{
    // Writes what the reader expects after the class name: the "idMain" name field, the number of
    // stored keys, then one text field per key. Only "idFilter" gets text.
    TArchive archive;
    archive.WriteText("TMainComponent");
    TTextField("idMain").WriteTo(archive);
    archive.WriteInteger(static_cast<std::int32_t>(keys.size()));
    for (const auto& key : keys) {
        TTextField field(key);
        if (key == "idFilter")
            field.SetText(filter);
        field.WriteTo(archive);
    }
    return archive.BytesAsString();
}

TEST_F(DocumentTest, MainComponentOfOlderFilesIsCompleted)
{
    // All keys in the current order, the baseline for building older key sets.
    std::vector<std::string> all(TMainComponent::kFieldIds, TMainComponent::kFieldIds + TMainComponent::kFieldCount);
    // Returns every key of all except the dropped ones, keeping their order.
    auto without = [&](std::vector<std::string> drop) {
        std::vector<std::string> keys;
        for (const auto& k : all)
            if (std::find(drop.begin(), drop.end(), k) == drop.end())
                keys.push_back(k);
        return keys;
    };
    struct Case {
        const char* version;
        std::vector<std::string> stored;
    } cases[] = {
        { "V1.0", without({ "idMnuSensorData", "idMnuFilter", "cmdCalcHint", "cmdHelpHint", "idMnuDiaSize", "idMnuHelp" }) },
        { "V1.1", without({ "idMnuDiaSize", "idMnuHelp" }) },
        { "V1.2", all },
        // A file that claims an old version but holds every key gets nothing twice.
        { "V1.0", all },
    };
    for (const Case& c : cases) {
        // The global FileVersion decides how the main component reader treats the data, so it is
        // set per case.
        FileVersion = c.version;
        TArchive archive = TArchive::FromString(OldMainComponent(c.stored, "Umax>3"));
        // V1.0 files hold no detail byte; the others do.
        std::string bytes = archive.BytesAsString();
        // Plain string comparison: "V1.1" and "V1.2" sort after "V1.0", so only those cases get
        // the extra byte.
        if (std::string(c.version) > "V1.0") {
            const std::string head = "TMainComponent;";
            TArchive name;
            TTextField("idMain").WriteTo(name);
            // The zero byte goes right after "TMainComponent;" and the bytes of the idMain name
            // field, which is where the reader expects the detail byte.
            bytes.insert(head.size() + name.Bytes().size(), 1, '\0');
        }
        TArchive input = TArchive::FromString(bytes);
        // The class name is consumed first, as the document reader does before it constructs a
        // component of that class.
        ASSERT_EQ(input.ReadText(), "TMainComponent");
        TMainComponent main(input);
        // The reader adds the missing keys, so every case ends with all fields in the current
        // order and none twice.
        ASSERT_EQ(main.FieldCount(), TMainComponent::kFieldCount) << c.version;
        for (int i = 0; i < main.FieldCount(); ++i)
            EXPECT_EQ(main.FieldAt(i)->ID(), TMainComponent::kFieldIds[i]) << c.version << " " << i;
        // The filter text written under "idFilter" survives completion, and its field counts as
        // assigned.
        EXPECT_EQ(main.FilterText(), "Umax>3");
        EXPECT_TRUE(main.FieldByName("idFilter")->Assigned());
    }
    // Restores the global for the tests that follow.
    FileVersion = kCurrentFileVersion;
}

TEST_F(DocumentTest, MessageComponentHoldsTheMessageKeys)
{
    TMessageComponent messages;
    EXPECT_EQ(messages.GetName(), "idMessage");
    // 26 fields: msg0 to msg22, then cmdYes, cmdNo and idError.
    ASSERT_EQ(messages.FieldCount(), 26);
    EXPECT_EQ(messages.FieldAt(0)->ID(), "msg0");
    EXPECT_EQ(messages.FieldAt(22)->ID(), "msg22");
    EXPECT_EQ(messages.FieldAt(23)->ID(), "cmdYes");
    EXPECT_EQ(messages.FieldAt(24)->ID(), "cmdNo");
    EXPECT_EQ(messages.FieldAt(25)->ID(), "idError");
    // The permissive table gives every key its own name as caption.
    EXPECT_EQ(messages.MessageText("msg9", "x"), "msg9");
    // A key that is not one of the fields gives empty text.
    EXPECT_EQ(messages.MessageText("nothing", "x"), "");
}

// ---------------------------------------------------------------- dialog controls

class FakeWindows : public TPanelWindows {
public:
    // Returned by every RunDialog. The tests use 1 for a confirmed dialog; with 2, ExecutePanel
    // reports false and marks nothing done.
    int result = 1;
    std::vector<TPanelDialog> opened;
    std::vector<std::pair<std::string, TPanelPicture>> pictures;
    int RunDialog(TPanelDialog dialog) override
    {
        opened.push_back(dialog);
        return result;
    }
    void ShowPicture(const std::string& panel, TPanelPicture picture) override { pictures.emplace_back(panel, picture); }
};

class DialogControlTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // Every document in these tests opens its dialogs and shows its pictures through the fake.
        // TearDown removes it before the base teardown.
        SetPanelWindows(&windows);
    }
    void TearDown() override
    {
        SetPanelWindows(nullptr);
        DocumentTest::TearDown();
    }
    FakeWindows windows;
};

TEST_F(DialogControlTest, PanelsOpenTheDialogOfTheMode)
{
    struct Case {
        int mode;
        const char* panel;
        std::vector<TPanelDialog> opened;
    } cases[] = {
        { 1, "PnlMotor", { TPanelDialog::MotorFilter } },
        { 2, "PnlMotor", { TPanelDialog::MotorChoice } },
        { 3, "PnlMotor", { TPanelDialog::MotorCompare } },
        { 1, "PnlLoad", { TPanelDialog::LoadRota } },
        { 1, "PnlSupply", { TPanelDialog::Supply } },
        { 2, "PnlGear", { TPanelDialog::GearFilter } },
        { 1, "PnlBrake", { TPanelDialog::BrakeFilter } },
        // The reading points open only once they are done.
        { 1, "PnlReadingMech", {} },
        { 1, "PnlReadingElec", {} },
    };
    for (const Case& c : cases) {
        windows.opened.clear();
        TKDVDocu document(1, c.mode);
        document.ExecutePanel(c.panel);
        EXPECT_EQ(windows.opened, c.opened) << c.mode << " " << c.panel;
    }
    // In load calculation mode, once PnlReadingMech is done, it opens the no-drive variant of its
    // dialog; the drive list here is empty.
    TKDVDocu document(1, modeLoadCalc);
    document.MarkDone("PnlReadingMech");
    windows.opened.clear();
    document.ExecutePanel("PnlReadingMech");
    EXPECT_EQ(windows.opened, std::vector<TPanelDialog>{ TPanelDialog::ReadingMechNoDrive });
    // An unknown panel name gives false.
    EXPECT_FALSE(document.ExecutePanel("PnlNothing"));
}

TEST_F(DialogControlTest, ConfirmingTheKeyPanelMarksTheMechanicalReadingPoint)
{
    struct Case {
        int mode;
        const char* panel;
        bool marks;
    } cases[] = {
        { 1, "PnlLoad", true }, { 1, "PnlMotor", false }, { 2, "PnlMotor", true },
        { 3, "PnlMotor", true }, { 2, "PnlLoad", false },
    };
    for (const Case& c : cases) {
        TKDVDocu document(1, c.mode);
        // With the default result 1, every dialog counts as confirmed.
        EXPECT_TRUE(document.ExecutePanel(c.panel));
        EXPECT_TRUE(document.Panels().Find(c.panel)->IsDone());
        EXPECT_EQ(document.Panels().Find("PnlReadingMech")->IsDone(), c.marks) << c.mode << c.panel;
    }
    // With result 2, the load panel is not confirmed, and its done flag stays unset.
    windows.result = 2;
    TKDVDocu document(1, modeSelection);
    EXPECT_FALSE(document.ExecutePanel("PnlLoad"));
    EXPECT_FALSE(document.IsLoadDone());
}

TEST_F(DialogControlTest, FilterPanelWithoutItsComponentTurnsInactiveAndKeepsDone)
{
    // Without a gearhead criteria component no kind box is checked.
    TKDVDocu document(1, modeSelection);
    windows.pictures.clear();
    // ExecutePanel still reports true, but the panel turns inactive and shows its Inactive picture
    // once.
    EXPECT_TRUE(document.ExecutePanel("PnlGear"));
    TDialogControl* gear = document.Panels().Find("PnlGear");
    EXPECT_FALSE(gear->IsActive());
    EXPECT_FALSE(gear->IsDone());
    ASSERT_EQ(windows.pictures.size(), 1u);
    EXPECT_EQ(windows.pictures[0], std::make_pair(std::string("PnlGear"), TPanelPicture::Inactive));
    // The drive turns inactive with an empty drive list; its inactive picture is the open one.
    windows.pictures.clear();
    document.ExecutePanel("PnlDrive");
    EXPECT_FALSE(document.Panels().Find("PnlDrive")->IsActive());
    // Only the last picture sent for the drive panel is checked.
    EXPECT_EQ(windows.pictures.back(), std::make_pair(std::string("PnlDrive"), TPanelPicture::Open));
}

TEST_F(DialogControlTest, UpdatePicturesFollowTheFlags)
{
    TKDVDocu document(1, modeSelection);
    document.MarkDone("PnlSupply");
    windows.pictures.clear();
    document.UpdatePictures();
    // If a panel gets more than one picture, the last one wins in the map.
    std::map<std::string, TPanelPicture> shown;
    for (const auto& [panel, picture] : windows.pictures)
        shown[panel] = picture;
    EXPECT_EQ(shown["PnlSupply"], TPanelPicture::Done);
    EXPECT_EQ(shown["PnlMotor"], TPanelPicture::Open);
    // In a new selection document the brake panel is inactive, as the saved panel bytes in the
    // first test also show.
    EXPECT_EQ(shown["PnlBrake"], TPanelPicture::Inactive);
    // Panels without an inactive picture show nothing while inactive.
    document.Panels().Find("PnlLoad")->SetActive(false);
    windows.pictures.clear();
    document.Panels().Find("PnlLoad")->UpdatePicture();
    EXPECT_TRUE(windows.pictures.empty());
}

TEST_F(DialogControlTest, RunsTurnExceptionsIntoFalse)
{
    // A component whose CalcSelection always throws.
    class TThrowing : public TKDVComponent {
    public:
        TThrowing()
            : TKDVComponent("idThrowing")
        {
        }
        void CalcSelection(TAbstractComponent&, const TPanelList*) override { throw std::runtime_error("x"); }
        const char* ClassName() const override { return "TThrowing"; }
    };
    TKDVDocu document(1, modeSelection);
    // A fresh document runs its selection without errors.
    EXPECT_TRUE(document.RunSelection());
    dynamic_cast<TKDVContainer*>(document.FindComponent("idMechContainer"))->AddMember(std::make_unique<TThrowing>());
    // RunSelection catches the exception and returns false.
    EXPECT_FALSE(document.RunSelection());
    // Only CalcSelection throws, so the load and compare runs still succeed.
    EXPECT_TRUE(document.RunLoadCalc());
    EXPECT_TRUE(document.RunCompare());
}

// ---------------------------------------------------------------- views

class CountingView : public TView {
public:
    int updates = 0;
    void UpdateView() override { ++updates; }
};

TEST_F(DocumentTest, ViewsAreNotifiedInOrderAndLeaveCleanly)
{
    auto document = std::make_unique<TKDVDocu>(1, modeSelection);
    CountingView a;
    auto b = std::make_unique<CountingView>();
    // AttachTo registers the view with the document. Attaching the same view again throws
    // logic_error.
    a.AttachTo(document.get());
    b->AttachTo(document.get());
    EXPECT_THROW(document->Attach(&a), std::logic_error);
    document->NotifyViews();
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(b->updates, 1);
    b.reset(); // a destroyed view leaves the list
    document->NotifyViews();
    EXPECT_EQ(a.updates, 2);
    document.reset(); // and a destroyed document lets its views go
    EXPECT_EQ(a.Document(), nullptr);
}

} // namespace
} // namespace kdv
