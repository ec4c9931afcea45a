// Rows appended in one step, rows by file position, the change counter, the key search
// on one text column and the reading of stored numbers: each must give exactly what
// the table's one-row-at-a-time operations give.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/DataPacketTable.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

using test::TempDir;

// Defines the columns and indexes used in this file, including one index over two columns. The
// dataset is not created here, so callers follow with CreateDataSet or Open.
void Define(TDataPacketTable& t)
{
    t.AddFieldDef("Key", FieldType::Text, 10);
    t.AddFieldDef("Value", FieldType::Number);
    t.AddFieldDef("Count", FieldType::Integer);
    t.AddFieldDef("Flag", FieldType::Boolean);
    t.AddFieldDef("Note", FieldType::Text, 20);
    t.AddIndex("indKey", "Key");
    t.AddIndex("indValue", "Value");
    t.AddIndex("indKeyValue", "Key;Value");
}

/// One generated row: texts for the text columns, numbers for the others; a missing
/// value stays null.
struct Row {
    std::string key, note;
    double value = 0;
    int count = 0;
    // False leaves that column null in the row.
    bool hasValue = true, hasNote = true;
};

// Produces the same rows for the same seed. Keys come from 20 combinations, so many rows share
// one. Values run from -2.5 to 3.5 in steps of 1, with about one in six null. Counts run from 0 to
// 4. Notes are unique "n<i>", with about one in five null.
std::vector<Row> MakeRows(unsigned seed, int n)
{
    std::mt19937 rng(seed);
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i) {
        Row r;
        r.key = std::string(1, static_cast<char>('a' + rng() % 5)) + std::to_string(rng() % 4);  // many equal keys
        r.value = static_cast<double>(rng() % 7) - 2.5;
        r.hasValue = rng() % 6 != 0;
        r.count = static_cast<int>(rng() % 5);
        r.note = "n" + std::to_string(i);
        r.hasNote = rng() % 5 != 0;
        rows.push_back(r);
    }
    return rows;
}

// Takes either a table or a TRowBatch through the same positional setters, so both receive
// identical calls. For example, count 3 writes 3.5, which rounds to 4, and "TRUE" for the odd
// count; count 2 writes 2.5, which rounds to 2, and "0".
template <typename Sink>
void Fill(Sink& sink, const Row& r)
{
    sink.SetStringAt(0, r.key);
    if (r.hasValue)
        sink.SetFloatAt(1, r.value);
    sink.SetFloatAt(2, r.count + 0.5);  // an integer column rounds halves to even
    sink.SetStringAt(3, r.count % 2 ? "TRUE" : "0");
    if (r.hasNote)
        sink.SetStringAt(4, r.note);
}

/// Everything a user of the table can see: the rows in the active order, the cursor,
/// the flags, and the rows in every other order.
std::string State(TDataPacketTable& t)
{
    // The header line holds the count, the cursor, the flags, and the current row's note and row
    // id, or "-" when RecNo is negative.
    std::string out = "count " + std::to_string(t.RecordCount()) + " recno " + std::to_string(t.RecNo()) + " eof " +
                      std::to_string(t.Eof()) + " bof " + std::to_string(t.Bof()) + " modified " +
                      std::to_string(t.Modified()) + " current " +
                      (t.RecNo() >= 0 ? t.StringAt(t.RecNo(), 4) + "/" + std::to_string(t.RowId()) : "-") + "\n";
    // Appends each visible row's cells in the active order, using '~' for null, followed by the
    // row's id.
    auto rows = [&] {
        for (int p = 0; p < t.RecordCount(); ++p) {
            for (int c = 0; c < t.FieldCount(); ++c)
                out += (t.IsNullAt(p, c) ? std::string("~") : t.StringAt(p, c)) + "|";
            out += std::to_string(t.RowIdAt(p)) + "\n";
        }
    };
    rows();
    // The index, order and cursor are saved so the order changes below can be undone.
    const std::string index = t.IndexName(), orderBy = t.OrderBy();
    const int recNo = t.RecNo();
    // Lists the rows under every index name and then ordered by Note, so two tables must agree in
    // every order, not only the active one.
    for (const char* other : {"", "indKey", "indValue", "indKeyValue"}) {
        t.SetIndexName(other);
        out += std::string("-- ") + other + "\n";
        rows();
    }
    t.SetOrderBy("Note");
    out += "-- by note\n";
    rows();
    // Back to the order the case set up, so a later step sees the same table.
    t.SetIndexName(index);
    t.SetOrderBy(orderBy);
    // The cursor is restored only when there was a current row.
    if (recNo >= 0)
        t.SetRecNo(recNo);
    return out;
}

// Two tables get identical definitions, rows and settings. Then one receives the new rows by
// Append and Post, one at a time, and the other receives them through one TRowBatch. Their full
// State must match, and must still match after an edit and a delete.
TEST(TableBatch, AppendRowsLeavesTheTableAsOnePostPerRowDoes)
{
    struct Case {
        const char* what;
        int rowsBefore, rowsAdded;
        const char* index;    // active index ("" none)
        const char* orderBy;  // ascending order in force instead ("" none)
        const char* filter;   // "" none
        bool emptyFirst;      // emptied before the rows come (the orders are stale then)
        int cursor;           // position before (-1: leave it)
    };
    const Case cases[] = {
        {"file order into an empty table", 0, 40, "", "", "", false, -1},
        {"file order after rows", 25, 40, "", "", "", false, 3},
        {"descending text index, sorted before", 25, 60, "indKey", "", "", false, 10},
        {"index on numbers with nulls", 25, 60, "indValue", "", "", false, 0},
        {"two-column index", 10, 80, "indKeyValue", "", "", false, 5},
        {"index over an emptied table", 30, 50, "indKey", "", "", true, -1},
        {"ascending order by one column", 20, 50, "", "Count", "", false, 7},
        {"filter hides some new rows", 20, 50, "indKey", "", "Count > 1", false, 2},
        {"filter hides every new row", 20, 30, "indValue", "", "Count > 9", false, 4},
        {"filter hides the last new rows", 0, 30, "", "", "Note < 'n28'", false, -1},
        {"no rows at all", 15, 0, "indKey", "", "", false, 6},
    };
    // The seed advances for every list of rows, so the existing rows and the added rows differ,
    // and each case differs from the others.
    unsigned seed = 11;
    for (const auto& c : cases) {
        TempDir dir;
        TDataPacketTable one(dir.Dir() + "one.xml"), batched(dir.Dir() + "batched.xml");
        const std::vector<Row> before = MakeRows(seed++, c.rowsBefore), added = MakeRows(seed++, c.rowsAdded);
        for (TDataPacketTable* t : {&one, &batched}) {
            Define(*t);
            t->CreateDataSet();
            for (const Row& r : before) {
                t->Append();
                Fill(*t, r);
                t->Post();
            }
            if (*c.index)
                t->SetIndexName(c.index);
            if (*c.orderBy)
                t->SetOrderBy(c.orderBy);
            if (*c.filter) {
                t->SetFilter(c.filter);
                t->SetFiltered(true);
            }
            if (c.emptyFirst)
                t->EmptyTable();
            // The cursor is set after the order and filter, so its position counts among the
            // visible rows, and only when it is in range.
            if (c.cursor >= 0 && c.cursor < t->RecordCount())
                t->SetRecNo(c.cursor);
            t->Save();  // not modified now, so the flag shows what the rows did
        }
        // ChangeCount must grow exactly when at least one row is added.
        const uint64_t changesBefore = batched.ChangeCount();
        for (const Row& r : added) {
            one.Append();
            Fill(one, r);
            one.Post();
        }
        TRowBatch rows(batched);
        for (const Row& r : added) {
            rows.AddRow();
            Fill(rows, r);
        }
        EXPECT_EQ(rows.RowCount(), c.rowsAdded) << c.what;
        batched.AppendRows(rows);
        // AppendRows must leave the batch empty.
        EXPECT_EQ(rows.RowCount(), 0) << c.what;
        EXPECT_EQ(batched.ChangeCount() > changesBefore, c.rowsAdded > 0) << c.what;
        EXPECT_EQ(State(batched), State(one)) << c.what;

        // Later edits find every row where it belongs.
        for (TDataPacketTable* t : {&one, &batched}) {
            // Renaming the first row's key to "zz" moves it in the key orders before the delete,
            // so both tables must have placed every appended row where edits find it.
            t->First();
            if (!t->Eof()) {
                t->Edit();
                t->SetString("Key", "zz");
                t->Post();
                t->Delete();
            }
        }
        EXPECT_EQ(State(batched), State(one)) << c.what << " (after an edit and a delete)";
    }
}

// Each value goes into one table row and one batch row. A refusal must happen in both or in
// neither, and afterwards the two tables must look the same.
TEST(TableBatch, ValuesAreConvertedAndRefusedAsTheTableDoes)
{
    struct Case {
        const char* what;
        int column;
        const char* text;  // nullptr: the number is set
        double number;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"text", 0, "abc", 0},
        {"text longer than its width is kept", 0, "a text well beyond ten characters", 0},
        {"number as text", 1, " 12.5 ", 0},
        {"blank number is null", 1, "  ", 0},
        {"not a number", 1, "twelve", 0},
        {"integer rounds halves to even", 2, nullptr, 2.5},
        {"integer from text must be whole", 2, "2.5", 0},
        {"integer too large", 2, nullptr, 1e12},
        {"truth value", 3, "true", 0},
        {"no truth value", 3, "maybe", 0},
        {"truth from a number", 3, nullptr, -3},
        {"number into a text column", 4, nullptr, 1.0 / 3.0},
        {"infinite number", 1, nullptr, inf},
        {"undefined number", 4, nullptr, std::nan("")},
    };
    for (const auto& c : cases) {
        TDataPacketTable one, batched;
        for (TDataPacketTable* t : {&one, &batched}) {
            Define(*t);
            t->CreateDataSet();
        }
        auto set = [&](auto& sink) {
            if (c.text)
                sink.SetStringAt(c.column, c.text);
            else
                sink.SetFloatAt(c.column, c.number);
        };
        one.Append();
        bool refused = false;
        // The table may refuse in the setter or at Post, so both calls sit inside the try; the
        // batch can refuse only in the setter.
        try {
            set(one);
            one.Post();
        } catch (const TableError&) {
            refused = true;
            one.Cancel();
        }
        TRowBatch rows(batched);
        rows.AddRow();
        bool batchRefused = false;
        try {
            set(rows);
        } catch (const TableError&) {
            batchRefused = true;
            rows.CancelRow();
        }
        EXPECT_EQ(batchRefused, refused) << c.what;
        // AppendRows runs in both outcomes, so the tables must match whether one row or none was
        // kept.
        batched.AppendRows(rows);
        EXPECT_EQ(State(batched), State(one)) << c.what;
    }
}

// Batch setters need a begun row and an existing column index; column 7 is out of range with five
// columns. CancelRow drops only the current row. AppendRows refuses a batch built for another
// table and adds none of its rows.
TEST(TableBatch, BatchesRefuseWhatTheyCannotDo)
{
    TDataPacketTable t, other;
    Define(t);
    t.CreateDataSet();
    other.AddFieldDef("Key", FieldType::Text, 10);
    other.CreateDataSet();

    TRowBatch rows(t);
    EXPECT_THROW(rows.SetStringAt(0, "x"), TableError) << "no row begun";
    rows.AddRow();
    EXPECT_THROW(rows.SetStringAt(7, "x"), TableError) << "no such column";
    rows.SetStringAt(0, "kept");
    rows.AddRow();
    rows.SetStringAt(0, "dropped");
    rows.CancelRow();
    EXPECT_EQ(rows.RowCount(), 1);

    TRowBatch foreign(other);
    foreign.AddRow();
    foreign.SetStringAt(0, "x");
    EXPECT_THROW(t.AppendRows(foreign), TableError);
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_FALSE(t.Modified() && t.RecordCount() > 0);

    t.AppendRows(rows);
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.AsString("Key"), "kept");
}

// Row ids follow insertion order: b=0, d=1, a=2, c=3. Under indKey the visible order is d c b a,
// which gives ids 1, 3, 0, 2. GoToRowId(0) therefore lands on "b" at RecNo 2.
TEST(TableRows, RowIdsFollowTheFileOrderAndTheCursorFindsVisibleRows)
{
    TDataPacketTable t;
    Define(t);
    t.CreateDataSet();
    for (const char* key : {"b", "d", "a", "c"}) {
        t.Append();
        t.SetString("Key", key);
        t.SetString("Note", std::string("row ") + key);
        t.Post();
    }
    t.SetIndexName("indKey");  // d c b a
    const std::vector<int> expected = {1, 3, 0, 2};
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(t.RowIdAt(p), expected[static_cast<size_t>(p)]) << p;
    EXPECT_EQ(t.VisibleRowIds(), expected);
    EXPECT_THROW(t.RowIdAt(4), TableError);

    ASSERT_TRUE(t.GoToRowId(0));
    EXPECT_EQ(t.AsString("Key"), "b");
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(t.RowId(), 0);

    // With c hidden, GoToRowId(3) fails and leaves the cursor on d. The ...AtRow readers address
    // stored rows by id, hidden ones included. Ids and columns outside the stored range throw.
    t.SetFilter("Key <> 'c'");
    t.SetFiltered(true);
    t.SetRecNo(0);
    EXPECT_FALSE(t.GoToRowId(3)) << "hidden by the filter";
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.VisibleRowIds(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(t.StoredRowCount(), 4) << "hidden rows are still stored";
    EXPECT_EQ(t.StringAtRow(3, 0), "c");
    EXPECT_EQ(t.StringAtRow(3, 4), "row c");
    EXPECT_EQ(t.FloatAtRow(3, 1), 0) << "a null number reads as 0";
    EXPECT_THROW(t.StringAtRow(4, 0), TableError);
    EXPECT_THROW(t.FloatAtRow(0, 9), TableError);
    EXPECT_FALSE(t.GoToRowId(9));
    EXPECT_FALSE(t.GoToRowId(-1));
    EXPECT_EQ(t.AsString("Key"), "d") << "cursor unchanged";

    // RowId gives the id of the row being edited and -1 for an appended row not yet posted.
    t.Edit();
    EXPECT_EQ(t.RowId(), 1) << "the row being edited";
    t.Cancel();
    t.Append();
    EXPECT_EQ(t.RowId(), -1) << "a new row has no position yet";
    t.Cancel();
}

// Two fresh tables never show the same count. The count rises on Open, Close and every real row
// change. Walking, choosing an index, key search, filtering, a cancelled append and an edit that
// writes an equal value leave it unchanged.
TEST(TableRows, ChangeCountGrowsWithEveryChangeOfTheRowsOnly)
{
    TDataPacketTable a, b;
    EXPECT_NE(a.ChangeCount(), b.ChangeCount()) << "two tables never show the same count";
    TempDir dir;
    const std::string file = dir.Dir() + "t.xml";
    {
        // Writes a one-row file and closes it, so the table below has rows to Open.
        TDataPacketTable t(file);
        Define(t);
        t.CreateDataSet();
        t.Append();
        t.SetString("Key", "a");
        t.Post();
        t.Close();
    }
    TDataPacketTable t(file);
    Define(t);
    uint64_t last = t.ChangeCount();
    // Reports whether the count rose since the last check, then makes the current count the new
    // baseline.
    auto grew = [&] {
        const bool more = t.ChangeCount() > last;
        last = t.ChangeCount();
        return more;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool changes;
    };
    const Step steps[] = {
        {"open", [&] { t.Open(); }, true},
        {"walk", [&] { t.First(); t.Next(); t.First(); }, false},
        {"choose an index", [&] { t.SetIndexName("indKey"); }, false},
        {"key search", [&] { t.FindKey({"a"}); }, false},
        {"filter", [&] { t.SetFilter("Key = 'a'"); t.SetFiltered(true); t.SetFiltered(false); }, false},
        {"edit without a change", [&] { t.Edit(); t.SetString("Key", "a"); t.Post(); }, false},
        {"edit", [&] { t.Edit(); t.SetString("Key", "b"); t.Post(); }, true},
        {"append", [&] { t.Append(); t.SetString("Key", "c"); t.Post(); }, true},
        {"cancelled append", [&] { t.Append(); t.Cancel(); }, false},
        {"delete", [&] { t.Delete(); }, true},
        {"empty", [&] { t.EmptyTable(); }, true},
        {"close", [&] { t.Close(); }, true},
        {"open again", [&] { t.Open(); }, true},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(grew(), s.changes) << s.what;
    }
}

// For each key, FindKey must agree with a linear walk for the first visible row carrying that key,
// both under the descending index and under the ascending order. Keys are only a to e with digits
// 0 to 3, so "zz" and every key with f or with 4 are absent. A miss must leave the cursor at 0.
TEST(TableKeySearch, OneTextKeyFindsTheFirstOfEqualRowsInEitherDirection)
{
    TDataPacketTable t;
    Define(t);
    t.CreateDataSet();
    const std::vector<Row> rows = MakeRows(5, 200);
    for (const Row& r : rows) {
        t.Append();
        Fill(t, r);
        t.Post();
    }
    t.Append();  // a null key: found by the empty key only
    t.SetString("Note", "null key");
    t.Post();
    for (const bool descending : {true, false}) {
        if (descending)
            t.SetIndexName("indKey");
        else
            t.SetOrderBy("Key");
        std::vector<std::string> keys = {"", "zz", "a", "a0"};
        for (char k = 'a'; k <= 'f'; ++k)
            for (int n = 0; n < 5; ++n)
                keys.push_back(std::string(1, k) + std::to_string(n));
        for (const std::string& key : keys) {
            // The first visible row in this order with that key, by walking.
            int expected = -1;
            // The null-key row reads as empty text, so the walk finds it for the key "".
            for (int p = 0; p < t.RecordCount() && expected < 0; ++p)
                if (t.StringAt(p, 0) == key)
                    expected = p;
            t.SetRecNo(0);
            EXPECT_EQ(t.FindKey({key}), expected >= 0) << key << (descending ? " descending" : " ascending");
            EXPECT_EQ(t.RecNo(), expected >= 0 ? expected : 0) << key;
        }
    }
}

// Each text is written as an r8 attribute in a hand-built file, and each value read must have the
// same bits as std::from_chars gives. The list covers signed zero, 2^53 and 2^53+1, the extremes,
// subnormals, long digit strings and 200 random shortest round-trip texts.
TEST(TableNumbers, StoredNumbersReadAsTheStandardConversionReadsThem)
{
    std::vector<std::string> texts = {"0",        "-0",        "0.1",          "1.",      ".5",     "-.5",
                                      "00012.50", "1e22",      "1e23",         "1E5",     "1e+3",   "1e-22",
                                      "1e-23",    "4.9e-324",  "1.7976931348623157e308", "9007199254740992",
                                      "9007199254740993",      "123456789012345678901",  "0.000000000000000000001",
                                      "2345.678912345678",     "-31300",  "0.00767",  "22820",  "12.5e-1"};
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(0.001, 5000.0);
    for (int i = 0; i < 200; ++i) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, value(rng));
        texts.emplace_back(buf, r.ptr);
    }
    TempDir dir;
    const std::string file = dir.Dir() + "numbers.xml";
    {
        std::ofstream out(file);
        out << "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
               "<FIELD attrname=\"V\" fieldtype=\"r8\"/></FIELDS></METADATA><ROWDATA>";
        for (const auto& t : texts)
            out << "<ROW V=\"" << t << "\"/>";
        out << "</ROWDATA></DATAPACKET>";
    }
    TDataPacketTable t(file);
    t.Open();
    ASSERT_EQ(t.RecordCount(), static_cast<int>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        double expected = 0;
        std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), expected);
        const double read = t.FloatAt(static_cast<int>(i), 0);
        // Bits are compared with memcmp, so -0 read as 0 would fail.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << texts[i] << " read as " << read;
    }
}

}  // namespace
}  // namespace kdv
