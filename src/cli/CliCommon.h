#pragma once
// What the commands of kdv-cli share: the error convention (a line on standard
// error, exit status 2), opening the catalog, and message output.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kdv {
class TDataPacketTable;
class TKDVDocu;
}  // namespace kdv

namespace kdv::cli {

/// Exit status of a command that failed.
inline constexpr int kExitFailure = 2;

/// Prints "kdv-cli: <text>" on standard error and returns kExitFailure.
int Error(const std::string& text);

/// Reads the configuration and opens the catalog (the fields take their captions,
/// units and defaults from it). On failure `error` names the failed step.
bool OpenCatalog(std::string& error);
/// Closes the catalog again.
void CloseCatalog();

/// Installs window services that print messages on standard error.
void InstallConsoleServices();

/// Opens the catalog for a command that evaluates projects: the configured one, or
/// the one in `dir` when given; creates the caption fields the result rows carry.
bool OpenCommandCatalog(const std::string& dir, std::string& error);

/// Reads a project: a ".json" file through the JSON form, anything else as a project
/// file. Null (and `error`) when it cannot be read.
std::unique_ptr<TKDVDocu> ReadProjectFile(const std::string& path, std::string& error);

/// Position in the table's file order of row `n` of the mode's order (selection by
/// usage rate and comparison by quality rate, both falling; load calculator by
/// reduction, rising; equal keys keep file order); none when there is no such row.
std::optional<int> PositionInModeOrder(TDataPacketTable& table, int mode, int n);

/// Reads a whole file; false (and `error`) when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content, std::string& error);

/// Splits "-o FILE", "--mode N" style options off the arguments: the value of
/// `option` (empty when absent); throws std::invalid_argument when the option is
/// given twice or has no value.
std::string TakeOption(std::vector<std::string>& args, const std::string& option,
                       const std::string& alias = {});

}  // namespace kdv::cli
