/*
 * Runs the launcher's boot sequence against a prepared installation and update server, and checks
 * the result of each run. A run leaves a record of the windows it showed, as lines such as "ask
 * updateMsg3", of the files it fetched and of the contents of the program folder. It also records
 * the stored last-check date and the process it started. Each test builds a fresh
 * BootInstallation, writes its settings date, serves a manifest and packages, and runs LauncherRun
 * with scripted answers or a cancel point. The stored date the tests expect, 15.06.2025, is the
 * run's fixed today.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "app/AppInit.h"
#include "boot/BootSequence.h"
#include "boot/BootTestKit.h"
#include "platform/FileSystem.h"

namespace kdv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using test::BootInstallation;
using test::Day;
using test::LauncherRun;
using Shown = std::vector<std::string>;
using Names = std::vector<std::string>;

using test::Checked;

// The packages of a full update: a new program, language table and catalog.
void ServeAllPackages(BootInstallation& install)
{
    // The mode is stored as a Unix packer stores it, a regular file with rwxr-xr-x.
    install.ServePackage("app.zip", {{"kdv.bin", "new program", 0100755}});
    install.ServePackage("lan.zip", {{"db/AppValues.xml", "new language table"}});
    install.ServePackage("dbs.zip", {{"db/MotGearCombi.xml", "new catalog"}});
}

// Nothing the launcher downloads stays in the user's folder.
void ExpectNoDownloadsLeft(const BootInstallation& install)
{
    // The manifest and every package name are checked, so a run that fails half way must also
    // remove what it fetched.
    for (const char* name : {"kdv.txt", "app.zip", "lan.zip", "dbs.zip"})
        EXPECT_FALSE(FileExists(install.userDir + name)) << name;
}

TEST(BootSequence, NoCheckStartsAtOnceAndStoresToday)
{
    BootInstallation install;
    // A date years back would normally be due for an offer, so the empty window list shows that
    // /nocheck alone suppresses it.
    install.WriteSettings("01.01.2020");
    LauncherRun run(install);
    run.Go({"/nocheck"});
    EXPECT_EQ(run.ui.shown, Shown{});
    EXPECT_EQ(run.ui.plain, Shown{});
    EXPECT_EQ(install.StoredLastCheck(), "15.06.2025");
    ASSERT_EQ(run.starter.started.size(), 1u);
    // Each started entry pairs the program path with the folder it runs in.
    EXPECT_EQ(run.starter.started[0].first, install.program + "kdv.bin");
    EXPECT_EQ(run.starter.started[0].second, install.program) << "the program runs in its own folder";
    EXPECT_TRUE(install.server.Requests().empty());
}

// One row of the due-date table: the stored date, whether the offer appears, and the date stored
// afterwards.
struct DueCase {
    const char* what;
    std::string stored;  // empty: no key
    bool offered;
    std::string storedAfter;
};

TEST(BootSequence, OffersACheckOnlyMoreThanSixtyDaysAfterTheLastOne)
{
    const TDate today = Day(2025, 6, 15);
    const TShortDateFormat format(BootInstallation::kPattern);
    // Worked numbers: today is 15.06.2025, so 60 days back is 16.04.2025 and is not offered, and
    // the date stays. At 61 days back, 15.04.2025, the check is offered; declining it still stores
    // today. A missing, unreadable or future date is never offered but is replaced by today.
    const DueCase cases[] = {
        {"60 days ago", format.Format(today - days(60)), false, format.Format(today - days(60))},
        {"61 days ago", format.Format(today - days(61)), true, "15.06.2025"},
        {"never checked", "", false, "15.06.2025"},
        {"unreadable date", "someday", false, "15.06.2025"},
        {"date after today", format.Format(today + days(400)), false, "15.06.2025"},
    };
    for (const auto& c : cases) {
        BootInstallation install;
        install.WriteSettings(c.stored);
        LauncherRun run(install);
        // Answers are used in order and only when a question is shown, so rows without an offer
        // leave this one unused.
        run.ui.answers = {false};  // "no" to the offer
        run.Go();
        EXPECT_EQ(run.ui.shown, c.offered ? Shown{"ask updateMsg1"} : Shown{}) << c.what;
        EXPECT_EQ(install.StoredLastCheck(), c.storedAfter) << c.what;
        // Declining the offer, or never seeing it, sends no request at all.
        EXPECT_TRUE(install.server.Requests().empty()) << c.what;
        EXPECT_EQ(run.starter.started.size(), 1u) << c.what;
    }
}

TEST(BootSequence, AWriteProtectedInstallationIsNotOffered)
{
    // Each of the three installed files is made read-only in turn, each in a fresh installation;
    // any single one is enough to disable the check.
    for (const char* file : {"kdv.bin", "db/AppValues.xml", "db/MotGearCombi.xml"}) {
        BootInstallation install;
        install.WriteSettings("01.01.2025");
        SetFileReadOnly(install.program + file, true);
        LauncherRun run(install);
        EXPECT_FALSE(run.Go().CheckEnabled()) << file;
        EXPECT_EQ(run.ui.shown, Shown{}) << file;
        EXPECT_EQ(run.starter.started.size(), 1u) << file;
    }
}

TEST(BootSequence, AnAllOlderManifestDownloadsNothing)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    ServeAllPackages(install);
    // No manifest date is newer than the installed files, so only the manifest and its signature
    // are fetched.
    install.ServeManifest("01.01.2025", "10.01.2025", "02.01.2025");
    LauncherRun run(install);
    run.Go();
    EXPECT_EQ(run.ui.shown, Checked({"inform updateMsg2"}));
    EXPECT_EQ(install.Fetched(), (Names{"kdv.txt", "kdv.txt.sig"}));
    EXPECT_EQ(install.StoredLastCheck(), "15.06.2025");
    ExpectNoDownloadsLeft(install);
}

TEST(BootSequence, InstallsNewerPackagesTogetherAndChecksTheNewProgramStarts)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    ServeAllPackages(install);
    // The last argument is the release sequence; the installation records it after a successful
    // install.
    install.ServeManifest("20.05.2025", "20.05.2025", "20.05.2025", 7);
    LauncherRun run(install);
    run.Go();
    EXPECT_EQ(run.ui.shown, Checked({"ask updateMsg3", "download updateMsg6 1200", "download updateMsg7 200",
                                     "download updateMsg8 1400", "unzip updateMsg9", "inform updateMsg4"}));
    EXPECT_EQ(install.Fetched(), (Names{"kdv.txt", "kdv.txt.sig", "app.zip", "lan.zip", "dbs.zip"}));
    EXPECT_EQ(test::ReadFileBytes(install.program + "kdv.bin"), "new program");
    EXPECT_EQ(test::ReadFileBytes(install.program + "db/AppValues.xml"), "new language table");
    EXPECT_EQ(test::ReadFileBytes(install.program + "db/MotGearCombi.xml"), "new catalog");
    EXPECT_EQ(InstalledReleaseSequence(install.program), 7u) << "the release is kept with the installation";
    EXPECT_EQ(install.StoredLastCheck(), "15.06.2025");
    ExpectNoDownloadsLeft(install);
    ASSERT_EQ(run.starter.started.size(), 1u);
    // The first start is watched for the default start-check time, and that start decides whether
    // the install is kept.
    EXPECT_EQ(run.starter.watches[0], TUpdateTimings{}.startCheck) << "the new program's start is its check";
    EXPECT_FALSE(run.installer.AwaitingStart()) << "a good start confirms the install";
    // The journal is gone once the start confirms the install.
    EXPECT_FALSE(FileExists(install.program + TUpdateInstaller::kJournalName));
}

TEST(BootSequence, TheInstalledReleaseIsNotOfferedAgain)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    ServeAllPackages(install);
    // A language table the next start can read its captions from.
    install.ServePackage("lan.zip", {{"db/AppValues.xml", test::ReadFileBytes(install.program + "db/AppValues.xml")}});
    install.ServeManifest("20.05.2025", "20.05.2025", "20.05.2025", 7);
    LauncherRun first(install);
    first.Go();
    ASSERT_EQ(first.ui.shown.back(), "inform updateMsg4");
    // The files are now older than the manifest's dates again (a copy of the
    // installation, a clock set back), but release 7 is the installed one.
    for (const char* file : {"kdv.bin", "db/AppValues.xml", "db/MotGearCombi.xml"})
        SetFileModificationTime(install.program + file, LocalMidnight(Day(2025, 1, 1)));
    // Going back to an old last-check date makes the second run check again.
    install.WriteSettings("01.01.2025");
    LauncherRun second(install);
    second.Go();
    EXPECT_EQ(second.ui.shown, Checked({"inform updateMsg2"}));
}

TEST(BootSequence, ANewProgramThatDoesNotStartIsTakenBack)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    ServeAllPackages(install);
    install.ServeManifest("20.05.2025", "20.05.2025", "20.05.2025", 3);
    const std::string before = test::InstallationListing(install.program);
    LauncherRun run(install);
    // The first start fails its check. The installer rolls back, and the second start runs the
    // previous program.
    run.starter.outcomes = {false};  // the new program fails its start check, the old one starts
    run.Go();
    EXPECT_EQ(run.ui.shown.back(), "error updateMsg16");
    // The folder listing matches the one taken before the run, so the rollback restored every
    // file.
    EXPECT_EQ(test::InstallationListing(install.program), before);
    EXPECT_EQ(InstalledReleaseSequence(install.program), 0u);
    ASSERT_EQ(run.starter.started.size(), 2u) << "the check, then the program before the update";
    // The restored program is started without a start check.
    EXPECT_EQ(run.starter.watches[1], std::chrono::milliseconds(0));
}

TEST(BootSequence, OnlyTheNewerPackagesAreFetched)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    ServeAllPackages(install);
    // Only the catalog's date is newer, so app.zip and lan.zip are neither fetched nor installed.
    install.ServeManifest("01.01.2025", "01.01.2025", "20.05.2025");
    LauncherRun run(install);
    run.Go();
    EXPECT_EQ(install.Fetched(), (Names{"kdv.txt", "kdv.txt.sig", "dbs.zip"}));
    EXPECT_EQ(test::ReadFileBytes(install.program + "kdv.bin"), "old program");
    EXPECT_EQ(test::ReadFileBytes(install.program + "db/MotGearCombi.xml"), "new catalog");
    EXPECT_EQ(run.ui.shown.back(), "inform updateMsg4");
}

TEST(BootSequence, DecliningTheInstallStillCountsAsACheck)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    ServeAllPackages(install);
    install.ServeManifest("20.05.2025", "20.05.2025", "20.05.2025");
    LauncherRun run(install);
    // First "yes" to looking for updates, then "no" to installing what was found.
    run.ui.answers = {true, false};
    run.Go();
    EXPECT_EQ(run.ui.shown, Checked({"ask updateMsg3"}));
    EXPECT_EQ(install.Fetched(), (Names{"kdv.txt", "kdv.txt.sig"}));
    EXPECT_EQ(install.StoredLastCheck(), "15.06.2025");
}

TEST(BootSequence, AManifestThatCannotBeFetchedStillCountsAsACheck)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    // Nothing is served, so fetching the manifest fails with updateMsg0.
    LauncherRun run(install);
    run.Go();
    EXPECT_EQ(run.ui.shown, Checked({"error updateMsg0"}));
    EXPECT_EQ(install.StoredLastCheck(), "15.06.2025") << "a broken server must not be asked at every start";
    ExpectNoDownloadsLeft(install);
    EXPECT_EQ(run.starter.started.size(), 1u);
}

TEST(BootSequence, CancellingTheManifestDownloadStartsTheProgram)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    ServeAllPackages(install);
    install.ServeManifest("20.05.2025", "20.05.2025", "20.05.2025");
    LauncherRun run(install);
    // cancelIn names the download window to cancel in; updateMsg10 is the manifest's download.
    run.ui.cancelIn = "updateMsg10";
    run.Go();
    EXPECT_EQ(run.ui.shown, Checked({"error updateMsg5"}));
    EXPECT_EQ(install.StoredLastCheck(), "15.06.2025");
    ExpectNoDownloadsLeft(install);
    EXPECT_EQ(run.starter.started.size(), 1u);
}

// One way the program package can fail. Each case's window lines and fetched names are added after
// the common prefix.
struct PackageFailure {
    const char* what;
    std::function<void(BootInstallation&)> serve;  // what the server offers for the program package
    std::string cancelIn;
    Shown shown;      // after the question to install
    Names fetched;    // after the manifest and its signature
};

TEST(BootSequence, AFailedPackageInstallsNothing)
{
    // All packages are downloaded before anything is unpacked. So a bad path is caught only at
    // unzip time, after all three downloads, and still nothing is installed.
    const PackageFailure cases[] = {
        {"program package missing on the server",
         [](BootInstallation& i) { i.server.Remove(BootInstallation::ServerPath("app.zip")); }, "",
         {"download updateMsg6 1200", "error updateMsg0"}, {"app.zip"}},
        {"program download cancelled", [](BootInstallation&) {}, "updateMsg6",
         {"download updateMsg6 1200", "error updateMsg5"}, {"app.zip"}},
        {"catalog download cancelled after the others arrived", [](BootInstallation&) {}, "updateMsg8",
         {"download updateMsg6 1200", "download updateMsg7 200", "download updateMsg8 1400", "error updateMsg5"},
         {"app.zip", "lan.zip", "dbs.zip"}},
        {"package leaves the program folder",
         [](BootInstallation& i) { i.ServePackage("app.zip", {{"kdv.bin", "evil program"}, {"../evil", "x"}}); }, "",
         {"download updateMsg6 1200", "download updateMsg7 200", "download updateMsg8 1400", "unzip updateMsg9",
          "error updateMsg15"},
         {"app.zip", "lan.zip", "dbs.zip"}},
        {"package with an absolute path",
         [](BootInstallation& i) {
             // An absolute path in the temporary root, outside the program folder.
             i.ServePackage("app.zip", {{"kdv.bin", "evil program"}, {i.root.Dir() + "abs-evil", "x"}});
         },
         "",
         {"download updateMsg6 1200", "download updateMsg7 200", "download updateMsg8 1400", "unzip updateMsg9",
          "error updateMsg15"},
         {"app.zip", "lan.zip", "dbs.zip"}},
    };
    for (const auto& c : cases) {
        BootInstallation install;
        install.WriteSettings("01.01.2025");
        ServeAllPackages(install);
        // serve runs after ServeAllPackages so that it replaces app.zip. It runs before
        // ServeManifest so that the manifest describes the replaced package.
        c.serve(install);
        install.ServeManifest("20.05.2025", "20.05.2025", "20.05.2025");
        const std::string before = test::InstallationListing(install.program);
        LauncherRun run(install);
        run.ui.cancelIn = c.cancelIn;
        run.Go();
        // The expected lines are the install question followed by the case's own lines.
        EXPECT_EQ(run.ui.shown, Checked([&] {
                      Shown s = {"ask updateMsg3"};
                      s.insert(s.end(), c.shown.begin(), c.shown.end());
                      return s;
                  }()))
            << c.what;
        // A download cancelled on its first progress event may end before its request is sent.
        Names fetched = install.Fetched();
        Names expected = {"kdv.txt", "kdv.txt.sig"};
        expected.insert(expected.end(), c.fetched.begin(), c.fetched.end());
        // Example: for "program download cancelled" the expected names are kdv.txt, kdv.txt.sig
        // and app.zip. If only two names were fetched, app.zip is dropped.
        if (!c.cancelIn.empty() && fetched.size() + 1 == expected.size())
            expected.pop_back();
        EXPECT_EQ(fetched, expected) << c.what;
        EXPECT_EQ(test::InstallationListing(install.program), before) << c.what;
        // Nothing may be written next to the program folder, by either the relative or the
        // absolute path.
        EXPECT_FALSE(fs::exists(install.root.Dir() + "evil")) << c.what;
        EXPECT_FALSE(fs::exists(install.root.Dir() + "abs-evil")) << c.what;
        EXPECT_EQ(install.StoredLastCheck(), "15.06.2025") << c.what;
        ExpectNoDownloadsLeft(install);
        EXPECT_EQ(run.starter.started.size(), 1u) << c.what;
    }
}

TEST(BootSequence, APackageWhoseDigestDiffersIsNeverUnpacked)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    ServeAllPackages(install);
    install.ServeManifest("20.05.2025", "20.05.2025", "20.05.2025");
    // The server now hands out another program package than the manifest vouches for.
    install.ServePackage("app.zip", {{"kdv.bin", "tampered program", 0100755}});
    LauncherRun run(install);
    run.Go();
    EXPECT_EQ(run.ui.shown, Checked({"ask updateMsg3", "download updateMsg6 1200", "error updateMsg15"}));
    EXPECT_EQ(test::ReadFileBytes(install.program + "kdv.bin"), "old program");
    EXPECT_EQ(install.Fetched(), (Names{"kdv.txt", "kdv.txt.sig", "app.zip"}));
    ExpectNoDownloadsLeft(install);
}

TEST(BootSequence, AManifestWithoutADigestIsNoManifest)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    ServeAllPackages(install);
    // The text is signed correctly but has no digest line, and it is rejected as a whole with
    // updateMsg11.
    install.ServeManifestText("[Update]\nSequence=2\nApp=20.05.2025\nLan=01.01.2025\nDbs=01.01.2025\n",
                              &install.signer);
    LauncherRun run(install);
    run.Go();
    EXPECT_EQ(run.ui.shown, Checked({"error updateMsg11"}));
    EXPECT_EQ(test::ReadFileBytes(install.program + "kdv.bin"), "old program");
}

TEST(BootSequence, AMissingProgramIsReportedAsNotFound)
{
    BootInstallation install;
    fs::remove(install.program + "kdv.bin");
    LauncherRun run(install);
    run.Go({"/nocheck"});
    EXPECT_TRUE(run.starter.started.empty());
    ASSERT_EQ(run.ui.plain.size(), 1u);
    const std::string path = install.program + "kdv.bin";
    // The message carries the version line, the full missing path and the contact address.
    EXPECT_EQ(run.ui.plain[0], "V1.2 - 12/2006 (ENG)\n\nConflict in process creation.\nError: " + path
                                   + " not found.\nPlease contact " + kContactAddress);
}

TEST(BootSequence, AProgramThatDoesNotStartIsReported)
{
    BootInstallation install;
    LauncherRun run(install);
    run.starter.succeed = false;
    run.Go({"/nocheck"});
    ASSERT_EQ(run.ui.plain.size(), 1u);
    EXPECT_NE(run.ui.plain[0].find("Conflict in process creation.\nError: " + install.program + "kdv.bin\n"),
              std::string::npos);
}

TEST(BootSequence, WithoutAnUpdateKeyNoCheckIsOffered)
{
    for (const char* content : {"", "not a key"}) {
        BootInstallation install;
        install.WriteSettings("01.01.2025");
        install.root.Write("program/update-keys/release.pub", content);
        LauncherRun run(install);
        EXPECT_FALSE(run.Go().CheckEnabled()) << content;
        EXPECT_EQ(run.ui.shown, Shown{}) << content;
        EXPECT_TRUE(install.server.Requests().empty());
        EXPECT_EQ(run.starter.started.size(), 1u);
    }
}

TEST(BootSequence, WithoutTheLanguageTableThereIsNoCheckButTheProgramStarts)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    fs::remove(install.program + "db/AppValues.xml");
    LauncherRun run(install);
    run.Go();
    ASSERT_EQ(run.ui.plain.size(), 1u);
    // The message names the table in lower case, whatever the file's own spelling.
    EXPECT_EQ(run.ui.plain[0], "V1.2 - 12/2006\n\nConflict in database.\nError: missing " + install.program
                                   + "db/appvalues.xml\nPlease contact " + kContactAddress);
    EXPECT_EQ(run.ui.shown, Shown{});
    EXPECT_EQ(run.starter.started.size(), 1u);
    EXPECT_EQ(install.StoredLastCheck(), "15.06.2025") << "the stored date is only read with the captions";
}

struct CaptionCase {
    const char* language;
    const char* key;
    const char* caption;
};

TEST(UpdateDataSource, CaptionsComeFromTheLanguageTableInTheCurrentLanguage)
{
    BootInstallation install;
    // An unknown key, an unknown language and an empty caption each give an empty string.
    const CaptionCase cases[] = {
        {"DT", "cmdYes", "Ja"},       {"ENG", "cmdYes", "Yes"},   {"FRA", "cmdYes", "Oui"},
        {"ESP", "cmdYes", "S\xc3\xad"}, {"ITA", "cmdNo", "No"}, {"DT", "updateMsg1", "Nach Aktualisierungen suchen?"},
        {"ENG", "noSuchKey", ""},     {"FRA", "idMessage", ""},   {"XX", "cmdYes", ""},
    };
    ReadConfiguration();
    BuildLanguageList();
    TUpdateDataSource captions;
    ASSERT_TRUE(captions.Open(DatabaseDir)) << "the table's own spelling is found";
    for (const auto& c : cases) {
        SetCurrentLanguage(c.language);
        EXPECT_EQ(captions.Caption(c.key), c.caption) << c.language << " " << c.key;
    }
    SetCurrentLanguage("FRA");
    // Text, unlike Caption, falls back to the English default where the table's caption is empty.
    EXPECT_EQ(captions.Text("idMessage"), "Message") << "an empty caption shows the English stand-in";
    // The current language is process-wide state, so it is set back for the tests that follow.
    SetCurrentLanguage("ENG");
}

TEST(UpdateDataSource, TheBundledTableSpeaksEveryLauncherMessageInEveryLanguage)
{
    ReadConfiguration();
    BuildLanguageList();
    TUpdateDataSource captions;
    ASSERT_TRUE(captions.Open(std::string(KDV_SOURCE_DIR) + "/data/db/"));
    for (const std::string& language : LanguageList) {
        SetCurrentLanguage(language);
        // Every key from updateMsg0 to updateMsg19 needs a caption in each language and an English
        // default.
        for (int i = 0; i <= 19; ++i) {
            const std::string key = "updateMsg" + std::to_string(i);
            EXPECT_FALSE(captions.Caption(key).empty()) << language << " " << key;
            EXPECT_FALSE(DefaultUpdateText(key).empty()) << key;
        }
    }
    SetCurrentLanguage("ENG");
}

}  // namespace
}  // namespace kdv
