#pragma once
// File and folder services: existence, folder creation, atomic writes, file times
// and the read-only attribute. Paths are UTF-8 text.
#include <cstdint>
#include <optional>
#include <string>

namespace kdv {

/// The platform's path delimiter as text.
inline constexpr char kPathDelimiter = '/';

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
/// Creates the folder (and missing parents); true when it exists afterwards.
bool ForceDirectories(const std::string& path);
/// The file `name` in `folder` (which ends with a delimiter), its name matched without
/// regard to case; the exact spelling wins when it exists. Empty when there is none.
std::string FindFileNoCase(const std::string& folder, const std::string& name);
/// Adds a trailing delimiter when missing.
std::string IncludeTrailingDelimiter(const std::string& path);
/// The folder part of a file path, with a trailing delimiter.
std::string ExtractFilePath(const std::string& path);
std::string ExtractFileName(const std::string& path);
/// Writes `content` to a temporary file beside `path` and renames it over `path`,
/// so the target is either the old or the new file, never half of one.
bool WriteFileAtomic(const std::string& path, const std::string& content);
/// Reads a whole file; no value when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);
/// Last modification time in seconds since 1970 (no value when the file is missing).
std::optional<std::int64_t> FileModificationTime(const std::string& path);
bool SetFileModificationTime(const std::string& path, std::int64_t secondsSince1970);
/// Whether nobody may write the file (no write permission bits).
bool IsFileReadOnly(const std::string& path);
bool SetFileReadOnly(const std::string& path, bool readOnly);
/// The running program's own file (from the system; empty when unknown).
std::string RunningProgramFile();

}  // namespace kdv
