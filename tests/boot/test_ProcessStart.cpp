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
        {"runs on", "#!/bin/sh\nsleep 5\n", true},
        {"ends well at once", "#!/bin/sh\nexit 0\n", true},
        {"ends with a failure", "#!/bin/sh\nexit 3\n", false},
        {"ended by a signal", "#!/bin/sh\nkill -9 $$\n", false},
        {"misses its interpreter", "#!/no/such/interpreter\n", false},
        {"is no program at all", "\x7f" "ELF garbage", false},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const std::string program = dir.Write("kdv.bin", c.script);
        ::chmod(program.c_str(), 0755);
        TPosixProcessStarter starter;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(starter.Start(program, dir.Dir(), std::chrono::milliseconds(400)), c.started) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.what << ": never waits for the end";
    }
    // Without a watch, only the start itself counts.
    test::TempDir dir;
    const std::string failing = dir.Write("kdv.bin", "#!/bin/sh\nexit 3\n");
    ::chmod(failing.c_str(), 0755);
    EXPECT_TRUE(TPosixProcessStarter().Start(failing, dir.Dir(), std::chrono::milliseconds(0)));
}

}  // namespace
}  // namespace kdv
