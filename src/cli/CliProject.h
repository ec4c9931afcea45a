#pragma once
// The project-file commands of kdv-cli: new, export, import.
#include <string>
#include <vector>

namespace kdv::cli {

/// new --mode N -o FILE.vanto: writes a new default document of mode N.
int CliNew(const std::vector<std::string>& args);
/// export FILE.vanto: prints the whole document as JSON.
int CliExport(const std::vector<std::string>& args);
/// import FILE.json -o FILE.vanto: builds a document from JSON and saves it.
int CliImport(const std::vector<std::string>& args);

}  // namespace kdv::cli
