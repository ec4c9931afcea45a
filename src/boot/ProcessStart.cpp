#include "boot/ProcessStart.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace kdv {

namespace {

// Everything above the standard streams is closed, except the report pipe.
void CloseInheritedDescriptors(int keep)
{
    if (keep > 3)
        ::close_range(3, static_cast<unsigned>(keep) - 1, 0);
    ::close_range(static_cast<unsigned>(keep) + 1, ~0u, 0);
}

}  // namespace

bool TPosixProcessStarter::Start(const std::string& program, const std::string& workingDir)
{
    // The grandchild reports a failed chdir or exec through this pipe; a successful
    // exec closes it (close-on-exec) and the parent reads end-of-file.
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
        const pid_t grandchild = ::fork();
        if (grandchild != 0)
            ::_exit(grandchild < 0 ? 1 : 0);
        CloseInheritedDescriptors(report[1]);
        int error = 0;
        if (::chdir(workingDir.c_str()) != 0) {
            error = errno;
        } else {
            char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
            ::execve(program.c_str(), argv, environ);
            error = errno;
        }
        [[maybe_unused]] const ssize_t w = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }

    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    const bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return forked && got == 0;
}

}  // namespace kdv
