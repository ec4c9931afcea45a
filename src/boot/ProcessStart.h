#pragma once
// Starting the main program without waiting for it.
#include <chrono>
#include <string>

namespace kdv {

class TProcessStarter {
public:
    virtual ~TProcessStarter() = default;
    /// Starts the program with no arguments in the working folder. True once the
    /// program image was loaded and, when `watch` is not zero, the program did not
    /// end with a failure (a non-zero status or a signal) within that time: the
    /// start check after an update. Never waits for the program to end.
    virtual bool Start(const std::string& program, const std::string& workingDir,
                       std::chrono::milliseconds watch) = 0;
};

/// The real starter: the program runs detached (its parent is not the launcher, so
/// nothing is left to reap), with the launcher's environment, standard streams and
/// no other inherited file descriptors. A program that cannot be executed is
/// reported as a failure, not as a start.
class TPosixProcessStarter final : public TProcessStarter {
public:
    bool Start(const std::string& program, const std::string& workingDir, std::chrono::milliseconds watch) override;
};

}  // namespace kdv
