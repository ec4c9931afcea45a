#include "boot/ProcessStart.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace kdv {

namespace {

// What the middle process reports to the launcher through the pipe.
struct Report {
    int execError = 0;      // errno of a failed chdir or exec, 0 when the image was loaded
    int endedBadly = 0;     // 1 when the program failed within the watch time
};

// Everything above the standard streams is closed, except the report pipe.
void CloseInheritedDescriptors(int keep)
{
    if (keep > 3)
        ::close_range(3, static_cast<unsigned>(keep) - 1, 0);
    ::close_range(static_cast<unsigned>(keep) + 1, ~0u, 0);
}

bool ReadAll(int fd, void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// In the middle process: waits up to `watch` for the program and tells whether it
// ended with a failure in that time. A program still running is left to run on.
bool EndedBadlyWithin(pid_t program, std::chrono::milliseconds watch)
{
    const auto until = std::chrono::steady_clock::now() + watch;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(program, &status, WNOHANG);
        if (done == program)
            return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (done < 0 && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        ::poll(nullptr, 0, 20);
    }
}

}  // namespace

bool TPosixProcessStarter::Start(const std::string& program, const std::string& workingDir,
                                 std::chrono::milliseconds watch)
{
    // The middle process starts the program, learns through a second pipe whether
    // the exec worked (a successful exec closes it, close-on-exec), watches the
    // program for the start check, reports, and ends; the program is then
    // nobody's child but the system's.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;

    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        int exec[2];
        if (::pipe2(exec, O_CLOEXEC) != 0)
            ::_exit(1);
        const pid_t grandchild = ::fork();
        if (grandchild < 0)
            ::_exit(1);
        if (grandchild == 0) {
            ::close(exec[0]);
            CloseInheritedDescriptors(exec[1]);
            int error = 0;
            if (::chdir(workingDir.c_str()) != 0) {
                error = errno;
            } else {
                char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
                ::execve(program.c_str(), argv, environ);
                error = errno;
            }
            [[maybe_unused]] const ssize_t w = ::write(exec[1], &error, sizeof error);
            ::_exit(127);
        }
        ::close(exec[1]);
        Report result;
        if (ReadAll(exec[0], &result.execError, sizeof result.execError)) {
            // the exec failed; the error is in result.execError
            if (result.execError == 0)
                result.execError = ENOEXEC;
        } else if (watch.count() > 0) {
            result.endedBadly = EndedBadlyWithin(grandchild, watch) ? 1 : 0;
        }
        ::close(exec[0]);
        [[maybe_unused]] const ssize_t w = ::write(report[1], &result, sizeof result);
        ::_exit(0);
    }

    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Report result;
    const bool reported = ReadAll(report[0], &result, sizeof result);
    ::close(report[0]);
    const bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return forked && reported && result.execError == 0 && result.endedBadly == 0;
}

}  // namespace kdv
