/*
 * Prints the data sheet of one evaluated result row as text or JSON, failing with status 2 through
 * Error. CliSheet parses the options, silences the services and opens the command catalog; SheetOf
 * then reads and runs the project, moves the result cursor to the requested row of the mode's
 * order, loads its detail, collects every fitting controller and optionally locates one, after
 * which it builds the mode's data component. Sections reads that component's numbered field
 * sections into Section and Line values, and RenderText or RenderJson turns them into the output.
 * The catalog is closed and the previous services restored after SheetOf, even when it throws.
 */
#include "cli/CliSheet.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/AppInit.h"
#include "app/AppServices.h"
#include "catalog/AppXMLDataSource.h"
#include "cli/CliCommon.h"
#include "engine/AllClasses.h"
#include "engine/ProjectJson.h"
#include "engine/TypData.h"
#include "engine/TypResult.h"
#include "model/Archive.h"
#include "model/KDVDocu.h"
#include "platform/DataPacketTable.h"
#include "platform/NumberText.h"

namespace kdv::cli {

namespace {

// min and max are filled only for lines with withRange set; caption has its access-key marks
// removed.
struct Line {
    std::string id, caption, value, unit, min, max;
    bool withRange = false;
};

struct Section {
    std::string name;
    std::vector<Line> lines;
};

// Fields with the id NIL or dummy, or the caption NIL, stay off the sheet.
bool Shown(const TBasicField& f)
{
    return f.ID() != "NIL" && f.ID() != "dummy" && f.GetCaption() != "NIL";
}

// Window captions mark their access key with "&"; a sheet on paper has none.
std::string Plain(std::string text)
{
    // Every "&" goes: "&Speed" becomes "Speed".
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

Line LineOf(const TBasicField& f)
{
    return {f.ID(), Plain(f.GetCaption()), f.GetDisplayText(), f.GetUnitCaption(), {}, {}, false};
}

std::string RangeText(const TBasicField& f)
{
    // Empty when the field has no attribute or its caption is NIL, so a missing bound prints as
    // "-".
    return f.AttrFound() && f.GetCaption() != "NIL" ? f.GetDisplayText() : std::string();
}

// Fields are addressed as SectionStart(k) plus an offset; the sheet's sections come in a fixed
// order: identification (1), application (2), both motor sections (3, 4), gearhead (5), controller
// (6), sensors (7), load (8), supply (9) and drive (10, with labels in 11).
std::vector<Section> Sections(const TDataComponent& d, bool rotary, int mode)
{
    std::vector<Section> out;
    // Every shown field of section k becomes one line, in field order.
    auto plain = [&](const char* name, int k) {
        Section s{name, {}};
        for (int i = 0; i < d.SectionCount(k); ++i)
            if (const TBasicField* f = d.FieldAt(d.SectionStart(k) + i); f && Shown(*f))
                s.lines.push_back(LineOf(*f));
        out.push_back(std::move(s));
    };
    // The section holds three equal blocks: values, then minima, then maxima. With 12 fields, n is
    // 4: value i sits at start+i, its minimum at start+4+i, its maximum at start+8+i.
    auto ranged = [&](const char* name, int k) {
        Section s{name, {}};
        const int n = d.SectionCount(k) / 3;
        const int start = d.SectionStart(k);
        for (int i = 0; i < n; ++i) {
            const TBasicField* f = d.FieldAt(start + i);
            if (!f || !Shown(*f))
                continue;
            Line line = LineOf(*f);
            line.withRange = true;
            line.min = RangeText(*d.FieldAt(start + n + i));
            line.max = RangeText(*d.FieldAt(start + 2 * n + i));
            s.lines.push_back(std::move(line));
        }
        out.push_back(std::move(s));
    };
    // Labels: item number, name and description of gearhead, motor and controller.
    {
        Section s{"identification", {}};
        // A three-by-three block: item numbers at offsets 0 to 2, names at 3 to 5, the last part
        // at 6 to 8, each ordered gearhead, motor, controller; the motor's name (who 1, part 1)
        // sits at offset 4.
        const int start = d.SectionStart(1);
        const char* parts[] = {"item number", "name", "description"};
        for (int who = 0; who < 3; ++who)
            for (int part = 0; part < 3; ++part) {
                const int index = start + (part < 2 ? part * 3 + who : 6 + who);
                // Rows 7 to 9 hold the gearhead and motor descriptions and the controller's type.
                const TBasicField* f = d.FieldAt(index);
                if (!f)
                    continue;
                Line line = LineOf(*f);
                line.caption += std::string(" (") + (who == 2 && part == 2 ? "type" : parts[part]) + ")";
                // Parts with an empty value are left off; the caption gets its part in
                // parentheses, e.g. " (name)".
                if (!line.value.empty())
                    s.lines.push_back(std::move(line));
            }
        out.push_back(std::move(s));
    }
    plain("application", 2);
    ranged("motor data", 3);
    ranged("motor at operating conditions", 4);
    plain("gearhead", 5);
    plain("controller", 6);
    // Sensors: seven columns, each a heading and one entry per sensor.
    {
        Section s{"sensors", {}};
        const int count = d.SectionCount(7);
        // Seven columns of a heading plus one entry per sensor: 21 fields give 2 sensors, column
        // c's heading at start+c*3 and sensor r's value at start+c*3+1+r.
        const int sensors = count / 7 - 1;
        const int start = d.SectionStart(7);
        for (int r = 0; r < sensors; ++r)
            for (int c = 0; c < 7; ++c) {
                const TBasicField* heading = d.FieldAt(start + c * (sensors + 1));
                const TBasicField* value = d.FieldAt(start + c * (sensors + 1) + 1 + r);
                std::string caption = heading->GetText();
                // Leading blanks of the heading go; lines come sensor by sensor, each numbered
                // from #1, without the Shown check and without a unit.
                caption.erase(0, caption.find_first_not_of(' '));
                s.lines.push_back({value->ID(), caption + " #" + std::to_string(r + 1), value->GetText(), "", {}, {},
                                   false});
            }
        out.push_back(std::move(s));
    }
    // The section's title depends on the mode and on whether the load is rotary.
    plain(mode == modeCompare ? "foreign drive" : rotary ? "load" : "load (linear)", 8);
    plain("supply", 9);
    // Drive elements: values under the element's caption.
    {
        Section s{"drive", {}};
        std::vector<std::string> labels;
        labels.reserve(static_cast<size_t>(d.SectionCount(11)));
        // Section 11 holds one label per field of section 10, matched by index.
        for (int i = 0; i < d.SectionCount(11); ++i)
            labels.push_back(d.FieldAt(d.SectionStart(11) + i)->GetCaption());
        std::string element;
        for (int i = 0; i < d.SectionCount(10); ++i) {
            const TBasicField* f = d.FieldAt(d.SectionStart(10) + i);
            // A non-empty label starts a new element that carries over to the following fields
            // until the next label: labels "Belt", "", "" prefix all three fields with "Belt: ".
            // Hidden fields still advance the element.
            if (i < static_cast<int>(labels.size()) && !labels[static_cast<size_t>(i)].empty())
                element = labels[static_cast<size_t>(i)];
            if (!Shown(*f))
                continue;
            Line line = LineOf(*f);
            if (!element.empty())
                line.caption = element + ": " + line.caption;
            s.lines.push_back(std::move(line));
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::string RenderText(const std::vector<Section>& sections, const std::vector<std::string>& controllers, int row)
{
    std::string out = "data sheet of row " + std::to_string(row) + "\n";
    // Controllers are joined with ", ", or "none" when the row has none.
    out += "fitting controllers: " + (controllers.empty() ? std::string("none") : std::string());
    for (size_t i = 0; i < controllers.size(); ++i)
        out += (i ? ", " : "") + controllers[i];
    out += "\n";
    for (const Section& s : sections) {
        // Empty sections are left out of the text; the JSON form keeps them.
        if (s.lines.empty())
            continue;
        out += "\n[" + s.name + "]\n";
        size_t width = 0;
        for (const Line& l : s.lines)
            width = std::max(width, l.caption.size());
        for (const Line& l : s.lines) {
            std::string text = "  " + l.caption + std::string(width - std::min(width, l.caption.size()) + 2, ' ')
                               + l.value + (l.unit.empty() ? "" : " " + l.unit);
            // A range is shown only on ranged lines with at least one bound, a missing bound as
            // "-".
            if (l.withRange && (!l.min.empty() || !l.max.empty()))
                text += "   (min " + (l.min.empty() ? "-" : l.min) + ", max " + (l.max.empty() ? "-" : l.max) + ")";
            out += text + "\n";
        }
    }
    return out;
}

std::string RenderJson(const std::vector<Section>& sections, const std::vector<std::string>& controllers, int row,
                       int mode)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Section& s : sections) {
        nlohmann::ordered_json lines = nlohmann::ordered_json::array();
        for (const Line& l : s.lines) {
            nlohmann::ordered_json o = {{"id", l.id}, {"caption", l.caption}, {"value", l.value}, {"unit", l.unit}};
            // Ranged lines always carry min and max keys, empty strings included.
            if (l.withRange) {
                o["min"] = l.min;
                o["max"] = l.max;
            }
            lines.push_back(std::move(o));
        }
        list.push_back({{"section", s.name}, {"fields", std::move(lines)}});
    }
    nlohmann::ordered_json doc = {
        {"mode", mode}, {"row", row}, {"controllers", controllers}, {"sections", std::move(list)}};
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

int SheetOf(const std::string& project, int row, const std::string& controller, const std::string& format)
{
    std::string error;
    auto document = ReadProjectFile(project, error);
    if (!document)
        return Error("cannot read " + project + (error.empty() ? "" : ": " + error));
    const int mode = document->GetMode();
    if (!document->IsKeyPanelDone())
        return Error(std::string("the ") + (mode == modeSelection ? "load" : "motor")
                     + " panel of this mode is not done; nothing was evaluated");
    if (mode < modeSelection || mode > modeCompare)
        return Error("the project has no mode 1, 2 or 3");
    if (!document->RunMode())
        return Error("the evaluation failed: " + document->RunError());
    auto* result = dynamic_cast<TResultComponent*>(document->FindComponent("idResult"));
    TDataPacketTable* table = DataSource()->SystemResultTable();
    if (!result || !table)
        return Error("the project has no result component");
    try {
        // Rows count from 0 in the order `run` prints, as for `diagram`.
        const auto position = PositionInModeOrder(*table, mode, row);
        if (!position)
            return Error("row " + std::to_string(row) + " does not exist; the run gave "
                         + std::to_string(table->RecordCount()) + " rows");
        // LoadRowDetail below reads the row under this cursor.
        table->SetRecNo(*position);
    } catch (const std::exception& e) {
        return Error(std::string("cannot read the results: ") + e.what());
    }

    TAbstractComponent& root = document->MainContainer();
    result->GatherRequirements(root);
    result->LoadRowDetail();
    std::vector<std::string> controllers;
    TDataPacketTable* detail = DataSource()->SystemDetailTable();
    try {
        // Every fitting controller is collected before Locate moves the detail cursor onto the
        // named one.
        for (detail->First(); !detail->Eof(); detail->Next())
            controllers.push_back(detail->AsString("ControlItemNr"));
        if (!controller.empty()) {
            if (!detail->Locate("ControlItemNr", controller))
                return Error("controller " + controller + " does not fit row " + std::to_string(row));
            result->SelectDetailGrid();
        } else {
            result->SelectResultGrid();
        }
    } catch (const std::exception& e) {
        return Error(std::string("cannot read the controllers: ") + e.what());
    }
    // Runs after the grid choice and before the data component is built from the result component.
    result->UpdateReadingLimits();
    auto sheet = CreateDataComponent(mode, root, *result);
    // The data component's IsRotaryLoad answer picks the title of the load section.
    const auto sections = Sections(*sheet, sheet->IsRotaryLoad(), mode);
    const std::string text =
        format == "json" ? RenderJson(sections, controllers, row, mode) : RenderText(sections, controllers, row);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return Error("cannot write the sheet");
    return 0;
}

}  // namespace

int CliSheet(const std::vector<std::string>& arguments)
{
    std::vector<std::string> args = arguments;
    std::string rowText, controller, format, db;
    try {
        rowText = TakeOption(args, "--row");
        controller = TakeOption(args, "--controller");
        format = TakeOption(args, "--format");
        db = TakeOption(args, "--db");
    } catch (const std::invalid_argument& e) {
        return Error(e.what());
    }
    if (format.empty())
        format = "text";
    if (format != "text" && format != "json")
        return Error("sheet: --format must be text or json");
    // The row must be a non-negative whole number: "2" passes, "2.5" and "-1" give the usage text.
    const auto row = ParseNumber(rowText, '.');
    if (args.size() != 1 || !row || *row < 0 || *row != static_cast<int>(*row))
        return Error("usage: kdv-cli sheet PROJECT.vanto|FILE.json --row N [--controller ITEMNR] "
                     "[--format text|json] [--db DIR]");

    // The command prints its own texts: messages and progress stay silent.
    auto previous = InstallServices(nullptr);
    std::string error;
    int status = 0;
    if (!OpenCommandCatalog(db, error)) {
        status = Error(error);
    } else {
        try {
            // Any exception escaping SheetOf gives status 2 with a "sheet: " prefix, and the
            // catalog is still closed below.
            status = SheetOf(args[0], static_cast<int>(*row), controller, format);
        } catch (const std::exception& e) {
            status = Error(std::string("sheet: ") + e.what());
        }
        CloseCatalog();
    }
    InstallServices(std::move(previous));
    return status;
}

}  // namespace kdv::cli
