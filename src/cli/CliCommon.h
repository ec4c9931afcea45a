#pragma once
// What the commands of kdv-cli share: the error convention (a line on standard
// error, exit status 2), opening the catalog, and message output.
#include <string>
#include <vector>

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

/// Reads a whole file; false (and `error`) when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content, std::string& error);

/// Splits "-o FILE", "--mode N" style options off the arguments: the value of
/// `option` (empty when absent); throws std::invalid_argument when the option is
/// given twice or has no value.
std::string TakeOption(std::vector<std::string>& args, const std::string& option,
                       const std::string& alias = {});

}  // namespace kdv::cli
