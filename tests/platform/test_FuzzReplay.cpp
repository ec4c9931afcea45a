// Inputs the fuzzers once broke the platform readers with, replayed on every test run:
// each fixture folder tests/fixtures/fuzz-<reader>/ is read file by file, and every
// file must be refused cleanly or accepted and survive what the fuzzer did with it.
// Also the faults behind those inputs, as plain cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/DataPacketTable.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

using test::ReadFileBytes;
using test::TempDir;
namespace fs = std::filesystem;

/// A table file: refused with TableError, or opened, read, changed by one appended row
/// and saved - then the saved file opens again with that row (or the save is refused
/// with TableError and the file on disk stays as it was).
void ReplayTableFile(const std::string& bytes, const std::string& what)
{
    TempDir dir;
    const std::string path = dir.Write("table.xml", bytes);
    TDataPacketTable table(path);
    try {
        table.Open();
    } catch (const TableError&) {
        EXPECT_FALSE(table.Active()) << what;
        return;
    }
    ASSERT_GT(table.FieldCount(), 0) << what;
    int rows = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        for (int c = 0; c < table.FieldCount(); ++c)
            (void)table.AsStringAt(c);
        ++rows;
    }
    EXPECT_EQ(rows, table.RecordCount()) << what;
    table.Append();
    for (int c = 0; c < table.FieldCount(); ++c)
        table.SetStringAt(c, "1");
    table.Post();
    try {
        table.Save();
    } catch (const TableError&) {
        EXPECT_EQ(ReadFileBytes(path), bytes) << what << ": a refused save keeps the file";
        return;
    }
    table.Close();
    TDataPacketTable again(path);
    ASSERT_NO_THROW(again.Open()) << what << ": the saved file opens again";
    EXPECT_EQ(again.RecordCount(), rows + 1) << what;
}

struct Case {
    const char* folder;  // below tests/fixtures/
    std::function<void(const std::string& bytes, const std::string& what)> replay;
};

TEST(FuzzReplay, EveryFoundInputIsReadCleanly)
{
    const Case cases[] = {
        { "fuzz-DataPacketTable", ReplayTableFile },
    };
    for (const Case& c : cases) {
        const fs::path folder = test::FixtureDir() + c.folder;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        EXPECT_FALSE(files.empty()) << folder;
        for (const fs::path& file : files)
            c.replay(ReadFileBytes(file.string()), file.filename().string());
    }
}

// A row's values are written as attributes named after their columns. A column whose
// name no XML attribute can carry (a blank, a leading digit, "&") used to be written
// anyway, giving a file that no longer opened: the save is refused instead, and the
// old file stays. Such a column without values still saves, as it always did.
TEST(FuzzReplay, ColumnsWhoseNamesCannotNameAnAttributeRefuseToSaveValues)
{
    struct NameCase {
        const char* name;
        bool saves;
    } cases[] = {
        { "Max Speed", false },
        { "1st", false },
        { "a&b", false },
        { "-x", false },
        { "ID_SI", true },
        { "x.y-2", true },
        { "ns:a", true },
        { "Größe", true },
        { "_", true },
    };
    for (const NameCase& c : cases) {
        TempDir dir;
        const std::string original = "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>"
                                     "<FIELD attrname=\"" + std::string(c.name) + "\" fieldtype=\"string\"/>"
                                     "</FIELDS></METADATA><ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET>";
        const std::string path = dir.Write("t.xml", original);
        {
            TDataPacketTable empty(path);
            empty.Open();
            empty.Append();
            empty.SetString("A", "2");
            empty.Post();
            ASSERT_NO_THROW(empty.Save()) << c.name << ": a column without values always saves";
            empty.Close();
            empty.Open();
            EXPECT_EQ(empty.RecordCount(), 2) << c.name;
            empty.Close();
        }
        const std::string before = ReadFileBytes(path);
        TDataPacketTable table(path);
        table.Open();
        table.Append();
        table.SetString(c.name, "value");
        table.Post();
        if (!c.saves) {
            EXPECT_THROW(table.Save(), TableError) << c.name;
            EXPECT_THROW(table.SaveAs(dir.File("copy.xml")), TableError) << c.name;
            EXPECT_EQ(ReadFileBytes(path), before) << c.name;
            EXPECT_FALSE(fs::exists(dir.File("copy.xml"))) << c.name;
            EXPECT_TRUE(table.Modified()) << c.name;
            continue;  // the closing save fails the same way; the destructor drops the row
        }
        ASSERT_NO_THROW(table.Save()) << c.name;
        table.Close();
        table.Open();
        ASSERT_TRUE(table.Locate(c.name, "value")) << c.name;
    }
}

}  // namespace
}  // namespace kdv
