#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "boot/ProcessStart.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

// Waits (at most ten seconds) until the started program has written its report.
std::string WaitForReport(const std::string& file)
{
    for (int i = 0; i < 200; ++i) {
        const std::string text = test::ReadFileBytes(file);
        if (!text.empty() && text.back() == '\n')
            return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

TEST(ProcessStart, StartsTheProgramInItsFolderWithoutArgumentsAndDoesNotWait)
{
    test::TempDir dir;
    // The program reports its working folder and argument count, then runs on
    // until the test releases it (ten seconds at most).
    const std::string program = dir.Write("kdv.bin",
                                          "#!/bin/sh\n"
                                          "exec >/dev/null 2>&1\n"
                                          "{ pwd; echo \"$#\"; } > report.tmp && mv report.tmp report.txt\n"
                                          "i=0; while [ ! -e release ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n"
                                          "touch ended\n");
    ::chmod(program.c_str(), 0755);
    TPosixProcessStarter starter;
    ASSERT_TRUE(starter.Start(program, dir.Dir(), std::chrono::milliseconds(0)));
    EXPECT_EQ(WaitForReport(dir.File("report.txt")), dir.Path().string() + "\n0\n");
    EXPECT_FALSE(FileExists(dir.File("ended"))) << "Start returned while the program still runs";
    dir.Write("release", "");
}

TEST(ProcessStart, AProgramThatCannotRunIsAFailure)
{
    test::TempDir dir;
    const std::string notExecutable = dir.Write("kdv.bin", "#!/bin/sh\n");
    ::chmod(notExecutable.c_str(), 0644);
    TPosixProcessStarter starter;
    const std::chrono::milliseconds none(0);
    EXPECT_FALSE(starter.Start(notExecutable, dir.Dir(), none));
    EXPECT_FALSE(starter.Start(dir.File("missing.bin"), dir.Dir(), none));
    const std::string good = dir.Write("ok.bin", "#!/bin/sh\nexit 0\n");
    ::chmod(good.c_str(), 0755);
    EXPECT_FALSE(starter.Start(good, dir.File("no-such-folder/"), none));
}

struct WatchCase {
    const char* what;
    const char* script;
    bool started;
};

TEST(ProcessStart, TheStartCheckRefusesAProgramThatFailsAtOnce)
{
    const WatchCase cases[] = {
        {"ends well at once", "#!/bin/sh\nexit 0\n", true},
        {"ends with a failure", "#!/bin/sh\nexit 3\n", false},
        {"ended by a signal", "#!/bin/sh\nkill -9 $$\n", false},
        {"misses its interpreter", "#!/no/such/interpreter\n", false},
        {"is no program at all", "\x7f" "ELF garbage", false},
    };
    // A program that ends is seen at once: the watch time is only waited out by
    // one that runs on.
    const std::chrono::milliseconds watch(1500);
    for (const auto& c : cases) {
        test::TempDir dir;
        const std::string program = dir.Write("kdv.bin", c.script);
        ::chmod(program.c_str(), 0755);
        EXPECT_EQ(TPosixProcessStarter().Start(program, dir.Dir(), watch), c.started) << c.what;
    }

    // One that runs on passes the check, and the check does not wait for its end.
    test::TempDir dir;
    const std::string running = dir.Write("kdv.bin",
                                          "#!/bin/sh\n"
                                          "i=0; while [ ! -e release ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n"
                                          "touch ended\n");
    ::chmod(running.c_str(), 0755);
    EXPECT_TRUE(TPosixProcessStarter().Start(running, dir.Dir(), watch));
    EXPECT_FALSE(FileExists(dir.File("ended"))) << "Start returned while the program still runs";
    dir.Write("release", "");

    // Without a watch, only the start itself counts.
    const std::string failing = dir.Write("fails.bin", "#!/bin/sh\nexit 3\n");
    ::chmod(failing.c_str(), 0755);
    EXPECT_TRUE(TPosixProcessStarter().Start(failing, dir.Dir(), std::chrono::milliseconds(0)));
}

}  // namespace
}  // namespace kdv
