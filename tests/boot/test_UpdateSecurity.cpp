// The launcher against a hostile update host on the loopback interface: whatever
// the host serves (no signature, someone else's, an old release, a redirect to
// another machine, a line that hardly moves, a package that unpacks to far more
// than it weighs or asks for other modes), nothing is installed, the installed
// program starts, and the check counts as made. And the counterparts: a correctly
// signed update installs, with fixed modes, and its program starts; one whose
// program does not start is taken back; a key brought by a signed update signs
// the next one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "boot/BootTestKit.h"
#include "platform/FileSystem.h"

namespace kdv {
namespace {

namespace fs = std::filesystem;
using test::BootInstallation;
using test::Checked;
using test::LauncherRun;
using test::TestHttpServer;
using test::UpdateSigner;
using Shown = std::vector<std::string>;

// An installation whose kdv.bin is a stub program that notes "old" when started,
// offered (by an honest host) release 2 with a new program, language table and catalog.
struct Hostile {
    BootInstallation install;
    TestHttpServer other;  // another server on this machine, for redirects
    std::string mark;

    Hostile()
    {
        mark = install.root.Dir() + "started.txt";
        ::setenv("KDV_STUB_MARK", mark.c_str(), 1);
        install.root.Write("program/kdv.bin", test::StubProgram("old"));
        ::chmod((install.program + "kdv.bin").c_str(), 0755);
        SetFileModificationTime(install.program + "kdv.bin", LocalMidnight(test::Day(2025, 1, 10)));
        install.WriteSettings("01.01.2025");
        ServeRelease(install);
    }
    ~Hostile() { ::unsetenv("KDV_STUB_MARK"); }

    static void ServeRelease(BootInstallation& i, std::uint64_t sequence = 2)
    {
        i.ServePackage("app.zip", {{"kdv.bin", test::StubProgram("new"), 0100755}});
        i.ServePackage("lan.zip", {{"db/AppValues.xml", test::ReadFileBytes(i.program + "db/AppValues.xml")}});
        i.ServePackage("dbs.zip", {{"db/MotGearCombi.xml", "new catalog"}});
        i.ServeManifest("20.05.2025", "20.05.2025", "20.05.2025", sequence);
    }
    /// What the started programs noted, once it is `expected` (the program runs on
    /// its own, so its note may come a moment after the launcher is done), or after
    /// five seconds whatever it is then.
    std::string Started(const std::string& expected) const
    {
        for (int i = 0; i < 250 && test::ReadFileBytes(mark) != expected; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return test::ReadFileBytes(mark);
    }
};

const Shown kInstalling = {"ask updateMsg3", "download updateMsg6 1200", "download updateMsg7 200",
                           "download updateMsg8 1400", "unzip updateMsg9"};

Shown Installing(const std::string& last)
{
    Shown shown = kInstalling;
    shown.push_back(last);
    return shown;
}

struct HostileCase {
    const char* what;
    std::function<void(Hostile&)> serve;  // changes what the honest host offers
    Shown shown;                          // after the question whether to look and the manifest's window
    std::function<void(TInstallLimits&)> limits = {};
};

// The manifest text of release 2 for the packages served now.
std::string Release2(const BootInstallation& i)
{
    return i.ManifestText("20.05.2025", "20.05.2025", "20.05.2025", 2);
}

// Release 2 as `serve` has it, with a manifest signed again for what is served now.
void Resign(BootInstallation& i, std::uint64_t sequence = 2)
{
    i.ServeManifest("20.05.2025", "20.05.2025", "20.05.2025", sequence);
}

const std::string kHtml = "<!DOCTYPE html>\n<html><head><title>Welcome</title></head>\n"
                          "<body><p>Newer packages are available</p></body></html>\n";

TEST(UpdateSecurity, AHostileHostInstallsNothingAndTheProgramStillStarts)
{
    const HostileCase cases[] = {
        {"unsigned manifest",
         [](Hostile& h) { h.install.ServeManifestText(Release2(h.install), nullptr); },
         {"error updateMsg12"}},
        {"signed by a key the program does not know",
         [](Hostile& h) {
             UpdateSigner stranger;
             h.install.ServeManifestText(Release2(h.install), &stranger);
         },
         {"error updateMsg13"}},
        {"manifest changed after signing (another program package)",
         [](Hostile& h) {
             h.install.ServePackage("app.zip", {{"kdv.bin", test::StubProgram("evil"), 0100755}});
             h.install.server.Serve(BootInstallation::ServerPath("kdv.txt"), Release2(h.install));
         },
         {"error updateMsg13"}},
        {"signature file that is none",
         [](Hostile& h) { h.install.server.Serve(BootInstallation::ServerPath("kdv.txt.sig"), "trust me\n"); },
         {"error updateMsg13"}},
        {"an older release than the installed one",
         [](Hostile& h) {
             h.install.root.Write("program/kdvrelease.ini", ReleaseStateText(5));
             Resign(h.install, 4);
         },
         {"error updateMsg14"}},
        {"the installed release once more",
         [](Hostile& h) {
             h.install.root.Write("program/kdvrelease.ini", ReleaseStateText(2));
             Resign(h.install, 2);
         },
         {"inform updateMsg2"}},
        {"an HTML page as the manifest",
         [](Hostile& h) { h.install.ServeManifestText(kHtml, nullptr); }, {"error updateMsg11"}},
        {"an HTML page for every file",
         [](Hostile& h) {
             h.install.server.Serve(BootInstallation::ServerPath("kdv.txt"), kHtml);
             h.install.server.Serve(BootInstallation::ServerPath("kdv.txt.sig"), kHtml);
         },
         {"error updateMsg11"}},
        {"manifest redirected to another port",
         [](Hostile& h) {
             // The other host even has a validly signed manifest.
             const std::string path = BootInstallation::ServerPath("kdv.txt");
             h.other.Serve(path, h.install.server.Body(path));
             h.other.Serve(path + ".sig", h.install.server.Body(path + ".sig"));
             h.install.server.Redirect(path, h.other.BaseUrl() + path);
         },
         {"error updateMsg0"}},
        {"program package redirected to another port",
         [](Hostile& h) {
             const std::string path = BootInstallation::ServerPath("app.zip");
             h.other.Serve(path, h.install.server.Body(path));
             h.install.server.Redirect(path, h.other.BaseUrl() + path);
         },
         {"ask updateMsg3", "download updateMsg6 1200", "error updateMsg0"}},
        {"a host that sends one byte every 0.8 s",
         [](Hostile& h) { h.install.server.SetPieceDelay(std::chrono::milliseconds(800), 1); }, {"error updateMsg0"}},
        {"a package that unpacks to a thousand times its size",
         [](Hostile& h) {
             h.install.ServePackage("dbs.zip", {{"db/MotGearCombi.xml", std::string(5 << 20, ' ')}});
             Resign(h.install);
         },
         Installing("error updateMsg15")},
        {"an update larger than the free space",
         [](Hostile&) {}, Installing("error updateMsg19"),
         [](TInstallLimits& l) {
             l.freeBytes = [](const std::string&) { return std::optional<std::uint64_t>(1000); };
         }},
        {"a set-user-id program",
         [](Hostile& h) {
             h.install.ServePackage("app.zip", {{"kdv.bin", test::StubProgram("new"), 0104755}});
             Resign(h.install);
         },
         Installing("error updateMsg15")},
        {"a world-writable catalog",
         [](Hostile& h) {
             h.install.ServePackage("dbs.zip", {{"db/MotGearCombi.xml", "new catalog", 0100666}});
             Resign(h.install);
         },
         Installing("error updateMsg15")},
        {"a package that declares more than its data (no CRC check at its end)",
         [](Hostile& h) {
             std::string zip = test::BuildZip({{"db/MotGearCombi.xml", "new catalog"}});
             test::PatchEntry(zip, "db/MotGearCombi.xml", 5000, {});
             h.install.server.Serve(BootInstallation::ServerPath("dbs.zip"), zip);
             Resign(h.install);
         },
         Installing("error updateMsg15")},
        {"a program package other than the signed manifest names",
         [](Hostile& h) { h.install.ServePackage("app.zip", {{"kdv.bin", test::StubProgram("evil"), 0100755}}); },
         {"ask updateMsg3", "download updateMsg6 1200", "error updateMsg15"}},
    };
    for (const auto& c : cases) {
        Hostile h;
        c.serve(h);
        const std::string before = test::InstallationListing(h.install.program);
        TInstallLimits limits;
        if (c.limits)
            c.limits(limits);
        LauncherRun run(h.install, limits);
        run.realStart = true;
        run.timings.manifest = std::chrono::milliseconds(2500);
        run.Go();
        EXPECT_EQ(run.ui.shown, Checked(c.shown)) << c.what;
        EXPECT_EQ(test::InstallationListing(h.install.program), before) << c.what;
        EXPECT_EQ(h.Started("old\n"), "old\n") << c.what << ": the installed program starts";
        EXPECT_EQ(h.install.StoredLastCheck(), "15.06.2025") << c.what;
        for (const char* name : {"kdv.txt", "kdv.txt.sig", "app.zip", "lan.zip", "dbs.zip"})
            EXPECT_FALSE(FileExists(h.install.userDir + name)) << c.what << ": " << name;
        h.other.Stop();
        EXPECT_TRUE(h.other.Requests().empty()) << c.what << ": another host was asked";
    }
}

TEST(UpdateSecurity, PlainHttpToAnotherMachineIsNeverUsed)
{
    Hostile h;
    h.install.WriteSettings("01.01.2025", "http://update.example.com");
    const std::string before = test::InstallationListing(h.install.program);
    LauncherRun run(h.install);
    run.realStart = true;
    run.Go();
    EXPECT_EQ(run.ui.shown, (Shown{"ask updateMsg1", "error updateMsg0"}));
    EXPECT_EQ(test::InstallationListing(h.install.program), before);
    EXPECT_EQ(h.Started("old\n"), "old\n");
    EXPECT_EQ(h.install.StoredLastCheck(), "15.06.2025");
}

unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(UpdateSecurity, ASignedUpdateInstallsWithFixedModesAndItsProgramStarts)
{
    Hostile h;
    // Packed carelessly: the program without its run bit, the catalog readable by its owner only.
    h.install.ServePackage("app.zip", {{"kdv.bin", test::StubProgram("new"), 0100644}});
    h.install.ServePackage("dbs.zip", {{"db/MotGearCombi.xml", "new catalog", 0100600}, {"db/extra/", "", 040700}});
    Resign(h.install, 3);
    LauncherRun run(h.install);
    run.realStart = true;
    run.timings.startCheck = std::chrono::milliseconds(300);
    run.Go();
    EXPECT_EQ(run.ui.shown, Checked(Installing("inform updateMsg4")));
    EXPECT_EQ(h.Started("new\n"), "new\n");
    EXPECT_EQ(ModeOf(h.install.program + "kdv.bin"), 0755u);
    EXPECT_EQ(ModeOf(h.install.program + "db/MotGearCombi.xml"), 0644u);
    EXPECT_EQ(ModeOf(h.install.program + "db/extra"), 0755u);
    EXPECT_EQ(ModeOf(h.install.program + kReleaseStateFile), 0644u);
    EXPECT_EQ(test::ReadFileBytes(h.install.program + "db/MotGearCombi.xml"), "new catalog");
    EXPECT_EQ(InstalledReleaseSequence(h.install.program), 3u);
    for (const auto& entry : fs::directory_iterator(h.install.program))
        EXPECT_NE(entry.path().filename().string().rfind(".kdv", 0), 0u) << "left behind: " << entry.path();
}

TEST(UpdateSecurity, AnUpdateWhoseProgramDoesNotStartIsTakenBack)
{
    Hostile h;
    h.install.ServePackage("app.zip", {{"kdv.bin", test::StubProgram("new", 3), 0100755}});
    Resign(h.install);
    const std::string before = test::InstallationListing(h.install.program);
    LauncherRun run(h.install);
    run.realStart = true;
    run.timings.startCheck = std::chrono::milliseconds(5000);  // ends at once: seen at once
    run.Go();
    Shown expected = Checked(Installing("inform updateMsg4"));
    expected.push_back("error updateMsg16");
    EXPECT_EQ(run.ui.shown, expected);
    EXPECT_EQ(h.Started("new\nold\n"), "new\nold\n") << "the new program was tried, then the old one started";
    EXPECT_EQ(test::InstallationListing(h.install.program), before);
}

TEST(UpdateSecurity, AKeyBroughtByASignedUpdateSignsTheNextRelease)
{
    Hostile h;
    UpdateSigner next;
    // Release 3, signed with the next key only, is refused while that key is not installed.
    h.install.ServeManifestText(h.install.ManifestText("20.05.2025", "20.05.2025", "20.05.2025", 3), &next);
    LauncherRun early(h.install);
    early.Go();
    EXPECT_EQ(early.ui.shown, Checked({"error updateMsg13"}));

    // Release 2, signed with the current key, brings the next key.
    h.install.ServePackage("app.zip", {{"kdv.bin", test::StubProgram("new"), 0100755},
                                       {"update-keys/next.pub", next.PublicPem()}});
    Resign(h.install, 2);
    h.install.WriteSettings("01.01.2025");
    LauncherRun rotate(h.install);
    rotate.Go();
    ASSERT_EQ(rotate.ui.shown.back(), "inform updateMsg4");
    EXPECT_TRUE(FileExists(h.install.program + "update-keys/next.pub"));

    // Release 3, signed with the next key only, now installs.
    h.install.ServePackage("dbs.zip", {{"db/MotGearCombi.xml", "catalog of release 3"}});
    for (const char* file : {"kdv.bin", "db/AppValues.xml", "db/MotGearCombi.xml"})
        SetFileModificationTime(h.install.program + file, LocalMidnight(test::Day(2025, 1, 10)));
    h.install.ServeManifestText(h.install.ManifestText("20.05.2025", "20.05.2025", "20.05.2025", 3), &next);
    h.install.WriteSettings("01.01.2025");
    LauncherRun after(h.install);
    after.Go();
    EXPECT_EQ(after.ui.shown.back(), "inform updateMsg4");
    EXPECT_EQ(test::ReadFileBytes(h.install.program + "db/MotGearCombi.xml"), "catalog of release 3");
    EXPECT_EQ(InstalledReleaseSequence(h.install.program), 3u);
}

}  // namespace
}  // namespace kdv
