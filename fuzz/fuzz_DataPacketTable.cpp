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

/// An index names its columns in one text separated by ";", with blanks around the
/// names ignored: a column whose name holds ";" or such blanks cannot be named there.
bool Indexable(const std::string& name)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    return name.find(';') == std::string::npos && !blank(name.front()) && !blank(name.back());
}

/// Keys never rise along a descending index (nulls sort lowest; texts byte by byte).
void CheckDescending(TDataPacketTable& table, int column)
{
    const bool text = table.FieldDefs()[static_cast<size_t>(column)].type == FieldType::Text;
    for (int p = 1; p < table.RecordCount(); ++p) {
        if (text) {
            Check(table.StringAt(p - 1, column) >= table.StringAt(p, column), "text keys descend");
        } else if (!table.IsNullAt(p, column)) {
            Check(!table.IsNullAt(p - 1, column), "null keys come last");
            Check(table.FloatAt(p - 1, column) >= table.FloatAt(p, column), "number keys descend");
        }
    }
}

/// A descending index over the first column (and the second when there is one); each
/// row's own text key must be found again.
void IndexAndSearch(TDataPacketTable& table)
{
    const auto& defs = table.FieldDefs();
    if (!Indexable(defs[0].name))
        return;
    std::string fields = defs[0].name;
    if (defs.size() > 1 && Indexable(defs[1].name))
        fields += ";" + defs[1].name;
    try {
        table.AddIndex("ixFuzz", fields);
        table.SetIndexName("ixFuzz");
    } catch (const TableError&) {
        return;  // e.g. a column name holding ";"
    }
    Walk(table);
    CheckDescending(table, 0);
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
    try {
        (void)table.FindKey({ "", "", "" });  // more values than key columns
        Check(false, "a key search with too many values is refused");
    } catch (const TableError&) {
    }
    try {
        table.SetOrderBy(defs.back().name);
        Walk(table);
        (void)table.FindKeyPrefix("a");
    } catch (const TableError&) {
    }
    table.SetOrderBy("");
    table.SetIndexName("");
}

/// With an index in force, a copy of the first row is appended, must take its place in
/// the order and be found by its key, and is deleted again.
void AppendAndDelete(TDataPacketTable& table, const std::vector<std::vector<std::string>>& texts)
{
    if (!Indexable(table.FieldDefs()[0].name))
        return;
    try {
        table.AddIndex("ixFirst", table.FieldDefs()[0].name);
        table.SetIndexName("ixFirst");
    } catch (const TableError&) {
        return;
    }
    const int count = table.RecordCount();
    table.Append();
    for (int c = 0; c < table.FieldCount(); ++c) {
        try {
            table.SetStringAt(c, texts.empty() ? std::string() : texts[0][static_cast<size_t>(c)]);
        } catch (const TableError&) {
        }
    }
    table.Post();
    Check(table.RecordCount() == count + 1, "a posted row is shown");
    const std::string key = table.AsStringAt(0);
    const int at = table.RecNo();
    CheckDescending(table, 0);
    table.SetRecNo(at);
    table.Delete();
    Check(table.RecordCount() == count, "a deleted row is gone");
    CheckDescending(table, 0);
    if (table.FieldDefs()[0].type == FieldType::Text && count > 0 && !texts.empty())
        Check(table.FindKey({ key }), "the copied row's key is still found");
    table.SetIndexName("");
    Check(AllTexts(table) == texts, "appending and deleting a row leaves the others as they were");
}

/// A table the program changed either saves to a file that opens again with the
/// change, or refuses to save with TableError.
void ChangeSaveAndReopen(TDataPacketTable& table)
{
    const int count = table.RecordCount();
    table.Append();
    for (int c = 0; c < table.FieldCount(); ++c)
        table.SetStringAt(c, "1");  // a value every column type takes
    table.Post();
    try {
        table.Save();
    } catch (const TableError&) {
        return;
    }
    table.Close();
    try {
        table.Open();
    } catch (const TableError& e) {
        std::fprintf(stderr, "a changed and saved table does not open again: %s\n", e.what());
        std::abort();
    }
    Check(table.RecordCount() == count + 1, "the saved table holds the new row");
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
        AppendAndDelete(table, texts);
        ChangeSaveAndReopen(table);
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
