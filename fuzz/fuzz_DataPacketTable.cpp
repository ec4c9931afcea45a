// libFuzzer target: the data-packet table reader. Any byte string written as a table
// file must either open or be refused with TableError - never crash, hang or leak.
// A table that opens is walked, read in every column and every form, indexed and
// searched, and saved to another file; that file must open again with the same
// columns and the same values.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/DataPacketTable.h"

namespace {

using kdv::FieldType;
using kdv::TableError;
using kdv::TDataPacketTable;
using kdv::fuzz::Check;

/// Reads the current row in every form; conversions that do not fit may throw.
void ReadCurrentRow(const TDataPacketTable& table)
{
    for (int c = 0; c < table.FieldCount(); ++c) {
        const std::string& name = table.FieldDefs()[static_cast<size_t>(c)].name;
        Check(table.FieldIndex(name) == c, "a column is found by its own name");
        (void)table.IsNull(name);
        Check(table.AsString(name) == table.AsStringAt(c), "text by name and by position agree");
        try {
            (void)table.AsFloat(name);
        } catch (const TableError&) {
        }
        try {
            (void)table.AsFloatAt(c);
        } catch (const TableError&) {
        }
        try {
            (void)table.AsInteger(name);
        } catch (const TableError&) {
        }
        (void)table.AsBoolean(name);
    }
}

/// Every row's texts in the current order.
std::vector<std::vector<std::string>> AllTexts(const TDataPacketTable& table)
{
    std::vector<std::vector<std::string>> rows;
    for (int p = 0; p < table.RecordCount(); ++p) {
        std::vector<std::string> row;
        for (int c = 0; c < table.FieldCount(); ++c) {
            row.push_back(table.StringAt(p, c));
            (void)table.IsNullAt(p, c);
            try {
                (void)table.FloatAt(p, c);
            } catch (const TableError&) {
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void Walk(TDataPacketTable& table)
{
    int seen = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        Check(table.RecNo() == seen, "the cursor counts the rows it walks");
        ReadCurrentRow(table);
        ++seen;
    }
    Check(seen == table.RecordCount(), "a walk visits every row once");
    for (table.Last(); !table.Bof(); table.Prior())
        --seen;
    Check(seen == 0, "a walk backwards visits every row once");
}

/// A descending index over the first column (and the second when there is one); each
/// row's own text key must be found again.
void IndexAndSearch(TDataPacketTable& table)
{
    const auto& defs = table.FieldDefs();
    std::string fields = defs[0].name;
    if (defs.size() > 1)
        fields += ";" + defs[1].name;
    try {
        table.AddIndex("ixFuzz", fields);
        table.SetIndexName("ixFuzz");
    } catch (const TableError&) {
        return;  // e.g. a column name holding ";"
    }
    Walk(table);
    const bool textKey = defs[0].type == FieldType::Text;
    for (int p = 0; p < table.RecordCount() && p < 64; ++p) {
        const std::string key = table.StringAt(p, 0);
        const bool found = table.FindKey({ key });
        if (textKey) {
            Check(found, "a row's own text key is found");
            Check(table.AsStringAt(0) == key, "the key search stops on a row with that key");
        }
        (void)table.FindKeyPrefix(key.substr(0, key.size() / 2));
        (void)table.Locate(defs[0].name, key);
    }
    (void)table.FindKey({ "", "" });
    try {
        table.SetOrderBy(defs.back().name);
        Walk(table);
        (void)table.FindKeyPrefix("a");
    } catch (const TableError&) {
    }
    table.SetOrderBy("");
    table.SetIndexName("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string in =
        kdv::fuzz::WriteScratch("in.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string out = (kdv::fuzz::ScratchDir() / "out.xml").string();

    std::vector<kdv::FieldDef> defs;
    std::vector<std::vector<std::string>> texts;
    bool saved = false;
    {
        TDataPacketTable table(in);
        try {
            table.Open();
        } catch (const TableError&) {
            Check(!table.Active(), "a refused file leaves the table closed");
            return 0;
        }
        Check(table.FieldCount() > 0, "an open table has columns");
        Check(!table.Modified(), "a table just opened is unchanged");
        defs = table.FieldDefs();
        texts = AllTexts(table);
        Walk(table);
        IndexAndSearch(table);
        Check(AllTexts(table) == texts, "searching changes no value and the file order comes back");
        try {
            table.SaveAs(out);
            saved = true;
        } catch (const TableError&) {
        }
        Check(!table.Modified(), "reading and searching change nothing");
    }
    if (!saved)
        return 0;

    TDataPacketTable again(out);
    try {
        again.Open();
    } catch (const TableError& e) {
        std::fprintf(stderr, "saved table does not open again: %s\n", e.what());
        std::abort();
    }
    const auto& reread = again.FieldDefs();
    Check(reread.size() == defs.size(), "the saved table has the same number of columns");
    for (size_t c = 0; c < defs.size(); ++c) {
        Check(reread[c].name == defs[c].name, "a saved column keeps its name");
        Check(reread[c].type == defs[c].type, "a saved column keeps its type");
        Check(reread[c].width == defs[c].width, "a saved column keeps its width");
    }
    Check(AllTexts(again) == texts, "the saved table holds the same values");
    return 0;
}
