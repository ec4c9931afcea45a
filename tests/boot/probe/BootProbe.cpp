// A launcher without windows for the tests that end it on purpose:
//
//   kdv_boot_probe PROGRAM_FOLDER KILL_AT [launcher arguments ...]
//
// runs the launcher's whole sequence on the program folder with the real download,
// installer and process start, answering every question with yes and printing each
// window it would show as one line ("ask updateMsg1", "error updateMsg15", ...).
// When KILL_AT is a number n >= 0, the process ends itself with SIGKILL just
// before the installer's file-system action number n (counted from 0), as a user
// ending it from the task manager or a power cut would. At the end it prints
// "actions <count>", the number of actions it went through.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "boot/BootSequence.h"
#include "platform/FileSystem.h"

namespace {

struct ScriptedUi final : kdv::TUpdateUi {
    static void Say(const std::string& line)
    {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    bool Ask(const std::string& key) override
    {
        Say("ask " + key);
        return true;
    }
    void Inform(const std::string& key) override { Say("inform " + key); }
    void Error(const std::string& key) override { Say("error " + key); }
    void PlainMessage(const std::string& text) override { Say("plain " + text); }
    void DownloadStart(const std::string& key, int) override { Say("download " + key); }
    bool DownloadStep() override { return false; }
    void DownloadEnd() override {}
    void UnzipStart(const std::string& key) override { Say("unzip " + key); }
    void UnzipStep(int, int) override {}
    void UnzipEnd() override {}
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: kdv_boot_probe PROGRAM_FOLDER KILL_AT [arguments]\n");
        return 2;
    }
    kdv::ProgramDir = kdv::IncludeTrailingDelimiter(argv[1]);
    const long killAt = std::strtol(argv[2], nullptr, 10);
    std::vector<std::string> arguments(argv + 3, argv + argc);

    ScriptedUi ui;
    kdv::TUpdateDataSource captions;
    kdv::TPosixProcessStarter starter;
    kdv::TUpdateInstaller installer;
    long actions = 0;
    installer.onAction = [&](std::string_view) {
        if (actions++ == killAt)
            ::raise(SIGKILL);
        return true;
    };
    using namespace std::chrono;
    kdv::TBootSequence sequence(ui, captions, installer, starter, kdv::TShortDateFormat("dd.MM.yyyy"),
                                kdv::TDate{year{2025} / 6 / 15});
    kdv::TUpdateTimings timings;
    timings.startCheck = milliseconds(300);
    sequence.SetTimings(timings);
    sequence.Create(arguments);
    sequence.Show();
    std::printf("actions %ld\n", actions);
    return 0;
}
