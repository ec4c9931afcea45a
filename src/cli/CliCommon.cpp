#include "cli/CliCommon.h"

#include <cstdio>
#include <stdexcept>

#include "app/AppServices.h"
#include "catalog/AppDataSource.h"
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
        const char* label = kind == MessageKind::Error ? "error" : kind == MessageKind::Warning ? "warning" : "note";
        std::fprintf(stderr, "kdv-cli: %s %s%s%s\n", label, key.c_str(), detail.empty() ? "" : ": ", detail.c_str());
        return kind == MessageKind::Warning ? ResultCancel : ResultOK;
    }
    void ShowPlainMessage(const std::string& text) override { std::fprintf(stderr, "kdv-cli: %s\n", text.c_str()); }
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
    return kExitFailure;
}

bool OpenCatalog(std::string& error)
{
    if (!CreateDataSource()) {
        const TAppDataSource* source = DataSource();
        error = "cannot open the catalog";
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

}  // namespace kdv::cli
