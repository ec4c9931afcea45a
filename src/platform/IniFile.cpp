/*
 * Loads the INI file once into a vector of raw lines and answers every read and write by scanning
 * those lines, so comments, blank lines and unknown entries pass through untouched. FindSection
 * finds a header by its trimmed bracket text, and FindKey walks from that header to the next one
 * looking for a key line. WriteString edits the line vector in place: it replaces a value, inserts
 * a key or appends a whole section. Nothing reaches the disk until Save joins the lines with CRLF
 * and hands them to WriteFileAtomic.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/FileSystem.h"

namespace kdv {

namespace {

// Strips spaces, tabs, CR and LF from both ends, so " a b\t" gives "a b"; an all-blank text gives
// the empty string.
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Lengths must match first; then bytes compare through tolower, so "Colors" equals "COLORS".
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// A header is any trimmed line that starts with '[' and ends with ']', and its name is the trimmed
// text between them, so "[ Main ]" gives "Main" and "[]" is a header with an empty name.
bool IsSectionLine(const std::string& line, std::string* name = nullptr)
{
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']')
        return false;
    if (name)
        *name = Trim(t.substr(1, t.size() - 2));
    return true;
}

// Splits at the first '=', so "a = b=c" gives key "a" and value "b=c"; "=x" is refused because its
// key is empty.
bool SplitKey(const std::string& line, std::string& key, std::string& value)
{
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#')
        return false;
    const auto eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return !key.empty();
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName))
{
    // Binary mode keeps the CR of CRLF lines, which is removed by hand below so CRLF and LF files
    // read alike; a file that does not open simply leaves lines_ empty.
    std::ifstream in(fileName_, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines_.push_back(line);
    }
}

// The first matching header wins, so a repeated section further down is never read or written.
int TIniFile::FindSection(const std::string& section) const
{
    std::string name;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (IsSectionLine(lines_[i], &name) && SameName(name, section))
            return static_cast<int>(i);
    return -1;
}

int TIniFile::FindKey(int sectionLine, const std::string& key) const
{
    std::string k, v;
    // The scan stops at the next header, and the first matching key in the section wins.
    for (size_t i = sectionLine + 1; i < lines_.size() && !IsSectionLine(lines_[i]); ++i)
        if (SplitKey(lines_[i], k, v) && SameName(k, key))
            return static_cast<int>(i);
    return -1;
}

std::optional<std::string> TIniFile::Value(const std::string& section, const std::string& key) const
{
    const int s = FindSection(section);
    if (s < 0)
        return std::nullopt;
    const int k = FindKey(s, key);
    if (k < 0)
        return std::nullopt;
    std::string name, value;
    // SplitKey cannot fail here, because FindKey only returns lines it already accepted.
    SplitKey(lines_[k], name, value);
    return value;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& fallback) const
{
    return Value(section, key).value_or(fallback);
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    // Values are single lines; a line break would start a new key.
    std::string clean = value;
    std::replace(clean.begin(), clean.end(), '\n', ' ');
    std::replace(clean.begin(), clean.end(), '\r', ' ');
    int s = FindSection(section);
    // A new section goes at the end of the file, with a blank line before it unless the last line
    // is already blank.
    if (s < 0) {
        if (!lines_.empty() && !Trim(lines_.back()).empty())
            lines_.push_back("");
        lines_.push_back("[" + section + "]");
        lines_.push_back(key + "=" + clean);
        return;
    }
    const int k = FindKey(s, key);
    if (k >= 0) {
        std::string name, old;
        SplitKey(lines_[k], name, old);
        // The stored spelling of the key is kept, and any spaces around '=' are dropped.
        lines_[k] = name + "=" + clean;
        return;
    }
    // After the section's last non-blank line.
    size_t insert = s + 1;
    for (size_t i = s + 1; i < lines_.size() && !IsSectionLine(lines_[i]); ++i)
        if (!Trim(lines_[i]).empty())
            insert = i + 1;
    lines_.insert(lines_.begin() + static_cast<long>(insert), key + "=" + clean);
}

bool TIniFile::Save() const
{
    std::string content;
    for (const auto& line : lines_)
        content += line + "\r\n";
    return WriteFileAtomic(fileName_, content);
}

}  // namespace kdv
