/*
 * Builds zip packages in memory and unpacks them into sandbox/program/ with TSafeZipExtractor and
 * TUpdateInstaller. The program folder holds an old program and catalog, and since the sandbox is
 * listed as a whole, a stray write outside the program folder shows up too. Successful runs are
 * checked for content, fixed permission bits and progress steps. Refused, damaged or over-limit
 * packages must leave Listing of the sandbox exactly as it was before. The installer's onAction
 * hook sees each file-system step by name and can veto it; the last test vetoes each switching
 * step in turn to check that the old files come back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <zlib.h>

#include <filesystem>
#include <functional>

#include "boot/UpdateInstaller.h"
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
    // recursive_directory_iterator does not follow directory links by default, so a link is listed
    // as a name with "@" and never by what it points at.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink())
            lines.push_back(relative + "@");
        else if (entry.is_regular_file())
            lines.push_back(relative + "=" + test::ReadFileBytes(entry.path().string()));
        else
            lines.push_back(relative + "/");
    }
    // Sorting makes two listings comparable whatever order the directory walk returns.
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
        // program ends in '/', so names are appended to it directly throughout.
        program = sandbox.Dir() + "program/";
        fs::create_directories(program + "db");
        sandbox.Write("program/kdv.bin", "old program");
        sandbox.Write("program/db/MotGearCombi.xml", "old catalog");
        ::chmod((program + "kdv.bin").c_str(), 0755);
    }
    // The zip is written to the sandbox, outside the program folder, and removed again, so it
    // never shows in a before/after Listing.
    bool Extract(const std::vector<ZipItem>& items, TSafeZipExtractor& extractor)
    {
        const std::string zip = sandbox.Write("package.zip", test::BuildZip(items));
        // The empty {} passes no progress callback.
        const bool ok = extractor.Extract(zip, program, {});
        fs::remove(zip);
        return ok;
    }
};

TEST(SafeUnzip, UnpacksIntoTheFolderKeepingPathsWithFixedModes)
{
    Installation install;
    TSafeZipExtractor extractor;
    std::vector<std::pair<int, int>> steps;
    const std::string zip = install.sandbox.Write(
        "package.zip", test::BuildZip({{"kdv.bin", "new program", 0100755},
                                       {"db/", "", 040755},
                                       {"db/MotGearCombi.xml", "new catalog", std::nullopt},
                                       {"help/new/page.xml", "help", 0100644}}));
    // The callback receives (done, total) once per entry.
    ASSERT_TRUE(extractor.Extract(zip, install.program, [&](int done, int total) { steps.push_back({done, total}); }))
        << extractor.LastError();
    fs::remove(zip);

    EXPECT_EQ(test::ReadFileBytes(install.program + "kdv.bin"), "new program");
    EXPECT_EQ(test::ReadFileBytes(install.program + "db/MotGearCombi.xml"), "new catalog");
    EXPECT_EQ(test::ReadFileBytes(install.program + "help/new/page.xml"), "help");
    struct stat st {};
    ASSERT_EQ(::stat((install.program + "help/new").c_str(), &st), 0);
    // help/new has no entry of its own in the package; the folder made for it still gets 0755.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    // Four entries, the "db/" folder entry among them, give four steps, ending at (4, 4).
    EXPECT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps.back(), std::make_pair(4, 4));
    // rfind(".kdv", 0) == 0 tests whether a name starts with ".kdv"; no such entry may remain in
    // the program folder after a successful extract.
    for (const auto& entry : fs::directory_iterator(install.program))
        EXPECT_NE(entry.path().filename().string().rfind(".kdv", 0), 0u) << "staging left behind: " << entry.path();
}

// stored is the mode written into the zip, file-type bits included, or none when the package
// carries no Unix mode; installed is the expected permission result.
struct ModeCase {
    const char* name;
    std::optional<unsigned> stored;
    unsigned installed;
};

TEST(SafeUnzip, InstalledModesAreFixedWhateverThePackageStored)
{
    // Only kdv.bin, kdvBoot and kdv-cli at the top of the folder end up as 0755. Every other file
    // ends up as 0644, even a file named kdv.bin in a subfolder, whatever mode was stored.
    const ModeCase cases[] = {
        {"kdv.bin", 0100644, 0755},        // a program without its run bit still runs
        {"kdv.bin", std::nullopt, 0755},   // packed where there are no Unix modes
        {"kdv.bin", 0100700, 0755},
        {"kdvBoot", 0100600, 0755},
        {"kdv-cli", 0100644, 0755},
        {"db/Motor.xml", 0100755, 0644},   // data never becomes a program
        {"db/Motor.xml", 0100400, 0644},
        {"help/kdv.bin", 0100755, 0644},   // only the programs at the top of the folder run
    };
    for (const auto& c : cases) {
        Installation install;
        TSafeZipExtractor extractor;
        ASSERT_TRUE(install.Extract({{c.name, "content", c.stored}}, extractor)) << c.name << extractor.LastError();
        struct stat st {};
        ASSERT_EQ(::stat((install.program + c.name).c_str(), &st), 0);
        // std::oct prints the stored mode in octal, so a mismatch reads like 100644.
        EXPECT_EQ(st.st_mode & 07777, c.installed) << c.name << " stored " << std::oct << c.stored.value_or(0);
    }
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
    {"a folder where a file goes", {{"kdv.bin", "new"}, {"db/MotGearCombi.xml/", ""}}},
    {"a file and a folder of one name", {{"kdv.bin", "new"}, {"help", "x"}, {"help/page.xml", "y"}}},
    {"set-user-id program", {{"kdv.bin", "new", 0104755}}},
    {"world-writable file", {{"kdv.bin", "new"}, {"db/MotGearCombi.xml", "x", 0100666}}},
    {"group-writable file", {{"kdv.bin", "new"}, {"db/MotGearCombi.xml", "x", 0100664}}},
    {"sticky folder", {{"kdv.bin", "new"}, {"tmp/", "", 041777}}},
    {"the launcher's staging folder", {{"kdv.bin", "new"}, {".kdvupdate-0123456789ab/kdv.bin", "x"}}},
    {"the launcher's journal", {{"kdv.bin", "new"}, {".kdvupdate.journal", "x"}}},
    {"the installed release", {{"kdv.bin", "new"}, {"kdvrelease.ini", "[Release]\nSequence=0\n"}}},
};

// For each row, nothing may change anywhere in the sandbox, not even the good first entry, and the
// absolute-path target must not appear in /tmp.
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
    // program/out is a link to sandbox/outside, so out/evil would land beside the program folder;
    // the listing would show it under outside.
    fs::create_directory_symlink(install.sandbox.Dir() + "outside", install.program + "out");
    const std::string before = Listing(install.sandbox.Path());
    TSafeZipExtractor extractor;
    EXPECT_FALSE(install.Extract({{"kdv.bin", "new"}, {"out/evil", "x"}}, extractor));
    EXPECT_EQ(Listing(install.sandbox.Path()), before);
}

// A package as bytes, changed by the case after it was built.
struct DamageCase {
    const char* what;
    std::function<void(std::string&)> damage;
};

TEST(SafeUnzip, DamagedPackagesLeaveTheOldInstallation)
{
    // 5000 bytes of content, so the declared sizes of 6000 and 4000 below differ from the real
    // size by 1000 either way.
    const std::string content(5000, 'n');
    const DamageCase cases[] = {
        {"truncated archive", [](std::string& zip) { zip.resize(zip.size() / 2); }},
        {"entry declares more than its data", [&](std::string& zip) { test::PatchEntry(zip, "kdv.bin", 6000, {}); }},
        {"entry declares less than its data", [&](std::string& zip) { test::PatchEntry(zip, "kdv.bin", 4000, {}); }},
        {"wrong CRC", [&](std::string& zip) { test::PatchEntry(zip, "kdv.bin", {}, 0x12345678u); }},
        {"larger size and a CRC of the declared data",
         [&](std::string& zip) {
             // The CRC is computed over 6000 bytes, matching the declared size, so this row can
             // only be caught by checking how much data the entry really has.
             const std::string declared = content + std::string(1000, 'n');
             test::PatchEntry(zip, "kdv.bin", 6000,
                              static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(declared.data()),
                                                               static_cast<uInt>(declared.size()))));
         }},
    };
    for (const auto& c : cases) {
        Installation install;
        const std::string before = Listing(install.sandbox.Path());
        // The catalog entry comes first, so a partial write of it before the damaged kdv.bin would
        // show in the listing.
        std::string zip = test::BuildZip({{"db/MotGearCombi.xml", "new"}, {"kdv.bin", content}});
        c.damage(zip);
        const std::string file = install.sandbox.Write("package.zip", zip);
        TSafeZipExtractor extractor;
        EXPECT_FALSE(extractor.Extract(file, install.program, {})) << c.what;
        fs::remove(file);
        EXPECT_EQ(Listing(install.sandbox.Path()), before) << c.what;
    }
}

struct LimitCase {
    const char* what;
    std::vector<ZipItem> items;
    TInstallLimits limits;
    TInstallFault fault;
};

TEST(SafeUnzip, LimitsHoldBeforeAnythingIsWritten)
{
    // Builds a free-space callback that reports the same count for any path.
    auto freeBytes = [](std::uint64_t bytes) {
        return [bytes](const std::string&) { return std::optional<std::uint64_t>(bytes); };
    };
    std::vector<ZipItem> many;
    // 60 entries, against the limit of 50 in the last row.
    for (int i = 0; i < 60; ++i)
        many.emplace_back("help/page" + std::to_string(i) + ".xml", "x");
    // In the spare-room row, a package of a few bytes still gets NoSpace because the free space
    // only equals the fourth limit value. The 5 MB of zeros compresses to a few kilobytes and must
    // be refused under the default limits.
    const LimitCase cases[] = {
        {"more than the update may unpack to", {{"kdv.bin", "new"}, {"big.bin", std::string(5000, 'b')}},
         {1000, 100, 100, 0, {}}, TInstallFault::Refused},
        {"far more than was downloaded (5 MB from a few kilobytes)",
         {{"kdv.bin", "new"}, {"db/zeros.xml", std::string(5 << 20, '\0')}}, {}, TInstallFault::Refused},
        {"more than the free space", {{"kdv.bin", "new"}, {"db/data.xml", std::string(5000, 'd')}},
         {1ull << 30, 20000, 100, 0, freeBytes(4000)}, TInstallFault::NoSpace},
        {"the spare room is kept free", {{"kdv.bin", "new"}}, {1ull << 30, 20000, 100, 1 << 20, freeBytes(1 << 20)},
         TInstallFault::NoSpace},
        {"too many entries", many, {1ull << 30, 50, 100, 0, {}}, TInstallFault::Refused},
    };
    for (const auto& c : cases) {
        Installation install;
        const std::string before = Listing(install.sandbox.Path());
        const std::string zip = install.sandbox.Write("package.zip", test::BuildZip(c.items));
        TUpdateInstaller installer(c.limits);
        std::vector<std::string> actions;
        // Any recorded action counts as a write, so the list must stay empty for every refused
        // row.
        installer.onAction = [&](std::string_view action) {
            actions.emplace_back(action);
            return true;
        };
        EXPECT_EQ(installer.Install(install.program, {zip}, {}, {}), c.fault) << c.what;
        EXPECT_EQ(actions, std::vector<std::string>{}) << c.what << ": refused before the first write";
        fs::remove(zip);
        EXPECT_EQ(Listing(install.sandbox.Path()), before) << c.what;
    }
}

TEST(SafeUnzip, AnUpdateWithinItsLimitsIsInstalled)
{
    // The counterpart of the limits above: the same kind of package, small enough.
    Installation install;
    const std::string zip = install.sandbox.Write(
        "package.zip", test::BuildZip({{"kdv.bin", "new"}, {"db/data.xml", std::string(3000, 'd')}}));
    TInstallLimits limits;
    // 100000 bytes free, against about 3000 bytes to unpack plus the 1000 bytes spare, is enough.
    limits.freeBytes = [](const std::string&) { return std::optional<std::uint64_t>(100000); };
    limits.spareBytes = 1000;
    TUpdateInstaller installer(limits);
    ASSERT_EQ(installer.Install(install.program, {zip}, {}, {}), TInstallFault::None) << installer.LastError();
    EXPECT_TRUE(installer.Confirm());
    EXPECT_EQ(test::ReadFileBytes(install.program + "db/data.xml"), std::string(3000, 'd'));
}

TEST(SafeUnzip, AFailedMoveIntoPlacePutsTheOldFilesBackAndLeavesNoNewFolder)
{
    // Every point of the switch at which the file system may refuse: after it,
    // the old files are back and the new folders are gone again.
    for (int failAt = 0;; ++failAt) {
        Installation install;
        const std::string before = Listing(install.sandbox.Path());
        const std::string zip = install.sandbox.Write(
            "package.zip", test::BuildZip({{"kdv.bin", "new"},
                                           {"db/MotGearCombi.xml", "new"},
                                           {"help/new/deep/page.xml", "x"},
                                           {"pictures/", ""}}));
        TUpdateInstaller installer;
        int seen = 0;
        installer.onAction = [&](std::string_view action) {
            // Only mkdir, backup and place are counted, and only the step whose count equals
            // failAt is refused; every other action is allowed.
            const bool switching = action == "mkdir" || action == "backup" || action == "place";
            return !(switching && seen++ == failAt);
        };
        const TInstallFault fault = installer.Install(install.program, {zip}, {}, {});
        fs::remove(zip);
        if (fault == TInstallFault::None) {
            // Reaching success only after more than five vetoed runs shows that at least six
            // switching steps were each refused once and rolled back.
            EXPECT_GT(failAt, 5) << "every step of the switch was tried";
            break;
        }
        EXPECT_EQ(fault, TInstallFault::Failed) << failAt;
        // After any refused step, the sandbox listing must match the state before the install.
        EXPECT_EQ(Listing(install.sandbox.Path()), before) << "refused at switch step " << failAt;
    }
}

}  // namespace
}  // namespace kdv
