/*
 * Thin wrappers over getenv, sysconf and sysinfo that turn missing or unusable answers into no
 * value or 0 instead of failing.
 */
#include "platform/Environment.h"

#include <cstdlib>
#include <unistd.h>
#if defined(__linux__)
#include <sys/sysinfo.h>
#endif

namespace kdv {

std::optional<std::string> GetEnvironment(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

std::uint64_t PhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::uint64_t AvailableMemoryBytes()
{
#if defined(__linux__)
    struct sysinfo info {};
    if (sysinfo(&info) == 0)
        return (static_cast<std::uint64_t>(info.freeram) + info.bufferram) * info.mem_unit;
#endif
    return 0;
}

}  // namespace kdv
