#pragma once
// The random-input exerciser of the window program.
//
// It starts the real program (catalog, the 27 windows, the main window) offscreen
// in a temporary home folder and performs, from a seed, a long sequence of user
// actions: clicks on the drive-train pictures and the mode labels, random entries
// typed into whatever dialog opens, OK, Cancel, Detail, Escape, clicks, double and
// right clicks in the grids, track bars, value filters, the optimal range,
// language switches, new, save and load with the file dialogs answered, data
// sheets opened, paged and closed.
//
// How the dialogs are answered. Every action arms a poller (a zero timer that
// re-arms itself while the action runs). A modal window runs its own event loop,
// where the poller fires: it then drives that window with random steps of its own
// and finally closes it (OK, Cancel, Escape, the close box). A window opened from
// inside it is found and driven the same way, one level deeper. Keyed messages are
// answered by the scripted services with an answer drawn for each action. So no
// window is ever left waiting for a user, and everything follows from the seed.
//
// After every action the invariants are checked: the program is alive, no
// exception escaped and no fault was caught by the program's guard, each grid
// model agrees with its table (and QAbstractItemModelTester, attached to both,
// reported nothing), the count label "n / total" matches the rows shown, no modal
// window stayed open; a project saved by the run reopens to the rows it showed
// when it was saved; at the end the document saves and reopens to the same rows.
//
// Faults the team knows about and has not fixed yet are recognised by their symptom
// and counted (not as findings) unless `strict` is set, so a run goes on to find
// the others.
#include <cstdint>
#include <string>
#include <vector>

namespace kdv::exer {

struct Options {
    std::uint64_t seed = 1;
    long actions = 2000;
    std::string logFile;      ///< every action line (empty: none)
    bool printActions = false;
    bool strict = false;      ///< the known open faults count as findings too
    int timeoutSeconds = 120; ///< one action longer than this ends the run as a hang
    bool modelTester = true;  ///< QAbstractItemModelTester on both grid models
    std::string keepFiles;    ///< copies the session's projects and outputs there at the end
    bool busyReplace = false; ///< also New, Load and a mode switch while an evaluation runs
};

/// Runs one session; returns 0 when it left no finding open, 1 with findings, 2
/// when the session could not start.
int RunExerciser(const Options& options, const char* programFile);

}  // namespace kdv::exer
