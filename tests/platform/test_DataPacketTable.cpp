// The data-packet table engine: files in and out, indexes and key search, editing,
// navigation and the atomic save.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/DataPacketTable.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

using test::ReadFileBytes;
using test::TempDir;
namespace fs = std::filesystem;

// Builds the smallest document the reader accepts: an XML header, the DATAPACKET root with a
// METADATA/FIELDS section holding the given FIELD elements, an empty PARAMS, and the given ROW
// elements inside ROWDATA.
std::string Packet(const std::string& fields, const std::string& rows)
{
    return "<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields +
           "</FIELDS><PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>\n";
}

/// Appends rows given as texts (nullptr = leave null) to the columns named.
void AddRows(TDataPacketTable& t, const std::vector<std::string>& columns,
             const std::vector<std::vector<const char*>>& rows)
{
    // Each row is appended and posted on its own. Values pass through SetString, so a Number or
    // Integer column parses the text, and a null entry skips the setter so the column stays null.
    for (const auto& row : rows) {
        t.Append();
        for (size_t c = 0; c < row.size(); ++c)
            if (row[c])
                t.SetString(columns[c], row[c]);
        t.Post();
    }
}

// Follows the table's current order and filter, because First and Next move through the active
// index or order.
std::vector<std::string> Walk(TDataPacketTable& t, const std::string& column)
{
    std::vector<std::string> out;
    for (t.First(); !t.Eof(); t.Next())
        out.push_back(t.AsString(column));
    return out;
}

// Starts at the current row, so the output after a FindKey shows where the key landed in index
// order.
std::vector<std::string> WalkFromCurrent(TDataPacketTable& t, const std::string& column)
{
    std::vector<std::string> out;
    for (; !t.Eof(); t.Next())
        out.push_back(t.AsString(column));
    return out;
}

// --- files in and out ------------------------------------------------------------------

TEST(DataPacketTableFile, RoundTripsEveryColumnTypeAndAwkwardTexts)
{
    TempDir dir;
    const std::string file = dir.File("round.xml");
    // The texts cover XML special characters, non-ASCII letters and the euro sign, a tab, a CR/LF
    // pair, a text longer than its declared width of 10, and an empty text. The width is not
    // enforced when storing, since the long text reads back in full.
    const std::vector<std::string> texts = {"He said \"hi\" & left", "<>", "Grüße äöü ß €", "O'Neil",
                                            "tab\there", "two\r\nlines", "longer than the ten-character width", ""};
    // The doubles need exact text round-trips: 2/3 and 123456789.125 need many digits, 5e-324 is
    // the smallest subnormal, and 1e300 sits near the top of the range.
    const std::vector<double> numbers = {0.1, -3.5e-7, 1e300, 123456789.125, 0, 2.0 / 3.0, 5e-324, -0.0};
    {
        TDataPacketTable t(file);
        t.AddFieldDef("Name", FieldType::Text, 10);
        t.AddFieldDef("Value", FieldType::Number);
        t.AddFieldDef("Count", FieldType::Integer);
        t.AddFieldDef("Flag", FieldType::Boolean);
        t.CreateDataSet();
        EXPECT_TRUE(t.Modified());
        for (size_t i = 0; i < texts.size(); ++i) {
            t.Append();
            t.SetString("Name", texts[i]);
            t.SetFloat("Value", numbers[i]);
            // Row 0 stores the smallest int. Any other row i stores i*1000-3, e.g. row 3 stores
            // 2997.
            t.SetInteger("Count", i == 0 ? std::numeric_limits<int>::min() : static_cast<int>(i) * 1000 - 3);
            t.SetBoolean("Flag", i % 2 == 0);
            t.Post();
        }
        // Appending and posting without setting anything stores a row in which every column is
        // null.
        t.Append();  // a row of nulls
        t.Post();
        // Close writes the file because the table is modified. It already was right after
        // CreateDataSet.
        t.Close();
        EXPECT_FALSE(t.Active());
    }
    const std::string bytes = ReadFileBytes(file);
    // These checks fix the on-disk spellings: r8, i4, boolean, string with an upper-case WIDTH
    // attribute, TRUE for true, and the shortest form "0.1" rather than a 17-digit expansion.
    EXPECT_NE(bytes.find("<DATAPACKET Version=\"2.0\">"), std::string::npos);
    EXPECT_NE(bytes.find("fieldtype=\"r8\""), std::string::npos);
    EXPECT_NE(bytes.find("fieldtype=\"i4\""), std::string::npos);
    EXPECT_NE(bytes.find("fieldtype=\"boolean\""), std::string::npos);
    EXPECT_NE(bytes.find("attrname=\"Name\" fieldtype=\"string\" WIDTH=\"10\""), std::string::npos);
    EXPECT_NE(bytes.find("Flag=\"TRUE\""), std::string::npos);
    EXPECT_NE(bytes.find("Value=\"0.1\""), std::string::npos);

    TDataPacketTable t(file);
    t.Open();
    ASSERT_EQ(t.FieldCount(), 4);
    EXPECT_EQ(t.FieldDefs()[0].type, FieldType::Text);
    EXPECT_EQ(t.FieldDefs()[0].width, 10);
    EXPECT_EQ(t.FieldDefs()[1].type, FieldType::Number);
    EXPECT_EQ(t.FieldDefs()[2].type, FieldType::Integer);
    EXPECT_EQ(t.FieldDefs()[3].type, FieldType::Boolean);
    ASSERT_EQ(t.RecordCount(), static_cast<int>(texts.size()) + 1);
    t.First();
    for (size_t i = 0; i < texts.size(); ++i, t.Next()) {
        EXPECT_EQ(t.AsString("Name"), texts[i]);
        // Exact equality means every written number must parse back to the same double. Both zero
        // and -0.0 compare equal to 0.0, so the sign of zero is not checked.
        EXPECT_EQ(t.AsFloat("Value"), numbers[i] == 0 ? 0.0 : numbers[i]);  // bit-exact
        EXPECT_EQ(t.AsInteger("Count"), i == 0 ? std::numeric_limits<int>::min() : static_cast<int>(i) * 1000 - 3);
        EXPECT_EQ(t.AsBoolean("Flag"), i % 2 == 0);
    }
    // With eight texts, SetRecNo(7) selects the row holding the empty text. Row numbers start at
    // 0.
    t.SetRecNo(static_cast<int>(texts.size()) - 1);
    EXPECT_EQ(t.AsString("Name"), "");
    EXPECT_FALSE(t.IsNull("Name")) << "an empty text stays an empty text";
    // Last is the all-null row at index 8. Reading a null gives "", 0, 0 and false by type.
    t.Last();
    for (const char* c : {"Name", "Value", "Count", "Flag"})
        EXPECT_TRUE(t.IsNull(c)) << c;
    EXPECT_EQ(t.AsString("Value"), "");
    EXPECT_EQ(t.AsFloat("Value"), 0);
    EXPECT_EQ(t.AsInteger("Count"), 0);
    EXPECT_FALSE(t.AsBoolean("Flag"));
}

// Other writers' field types map onto the four kinds: string.uni becomes Text with its lower-case
// width, and i2 becomes Integer. The types fixed, r4, i8 and bcd become Number, and date is kept
// as Text. The extra RowState attribute does not create a column.
TEST(DataPacketTableFile, ReadsOtherWritersTypesAndSpellings)
{
    TempDir dir;
    const std::string file = dir.Write(
        "other.xml",
        Packet("<FIELD attrname=\"ItemNr\" fieldtype=\"string.uni\" width=\"30\"/>"
               "<FIELD attrname=\"Price\" fieldtype=\"fixed\"/><FIELD attrname=\"Ratio\" fieldtype=\"r4\"/>"
               "<FIELD attrname=\"Small\" fieldtype=\"i2\"/><FIELD attrname=\"Big\" fieldtype=\"i8\"/>"
               "<FIELD attrname=\"Money\" fieldtype=\"bcd\"/><FIELD attrname=\"When\" fieldtype=\"date\"/>"
               "<FIELD attrname=\"Ok\" fieldtype=\"boolean\"/>",
               "<ROW RowState=\"4\" ItemNr=\"A1\" Price=\"1.5\" Ratio=\"2E-3\" Small=\"-7\" Big=\"9007199254740993\" "
               "Money=\"12.34\" When=\"20240131\" Ok=\"true\"/>"
               "<ROW itemnr=\"B2\" PRICE=\" 3 \" Ok=\"1\"/>"
               "<ROW ItemNr=\"C3\" Ok=\"False\" Price=\"\"/>"));
    TDataPacketTable t(file);
    t.Open();
    const auto& f = t.FieldDefs();
    ASSERT_EQ(f.size(), 8u);
    EXPECT_EQ(f[0].type, FieldType::Text);
    EXPECT_EQ(f[0].width, 30);
    EXPECT_EQ(f[1].type, FieldType::Number);
    EXPECT_EQ(f[2].type, FieldType::Number);
    EXPECT_EQ(f[3].type, FieldType::Integer);
    EXPECT_EQ(f[4].type, FieldType::Number);
    EXPECT_EQ(f[5].type, FieldType::Number);
    EXPECT_EQ(f[6].type, FieldType::Text);
    EXPECT_EQ(f[7].type, FieldType::Boolean);
    ASSERT_EQ(t.RecordCount(), 3);
    t.First();
    // The exponent form "2E-3" parses to 0.002.
    EXPECT_EQ(t.AsFloat("Ratio"), 0.002);
    EXPECT_EQ(t.AsInteger("Small"), -7);
    EXPECT_EQ(t.AsString("When"), "20240131");
    EXPECT_TRUE(t.AsBoolean("Ok"));
    // In the second row the attribute names are spelled in other cases, the price has blanks
    // around it, and Ok is "1".
    t.Next();
    EXPECT_EQ(t.AsString("ItemNr"), "B2") << "attribute names fall back to case-insensitive";
    EXPECT_EQ(t.AsFloat("Price"), 3);
    EXPECT_TRUE(t.AsBoolean("Ok"));
    EXPECT_TRUE(t.IsNull("Ratio")) << "a missing attribute is a null value";
    t.Next();
    EXPECT_FALSE(t.AsBoolean("Ok"));
    EXPECT_TRUE(t.IsNull("Price")) << "an empty number is a null value";
}

// One malformed input for the parameterized test below. The name is also used as the file name, so
// the error text can be searched for it.
struct BadFile {
    const char* name;
    const char* content;  // nullptr: the file does not exist
};

class DataPacketTableBadFile : public ::testing::TestWithParam<BadFile> {};

// A failed Open must leave everything as before: the field definition made beforehand survives,
// the table stays inactive and no rows are loaded. The error message must contain the file name.
TEST_P(DataPacketTableBadFile, IsRefusedWithTheFileNameAndTheTableStaysAsItWas)
{
    TempDir dir;
    const std::string file = dir.File(GetParam().name);
    if (GetParam().content)
        dir.Write(GetParam().name, GetParam().content);
    TDataPacketTable t(file);
    t.AddFieldDef("Before", FieldType::Text);
    try {
        t.Open();
        FAIL() << "no error for " << GetParam().name;
    } catch (const TableError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().name), std::string::npos) << e.what();
    }
    EXPECT_FALSE(t.Active());
    ASSERT_EQ(t.FieldCount(), 1);
    EXPECT_EQ(t.FieldDefs()[0].name, "Before");
    EXPECT_EQ(t.RecordCount(), 0);
}

// The refusals are a missing file, text that is not XML, a cut-off document, a wrong root element,
// and no METADATA/FIELDS. The badnumber case fails on its decimal comma although its first row is
// valid. Also refused are an unknown boolean word, a fraction in an i4 column, and two field names
// that differ only in case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataPacketTableBadFile,
    ::testing::Values(
        BadFile{"missing.xml", nullptr}, BadFile{"notxml.xml", "this is not xml"},
        BadFile{"truncated.xml", "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"},
        BadFile{"wrongroot.xml", "<PACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/></FIELDS>"
                                 "</METADATA></PACKET>"},
        BadFile{"nofields.xml", "<DATAPACKET Version=\"2.0\"><ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET>"},
        BadFile{"badnumber.xml", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"r8\"/></FIELDS>"
                                 "</METADATA><ROWDATA><ROW N=\"1\"/><ROW N=\"1,5\"/></ROWDATA></DATAPACKET>"},
        BadFile{"badbool.xml", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"B\" fieldtype=\"boolean\"/>"
                               "</FIELDS></METADATA><ROWDATA><ROW B=\"maybe\"/></ROWDATA></DATAPACKET>"},
        BadFile{"badint.xml", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"I\" fieldtype=\"i4\"/>"
                              "</FIELDS></METADATA><ROWDATA><ROW I=\"2.5\"/></ROWDATA></DATAPACKET>"},
        BadFile{"twice.xml", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/>"
                             "<FIELD attrname=\"a\" fieldtype=\"r8\"/></FIELDS></METADATA></DATAPACKET>"}));

// The second Open must not reread the file, so the count stays 2 although the file now has no
// rows. Close on the unmodified table must leave the restored file byte-identical to the original.
TEST(DataPacketTableFile, OpenOnAnOpenTableDoesNothingAndUnchangedTablesAreNotRewritten)
{
    TempDir dir;
    const std::string original =
        Packet("<FIELD attrname=\"A\" fieldtype=\"string\"/>", "<ROW A=\"one\"/>\n\n<ROW A=\"two\"/>");
    const std::string file = dir.Write("t.xml", original);
    TDataPacketTable t(file);
    t.Open();
    dir.Write("t.xml", Packet("<FIELD attrname=\"A\" fieldtype=\"string\"/>", ""));
    t.Open();
    EXPECT_EQ(t.RecordCount(), 2);
    dir.Write("t.xml", original);
    t.Close();
    EXPECT_EQ(ReadFileBytes(file), original);
}

// Even an empty table gets a file on Close, because CreateDataSet marks the table modified. On an
// empty table First sets both Eof and Bof.
TEST(DataPacketTableFile, CreateDataSetAndCloseWritesTheFile)
{
    TempDir dir;
    const std::string file = dir.File("AlienGear.xml");
    {
        TDataPacketTable t(file);
        t.AddFieldDef("Name", FieldType::Text, 30);
        t.AddFieldDef("Reduction", FieldType::Number);
        t.CreateDataSet();
        t.Close();
    }
    ASSERT_TRUE(fs::exists(file));
    TDataPacketTable t(file);
    t.Open();
    EXPECT_EQ(t.FieldCount(), 2);
    EXPECT_EQ(t.RecordCount(), 0);
    t.First();
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());
}

// Sorted names make the listing comparable, so a leftover temporary file shows up as an extra
// entry.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataPacketTableFile, FailingSaveKeepsTheOldFileAndTheChanges)
{
    TempDir dir;
    // A name so long that no temporary file can be made beside it: writing fails
    // while the old file is in place.
    const std::string name = std::string(240, 'x') + ".xml";
    const std::string original = Packet("<FIELD attrname=\"A\" fieldtype=\"string\"/>", "<ROW A=\"one\"/>");
    const std::string file = dir.Write(name, original);
    TDataPacketTable t(file);
    t.Open();
    t.Append();
    t.SetString("A", "two");
    t.Post();
    // A failed save keeps the table open and modified with both rows, and leaves the old bytes and
    // no stray file on disk.
    EXPECT_THROW(t.Close(), TableError);
    EXPECT_TRUE(t.Active());
    EXPECT_TRUE(t.Modified());
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(ReadFileBytes(file), original);
    EXPECT_EQ(FilesIn(dir.Dir()), std::vector<std::string>{name});

    // Saved elsewhere, the changes are all there.
    t.SaveAs(dir.File("copy.xml"));
    TDataPacketTable copy(dir.File("copy.xml"));
    copy.Open();
    EXPECT_EQ(Walk(copy, "A"), (std::vector<std::string>{"one", "two"}));
    // The table is pointed at the working copy so the final Close has a writable target.
    t.SetFileName(dir.File("copy.xml"));
    t.Close();
}

// The target name is an existing folder that has content. Save must throw without touching the
// folder or leaving a temporary file. SaveAs into a folder that does not exist must also throw.
TEST(DataPacketTableFile, SaveOntoAFolderFailsAndLeavesNoTemporaryFile)
{
    TempDir dir;
    fs::create_directory(dir.File("target.xml"));
    dir.Write("target.xml/inside.txt", "keep");
    TDataPacketTable t(dir.File("target.xml"));
    t.AddFieldDef("A", FieldType::Text);
    t.CreateDataSet();
    EXPECT_THROW(t.Save(), TableError);
    EXPECT_TRUE(fs::is_directory(dir.File("target.xml")));
    EXPECT_EQ(ReadFileBytes(dir.File("target.xml/inside.txt")), "keep");
    EXPECT_EQ(FilesIn(dir.Dir()), std::vector<std::string>{"target.xml"});
    EXPECT_THROW(t.SaveAs(dir.File("no-such-folder/x.xml")), TableError);
    // Redirecting to a plain file lets the closing save succeed.
    t.SetFileName(dir.File("ok.xml"));
    t.Close();
}

// --- indexes and key search ------------------------------------------------------------

class AttributeTable : public ::testing::Test {
protected:
    // Eight rows with two equal "rhoAl" keys, in a file order that differs from key order. The
    // index is made after the rows exist, so it must sort rows already present.
    void SetUp() override
    {
        t.AddFieldDef("ID_ATTR", FieldType::Text, 20);
        t.AddFieldDef("CAPTION_ENG", FieldType::Text, 40);
        t.CreateDataSet();
        AddRows(t, {"ID_ATTR", "CAPTION_ENG"},
                {{"rhoFe", "iron"}, {"msg1", "message"}, {"rhoAl", "aluminium"}, {"rhoZrO", "zirconia"},
                 {"idDrive", "drive"}, {"rhoCu", "copper"}, {"rhoAl", "second aluminium"}, {"UsageRate", "usage"}});
        t.AddIndex("indID_ATTR", "ID_ATTR");
        t.SetIndexName("indID_ATTR");
    }
    TDataPacketTable t;
};

// An index walks keys in descending byte order, so lower-case names come before "UsageRate". Rows
// with equal keys stay in file order, so FindKey lands on the first "rhoAl" and Next reaches the
// second.
TEST_F(AttributeTable, WalkingForwardFromAKeyVisitsSmallerKeys)
{
    ASSERT_TRUE(t.FindKey({"rhoZrO"}));
    EXPECT_EQ(WalkFromCurrent(t, "ID_ATTR"),
              (std::vector<std::string>{"rhoZrO", "rhoFe", "rhoCu", "rhoAl", "rhoAl", "msg1", "idDrive", "UsageRate"}));
    ASSERT_TRUE(t.FindKey({"rhoAl"}));
    EXPECT_EQ(t.AsString("CAPTION_ENG"), "aluminium") << "equal keys keep file order";
    t.Next();
    EXPECT_EQ(t.AsString("CAPTION_ENG"), "second aluminium");
}

// A failed FindKey keeps the row found before. Keys match exact case only.
TEST_F(AttributeTable, MissingKeyLeavesTheCursor)
{
    ASSERT_TRUE(t.FindKey({"rhoCu"}));
    const int at = t.RecNo();
    EXPECT_FALSE(t.FindKey({"rhoXX"}));
    EXPECT_FALSE(t.FindKey({"RHOCU"})) << "keys compare case-sensitively";
    EXPECT_EQ(t.RecNo(), at);
    EXPECT_EQ(t.AsString("ID_ATTR"), "rhoCu");
}

// An empty index name means file order, and FindKey then returns false instead of throwing.
// SetOrderBy matches the column case-insensitively, stores its declared spelling and walks
// ascending. Choosing an index clears OrderBy. An unknown index or column throws and keeps the
// previous choice.
TEST_F(AttributeTable, OrderChoices)
{
    t.SetIndexName("");
    EXPECT_EQ(Walk(t, "ID_ATTR").front(), "rhoFe") << "no index: file order";
    EXPECT_FALSE(t.FindKey({"rhoFe"})) << "no key search without an index";
    t.SetOrderBy("id_attr");
    EXPECT_EQ(t.OrderBy(), "ID_ATTR");
    EXPECT_EQ(Walk(t, "ID_ATTR"),
              (std::vector<std::string>{"UsageRate", "idDrive", "msg1", "rhoAl", "rhoAl", "rhoCu", "rhoFe", "rhoZrO"}));
    t.SetIndexName("indID_ATTR");
    EXPECT_EQ(t.OrderBy(), "");
    EXPECT_EQ(Walk(t, "ID_ATTR").front(), "rhoZrO");
    EXPECT_THROW(t.SetIndexName("indNope"), TableError);
    EXPECT_EQ(t.IndexName(), "indID_ATTR");
    EXPECT_THROW(t.SetOrderBy("Nope"), TableError);
    EXPECT_THROW(t.AddIndex("indNope", "Nope"), TableError);
}

// Posting re-sorts the row in every index, the inactive one included. "zzz" is the largest key, so
// in descending order it moves to RecNo 0 and stays current. While appending, RecNo is -1 until
// Post places the row.
TEST_F(AttributeTable, EditAndAppendTakeTheirPlaceInEveryIndex)
{
    t.AddIndex("indCAPTION_ENG", "CAPTION_ENG");
    ASSERT_TRUE(t.FindKey({"msg1"}));
    t.Edit();
    t.SetString("ID_ATTR", "zzz");
    EXPECT_EQ(t.AsString("ID_ATTR"), "zzz") << "the edited value is readable before Post";
    t.Post();
    EXPECT_EQ(t.RecNo(), 0) << "the posted row moved to its place and stays current";
    EXPECT_EQ(t.AsString("ID_ATTR"), "zzz");

    t.Append();
    t.SetString("ID_ATTR", "rhoBa");
    t.SetString("CAPTION_ENG", "barium");
    EXPECT_EQ(t.RecNo(), -1);
    t.Post();
    EXPECT_EQ(t.AsString("ID_ATTR"), "rhoBa");
    EXPECT_EQ(Walk(t, "ID_ATTR"), (std::vector<std::string>{"zzz", "rhoZrO", "rhoFe", "rhoCu", "rhoBa", "rhoAl",
                                                             "rhoAl", "idDrive", "UsageRate"}));
    ASSERT_TRUE(t.FindKey({"rhoBa"}));
    EXPECT_EQ(t.AsString("CAPTION_ENG"), "barium");

    // After deleting "iron", the row following it in the active index ("drive") becomes current.
    // The count drops from 9 to 8.
    t.SetIndexName("indCAPTION_ENG");
    EXPECT_EQ(Walk(t, "CAPTION_ENG"),
              (std::vector<std::string>{"zirconia", "usage", "second aluminium", "message", "iron", "drive", "copper",
                                        "barium", "aluminium"}));
    ASSERT_TRUE(t.FindKey({"iron"}));
    t.Delete();
    EXPECT_EQ(t.AsString("CAPTION_ENG"), "drive") << "the next row becomes current";
    t.SetIndexName("indID_ATTR");
    EXPECT_FALSE(t.FindKey({"rhoFe"}));
    EXPECT_EQ(t.RecordCount(), 8);
}

// Cancel restores the edited value and drops the appended row. The cursor then returns to the row
// current before Append.
TEST_F(AttributeTable, CancelDropsAnAppendAndRestoresAnEdit)
{
    ASSERT_TRUE(t.FindKey({"rhoCu"}));
    t.Edit();
    t.SetString("ID_ATTR", "aaa");
    t.Cancel();
    EXPECT_EQ(t.AsString("ID_ATTR"), "rhoCu");
    t.Append();
    t.SetString("ID_ATTR", "new");
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 8);
    EXPECT_FALSE(t.FindKey({"new"}));
    EXPECT_EQ(t.AsString("ID_ATTR"), "rhoCu");
}

// Columns of a compound index are separated by semicolons. Within M1 the descending order puts G2
// first, so the partial key {"M1"} lands on G2. Passing more values than the index has columns
// throws.
TEST(DataPacketTableIndex, MultiColumnKeysAndNumericKeys)
{
    TDataPacketTable t;
    t.AddFieldDef("MotorItemNr", FieldType::Text);
    t.AddFieldDef("GearItemNr", FieldType::Text);
    t.AddFieldDef("Reduction", FieldType::Number);
    t.CreateDataSet();
    AddRows(t, {"MotorItemNr", "GearItemNr", "Reduction"},
            {{"M1", "G1", "9"}, {"M2", "G1", "10"}, {"M2", "G3", "3.5"}, {"M1", "G2", "100"}, {"M2", "G2", "9"}});
    t.AddIndex("indMotorGear", "MotorItemNr;GearItemNr");
    t.SetIndexName("indMotorGear");
    ASSERT_TRUE(t.FindKey({"M2", "G2"}));
    EXPECT_EQ(t.AsString("Reduction"), "9");
    ASSERT_TRUE(t.FindKey({"M1"})) << "a partial key finds the first row of the group";
    EXPECT_EQ(t.AsString("GearItemNr"), "G2");
    EXPECT_FALSE(t.FindKey({"M1", "G3"}));
    EXPECT_THROW(t.FindKey({"M1", "G1", "x"}), TableError);

    // A Number column sorts numerically: 100, 10, 9, 9, 3.5, whereas descending text order would
    // start with "9". "9.0" matches 9, and of the equal keys file order picks M1's row. "nine"
    // cannot match, and FindKey returns false rather than throwing.
    t.AddIndex("indReduction", "Reduction");
    t.SetIndexName("indReduction");
    EXPECT_EQ(Walk(t, "Reduction"), (std::vector<std::string>{"100", "10", "9", "9", "3.5"})) << "numbers, not texts";
    ASSERT_TRUE(t.FindKey({"9.0"}));
    EXPECT_EQ(t.AsString("MotorItemNr"), "M1");
    EXPECT_FALSE(t.FindKey({"nine"}));

    // With a filter only the visible rows count.
    t.SetFilter("MotorItemNr='M2'");
    t.SetFiltered(true);
    ASSERT_TRUE(t.FindKey({"9"}));
    EXPECT_EQ(t.AsString("MotorItemNr"), "M2");
    EXPECT_FALSE(t.FindKey({"100"}));
}

// The index chosen before Close and the filter set while closed both apply after Open. The rows
// named RE 10 (items 100 and 200) walk in descending order, and the hidden item 300 cannot be
// found.
TEST(DataPacketTableIndex, IndexesFilterAndOrderSurviveCloseAndOpen)
{
    TempDir dir;
    TDataPacketTable t(dir.File("motors.xml"));
    t.AddFieldDef("ItemNr", FieldType::Text, 15);
    t.AddFieldDef("Name", FieldType::Text, 30);
    t.CreateDataSet();
    AddRows(t, {"ItemNr", "Name"}, {{"100", "RE 10"}, {"300", "RE 30"}, {"200", "RE 10"}});
    t.AddIndex("indItemNr", "ItemNr");
    t.SetIndexName("indItemNr");
    t.Close();
    t.SetFilter("Name='RE 10'");
    t.SetFiltered(true);
    t.Open();
    EXPECT_EQ(Walk(t, "ItemNr"), (std::vector<std::string>{"200", "100"}));
    EXPECT_TRUE(t.FindKey({"100"}));
    EXPECT_FALSE(t.FindKey({"300"}));
}

// The filter's columns are checked at Open even though Filtered was never switched on, so an
// unknown column stops Open and leaves the table inactive.
TEST(DataPacketTableIndex, FilterOnAColumnTheFileLacksRefusesToOpen)
{
    TempDir dir;
    const std::string file = dir.Write("t.xml", Packet("<FIELD attrname=\"A\" fieldtype=\"string\"/>", "<ROW A=\"x\"/>"));
    TDataPacketTable t(file);
    t.SetFilter("B='x'");  // columns unknown yet: checked on opening
    EXPECT_THROW(t.Open(), TableError);
    EXPECT_FALSE(t.Active());
    t.SetFilter("A='x'");
    t.SetFiltered(true);
    t.Open();
    EXPECT_EQ(t.RecordCount(), 1);
}

// --- navigation and values -------------------------------------------------------------

class SmallTable : public ::testing::Test {
protected:
    // Name "3.25" is a text that still parses as a number, and Value "1e-5" is stored as a number.
    void SetUp() override
    {
        t.AddFieldDef("Name", FieldType::Text, 10);
        t.AddFieldDef("Value", FieldType::Number);
        t.AddFieldDef("Count", FieldType::Integer);
        t.CreateDataSet();
        AddRows(t, {"Name", "Value", "Count"}, {{"a", "1.5", "1"}, {"b", "3.5", "2"}, {"3.25", "1e-5", "3"}});
    }
    TDataPacketTable t;
};

// Next past the last row sets Eof but keeps RecNo at 2. Prior clears Eof again, and Prior at row 0
// sets Bof. SetRecNo accepts only 0 to 2 here. Last sets Eof at once. The At-accessors take the
// row first, then the column: FloatAt(0,1) is row "a"'s Value, 1.5.
TEST_F(SmallTable, NavigationLikeAClassicDataset)
{
    t.First();
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    t.Next();
    t.Next();
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_FALSE(t.Eof());
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 2) << "the cursor stays on the last row";
    EXPECT_EQ(t.AsString("Name"), "3.25");
    t.Prior();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.AsString("Name"), "b");
    t.Prior();
    t.Prior();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 0);
    t.SetRecNo(1);
    EXPECT_EQ(t.AsString("Name"), "b");
    EXPECT_THROW(t.SetRecNo(3), TableError);
    t.Last();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.AsString("Name"), "3.25");
    EXPECT_EQ(t.StringAt(1, 1), "3.5");
    EXPECT_EQ(t.FloatAt(0, 1), 1.5);
    EXPECT_THROW(t.FloatAt(0, 0), TableError) << "\"a\" is no number";
    EXPECT_FALSE(t.IsNullAt(2, 2));
}

// Reading a Text column as a number parses its text. A Number column writes its text with an
// upper-case exponent, as in "1E-5". Locate compares Number columns numerically, so "0.00001" and
// "3.50" match, but compares texts case-sensitively. A failed Locate leaves RecNo at 1.
TEST_F(SmallTable, ValuesAndTheirConversions)
{
    t.First();
    EXPECT_EQ(t.AsString("value"), "1.5") << "column names compare case-insensitively";
    EXPECT_THROW(t.AsString("Nope"), TableError);
    EXPECT_THROW(t.AsFloat("Name"), TableError) << "\"a\" is no number";
    t.Last();
    EXPECT_EQ(t.AsFloat("Name"), 3.25);
    EXPECT_EQ(t.AsString("Value"), "1E-5");
    EXPECT_THROW(t.AsInteger("Name"), TableError);
    EXPECT_TRUE(t.Locate("Value", "0.00001"));
    EXPECT_TRUE(t.Locate("Name", "b"));
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_FALSE(t.Locate("Name", "B"));
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_TRUE(t.Locate("Value", "3.50"));
    EXPECT_THROW(t.Locate("Nope", "x"), TableError);

    // Setters work only after Edit or Append. They refuse text that does not parse for the
    // column's type and refuse infinity and NaN.
    EXPECT_THROW(t.SetString("Name", "x"), TableError) << "not in edit mode";
    t.Edit();
    EXPECT_THROW(t.SetString("Value", "abc"), TableError);
    EXPECT_THROW(t.SetString("Count", "2.5"), TableError);
    EXPECT_THROW(t.SetFloat("Value", std::numeric_limits<double>::infinity()), TableError);
    EXPECT_THROW(t.SetFloat("Value", std::nan("")), TableError);
    // An Integer column rounds a double half to even, so 2.5 is stored as 2. A Text column stores
    // the shortest text of the double. An empty text makes a Number column null.
    t.SetFloat("Count", 2.5);
    EXPECT_EQ(t.AsInteger("Count"), 2) << "halves go to the even neighbour";
    t.SetFloat("Name", 0.1);
    EXPECT_EQ(t.AsString("Name"), "0.1");
    t.SetString("Value", "");
    EXPECT_TRUE(t.IsNull("Value"));
    t.Post();
    EXPECT_TRUE(t.Modified());
}

// On an empty table First sets both Eof and Bof and RecNo is -1, so every access to a current row
// throws. On a table that was never opened, First throws but RecordCount returns 0.
TEST_F(SmallTable, NoCurrentRow)
{
    t.EmptyTable();
    EXPECT_EQ(t.RecordCount(), 0);
    t.First();
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), -1);
    EXPECT_THROW(t.AsString("Name"), TableError);
    EXPECT_THROW(t.Edit(), TableError);
    EXPECT_THROW(t.Delete(), TableError);
    EXPECT_THROW(t.StringAt(0, 0), TableError);
    TDataPacketTable closed;
    EXPECT_THROW(closed.First(), TableError);
    EXPECT_EQ(closed.RecordCount(), 0);
}

// Delete makes the following row current. Deleting the last row sets Eof, which ends the loop: "a"
// is deleted, "b" is kept by Next, and deleting "3.25" finishes the walk.
TEST_F(SmallTable, DeletingTheLastRowEndsAWalk)
{
    std::vector<std::string> kept;
    for (t.First(); !t.Eof();) {
        if (t.AsString("Name") != "b") {
            t.Delete();
        } else {
            kept.push_back(t.AsString("Name"));
            t.Next();
        }
    }
    EXPECT_EQ(kept, std::vector<std::string>{"b"});
    EXPECT_EQ(t.RecordCount(), 1);
}

// CreateDataSet needs at least one field, and names must be unique ignoring case. Once the table
// is open the column set is fixed. A display format can still be changed, and FieldIndex matches
// names case-insensitively, returning -1 when a name is absent.
TEST(DataPacketTableColumns, ColumnsCannotChangeWhileOpen)
{
    TDataPacketTable t;
    EXPECT_THROW(t.CreateDataSet(), TableError);
    t.AddFieldDef("A", FieldType::Text);
    EXPECT_THROW(t.AddFieldDef("a", FieldType::Number), TableError);
    t.CreateDataSet();
    EXPECT_THROW(t.AddFieldDef("B", FieldType::Text), TableError);
    EXPECT_THROW(t.ClearFieldDefs(), TableError);
    t.SetDisplayFormat("A", "0.0");
    EXPECT_EQ(t.FieldDefs()[0].displayFormat, "0.0");
    EXPECT_EQ(t.FieldIndex("a"), 0);
    EXPECT_EQ(t.FieldIndex("b"), -1);
}

}  // namespace
}  // namespace kdv
