#pragma once
// The exerciser's memory of what it did: every action as one numbered line, kept
// whole (optionally streamed to a file and to stdout) and, for the case that the
// program dies, the last lines also in a fixed ring that a signal handler can
// write out without allocating. A watchdog thread ends the run with that ring
// printed when one action takes longer than the allowed time, so a hang is a
// finding with its history instead of a test that never ends.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace kdv::exer {

/// splitmix64: the same sequence from a seed on every machine and library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// 0 to n-1 (0 when n < 1).
    int Below(int n) { return n < 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Percent(int p) { return Below(100) < p; }
    /// Index by weight (weights >= 0; all zero gives 0).
    int Weighted(const std::vector<int>& weights);

private:
    std::uint64_t state_;
};

class ActionLog {
public:
    /// `file` (may be empty) receives every line; `echo` prints every line to stdout.
    ActionLog(const std::string& file, bool echo);
    ~ActionLog();
    ActionLog(const ActionLog&) = delete;
    ActionLog& operator=(const ActionLog&) = delete;

    void Add(const std::string& line);
    /// The last `count` lines.
    std::vector<std::string> Tail(size_t count) const;

    /// Writes the crash ring to stderr (async-signal-safe).
    static void DumpRing() noexcept;
    /// Installs handlers that print the ring when the process dies by a signal or
    /// std::terminate; `seedLine` is printed first.
    static void InstallCrashHandlers(const std::string& seedLine);

private:
    std::deque<std::string> recent_;
    std::FILE* file_ = nullptr;
    bool echo_ = false;
};

/// Ends the process (exit code 4, ring printed) when an action runs too long.
class Watchdog {
public:
    explicit Watchdog(int timeoutSeconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    /// An action starts: the clock starts again.
    void Beat();

private:
    std::atomic<std::int64_t> lastBeatMs_;
    std::atomic<bool> stop_{false};
    int timeoutMs_;
    std::thread thread_;
};

}  // namespace kdv::exer
