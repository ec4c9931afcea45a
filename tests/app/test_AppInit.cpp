/*
 * Tests how ReadConfiguration picks the user and data folders from environment variables and
 * KDV.INI, what WriteConfiguration writes back, and two AppUtils helpers. Each test points
 * ProgramDir at a fresh temporary folder. It wraps the environment in Environment, which clears
 * the folder variables and restores them at its end. Because the configuration lives in globals,
 * every test sets what it reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "app/AppInit.h"
#include "app/AppUtils.h"
#include "platform/IniFile.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

// Sets the folder variables for one test and restores them afterwards.
class Environment {
public:
    explicit Environment(const std::map<std::string, std::optional<std::string>>& values)
    {
        // All seven variables are cleared first, so the values of the machine running the tests
        // cannot decide a case. A name mapped to nullopt stays unset.
        for (const char* name : {"APPDATA", "HOMEDRIVE", "HOMEPATH", "HOMESHARE", "HOME", "TEMP", "TMP"}) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            unsetenv(name);
        }
        for (const auto& [name, value] : values)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
    }
    ~Environment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class AppInitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ProgramDir is the fallback folder and the root of the help and database folders, so each
        // test gets its own.
        ProgramDir = program.Dir();
        CurrentLanguage = "ENG";
    }
    test::TempDir program;
    test::TempDir home;
};

TEST_F(AppInitTest, UserFolderFollowsTheEnvironmentInOrder)
{
    const std::string base = home.Path().string();
    struct Case {
        const char* what;
        std::map<std::string, std::optional<std::string>> env;
        std::string userBase;
    };
    // The expected order is APPDATA, then HOMEDRIVE joined with HOMEPATH, then HOME, TEMP and TMP;
    // HOMEPATH without HOMEDRIVE is skipped. For example, HOMEDRIVE base plus HOMEPATH "/drive"
    // gives base + "/drive".
    const Case cases[] = {
        {"APPDATA first", {{"APPDATA", base + "/appdata"}, {"HOME", base + "/home"}}, base + "/appdata"},
        {"HOMEDRIVE+HOMEPATH next", {{"HOMEDRIVE", base}, {"HOMEPATH", "/drive"}, {"HOME", base + "/home"}},
         base + "/drive"},
        {"HOMEPATH alone is not enough", {{"HOMEPATH", "/drive"}, {"HOME", base + "/home"}}, base + "/home"},
        {"HOME before TEMP", {{"HOME", base + "/home"}, {"TEMP", base + "/temp"}}, base + "/home"},
        {"TEMP before TMP", {{"TEMP", base + "/temp"}, {"TMP", base + "/tmp"}}, base + "/temp"},
        {"TMP last", {{"TMP", base + "/tmp"}}, base + "/tmp"},
    };
    for (const auto& c : cases) {
        // Built inside the loop, so each case starts from a cleared environment and restores it
        // before the next.
        Environment env(c.env);
        ReadConfiguration();
        EXPECT_EQ(UserDir, c.userBase + "/vanto/kdv/") << c.what;
        // ReadConfiguration creates the user folder, not just names it.
        EXPECT_TRUE(std::filesystem::is_directory(UserDir)) << c.what;
        EXPECT_EQ(DataDir, c.userBase + "/vanto/kdvdata/") << c.what;
        EXPECT_EQ(JpegDir, DataDir) << c.what;
        EXPECT_EQ(HelpDir, ProgramDir + "help/") << c.what;
        EXPECT_EQ(DatabaseDir, ProgramDir + "db/") << c.what;
    }
}

TEST_F(AppInitTest, NoVariablesAtAllUseTheProgramFolder)
{
    Environment env({});
    ReadConfiguration();
    // With no variable set, the folder tree is made under ProgramDir.
    EXPECT_EQ(UserDir, ProgramDir + "vanto/kdv/");
}

TEST_F(AppInitTest, ShareHoldsProjectsWhileSettingsStayWithTheUser)
{
    const std::string base = home.Path().string();
    Environment env({{"HOME", base + "/home"}, {"HOMESHARE", base + "/share"}});
    ReadConfiguration();
    EXPECT_EQ(UserDir, base + "/home/vanto/kdv/");
    // HOMESHARE moves only the data folder; the settings stay under HOME.
    EXPECT_EQ(DataDir, base + "/share/vanto/kdvdata/");
}

TEST_F(AppInitTest, FolderThatCannotBeCreatedFallsBackToTheProgramFolder)
{
    // A file where the folder should be makes the creation fail.
    const std::string base = home.Path().string();
    home.Write("blocked/vanto", "a file, not a folder");
    Environment env({{"HOME", base + "/blocked"}});
    ReadConfiguration();
    // "vanto" cannot be made, so that step gives ProgramDir; "kdv" is then made there.
    EXPECT_EQ(UserDir, ProgramDir + "kdv/");
}

TEST_F(AppInitTest, SettingsFileOverridesFoldersAndLanguage)
{
    const std::string base = home.Path().string();
    Environment env({{"HOME", base}});
    std::filesystem::create_directories(base + "/vanto/kdv");
    TIniFile ini(base + "/vanto/kdv/KDV.INI");
    ini.WriteString("Database", "Language", "FRA");
    ini.WriteString("Dir", "HelpDir", "/opt/kdv/hilfe");
    ini.WriteString("Dir", "StartDB", "/opt/kdv/katalog");
    ini.WriteString("Dir", "kdvdata", "/projects/");
    ini.WriteString("Dir", "jpeg", "/pictures");
    ASSERT_TRUE(ini.Save());

    // The language list is built first so that reading "FRA" can resolve its index, which is 2 in
    // DT, ENG, FRA, ESP, ITA.
    BuildLanguageList();
    ReadConfiguration();
    EXPECT_EQ(CurrentLanguage, "FRA");
    EXPECT_EQ(LanguageIndex, 2);
    // The help and database folders gain a trailing '/', while the data and picture folders keep
    // the form they were written in.
    EXPECT_EQ(HelpDir, "/opt/kdv/hilfe/");
    EXPECT_EQ(DatabaseDir, "/opt/kdv/katalog/");
    EXPECT_EQ(DataDir, "/projects/");  // used exactly as written
    EXPECT_EQ(JpegDir, "/pictures");
}

TEST_F(AppInitTest, EmptyLanguageSelectsEnglishAndUnknownCodeHasNoIndex)
{
    const std::string base = home.Path().string();
    Environment env({{"HOME", base}});
    std::filesystem::create_directories(base + "/vanto/kdv");
    home.Write("vanto/kdv/KDV.INI", "[Database]\nLanguage=\n");
    ReadConfiguration();
    // Here the list is built after reading. The empty language has already become "ENG", and its
    // index 1 is checked once the list exists.
    BuildLanguageList();
    EXPECT_EQ(CurrentLanguage, "ENG");
    EXPECT_EQ(LanguageIndex, 1);
    EXPECT_EQ(LanguageList, (std::vector<std::string>{"DT", "ENG", "FRA", "ESP", "ITA"}));

    SetCurrentLanguage("XYZ");
    EXPECT_EQ(LanguageIndex, -1);
}

TEST_F(AppInitTest, WriteConfigurationStoresTheThreeKeysAndKeepsTheRest)
{
    const std::string base = home.Path().string();
    Environment env({{"HOME", base}});
    std::filesystem::create_directories(base + "/vanto/kdv");
    home.Write("vanto/kdv/KDV.INI", "[Dir]\nStartDB=/opt/db\n[System]\nUpdate=1\n");
    // Reading first fixes the user folder, so the write lands in the same KDV.INI.
    ReadConfiguration();
    CurrentLanguage = "ITA";
    DataDir = "/last/projects/";
    JpegDir = "/last/pictures/";
    WriteConfiguration();

    TIniFile ini(base + "/vanto/kdv/KDV.INI");
    EXPECT_EQ(ini.ReadString("Database", "Language", ""), "ITA");
    EXPECT_EQ(ini.ReadString("Dir", "kdvdata", ""), "/last/projects/");
    EXPECT_EQ(ini.ReadString("Dir", "jpeg", ""), "/last/pictures/");
    // Keys the write does not own keep their values.
    EXPECT_EQ(ini.ReadString("Dir", "StartDB", ""), "/opt/db");
    EXPECT_EQ(ini.ReadString("System", "Update", ""), "1");
}

TEST(AppUtils, ReplaceAllReplacesEveryOccurrence)
{
    EXPECT_EQ(ReplaceAll("&Datei &öffnen", "&", ""), "Datei öffnen");
    EXPECT_EQ(ReplaceAll("Value $ out of range $", "$", "12"), "Value 12 out of range 12");
    // An empty search string leaves the text unchanged. Inserted text is not scanned again, so
    // "aaa" becomes six a's.
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
}

TEST(AppUtils, RoundToIntSaturates)
{
    // Halves round to even: 2.5 gives 2 and -3.5 gives -4. Values too large clamp to the int
    // maximum, and NaN gives 0.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
    EXPECT_EQ(RoundToInt(1e300), 2147483647);
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

}  // namespace
}  // namespace kdv
