// libFuzzer target: the INI reader and writer. The input is a file, then (after a
// zero byte) up to four values separated by zero bytes. The file is read, each value
// is written to one of a few keys the program uses, the file is saved and read again.
// What was written must read back (as one line without the blanks around it, which
// an INI value cannot keep), every other key must keep its value, and saving must
// keep every value of the file.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "platform/IniFile.h"

namespace {

using kdv::TIniFile;
using kdv::fuzz::Check;

// Names as the program writes them, and case variants that must find the same keys.
const char* const kSections[] = { "Options", "OPTIONS", "Recent Files", "Window" };
const char* const kKeys[] = { "Language", "language", "File1", "Left" };

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

using Key = std::pair<std::string, std::string>;  // lower-case section and key
using Values = std::map<Key, std::optional<std::string>>;

Values ReadAll(const TIniFile& ini)
{
    Values values;
    for (const char* section : kSections)
        for (const char* key : kKeys) {
            const auto value = ini.Value(section, key);
            const Key k { Lower(section), Lower(key) };
            if (values.count(k))
                Check(values[k] == value, "names compare without case");
            values[k] = value;
        }
    return values;
}

/// A value as an INI file can hold it: one line, without blanks around it.
std::string Storable(std::string_view value)
{
    std::string s(value);
    for (char& c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto cut = input.find('\0');
    const std::string_view file = input.substr(0, cut);
    std::vector<std::string_view> writes;
    if (cut != std::string_view::npos) {
        std::string_view rest = input.substr(cut + 1);
        while (writes.size() < 4 && !rest.empty()) {
            const auto end = rest.find('\0');
            writes.push_back(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }

    const std::string path = kdv::fuzz::WriteScratch("settings.ini", file);
    TIniFile ini(path);
    const Values original = ReadAll(ini);
    Check(ini.Save(), "saving to the scratch folder works");
    Check(ReadAll(TIniFile(path)) == original, "saving keeps every value");

    Values expected = original;
    for (std::string_view w : writes) {
        if (w.empty())
            continue;
        const auto pick = static_cast<unsigned char>(w[0]);
        const char* section = kSections[pick % 4];
        const char* key = kKeys[(pick / 4) % 4];
        const std::string value(w.substr(1));
        ini.WriteString(section, key, value);
        expected[{ Lower(section), Lower(key) }] = Storable(value);
        Check(ini.ReadString(section, key, "\x01") == Storable(value), "a written value reads back");
        Check(ReadAll(ini) == expected, "writing one key leaves the others alone");
    }
    Check(ini.Save(), "saving to the scratch folder works");
    Check(ReadAll(TIniFile(path)) == expected, "written values survive saving and reading");
    return 0;
}
