/*
 * Draws the operating-range diagram of one evaluated result row into a picture file. CliDiagram
 * parses the arguments into Options, opens the command catalog and hands over to DrawRow, which
 * reads and runs the project, maps the requested row from the mode's order to its file position,
 * moves the result table's cursor there and loads that row's detail. DrawRow then selects either
 * the result grid or, for a named controller located in the detail table, the detail grid, and
 * DrawAndWrite paints the result component on a white image and saves it as PNG, JPEG or both. The
 * catalog is closed after DrawRow whatever status it returns.
 */
#include "cli/CliDiagram.h"

#include "app/AppInit.h"
#include "catalog/AppDataSource.h"
#include "cli/CliCommon.h"
#include "cli/CliRun.h"
#include "engine/TypResult.h"
#include "graph/Canvas.h"
#include "graph/TypGraph.h"
#include "model/Checked.h"
#include "model/KDVDocu.h"
#include "platform/DataPacketTable.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

// The pictures are drawn through the Qt canvas; a kdv-cli built without the Qt side
// (kdvqt) still knows the command and says that it cannot draw.
#if __has_include(<QImage>)
#define KDV_CLI_PICTURES 1
#include "qt/JpegWriter.h"
#include "qt/QtCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#endif

namespace kdv::cli {

namespace {

constexpr int kDefaultWidth = 750; // the size of the saved and printed diagram
constexpr int kDefaultHeight = 340;
// Upper bound for each side given with --size; the lower bound of 100 pixels is written out in
// ParseArguments.
constexpr int kMaxSide = 10000;

// Same output as Error, but with the caller's status, so this command can return the exit statuses
// of `run` (1 to 4) instead of always 2.
int Fail(int status, const std::string& text)
{
    std::fprintf(stderr, "kdv-cli: %s\n", text.c_str());
    return status;
}

// Filled by ParseArguments; row stays -1 until a valid --row is read, and an empty png or jpeg
// means no file of that kind is written.
struct Options {
    std::string project;
    int row = -1;
    std::string controller;
    std::string png;
    std::string jpeg;
    std::string db;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
};

// Only plain digits are accepted, at most nine of them, so std::stoi cannot overflow (999999999
// fits an int); a sign, a blank or an empty text gives none. "0012" gives 12.
std::optional<int> WholeNumber(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

// Reads the arguments; an empty result text means they are fine.
std::string ParseArguments(std::vector<std::string> args, Options& o)
{
    // Kept as text because they are checked only after every option has been taken off the
    // arguments.
    std::string row, size;
    try {
        // Each call removes its option and value from args, so only positional arguments remain
        // afterwards; a repeated option or a missing value ends parsing with the exception's text.
        row = TakeOption(args, "--row");
        o.controller = TakeOption(args, "--controller");
        o.png = TakeOption(args, "--png");
        o.jpeg = TakeOption(args, "--jpeg");
        size = TakeOption(args, "--size");
        o.db = TakeOption(args, "--db");
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    // The one leftover must be the project path; an unknown option also stays in args and fails
    // here.
    if (args.size() != 1)
        return "usage: kdv-cli diagram PROJECT.vanto|FILE.json --row N [--controller ITEMNR] [--png FILE] [--jpeg "
               "FILE] [--size WxH] [--db DIR]";
    o.project = args[0];
    // An absent --row leaves an empty text, which WholeNumber refuses, so --row is required.
    const auto n = WholeNumber(row);
    if (!n)
        return "diagram: --row needs a row number from 0";
    o.row = *n;
    if (o.png.empty() && o.jpeg.empty())
        return "diagram: give --png FILE or --jpeg FILE (or both)";
    if (!size.empty()) {
        // Split at the first x or X: "800x600" gives 800 and 600; "800" has no x and fails;
        // "800x600x2" fails because "600x2" is not all digits.
        const auto x = size.find_first_of("xX");
        const auto w = x == std::string::npos ? std::nullopt : WholeNumber(size.substr(0, x));
        const auto h = x == std::string::npos ? std::nullopt : WholeNumber(size.substr(x + 1));
        if (!w || !h || *w < 100 || *h < 100 || *w > kMaxSide || *h > kMaxSide)
            return "diagram: --size must be WIDTHxHEIGHT, each from 100 to 10000 pixels";
        o.width = *w;
        o.height = *h;
    }
    return {};
}


#ifdef KDV_CLI_PICTURES
// Texts need the toolkit's fonts, which need a GUI application; without a display
// it runs on the offscreen platform.
std::unique_ptr<QGuiApplication> EnsureGuiApplication()
{
    // When an application object already exists none is made and null is returned, so the caller's
    // pointer owns nothing and the existing one is left alone.
    if (QCoreApplication::instance())
        return nullptr;
    // The offscreen platform is set only when the user has not chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps referring to argc and argv for as long as it exists.
    static int argc = 1;
    static char name[] = "kdv-cli";
    static char* argv[] = { name, nullptr };
    return std::make_unique<QGuiApplication>(argc, argv);
}

int DrawAndWrite(TResultComponent& result, const Options& o)
{
    // Held until the function returns, so the application outlives both the drawing and the file
    // writing.
    auto app = EnsureGuiApplication();
    QImage image(o.width, o.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        try {
            result.DrawRowDiagram(canvas, true);
        } catch (const GraphError& e) {
            // Drawing faults of both kinds end the command with status 1 before any file is
            // written.
            return Fail(kRunFailed, std::string("diagram: cannot draw: ") + e.what());
        } catch (const CalcError& e) {
            return Fail(kRunFailed, std::string("diagram: cannot draw: ") + e.what());
        }
    }
    QString error;
    if (!o.png.empty() && !WritePng(image, QString::fromStdString(o.png), &error))
        return Fail(kRunFailed, "diagram: " + error.toStdString());
    // Written after the PNG; when the PNG fails, no JPEG is attempted.
    if (!o.jpeg.empty() && !WriteJpeg(image, QString::fromStdString(o.jpeg), 100, &error))
        return Fail(kRunFailed, "diagram: " + error.toStdString());
    return 0;
}
#else
int DrawAndWrite(TResultComponent&, const Options&)
{
    // The project is still read and evaluated before this status is returned.
    return Fail(kRunFailed, "diagram: this kdv-cli was built without picture output (kdvqt)");
}
#endif

int DrawRow(const Options& o)
{
    std::string error;
    auto document = ReadProjectFile(o.project, error);
    if (!document)
        return Fail(kRunUnreadable, "cannot read " + o.project + (error.empty() ? "" : " (" + error + ")"));
    // Read before the key-panel check because its message names the panel by mode: "load" in
    // selection mode, "motor" otherwise.
    const int mode = document->GetMode();
    if (!document->IsKeyPanelDone())
        return Fail(kRunNotReady,
            std::string("the ") + (mode == modeSelection ? "load" : "motor")
                + " panel of this mode is not done; nothing was evaluated");
    if (mode < modeSelection || mode > modeCompare)
        return Fail(kRunUnreadable, "the project has no mode 1, 2 or 3");
    if (!document->RunMode())
        return Fail(kRunFailed, "the evaluation failed: " + document->RunError());

    // Both are filled by RunMode; the row's position is looked up in this system result table.
    auto* result = dynamic_cast<TResultComponent*>(document->FindComponent("idResult"));
    TDataPacketTable* table = DataSource()->SystemResultTable();
    if (!result || !table)
        return Fail(kRunFailed, "the project has no result component");
    std::optional<int> position;
    try {
        // An empty result table gives status 3 before any row is looked up.
        if (table->RecordCount() == 0)
            return Fail(kRunNoCandidate, "the run found no candidate");
        // o.row counts in the mode's order as `run` prints it; the returned position is the row's
        // index in file order, which SetRecNo needs.
        position = PositionInModeOrder(*table, mode, o.row);
        if (!position)
            return Fail(kRunUnreadable,
                "diagram: there is no row " + std::to_string(o.row) + " (the run gave "
                    + std::to_string(table->RecordCount()) + ")");
        // The detail reads the row under the table's cursor, as under the grid's.
        result->GatherRequirements(document->MainContainer());
        table->SetRecNo(*position);
        // Fills the system detail table with the controllers that fit this row; the --controller
        // lookup below searches it.
        result->LoadRowDetail();
    } catch (const TableError& e) {
        return Fail(kRunFailed, std::string("cannot read the results: ") + e.what());
    }

    if (o.controller.empty()) {
        result->SelectResultGrid();
    } else {
        TDataPacketTable* detail = DataSource()->SystemDetailTable();
        bool found = false;
        try {
            // A missing detail table or a table error counts as not found, giving status 2.
            found = detail && detail->Locate("ControlItemNr", o.controller);
        } catch (const TableError&) {
            found = false;
        }
        if (!found)
            return Fail(kRunUnreadable,
                "diagram: controller " + o.controller + " is not among those that fit row "
                    + std::to_string(o.row));
        // Locate left the detail cursor on the named controller before this grid is selected for
        // drawing.
        result->SelectDetailGrid();
    }
    return DrawAndWrite(*result, o);
}

} // namespace

// Bad arguments give status 2 and a catalog that does not open gives 1, both before any project is
// read.
int CliDiagram(const std::vector<std::string>& args)
{
    Options o;
    const std::string problem = ParseArguments(args, o);
    if (!problem.empty())
        return Fail(kRunUnreadable, problem);

    std::string error;
    if (!OpenCommandCatalog(o.db, error))
        return Fail(kRunFailed, error);
    const int status = DrawRow(o);
    CloseCatalog();
    return status;
}

} // namespace kdv::cli
