#pragma once
// A launcher installation for the sequence and window tests: a program folder with
// "kdv.bin", the language table and the catalog file (all dated 10 January 2025),
// a user folder found through APPDATA, a loopback update server named in
// "KDV.INI", a recording stand-in for the windows and for the process start.
#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "boot/BootSequence.h"
#include "boot/TestHttpServer.h"
#include "boot/ZipBuilder.h"
#include "support/TempDir.h"

namespace kdv::test {

TDate Day(int y, unsigned m, unsigned d);

/// Records what the launcher would have shown; answers questions from a queue (yes when empty).
struct RecordingUpdateUi final : TUpdateUi {
    std::vector<std::string> shown;   // "ask updateMsg1", "error updateMsg0", "download updateMsg6 1200", ...
    std::vector<std::string> plain;
    std::deque<bool> answers;
    bool cancelOnFirstStep = false;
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
    bool succeed = true;
    bool Start(const std::string& program, const std::string& workingDir) override
    {
        started.emplace_back(program, workingDir);
        return succeed;
    }
};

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

    /// Writes "KDV.INI" with the update host and (when given) the last check date.
    void WriteSettings(const std::string& lastCheck);
    std::string StoredLastCheck() const;
    /// Serves a manifest with the three dates and the digests of the served packages.
    void ServeManifest(const std::string& app, const std::string& lan, const std::string& dbs);
    void ServePackage(const std::string& fileName, const std::vector<ZipItem>& items);
    /// The served path of an update file.
    static std::string ServerPath(const std::string& fileName);
    /// Date as the settings and manifest write it.
    std::string Text(TDate date) const;
    /// The file names requested from the server, in order ("kdv.txt", "app.zip", ...).
    std::vector<std::string> Fetched() const;
};

}  // namespace kdv::test
