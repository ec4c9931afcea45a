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
    const std::string report = dir.File("report.txt");
    // The program reports its working folder and argument count, then lives on a while.
    const std::string program = dir.Write("kdv.bin",
                                          "#!/bin/sh\n"
                                          "{ pwd; echo \"$#\"; } > report.tmp && mv report.tmp report.txt\n"
                                          "sleep 2\n");
    ::chmod(program.c_str(), 0755);
    TPosixProcessStarter starter;
    ASSERT_TRUE(starter.Start(program, dir.Dir()));
    const std::string text = WaitForReport(report);
    EXPECT_EQ(text, dir.Path().string() + "\n0\n");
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
