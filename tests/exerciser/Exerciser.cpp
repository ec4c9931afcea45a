/*
 * Drives the running program's windows with seeded random user actions (clicks, typing, keys, menu
 * choices, file-dialog answers) and checks after each one that the program is still consistent.
 * Start seeds a private home with projects and damaged files and opens the program. Run repeats
 * MainStep until the action budget is spent or a finding stops the session. Finish closes the main
 * window and Report prints the findings. Every action passes through Act, which logs it, sets the
 * answer for any message, arms a timer-driven Poll that drives modal windows and popups opened
 * meanwhile, and then runs the light or full checks. Saved projects are snapshotted, reopened and
 * compared.
 */
#include "Exerciser.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "ActionLog.h"
#include "app/AppInit.h"
#include "app/AppServices.h"
#include "catalog/AppDataSource.h"
#include "engine/ProjectJson.h"
#include "model/KDVDocu.h"
#include "model/TypAbstractComp.h"
#include "model/TypComponent.h"
#include "model/TypComposite.h"
#include "platform/DataPacketTable.h"
#include "platform/DecimalSeparator.h"
#include "ui/DlgSelProg.h"
#include "ui/FaultGuard.h"
#include "ui/FrmHelpXML.h"
#include "ui/FrmMain.h"
#include "ui/KdvProgram.h"
#include "ui/QtAppServices.h"
#include "ui/ResultGridModel.h"
#include "ui/ScriptedServices.h"
#include "ui/UiTestKit.h"

namespace kdv::exer {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------
// Qt's own warnings: the item-model checker's are findings, the rest are listed.

namespace {

// Messages of the qt.modeltest category at warning level or above; CheckLight turns each into a
// finding and then empties the list.
std::vector<std::string> modelWarnings;
// Other Qt warnings and critical messages, keyed by their first 160 characters so repeats with
// differing tails group together; Report lists them with counts, and they never become findings.
std::map<std::string, int> otherWarnings;
// The handler that RunExerciser replaced, restored when the session ends; only fatal messages are
// passed on to it.
QtMessageHandler previousHandler = nullptr;

// Sorts every Qt message into one of the two collections above; debug and info messages outside
// the model checker's category are dropped here.
void CollectQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QStringLiteral("This plugin does not support")))
        return;  // the offscreen platform cannot raise windows; nothing to learn
    // The category is a C string, so it is compared as a std::string and not by pointer.
    if (context.category && std::string(context.category) == "qt.modeltest") {
        if (type != QtDebugMsg && type != QtInfoMsg)
            modelWarnings.push_back(text.toStdString());
        return;
    }
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        // Truncating to 160 characters makes messages that differ only in a long tail share one
        // counter.
        ++otherWarnings[text.left(160).toStdString()];
        return;
    }
    // Fatal messages still reach the previous handler; every other type stops in this function.
    if (type == QtFatalMsg && previousHandler)
        previousHandler(type, context, text);
}

// Faults the team knows, recognised by their symptom. Those still open are counted
// and tolerated (unless --strict), so a session goes on to find others; a fixed one
// that shows up again is a finding like any other.
enum Known {
    // Numbers of the faults KnownText describes; kNotKnown marks a finding that matches none of
    // them.
    kNotKnown = 0,
    kStaleDetail = 1,
    kModeSwitchSave = 2,
    kRmsCreep = 3,
    kRefusedNameHides = 4,
    kTranslatedFilter = 5
};

// Only 3, 4 and 5 are still open; AddFinding tolerates only those, so a 1 or 2 that shows up again
// is reported even without strict mode.
bool KnownIsOpen(int known)
{
    return known == kRmsCreep || known == kRefusedNameHides || known == kTranslatedFilter;
}

// The text printed in Report and the log for a known fault; kNotKnown and unlisted numbers give an
// empty string.
const char* KnownText(int known)
{
    switch (known) {
    case kStaleDetail:
        return "fixed 1: an empty result list leaves the controller grid stale (a click on it throws)";
    case kModeSwitchSave:
        return "fixed 2: saving when asked during a mode switch saves the new mode with the old content";
    case kRmsCreep:
        return "reported 3: the RMS of a cyclic load entered directly creeps up with every evaluation, so a "
               "reopened selection can show other usage rates";
    case kRefusedNameHides:
        return "reported 4: opening a file whose name is not a project's hides the results of the document "
               "that stays open";
    case kTranslatedFilter:
        return "reported 5: a value filter on a translated column (brushes, availability, motor name) is saved "
               "in the language of the moment and matches nothing when the project is opened in another";
    default:
        return "";
    }
}

// Only the stale-detail fault is recognised from a guard's fault text, and only when both
// substrings occur. The other known faults are told apart from program state in CheckModel,
// CheckFull and VerifyLoad.
int ClassifyFault(const std::string& text)
{
    if (text.find("is outside table") != std::string::npos && text.find("sysdetail") != std::string::npos)
        return kStaleDetail;
    return kNotKnown;
}

/// The load of the selection is cyclic with its RMS and peak entered directly (no
/// motion segments): every evaluation writes a slightly larger RMS back into it.
bool DirectCyclicLoad(const TKDVDocu& docu)
{
    // Chooses the rotary or translational load by the document's kind. cyclic stays -1 when that
    // load is missing or has no OpMode field.
    const bool rotary = docu.IsRotary();
    auto* load = dynamic_cast<TKDVComponent*>(docu.FindComponent(rotary ? "idLoadRota" : "idLoadTrans"));
    const int cyclic = load ? load->IndexOfField("OpMode") : -1;
    const TKDVContainer& segments = rotary ? docu.MotionListRota() : docu.MotionListTrans();
    // The checks short-circuit in this order: cyclic >= 0 can only hold when load was found, so
    // GetBool is never called on a null load. The result is true only in selection mode with no
    // motion segments.
    return docu.GetMode() == modeSelection && cyclic >= 0 && load->GetBool(cyclic) && segments.MemberCount() == 0;
}

/// The constant torque (force) of the load's endless phase: the RMS the last
/// evaluation started from when the load is cyclic with direct values (NaN else).
double EndlessPhaseLoad(const TKDVDocu& docu)
{
    // Looks up the constant-load array of the same load kind that DirectCyclicLoad checks.
    const bool rotary = docu.IsRotary();
    auto* load = dynamic_cast<TKDVComponent*>(docu.FindComponent(rotary ? "idLoadRota" : "idLoadTrans"));
    auto* phases = load ? dynamic_cast<TDoubleArray*>(load->FieldByName(rotary ? "arrMLconst" : "arrFLconst")) : nullptr;
    // Gives item 1 only when the array has exactly two items; for {a, b} the result is b. Any
    // other case gives NaN, and VerifyLoad's isnan tests then skip the RMS comparison.
    return DirectCyclicLoad(docu) && phases && phases->Count() == 2 ? phases->GetItem(1)
                                                                     : std::numeric_limits<double>::quiet_NaN();
}

/// A value filter on a column whose texts follow the display language.
bool FiltersTranslatedText(const std::array<std::string, TMainView::kValueSlots>& terms)
{
    // A filter term counts when it begins with one of the three column prefixes (rfind at position
    // 0 is a prefix test): "Brushes=yes" matches, "MotorNr=1" does not.
    for (const std::string& term : terms)
        for (const char* column : {"Brushes=", "Available=", "MotorName="})
            if (term.rfind(column, 0) == 0)
                return true;
    return false;
}

/// The name a log line gives a widget: its object name, else its class and text.
std::string Name(const QWidget* w)
{
    // A null widget gives "(none)". An unnamed widget falls back to its class name without
    // namespaces, and a button adds its text with the '&' mnemonic markers removed, so an unnamed
    // QPushButton labelled "&OK" gives "QPushButton 'OK'".
    if (!w)
        return "(none)";
    QString name = w->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(w->metaObject()->className());
        // Keeps only what follows the last "::", so "ns::Cls" becomes "Cls".
        const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
        if (colons >= 0)
            name = name.mid(colons + 2);
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->text().isEmpty())
        name += QStringLiteral(" '") + button->text().remove(QLatin1Char('&')) + QStringLiteral("'");
    return name.toStdString();
}

std::string Quote(const std::string& text, size_t width = 40)
{
    // A longer text is cut to width - 3 characters plus "...", so the shown part is exactly width
    // characters long; a 50-character text at width 40 becomes 37 characters and "...".
    std::string shown = text.size() > width ? text.substr(0, width - 3) + "..." : text;
    return "'" + shown + "'";
}

// The log's name for the answer the scripted services give to the program's messages.
const char* AnswerText(int answer)
{
    switch (answer) {
    case ResultOK: return "OK";
    case ResultYes: return "Yes";
    case ResultNo: return "No";
    case ResultCancel: return "Cancel";
    default: return "?";
    }
}

// Log names for the keys the exerciser presses; any key not listed prints as "key".
const char* KeyText(int key)
{
    switch (key) {
    case Qt::Key_Up: return "Up";
    case Qt::Key_Down: return "Down";
    case Qt::Key_Left: return "Left";
    case Qt::Key_Right: return "Right";
    case Qt::Key_PageUp: return "PageUp";
    case Qt::Key_PageDown: return "PageDown";
    case Qt::Key_Home: return "Home";
    case Qt::Key_End: return "End";
    case Qt::Key_Escape: return "Escape";
    case Qt::Key_Return: return "Enter";
    case Qt::Key_Tab: return "Tab";
    case Qt::Key_Space: return "Space";
    default: return "key";
    }
}

void RightClick(QWidget* w, QPoint at)
{
    // The mouse click alone does not deliver a context-menu event, so one is sent straight after
    // it at the same point, for widgets that open their menu on that event.
    QTest::mouseClick(w, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &event);
}

void MouseMove(QWidget* w, QPoint at)
{
    // A move with no button pressed, for widgets that react to hovering.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

fs::file_time_type WriteTimeOf(const fs::path& path)
{
    // A missing or unreadable file gives min(). A save that creates a file therefore always shows
    // a changed write time in CommitSaves.
    std::error_code error;
    const auto time = fs::last_write_time(path, error);
    return error ? fs::file_time_type::min() : time;
}

// Three small projects, one per mode, that evaluate at once: loading one gives the
// session results to filter, sort and open sheets from.
const char* const kSupply = R"("idSupply": { "fields": { "Vpsmax": 24, "Ipscont": 3, "Ipsmax": 6, "tpsmax": 1 } })";

std::string SelectionProject()
{
    // Mode 1 with its load, supply and drive panels marked done.
    return std::string(R"({ "format": "kdv-project", "version": 1, "mode": 1, "panels": {
        "PnlLoad": { "done": true }, "PnlSupply": { "done": true }, "PnlDrive": { "done": true } },
        "components": { )") + kSupply + " } }";
}

std::string LoadCalcProject()
{
    // Mode 2 with a catalog motor chosen by its order number, plus the shared supply.
    return std::string(R"({ "format": "kdv-project", "version": 1, "mode": 2, "panels": {
        "PnlMotor": { "done": true }, "PnlSupply": { "done": true }, "PnlDrive": { "done": true },
        "PnlLoad": { "done": true } },
        "components": { "idMotor": { "fields": { "idMotorNr": "100525" } }, )") + kSupply + " } }";
}

std::string CompareProject()
{
    // Mode 3 with a comparison motor entered field by field, plus the shared supply.
    return std::string(R"({ "format": "kdv-project", "version": 1, "mode": 3, "panels": {
        "PnlMotor": { "done": true }, "PnlSupply": { "done": true }, "PnlDrive": { "done": true } },
        "components": { "idMotorCompare": { "fields": { "Unenn": 12, "n0": 8000, "dndM": 500000,
        "Mnenn": 0.005, "nNenn": 6000, "Mcont": 0.006, "iGear": 4, "etaGear": 0.8, "ratioTol": 0.3 } }, )") +
           kSupply + " } }";
}

}  // namespace

/// Counts how often a window is shown (the progress window: once per evaluation).
class ShowCounter : public QObject {
public:
    // Incremented on every Show event. Act compares it before and after a body to tell whether an
    // evaluation ran during the action.
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        // Returning false lets the event reach the watched window as usual.
        return false;
    }
};

// ---------------------------------------------------------------------------------

class Exerciser {
public:
    // The generator is seeded from the options, so the same seed and action count replay the same
    // session.
    Exerciser(const Options& options, test::ScriptedServices& services, const test::ScopedHome& home)
        : options_(options)
        , rng_(options.seed)
        , services_(services)
        , home_(home)
        , log_(options.logFile, options.printActions)
        , watchdog_(options.timeoutSeconds)
    {
    }

    ~Exerciser()
    {
        // The program is released first, and Settle then delivers the deletions its teardown
        // posted while the Qt event loop can still run them.
        program_.reset();
        Settle();
    }

    // Expected order: Start, then Run and Finish only if Start returned true, then Report.
    bool Start();
    void Run();
    void Finish();
    int Report() const;

private:
    // One distinct finding: the action number of its first occurrence, the text, the last 16 log
    // lines before it, and how many more times the same signature came up.
    struct Finding {
        long action = 0;
        std::string kind, detail;
        std::vector<std::string> tail;
        int repeats = 0;
    };
    /// What the window showed when a project was saved.
    struct Snapshot {
        // Overwritten in FileDialogStep with the mode at the start of the saving action, because a
        // save may happen in the middle of a mode switch.
        int mode = 0;
        bool shown = false;
        std::vector<std::string> rows;  ///< key columns of every row, sorted
        // The filter count label's text, compared after reopening when the rows agree.
        std::string count;
        // The save happened during an action that clicked another mode's label.
        bool duringModeSwitch = false;
        // Results were hidden by a refused file name for this very document when it was saved.
        bool hiddenByRefusedName = false;
        bool partial = false;  ///< the user worked in the window while its evaluation ran
        double endlessLoad = 0;  ///< see EndlessPhaseLoad
        // The display language at save time; a different language at reopening, together with a
        // translated filter, points to known fault 5.
        std::string language;
        bool translatedFilter = false;
    };
    /// The controls of a window a step can act on.
    struct Controls {
        // Every visible, enabled widget of the window itself, used for random clicks. The typed
        // lists below leave out read-only edits, the line edits inside combo boxes, tab-bar
        // buttons, views without a model and scroll bars.
        std::vector<QWidget*> all;
        std::vector<QLineEdit*> edits;
        std::vector<QAbstractButton*> buttons;
        std::vector<QComboBox*> combos;
        std::vector<QAbstractItemView*> views;
        std::vector<QTabBar*> tabs;
        std::vector<QAbstractSlider*> sliders;
    };

    // --- acting ---------------------------------------------------------------------
    void Act(const std::string& where, const std::string& what, const std::function<void()>& body, int answer = -1);
    void Settle();
    void Activate(QWidget* window);
    void Arm();
    void Poll(QWidget* modal);
    bool IsDriving(const QWidget* w) const;
    void DriveModal(QWidget* window);
    void CloseStep(QWidget* window, int attempt);
    void WindowStep(QWidget* window);
    void FileDialogStep(QFileDialog* dialog);
    void MessageBoxStep(QMessageBox* box);
    void PopupStep(QWidget* popup);
    Controls CollectControls(QWidget* window) const;
    void TypeInto(const std::string& where, QLineEdit* edit);
    void KeyOn(const std::string& where, QWidget* target, const std::string& name, int key, int times = 1);
    void ClickAt(const std::string& where, QWidget* target, const std::string& name, int kind);
    void ViewStep(const std::string& where, QAbstractItemView* view);

    // --- the main window --------------------------------------------------------------
    void MainStep();
    void BusyAction(int plan);
    void SheetStep(QWidget* sheet);
    void GridStep(QTableView* grid, int kind);
    void TrackBarStep();
    void SaveReloadCheck(const std::string& why);
    std::string RandomEntry();
    std::string Plausible();
    int DrawAnswer();

    // --- checks ---------------------------------------------------------------------
    void CheckLight();
    void CheckFull();
    void CheckModel(const char* name, TResultGridModel* model, TDataPacketTable* current);
    void AddFinding(const std::string& kind, const std::string& detail, int known = kNotKnown);
    Snapshot TakeSnapshot() const;
    void CommitSaves();
    void VerifyLoad();
    int ModeShown() const;

    Options options_;
    Rng rng_;
    test::ScriptedServices& services_;
    const test::ScopedHome& home_;
    ActionLog log_;
    Watchdog watchdog_;
    // Owns the program under test. The destructor resets it before anything else.
    std::unique_ptr<TKdvProgram> program_;
    // Not owned; the window that program_ shows.
    TMainView* main_ = nullptr;
    // Folders inside the scoped home: projects_ for project files, output_ for PDF and picture
    // exports.
    fs::path projects_, output_;
    // Motor order numbers read from the catalog during Start, typed into edits by RandomEntry.
    std::vector<std::string> motorNumbers_;

    // Number of actions so far, counting nested ones. It is both the number shown in the log and
    // the bound of the action budget.
    long count_ = 0;
    // How many Act bodies are executing right now. Poll keeps re-arming itself and handles busy
    // plans and stuck popups only while it is positive.
    int running_ = 0;
    // True while a Poll request is pending, so that at most one is queued at a time.
    bool pollArmed_ = false;
    // Set by CheckFull when the main window or its document is gone. It ends Run and makes Finish
    // skip closing the window.
    bool stopped_ = false;
    // Set before Finish closes the main window, so CheckFull does not report the closing itself as
    // the window being gone.
    bool closingMain_ = false;
    // Stack of the modal windows DriveModal is driving, innermost last. A QPointer becomes null
    // when its window is deleted.
    std::vector<QPointer<QWidget>> driving_;
    // The path the next file dialog answers with, set by SaveReloadCheck around its save and open.
    std::string forcedPath_;
    // Mode of the document when the current top-level action began.
    int modeAtActionStart_ = 0;
    // Set inside a mode-label click when the label belongs to another mode than the current one;
    // read by FileDialogStep if a save is asked for meanwhile.
    bool modeSwitchAction_ = false;
    // Guard faults already reported; CheckLight reports only the ones added since.
    int faultsSeen_ = 0;
    // Action at which a known fault was last written to the log, so each action logs it at most
    // once.
    long knownLoggedAt_ = -1;
    // Also points to the main document; cleared as soon as results are shown again.
    const TKDVDocu* hiddenByRefusal_ = nullptr;  ///< its results were hidden by a refused file name
    // Drawn in Act for top-level actions and consumed by Poll when the progress window is up.
    int busyPlan_ = -1;  ///< what the user does while this action's evaluation runs (-1: nothing)
    // Above zero while BusyAction runs. Act adds it to the nesting depth, so actions taken during
    // an evaluation never settle the event queue.
    int busyDepth_ = 0;
    // Set by BusyAction. It marks the current top-level action's evaluation as disturbed, and
    // VerifyLoad then skips its comparison.
    bool busyHappened_ = false;
    // Also points to the main document, or is null after an undisturbed evaluation.
    const TKDVDocu* partialResults_ = nullptr;  ///< its last evaluation was disturbed
    // Installed on the progress window, so shows counts evaluations.
    ShowCounter evaluations_;
    // A popup Poll has seen open, the action during which it was seen, and since when, used to
    // answer menus that stay open too long.
    QPointer<QWidget> stuckPopup_;
    long stuckAt_ = -1;
    std::chrono::steady_clock::time_point stuckSince_;

    // Keyed by the file path: the snapshot taken when its save was answered, and the file's write
    // time before that save. CommitSaves promotes an entry only if the file changed.
    std::map<std::string, std::pair<Snapshot, fs::file_time_type>> pendingSaves_;
    // Snapshots of saves that really wrote their file; opening one of these paths later triggers
    // VerifyLoad.
    std::map<std::string, Snapshot> savedSnapshots_;
    // A saved path whose reopening is being answered right now; VerifyLoad handles it after the
    // action.
    std::string pendingLoad_;
    // Counts reopenings that were actually compared; printed by Report.
    long loadsVerified_ = 0;

    std::vector<Finding> findings_;
    // Maps a finding's signature (kind plus detail with its digits removed) to its index in
    // findings_.
    std::map<std::string, size_t> findingIndex_;
    // How often each tolerated known fault was seen.
    std::map<int, int> knownSeen_;
    // Detail text of every msg18 message with its count.
    std::map<std::string, int> runErrors_;
    // Every message key the scripted services answered, with its count.
    std::map<std::string, int> messageCounts_;
    std::chrono::steady_clock::time_point started_;
    double seconds_ = 0;
};

// ---------------------------------------------------------------------------------
// start, run, finish

bool Exerciser::Start()
{
    // A crash then prints the seed and the action count that replay this session.
    ActionLog::InstallCrashHandlers("kdv_exerciser: seed " + std::to_string(options_.seed) + ", " +
                                    std::to_string(options_.actions) +
                                    " actions (replay: scripts/exercise.sh " + std::to_string(options_.seed) + " " +
                                    std::to_string(options_.actions) + ")");
    projects_ = home_.Home().Path() / "projects";
    output_ = home_.Home().Path() / "output";
    // Both folders live inside the scoped home, which Finish can copy elsewhere when the files are
    // to be kept.
    fs::create_directories(projects_);
    fs::create_directories(output_);

    program_ = std::make_unique<TKdvProgram>();
    if (!program_->Start()) {
        std::fprintf(stderr, "kdv_exerciser: the catalog did not open\n");
        return false;
    }
    // Hands the program's message, error, warning and progress windows to the scripted services.
    services_.inner->SetWindows(program_->MessageWindow(), program_->ErrorWindow(), program_->WarningWindow(),
                                program_->SelectionProgress());
    program_->ShowMainWindow();
    main_ = program_->MainWindow();
    main_->resize(1200, 800);
    // From here on, every showing of the progress window counts as one evaluation.
    program_->SelectionProgress()->installEventFilter(&evaluations_);
    Settle();
    // The program's data folder is the projects folder, with a trailing separator.
    DataDir = projects_.string() + "/";

    // Every signal of both grid models is checked by Qt's own model checker.
    if (options_.modelTester) {
        // Parented to the main window so they go away with it. In Warning mode their complaints go
        // out as qt.modeltest messages, which CollectQtMessages collects for CheckLight.
        new QAbstractItemModelTester(main_->ResultModel, QAbstractItemModelTester::FailureReportingMode::Warning, main_);
        new QAbstractItemModelTester(main_->DetailModel, QAbstractItemModelTester::FailureReportingMode::Warning, main_);
    }

    // Projects to load: one per mode, and damaged ones.
    struct Seeded {
        const char* name;
        std::string json;
    };
    // Each seeded project is imported from JSON and saved in the program's own format; if any one
    // fails, Start fails.
    for (const Seeded& s : {Seeded{"selection.vanto", SelectionProject()}, Seeded{"loadcalc.vanto", LoadCalcProject()},
                            Seeded{"compare.vanto", CompareProject()}}) {
        auto document = ImportProjectJson(s.json);
        if (!document || !document->SaveToFile((projects_ / s.name).string())) {
            std::fprintf(stderr, "kdv_exerciser: cannot write %s\n", s.name);
            return false;
        }
    }
    const std::string whole = test::ReadFileBytes((projects_ / "selection.vanto").string());
    // The first half of the selection project's bytes: a 1000-byte file gives a 500-byte truncated
    // one.
    std::ofstream(projects_ / "truncated.vanto", std::ios::binary) << whole.substr(0, whole.size() / 2);
    // A file of zero bytes with a project extension.
    std::ofstream(projects_ / "empty.vanto", std::ios::binary).flush();
    {
        std::ofstream garbage(projects_ / "garbage.vanto", std::ios::binary);
        // A generator of its own, derived from the seed: the garbage stays the same for a given
        // seed and takes no draws from rng_, which would shift every later action.
        Rng bytes(options_.seed ^ 0x5EEDull);
        for (int i = 0; i < 400; ++i)
            garbage.put(static_cast<char>(bytes.Below(256)));
    }
    // Not a project; one of the odd paths that open dialogs are answered with.
    std::ofstream(projects_ / "notes.txt") << "not a project\n";

    // Order numbers of the catalog's motors: what a user types into the motor choice.
    std::ifstream motors(test::BundledCatalogDir() + "Motor.xml");
    // If the catalog file cannot be read, the text is empty, no numbers are found, and RandomEntry
    // falls back to its fixed number.
    const std::string text((std::istreambuf_iterator<char>(motors)), std::istreambuf_iterator<char>());
    // Captures the ItemNr attribute value of each ROW element.
    const std::regex itemNr(R"re(<ROW ItemNr="([^"]+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), itemNr); it != std::sregex_iterator(); ++it)
        motorNumbers_.push_back((*it)[1].str());
    // Faults the guard caught during startup become the baseline and are not reported.
    faultsSeen_ = UnexpectedFaultCount();
    return true;
}

void Exerciser::Run()
{
    started_ = std::chrono::steady_clock::now();
    // count_ also grows during nested actions, so the budget limits every action and not only the
    // steps MainStep takes.
    while (count_ < options_.actions && !stopped_)
        MainStep();
}

void Exerciser::Finish()
{
    if (!stopped_) {
        // Escape on each open popup first, so the final check's clicks reach the main window.
        while (QWidget* popup = QApplication::activePopupWidget())
            KeyOn("end", popup, Name(popup), Qt::Key_Escape);
        // A last save-and-reopen comparison of the state the session ended in.
        SaveReloadCheck("end");
        closingMain_ = true;
        // Answering No to the unsaved-changes question lets the window close without another save
        // dialog.
        Act("main", "close the main window", [this] { main_->close(); }, ResultNo);
        if (main_->isVisible())
            AddFinding("the main window did not close", "answered No to the unsaved-changes question");
    }
    // The rate printed by Report is computed from this.
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (!options_.keepFiles.empty()) {
        std::error_code error;
        fs::create_directories(options_.keepFiles, error);
        // The whole scoped home (projects, exports and the check file) is copied. A failure is
        // only reported: the session's result does not depend on it.
        fs::copy(home_.Home().Path(), options_.keepFiles,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
        if (error)
            std::fprintf(stderr, "kdv_exerciser: cannot keep the files: %s\n", error.message().c_str());
    }
}

int Exerciser::Report() const
{
    // Report never changes the session. The exit code is 0 with no findings and 1 with some;
    // RunExerciser's 2 covers a failed Start.
    std::printf("\n=== seed %llu: %ld actions in %.1f s (%.1f actions/s), %ld saved projects reopened and compared\n",
                static_cast<unsigned long long>(options_.seed), count_, seconds_,
                seconds_ > 0 ? static_cast<double>(count_) / seconds_ : 0.0, loadsVerified_);
    // Tolerated known faults, answered messages, run errors and Qt warnings are printed for
    // information only; they do not affect the exit code.
    for (const auto& [known, times] : knownSeen_)
        std::printf("    %s: seen %d times (tolerated; --strict makes it a finding)\n", KnownText(known), times);
    if (!messageCounts_.empty()) {
        std::printf("    messages answered:");
        for (const auto& [key, times] : messageCounts_)
            std::printf(" %s x%d", key.c_str(), times);
        std::printf("\n");
    }
    for (const auto& [text, times] : runErrors_)
        std::printf("    run stopped with msg18 (%d x): %s\n", times, text.c_str());
    for (const auto& [text, times] : otherWarnings)
        std::printf("    Qt warning (%d x): %s\n", times, text.c_str());
    if (findings_.empty()) {
        std::printf("=== no findings\n");
        return 0;
    }
    std::printf("=== %zu finding(s):\n", findings_.size());
    for (const Finding& f : findings_) {
        // Each finding is printed with the log lines that led to it, so it can be followed without
        // the full log.
        std::printf("--- at action %ld%s: %s\n    %s\n    the actions before it:\n", f.action,
                    f.repeats > 0 ? (" (and " + std::to_string(f.repeats) + " more times)").c_str() : "",
                    f.kind.c_str(), f.detail.c_str());
        for (const std::string& line : f.tail)
            std::printf("      %s\n", line.c_str());
    }
    return 1;
}

// ---------------------------------------------------------------------------------
// acting

int Exerciser::DrawAnswer()
{
    // OK, Yes, No and Cancel, drawn with the weights 30, 25, 30 and 15.
    static const int answers[] = {ResultOK, ResultYes, ResultNo, ResultCancel};
    return answers[rng_.Weighted({30, 25, 30, 15})];
}

void Exerciser::Act(const std::string& where, const std::string& what, const std::function<void()>& body, int answer)
{
    // Every action, however deep, gets the next number.
    ++count_;
    // Zero for a top-level action; each modal window being driven, and a busy action, adds one
    // level.
    const int depth = static_cast<int>(driving_.size()) + busyDepth_;
    // An explicit answer wins, as in SaveReloadCheck and Finish; otherwise each action draws its
    // own.
    services_.fallback = answer >= 0 ? answer : DrawAnswer();
    char prefix[64];
    // Two spaces per level after the number, so action 12 at depth 2 is logged as "#12" followed
    // by five spaces (the separator and four indent spaces).
    std::snprintf(prefix, sizeof prefix, "#%ld %s", count_, std::string(static_cast<size_t>(depth) * 2, ' ').c_str());
    log_.Add(std::string(prefix) + "[" + where + "] " + what + "  (messages: " + AnswerText(services_.fallback) + ")");
    if (depth == 0) {
        // Remembered for the snapshot of a save answered during this action. modeSwitchAction_ is
        // cleared here and set again only by a mode-label body.
        modeAtActionStart_ = main_->Docu() ? main_->Docu()->GetMode() : 0;
        modeSwitchAction_ = false;
        // Now and then the user goes on clicking while the evaluation this action
        // starts is still running (the window takes input between candidates).
        busyPlan_ = -1;
        // About one top-level action in sixteen plans a busy action; this never happens for
        // actions with a fixed answer.
        if (answer < 0 && rng_.Percent(6)) {  // not during the checks' own save and open
            // New, Load and a mode switch replace the document under the running
            // evaluation, which ends the program today: only on request.
            static const int safe[] = {3, 4, 5, 6};
            // all ranges over every plan 0 to 6; some only over 3 to 6 (language key, cancel,
            // panel click, save).
            const int all = rng_.Below(7);
            const int some = safe[rng_.Below(4)];
            busyPlan_ = options_.busyReplace ? all : some;
        }
    }
    // Each action feeds the watchdog, so only a single action that hangs too long trips it.
    watchdog_.Beat();
    // Baselines taken before the body: the messages shown so far, whether results were up, and how
    // many evaluations had run.
    const size_t shownBefore = services_.shown.size();
    const bool resultsBefore = depth == 0 && main_->ResultsShown();
    const int evaluationsBefore = evaluations_.shows;
    if (depth == 0)
        busyHappened_ = false;
    const auto begun = std::chrono::steady_clock::now();
    ++running_;
    // Arm comes before the body, so a Poll can run while the body is blocked in a modal window's
    // own event loop.
    Arm();
    // Nothing thrown by the body goes further; each escaped exception becomes a finding.
    try {
        body();
    } catch (const std::exception& e) {
        AddFinding("an exception escaped to the caller", e.what());
    } catch (...) {
        AddFinding("an exception escaped to the caller", "(not a std::exception)");
    }
    --running_;
    if (depth == 0)
        busyPlan_ = -1;
    if (depth == 0)
        Settle();
    else
        QApplication::processEvents();
    std::string answered;
    // Each message shown during this action is counted and appended to the log line; msg18 details
    // are tallied for Report.
    for (size_t i = shownBefore; i < services_.shown.size(); ++i) {
        const test::Shown& shown = services_.shown[i];
        ++messageCounts_[shown.key];
        answered += " " + shown.key + (shown.detail.empty() ? "" : "(" + Quote(shown.detail, 120) + ")");
        if (shown.key == "msg18")
            ++runErrors_[shown.detail];
        // A msg7 whose detail begins with the document's mode property reports an invalid mode.
        if (shown.key == "msg7" && shown.detail.rfind("TKDVDocu(Document).Modus", 0) == 0)
            AddFinding("the document has no valid mode", shown.detail);
    }
    if (!answered.empty())
        log_.Add(std::string(prefix) + "  -> answered" + answered);
    if (depth == 0) {
        // The load command hides the results before it refuses a name that is not
        // a project's; the document that stays open keeps them.
        bool refused = false;
        // A msg9 whose detail does not end in ".vanto" (in any letter case) counts as a refused
        // name.
        for (size_t i = shownBefore; i < services_.shown.size(); ++i) {
            const std::string& detail = services_.shown[i].detail;
            refused = refused || (services_.shown[i].key == "msg9" &&
                                  QString::fromStdString(detail).endsWith(QStringLiteral(".vanto"), Qt::CaseInsensitive) == false);
        }
        // Results of a run the user cancelled or worked through are what they are;
        // the next undisturbed run shows the full list again.
        if (busyHappened_)
            partialResults_ = main_->Docu();
        else if (evaluations_.shows > evaluationsBefore)
            partialResults_ = nullptr;
        // Results on screen clear the mark. Results that were up before and vanished in an action
        // with a refused name mark the current document.
        if (main_->ResultsShown())
            hiddenByRefusal_ = nullptr;
        else if (refused && resultsBefore)
            hiddenByRefusal_ = main_->Docu();
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun);
    // Top-level actions that take half a second or more are logged with their duration.
    if (depth == 0 && took.count() >= 500)
        log_.Add(std::string(prefix) + "  -> took " + std::to_string(took.count()) + " ms");
    if (depth == 0) {
        // The records of shown messages are cleared after each top-level action, so the next one
        // counts from zero.
        services_.shown.clear();
        services_.plain.clear();
        // The full checks run only at depth zero. Nested actions get the light ones, since the
        // windows above them are still in the middle of their work.
        CheckFull();
    } else {
        CheckLight();
    }
}

void Exerciser::Settle()
{
    // processEvents alone can leave deleteLater objects alive. They are delivered explicitly, and
    // whatever their deletion posts is processed afterwards.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void Exerciser::Activate(QWidget* window)
{
    // A user's click on a window makes it the active one; the offscreen platform
    // only does so when asked.
    if (window && QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::processEvents();
    }
}

void Exerciser::Arm()
{
    if (pollArmed_)
        return;
    pollArmed_ = true;
    // Asks the test kit to call Poll when a modal window appears. pollArmed_ stays set until Poll
    // runs, which prevents a second request.
    test::WhenModalShown([this](QWidget* modal) { Poll(modal); });
}

void Exerciser::Poll(QWidget* modal)
{
    // Cleared first so that any action Poll starts can arm a new poll of its own.
    pollArmed_ = false;
    try {
        TDlgSelectionProgress* progress = program_->SelectionProgress();
        // Preference order: a visible modal window that nobody drives yet, then a planned busy
        // action while an evaluation shows its progress window, then a popup that has stayed open.
        if (modal && modal->isVisible() && !IsDriving(modal)) {
            DriveModal(modal);
        } else if (busyPlan_ >= 0 && running_ > 0 && progress && progress->isVisible()) {
            const int plan = busyPlan_;
            // The plan is cleared before it runs, so polls inside BusyAction's own actions do not
            // start it again.
            busyPlan_ = -1;
            BusyAction(plan);
        } else if (QWidget* popup = QApplication::activePopupWidget(); popup && running_ > 0) {
            // A menu that runs its own loop (a scroll bar's) blocks the action that
            // opened it. A menu that does not is answered by the next step; so only
            // one still open after a while, with no step in between, is answered here.
            const auto now = std::chrono::steady_clock::now();
            // The first sighting, or a sighting during a newer action, restarts the clock. If the
            // same popup is still up during the same action more than 300 ms later, it is
            // answered: seen at 0 ms during action 40 and still open at 302 ms during action 40,
            // PopupStep acts on it.
            if (popup != stuckPopup_ || stuckAt_ != count_) {
                stuckPopup_ = popup;
                stuckAt_ = count_;
                stuckSince_ = now;
            } else if (now - stuckSince_ > std::chrono::milliseconds(300)) {
                stuckPopup_ = nullptr;
                PopupStep(popup);
            }
        }
    } catch (const std::exception& e) {
        AddFinding("the exerciser itself failed", e.what());
    }
    // While an action runs, a window may still open (after a run, a question, ...).
    if (running_ > 0 && !pollArmed_) {
        pollArmed_ = true;
        QTimer::singleShot(2, qApp, [this] { Poll(QApplication::activeModalWidget()); });
    }
}

bool Exerciser::IsDriving(const QWidget* w) const
{
    // Compares by pointer. A deleted window's QPointer is null and matches only a null argument.
    return std::any_of(driving_.begin(), driving_.end(), [w](const QPointer<QWidget>& d) { return d == w; });
}

void Exerciser::DriveModal(QWidget* window)
{
    QPointer<QWidget> guard(window);
    // Pushed before any step, so that a Poll fired by these steps does not start driving the same
    // window a second time.
    driving_.push_back(guard);
    // Mostly a handful of steps, sometimes an immediate answer, sometimes many.
    const int budget = rng_.Percent(25) ? rng_.Below(3) : 2 + rng_.Below(20);
    int steps = 0;
    int closing = 0;
    int popupSteps = 0;
    while (guard && guard->isVisible() && !stopped_) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            // A popup gets up to four steps; on the fifth in a row it is closed directly.
            if (++popupSteps > 4) {
                popup->close();
                continue;
            }
            PopupStep(popup);
            continue;
        }
        popupSteps = 0;
        QWidget* top = QApplication::activeModalWidget();
        // A modal window opened above this one without its own event loop is driven here,
        // recursively.
        if (top && top != window && !IsDriving(top)) {
            DriveModal(top);  // opened without its own loop by a step of this one
            continue;
        }
        // The window is closed once its budget is spent, once the session's budget is spent, or
        // once more than four windows are being driven.
        const bool mustClose = steps >= budget || count_ >= options_.actions || driving_.size() > 4;
        auto* files = qobject_cast<QFileDialog*>(window);
        // A path the checks forced is answered first, even if the budget is already spent.
        if (files && !forcedPath_.empty()) {
            FileDialogStep(files);  // the checks answer with their own file first
        } else if (mustClose) {
            // After eight attempts of every kind the window is ended by force, and the failure to
            // close is a finding.
            if (closing >= 8) {
                AddFinding("a window cannot be closed", Name(window) + " stays open after OK, Cancel, Escape and its close box");
                if (auto* dialog = qobject_cast<QDialog*>(window))
                    dialog->done(QDialog::Rejected);
                else
                    window->close();
                break;
            }
            CloseStep(window, closing++);
        } else if (files) {
            FileDialogStep(files);
        } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
            MessageBoxStep(box);
        } else if (window->inherits("QAbstractPrintDialog")) {
            CloseStep(window, closing++);  // printing itself is what the PDF button does
        } else {
            WindowStep(window);
        }
        // Every pass counts toward the budget, including closing attempts.
        ++steps;
    }
    // driving_ is a stack: each call pops the entry it pushed.
    driving_.pop_back();
}

void Exerciser::CloseStep(QWidget* window, int attempt)
{
    // OK and Cancel are looked up by object name first, then in a button box, where Open and then
    // Save stand in for OK.
    const std::string where = Name(window);
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("CmdOK"));
    auto* cancel = window->findChild<QPushButton*>(QStringLiteral("CmdCancel"));
    if (auto* box = window->findChild<QDialogButtonBox*>()) {
        if (!ok)
            ok = box->button(QDialogButtonBox::Ok) ? box->button(QDialogButtonBox::Ok) : box->button(QDialogButtonBox::Open);
        if (!ok)
            ok = box->button(QDialogButtonBox::Save);
        if (!cancel)
            cancel = box->button(QDialogButtonBox::Cancel);
    }
    auto usable = [window](QPushButton* b) { return b && b->isVisibleTo(window) && b->isEnabled(); };
    // Message boxes are answered with one of their own buttons and do not take part in the
    // escalation below.
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        MessageBoxStep(box);
        return;
    }
    int choice = 2;  // 0 OK, 1 Cancel, 2 Escape, 3 close box
    // The first attempt weighs OK 50, Cancel 30 and Escape 20; file and print dialogs get no OK,
    // so they are never accepted this way. The second weighs Cancel 60 and Escape 40, the third
    // and fourth press Escape, and from the fifth on the close box is used.
    if (attempt == 0)
        choice = rng_.Weighted({qobject_cast<QFileDialog*>(window) || window->inherits("QAbstractPrintDialog") ? 0 : 50,
                                30, 20});
    else if (attempt == 1)
        choice = rng_.Weighted({0, 60, 40});
    else if (attempt >= 4)
        choice = 3;
    // A chosen button that is hidden or disabled falls through to Escape.
    if (choice == 0 && usable(ok)) {
        ClickAt(where, ok, Name(ok), 0);
    } else if (choice == 1 && usable(cancel)) {
        ClickAt(where, cancel, Name(cancel), 0);
    } else if (choice == 3) {
        Act(where, "close box", [window] { window->close(); });
    } else {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        KeyOn(where, target, Name(target), Qt::Key_Escape);
    }
}

Exerciser::Controls Exerciser::CollectControls(QWidget* window) const
{
    Controls c;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // w->window() must be this window, so controls of windows opened from it are left out.
        if (!w->isVisible() || !w->isEnabled() || w->window() != window)
            continue;
        c.all.push_back(w);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // The line edit inside a combo box is left to the combo branch.
            if (!edit->isReadOnly() && !qobject_cast<QComboBox*>(w->parentWidget()))
                c.edits.push_back(edit);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!qobject_cast<QTabBar*>(w->parentWidget()))
                c.buttons.push_back(button);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            c.combos.push_back(combo);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            if (view->model())
                c.views.push_back(view);
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            c.tabs.push_back(tabs);
        } else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
            // Scroll bars are left out of sliders.
            if (!qobject_cast<QScrollBar*>(w))
                c.sliders.push_back(slider);
        }
    }
    return c;
}

void Exerciser::WindowStep(QWidget* window)
{
    const std::string where = Name(window);
    const Controls c = CollectControls(window);
    enum { Type, Button, Combo, View, Tab, Slider, Click, Double, Right, Escape, Enter, TabKey };
    // Weights for typing, button, combo, view, tab, slider, click, double click, right click,
    // Escape, Enter and Tab. An empty category weighs 0, so the list indexed below is never empty.
    const int kind = rng_.Weighted({c.edits.empty() ? 0 : 32, c.buttons.empty() ? 0 : 22, c.combos.empty() ? 0 : 9,
                                    c.views.empty() ? 0 : 9, c.tabs.empty() ? 0 : 5, c.sliders.empty() ? 0 : 3, 8, 2, 2,
                                    2, 4, 3});
    switch (kind) {
    case Type:
        TypeInto(where, c.edits[static_cast<size_t>(rng_.Below(static_cast<int>(c.edits.size())))]);
        return;
    case Button: {
        QAbstractButton* b = c.buttons[static_cast<size_t>(rng_.Below(static_cast<int>(c.buttons.size())))];
        ClickAt(where, b, Name(b), 0);
        return;
    }
    case Combo: {
        QComboBox* combo = c.combos[static_cast<size_t>(rng_.Below(static_cast<int>(c.combos.size())))];
        // A quarter of the time the combo is clicked open, and the next step or Poll answers the
        // list; otherwise it gets one to three navigation keys.
        if (rng_.Percent(25)) {
            ClickAt(where, combo, Name(combo), 0);  // opens its list
        } else {
            static const int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown};
            KeyOn(where, combo, Name(combo), keys[rng_.Below(5)], 1 + rng_.Below(3));
        }
        return;
    }
    case View:
        ViewStep(where, c.views[static_cast<size_t>(rng_.Below(static_cast<int>(c.views.size())))]);
        return;
    case Tab: {
        QTabBar* bar = c.tabs[static_cast<size_t>(rng_.Below(static_cast<int>(c.tabs.size())))];
        // Clicks the centre of a randomly chosen tab's rectangle.
        const int tab = rng_.Below(bar->count());
        Act(where, "tab " + std::to_string(tab) + " of " + Name(bar),
            [bar, tab] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center()); });
        return;
    }
    case Slider: {
        QAbstractSlider* s = c.sliders[static_cast<size_t>(rng_.Below(static_cast<int>(c.sliders.size())))];
        static const int keys[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Left};
        KeyOn(where, s, Name(s), keys[rng_.Below(5)], 1 + rng_.Below(3));
        return;
    }
    case Click:
    case Double:
    case Right: {
        // A window without usable controls is clicked itself.
        QWidget* w = c.all.empty() ? window : c.all[static_cast<size_t>(rng_.Below(static_cast<int>(c.all.size())))];
        ClickAt(where, w, Name(w), kind == Click ? 1 : kind == Double ? 2 : 3);
        return;
    }
    case Escape: {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        KeyOn(where, target, Name(target), Qt::Key_Escape);
        return;
    }
    case Enter:
    case TabKey:
    default: {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        KeyOn(where, target, Name(target), kind == Enter ? Qt::Key_Return : Qt::Key_Tab);
        return;
    }
    }
}

void Exerciser::TypeInto(const std::string& where, QLineEdit* edit)
{
    const std::string entry = RandomEntry();
    // After typing: nothing (weight 40, the value is left by the next click), Tab (30) or Enter
    // (30).
    const int after = rng_.Weighted({40, 30, 30});  // nothing (leave by the next click), Tab, Enter
    const char* afterText[] = {"", ", Tab", ", Enter"};
    Act(where, "type " + Quote(entry) + " into " + Name(edit) + afterText[after], [edit, entry, after] {
        QPointer<QLineEdit> guard(edit);
        // The click focuses the edit. If it removed or hid the edit, nothing is typed.
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        if (!guard || !guard->isVisible())
            return;
        // Select-all and Delete empty the edit, so the entry replaces its text.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        // Each key can close the window, so the guard is checked again before typing and before
        // the last key.
        if (guard && !entry.empty())
            QTest::keyClicks(edit, QString::fromStdString(entry));
        if (guard && after == 1)
            QTest::keyClick(edit, Qt::Key_Tab);
        else if (guard && after == 2)
            QTest::keyClick(edit, Qt::Key_Return);
    });
}

void Exerciser::KeyOn(const std::string& where, QWidget* target, const std::string& name, int key, int times)
{
    QPointer<QWidget> guard(target);
    // Logged as for example "3 x Down on X". The loop stops early if the target is deleted or
    // hidden meanwhile.
    Act(where, (times > 1 ? std::to_string(times) + " x " : std::string()) + KeyText(key) + " on " + name,
        [guard, key, times] {
            for (int i = 0; i < times && guard && guard->isVisible(); ++i)
                QTest::keyClick(guard.data(), static_cast<Qt::Key>(key));
        });
}

void Exerciser::ClickAt(const std::string& where, QWidget* target, const std::string& name, int kind)
{
    // kind: 0 click in the middle, 1 click, 2 double click, 3 right click at a random point
    QPoint at = target->rect().center();
    if (kind > 0)
        at = QPoint(rng_.Below(std::max(1, target->width())), rng_.Below(std::max(1, target->height())));
    static const char* const verbs[] = {"click", "click", "double click", "right click"};
    QPointer<QWidget> guard(target);
    Act(where,
        std::string(verbs[kind]) + " " + name +
            (kind > 0 ? " at " + std::to_string(at.x()) + "," + std::to_string(at.y()) : std::string()),
        [guard, at, kind] {
            if (!guard)
                return;
            if (kind == 2)
                QTest::mouseDClick(guard.data(), Qt::LeftButton, {}, at);
            else if (kind == 3)
                RightClick(guard.data(), at);
            else
                QTest::mouseClick(guard.data(), Qt::LeftButton, {}, at);
        });
}

void Exerciser::ViewStep(const std::string& where, QAbstractItemView* view)
{
    QAbstractItemModel* model = view->model();
    const int rows = model->rowCount(view->rootIndex());
    const int columns = std::max(1, model->columnCount(view->rootIndex()));
    // An empty view, and 15% of the others, get one to three keys instead of a click on a cell.
    if (rows == 0 || rng_.Percent(15)) {
        static const int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Space};
        KeyOn(where, view, Name(view), keys[rng_.Below(6)], 1 + rng_.Below(3));
        return;
    }
    const int row = rng_.Below(rows);
    const int column = rng_.Below(columns);
    // Click 60, double click 30, right click 10.
    const int kind = rng_.Weighted({60, 30, 10});
    static const char* const verbs[] = {"click", "double click", "right click"};
    QPointer<QAbstractItemView> guard(view);
    Act(where, std::string(verbs[kind]) + " row " + std::to_string(row) + " of " + Name(view),
        [guard, row, column, kind] {
            if (!guard)
                return;
            const QModelIndex index = guard->model()->index(row, column, guard->rootIndex());
            // Scrolled to first, so the visual rectangle of a row below the fold lies inside the
            // viewport.
            guard->scrollTo(index);
            const QPoint at = guard->visualRect(index).center();
            if (kind == 0)
                QTest::mouseClick(guard->viewport(), Qt::LeftButton, {}, at);
            else if (kind == 1)
                QTest::mouseDClick(guard->viewport(), Qt::LeftButton, {}, at);
            else
                RightClick(guard->viewport(), at);
        });
}

void Exerciser::FileDialogStep(QFileDialog* dialog)
{
    const std::string where = Name(dialog);
    // True only for the program's own project dialogs; all others are export dialogs.
    const bool project = dialog == main_->SaveDialog || dialog == main_->OpenDialog;
    const bool saving = dialog->acceptMode() == QFileDialog::AcceptSave;
    std::string path;
    int choice = 0;  // 0 answer with a path, 1 Cancel, 2 Escape
    // A forced path is used once and cleared, so only the dialog that follows its action answers
    // with it.
    if (!forcedPath_.empty()) {
        path = forcedPath_;
        forcedPath_.clear();
    } else {
        // Answer with a path 75, Cancel 15, Escape 10; and separately, 15% of the paths are odd.
        choice = rng_.Weighted({75, 15, 10});
        const bool odd = rng_.Percent(15);
        if (project && !saving) {
            std::vector<std::string> files;
            // Every .vanto file in the projects folder, including the damaged seeds and all saved
            // ones, sorted so the choice depends only on the seed.
            for (const auto& entry : fs::directory_iterator(projects_))
                if (entry.path().extension() == ".vanto")
                    files.push_back(entry.path().string());
            std::sort(files.begin(), files.end());
            // Odd paths for opening: a missing file, a text file, the folder itself and a file in
            // a missing folder.
            const std::string others[] = {(projects_ / "missing.vanto").string(), (projects_ / "notes.txt").string(),
                                          projects_.string(), (projects_ / "nowhere" / "x.vanto").string()};
            // Half the time one of the three projects that evaluate at once, so the
            // session spends its time with results to work on.
            static const char* const good[] = {"selection.vanto", "loadcalc.vanto", "compare.vanto"};
            if (odd)
                path = others[rng_.Below(4)];
            else if (rng_.Percent(50) || files.empty())
                path = (projects_ / good[rng_.Below(3)]).string();
            else
                path = files[static_cast<size_t>(rng_.Below(static_cast<int>(files.size())))];
        } else if (project) {
            const std::string others[] = {(projects_ / "noext").string(), (projects_ / "saved.txt").string(),
                                          (projects_ / "nowhere" / "x.vanto").string(), projects_.string()};
            // Normal saves reuse five names, p0.vanto to p4.vanto, so saving over an existing
            // project happens often.
            path = odd ? others[rng_.Below(4)] : (projects_ / ("p" + std::to_string(rng_.Below(5)) + ".vanto")).string();
        } else {
            // Export dialogs get sheet0 to sheet2 as PDF or diagram0 to diagram2 as JPG, depending
            // on the dialog's default suffix; odd ones point into a missing folder.
            const bool pdf = dialog->defaultSuffix() == QStringLiteral("pdf");
            const std::string name = (pdf ? "sheet" : "diagram") + std::to_string(rng_.Below(3)) + (pdf ? ".pdf" : ".jpg");
            path = odd ? (output_ / "nowhere" / name).string() : (output_ / name).string();
        }
    }
    if (choice == 1) {
        QPushButton* cancel = nullptr;
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            cancel = box->button(QDialogButtonBox::Cancel);
        if (cancel) {
            ClickAt(where, cancel, Name(cancel), 0);
            return;
        }
        // Without a Cancel button in a button box, Escape is pressed instead.
        choice = 2;
    }
    if (choice == 2) {
        KeyOn(where, dialog, where, Qt::Key_Escape);
        return;
    }
    // What the window shows when its project is saved is what it must show when the
    // file is opened again.
    if (project && saving) {
        // The snapshot takes its mode from the start of the action, together with the marks the
        // action has collected. The file's write time before the save is stored with it, and
        // CommitSaves keeps the snapshot only if the save changed the file.
        Snapshot now = TakeSnapshot();
        now.mode = modeAtActionStart_;
        now.duringModeSwitch = modeSwitchAction_;
        now.hiddenByRefusedName = hiddenByRefusal_ != nullptr && hiddenByRefusal_ == main_->Docu();
        now.partial = (partialResults_ != nullptr && partialResults_ == main_->Docu()) || busyDepth_ > 0;
        pendingSaves_[path] = {now, WriteTimeOf(path)};
    } else if (project && savedSnapshots_.count(path)) {
        pendingLoad_ = path;
        main_->setWindowTitle(QString());  // a successful load names the file in the title
    }
    std::string shown = path;
    const std::string home = home_.Home().Path().string();
    // The log shows paths inside the scoped home starting with "~".
    if (shown.rfind(home, 0) == 0)
        shown = "~" + shown.substr(home.size());
    QPointer<QFileDialog> guard(dialog);
    Act(where, "answer " + Quote(shown), [guard, path] {
        if (!guard)
            return;
        // Typed into the name box as a user does. Selecting the file instead would
        // depend on the dialog's file list, which fills in a thread of its own, and a
        // row still selected there from an earlier use would win over the typed name.
        auto* name = guard->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* list = guard->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        if (name && list && list->selectionModel()) {
            list->selectionModel()->clearSelection();
            name->setFocus();
            name->setText(QString::fromStdString(path));
        } else {
            guard->selectFile(QString::fromStdString(path));
        }
        // accept is invoked through the meta-object, so the dialog handles the typed name as its
        // own OK button would.
        QMetaObject::invokeMethod(guard.data(), "accept");
    });
}

void Exerciser::MessageBoxStep(QMessageBox* box)
{
    const QList<QAbstractButton*> buttons = box->buttons();
    if (buttons.isEmpty()) {
        KeyOn(Name(box), box, Name(box), Qt::Key_Escape);
        return;
    }
    // Any of the box's buttons, each equally likely.
    QAbstractButton* b = buttons[rng_.Below(static_cast<int>(buttons.size()))];
    ClickAt(Name(box), b, Name(b), 0);
}

void Exerciser::PopupStep(QWidget* popup)
{
    const std::string where = Name(popup);
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        std::vector<QAction*> actions;
        // Only visible, enabled actions that are not separators can be chosen.
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator())
                actions.push_back(a);
        // An empty menu, and 20% of the others, are left with Escape.
        if (actions.empty() || rng_.Percent(20)) {
            KeyOn(where, menu, where, Qt::Key_Escape);
            return;
        }
        const int pick = rng_.Below(static_cast<int>(actions.size()));
        QPointer<QMenu> guard(menu);
        Act(where, "choose " + actions[static_cast<size_t>(pick)]->objectName().toStdString() + " '" +
                       actions[static_cast<size_t>(pick)]->text().toStdString() + "'",
            [guard, pick] {
                // Down is pressed pick + 1 times before Return: pick 2 means three presses. The
                // guard stops the keys if the menu closes on the way.
                for (int i = 0; i <= pick && guard; ++i)
                    QTest::keyClick(guard.data(), Qt::Key_Down);
                if (guard)
                    QTest::keyClick(guard.data(), Qt::Key_Return);
            });
    } else {
        // Any other popup, such as a combo box's list, is answered by clicking a row in column 0.
        auto* view = popup->findChild<QAbstractItemView*>();
        const int rows = view && view->model() ? view->model()->rowCount() : 0;
        if (rows == 0 || rng_.Percent(20)) {
            KeyOn(where, popup, where, Qt::Key_Escape);
        } else {
            const int row = rng_.Below(rows);
            QPointer<QAbstractItemView> guard(view);
            Act(where, "choose row " + std::to_string(row), [guard, row] {
                if (!guard)
                    return;
                const QModelIndex index = guard->model()->index(row, 0);
                guard->scrollTo(index);
                QTest::mouseClick(guard->viewport(), Qt::LeftButton, {}, guard->visualRect(index).center());
            });
        }
    }
    // Half the time a popup that is still open afterwards is closed directly.
    if (QApplication::activePopupWidget() == popup && popup->isVisible() && rng_.Percent(50))
        popup->close();
}

// ---------------------------------------------------------------------------------
// the main window

std::string Exerciser::Plausible()
{
    // Numbers written with the user's decimal separator. Case 1 gives for example "12,7" with a
    // comma separator; the fraction digits are not padded, so "0," + "5" and "0," + "500" are both
    // possible.
    const char separator = UserDecimalSeparator();
    switch (rng_.Below(4)) {
    case 0:
        return std::to_string(1 + rng_.Below(100));
    case 1:
        return std::to_string(rng_.Below(50)) + separator + std::to_string(rng_.Below(100));
    case 2:
        return std::string("0") + separator + std::to_string(rng_.Below(1000));
    default:
        return std::to_string(rng_.Below(5000));
    }
}

std::string Exerciser::RandomEntry()
{
    // 26 cases: 0 to 18 are edge cases (empty, letters, signs, huge or tiny exponents,
    // non-numbers, wrong separators, motor numbers, long digit runs, markup and quote characters,
    // hexadecimal), and 19 to 25 fall to Plausible.
    switch (rng_.Below(26)) {
    case 0: return "";
    case 1: return " ";
    case 2: return "abc";
    case 3: return "12abc";
    case 4: return "-" + Plausible();
    case 5: return "0";
    case 6: return "-0";
    case 7: return "1e308";
    case 8: return "1e-30";
    case 9: return "99999999999999999999999";
    case 10: {
        static const char* const odd[] = {"nan", "inf", "-inf", "1e999", "-1e999"};
        return odd[rng_.Below(5)];
    }
    case 11: return "1,5";
    case 12: return "1.2.3";
    case 13:
    case 14:
        // Two of the 26 cases give a real motor number; the fixed number is used only when the
        // catalog gave none.
        return motorNumbers_.empty() ? "100525"
                                     : motorNumbers_[static_cast<size_t>(rng_.Below(static_cast<int>(motorNumbers_.size())))];
    case 15: return "-1";
    // A run of 40 to 239 nines.
    case 16: return std::string(static_cast<size_t>(40 + rng_.Below(200)), '9');
    case 17: return "\"';%$<>&*";
    case 18: return "0x1F";
    default: return Plausible();
    }
}

void Exerciser::MainStep()
{
    // An open popup or modal window is always answered before anything else, so the main window is
    // never clicked under one.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        PopupStep(popup);
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        DriveModal(modal);
        return;
    }
    std::vector<QWidget*> sheets;
    for (QWidget* sheet : main_->Sheets())
        if (sheet && sheet->isVisible())
            sheets.push_back(sheet);
    // With sheets open, a fifth of the steps go to one of them; the help window gets 5% when it is
    // visible.
    if (!sheets.empty() && rng_.Percent(20)) {
        SheetStep(sheets[static_cast<size_t>(rng_.Below(static_cast<int>(sheets.size())))]);
        return;
    }
    if (QWidget* help = main_->HelpWindow(); help && help->isVisible() && rng_.Percent(5)) {
        Activate(help);
        if (rng_.Percent(40))
            Act("help", "close box", [help] { help->close(); });
        else
            WindowStep(help);
        return;
    }
    Activate(main_);
    // Result-dependent actions weigh 0 while no results are shown, and panel clicks and loading
    // then weigh more.
    const bool results = main_->ResultsShown();
    enum {
        Panel, ModeLabel, Hover, ResultClick, ResultDouble, ResultRight, ResultKeys, Header, DetailClick,
        DetailDouble, DetailRight, TrackBar, Reset, Optima, Language, New, Load, Save, Calc, Help, HelpRight,
        Diagram, DiagramMenu, SheetIcon, Resize, Check, AnyClick
    };
    // One weight per entry of the enum above, in its order. The optima button counts only when
    // visible, and sheet icons only when the list has any.
    const int kind = rng_.Weighted({
        results ? 14 : 22, 3, 1, results ? 10 : 0, results ? 3 : 0, results ? 6 : 0, results ? 4 : 0,
        results ? 3 : 0, results ? 5 : 0, results ? 1 : 0, results ? 2 : 0, results ? 12 : 0,
        results ? 3 : 0, results && main_->CmdFilterOptima->isVisible() ? 4 : 0, 4, 2, results ? 5 : 9, 3, 2, 1,
        1, results ? 2 : 0, results ? 1 : 0, main_->ResultListView->count() > 0 ? 1 : 0, 1, 1, 2});
    switch (kind) {
    case Panel: {
        static const char* const panels[] = {"PnlLoad",   "PnlDrive",  "PnlReadingMech", "PnlGear",
                                             "PnlMotor",  "PnlBrake",  "PnlSensor",      "PnlReadingElec",
                                             "PnlSVX",    "PnlSupply"};
        const std::string panel = panels[rng_.Below(10)];
        Act("main", "click panel " + panel, [this, panel] {
            QWidget* target = test::PanelTarget(*main_, panel);
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        });
        return;
    }
    case ModeLabel: {
        QLabel* labels[] = {main_->LblCmdSel, main_->LblCmdData, main_->LblCmdComp};
        QLabel* label = labels[rng_.Below(3)];
        const int mode = main_->Docu() ? main_->Docu()->GetMode() : 0;
        // A switch only when the document has a valid mode 1 to 3 and the label belongs to another
        // mode: in mode 2, clicking LblCmdSel is a switch and LblCmdData is not.
        const bool switching = mode >= 1 && mode <= 3 && label != labels[mode - 1];
        Act("main", "click mode label " + Name(label), [this, label, switching] {
            // Set inside the body, after Act has cleared it, so a save dialog answered during this
            // click sees it.
            modeSwitchAction_ = switching;
            QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        });
        return;
    }
    case Hover: {
        QWidget* targets[] = {main_->LblCmdSel, main_->LblCmdData, main_->LblCmdComp, main_->PnlCmd};
        QWidget* target = targets[rng_.Below(4)];
        Act("main", "move the mouse over " + Name(target), [target] { MouseMove(target, target->rect().center()); });
        return;
    }
    case ResultClick:
    case ResultDouble:
    case ResultRight:
        // The offsets from ResultClick give 0, 1 and 2 for click, double click and right click.
        GridStep(main_->DBGridResult, kind - ResultClick);
        return;
    case ResultKeys: {
        static const int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp,
                                   Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right};
        QTableView* grid = rng_.Percent(75) ? main_->DBGridResult : main_->DBGridDetail;
        KeyOn("main", grid, Name(grid), keys[rng_.Below(8)], 1 + rng_.Below(4));
        return;
    }
    case Header: {
        QTableView* grid = rng_.Percent(80) ? main_->DBGridResult : main_->DBGridDetail;
        std::vector<int> shown;
        // Only visible columns are offered; with none, the step does nothing and counts no action.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                shown.push_back(c);
        if (shown.empty())
            return;
        const int column = shown[static_cast<size_t>(rng_.Below(static_cast<int>(shown.size())))];
        Act("main", "click title " + std::to_string(column) + " of " + Name(grid), [grid, column] {
            QHeaderView* header = grid->horizontalHeader();
            // Clicks the middle of the section within the header's viewport.
            const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        });
        return;
    }
    case DetailClick:
    case DetailDouble:
    case DetailRight:
        GridStep(main_->DBGridDetail, kind - DetailClick);
        return;
    case TrackBar:
        TrackBarStep();
        return;
    case Reset:
        ClickAt("main", main_->CmdFilterReset, Name(main_->CmdFilterReset), 0);
        return;
    case Optima:
        ClickAt("main", main_->CmdFilterOptima, Name(main_->CmdFilterOptima), 0);
        return;
    case Language: {
        if (rng_.Percent(20)) {
            ClickAt("main", main_->CBxLang, Name(main_->CBxLang), 0);
        } else {
            static const int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End};
            KeyOn("main", main_->CBxLang, Name(main_->CBxLang), keys[rng_.Below(4)]);
        }
        return;
    }
    case New:
        ClickAt("main", main_->CmdNewDocu, Name(main_->CmdNewDocu), 0);
        return;
    case Load:
        ClickAt("main", main_->CmdLoadDocu, Name(main_->CmdLoadDocu), 0);
        return;
    case Save:
        ClickAt("main", main_->CmdSaveDocu, Name(main_->CmdSaveDocu), 0);
        return;
    case Calc:
        ClickAt("main", main_->CmdCalc, Name(main_->CmdCalc), 0);
        return;
    case Help:
        ClickAt("main", main_->CmdHelp, Name(main_->CmdHelp), 0);
        return;
    case HelpRight:
        Act("main", "right click CmdHelp", [this] {
            // Press and release without the context-menu event that RightClick would add.
            QTest::mousePress(main_->CmdHelp, Qt::RightButton, {}, main_->CmdHelp->rect().center());
            QTest::mouseRelease(main_->CmdHelp, Qt::RightButton, {}, main_->CmdHelp->rect().center());
        });
        return;
    case Diagram:
        // Kind 2 is a double click at a random point of the diagram, kind 3 a right click.
        ClickAt("main", main_->ImgDetail, Name(main_->ImgDetail), 2);
        return;
    case DiagramMenu:
        ClickAt("main", main_->ImgDetail, Name(main_->ImgDetail), 3);
        return;
    case SheetIcon:
        ViewStep("main", main_->ResultListView);
        return;
    case Resize: {
        // A fixed set of window sizes, from 700x450 to 1600x1000.
        static const QSize sizes[] = {{1032, 737}, {1200, 800}, {800, 600}, {1600, 1000}, {700, 450}};
        const QSize size = sizes[rng_.Below(5)];
        Act("main", "resize the main window to " + std::to_string(size.width()) + "x" + std::to_string(size.height()),
            [this, size] { main_->resize(size); });
        return;
    }
    case Check:
        SaveReloadCheck("check");
        return;
    case AnyClick:
    default: {
        const Controls c = CollectControls(main_);
        QWidget* w = c.all.empty() ? main_ : c.all[static_cast<size_t>(rng_.Below(static_cast<int>(c.all.size())))];
        ClickAt("main", w, Name(w), 1 + rng_.Below(3));
        return;
    }
    }
}

void Exerciser::BusyAction(int plan)
{
    // Acted on between two candidates of a running evaluation: nothing here may
    // settle the event queue, the evaluation is still on the stack.
    ++busyDepth_;
    busyHappened_ = true;
    // May be null; plan 4 then does nothing beyond marking the run as disturbed.
    QWidget* cancel = program_->SelectionProgress()->findChild<QWidget*>(QStringLiteral("CmdCancel"));
    // Plans 0 to 2 replace the document or switch the mode, 3 changes the language, 4 cancels, 5
    // clicks a panel, and 6 (the default) saves.
    switch (plan) {
    case 0:
        ClickAt("busy", main_->CmdNewDocu, Name(main_->CmdNewDocu), 0);
        break;
    case 1:
        ClickAt("busy", main_->CmdLoadDocu, Name(main_->CmdLoadDocu), 0);
        break;
    case 2: {
        QLabel* labels[] = {main_->LblCmdSel, main_->LblCmdData, main_->LblCmdComp};
        QLabel* label = labels[rng_.Below(3)];
        ClickAt("busy", label, Name(label), 0);
        break;
    }
    case 3:
        KeyOn("busy", main_->CBxLang, Name(main_->CBxLang), rng_.Percent(50) ? Qt::Key_Down : Qt::Key_Up);
        break;
    case 4:
        if (cancel)
            ClickAt("busy", cancel, "the progress window's " + Name(cancel), 0);
        break;
    case 5: {
        static const char* const panels[] = {"PnlLoad", "PnlSupply", "PnlMotor", "PnlGear"};
        const std::string panel = panels[rng_.Below(4)];
        Act("busy", "click panel " + panel, [this, panel] {
            QWidget* target = test::PanelTarget(*main_, panel);
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        });
        break;
    }
    default:
        ClickAt("busy", main_->CmdSaveDocu, Name(main_->CmdSaveDocu), 0);
        break;
    }
    // Decremented again, so the indentation and the settling rule return to the outer level.
    --busyDepth_;
}

void Exerciser::GridStep(QTableView* grid, int kind)
{
    // kind: 0 click, 1 double click, 2 right click
    QAbstractItemModel* model = grid->model();
    const int rows = model->rowCount();
    std::vector<int> shown;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            shown.push_back(c);
    static const char* const verbs[] = {"click", "double click", "right click"};
    QPointer<QTableView> guard(grid);
    // An empty grid, a grid without visible columns, and 5% of the others are clicked at a random
    // point of the viewport.
    if (rows == 0 || shown.empty() || rng_.Percent(5)) {
        // An empty grid is clicked too: that is where a stale detail used to throw.
        const QPoint at(rng_.Below(std::max(1, grid->viewport()->width())),
                        rng_.Below(std::max(1, grid->viewport()->height())));
        Act("main", std::string(verbs[kind]) + " " + Name(grid) + " at " + std::to_string(at.x()) + "," +
                        std::to_string(at.y()),
            [guard, at, kind] {
                if (!guard)
                    return;
                if (kind == 0)
                    QTest::mouseClick(guard->viewport(), Qt::LeftButton, {}, at);
                else if (kind == 1)
                    QTest::mouseDClick(guard->viewport(), Qt::LeftButton, {}, at);
                else
                    RightClick(guard->viewport(), at);
            });
        return;
    }
    // Users mostly stay near the top of a long list.
    const int row = rng_.Percent(70) ? rng_.Below(std::min(rows, 30)) : rng_.Below(rows);
    const int column = shown[static_cast<size_t>(rng_.Below(static_cast<int>(shown.size())))];
    // The grids passed in are result-grid models, so the column's field name can be logged.
    const std::string field = static_cast<TResultGridModel*>(model)->FieldName(column);
    Act("main", std::string(verbs[kind]) + " " + Name(grid) + " row " + std::to_string(row) + " " + field,
        [guard, row, column, kind] {
            // The row count is checked again when the body runs, because it may have shrunk since
            // the step was planned.
            if (!guard || row >= guard->model()->rowCount())
                return;
            const QModelIndex index = guard->model()->index(row, column);
            guard->scrollTo(index);
            const QPoint at = guard->visualRect(index).center();
            if (kind == 0)
                QTest::mouseClick(guard->viewport(), Qt::LeftButton, {}, at);
            else if (kind == 1)
                QTest::mouseDClick(guard->viewport(), Qt::LeftButton, {}, at);
            else
                RightClick(guard->viewport(), at);
        });
}

void Exerciser::TrackBarStep()
{
    std::vector<QSlider*> bars;
    // Only the filter panel's visible, enabled sliders are used.
    for (QSlider* bar : main_->PnlFilter->findChildren<QSlider*>())
        if (bar->isVisible() && bar->isEnabled())
            bars.push_back(bar);
    if (bars.empty())
        return;
    QSlider* bar = bars[static_cast<size_t>(rng_.Below(static_cast<int>(bars.size())))];
    if (rng_.Percent(30)) {
        ClickAt("main", bar, Name(bar), 1);  // a click beside the handle moves it by a page
        return;
    }
    static const int keys[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right};
    // One to five presses of a paging, end or arrow key.
    KeyOn("main", bar, Name(bar), keys[rng_.Below(6)], 1 + rng_.Below(5));
}

void Exerciser::SheetStep(QWidget* sheet)
{
    Activate(sheet);
    const std::string where = Name(sheet);
    // 12% of sheet steps close the sheet, half by Escape and half by its close box.
    if (rng_.Percent(12)) {
        if (rng_.Percent(50))
            KeyOn(where, sheet, where, Qt::Key_Escape);
        else
            Act(where, "close box", [sheet] { sheet->close(); });
        return;
    }
    WindowStep(sheet);
}

void Exerciser::SaveReloadCheck(const std::string& why)
{
    if (stopped_)
        return;
    Activate(main_);
    const fs::path path = projects_ / "check.vanto";
    // The file is removed first, so its existence afterwards proves this save wrote it.
    fs::remove(path);
    // The save dialog answers with this path; the No answer handles any question asked on the way.
    forcedPath_ = path.string();
    Act("main", why + ": save the project as check.vanto", [this] {
        QTest::mouseClick(main_->CmdSaveDocu, Qt::LeftButton, {}, main_->CmdSaveDocu->rect().center());
    }, ResultNo);
    forcedPath_.clear();
    if (!fs::exists(path)) {
        AddFinding("the project could not be saved", "the save button with the file dialog answered wrote no file");
        return;
    }
    // The file is reopened only if a snapshot of it was committed.
    if (!savedSnapshots_.count(path.string()))
        return;  // the check above said why
    // The reopening's comparison happens in VerifyLoad during the full check of this action.
    forcedPath_ = path.string();
    Act("main", why + ": open check.vanto again", [this] {
        QTest::mouseClick(main_->CmdLoadDocu, Qt::LeftButton, {}, main_->CmdLoadDocu->rect().center());
    }, ResultNo);
    forcedPath_.clear();
}

// ---------------------------------------------------------------------------------
// checks

void Exerciser::AddFinding(const std::string& kind, const std::string& detail, int known)
{
    // An open known fault is only counted unless strict mode is on: printed the first time it is
    // seen, logged at most once per action, never a finding.
    if (known != kNotKnown && KnownIsOpen(known) && !options_.strict) {
        if (knownSeen_[known]++ == 0)
            std::printf("kdv_exerciser: seed %llu action %ld: %s\n    (%s)\n",
                        static_cast<unsigned long long>(options_.seed), count_, KnownText(known), detail.c_str());
        if (knownLoggedAt_ != count_)
            log_.Add("    known fault: " + std::string(KnownText(known)));
        knownLoggedAt_ = count_;
        return;
    }
    // Numbers in the detail (rows, counts) vary between repeats of one fault.
    std::string signature = kind + "|";
    for (char c : detail)
        if (!(c >= '0' && c <= '9'))
            signature += c;
    const std::string label = known != kNotKnown ? std::string(" [") + KnownText(known) + "]" : std::string();
    // Every occurrence is logged, repeats included.
    log_.Add("    FINDING: " + kind + ": " + detail + label);
    if (auto it = findingIndex_.find(signature); it != findingIndex_.end()) {
        ++findings_[it->second].repeats;
        return;
    }
    findingIndex_[signature] = findings_.size();
    // A new finding keeps the last 16 log lines. Printing and flushing at once makes it visible
    // even if the program crashes later.
    findings_.push_back({count_, kind, detail + label, log_.Tail(16), 0});
    std::printf("kdv_exerciser: seed %llu action %ld: FINDING: %s: %s\n", static_cast<unsigned long long>(options_.seed),
                count_, kind.c_str(), detail.c_str());
    std::fflush(stdout);
}

void Exerciser::CheckModel(const char* name, TResultGridModel* model, TDataPacketTable* current)
{
    // A model bound to no table must show no rows.
    if (!model->IsBound()) {
        if (model->rowCount() != 0)
            AddFinding(std::string(name) + ": a model without a table shows rows", std::to_string(model->rowCount()));
        return;
    }
    TDataPacketTable* table = model->Table();
    // A bound table must be the one the data source holds now.
    if (table != current) {
        AddFinding(std::string(name) + ": the model shows a table that is no longer the program's", "");
        return;
    }
    const int rows = model->rowCount();
    const int tableRows = table->Active() ? table->RecordCount() : 0;
    // A shown grid shows its table; a hidden one may lag behind until it is shown
    // again, but never offers a row the table does not have.
    if (rows > tableRows || (rows != tableRows && main_->ResultsShown())) {
        TDataPacketTable* results = DataSource()->SystemResultTable();
        const bool emptyList = results && results->Active() && results->RecordCount() == 0;
        // The controller grid left behind by an empty list stays stale until the next
        // row change, also after the list has rows again.
        const bool stale = model == main_->DetailModel && (emptyList || rows > tableRows);
        AddFinding(std::string(name) + ": the grid shows other rows than its table has",
                   std::to_string(rows) + " rows in the grid, " + std::to_string(tableRows) + " in the table",
                   stale ? kStaleDetail : kNotKnown);
        return;
    }
    if (rows == 0)
        return;
    try {
        // Every column of the first and last rows is read, to provoke a throw from a cell read.
        for (int row : {0, rows - 1})
            for (int column = 0; column < model->columnCount(); ++column)
                (void)model->data(model->index(row, column));
    } catch (const std::exception& e) {
        AddFinding(std::string(name) + ": reading a cell through the model throws", e.what());
    }
}

void Exerciser::CheckLight()
{
    const int faults = UnexpectedFaultCount();
    if (faults > faultsSeen_) {
        const std::string text = LastUnexpectedFault();
        // Faults beyond the first since the last check are only counted: from 2 seen to 5 now
        // gives one finding with the last text and "(and 2 more at once)".
        const int more = faults - faultsSeen_ - 1;
        faultsSeen_ = faults;
        AddFinding("a fault was caught by the program's guard (msg21)",
                   text + (more > 0 ? " (and " + std::to_string(more) + " more at once)" : ""), ClassifyFault(text));
    }
    // Every warning of the item-model checker is a finding of its own.
    for (const std::string& warning : modelWarnings)
        AddFinding("the item-model checker complained", warning);
    modelWarnings.clear();
    // Both grid models are checked against the data source's current tables, when there is a data
    // source.
    if (DataSource()) {
        CheckModel("result grid", main_->ResultModel, DataSource()->SystemResultTable());
        CheckModel("controller grid", main_->DetailModel, DataSource()->SystemDetailTable());
    }
}

int Exerciser::ModeShown() const
{
    return main_->Docu() ? main_->Docu()->GetMode() : 0;
}

void Exerciser::CheckFull()
{
    // Runs after every top-level action. The main window and document checks are skipped while
    // Finish closes the window.
    CheckLight();
    if (closingMain_)
        return;
    if (!main_->isVisible()) {
        AddFinding("the main window is gone", "");
        // Without the main window or its document the session cannot go on, so these two stop it.
        stopped_ = true;
        return;
    }
    if (!main_->Docu() || CurrentDocument() != main_->Docu()) {
        AddFinding("the main window has no current document", "");
        stopped_ = true;
        return;
    }
    if (const int mode = main_->Docu()->GetMode(); mode < 1 || mode > 3)
        AddFinding("the document has no valid mode", std::to_string(mode));
    // Each top-level action must leave no modal window open.
    if (QWidget* modal = QApplication::activeModalWidget())
        AddFinding("a modal window stayed open after its action", Name(modal));
    // A progress window left up after its run would turn every later picture click
    // into a cancel request.
    if (program_->SelectionProgress() && program_->SelectionProgress()->isVisible())
        AddFinding("the progress window stayed up after its run", "");
    if (main_->ResultsShown() && main_->PnlFilter->isVisible()) {
        const QString label = main_->LblFilterCount->text();
        // The count label must read "shown / total": "12 / 40" must match 12 rows in the result
        // model and a total count of 40.
        const QStringList parts = label.split(QStringLiteral(" / "));
        bool okShown = false, okTotal = false;
        const int shown = parts.size() == 2 ? parts[0].trimmed().toInt(&okShown) : -1;
        const int total = parts.size() == 2 ? parts[1].trimmed().toInt(&okTotal) : -1;
        const int rows = main_->ResultModel->rowCount();
        if (!okShown || !okTotal || shown != rows || total != main_->TotalCount())
            AddFinding("the count label disagrees with the rows shown",
                       "label '" + label.toStdString() + "', " + std::to_string(rows) + " rows shown of " +
                           std::to_string(main_->TotalCount()));
        TDataPacketTable* results = DataSource()->SystemResultTable();
        // The controller grid may not list controllers for an empty result list.
        if (results && results->Active() && results->RecordCount() == 0 && main_->DetailModel->rowCount() > 0)
            AddFinding("the controller grid lists controllers while the result list is empty",
                       std::to_string(main_->DetailModel->rowCount()) + " controller rows", kStaleDetail);
    }
    // Saves are committed before the load is verified, so a save and its reopening can follow each
    // other directly.
    CommitSaves();
    VerifyLoad();
}

Exerciser::Snapshot Exerciser::TakeSnapshot() const
{
    Snapshot s;
    s.mode = ModeShown();
    s.shown = main_->ResultsShown();
    // NaN when the load is not cyclic with direct values, and 0 without a document.
    s.endlessLoad = main_->Docu() ? EndlessPhaseLoad(*main_->Docu()) : 0;
    s.language = CurrentLanguage;
    s.translatedFilter = FiltersTranslatedText(main_->ValueFilters());
    // Without shown results, the snapshot holds only mode, language and filter state.
    if (!s.shown)
        return s;
    s.count = main_->LblFilterCount->text().toStdString();
    TResultGridModel* model = main_->ResultModel;
    std::vector<int> columns;
    // Key columns the model does not have are skipped. Each row becomes its key values joined with
    // "|".
    for (const char* field : {"MotorNr", "GearItemNr", "Reduction", "UsageRate", "QualityRate", "Imax", "Umax"})
        if (const int c = model->ColumnOf(field); c >= 0)
            columns.push_back(c);
    for (int row = 0; row < model->rowCount(); ++row) {
        std::string key;
        for (int c : columns)
            key += model->data(model->index(row, c)).toString().toStdString() + "|";
        s.rows.push_back(key);
    }
    // Sorted, so a change in sort order alone is not a difference.
    std::sort(s.rows.begin(), s.rows.end());
    return s;
}

void Exerciser::CommitSaves()
{
    for (const auto& [path, pending] : pendingSaves_)
        if (fs::is_regular_file(path) && WriteTimeOf(path) != pending.second)
            savedSnapshots_[path] = pending.first;
    // Pending entries are dropped after each top-level action, whether committed or not.
    pendingSaves_.clear();
}

void Exerciser::VerifyLoad()
{
    if (pendingLoad_.empty())
        return;
    const std::string path = pendingLoad_;
    pendingLoad_.clear();
    const QString name = QString::fromStdString(fs::path(path).filename().string());
    // The path was set only when a snapshot existed, so this finds the stored snapshot.
    const Snapshot& before = savedSnapshots_[path];
    int known = kNotKnown;
    // A load whose own evaluation was disturbed is not compared at all.
    if (busyHappened_) {
        log_.Add("    (not compared: the user worked in the window while the reopened project's run was going on)");
        return;
    }
    // The title was cleared when the open was answered; a load that worked names the file after "
    // - ".
    if (!main_->windowTitle().endsWith(QStringLiteral(" - ") + name)) {
        AddFinding("a project the program saved does not open again", name.toStdString(),
                   before.duringModeSwitch ? kModeSwitchSave : kNotKnown);
        return;
    }
    // Snapshots of saves whose evaluation was disturbed are not compared either.
    if (before.partial) {
        log_.Add("    (not compared: the user worked in the window while the saved project's run was going on)");
        return;
    }
    ++loadsVerified_;
    const Snapshot after = TakeSnapshot();
    std::string difference;
    // Only the first difference is reported, in this order: mode, results shown, rows, count
    // label.
    if (after.mode != before.mode)
        difference = "mode " + std::to_string(before.mode) + " became " + std::to_string(after.mode);
    else if (after.shown != before.shown)
        difference = before.shown ? "the results are gone" : "results appeared that were not shown";
    else if (after.rows != before.rows) {
        difference = std::to_string(before.rows.size()) + " rows became " + std::to_string(after.rows.size());
        // Both row lists are sorted, so the first differing key is shown alongside the change in
        // count.
        for (size_t i = 0; i < std::min(before.rows.size(), after.rows.size()); ++i)
            if (before.rows[i] != after.rows[i]) {
                difference += "; first difference " + before.rows[i] + " -> " + after.rows[i];
                break;
            }
    } else if (after.count != before.count) {
        difference = "count label '" + before.count + "' became '" + after.count + "'";
    }
    // The old fault of the mode switch: the file held the new mode, so it reopened
    // in another mode or without the results.
    if (before.duringModeSwitch && (after.mode != before.mode || (before.shown && !after.shown)))
        known = kModeSwitchSave;
    // Results that were hidden by a refused name at save time and appear after reopening point to
    // known fault 4.
    if (known == kNotKnown && before.hiddenByRefusedName && !before.shown && after.shown)
        known = kRefusedNameHides;
    // The reopened run started from another RMS than the saved one did: the load
    // crept between them.
    if (known == kNotKnown && after.mode == before.mode && after.shown == before.shown &&
        !std::isnan(before.endlessLoad) && !std::isnan(after.endlessLoad) && before.endlessLoad != after.endlessLoad)
        known = kRmsCreep;
    // A translated-column filter saved in one language and reopened in another points to known
    // fault 5.
    if (known == kNotKnown && before.translatedFilter && before.language != after.language)
        known = kTranslatedFilter;
    // A known fault found here without any difference is not reported.
    if (!difference.empty())
        AddFinding("a saved project reopens differently from what was shown when it was saved",
                   name.toStdString() + ": " + difference, known);
}

// ---------------------------------------------------------------------------------

int RunExerciser(const Options& options, const char* programFile)
{
    // Qt's messages are collected from here on; the previous handler is restored before returning.
    previousHandler = qInstallMessageHandler(CollectQtMessages);
    test::ScopedHome home;
    // The scoped home's settings select the ENG language and the bundled catalog folder.
    home.WriteSettings("[Database]\nLanguage=ENG\n[Dir]\nStartDB=" + test::BundledCatalogDir() + "\n");
    SetProgramPath(programFile);
    auto owned = std::make_unique<test::ScriptedServices>();
    test::ScriptedServices& services = *owned;
    // The scripted services replace the program's own, which are kept and reinstalled at the end.
    std::unique_ptr<AppServices> previous = InstallServices(std::move(owned));
    ResetUnexpectedFaults();
    // 2 remains the exit code when Start fails.
    int code = 2;
    {
        // The exerciser lives in its own block, so its destructor releases the program before the
        // data source is freed and the services are restored.
        Exerciser exerciser(options, services, home);
        if (exerciser.Start()) {
            exerciser.Run();
            exerciser.Finish();
            code = exerciser.Report();
        }
    }
    FreeDataSource();
    InstallServices(std::move(previous));
    qInstallMessageHandler(previousHandler);
    return code;
}

}  // namespace kdv::exer
