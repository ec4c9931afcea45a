#include "boot/BootSequence.h"

#include <unistd.h>

#include <filesystem>

#include "app/AppInit.h"
#include "boot/Sha256.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"

namespace kdv {

namespace {

constexpr const char* kProgramFile = "kdv.bin";
constexpr const char* kManifestFile = "kdv.txt";
constexpr const char* kLanguageTable = "appvalues.xml";
constexpr const char* kCatalogTable = "motgearcombi.xml";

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

}  // namespace

TBootSequence::TBootSequence(TUpdateUi& ui, TUpdateDataSource& captions, TPackageExtractor& extractor,
                             TProcessStarter& starter, TShortDateFormat format, TDate today,
                             DownloadFactory downloads)
    : ui_(ui), captions_(captions), extractor_(extractor), starter_(starter), format_(std::move(format)),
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
    if (noCheck) {
        check_ = false;
        return;
    }

    if (!captions_.Open(DatabaseDir))
        ui_.PlainMessage(DatabaseConflictText(TUpdateDataSource::TablePath(DatabaseDir)));
    check_ = captions_.Connected() && UpdateDue() && !AnyWriteProtected();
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
    // The program is replaced by renaming inside its folder, so the folder must be writable too.
    if (WriteProtected(ProgramDir + kProgramFile) || ::access(ProgramDir.c_str(), W_OK) != 0)
        return true;
    if (WriteProtected(InFolder(DatabaseDir, kLanguageTable)))
        return true;
    return WriteProtected(InFolder(DatabaseDir, kCatalogTable));
}

void TBootSequence::Show()
{
    if (check_) {
        if (ui_.Ask("updateMsg1"))
            RunUpdate();
        else
            lastCheck_ = today_;
    }

    TIniFile settings(SettingsFile());
    settings.WriteString("System", "Update", format_.Format(lastCheck_));
    settings.Save();  // a settings file that cannot be written only means asking again

    StartMainProgram();
}

void TBootSequence::RunUpdate()
{
    const std::string manifestFile = UserDir + kManifestFile;
    std::unique_ptr<THttpDownload> download = server_ ? downloads_(*server_) : nullptr;
    if (!download || download->Download(server_->Url(kManifestFile), manifestFile, kManifestMaxBytes, {})
            != TDownloadResult::Ok) {
        RemoveFile(manifestFile);
        ui_.Error("updateMsg0");
        return;
    }
    const TUpdateManifest manifest = TUpdateManifest::Read(manifestFile, format_, today_);
    RemoveFile(manifestFile);

    const std::array<std::string, 3> installed = {
        ProgramDir + kProgramFile, InFolder(DatabaseDir, kLanguageTable), InFolder(DatabaseDir, kCatalogTable)};
    std::array<bool, 3> needed{};
    bool any = false;
    for (const TPackageInfo& info : kPackages) {
        const auto i = static_cast<std::size_t>(info.package);
        needed[i] = InstalledTime(installed[i], today_) < LocalMidnight(manifest.Date(info.package));
        any = any || needed[i];
    }

    if (!any) {
        ui_.Inform("updateMsg2");
    } else if (ui_.Ask("updateMsg3")) {
        bool allSucceeded = true;
        for (const TPackageInfo& info : kPackages)
            if (allSucceeded && needed[static_cast<std::size_t>(info.package)])
                allSucceeded = InstallPackage(*download, info, manifest.Digest(info.package));
        if (allSucceeded)
            ui_.Inform("updateMsg4");
    }
    lastCheck_ = today_;
}

bool TBootSequence::InstallPackage(THttpDownload& download, const TPackageInfo& info,
                                   const std::optional<std::string>& digest)
{
    const std::string localFile = UserDir + info.fileName;
    ui_.DownloadStart(info.titleKey, info.progressMaximum);
    const TDownloadResult result = download.Download(server_->Url(info.fileName), localFile, kPackageMaxBytes,
                                                     [this] { return !ui_.DownloadStep(); });
    ui_.DownloadEnd();

    bool installed = false;
    if (result == TDownloadResult::Ok) {
        const auto actual = Sha256HexOfFile(localFile);
        if (!digest || !actual || *actual != *digest) {
            ui_.Error("updateMsg0");  // not the package the manifest vouches for
        } else {
            ui_.UnzipStart("updateMsg9");
            installed = extractor_.Extract(localFile, ProgramDir,
                                           [this](int done, int total) { ui_.UnzipStep(done, total); });
            ui_.UnzipEnd();
            if (!installed)
                ui_.Error("updateMsg0");
        }
    } else {
        ui_.Error(result == TDownloadResult::Cancelled ? "updateMsg5" : "updateMsg0");
    }
    RemoveFile(localFile);
    return installed;
}

void TBootSequence::StartMainProgram()
{
    const std::string program = ProgramDir + kProgramFile;
    if (!FileExists(program))
        ui_.PlainMessage(ProcessConflictText(program + " not found."));
    else if (!starter_.Start(program, ProgramDir))
        ui_.PlainMessage(ProcessConflictText(program));
}

}  // namespace kdv
