#pragma once
// A launcher installation for the sequence and window tests: a program folder with
// "kdv.bin", the language table and the catalog file (all dated 10 January 2025)
// and the public key of a release signer in "update-keys", a user folder found
// through APPDATA, a loopback update server named in "KDV.INI" that serves
// manifests signed by that signer, a recording stand-in for the windows and for
// the process start.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/BootSequence.h"
#include "boot/TestHttpServer.h"
#include "boot/UpdateSigner.h"
#include "boot/ZipBuilder.h"
#include "support/TempDir.h"

namespace kdv::test {

TDate Day(int y, unsigned m, unsigned d);

/// Records what the launcher would have shown; answers questions from a queue (yes when empty).
struct RecordingUpdateUi final : TUpdateUi {
    std::vector<std::string> shown;   // "ask updateMsg1", "error updateMsg0", "download updateMsg6 1200", ...
    std::vector<std::string> plain;
    std::deque<bool> answers;
    std::string cancelIn;  ///< the title key of the download to cancel at its first progress event
    std::string downloading;
    int steps = 0;

    bool Ask(const std::string& key) override;
    void Inform(const std::string& key) override { shown.push_back("inform " + key); }
    void Error(const std::string& key) override { shown.push_back("error " + key); }
    void PlainMessage(const std::string& text) override { plain.push_back(text); }
    void DownloadStart(const std::string& key, int maximum) override;
    bool DownloadStep() override;
    void DownloadEnd() override {}
    void UnzipStart(const std::string& key) override { shown.push_back("unzip " + key); }
    void UnzipStep(int, int) override {}
    void UnzipEnd() override {}
};

struct RecordingStarter final : TProcessStarter {
    std::vector<std::pair<std::string, std::string>> started;  // program, working folder
    std::vector<std::chrono::milliseconds> watches;
    bool succeed = true;
    std::deque<bool> outcomes;  ///< the first starts' results; `succeed` after them
    bool Start(const std::string& program, const std::string& workingDir, std::chrono::milliseconds watch) override
    {
        started.emplace_back(program, workingDir);
        watches.push_back(watch);
        if (outcomes.empty())
            return succeed;
        const bool outcome = outcomes.front();
        outcomes.pop_front();
        return outcome;
    }
};

/// A stand-in for the main program: a shell script that appends `tag` to the file
/// named by the environment variable KDV_STUB_MARK and ends with `status`.
std::string StubProgram(const std::string& tag, int status = 0);

/// Every file, folder and link below the folder (hidden ones too) with its mode
/// and content, one sorted line each: what "the same installation" means. Files
/// named in `skip` (relative paths) are left out.
std::string InstallationListing(const std::string& folder, const std::vector<std::string>& skip = {});

class BootInstallation {
public:
    static constexpr const char* kPattern = "dd.MM.yyyy";

    BootInstallation();
    ~BootInstallation();

    TDate today = Day(2025, 6, 15);
    TempDir root;
    std::string program;  ///< the program folder, ending in "/"
    std::string userDir;  ///< where "KDV.INI" lives, ending in "/"
    TestHttpServer server;
    UpdateSigner signer;  ///< its public key is installed as "update-keys/release.pub"

    /// Writes "KDV.INI" with the update host (the test server unless another is
    /// given) and (when given) the last check date.
    void WriteSettings(const std::string& lastCheck, const std::string& host = {});
    std::string StoredLastCheck() const;
    /// The manifest text with the three dates, the release number and the digests
    /// of the packages served now.
    std::string ManifestText(const std::string& app, const std::string& lan, const std::string& dbs,
                             std::uint64_t sequence = 1) const;
    /// Serves that manifest, signed by the installation's signer.
    void ServeManifest(const std::string& app, const std::string& lan, const std::string& dbs,
                       std::uint64_t sequence = 1);
    /// Serves a manifest text and, when a signer is given, its signature (else none).
    void ServeManifestText(const std::string& text, const UpdateSigner* by);
    void ServePackage(const std::string& fileName, const std::vector<ZipItem>& items);
    /// The served path of an update file.
    static std::string ServerPath(const std::string& fileName);
    /// Date as the settings and manifest write it.
    std::string Text(TDate date) const;
    /// The file names requested from the server, in order ("kdv.txt", "app.zip", ...).
    std::vector<std::string> Fetched() const;
};

/// How a program run by RunProgram ended.
struct Outcome {
    bool killed = false;    ///< ended by SIGKILL
    bool stopped = false;   ///< still running when the test ended it (time limit or `enough`)
    int status = -1;        ///< exit status when it ended by itself
    std::string output;     ///< standard output and error
};

/// Runs a program (full path first) with its output in a file; ends it (SIGKILL)
/// after the limit, or as soon as `enough` says so while it runs.
Outcome RunProgram(const std::vector<std::string>& command, const std::string& outputFile,
                   std::chrono::seconds limit = std::chrono::seconds(20),
                   const std::function<bool()>& enough = {});

/// One launcher run against an installation: creation, then showing, with the
/// recording windows and starter and the real installer.
struct LauncherRun {
    explicit LauncherRun(BootInstallation& i, TInstallLimits limits = {}) : install(i), installer(std::move(limits)) {}
    TBootSequence& Go(const std::vector<std::string>& arguments = {});

    BootInstallation& install;
    RecordingUpdateUi ui;
    RecordingStarter starter;
    TUpdateDataSource captions;
    TUpdateInstaller installer;
    TUpdateTimings timings;
    /// Start the main program for real (a stub program in the tests) instead of recording it.
    bool realStart = false;
    TPosixProcessStarter posixStarter;
    std::unique_ptr<TBootSequence> sequence;
};

/// The windows of a check that reached the server: the question whether to look,
/// the manifest's download window, then `after`.
std::vector<std::string> Checked(const std::vector<std::string>& after);

}  // namespace kdv::test
