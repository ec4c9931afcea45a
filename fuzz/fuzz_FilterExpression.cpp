// libFuzzer target: the filter-expression parser. The first byte picks the user's
// decimal separator, the rest is the expression. Any text must either be refused with
// TableError or give an expression that binds to a small fixed table and filters it;
// the table's filtered rows must be exactly those the expression accepts on its own.
// The text is also used as a value: quoted with QuoteFilterText it must stay one value
// that matches exactly itself, whatever quotes or keywords it holds.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/DataPacketTable.h"
#include "platform/DecimalSeparator.h"
#include "platform/FilterExpression.h"

namespace {

using kdv::FieldType;
using kdv::FilterExpression;
using kdv::TableError;
using kdv::TDataPacketTable;
using kdv::fuzz::Check;

struct Row {
    const char* name;      // nullptr: null
    double speed;          // NaN: null
    double count;          // NaN: null
    int active;            // -1: null
    const char* torque;    // a text column holding numbers and other text
};

const double kNull = std::nan("");

const Row kRows[] = {
    { "MX-22", 3.5, 12, 1, "0.5" },
    { "mx-22", -1e-3, -4, 0, "abc" },
    { "O'Neil", 1e300, 0, -1, "" },
    { "", kNull, kNull, 1, "1e5" },
    { nullptr, 0, 2147483647, 0, nullptr },
    { "and", 2.5, 7, 1, " 7 " },
};
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

std::vector<kdv::FieldDef> Columns()
{
    return { { "Name", FieldType::Text, 16, {} }, { "Speed", FieldType::Number, 0, {} },
        { "Count", FieldType::Integer, 0, {} }, { "Active", FieldType::Boolean, 0, {} },
        { "Max Torque", FieldType::Text, 0, {} } };
}

/// One fixed row as the evaluator sees it.
class FixedRow : public kdv::FilterRow {
public:
    explicit FixedRow(const Row& row) : row_(row) { }
    bool IsNull(int column) const override
    {
        switch (column) {
        case 0: return row_.name == nullptr;
        case 1: return std::isnan(row_.speed);
        case 2: return std::isnan(row_.count);
        case 3: return row_.active < 0;
        default: return row_.torque == nullptr;
        }
    }
    double Number(int column) const override
    {
        if (IsNull(column))
            return 0;
        return column == 1 ? row_.speed : column == 2 ? row_.count : row_.active;
    }
    std::string_view Text(int column) const override
    {
        const char* text = column == 0 ? row_.name : row_.torque;
        return text ? text : "";
    }

private:
    const Row& row_;
};

/// A row with one given text in the "Name" column.
class NameRow : public kdv::FilterRow {
public:
    explicit NameRow(std::string_view name) : name_(name) { }
    bool IsNull(int) const override { return false; }
    double Number(int) const override { return 0; }
    std::string_view Text(int column) const override { return column == 0 ? name_ : std::string_view(); }

private:
    std::string_view name_;
};

TDataPacketTable& Table()
{
    // Never destroyed: an in-memory table has no file to be written to at exit.
    static TDataPacketTable* table = [] {
        auto* t = new TDataPacketTable;
        for (const auto& def : Columns())
            t->AddFieldDef(def.name, def.type, def.width);
        t->CreateDataSet();
        for (const Row& row : kRows) {
            t->Append();
            if (row.name)
                t->SetString("Name", row.name);
            if (!std::isnan(row.speed))
                t->SetFloat("Speed", row.speed);
            if (!std::isnan(row.count))
                t->SetFloat("Count", row.count);
            if (row.active >= 0)
                t->SetBoolean("Active", row.active != 0);
            if (row.torque)
                t->SetString("Max Torque", row.torque);
            t->Post();
        }
        return t;
    }();
    return *table;
}

void CheckQuotedValue(std::string_view text, char separator)
{
    const std::string quoted = kdv::QuoteFilterText(text);
    for (const char* op : { "=", "<>" }) {
        FilterExpression e = FilterExpression::Parse("Name " + std::string(op) + " " + quoted, separator);
        e.Bind(Columns());
        const bool equal = std::string_view(op) == "=";
        Check(e.Matches(NameRow(text)) == equal, "a quoted text compares as exactly itself");
        Check(e.Matches(NameRow(std::string(text) + "x")) != equal, "a quoted text is one value");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    kdv::SetUserDecimalSeparator(separator);

    CheckQuotedValue(text, separator);

    FilterExpression expression;
    try {
        expression = FilterExpression::Parse(text, separator);
    } catch (const TableError&) {
        bool refused = false;
        try {
            Table().SetFilter(text);
        } catch (const TableError&) {
            refused = true;
        }
        Check(refused, "the table refuses what the parser refuses");
        return 0;
    }
    FilterExpression copy = expression;  // copies and moves must stay usable
    FilterExpression moved = std::move(copy);
    bool bound = true;
    try {
        moved.Bind(Columns());
    } catch (const TableError&) {
        bound = false;
        Check(!moved.Bound() || moved.Empty(), "a failed bind leaves the expression unbound");
    }

    TDataPacketTable& table = Table();
    try {
        table.SetFilter(text);
    } catch (const TableError&) {
        Check(!bound, "the table accepts what binds to its columns");
        return 0;
    }
    Check(bound, "the table refuses what does not bind to its columns");
    table.SetFiltered(true);
    std::vector<std::string> expected;
    for (int r = 0; r < kRowCount; ++r) {
        const bool match = moved.Matches(FixedRow(kRows[r]));
        Check(!moved.Matches(FixedRow(kRows[r])) == !match, "a match does not change between calls");
        if (match)
            expected.push_back(kRows[r].name ? kRows[r].name : "");
    }
    std::vector<std::string> shown;
    for (table.First(); !table.Eof(); table.Next())
        shown.push_back(table.AsString("Name"));
    Check(shown == expected, "the table shows exactly the rows the expression accepts");
    table.SetFiltered(false);
    Check(table.RecordCount() == kRowCount, "switching the filter off shows every row again");
    return 0;
}
