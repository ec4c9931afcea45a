#pragma once
// The main program's start and run.
//
//   1. the window toolkit is up (the caller made the QApplication);
//   2. the catalog opens through the data source, which first reads the settings;
//      when it cannot be opened, a plain message names the failed step and the
//      program ends without a main window;
//   3. the start-up window builds the global lists;
//   4. the 27 windows are created in their fixed order, the bar advancing before
//      each one;
//   5. the main window is shown, the start-up window freed, and the event loop runs
//      until the main window closes (which writes the settings).
//
// The main window owns every other window (they are its children), so freeing it
// frees them all.
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kdv {

class TDlgError;
class TDlgMessage;
class TDlgSelectionProgress;
class TDlgStartProgress;
class TDlgWarning;
class TMainView;

/// Program version line of the failure messages.
inline constexpr const char* kVersionText = "V1.2 - 11/2007";
/// The maker's contact address when "KDV.INI" gives none (section "System", key "Contact").
inline constexpr const char* kDefaultContact = "https://www.vanto.example/support";

/// The contact address: the setting, else the default.
std::string ContactAddress();
/// The message when the catalog cannot be opened at the named step.
std::string CatalogFailureText(const std::string& failedStep);
/// The message when opening the catalog failed with an unexpected error.
std::string CatalogExceptionText();

class TKdvProgram {
public:
    /// Class names of the 27 windows in creation order.
    static const std::vector<std::string>& WindowOrder();

    TKdvProgram();
    ~TKdvProgram();
    TKdvProgram(const TKdvProgram&) = delete;
    TKdvProgram& operator=(const TKdvProgram&) = delete;

    /// Steps 2 to 4. False when the catalog could not be opened (the message has
    /// been shown through the UI services).
    bool Start();
    /// Step 5 without the event loop: shows the main window, frees the start-up window.
    void ShowMainWindow();
    /// Runs the event loop until the main window closes; returns its exit code.
    int Run();

    TDlgStartProgress* StartProgress() const { return startProgress_.get(); }
    TMainView* MainWindow() const { return mainView_.get(); }
    /// The windows in creation order (owned by the main window).
    const std::vector<QWidget*>& Windows() const { return windows_; }
    TDlgMessage* MessageWindow() const { return information_; }
    TDlgError* ErrorWindow() const { return error_; }
    TDlgWarning* WarningWindow() const { return warning_; }
    TDlgSelectionProgress* SelectionProgress() const { return progress_; }

private:
    bool OpenCatalog();
    void CreateWindows();

    std::unique_ptr<TDlgStartProgress> startProgress_;
    std::unique_ptr<TMainView> mainView_;
    std::vector<QWidget*> windows_;
    TDlgMessage* information_ = nullptr;
    TDlgError* error_ = nullptr;
    TDlgWarning* warning_ = nullptr;
    TDlgSelectionProgress* progress_ = nullptr;
};

/// main() of kdv.bin: toolkit, UI services, start, event loop. Returns the exit code.
int RunKdvProgram(int argc, char** argv);

}  // namespace kdv
