#pragma once
// kdv-cli diagram: the operating-range diagram of one result row, drawn as the main
// window's full diagram and written as a PNG or JPEG picture.
#include <string>
#include <vector>

namespace kdv::cli {

/// diagram PROJECT.vanto --row N [--controller ITEMNR] [--png FILE] [--jpeg FILE] [--size WxH]
///
/// Runs the project's mode, takes row N (0-based) of the result rows in the mode's
/// order (as `run` prints them) and draws its diagram with the project's result
/// switches: the limits of the supply, or with --controller those of that
/// controller, which must be among the ones that fit the row. Pictures are 750 x 340
/// pixels unless --size says otherwise; JPEG at quality 100. Exit statuses as for
/// `run` (1 evaluation or picture failed, 2 bad arguments or unreadable project,
/// 3 no candidate, 4 key panel not done).
int CliDiagram(const std::vector<std::string>& args);

} // namespace kdv::cli
