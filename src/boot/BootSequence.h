#pragma once
// What the launcher does, without its windows: the creation step (an unfinished
// install finished or taken back, folders, settings, captions, whether an update
// check is due) and the showing step (ask, fetch and check the signed manifest,
// install the newer packages all together, store the check date, start the main
// program and confirm or take back a fresh install).
//
// A check is due when today is more than 60 days after the date stored under
// "Update" in section "System" of "KDV.INI" (missing, unreadable or future dates
// count as today), the captions could be read, neither the program nor the
// language table nor the catalog is write-protected, and at least one update key
// is installed (without one no manifest could ever be trusted). Every check that
// was made counts, whatever came of it: a broken or slow server delays the next
// check instead of asking again at every start.
//
// The manifest counts only with a signature that verifies with an installed key
// and a release number above the installed one (UpdateManifest.h,
// UpdateSignature.h). Its packages are fetched in the order program, language
// table, catalog (a package that fails stops the ones after it), each checked
// against its SHA-256 in the manifest, and then installed together or not at all
// (UpdateInstaller.h). The new program's start is checked; a program that does
// not start takes the install back. The downloaded files are deleted in every case.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/HttpDownload.h"
#include "boot/ProcessStart.h"
#include "boot/ShortDate.h"
#include "boot/UpdateDataSource.h"
#include "boot/UpdateInstaller.h"
#include "boot/UpdateManifest.h"

namespace kdv {

/// The maker's address named in the launcher's failure messages.
inline constexpr const char* kContactAddress = "www.vanto-drives.example";
/// Days after the last check before the launcher offers to look again.
inline constexpr int kUpdateIntervalDays = 60;
inline constexpr std::uint64_t kManifestMaxBytes = 64 * 1024;
inline constexpr std::uint64_t kSignatureMaxBytes = 1024;
inline constexpr std::uint64_t kPackageMaxBytes = 256ull * 1024 * 1024;
/// The signature beside the manifest on the server.
inline constexpr const char* kSignatureFile = "kdv.txt.sig";

/// How long the launcher waits for the server and for the new program.
struct TUpdateTimings {
    std::chrono::milliseconds manifest{60 * 1000};      ///< each of manifest and signature
    std::chrono::milliseconds package{20 * 60 * 1000};  ///< each package
    /// The new program must not fail within this time after an install.
    std::chrono::milliseconds startCheck{2000};
};

/// The launcher's windows as the sequence sees them.
class TUpdateUi {
public:
    virtual ~TUpdateUi() = default;
    /// The question window; true means yes.
    virtual bool Ask(const std::string& key) = 0;
    virtual void Inform(const std::string& key) = 0;
    virtual void Error(const std::string& key) = 0;
    virtual void PlainMessage(const std::string& text) = 0;
    virtual void DownloadStart(const std::string& titleKey, int maximum) = 0;
    /// One progress event: lets window events through and advances the bar.
    /// Returns true once the user has cancelled.
    virtual bool DownloadStep() = 0;
    virtual void DownloadEnd() = 0;
    virtual void UnzipStart(const std::string& titleKey) = 0;
    virtual void UnzipStep(int done, int total) = 0;
    virtual void UnzipEnd() = 0;
};

class TBootSequence {
public:
    using DownloadFactory = std::function<std::unique_ptr<THttpDownload>(const TUpdateServer&)>;

    /// `today` and the short date format come from the caller so that tests can
    /// fix them; the default download factory gives a TCurlDownload.
    TBootSequence(TUpdateUi& ui, TUpdateDataSource& captions, TUpdateInstaller& installer,
                  TProcessStarter& starter, TShortDateFormat format, TDate today,
                  DownloadFactory downloads = {});

    void SetTimings(const TUpdateTimings& timings) { timings_ = timings; }

    /// The creation step; `arguments` are the command-line arguments after the program name.
    void Create(const std::vector<std::string>& arguments);
    /// The showing step: the update dialogue, the check date, the start of the main program.
    void Show();

    bool CheckEnabled() const { return check_; }
    TDate LastCheck() const { return lastCheck_; }
    /// What the creation step found of an earlier install.
    TUpdateInstaller::TRecovery Recovery() const { return recovery_; }

    /// The plain-message texts of the two failures that have no language table behind them.
    static std::string DatabaseConflictText(const std::string& missingFile);
    static std::string ProcessConflictText(const std::string& detail);

private:
    bool UpdateDue();
    bool AnyWriteProtected() const;
    void RunUpdate();
    void InstallPackages(THttpDownload& download, const TUpdateManifest& manifest,
                         const std::array<bool, 3>& needed);
    void StartMainProgram();

    TUpdateUi& ui_;
    TUpdateDataSource& captions_;
    TUpdateInstaller& installer_;
    TProcessStarter& starter_;
    TShortDateFormat format_;
    TDate today_;
    DownloadFactory downloads_;
    TUpdateTimings timings_;
    std::optional<TUpdateServer> server_;
    bool check_ = true;
    TDate lastCheck_;
    TUpdateInstaller::TRecovery recovery_ = TUpdateInstaller::TRecovery::Nothing;
};

}  // namespace kdv
