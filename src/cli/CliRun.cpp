/*
 * Runs a project's mode and prints the candidates as text, CSV or JSON. CliRun parses the options,
 * silences the window services, opens the command catalog and calls RunOpen, which reads and
 * evaluates the project, copies the system result table in file order into a Table of Cells,
 * optionally appends a Controllers column by moving the result cursor over each row and loading
 * its detail, then sorts stably for the mode and renders. Controllers must be gathered before
 * sorting, because row indices still equal record numbers then. The previous services are restored
 * on every path after parsing.
 */
#include "cli/CliRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/AppInit.h"
#include "app/AppServices.h"
#include "app/AppUtils.h"
#include "catalog/AppXMLDataSource.h"
#include "cli/CliCommon.h"
#include "engine/AllClasses.h"
#include "engine/ProjectJson.h"
#include "engine/TypResult.h"
#include "model/Archive.h"
#include "model/KDVDocu.h"
#include "model/TypAbstractComp.h"
#include "platform/DataPacketTable.h"
#include "platform/NumberText.h"

namespace kdv::cli {

namespace {

// The text of a message of the language table, "$" replaced by the detail.
std::string MessageText(const std::string& key, const std::string& detail = {})
{
    // The caption of a text field keyed by the message key; an empty caption, or one equal to the
    // key, leaves the key itself, and a caption without "$" drops the detail.
    TTextField field(key);
    std::string text = field.GetCaption();
    if (text.empty() || text == key)
        text = key;
    return ReplaceAll(text, "$", detail);
}

int Fail(int status, const std::string& text)
{
    std::fprintf(stderr, "kdv-cli: %s\n", text.c_str());
    return status;
}

// The column of the controllers that fit each row, as the result detail finds them
// for the row under the grid's cursor; item numbers separated by blanks.
constexpr const char* kControllersColumn = "Controllers";

// One cell of the system result table.
struct Cell {
    // Starts null; a numeric cell keeps its value in value and leaves text empty, a text cell the
    // reverse.
    bool null = true;
    bool number = false;
    double value = 0;
    std::string text;
};

// Each row holds one cell per column in the same order; the Controllers column is appended to
// columns and to every row together.
struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;
};

Table ReadSystemResult(TDataPacketTable& t)
{
    Table table;
    for (const auto& def : t.FieldDefs())
        table.columns.push_back(def.name);
    // Walks the table in its current order, which RunOpen makes the file order by clearing the
    // index first.
    for (t.First(); !t.Eof(); t.Next()) {
        std::vector<Cell> row;
        for (const auto& def : t.FieldDefs()) {
            Cell c;
            // Every field type other than Text is read as a number through AsFloat.
            c.number = def.type != FieldType::Text;
            c.null = t.IsNull(def.name);
            if (c.number)
                c.value = t.AsFloat(def.name);
            else
                c.text = t.AsString(def.name);
            // An empty text counts as null, so it prints empty in text and CSV and as null in
            // JSON.
            if (!c.number && c.text.empty())
                c.null = true;
            row.push_back(std::move(c));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The mode's order: selection by usage rate descending, load calculator by
// reduction ascending, comparison by quality rate descending; ties keep the
// table's order.
void SortForMode(Table& table, int mode)
{
    // Any mode other than the load calculator and comparison sorts by UsageRate.
    const char* key = mode == modeLoadCalc ? "Reduction" : mode == modeCompare ? "QualityRate" : "UsageRate";
    const bool ascending = mode == modeLoadCalc;
    const auto it = std::find(table.columns.begin(), table.columns.end(), key);
    // Without the key column the rows stay in file order.
    if (it == table.columns.end())
        return;
    const size_t c = static_cast<size_t>(it - table.columns.begin());
    std::stable_sort(table.rows.begin(), table.rows.end(), [&](const auto& a, const auto& b) {
        // Null keys sort as 0 and stable_sort keeps file order among equals: usage rates 80, null,
        // 95 become 95, 80, null.
        const double x = a[c].null ? 0 : a[c].value, y = b[c].null ? 0 : b[c].value;
        return ascending ? x < y : x > y;
    });
}

std::string CellText(const Cell& c)
{
    if (c.null)
        return {};
    // Numbers get 15 significant digits with "." as the decimal sign.
    return c.number ? FormatGeneral(c.value, 15, '.') : c.text;
}

// A stored value as JSON shows it: whole numbers without a fraction, others as the
// shortest text of their 15 significant digits (a length rounded to 0.1 and kept
// as 38.800000000000004 prints as 38.8, as the grid shows it).
nlohmann::ordered_json JsonNumber(double value)
{
    // Below 9e15, under the 2^53 limit of exact whole doubles, a whole value becomes an integer:
    // 12.0 prints as 12.
    if (std::fabs(value) < 9.0e15 && value == std::floor(value))
        return static_cast<std::int64_t>(value);
    const auto parsed = ParseNumber(FormatGeneral(value, 15, '.'), '.');
    // When the formatted text does not parse back, the raw double is used.
    return parsed ? *parsed : value;
}

std::string CsvField(const std::string& text)
{
    // Quoted only when the field holds a comma, a quote, CR or LF; inner quotes are doubled, so
    // a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    return "\"" + ReplaceAll(text, "\"", "\"\"") + "\"";
}

std::string Render(const Table& table, int mode, const std::string& format)
{
    std::string out;
    if (format == "json") {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const auto& row : table.rows) {
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            for (size_t c = 0; c < table.columns.size(); ++c) {
                const Cell& cell = row[c];
                // Becomes an array of item numbers split at blanks: "A B" gives ["A","B"], an
                // empty text gives [].
                if (table.columns[c] == kControllersColumn) {
                    nlohmann::ordered_json items = nlohmann::ordered_json::array();
                    size_t start = 0;
                    while (start < cell.text.size()) {
                        const size_t end = std::min(cell.text.find(' ', start), cell.text.size());
                        items.push_back(cell.text.substr(start, end - start));
                        start = end + 1;
                    }
                    object[table.columns[c]] = std::move(items);
                } else if (cell.null)
                    object[table.columns[c]] = nullptr;
                else if (cell.number)
                    object[table.columns[c]] = JsonNumber(cell.value);
                else
                    object[table.columns[c]] = cell.text;
            }
            rows.push_back(std::move(object));
        }
        nlohmann::ordered_json document = {{"mode", mode}, {"rows", std::move(rows)}};
        // Invalid UTF-8 in a text is replaced instead of making dump throw.
        return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
    if (format == "csv") {
        for (size_t c = 0; c < table.columns.size(); ++c) {
            if (c)
                out += ',';
            out += CsvField(table.columns[c]);
        }
        // Header and rows end in CR LF.
        out += "\r\n";
        for (const auto& row : table.rows) {
            for (size_t c = 0; c < row.size(); ++c) {
                if (c)
                    out += ',';
                out += CsvField(CellText(row[c]));
            }
            out += "\r\n";
        }
        return out;
    }
    // Text: aligned columns, numbers to the right.
    std::vector<size_t> width(table.columns.size());
    // Each column is as wide as the longest of its header and its cell texts.
    for (size_t c = 0; c < table.columns.size(); ++c) {
        width[c] = table.columns[c].size();
        for (const auto& row : table.rows)
            width[c] = std::max(width[c], CellText(row[c]).size());
    }
    auto line = [&](const std::vector<std::string>& cells, const std::vector<bool>& right) {
        std::string text;
        for (size_t c = 0; c < cells.size(); ++c) {
            const std::string pad(width[c] - std::min(width[c], cells[c].size()), ' ');
            if (c)
                text += "  ";
            text += right[c] ? pad + cells[c] : cells[c] + pad;
        }
        // Trailing blanks are cut, so a left-aligned last column adds no padding.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text + "\n";
    };
    std::vector<bool> numeric(table.columns.size(), false);
    // Alignment follows the first row's cell kinds and applies to the header as well; the
    // Controllers cells are text, so that column is left-aligned.
    if (!table.rows.empty())
        for (size_t c = 0; c < table.columns.size(); ++c)
            numeric[c] = table.rows.front()[c].number;
    out += line(table.columns, numeric);
    for (const auto& row : table.rows) {
        std::vector<std::string> cells;
        for (const auto& cell : row)
            cells.push_back(CellText(cell));
        out += line(cells, numeric);
    }
    return out;
}

// Relies on table.rows still being in file order, so row index equals the record number given to
// SetRecNo; each row's cell is non-null even when no controller fits.
void AddControllers(Table& table, TDataPacketTable& results, TResultComponent& component, TAbstractComponent& root)
{
    component.GatherRequirements(root);
    TDataPacketTable* detail = DataSource()->SystemDetailTable();
    table.columns.push_back(kControllersColumn);
    for (size_t position = 0; position < table.rows.size(); ++position) {
        results.SetRecNo(static_cast<int>(position));
        component.LoadRowDetail();
        Cell cell;
        cell.null = false;
        // The detail table holds the controllers of the row under the result cursor after
        // LoadRowDetail.
        for (detail->First(); !detail->Eof(); detail->Next())
            cell.text += (cell.text.empty() ? "" : " ") + detail->AsString("ControlItemNr");
        table.rows[position].push_back(std::move(cell));
    }
}

int RunOpen(const std::string& project, const std::string& format, bool controllers)
{
    std::string error;
    auto document = ReadProjectFile(project, error);
    if (!document)
        return Fail(kRunUnreadable, MessageText("msg9", project) + (error.empty() ? "" : " (" + error + ")"));

    const int mode = document->GetMode();
    if (!document->IsKeyPanelDone())
        return Fail(kRunNotReady, std::string("the ") + (mode == modeSelection ? "load" : "motor")
                                      + " panel of this mode is not done; nothing was evaluated");
    if (mode < modeSelection || mode > modeCompare)
        return Fail(kRunUnreadable, "the project has no mode 1, 2 or 3");
    // A value the dialogs refuse gives status 2 with the project's name; any other evaluation
    // failure gives 1.
    if (!document->RunMode()) {
        // A value the dialogs would refuse makes the project itself unusable.
        if (document->EntryProblem())
            return Fail(kRunUnreadable, project + ": " + document->RunError());
        return Fail(kRunFailed, "the evaluation failed: " + document->RunError());
    }

    TDataPacketTable* result = DataSource()->SystemResultTable();
    if (!result)
        return Fail(kRunFailed, "the catalog has no result table");
    Table table;
    try {
        // Clearing the index gives file order, which AddControllers and the tie rule of
        // SortForMode both depend on.
        result->SetIndexName("");
        table = ReadSystemResult(*result);
    } catch (const TableError& e) {
        return Fail(kRunFailed, std::string("cannot read the results: ") + e.what());
    }
    // No rows gives status 3 with the language table's message.
    if (table.rows.empty())
        return Fail(kRunNoCandidate, MessageText("msg3"));
    if (controllers) {
        auto* component = dynamic_cast<TResultComponent*>(document->FindComponent("idResult"));
        if (!component)
            return Fail(kRunFailed, "the project has no result component");
        try {
            AddControllers(table, *result, *component, document->MainContainer());
        } catch (const std::exception& e) {
            return Fail(kRunFailed, std::string("cannot match the controllers: ") + e.what());
        }
    }
    SortForMode(table, mode);
    const std::string text = Render(table, mode, format);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return Fail(kRunFailed, "cannot write the rows");
    return 0;
}

}  // namespace

int CliRun(const std::vector<std::string>& arguments)
{
    std::vector<std::string> args = arguments;
    std::string db, format;
    bool controllers = false;
    try {
        db = TakeOption(args, "--db");
        format = TakeOption(args, "--format");
    } catch (const std::invalid_argument& e) {
        return Fail(kRunUnreadable, e.what());
    }
    // A flag without a value; only its first occurrence is removed, so a repeated one stays and
    // fails the argument count below.
    if (const auto it = std::find(args.begin(), args.end(), "--controllers"); it != args.end()) {
        controllers = true;
        args.erase(it);
    }
    if (format.empty())
        format = "text";
    if (format != "text" && format != "csv" && format != "json")
        return Fail(kRunUnreadable, "run: --format must be text, csv or json");
    // Exactly one positional argument, the project, must remain.
    if (args.size() != 1)
        return Fail(kRunUnreadable,
                    "usage: kdv-cli run PROJECT.vanto|FILE.json [--db DIR] [--format text|csv|json] [--controllers]");

    // The command prints its own texts: messages, progress and cancelling stay silent.
    auto previous = InstallServices(nullptr);
    std::string error;
    int status = 0;
    if (!OpenCommandCatalog(db, error)) {
        status = Fail(kRunFailed, error);
    } else {
        // The catalog is closed only on this branch, where it was opened.
        status = RunOpen(args[0], format, controllers);
        CloseCatalog();
    }
    // Restored whether or not the catalog opened.
    InstallServices(std::move(previous));
    return status;
}

}  // namespace kdv::cli
