/*
 * Implements the action log, the crash reporting and the watchdog. Add stores each line in a deque
 * capped at 400 lines, in a static ring of 60 fixed-width slots, and optionally in a file and on
 * stdout. The ring and the seed text are plain static buffers, so the signal handler, the
 * terminate handler and the watchdog thread print them through write() alone. InstallCrashHandlers
 * fills the seed text, so it is printed only after that call has run.
 */
#include "ActionLog.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <exception>

namespace kdv::exer {

namespace {

constexpr int kRingLines = 60;
// Longer lines are cut by snprintf to 239 characters plus the terminator, which also drops their
// newline.
constexpr int kRingWidth = 240;
char ring[kRingLines][kRingWidth];
// Counts every line ever added; the slot is that count modulo 60, and the atomic lets the watchdog
// thread read it.
std::atomic<unsigned> ringNext{0};
char seedText[200];

void WriteText(const char* text) noexcept
{
    const size_t length = std::strlen(text);
    if (length > 0 && ::write(STDERR_FILENO, text, length) < 0)
        return;
}

// Formats the signal number by hand, with at most seven digits, and uses only write() through
// WriteText; it then restores the default action and raises the signal again so the process ends
// by the original signal.
void OnSignal(int signal) noexcept
{
    WriteText("\nkdv_exerciser: the program died by signal ");
    char number[8] = {};
    int n = signal, i = 0;
    char digits[8];
    do {
        digits[i++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0 && i < 7);
    for (int j = 0; j < i; ++j)
        number[j] = digits[i - 1 - j];
    WriteText(number);
    WriteText("\n");
    WriteText(seedText);
    ActionLog::DumpRing();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void OnTerminate() noexcept
{
    WriteText("\nkdv_exerciser: std::terminate (an exception left the event loop)\n");
    if (std::exception_ptr e = std::current_exception()) {
        try {
            // Rethrowing is the way to reach what() of a std::exception; any other exception type
            // prints nothing more.
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            WriteText(ex.what());
            WriteText("\n");
        } catch (...) {
        }
    }
    WriteText(seedText);
    ActionLog::DumpRing();
    // SIGABRT goes back to its default first, so abort does not run OnSignal and print the ring a
    // second time.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Negative weights count as zero. Weights {2, -1, 3} give a total of 5; a pick of 3 passes index 0
// (3 - 2 = 1), is not below index 1's zero, and returns 2. A total of zero makes Below return 0,
// and the loop falls through to 0.
int Rng::Weighted(const std::vector<int>& weights)
{
    int total = 0;
    for (int w : weights)
        total += w > 0 ? w : 0;
    int pick = Below(total);
    for (size_t i = 0; i < weights.size(); ++i) {
        const int w = weights[i] > 0 ? weights[i] : 0;
        if (pick < w)
            return static_cast<int>(i);
        pick -= w;
    }
    return 0;
}

ActionLog::ActionLog(const std::string& file, bool echo) : echo_(echo)
{
    // If fopen fails, file_ stays null and lines reach only the deque, the ring and stdout.
    if (!file.empty())
        file_ = std::fopen(file.c_str(), "w");
}

ActionLog::~ActionLog()
{
    if (file_)
        std::fclose(file_);
}

void ActionLog::Add(const std::string& line)
{
    recent_.push_back(line);
    if (recent_.size() > 400)
        recent_.pop_front();
    const unsigned slot = ringNext.fetch_add(1) % kRingLines;
    std::snprintf(ring[slot], kRingWidth, "%s\n", line.c_str());
    if (file_) {
        std::fprintf(file_, "%s\n", line.c_str());
        std::fflush(file_);
    }
    if (echo_) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

std::vector<std::string> ActionLog::Tail(size_t count) const
{
    // A count larger than the stored lines returns all of them.
    const size_t from = recent_.size() > count ? recent_.size() - count : 0;
    return {recent_.begin() + static_cast<std::ptrdiff_t>(from), recent_.end()};
}

void ActionLog::DumpRing() noexcept
{
    const unsigned next = ringNext.load();
    const unsigned count = next < kRingLines ? next : kRingLines;
    WriteText("kdv_exerciser: the last actions:\n");
    // Prints oldest first; with next = 65 the count is 60, so i runs from 5 to 64 and visits slots
    // 5 to 59 and then 0 to 4.
    for (unsigned i = next - count; i != next; ++i)
        WriteText(ring[i % kRingLines]);
}

void ActionLog::InstallCrashHandlers(const std::string& seedLine)
{
    std::snprintf(seedText, sizeof seedText, "%s\n", seedLine.c_str());
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(signal, OnSignal);
    std::set_terminate(OnTerminate);
}

Watchdog::Watchdog(int timeoutSeconds) : lastBeatMs_(NowMs()), timeoutMs_(timeoutSeconds * 1000)
{
    // Checks every 250 ms, so a hang is reported up to about a quarter second after the timeout;
    // _exit(4) ends the process without running destructors or flushing stdio.
    thread_ = std::thread([this] {
        while (!stop_.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (!stop_.load() && NowMs() - lastBeatMs_.load() > timeoutMs_) {
                WriteText("\nkdv_exerciser: an action did not finish in time (a hang or an endless loop)\n");
                WriteText(seedText);
                ActionLog::DumpRing();
                ::_exit(4);
            }
        }
    });
}

Watchdog::~Watchdog()
{
    // The thread sees the stop flag after its current sleep, so the destructor can wait up to 250
    // ms in join.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void Watchdog::Beat()
{
    lastBeatMs_ = NowMs();
}

}  // namespace kdv::exer
