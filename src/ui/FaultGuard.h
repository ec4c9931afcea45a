#pragma once
// The one place where an exception thrown inside an event handler, a paint or a
// model call ends up. Qt cannot carry an exception through its event loop, so
// without this an error of the core (a table row that vanished, a failed
// computation) would end the program and take the user's unsaved project with it.
// Instead the fault is shown with "msg21" and its text, and the window goes on: the
// document stays open and can be saved.
#include <QApplication>
#include <string>

namespace kdv {

/// The program's QApplication: its notify() catches what a receiver throws.
class TKdvApplication : public QApplication {
public:
    TKdvApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

/// Reports a fault caught at a window boundary: counts it, keeps its text and shows
/// "msg21" with it. A fault raised while that message is up is only counted, so a
/// repeating paint error cannot stack message windows.
void ReportUnexpectedFault(const std::string& what) noexcept;
/// How many faults were reported since the start (or the last reset).
int UnexpectedFaultCount() noexcept;
/// The text of the last reported fault.
std::string LastUnexpectedFault();
/// Sets the count back to zero and forgets the last text (tests).
void ResetUnexpectedFaults() noexcept;

/// Runs `body`; an exception it throws is reported as above and `fallback` returned.
/// For the Qt entry points that Qt calls outside notify() (item models, paint
/// helpers called from the style).
template <typename T, typename Body>
T GuardedCall(const char* where, T fallback, Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::exception& e) {
        ReportUnexpectedFault(std::string(where) + ": " + e.what());
    } catch (...) {
        ReportUnexpectedFault(std::string(where) + ": unknown error");
    }
    return fallback;
}

}  // namespace kdv
