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
    ASSERT_TRUE(starter.Start(program, dir.Dir()));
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
    EXPECT_FALSE(starter.Start(notExecutable, dir.Dir()));
    EXPECT_FALSE(starter.Start(dir.File("missing.bin"), dir.Dir()));
    const std::string good = dir.Write("ok.bin", "#!/bin/sh\nexit 0\n");
    ::chmod(good.c_str(), 0755);
    EXPECT_FALSE(starter.Start(good, dir.File("no-such-folder/")));
}

}  // namespace
}  // namespace kdv
