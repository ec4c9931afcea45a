// Filter expressions: what they let through, what they refuse, and that a value can
// never change what an expression means.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/DataPacketTable.h"
#include "platform/DecimalSeparator.h"
#include "platform/FilterExpression.h"
#include "platform/NumberText.h"

namespace kdv {
namespace {

// Sets the user decimal separator for one test and restores the previous one in the destructor.
// This holds even when an ASSERT leaves the test early, so later tests see the separator
// unchanged.
class SeparatorGuard {
public:
    explicit SeparatorGuard(char separator) : saved_(UserDecimalSeparator()) { SetUserDecimalSeparator(separator); }
    ~SeparatorGuard() { SetUserDecimalSeparator(saved_); }

private:
    // The separator that was in force before construction.
    char saved_;
};

// Rows: Id, Name, UsageRate, Umax, Count, Flag, Code (nullptr = null).
void MakeResultTable(TDataPacketTable& t)
{
    // Clears any earlier field definitions so the table can be rebuilt from scratch, then defines
    // seven columns in the order that names[] below repeats.
    t.ClearFieldDefs();
    t.AddFieldDef("Id", FieldType::Integer);
    t.AddFieldDef("Name", FieldType::Text, 15);
    t.AddFieldDef("UsageRate", FieldType::Number);
    t.AddFieldDef("Umax", FieldType::Number);
    t.AddFieldDef("Count", FieldType::Integer);
    t.AddFieldDef("Flag", FieldType::Boolean);
    t.AddFieldDef("Code", FieldType::Text, 10);
    t.CreateDataSet();
    // The rows exercise quoting (O'Neil, x'y, and the injection-shaped name of row 4), nulls in
    // UsageRate, Count and Flag, and a text Code column holding numeric text, other text and an
    // empty string.
    const std::vector<std::vector<const char*>> rows = {
        {"0", "A", "49.95", "12", "1", "TRUE", "10"},
        {"1", "O'Neil", "60", "12.5", "2", "FALSE", "x'y"},
        {"2", "B", "80.08", "24", "3", nullptr, "2.5"},
        {"3", "A", nullptr, "6", nullptr, "TRUE", "abc"},
        {"4", "x' or '1'='1", "75", "48", "5", "FALSE", ""},
    };
    const char* names[] = {"Id", "Name", "UsageRate", "Umax", "Count", "Flag", "Code"};
    for (const auto& row : rows) {
        t.Append();
        // A nullptr leaves the field unset, so it stays null. Values are matched to columns by
        // position through names[].
        for (size_t c = 0; c < row.size(); ++c)
            if (row[c])
                t.SetString(names[c], row[c]);
        // Each row is posted before the next Append starts.
        t.Post();
    }
}

// Walks only the rows the current filter lets through and sorts their ids, so the expectations do
// not depend on row order.
std::vector<int> VisibleIds(TDataPacketTable& t)
{
    std::vector<int> ids;
    for (t.First(); !t.Eof(); t.Next())
        ids.push_back(t.AsInteger("Id"));
    std::sort(ids.begin(), ids.end());
    return ids;
}

// An expression and the sorted ids it must let through.
struct MatchCase {
    const char* expression;
    std::vector<int> ids;
};

class FilterMatches : public ::testing::TestWithParam<MatchCase> {};

// The separator is fixed to '.' so literals such as 49.95 parse. RecordCount must agree with the
// number of rows walked.
TEST_P(FilterMatches, LetsThroughExactlyTheExpectedRows)
{
    SeparatorGuard dot('.');
    TDataPacketTable t;
    MakeResultTable(t);
    t.SetFilter(GetParam().expression);
    t.SetFiltered(true);
    EXPECT_EQ(VisibleIds(t), GetParam().ids) << GetParam().expression;
    EXPECT_EQ(t.RecordCount(), static_cast<int>(GetParam().ids.size()));
}

// Worked example: in "Name='A' or Name='B' and Umax>30" the "and" is taken first, and row 2 (B,
// Umax 24) fails it, leaving rows 0 and 3. "Code>2" matches "10" and "2.5". The texts "x'y", "abc"
// and the empty string are not numbers, so those rows drop out. "UsageRate<>60" keeps row 3 even
// though its UsageRate is null.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterMatches,
    ::testing::Values(
        MatchCase{"", {0, 1, 2, 3, 4}},
        MatchCase{"   ", {0, 1, 2, 3, 4}},
        MatchCase{"Name='O''Neil'", {1}},
        MatchCase{"name = 'A'", {0, 3}},
        MatchCase{"[Name]='B'", {2}},
        MatchCase{"Name='a'", {}},  // text comparison is case-sensitive
        // Quote-breaking attempts are texts, not structure.
        MatchCase{"Name='x'' or ''1''=''1'", {4}},
        MatchCase{"Name='A'' or Name<>''A'", {}},
        MatchCase{"Code='x''y'", {1}},
        // Numbers compare numerically; nulls drop out of every comparison but "<>".
        MatchCase{"UsageRate>49.95", {1, 2, 4}},
        MatchCase{"UsageRate>=49.95 and UsageRate<=80.08", {0, 1, 2, 4}},
        MatchCase{"UsageRate<>60", {0, 2, 3, 4}},
        MatchCase{"not UsageRate=60", {0, 2, 3, 4}},
        MatchCase{"not (UsageRate=60)", {0, 2, 3, 4}},
        MatchCase{"UsageRate>'49.95'", {1, 2, 4}},
        MatchCase{"Umax>1E1", {0, 1, 2, 4}},
        MatchCase{"Umax>-1", {0, 1, 2, 3, 4}},
        MatchCase{"Umax<.7e1", {3}},
        MatchCase{"Count>=2 AND Count<5", {1, 2}},
        // "and" binds tighter than "or".
        MatchCase{"Name='A' or Name='B' and Umax>30", {0, 3}},
        MatchCase{"(Name='A' or Name='B') and Umax>10", {0, 2}},
        MatchCase{"Name='B' OR Name='A' AND Umax<10", {2, 3}},
        // A text column against a number: its text read as a number, else no match.
        MatchCase{"Code>2", {0, 2}},
        MatchCase{"Code=10", {0}},
        // Booleans: 0/1 or a quoted truth value.
        MatchCase{"Flag=1", {0, 3}},
        MatchCase{"Flag='false'", {1, 4}},
        MatchCase{"Flag<>1", {1, 2, 4}},
        MatchCase{"Name<'B'", {0, 3}}));

// The expression and a reason printed when it is not refused.
struct RefusedCase {
    const char* expression;
    const char* why;
};

class FilterRefused : public ::testing::TestWithParam<RefusedCase> {};

// Starts from a working filter (ids 0 and 3) with the cursor on the last visible row. A refused
// expression must then leave the filter text, the Filtered flag, the count and the cursor position
// all as they were.
TEST_P(FilterRefused, ThrowsAndLeavesFilterAndRowsAsTheyWere)
{
    SeparatorGuard dot('.');
    TDataPacketTable t;
    MakeResultTable(t);
    t.SetFilter("Name='A'");
    t.SetFiltered(true);
    t.Last();
    EXPECT_THROW(t.SetFilter(GetParam().expression), TableError) << GetParam().why;
    EXPECT_EQ(t.Filter(), "Name='A'");
    EXPECT_TRUE(t.Filtered());
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(VisibleIds(t), (std::vector<int>{0, 3}));
}

// Every case must throw TableError from SetFilter itself. That covers syntax errors as well as
// unknown columns and values that do not fit their column's type.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterRefused,
    ::testing::Values(RefusedCase{"Name='A", "unterminated text"},
                      RefusedCase{"Name='O'Neil'", "unescaped quote leaves trailing tokens"},
                      RefusedCase{"Name='x' or '1'='1'", "a text is no column"},
                      RefusedCase{"(Name='A'", "unbalanced parenthesis"},
                      RefusedCase{"Name='A')", "unbalanced parenthesis"},
                      RefusedCase{"Name=", "empty operand"},
                      RefusedCase{"='A'", "missing column"},
                      RefusedCase{"Name 'A'", "missing operator"},
                      RefusedCase{"Name=='A'", "doubled operator"},
                      RefusedCase{"Name='A' Name='B'", "trailing tokens"},
                      RefusedCase{"Name='A' and", "dangling and"},
                      RefusedCase{"and", "keyword alone"},
                      RefusedCase{"not", "keyword alone"},
                      RefusedCase{"Nope='A'", "unknown column"},
                      RefusedCase{"[Name='A'", "unclosed bracket"},
                      RefusedCase{"[]='A'", "empty bracket"},
                      RefusedCase{"UsageRate='abc'", "text that is no number for a number column"},
                      RefusedCase{"Flag='maybe'", "text that is no truth value"},
                      RefusedCase{"UsageRate>1.2.3", "malformed number"},
                      RefusedCase{"UsageRate>49,95", "comma while the separator is a point"},
                      RefusedCase{"Name='A'; drop", "stray character"},
                      RefusedCase{"Name=A", "bare word as a value"}));

// For each separator the expression is built as text with that separator. Worked example: the
// bounds are 49.90005 to 80.16008 for UsageRate and 5.994 to 48.048 for Umax. Only row 0 among the
// A rows passes, because row 3's null UsageRate drops out.
TEST(FilterExpressionTest, ResultGridExpressionWithEitherSeparator)
{
    for (char separator : {'.', ','}) {
        SeparatorGuard guard(separator);
        TDataPacketTable t;
        MakeResultTable(t);
        // Built the way the result component builds it: bounds widened by 0.999 / 1.001.
        auto T = [&](double v) { return FormatGeneral(v, 15, separator); };
        const std::string expression = "Name='A' and UsageRate>" + T(49.95 * 0.999) + " and UsageRate<" +
                                       T(80.08 * 1.001) + " and Umax>" + T(6 * 0.999) + " and Umax<" +
                                       T(48 * 1.001);
        t.SetFilter(expression);
        t.SetFiltered(true);
        EXPECT_EQ(VisibleIds(t), (std::vector<int>{0})) << expression;

        // Rows 0 (49.95, 12) and 1 (60, 12.5) pass. Row 2's Umax 24 and row 4's Umax 48 exceed
        // 12.5.
        t.SetFilter("UsageRate>" + T(49.9) + " and Umax<=" + T(12.5));
        EXPECT_EQ(VisibleIds(t), (std::vector<int>{0, 1})) << separator;
    }
}

// With ',' as the separator, "49,95" is a number, and no row passes: row 0 is not above 49.95 and
// row 1's 12.5 is not below 12.5. Point literals are still read as numbers. The quoted '60,5'
// becomes 60.5, and rows 0 and 1 are below it.
TEST(FilterExpressionTest, CommaSeparatorStillTakesPointNumbersAndQuotedCommaNumbers)
{
    SeparatorGuard comma(',');
    TDataPacketTable t;
    MakeResultTable(t);
    t.SetFiltered(true);
    t.SetFilter("UsageRate>49,95 and Umax<12,5");
    EXPECT_EQ(VisibleIds(t), (std::vector<int>{}));
    t.SetFilter("UsageRate>49.9 and Umax<24");
    EXPECT_EQ(VisibleIds(t), (std::vector<int>{0, 1}));
    t.SetFilter("UsageRate<'60,5'");
    EXPECT_EQ(VisibleIds(t), (std::vector<int>{0, 1}));
}

// QuoteFilterText wraps a text in quotes and doubles each inner quote, as the last check shows.
// Each quoted value may then match only rows whose Name equals it exactly, never more than one
// here.
TEST(FilterExpressionTest, QuotedValuesStayValues)
{
    SeparatorGuard dot('.');
    TDataPacketTable t;
    MakeResultTable(t);
    t.SetFiltered(true);
    for (const char* value : {"O'Neil", "x' or '1'='1", "A' or Name<>'"}) {
        t.SetFilter("Name=" + QuoteFilterText(value));
        ASSERT_LE(t.RecordCount(), 1) << value;
        for (t.First(); !t.Eof(); t.Next())
            EXPECT_EQ(t.AsString("Name"), value);
    }
    t.SetFilter("Name=" + QuoteFilterText("O'Neil"));
    EXPECT_EQ(VisibleIds(t), (std::vector<int>{1}));
    EXPECT_EQ(QuoteFilterText("it's"), "'it''s'");
}

// SetFilter stores the expression at once, but it only limits RecordCount while Filtered is on.
// Switching Filtered off keeps the expression.
TEST(FilterExpressionTest, FilterOnlyActsWhileFilteredIsOn)
{
    TDataPacketTable t;
    MakeResultTable(t);
    t.SetFilter("Name='B'");
    EXPECT_EQ(t.RecordCount(), 5);
    t.SetFiltered(true);
    EXPECT_EQ(t.RecordCount(), 1);
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_EQ(t.Filter(), "Name='B'");
}

// Post re-applies the filter to the posted row. The appended Umax 30 row joins and stays current,
// and editing row 2 down to Umax 5 removes it. The row with Umax 1 is stored but hidden, so the
// unfiltered count is 7.
TEST(FilterExpressionTest, PostedRowsJoinOrLeaveTheFilteredRows)
{
    TDataPacketTable t;
    MakeResultTable(t);
    t.SetFilter("Umax>20");
    t.SetFiltered(true);
    ASSERT_EQ(VisibleIds(t), (std::vector<int>{2, 4}));

    t.Append();
    t.SetInteger("Id", 5);
    t.SetFloat("Umax", 30);
    t.Post();
    EXPECT_EQ(t.AsInteger("Id"), 5);  // the appended row is current
    EXPECT_EQ(VisibleIds(t), (std::vector<int>{2, 4, 5}));

    ASSERT_TRUE(t.Locate("Id", "2"));
    t.Edit();
    t.SetFloat("Umax", 5);
    t.Post();
    EXPECT_EQ(VisibleIds(t), (std::vector<int>{4, 5}));

    t.Append();
    t.SetInteger("Id", 6);
    t.SetFloat("Umax", 1);
    t.Post();
    EXPECT_EQ(t.RecordCount(), 2);
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 7);
}

// Five thousand nested parentheses must be refused with TableError rather than crash, while fifty
// are accepted. A flat chain of 20001 "or" terms must still parse and filter, so the length of an
// expression alone is not refused.
TEST(FilterExpressionTest, DeepNestingIsRefusedNotACrash)
{
    TDataPacketTable t;
    MakeResultTable(t);
    const std::string deep = std::string(5000, '(') + "Id=1" + std::string(5000, ')');
    EXPECT_THROW(t.SetFilter(deep), TableError);
    std::string shallow = std::string(50, '(') + "Id=1" + std::string(50, ')');
    EXPECT_NO_THROW(t.SetFilter(shallow));
    std::string longChain = "Id=1";
    for (int i = 0; i < 20000; ++i)
        longChain += " or Id=1";
    t.SetFilter(longChain);
    t.SetFiltered(true);
    EXPECT_EQ(VisibleIds(t), (std::vector<int>{1}));
}

// Parse checks only syntax and leaves the expression unbound. Bind matches column names without
// regard to case (LONG NAME for [Long name]), throws on an unknown column, and stays unbound after
// such a failure.
TEST(FilterExpressionTest, ParseChecksSyntaxBindChecksColumns)
{
    FilterExpression e = FilterExpression::Parse("Width>3 and [Long name]='x'", '.');
    EXPECT_FALSE(e.Bound());
    std::vector<FieldDef> fields(2);
    fields[0].name = "Width";
    fields[0].type = FieldType::Number;
    fields[1].name = "Other";
    EXPECT_THROW(e.Bind(fields), TableError);
    EXPECT_FALSE(e.Bound());
    fields[1].name = "LONG NAME";
    e.Bind(fields);
    EXPECT_TRUE(e.Bound());
    EXPECT_TRUE(FilterExpression::Parse("", '.').Empty());
}

}  // namespace
}  // namespace kdv
