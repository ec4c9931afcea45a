/*
 * Shared helpers for the command-line tool. They install console message services, open the
 * catalog from the configured place or from a given folder, read a project as JSON or as an
 * archive, take options out of the argument list, and find where a result row lands in a mode's
 * sort order. Opening follows one sequence: a data source is installed first, then the unit list
 * is built and the component classes are registered, and caption fields are created last. Failures
 * come back as text in an out parameter, and only TakeOption throws.
 */
#include "cli/CliCommon.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "app/AppServices.h"
#include "app/AppInit.h"
#include "catalog/AppXMLDataSource.h"
#include "engine/ProjectJson.h"
#include "model/Archive.h"
#include "model/KDVDocu.h"
#include "platform/DataPacketTable.h"
#include "engine/AllClasses.h"
#include "model/TypAbstractComp.h"
#include "platform/FileSystem.h"

namespace kdv::cli {

namespace {

// Messages by key, as the command line can show them: the key, the text from the
// language table when the catalog is open, and the detail.
class ConsoleServices final : public AppServices {
public:
    int ShowMessage(MessageKind kind, const std::string& key, const std::string& detail) override
    {
        // The output is "kdv-cli: warning KEY: detail", and the ": " is dropped when detail is
        // empty.
        const char* label = kind == MessageKind::Error ? "error" : kind == MessageKind::Warning ? "warning" : "note";
        std::fprintf(stderr, "kdv-cli: %s %s%s%s\n", label, key.c_str(), detail.empty() ? "" : ": ", detail.c_str());
        // A warning answers ResultCancel, so a caller asking whether to go on stops; errors and
        // notes answer ResultOK.
        return kind == MessageKind::Warning ? ResultCancel : ResultOK;
    }
    void ShowPlainMessage(const std::string& text) override { std::fprintf(stderr, "kdv-cli: %s\n", text.c_str()); }
    // Waiting, progress and event hooks do nothing, and IsCancelled is always false, so long work
    // runs to its end with no feedback.
    void BeginWait() override { }
    void EndWait() override { }
    void ProgressStart(const std::string&, int) override { }
    void ProgressStep() override { }
    void ProgressEnd() override { }
    void ProcessEvents() override { }
    bool IsCancelled() const override { return false; }
};

}  // namespace

int Error(const std::string& text)
{
    std::fprintf(stderr, "kdv-cli: %s\n", text.c_str());
    // Returning kExitFailure lets a command end with `return Error(...)`.
    return kExitFailure;
}

bool OpenCatalog(std::string& error)
{
    if (!CreateDataSource()) {
        const TAppDataSource* source = DataSource();
        error = "cannot open the catalog";
        // The failed source's LastStep names the step it stopped at. The source is then freed
        // after that text has been copied.
        if (source && !source->LastStep().empty())
            error += ": " + source->LastStep();
        FreeDataSource();
        return false;
    }
    BuildUnitList();
    RegisterAllComponentClasses();
    return true;
}

void CloseCatalog()
{
    FreeDataSource();
}

void InstallConsoleServices()
{
    InstallServices(std::make_unique<ConsoleServices>());
}

bool ReadWholeFile(const std::string& path, std::string& content, std::string& error)
{
    auto bytes = ReadFile(path);
    if (!bytes) {
        error = "cannot read " + path;
        return false;
    }
    content = std::move(*bytes);
    return true;
}

// Removes each match of the option or alias, together with the following value, from args and
// returns the value, or empty if there is no match. For example, {"-o", "x", "f"} with "-o" leaves
// {"f"} and returns "x". The index is not advanced after an erase, so the element moved into place
// i is checked next. A second occurrence, or one with nothing after it, throws invalid_argument.
std::string TakeOption(std::vector<std::string>& args, const std::string& option, const std::string& alias)
{
    std::string value;
    bool seen = false;
    for (size_t i = 0; i < args.size();) {
        if (args[i] != option && (alias.empty() || args[i] != alias)) {
            ++i;
            continue;
        }
        if (seen)
            throw std::invalid_argument(option + " given twice");
        if (i + 1 >= args.size())
            throw std::invalid_argument(option + " needs a value");
        seen = true;
        value = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + 2));
    }
    return value;
}

bool OpenCommandCatalog(const std::string& dir, std::string& error)
{
    // Configuration and the language list are read before either branch opens a catalog.
    ReadConfiguration();
    BuildLanguageList();
    if (dir.empty()) {
        if (!OpenCatalog(error))
            return false;
        // The result rows carry availability and brush texts in the user's language.
        DataSource()->CreateCaptionFields();
        return true;
    }
    std::string folder = dir;
    // dir is non-empty here, so back() is valid; the data source expects folders ending in a
    // delimiter.
    if (folder.back() != '/')
        folder += '/';
    auto source = std::make_unique<TAppXMLDataSource>(folder, UserDir);
    // Only a connected source is installed; otherwise it is destroyed when source goes out of
    // scope.
    if (!source->IsConnected()) {
        error = "cannot open the catalog in " + dir + (source->LastStep().empty() ? "" : ": " + source->LastStep());
        return false;
    }
    InstallDataSource(std::move(source));
    BuildUnitList();
    RegisterAllComponentClasses();
    DataSource()->CreateCaptionFields();
    return true;
}

std::unique_ptr<TKDVDocu> ReadProjectFile(const std::string& path, std::string& error)
{
    // The number the main window gives its first document.
    constexpr std::int32_t kDocumentNumber = 4711;
    std::string content;
    if (!ReadWholeFile(path, content, error))
        return nullptr;
    const std::string ending = ".json";
    // This is a case-insensitive suffix test done from the end. Only the path side is lowercased
    // because the ending is already lowercase, so "Plan.JSON" matches, and a path shorter than
    // five characters never does.
    const bool json = path.size() >= ending.size()
        && std::equal(ending.rbegin(), ending.rend(), path.rbegin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
    if (json) {
        try {
            return ImportProjectJson(content, kDocumentNumber);
        } catch (const TProjectJsonError& e) {
            error = e.what();
            return nullptr;
        }
    }
    // Anything not ending in ".json" is read as an archive, and IsValid reports whether the
    // document could be read.
    TArchive archive = TArchive::FromString(content);
    auto document = std::make_unique<TKDVDocu>(archive, path);
    if (!document->IsValid()) {
        error = document->ReadError().empty() ? "not a readable project" : document->ReadError();
        return nullptr;
    }
    return document;
}

std::optional<int> PositionInModeOrder(TDataPacketTable& table, int mode, int n)
{
    // Load calculation sorts by Reduction rising. Compare sorts by QualityRate falling, and every
    // other mode sorts by UsageRate falling.
    const char* key = mode == modeLoadCalc ? "Reduction" : mode == modeCompare ? "QualityRate" : "UsageRate";
    const bool rising = mode == modeLoadCalc;
    // Clearing the order and index makes First/Next walk the rows in the order that positions are
    // counted in. The earlier ordering is not put back.
    table.SetOrderBy("");
    table.SetIndexName("");
    struct Entry {
        double key;
        int position;
    };
    std::vector<Entry> rows;
    int position = 0;
    for (table.First(); !table.Eof(); table.Next())
        rows.push_back({table.IsNull(key) ? 0.0 : table.AsFloat(key), position++});
    // stable_sort keeps walk order among equal keys. In compare mode, keys 0.5, 0.9, 0.5 sort to
    // positions 1, 0, 2, so n = 1 gives 0.
    std::stable_sort(rows.begin(), rows.end(),
                     [rising](const Entry& a, const Entry& b) { return rising ? a.key < b.key : a.key > b.key; });
    if (n < 0 || n >= static_cast<int>(rows.size()))
        return std::nullopt;
    return rows[static_cast<size_t>(n)].position;
}

}  // namespace kdv::cli
