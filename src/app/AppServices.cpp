/*
 * Hands out the installed services, or a silent object whose message answer is always OK.
 * InstallServices takes ownership of the new object and gives the old one back to the caller.
 */
#include "app/AppServices.h"

namespace kdv {

namespace {

class SilentServices final : public AppServices {
public:
    int ShowMessage(MessageKind, const std::string&, const std::string&) override { return ResultOK; }
    void ShowPlainMessage(const std::string&) override {}
    void BeginWait() override {}
    void EndWait() override {}
    void ProgressStart(const std::string&, int) override {}
    void ProgressStep() override {}
    void ProgressEnd() override {}
    void ProcessEvents() override {}
    bool IsCancelled() const override { return false; }
};

SilentServices silent;
std::unique_ptr<AppServices> installed;

}  // namespace

AppServices& Services()
{
    return installed ? *installed : static_cast<AppServices&>(silent);
}

std::unique_ptr<AppServices> InstallServices(std::unique_ptr<AppServices> services)
{
    // The previous object goes back to the caller; passing null returns Services() to the silent
    // default.
    auto previous = std::move(installed);
    installed = std::move(services);
    return previous;
}

}  // namespace kdv
