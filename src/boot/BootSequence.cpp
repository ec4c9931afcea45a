#include "boot/BootSequence.h"

#include <unistd.h>

#include <filesystem>

#include "app/AppInit.h"
#include "boot/Sha256.h"
#include "boot/UpdateSignature.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"

namespace kdv {

// The messages of the update, by key:
//   updateMsg0   a download failed (or the program folder refused an operation)
//   updateMsg1   a check is due: look now?               updateMsg2   nothing newer
//   updateMsg3   newer packages: install them?          updateMsg4   installed
//   updateMsg5   the user cancelled a download
//   updateMsg6/7/8  download titles of the packages    updateMsg9   unpack title
//   updateMsg10  download title of the manifest
//   updateMsg11  the server sent no manifest            updateMsg12  the manifest is not signed
//   updateMsg13  the signature does not verify          updateMsg14  an older release than installed
//   updateMsg15  a package is damaged or not allowed    updateMsg16  the new program did not start
//   updateMsg17  an unfinished install was taken back   updateMsg18  it could not be taken back
//   updateMsg19  not enough free space

namespace {

constexpr const char* kProgramFile = "kdv.bin";
constexpr const char* kManifestFile = "kdv.txt";
constexpr const char* kLanguageTable = "appvalues.xml";
constexpr const char* kCatalogTable = "motgearcombi.xml";
constexpr int kManifestProgressMaximum = 20;

void RemoveFile(const std::string& path)
{
    std::error_code ignore;
    std::filesystem::remove(std::filesystem::u8path(path), ignore);
}

// The file in the folder, its name matched case-insensitively; the plain name when absent.
std::string InFolder(const std::string& folder, const std::string& name)
{
    const std::string found = FindFileNoCase(folder, name);
    return found.empty() ? folder + name : found;
}

// Write-protected: no write permission at all (the read-only attribute), or none
// for the user running the launcher.
bool WriteProtected(const std::string& path)
{
    if (IsFileReadOnly(path))
        return true;
    return FileExists(path) && ::access(path.c_str(), W_OK) != 0;
}

// The installed version of a file: its modification time, or today when that cannot be read.
std::int64_t InstalledTime(const std::string& path, TDate today)
{
    return FileModificationTime(path).value_or(LocalMidnight(today));
}

TUpdateKeyRing InstalledKeys()
{
    return TUpdateKeyRing::Load(ProgramDir + kUpdateKeysFolder);
}

}  // namespace

TBootSequence::TBootSequence(TUpdateUi& ui, TUpdateDataSource& captions, TUpdateInstaller& installer,
                             TProcessStarter& starter, TShortDateFormat format, TDate today,
                             DownloadFactory downloads)
    : ui_(ui), captions_(captions), installer_(installer), starter_(starter), format_(std::move(format)),
      today_(today), downloads_(std::move(downloads)), lastCheck_(today)
{
    if (!downloads_)
        downloads_ = [](const TUpdateServer& server) -> std::unique_ptr<THttpDownload> {
            return std::make_unique<TCurlDownload>(server.plainHttp);
        };
}

std::string TBootSequence::DatabaseConflictText(const std::string& missingFile)
{
    return std::string("V1.2 - 12/2006\n\nConflict in database.\nError: missing ") + missingFile
        + "\nPlease contact " + kContactAddress;
}

std::string TBootSequence::ProcessConflictText(const std::string& detail)
{
    return "V1.2 - 12/2006 (" + CurrentLanguage + ")\n\nConflict in process creation.\nError: " + detail
        + "\nPlease contact " + kContactAddress;
}

void TBootSequence::Create(const std::vector<std::string>& arguments)
{
    check_ = true;
    lastCheck_ = today_;
    const bool noCheck = !arguments.empty() && arguments.front().find("/nocheck") != std::string::npos;

    // The folders and the settings are needed in any case: the check date is
    // stored in the user's settings and the main program lives in ProgramDir.
    ReadConfiguration();
    BuildLanguageList();
    server_ = TUpdateServer::FromSetting(TIniFile(SettingsFile()).ReadString("System", "UpdateHost", ""));
    // Before anything else reads the installation: an install broken off last
    // time is finished or taken back (it may have replaced the language table).
    recovery_ = installer_.Recover(ProgramDir);
    if (noCheck) {
        check_ = false;
        if (recovery_ != TUpdateInstaller::TRecovery::Nothing)
            captions_.Open(DatabaseDir);  // for what the recovery has to say; English without them
        return;
    }

    if (!captions_.Open(DatabaseDir))
        ui_.PlainMessage(DatabaseConflictText(TUpdateDataSource::TablePath(DatabaseDir)));
    check_ = captions_.Connected() && UpdateDue() && !AnyWriteProtected() && InstalledKeys().Count() > 0;
}

bool TBootSequence::UpdateDue()
{
    const auto stored = TIniFile(SettingsFile()).Value("System", "Update");
    if (stored) {
        // A date after today (a clock that was set back) would hold the offer off
        // for as long: it counts as today, like an unreadable one.
        const auto date = format_.Parse(*stored, today_);
        lastCheck_ = date && *date <= today_ ? *date : today_;
    }
    return (today_ - lastCheck_).count() > kUpdateIntervalDays;
}

bool TBootSequence::AnyWriteProtected() const
{
    // Files are replaced by renaming inside the program folder, so the folder must be writable too.
    if (WriteProtected(ProgramDir + kProgramFile) || ::access(ProgramDir.c_str(), W_OK) != 0)
        return true;
    if (WriteProtected(InFolder(DatabaseDir, kLanguageTable)))
        return true;
    return WriteProtected(InFolder(DatabaseDir, kCatalogTable));
}

void TBootSequence::Show()
{
    switch (recovery_) {
    case TUpdateInstaller::TRecovery::RolledBack:
        ui_.Inform("updateMsg17");
        break;
    case TUpdateInstaller::TRecovery::Stuck:
        ui_.Error("updateMsg18");
        break;
    default:
        break;
    }
    if (check_) {
        if (ui_.Ask("updateMsg1"))
            RunUpdate();
        // Asked is checked: whatever the server did, the next offer comes in 60 days.
        lastCheck_ = today_;
    }

    TIniFile settings(SettingsFile());
    settings.WriteString("System", "Update", format_.Format(lastCheck_));
    settings.Save();  // a settings file that cannot be written only means asking again

    StartMainProgram();
}

void TBootSequence::RunUpdate()
{
    std::unique_ptr<THttpDownload> download = server_ ? downloads_(*server_) : nullptr;
    if (!download) {
        ui_.Error("updateMsg0");
        return;
    }

    // The manifest and its signature, in the same cancellable window as the packages.
    const std::string manifestFile = UserDir + kManifestFile;
    const std::string signatureFile = UserDir + kSignatureFile;
    const auto step = [this] { return !ui_.DownloadStep(); };
    ui_.DownloadStart("updateMsg10", kManifestProgressMaximum);
    const TDownloadResult manifestResult = download->Download(server_->Url(kManifestFile), manifestFile,
                                                              {kManifestMaxBytes, timings_.manifest}, step);
    TDownloadResult signatureResult = TDownloadResult::Failed;
    if (manifestResult == TDownloadResult::Ok)
        signatureResult = download->Download(server_->Url(kSignatureFile), signatureFile,
                                             {kSignatureMaxBytes, timings_.manifest}, step);
    ui_.DownloadEnd();
    const auto bytes = manifestResult == TDownloadResult::Ok ? ReadFile(manifestFile) : std::nullopt;
    const auto signatureText = signatureResult == TDownloadResult::Ok ? ReadFile(signatureFile) : std::nullopt;
    RemoveFile(manifestFile);
    RemoveFile(signatureFile);
    if (manifestResult == TDownloadResult::Cancelled || signatureResult == TDownloadResult::Cancelled) {
        ui_.Error("updateMsg5");
        return;
    }
    if (!bytes || (signatureResult != TDownloadResult::Ok && signatureResult != TDownloadResult::NotFound)) {
        ui_.Error("updateMsg0");
        return;
    }

    // Nothing of the manifest is used unless it is well-formed, signed by an
    // installed key and newer than the installed release.
    const auto manifest = TUpdateManifest::Parse(*bytes, format_, today_);
    if (!manifest) {
        ui_.Error("updateMsg11");
        return;
    }
    const auto signature = signatureText ? DecodeSignatureText(*signatureText) : std::nullopt;
    if (!signature || !InstalledKeys().Verify(*bytes, *signature)) {
        ui_.Error(signatureResult == TDownloadResult::NotFound ? "updateMsg12" : "updateMsg13");
        return;
    }
    const std::uint64_t installedRelease = InstalledReleaseSequence(ProgramDir);
    if (manifest->sequence < installedRelease) {
        ui_.Error("updateMsg14");
        return;
    }

    const std::array<std::string, 3> installed = {
        ProgramDir + kProgramFile, InFolder(DatabaseDir, kLanguageTable), InFolder(DatabaseDir, kCatalogTable)};
    std::array<bool, 3> needed{};
    bool any = false;
    for (const TPackageInfo& info : kPackages) {
        const auto i = static_cast<std::size_t>(info.package);
        // The installed release itself has nothing new to offer.
        needed[i] = manifest->sequence > installedRelease
            && InstalledTime(installed[i], today_) < LocalMidnight(manifest->Date(info.package));
        any = any || needed[i];
    }

    if (!any)
        ui_.Inform("updateMsg2");
    else if (ui_.Ask("updateMsg3"))
        InstallPackages(*download, *manifest, needed);
}

void TBootSequence::InstallPackages(THttpDownload& download, const TUpdateManifest& manifest,
                                    const std::array<bool, 3>& needed)
{
    std::vector<std::string> archives;
    bool complete = true;
    for (const TPackageInfo& info : kPackages) {
        if (!needed[static_cast<std::size_t>(info.package)])
            continue;
        const std::string localFile = UserDir + info.fileName;
        archives.push_back(localFile);
        ui_.DownloadStart(info.titleKey, info.progressMaximum);
        const TDownloadResult result = download.Download(server_->Url(info.fileName), localFile,
                                                         {kPackageMaxBytes, timings_.package},
                                                         [this] { return !ui_.DownloadStep(); });
        ui_.DownloadEnd();
        if (result != TDownloadResult::Ok) {
            ui_.Error(result == TDownloadResult::Cancelled ? "updateMsg5" : "updateMsg0");
            complete = false;
            break;
        }
        if (Sha256HexOfFile(localFile) != manifest.Digest(info.package)) {
            ui_.Error("updateMsg15");  // not the package the signed manifest vouches for
            complete = false;
            break;
        }
    }

    if (complete) {
        ui_.UnzipStart("updateMsg9");
        const TInstallFault fault = installer_.Install(
            ProgramDir, archives, {{kReleaseStateFile, ReleaseStateText(manifest.sequence)}},
            [this](int done, int total) { ui_.UnzipStep(done, total); });
        ui_.UnzipEnd();
        switch (fault) {
        case TInstallFault::None:
            ui_.Inform("updateMsg4");
            break;
        case TInstallFault::Refused:
            ui_.Error("updateMsg15");
            break;
        case TInstallFault::NoSpace:
            ui_.Error("updateMsg19");
            break;
        case TInstallFault::Failed:
            ui_.Error("updateMsg0");
            break;
        }
    }
    for (const std::string& file : archives)
        RemoveFile(file);
}

void TBootSequence::StartMainProgram()
{
    const std::string program = ProgramDir + kProgramFile;
    if (installer_.AwaitingStart()) {
        // The start of a freshly installed program is its check: when it fails at
        // once, the installation before the update comes back and starts instead.
        if (FileExists(program) && starter_.Start(program, ProgramDir, timings_.startCheck)) {
            installer_.Confirm();
            return;
        }
        ui_.Error(installer_.RollBack() ? "updateMsg16" : "updateMsg18");
    }
    if (!FileExists(program))
        ui_.PlainMessage(ProcessConflictText(program + " not found."));
    else if (!starter_.Start(program, ProgramDir, std::chrono::milliseconds(0)))
        ui_.PlainMessage(ProcessConflictText(program));
}

}  // namespace kdv
