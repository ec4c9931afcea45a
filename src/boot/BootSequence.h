#pragma once
// What the launcher does, without its windows: the creation step (folders,
// settings, captions, whether an update check is due) and the showing step (ask,
// fetch the manifest, install the newer packages in order, store the check date,
// start the main program).
//
// A check is due when today is more than 60 days after the date stored under
// "Update" in section "System" of "KDV.INI" (missing, unreadable or future dates
// count as today), the captions could be read, and neither the program nor the
// language table nor the catalog is write-protected. Packages are installed in the
// order program, language table, catalog; a package that fails stops the ones after
// it. A package is unpacked only when its SHA-256 matches the manifest's digest.
// The downloaded manifest and packages are deleted in every case.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/HttpDownload.h"
#include "boot/ProcessStart.h"
#include "boot/SafeUnzip.h"
#include "boot/ShortDate.h"
#include "boot/UpdateDataSource.h"
#include "boot/UpdateManifest.h"

namespace kdv {

/// The maker's address named in the launcher's failure messages.
inline constexpr const char* kContactAddress = "www.vanto-drives.example";
/// Days after the last check before the launcher offers to look again.
inline constexpr int kUpdateIntervalDays = 60;
inline constexpr std::uint64_t kManifestMaxBytes = 64 * 1024;
inline constexpr std::uint64_t kPackageMaxBytes = 256ull * 1024 * 1024;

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
    TBootSequence(TUpdateUi& ui, TUpdateDataSource& captions, TPackageExtractor& extractor,
                  TProcessStarter& starter, TShortDateFormat format, TDate today,
                  DownloadFactory downloads = {});

    /// The creation step; `arguments` are the command-line arguments after the program name.
    void Create(const std::vector<std::string>& arguments);
    /// The showing step: the update dialogue, the check date, the start of the main program.
    void Show();

    bool CheckEnabled() const { return check_; }
    TDate LastCheck() const { return lastCheck_; }

    /// The plain-message texts of the two failures that have no language table behind them.
    static std::string DatabaseConflictText(const std::string& missingFile);
    static std::string ProcessConflictText(const std::string& detail);

private:
    bool UpdateDue();
    bool AnyWriteProtected() const;
    void RunUpdate();
    bool InstallPackage(THttpDownload& download, const TPackageInfo& info, const std::optional<std::string>& digest);
    void StartMainProgram();

    TUpdateUi& ui_;
    TUpdateDataSource& captions_;
    TPackageExtractor& extractor_;
    TProcessStarter& starter_;
    TShortDateFormat format_;
    TDate today_;
    DownloadFactory downloads_;
    std::optional<TUpdateServer> server_;
    bool check_ = true;
    TDate lastCheck_;
};

}  // namespace kdv
