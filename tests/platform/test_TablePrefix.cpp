// Prefix search on a table's active order: the order-number search of the motor
// choice walks the block of rows whose number begins with the typed digits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DataPacketTable.h"

namespace kdv {
namespace {

// A table of item numbers and names, with a descending index on the numbers.
void Fill(TDataPacketTable& t, const std::vector<std::string>& items)
{
    // Field definitions are cleared first so the dataset is built from exactly these three
    // columns. Power is never set; it exists only so NeedsATextKeyInForce can order by a number
    // column.
    t.ClearFieldDefs();
    t.AddFieldDef("ItemNr", FieldType::Text, 15);
    t.AddFieldDef("Name", FieldType::Text, 30);
    t.AddFieldDef("Power", FieldType::Number);
    t.CreateDataSet();
    for (const std::string& item : items) {
        t.Append();
        t.SetString("ItemNr", item);
        t.SetString("Name", "motor " + item);
        t.Post();
    }
    // The index is added after all rows are posted and then made active, so every test starts on
    // indItemNr, whose order the cases expect to be descending.
    t.AddIndex("indItemNr", "ItemNr");
    t.SetIndexName("indItemNr");
}

// Returns empty when FindKeyPrefix fails; otherwise walks with Next from the row it found while
// ItemNr still starts with the prefix (rfind at position 0 is the starts-with test). This relies
// on the search landing on the first row of the block in the current order.
std::vector<std::string> PrefixBlock(TDataPacketTable& t, const std::string& prefix)
{
    std::vector<std::string> out;
    if (!t.FindKeyPrefix(prefix))
        return out;
    for (; !t.Eof() && t.AsString("ItemNr").rfind(prefix, 0) == 0; t.Next())
        out.push_back(t.AsString("ItemNr"));
    return out;
}

// The numbers compare as text, not as values. So "1999999" sorts below "2", and "22" sorts above
// "219999" because '2' > '1' at the second character. A duplicate "210000" and an empty key are
// included.
const std::vector<std::string> kItems = {"310001", "200000", "21", "299999", "2", "219999", "210000",
                                         "1999999", "3", "",       "2100",   "22",     "210000"};

struct Case {
    const char* what;
    const char* prefix;
    std::vector<std::string> descending;  // the block in index order
};

// "25" falls between "22" and "299999", and "2100001" is longer than any key, so neither begins
// any row. The empty prefix matches every row, with the empty key last in descending order.
const Case kCases[] = {
    {"one digit takes every number that begins with it", "2",
     {"299999", "22", "219999", "210000", "210000", "2100", "21", "200000", "2"}},
    {"two digits narrow the block", "21", {"219999", "210000", "210000", "2100", "21"}},
    {"a full number finds itself and its duplicate", "210000", {"210000", "210000"}},
    {"a prefix longer than every key finds nothing", "2100001", {}},
    {"a prefix between keys finds nothing", "25", {}},
    {"the highest block", "3", {"310001", "3"}},
    {"the lowest non-empty block", "1", {"1999999"}},
    {"the empty prefix takes the whole table", "",
     {"310001", "3", "299999", "22", "219999", "210000", "210000", "2100", "21", "200000", "2", "1999999", ""}},
};

TEST(TablePrefix, DescendingIndexWalksTheBlockOfEachPrefix)
{
    TDataPacketTable t;
    Fill(t, kItems);
    // One table serves every case; each PrefixBlock call searches again, so a case does not depend
    // on where the previous one left the cursor.
    for (const Case& c : kCases)
        EXPECT_EQ(PrefixBlock(t, c.prefix), c.descending) << c.what;
}

TEST(TablePrefix, AscendingOrderWalksTheSameBlockTheOtherWayRound)
{
    TDataPacketTable t;
    Fill(t, kItems);
    // Ordering by the same column ascending must give each block reversed, duplicates and empty
    // key included.
    t.SetOrderBy("ItemNr");
    for (const Case& c : kCases) {
        std::vector<std::string> ascending(c.descending.rbegin(), c.descending.rend());
        EXPECT_EQ(PrefixBlock(t, c.prefix), ascending) << c.what;
    }
}

TEST(TablePrefix, HiddenRowsAreSkippedAndAMissLeavesTheCursor)
{
    TDataPacketTable t;
    Fill(t, kItems);
    // The filter hides both "210000" rows and "21", leaving only the visible rows of the "21"
    // block.
    t.SetFilter("ItemNr <> '210000' and ItemNr <> '21'");
    t.SetFiltered(true);
    EXPECT_EQ(PrefixBlock(t, "21"), (std::vector<std::string>{"219999", "2100"}));

    // An exact search puts the cursor on a known row before the failing prefix search.
    ASSERT_TRUE(t.FindKey({"22"}));
    EXPECT_FALSE(t.FindKeyPrefix("4"));
    EXPECT_EQ(t.AsString("ItemNr"), "22") << "a failed search keeps the current row";
}

TEST(TablePrefix, NeedsATextKeyInForce)
{
    TDataPacketTable t;
    Fill(t, kItems);
    t.SetIndexName("");
    EXPECT_FALSE(t.FindKeyPrefix("2")) << "file order has no key";
    t.SetOrderBy("Power");
    EXPECT_FALSE(t.FindKeyPrefix("2")) << "a number column has no prefixes";
    t.SetOrderBy("");
    // Restoring the index makes the search succeed again, so the earlier failures came from the
    // order in force.
    t.SetIndexName("indItemNr");
    EXPECT_TRUE(t.FindKeyPrefix("2"));
}

}  // namespace
}  // namespace kdv
