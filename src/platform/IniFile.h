#pragma once
// An INI file: "[Section]" headers and "key=value" lines. Section and key names
// compare case-insensitively. Writing keeps every other line of the file as it was
// (comments, blank lines, unknown sections and keys), changes values in place and
// appends new keys at the end of their section. Saving is atomic.
#include <optional>
#include <string>
#include <vector>

namespace kdv {

class TIniFile {
public:
    /// Reads the file; a missing or unreadable file reads as empty.
    explicit TIniFile(std::string fileName);

    std::optional<std::string> Value(const std::string& section, const std::string& key) const;
    /// The value, or `fallback` when the key is missing.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    /// Writes the file (temporary file, then rename). Returns false on failure.
    bool Save() const;
    const std::string& FileName() const { return fileName_; }

private:
    int FindSection(const std::string& section) const;
    int FindKey(int sectionLine, const std::string& key) const;

    std::string fileName_;
    std::vector<std::string> lines_;
};

}  // namespace kdv
