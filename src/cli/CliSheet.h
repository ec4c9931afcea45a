#pragma once
// kdv-cli sheet: the data sheet of one result row of a project, without a window.
#include <string>
#include <vector>

namespace kdv::cli {

/// kdv-cli sheet PROJECT.vanto|FILE.json --row N [--controller ITEMNR]
///                [--format text|json] [--db DIR]
/// Runs the project's mode, takes row N (1-based, in the order `run` prints) and
/// prints every section of its data sheet: caption, value in its display unit and
/// unit, with minimum and maximum where the section has them. Exit 0, or 2 with a
/// message on standard error.
int CliSheet(const std::vector<std::string>& args);

}  // namespace kdv::cli
