/*
 * Implements the project-file commands new, export and import, all reporting failure through Error
 * with status 2. new takes --mode and -o, opens the catalog and saves a fresh document of that
 * mode; export reads the file's bytes before the catalog is opened, builds the document from an
 * archive of them and prints its JSON on standard output; import reads the JSON, opens the command
 * catalog, builds the document and saves it. Once the catalog is open, every path closes it before
 * returning.
 */
#include "cli/CliProject.h"

#include <cstdio>
#include <stdexcept>

#include "cli/CliCommon.h"
#include "engine/ProjectJson.h"
#include "model/Archive.h"
#include "model/KDVDocu.h"

namespace kdv::cli {

namespace {

// Number of new documents, as the window program numbers its first one.
constexpr std::int32_t kFirstDocumentNumber = 4711;

// Returns 0 on success, otherwise prints the path with the save error and returns 2.
int Save(TKDVDocu& document, const std::string& path)
{
    std::string error;
    if (!document.SaveToFile(path, &error))
        return Error("cannot save " + path + ": " + error);
    return 0;
}

}  // namespace

int CliNew(const std::vector<std::string>& arguments)
{
    // Copied because TakeOption removes what it takes.
    std::vector<std::string> args = arguments;
    std::string modeText, output;
    try {
        modeText = TakeOption(args, "--mode");
        output = TakeOption(args, "-o", "--output");
    } catch (const std::invalid_argument& e) {
        return Error(e.what());
    }
    // Anything left over, an unknown option included, is refused as unexpected.
    if (!args.empty())
        return Error("new: unexpected argument \"" + args.front() + "\"");
    if (output.empty())
        return Error("new: -o FILE.vanto is needed");
    int mode = 0;
    // Exact text match only: "01" or " 2" are refused, and an absent --mode (empty text) too, so
    // the option is required; "3" gives mode 3.
    if (modeText == "1" || modeText == "2" || modeText == "3")
        mode = modeText[0] - '0';
    else
        return Error("new: --mode must be 1, 2 or 3");

    std::string error;
    if (!OpenCatalog(error))
        return Error(error);
    TKDVDocu document(kFirstDocumentNumber, mode);
    const int status = Save(document, output);
    CloseCatalog();
    return status;
}

int CliExport(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return Error("export: one project file is needed");
    std::string bytes, error;
    // Read before the catalog is opened, so an unreadable file fails without touching the catalog.
    if (!ReadWholeFile(args[0], bytes, error))
        return Error(error);
    if (!OpenCatalog(error))
        return Error(error);
    TArchive archive = TArchive::FromString(bytes);
    TKDVDocu document(archive, args[0]);
    int status = 0;
    // The constructor does not stop on a bad file; IsValid and ReadError report it instead.
    if (!document.IsValid()) {
        status = Error(args[0] + " is not a readable project file: " + document.ReadError());
    } else {
        const std::string json = ExportProjectJson(document);
        // A short write or a failed flush gives status 2.
        if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() || std::fflush(stdout) != 0)
            status = Error("cannot write the JSON");
    }
    CloseCatalog();
    return status;
}

int CliImport(const std::vector<std::string>& arguments)
{
    std::vector<std::string> args = arguments;
    std::string output;
    try {
        output = TakeOption(args, "-o", "--output");
    } catch (const std::invalid_argument& e) {
        return Error(e.what());
    }
    if (args.size() != 1)
        return Error("import: one JSON file is needed");
    if (output.empty())
        return Error("import: -o FILE.vanto is needed");
    std::string text, error;
    if (!ReadWholeFile(args[0], text, error))
        return Error(error);
    // The catalog with the captions of the configured language: a refused value is
    // named the way the dialog names it.
    if (!OpenCommandCatalog("", error))
        return Error(error);
    int status = 0;
    try {
        // Only TProjectJsonError is caught here; its text follows the JSON file's path.
        auto document = ImportProjectJson(text, kFirstDocumentNumber);
        status = Save(*document, output);
    } catch (const TProjectJsonError& e) {
        status = Error(args[0] + ": " + e.what());
    }
    CloseCatalog();
    return status;
}

}  // namespace kdv::cli
