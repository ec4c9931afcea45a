// A launcher ended with SIGKILL at every step of an install, and then started
// again: the installation is the old one or the new one, file for file (content
// and mode), nothing of the install is left over, and the program that is then
// installed starts. The install runs in a separate process (kdv_boot_probe: the
// launcher's whole sequence without windows) that kills itself just before the
// chosen file-system action; the next start is the probe again, or the real
// kdvBoot.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "boot/BootTestKit.h"
#include "platform/FileSystem.h"

namespace kdv {
namespace {

namespace fs = std::filesystem;
using test::BootInstallation;
using test::UpdateSigner;

using test::Outcome;
using test::RunProgram;

// Release 2 over release "old": a new program, a changed language table, a
// replaced and a new catalog file, and a page in a new folder. Every fixture
// uses the same signer, so that their installations compare file for file.
struct KillFixture {
    static UpdateSigner& Signer()
    {
        static UpdateSigner signer;
        return signer;
    }

    BootInstallation install;
    std::string mark;

    KillFixture()
    {
        mark = install.root.Dir() + "started.txt";
        ::setenv("KDV_STUB_MARK", mark.c_str(), 1);
        install.root.Write("program/kdv.bin", test::StubProgram("old"));
        ::chmod((install.program + "kdv.bin").c_str(), 0755);
        install.root.Write("program/update-keys/release.pub", Signer().PublicPem());
        for (const char* file : {"kdv.bin", "db/AppValues.xml", "db/MotGearCombi.xml"})
            SetFileModificationTime(install.program + file, LocalMidnight(test::Day(2025, 1, 10)));
        install.WriteSettings("01.01.2025");

        std::string table = test::ReadFileBytes(install.program + "db/AppValues.xml");
        table.replace(table.find("Look for updates?"), 17, "Look for updates now?");
        install.ServePackage("app.zip", {{"kdv.bin", test::StubProgram("new"), 0100755}});
        install.ServePackage("lan.zip", {{"db/AppValues.xml", table}});
        install.ServePackage("dbs.zip", {{"db/MotGearCombi.xml", "new catalog"},
                                         {"db/Motor.xml", "new motors"},
                                         {"help/new/page.xml", "new help page"}});
        install.ServeManifestText(install.ManifestText("20.05.2025", "20.05.2025", "20.05.2025", 2), &Signer());
    }
    ~KillFixture() { ::unsetenv("KDV_STUB_MARK"); }

    /// The probe on this installation; `killAt` < 0 runs it to its end.
    Outcome Probe(long killAt, const std::vector<std::string>& arguments = {}) const
    {
        std::vector<std::string> command = {KDV_BOOT_PROBE, install.program, std::to_string(killAt)};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProgram(command, install.root.Dir() + "probe.txt");
    }
    std::string Listing() const { return test::InstallationListing(install.program, {"kdvBoot"}); }
    /// The last program started, once it has noted its start (it runs on its own).
    std::string LastStarted(std::size_t starts) const
    {
        std::string text;
        for (int i = 0; i < 250; ++i) {
            text = test::ReadFileBytes(mark);
            if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= starts)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        text = text.empty() ? text : text.substr(0, text.size() - 1);
        return text.substr(text.find_last_of('\n') + 1);
    }
};

// The count of actions the probe printed at its end ("actions 21"); -1 when none.
long ActionsOf(const Outcome& run)
{
    const auto at = run.output.rfind("actions ");
    return at == std::string::npos ? -1 : std::strtol(run.output.c_str() + at + 8, nullptr, 10);
}

// The old and the new installation, file for file, and the number of actions
// of a whole install.
struct Reference {
    std::string before, after;
    long actions = 0;
};

const Reference& TheReference()
{
    static const Reference reference = [] {
        Reference r;
        KillFixture f;
        r.before = f.Listing();
        const Outcome run = f.Probe(-1);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("inform updateMsg4"), std::string::npos) << run.output;
        r.after = f.Listing();
        r.actions = ActionsOf(run);
        EXPECT_EQ(f.LastStarted(1), "new");
        return r;
    }();
    return reference;
}

// After the next start: the old or the new installation, and its program started.
void ExpectOldOrNew(const KillFixture& f, const std::string& where, std::size_t starts)
{
    const Reference& r = TheReference();
    const std::string now = f.Listing();
    const bool old = now == r.before;
    const bool fresh = now == r.after;
    EXPECT_TRUE(old || fresh) << where << ": a mixed installation\n" << now;
    if (old || fresh) {
        EXPECT_EQ(f.LastStarted(starts), old ? "old" : "new") << where;
    }
}

TEST(UpdateKill, AKillAtEveryStepOfAnInstallLeavesTheOldOrTheNewInstallation)
{
    const Reference& r = TheReference();
    ASSERT_GT(r.actions, 15) << "staging, journal, folders, backups, moves, switch, confirmation";
    ASSERT_NE(r.before, r.after);
    int old = 0, fresh = 0;
    for (long k = 0; k < r.actions; ++k) {
        KillFixture f;
        const Outcome install = f.Probe(k);
        ASSERT_TRUE(install.killed) << "action " << k << "\n" << install.output;
        const Outcome next = f.Probe(-1, {"/nocheck"});
        ASSERT_EQ(next.status, 0) << "action " << k << "\n" << next.output;
        ExpectOldOrNew(f, "killed before action " + std::to_string(k), 1);
        (f.Listing() == r.before ? old : fresh)++;
    }
    EXPECT_GT(old, 0);
    EXPECT_GT(fresh, 0) << "a kill after the switch finishes the install at the next start";
}

TEST(UpdateKill, AKillWhileAnInstallIsFinishedOrTakenBackIsHandledAtTheStartAfter)
{
    const Reference& r = TheReference();
    // Killed in the middle of the moves (taken back at the next start) and after
    // the switch (confirmed at the next start); each next start killed in turn at
    // each of its own actions, then started once more.
    for (const long k : {r.actions - 8, r.actions - 2}) {
        for (long j = 0;; ++j) {
            KillFixture f;
            ASSERT_TRUE(f.Probe(k).killed);
            const Outcome second = f.Probe(j, {"/nocheck"});
            if (!second.killed) {
                ASSERT_EQ(second.status, 0) << second.output;
                ASSERT_GT(j, 0);
                break;
            }
            const Outcome third = f.Probe(-1, {"/nocheck"});
            ASSERT_EQ(third.status, 0) << third.output;
            ExpectOldOrNew(f, "install killed at " + std::to_string(k) + ", its recovery at " + std::to_string(j),
                           1);
        }
    }
}

TEST(UpdateKill, TheRealLauncherFinishesAnInterruptedInstallWithNoCheck)
{
    const Reference& r = TheReference();
    struct Case {
        long killAt;
        bool takenBack;
    };
    for (const Case c : {Case{r.actions - 8, true}, Case{r.actions - 2, false}}) {
        KillFixture f;
        ASSERT_TRUE(f.Probe(c.killAt).killed);
        const std::string launcher = f.install.program + "kdvBoot";
        fs::copy_file(KDV_BOOT_PROGRAM, launcher);
        ::chmod(launcher.c_str(), 0755);
        const std::string output = f.install.root.Dir() + "kdvBoot.txt";
        if (c.takenBack) {
            // The launcher takes the install back first, then says so in a window
            // and waits for OK: the test ends it once the old installation is back.
            const Outcome run = RunProgram({launcher, "/nocheck"}, output, std::chrono::seconds(20),
                                           [&] { return f.Listing() == r.before; });
            EXPECT_TRUE(run.stopped) << "the message about the undone update waits for the user\n" << run.output;
            EXPECT_EQ(f.Listing(), r.before);
            // The start after that finds nothing to do and starts the program.
            const Outcome again = RunProgram({launcher, "/nocheck"}, output);
            EXPECT_EQ(again.status, 0) << again.output;
            ExpectOldOrNew(f, "kdvBoot after a kill in the moves", 1);
        } else {
            const Outcome run = RunProgram({launcher, "/nocheck"}, output);
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(f.Listing(), r.after);
            ExpectOldOrNew(f, "kdvBoot after a kill past the switch", 1);
        }
    }
}

}  // namespace
}  // namespace kdv
