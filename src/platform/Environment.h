#pragma once
// Environment variables and the machine queries the program needs.
#include <cstdint>
#include <optional>
#include <string>

namespace kdv {

/// The variable's value; no value when unset. An empty value counts as unset.
std::optional<std::string> GetEnvironment(const std::string& name);
/// Physical memory of the machine in bytes (0 when unknown).
std::uint64_t PhysicalMemoryBytes();
/// Memory free for programs (free and buffer memory) in bytes (0 when unknown).
std::uint64_t AvailableMemoryBytes();

}  // namespace kdv
