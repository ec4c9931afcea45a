/*
 * Drives the program's start-up: Start opens the catalog, shows the start-up progress window and
 * then has CreateWindows build every window in kWindows, in table order. The main view is built
 * first, so every later window becomes its child. Once the warning window exists, the four message
 * and progress windows go to the Qt UI services, and messages stop going to plain boxes.
 * ShowMainWindow and Run must follow a successful Start, because both use the main view it
 * creates. RunKdvProgram ties this together and tears down in reverse: the program and its windows
 * first, then the data source, then the services.
 */
#include "ui/KdvProgram.h"

#include <QApplication>
#include <QTimer>

#include "ui/FaultGuard.h"
#include <QDialog>

#include "app/AppInit.h"
#include "app/AppServices.h"
#include "catalog/AppDataSource.h"
#include "platform/IniFile.h"
#include "ui/DlgDrive.h"
#include "ui/DlgErr.h"
#include "ui/DlgLoadRota.h"
#include "ui/DlgLoadTrans.h"
#include "ui/DlgMassCalc.h"
#include "ui/DlgBrakeF.h"
#include "ui/DlgGearF.h"
#include "ui/DlgMotorCh.h"
#include "ui/DlgMotorCmp.h"
#include "ui/DlgMotorF.h"
#include "ui/DlgMotorGC.h"
#include "ui/DlgReadingEl.h"
#include "ui/DlgReadingMeDiaNoGear.h"
#include "ui/DlgReadingMeRota.h"
#include "ui/DlgReadingMeTrans.h"
#include "ui/DlgSVXF.h"
#include "ui/DlgSensorF.h"
#include "ui/DlgMsg.h"
#include "ui/DlgPlaceholder.h"
#include "ui/DlgSelProg.h"
#include "ui/DlgStartProg.h"
#include "ui/DlgSupply.h"
#include "ui/DlgWrn.h"
#include "ui/FrmHelpXML.h"
#include "ui/FrmMain.h"
#include "ui/QtAppServices.h"

namespace kdv {

namespace {

// The program's windows in creation order, each with what it is for. Windows that
// are not built yet get a placeholder that says so.
struct WindowEntry {
    // Class name that CreateWindows matches to pick the window type; when no branch matches, it is
    // also the placeholder's name.
    const char* className;
    // Readable purpose, used only as the placeholder's title.
    const char* title;
};

// Order matters here. TMainView must come first, since every later window takes it as parent. The
// progress, message and error windows must come before TDlgWarning, where the services are hooked
// up.
const WindowEntry kWindows[] = {
    {"TMainView", "Main window"},
    {"TDlgSelectionProgress", "Evaluation progress"},
    {"TDlgMessage", "Information"},
    {"TDlgError", "Error"},
    {"TDlgWarning", "Warning"},
    {"TDlgInfoDE", "Information window"},
    {"TDlgLoadInput", "Load dialog"},
    {"TDlgLoadRotaInput", "Rotary load dialog"},
    {"TDlgLoadTransInput", "Linear load dialog"},
    {"TDlgDriveInput", "Drive dialog"},
    {"TDlgGearFilter", "Gearhead filter"},
    {"TDlgMotorFilter", "Motor filter"},
    {"TDlgMotorCompare", "Motor comparison"},
    {"TDlgMotorGradCalc", "Motor gradient calculation"},
    {"TDlgMotorChoise", "Motor choice"},
    {"TDlgSupplyInput", "Supply dialog"},
    {"TDlgSVXFilter", "Controller filter"},
    {"TDlgSensorFilter", "Sensor filter"},
    {"TDlgBrakeFilter", "Brake filter"},
    {"TDlgElecReading", "Electrical reading"},
    {"TDlgReadingMech", "Mechanical reading"},
    {"TDlgReadingMechRota", "Rotary mechanical reading"},
    {"TDlgReadingMechTrans", "Linear mechanical reading"},
    {"TDlgReadingMechDia", "Mechanical reading with diagram"},
    {"TDlgReadingMechDiaNoDrive", "Mechanical reading without drive"},
    {"TFrmXMLHelp", "Help viewer"},
    {"TDlgMassCalculator", "Mass and inertia calculator"},
};

// Last line of both catalog failure messages, built from the configured or the default contact.
std::string ContactLine()
{
    return "Please contact " + ContactAddress();
}

}  // namespace

std::string ContactAddress()
{
    // Without a user folder the settings file is not read, and the default is returned.
    if (UserDir.empty())
        return kDefaultContact;
    const std::string contact = TIniFile(SettingsFile()).ReadString("System", "Contact", "");
    // An empty setting counts as missing.
    return contact.empty() ? std::string(kDefaultContact) : contact;
}

// With failedStep "X" the result is the version line, a blank line, "Conflict in database.",
// "Error: X" and the contact line, joined with CRLF. PlainMessageLines later turns these into line
// breaks for the box.
std::string CatalogFailureText(const std::string& failedStep)
{
    const std::string crlf = "\r\n";
    return std::string(kVersionText) + crlf + crlf + "Conflict in database." + crlf + "Error: " + failedStep + crlf +
           ContactLine();
}

// Same layout as CatalogFailureText, but the version line also names the current language. The
// error text is fixed, because no step is known after an exception.
std::string CatalogExceptionText()
{
    const std::string crlf = "\r\n";
    return std::string(kVersionText) + " (" + CurrentLanguage + ")" + crlf + crlf + "Conflict in database." + crlf +
           "Error: Database not initialized." + crlf + ContactLine();
}

// Built from kWindows on the first call and kept for the life of the process, so callers may hold
// the returned reference.
const std::vector<std::string>& TKdvProgram::WindowOrder()
{
    static const std::vector<std::string> order = [] {
        std::vector<std::string> names;
        for (const WindowEntry& entry : kWindows)
            names.emplace_back(entry.className);
        return names;
    }();
    return order;
}

TKdvProgram::TKdvProgram() = default;

// The services are detached first, so a message raised during teardown falls back to a plain box
// instead of reaching a window that is being freed. The start-up window is freed before the main
// view.
TKdvProgram::~TKdvProgram()
{
    if (auto* qt = dynamic_cast<TQtAppServices*>(&Services()))
        qt->SetWindows(nullptr, nullptr, nullptr, nullptr);
    TBasisDialog::SetMainWindow(nullptr);
    startProgress_.reset();
    mainView_.reset();  // frees every other window with it
}

// Returns false without creating any window when the catalog fails. processEvents lets the
// start-up window paint before the long, blocking loop that creates the windows.
bool TKdvProgram::Start()
{
    if (!OpenCatalog())
        return false;
    startProgress_ = std::make_unique<TDlgStartProgress>();
    startProgress_->show();
    QCoreApplication::processEvents();
    CreateWindows();
    return true;
}

bool TKdvProgram::OpenCatalog()
{
    bool connected = false;
    try {
        // CreateDataSource may throw. Any exception is reported with the fixed exception text and
        // does not leave start-up.
        connected = CreateDataSource();
    } catch (...) {  // whatever escaped, the catalog is not usable
        Services().ShowPlainMessage(CatalogExceptionText());
        return false;
    }
    if (!connected) {
        // When no data source object exists, the failed step is reported as empty.
        Services().ShowPlainMessage(CatalogFailureText(DataSource() ? DataSource()->LastStep() : std::string()));
        return false;
    }
    return true;
}

// Must run after startProgress_ exists, since each iteration advances it. parent is read before
// the TMainView branch, so on the first entry it is null and the main view becomes top-level.
// Every later window is parented to the main view, which owns and frees it.
void TKdvProgram::CreateWindows()
{
    windows_.clear();
    for (const WindowEntry& entry : kWindows) {
        // Advances once per table entry, before that window is built, so the 27 entries give 27
        // steps.
        startProgress_->Step();
        const std::string name = entry.className;
        QWidget* parent = mainView_.get();
        QWidget* window = nullptr;
        if (name == "TMainView") {
            mainView_ = std::make_unique<TMainView>();
            // Registered as the shared main window right away, before any of the dialogs below is
            // constructed.
            TBasisDialog::SetMainWindow(mainView_.get());
            window = mainView_.get();
        } else if (name == "TDlgSelectionProgress") {
            // The four windows kept in members are the ones handed to the services. The rest are
            // reachable only through windows_.
            window = progress_ = new TDlgSelectionProgress(parent);
        } else if (name == "TDlgMessage") {
            window = information_ = new TDlgMessage(parent);
        } else if (name == "TDlgError") {
            window = error_ = new TDlgError(parent);
        } else if (name == "TDlgWarning") {
            window = warning_ = new TDlgWarning(parent);
        } else if (name == "TFrmXMLHelp") {
            window = new TFrmXMLHelp(parent);  // the shared help window, shown on request
        } else if (name == "TDlgInfoDE") {
            // Created and never shown; it needs no content.
            auto* info = new QDialog(parent);
            info->setObjectName(QStringLiteral("TDlgInfoDE"));
            window = info;
        } else if (name == "TDlgLoadInput") {
            window = new TDlgLoadInput(parent);  // base of the two load dialogs; never shown
        } else if (name == "TDlgLoadRotaInput") {
            window = new TDlgLoadRotaInput(parent);
        } else if (name == "TDlgLoadTransInput") {
            window = new TDlgLoadTransInput(parent);
        } else if (name == "TDlgDriveInput") {
            window = new TDlgDriveInput(parent);
        } else if (name == "TDlgSupplyInput") {
            window = new TDlgSupplyInput(parent);
        } else if (name == "TDlgMassCalculator") {
            window = new TDlgMassCalculator(parent);
        } else if (name == "TDlgGearFilter") {
            window = new TDlgGearFilter(parent);
        } else if (name == "TDlgMotorFilter") {
            window = new TDlgMotorFilter(parent);
        } else if (name == "TDlgMotorCompare") {
            window = new TDlgMotorCompare(parent);
        } else if (name == "TDlgMotorGradCalc") {
            window = new TDlgMotorGradCalc(parent);
        } else if (name == "TDlgMotorChoise") {
            window = new TDlgMotorChoise(parent);
        } else if (name == "TDlgSVXFilter") {
            window = new TDlgSVXFilter(parent);
        } else if (name == "TDlgSensorFilter") {
            window = new TDlgSensorFilter(parent);
        } else if (name == "TDlgBrakeFilter") {
            window = new TDlgBrakeFilter(parent);
        } else if (name == "TDlgElecReading") {
            window = new TDlgElecReading(parent);
        } else if (name == "TDlgReadingMech") {
            window = new TDlgReadingMech(parent);
        } else if (name == "TDlgReadingMechRota") {
            window = new TDlgReadingMechRota(parent);
        } else if (name == "TDlgReadingMechTrans") {
            window = new TDlgReadingMechTrans(parent);
        } else if (name == "TDlgReadingMechDia") {
            window = new TDlgReadingMechDia(parent);
        } else if (name == "TDlgReadingMechDiaNoDrive") {
            window = new TDlgReadingMechDiaNoDrive(parent);
        } else {
            // A name without its own branch gets a placeholder dialog that shows its class name
            // and title.
            window = new TPlaceholderDialog(QString::fromLatin1(entry.className), QString::fromLatin1(entry.title),
                                            parent);
        }
        // windows_ ends up in the same order as kWindows, index for index.
        windows_.push_back(window);
        // From here on, messages go to the program's own message windows.
        if (name == "TDlgWarning")
            if (auto* qt = dynamic_cast<TQtAppServices*>(&Services()))
                qt->SetWindows(information_, error_, warning_, progress_);
    }
}

void TKdvProgram::ShowMainWindow()
{
    // Requires a successful Start; otherwise mainView_ is null.
    mainView_->showMaximized();
    // The start-up window is freed only now, so it stays visible until the main window appears.
    startProgress_.reset();
}

// The zero-delay timer fires once the event loop has started, after the maximized window is shown.
// Tying it to the main view drops the call if that view is destroyed first.
int TKdvProgram::Run()
{
    // Once the window is up, the work a killed program left behind is offered back.
    QTimer::singleShot(0, mainView_.get(), [view = mainView_.get()] { view->OfferRecovery(); });
    return QApplication::exec();
}

// Returns 1 when Start fails, after the catalog message has been shown; otherwise returns the
// event loop's exit code. The inner scope destroys the program, and every window with it, before
// the data source is freed and the services are removed.
int RunKdvProgram(int argc, char** argv)
{
    TKdvApplication app(argc, argv);
    // With no arguments, the program path is set to an empty string.
    SetProgramPath(argc > 0 ? argv[0] : "");
    auto* services = new TQtAppServices();
    // The services are installed before Start, because OpenCatalog reports its failures through
    // them.
    InstallServices(std::unique_ptr<AppServices>(services));
    int code = 1;
    {
        TKdvProgram program;
        if (program.Start()) {
            program.ShowMainWindow();
            code = program.Run();
        }
    }
    FreeDataSource();
    InstallServices(nullptr);
    return code;
}

}  // namespace kdv
