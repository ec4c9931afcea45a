#pragma once
// kdv-cli run: the evaluation of a project's mode, as the main window runs it, with
// the candidates printed in the mode's order.
#include <string>
#include <vector>

namespace kdv::cli {

/// Exit statuses of `run` besides 0 (rows printed).
inline constexpr int kRunFailed = 1;       ///< the evaluation failed (an arithmetic fault)
inline constexpr int kRunUnreadable = 2;   ///< the project cannot be read (or bad arguments)
inline constexpr int kRunNoCandidate = 3;  ///< the run found no candidate
inline constexpr int kRunNotReady = 4;     ///< the key panel of the mode is not done

/// run PROJECT.vanto|FILE.json [--db DIR] [--format text|csv|json] [--controllers]
int CliRun(const std::vector<std::string>& args);

}  // namespace kdv::cli
