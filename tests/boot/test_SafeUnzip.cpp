#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "boot/SafeUnzip.h"
#include "boot/ZipBuilder.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

namespace fs = std::filesystem;
using test::ZipItem;

// Every file below the folder with its content, as "path=content" lines.
std::string Listing(const fs::path& folder)
{
    std::string text;
    std::vector<std::string> lines;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink())
            lines.push_back(relative + "@");
        else if (entry.is_regular_file())
            lines.push_back(relative + "=" + test::ReadFileBytes(entry.path().string()));
        else
            lines.push_back(relative + "/");
    }
    std::sort(lines.begin(), lines.end());
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// An installation inside a sandbox folder: sandbox/program/ with an old program
// and catalog, so that writes beside the program folder show up too.
struct Installation {
    test::TempDir sandbox;
    std::string program;
    Installation()
    {
        program = sandbox.Dir() + "program/";
        fs::create_directories(program + "db");
        sandbox.Write("program/kdv.bin", "old program");
        sandbox.Write("program/db/MotGearCombi.xml", "old catalog");
        ::chmod((program + "kdv.bin").c_str(), 0755);
    }
    bool Extract(const std::vector<ZipItem>& items, TSafeZipExtractor& extractor)
    {
        const std::string zip = sandbox.Write("package.zip", test::BuildZip(items));
        const bool ok = extractor.Extract(zip, program, {});
        fs::remove(zip);
        return ok;
    }
};

TEST(SafeUnzip, UnpacksIntoTheFolderKeepingPathsAndModes)
{
    Installation install;
    TSafeZipExtractor extractor;
    std::vector<std::pair<int, int>> steps;
    const std::string zip = install.sandbox.Write(
        "package.zip", test::BuildZip({{"kdv.bin", "new program", 0100755},
                                       {"db/", "", 040755},
                                       {"db/MotGearCombi.xml", "new catalog", std::nullopt},
                                       {"help/new/page.xml", "help", 0100644}}));
    ASSERT_TRUE(extractor.Extract(zip, install.program, [&](int done, int total) { steps.push_back({done, total}); }))
        << extractor.LastError();
    fs::remove(zip);

    EXPECT_EQ(test::ReadFileBytes(install.program + "kdv.bin"), "new program");
    EXPECT_EQ(test::ReadFileBytes(install.program + "db/MotGearCombi.xml"), "new catalog");
    EXPECT_EQ(test::ReadFileBytes(install.program + "help/new/page.xml"), "help");
    struct stat st {};
    ASSERT_EQ(::stat((install.program + "kdv.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u) << "the new program must stay executable";
    EXPECT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps.back(), std::make_pair(4, 4));
    for (const auto& entry : fs::directory_iterator(install.program))
        EXPECT_NE(entry.path().filename().string().rfind(".kdv", 0), 0u) << "staging left behind: " << entry.path();
}

TEST(SafeUnzip, AReplacedFileWithoutStoredModeKeepsItsOwn)
{
    Installation install;
    TSafeZipExtractor extractor;
    ASSERT_TRUE(install.Extract({{"kdv.bin", "new program", std::nullopt}}, extractor)) << extractor.LastError();
    struct stat st {};
    ASSERT_EQ(::stat((install.program + "kdv.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

struct RefusedCase {
    const char* what;
    std::vector<ZipItem> items;
};

// Each package carries one good file first: none of it may be written either.
const RefusedCase kRefused[] = {
    {"parent folder", {{"kdv.bin", "new"}, {"../evil", "x"}}},
    {"parent folder inside the path", {{"kdv.bin", "new"}, {"db/../../evil", "x"}}},
    {"absolute path", {{"kdv.bin", "new"}, {"/tmp/kdv-absolute-evil", "x"}}},
    {"drive letter", {{"kdv.bin", "new"}, {"C:evil", "x"}}},
    {"backslash parent", {{"kdv.bin", "new"}, {"..\\evil", "x"}}},
    {"backslash root", {{"kdv.bin", "new"}, {"\\evil", "x"}}},
    {"empty part", {{"kdv.bin", "new"}, {"db//evil", "x"}}},
    {"dot part", {{"kdv.bin", "new"}, {"./evil", "x"}}},
    {"control character", {{"kdv.bin", "new"}, {"ev\nil", "x"}}},
    {"symbolic link", {{"kdv.bin", "new"}, {"link", "/etc/passwd", 0120777}}},
    {"device file", {{"kdv.bin", "new"}, {"dev", "", 0020644}}},
    {"the same file twice", {{"kdv.bin", "new"}, {"kdv.bin", "newer"}}},
    {"a file where a folder goes", {{"kdv.bin/evil", "x"}}},
};

TEST(SafeUnzip, RefusedPackagesWriteNothingAnywhere)
{
    for (const auto& c : kRefused) {
        Installation install;
        const std::string before = Listing(install.sandbox.Path());
        TSafeZipExtractor extractor;
        EXPECT_FALSE(install.Extract(c.items, extractor)) << c.what;
        EXPECT_EQ(Listing(install.sandbox.Path()), before) << c.what;
        EXPECT_FALSE(FileExists("/tmp/kdv-absolute-evil")) << c.what;
    }
}

TEST(SafeUnzip, PathsThroughALinkOutOfTheFolderAreRefused)
{
    Installation install;
    fs::create_directories(install.sandbox.Dir() + "outside");
    fs::create_directory_symlink(install.sandbox.Dir() + "outside", install.program + "out");
    const std::string before = Listing(install.sandbox.Path());
    TSafeZipExtractor extractor;
    EXPECT_FALSE(install.Extract({{"kdv.bin", "new"}, {"out/evil", "x"}}, extractor));
    EXPECT_EQ(Listing(install.sandbox.Path()), before);
}

TEST(SafeUnzip, DamagedOrOversizedPackagesLeaveTheOldInstallation)
{
    Installation install;
    const std::string before = Listing(install.sandbox.Path());

    std::string damaged = test::BuildZip({{"kdv.bin", std::string(5000, 'n')}, {"db/MotGearCombi.xml", "new"}});
    damaged.resize(damaged.size() / 2);
    const std::string zip = install.sandbox.Write("package.zip", damaged);
    TSafeZipExtractor extractor;
    EXPECT_FALSE(extractor.Extract(zip, install.program, {}));
    fs::remove(zip);
    EXPECT_EQ(Listing(install.sandbox.Path()), before) << "truncated archive";

    TSafeZipExtractor small(TSafeZipExtractor::Limits{1000, 100});
    EXPECT_FALSE(install.Extract({{"kdv.bin", "new"}, {"big.bin", std::string(5000, 'b')}}, small));
    EXPECT_EQ(Listing(install.sandbox.Path()), before) << "more than the unpack limit";
}

TEST(SafeUnzip, AFailedMoveIntoPlacePutsTheOldFilesBack)
{
    Installation install;
    fs::create_directories(install.program + "help/page.xml");  // a folder where the package has a file
    const std::string before = Listing(install.sandbox.Path());
    TSafeZipExtractor extractor;
    EXPECT_FALSE(install.Extract({{"kdv.bin", "new"}, {"db/MotGearCombi.xml", "new"}, {"help/page.xml", "x"}},
                                 extractor));
    EXPECT_EQ(Listing(install.sandbox.Path()), before);
}

}  // namespace
}  // namespace kdv
