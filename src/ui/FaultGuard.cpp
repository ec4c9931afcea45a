// A fault caught at a window boundary is shown once and the window goes on.
#include "ui/FaultGuard.h"

#include <cstdio>
#include <exception>

#include "app/AppServices.h"

namespace kdv {

namespace {

struct FaultState {
    int count = 0;
    std::string last;
    bool showing = false;
};

FaultState& State()
{
    static FaultState state;
    return state;
}

}  // namespace

TKdvApplication::TKdvApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TKdvApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportUnexpectedFault(e.what());
    } catch (...) {
        ReportUnexpectedFault("unknown error");
    }
    return false;
}

void ReportUnexpectedFault(const std::string& what) noexcept
{
    FaultState& state = State();
    try {
        ++state.count;
        state.last = what;
        std::fprintf(stderr, "kdv: unexpected error: %s\n", what.c_str());
        if (state.showing)
            return;
        state.showing = true;
        Services().ShowMessage(MessageKind::Error, "msg21", what);
        state.showing = false;
    } catch (...) {
        // The message window itself failed: the fault stays counted and printed.
        state.showing = false;
    }
}

int UnexpectedFaultCount() noexcept { return State().count; }

std::string LastUnexpectedFault() { return State().last; }

void ResetUnexpectedFaults() noexcept
{
    State().count = 0;
    State().last.clear();
    State().showing = false;
}

}  // namespace kdv
