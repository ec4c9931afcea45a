// The journal's side of an install, without a server: what the next start finds
// and does (leftovers, another launcher at work, a journal it cannot read).
#include <gtest/gtest.h>

#include <filesystem>

#include "boot/BootTestKit.h"
#include "boot/UpdateInstaller.h"
#include "boot/ZipBuilder.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

namespace fs = std::filesystem;
using test::BootInstallation;
using test::LauncherRun;

// A program folder with an old program and a package that replaces it.
struct Folder {
    // Declared first, so the folder exists before the constructor body writes into it.
    test::TempDir dir;
    std::string program;
    std::string package;
    Folder()
    {
        // The trailing slash lets later code append names directly, as in program + "kdv.bin".
        program = dir.Dir() + "program/";
        dir.Write("program/kdv.bin", "old program");
        dir.Write("program/db/Motor.xml", "old motors");
        package = dir.Write("app.zip", test::BuildZip({{"kdv.bin", "new program"}, {"db/Gear.xml", "new gears"}}));
    }
};

TEST(UpdateInstaller, LeftoversOfAnInstallAreRemovedAtTheNextStartAlsoWithNoCheck)
{
    BootInstallation install;
    // The twelve characters after .kdvupdate- and .kdvbackup- have the same form as the id line of
    // a journal. The fourth name was not made by the launcher, so it must survive the cleanup.
    install.root.Write("program/.kdvupdate-0123456789ab/kdv.bin", "half unpacked");
    install.root.Write("program/.kdvbackup-0123456789ab/db/Motor.xml", "moved aside");
    install.root.Write("program/.kdvupdate.journal.tmp", "half written");
    install.root.Write("program/.hidden-by-someone-else", "kept");
    LauncherRun run(install);
    // /nocheck skips the update check, so the removal can only come from start-up recovery. The
    // empty window list shows that this recovery stays silent.
    run.Go({"/nocheck"});
    EXPECT_FALSE(fs::exists(install.program + ".kdvupdate-0123456789ab"));
    EXPECT_FALSE(fs::exists(install.program + ".kdvbackup-0123456789ab"));
    EXPECT_FALSE(fs::exists(install.program + ".kdvupdate.journal.tmp"));
    EXPECT_TRUE(fs::exists(install.program + ".hidden-by-someone-else")) << "only the launcher's own are removed";
    // Leftovers without a journal count as nothing to recover: they are removed, but no rollback
    // is reported.
    EXPECT_EQ(run.sequence->Recovery(), TUpdateInstaller::TRecovery::Nothing);
    EXPECT_EQ(run.ui.shown, std::vector<std::string>{});
    EXPECT_EQ(run.starter.started.size(), 1u);
}

TEST(UpdateInstaller, ASecondLauncherLeavesAnInstallInProgressAlone)
{
    Folder folder;
    TUpdateInstaller first;
    // After Install the first installer waits for Confirm, so its journal and backup are still on
    // disk while the second one runs.
    ASSERT_EQ(first.Install(folder.program, {folder.package}, {}, {}), TInstallFault::None) << first.LastError();
    ASSERT_TRUE(first.AwaitingStart());
    const std::string during = test::InstallationListing(folder.program);

    TUpdateInstaller second;
    // Recover on another launcher's live install reports Nothing, and a second Install is refused
    // as Failed. The listing check then shows that neither call changed the folder.
    EXPECT_EQ(second.Recover(folder.program), TUpdateInstaller::TRecovery::Nothing);
    EXPECT_EQ(second.Install(folder.program, {folder.package}, {}, {}), TInstallFault::Failed);
    EXPECT_EQ(test::InstallationListing(folder.program), during) << "its backup and journal stay";

    EXPECT_TRUE(first.Confirm());
    EXPECT_EQ(test::ReadFileBytes(folder.program + "kdv.bin"), "new program");
    EXPECT_EQ(test::ReadFileBytes(folder.program + "db/Gear.xml"), "new gears");
    // rfind at position 0 is a starts-with test. A result of 0 would mean a staging, backup or
    // journal name beginning with .kdv was left after Confirm.
    for (const auto& entry : fs::directory_iterator(folder.program))
        EXPECT_NE(entry.path().filename().string().rfind(".kdv", 0), 0u) << entry.path();
}

TEST(UpdateInstaller, ASwitchedInstallWaitsForTheStartCheckOfTheNextStart)
{
    Folder folder;
    const std::string before = test::InstallationListing(folder.program);
    {
        // Leaving this scope destroys the installer without Confirm or RollBack, so the journal
        // stays in its switched state.
        TUpdateInstaller interrupted;  // the launcher ends before it could start the program
        ASSERT_EQ(interrupted.Install(folder.program, {folder.package}, {}, {}), TInstallFault::None);
    }
    TUpdateInstaller next;
    // The next start finds a switched install and only reports AwaitingStart. The new program
    // stays in place until RollBack brings back the earlier listing exactly.
    ASSERT_EQ(next.Recover(folder.program), TUpdateInstaller::TRecovery::AwaitingStart);
    EXPECT_EQ(test::ReadFileBytes(folder.program + "kdv.bin"), "new program");
    EXPECT_TRUE(next.RollBack()) << "its program did not start";
    EXPECT_EQ(test::InstallationListing(folder.program), before);
}

TEST(UpdateInstaller, AJournalThatCannotBeReadKeepsEverything)
{
    Folder folder;
    {
        TUpdateInstaller interrupted;
        ASSERT_EQ(interrupted.Install(folder.program, {folder.package}, {}, {}), TInstallFault::None);
    }
    const std::string journal = folder.program + TUpdateInstaller::kJournalName;
    // A journal with a believable header whose file entry climbs out of the program folder through
    // ../ segments. Both this and plain garbage must be reported as Stuck.
    const std::string outside = "kdv update journal 1\nid 0123456789ab\nstate prepared\nfile 1 ../../etc/passwd\n";
    for (const std::string& text : {outside, std::string("garbage")}) {
        // Overwrites the journal that Install left behind, while the backup that journal described
        // stays on disk.
        WriteFileAtomic(journal, text);
        const std::string stuck = test::InstallationListing(folder.program);
        TUpdateInstaller next;
        EXPECT_EQ(next.Recover(folder.program), TUpdateInstaller::TRecovery::Stuck) << text;
        EXPECT_EQ(test::InstallationListing(folder.program), stuck) << "the backup is the only copy of the old files";
        // A folder that is stuck also refuses new installs.
        EXPECT_EQ(next.Install(folder.program, {folder.package}, {}, {}), TInstallFault::Failed);
    }
}

TEST(UpdateInstaller, TheNextStartSaysThatAnInterruptedInstallWasUndone)
{
    BootInstallation install;
    const std::string before = test::InstallationListing(install.program);
    const std::string package = install.root.Write("app.zip", test::BuildZip({{"kdv.bin", "new program"}}));
    {
        TUpdateInstaller interrupted;
        // Broken off after the old program was moved aside, before the new one is
        // in place, with no chance to take anything back: as a kill would leave it.
        interrupted.onAction = [&](std::string_view action) {
            if (action == "place")
                throw std::runtime_error("killed");
            return true;
        };
        EXPECT_THROW(interrupted.Install(install.program, {package}, {}, {}), std::runtime_error);
    }
    // Confirms the state the interruption left: kdv.bin is missing from the program folder.
    ASSERT_FALSE(FileExists(install.program + "kdv.bin")) << "the old program is in the backup";
    LauncherRun run(install);
    run.Go({"/nocheck"});
    EXPECT_EQ(run.sequence->Recovery(), TUpdateInstaller::TRecovery::RolledBack);
    // Unlike the silent removal of bare leftovers, an undone install is reported in one inform
    // window. After that the program still starts once.
    EXPECT_EQ(run.ui.shown, std::vector<std::string>{"inform updateMsg17"});
    EXPECT_EQ(test::InstallationListing(install.program), before);
    EXPECT_EQ(run.starter.started.size(), 1u);
}

}  // namespace
}  // namespace kdv
