/*
 * Turns the launcher's update-host setting into a base URL. It also reads a downloaded manifest
 * into a sequence number, per-package dates and digests, and reads and writes the installed
 * release's sequence number. Setting text passes a scheme check, a host-and-port grammar and, for
 * plain HTTP, a loopback test before FromSetting builds the URL that Url extends with the fixed
 * server folder. Manifest bytes go through a strict INI reader that rejects control characters,
 * stray lines and repeated sections or keys. Parse then looks up the lower-cased names it needs
 * and refuses the whole manifest when the sequence or any package digest is missing or malformed.
 * ReleaseStateText writes the text that InstalledReleaseSequence later reads back, with 0 standing
 * for no state kept.
 */
#include "boot/UpdateManifest.h"

#include <cctype>
#include <map>
#include <set>

#include "boot/Sha256.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"

namespace kdv {

namespace {

bool IsHostChar(char c)
{
    // The cast keeps bytes above 0x7F from reaching isalnum as negative values, which the C
    // library does not accept; such bytes count as non-host characters.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

// "host" or "host:port" with a host of letters, digits, dots and hyphens (or a
// bracketed IPv6 literal) and a port of 1 to 5 digits.
bool IsHostAndPort(const std::string& text)
{
    std::size_t pos = 0;
    // A leading bracket selects the IPv6 form: everything up to the first ']' must be hex digits,
    // colons or dots, and at least one character must sit inside, so "[]" fails.
    if (!text.empty() && text[0] == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos || close == 1)
            return false;
        for (std::size_t i = 1; i < close; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(text[i])) && text[i] != ':' && text[i] != '.')
                return false;
        // pos now stands just after the ']', where only the end of the text or ":port" may follow.
        pos = close + 1;
    } else {
        // Scans the longest run of host characters; an empty run or one starting with a hyphen or
        // dot fails, so ":80" and "-a.b" are rejected.
        while (pos < text.size() && IsHostChar(text[pos]))
            ++pos;
        if (pos == 0 || text[0] == '-' || text[0] == '.')
            return false;
    }
    // A bare host without a port ends here; any other character after the host, such as '/' or
    // '@', fails at the ':' check below.
    if (pos == text.size())
        return true;
    if (text[pos] != ':')
        return false;
    const std::string port = text.substr(pos + 1);
    // At most five digits keep stoi within int range, and the range check then rejects "0" and
    // "70000"; leading zeros pass, so "08080" reads as port 8080.
    if (port.empty() || port.size() > 5)
        return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return std::stoi(port) > 0 && std::stoi(port) <= 65535;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The host part of "host[:port]" or "[v6]:port".
std::string_view HostOf(std::string_view hostAndPort)
{
    // For "[::1]:8080" the host is "[::1]" with its brackets, the form IsLoopbackHost expects; for
    // "h:80" it is "h", and without ':' find gives npos and the whole text is the host.
    if (!hostAndPort.empty() && hostAndPort.front() == '[')
        return hostAndPort.substr(0, hostAndPort.find(']') + 1);
    return hostAndPort.substr(0, hostAndPort.find(':'));
}

std::string_view Trim(std::string_view text)
{
    // Only blanks and tabs go at the front; at the back '\r' goes too, so lines from files with
    // CRLF endings lose their carriage return.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

bool IsName(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!IsNameChar(c))
            return false;
    return true;
}

// A whole number from 1 with at most 18 digits (no sign, no spaces inside).
std::optional<std::uint64_t> Sequence(std::string_view text)
{
    // Eighteen digits at most keep the value below 10^18, far under the uint64 limit, so the loop
    // cannot overflow; "007" reads as 7, while "0" and "" are rejected.
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value == 0)
        return std::nullopt;
    return value;
}

// Section -> key -> value, names in lower case; no value when a line is not INI
// or a section or key appears twice.
using Sections = std::map<std::string, std::map<std::string, std::string>>;

std::optional<Sections> ParseIni(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    Sections sections;
    std::map<std::string, std::string>* current = nullptr;
    // Splits on '\n' one line at a time; a last line without a newline is still read, since find
    // returns npos and the remainder becomes empty.
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        // Any control character other than tab or carriage return, or DEL, rejects the whole
        // input, so a binary or mixed download never parses as a manifest.
        for (char c : line) {
            const auto u = static_cast<unsigned char>(c);
            if ((u < 0x20 && c != '\t' && c != '\r') || u == 0x7f)
                return std::nullopt;  // binary data is no manifest
        }
        line = Trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        // Section names are trimmed inside the brackets and lower-cased, so "[ Update ]" and
        // "[update]" name the same section and a second one is refused.
        if (line.front() == '[') {
            if (line.back() != ']')
                return std::nullopt;
            const std::string name = Lower(std::string(Trim(line.substr(1, line.size() - 2))));
            if (!IsName(name) || sections.count(name))
                return std::nullopt;
            // current points into the map; std::map never moves its elements on insert, so the
            // pointer stays valid while later sections are added.
            current = &sections[name];
            continue;
        }
        const auto equals = line.find('=');
        // A key line before any section, or a line with no '=', is not INI and ends parsing with
        // no value.
        if (!current || equals == std::string_view::npos)
            return std::nullopt;
        // Only the key is lower-cased; the value keeps its case and loses only surrounding blanks,
        // so "App = X" stores "X" under "app".
        const std::string key = Lower(std::string(Trim(line.substr(0, equals))));
        if (!IsName(key) || current->count(key))
            return std::nullopt;
        (*current)[key] = std::string(Trim(line.substr(equals + 1)));
    }
    return sections;
}

// Returns a pointer into sections, valid as long as that map lives, or null when either the
// section or the key is absent.
const std::string* Find(const Sections& sections, const std::string& section, const std::string& key)
{
    const auto s = sections.find(section);
    if (s == sections.end())
        return nullptr;
    const auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
}

}  // namespace

bool IsLoopbackHost(std::string_view host)
{
    const std::string lower = Lower(std::string(host));
    // Only this literal spelling counts for IPv6; any longer spelling of the same address is not
    // recognised.
    if (lower == "localhost" || lower == "[::1]")
        return true;
    // 127.0.0.0/8 written as four decimal parts.
    if (lower.rfind("127.", 0) != 0)
        return false;
    int parts = 0;
    std::size_t at = 0;
    while (at <= lower.size()) {
        const auto dot = lower.find('.', at);
        const std::string part = lower.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos
            || std::stoi(part) > 255)
            return false;
        ++parts;
        if (dot == std::string::npos)
            break;
        at = dot + 1;
    }
    return parts == 4;
}

std::optional<TUpdateServer> TUpdateServer::FromSetting(const std::string& setting)
{
    // Surrounding white space is dropped, and an empty setting falls back to the default host,
    // which then goes through the same checks as any other value.
    std::string text = setting;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.erase(text.begin());
    if (text.empty())
        text = kDefaultUpdateHost;

    TUpdateServer server;
    // Without "://" the scheme stays HTTPS; with it, only https or http, in any letter case, is
    // accepted.
    std::string scheme = "https";
    const auto separator = text.find("://");
    if (separator != std::string::npos) {
        scheme = Lower(text.substr(0, separator));
        text = text.substr(separator + 3);
        if (scheme != "https" && scheme != "http")
            return std::nullopt;
    }
    if (!text.empty() && text.back() == '/')
        text.pop_back();
    if (!IsHostAndPort(text))
        return std::nullopt;
    server.plainHttp = scheme == "http";
    if (server.plainHttp && !IsLoopbackHost(HostOf(text)))
        return std::nullopt;
    // The scheme is stored lower-cased, but the host keeps the case it was written in.
    server.baseUrl = scheme + "://" + text;
    return server;
}

std::string TUpdateServer::Url(const std::string& fileName) const
{
    // kUpdateServerPath starts and ends with '/', so the base URL needs no trailing slash and the
    // file name is appended directly.
    return baseUrl + kUpdateServerPath + fileName;
}

std::optional<TUpdateManifest> TUpdateManifest::Parse(std::string_view bytes, const TShortDateFormat& format,
                                                      TDate today)
{
    const auto sections = ParseIni(bytes);
    if (!sections)
        return std::nullopt;
    TUpdateManifest manifest;
    // A missing or malformed sequence rejects the manifest instead of defaulting, because the
    // sequence is what keeps an older signed manifest from replacing a newer release.
    const std::string* sequence = Find(*sections, "update", "sequence");
    const auto number = sequence ? Sequence(*sequence) : std::nullopt;
    if (!number)
        return std::nullopt;
    manifest.sequence = *number;
    // Each package fills the slot given by its enum value; keys are lower-cased to match how
    // ParseIni stored them, so "App" is looked up as "app".
    for (const TPackageInfo& info : kPackages) {
        const auto index = static_cast<std::size_t>(info.package);
        const std::string key = Lower(info.key);
        const std::string* date = Find(*sections, "update", key);
        // A missing or unreadable date becomes today instead of failing, whereas a missing digest
        // below makes the whole manifest invalid.
        manifest.dates[index] = date ? format.Parse(*date, today).value_or(today) : today;
        const std::string* digestText = Find(*sections, "sha256", key);
        // A digest text that NormalizeSha256Hex does not accept counts the same as a missing one.
        const auto digest = digestText ? NormalizeSha256Hex(*digestText) : std::nullopt;
        if (!digest)
            return std::nullopt;
        manifest.digests[index] = *digest;
    }
    return manifest;
}

std::uint64_t InstalledReleaseSequence(const std::string& programDir)
{
    // The file name is appended without a separator, so programDir must already end with one.
    const std::string file = programDir + kReleaseStateFile;
    if (!FileExists(file))
        return 0;
    const auto text = TIniFile(file).Value("Release", "Sequence");
    // Any unreadable value reads as 0, including a zero, a sign or more than 18 digits, the same
    // as when no state is kept.
    return text ? Sequence(Trim(*text)).value_or(0) : 0;
}

std::string ReleaseStateText(std::uint64_t sequence)
{
    // Writes the section and key that InstalledReleaseSequence reads back: 42 gives a comment
    // line, "[Release]" and "Sequence=42".
    return "; The release of the update installed last (written by the launcher).\n[Release]\nSequence="
        + std::to_string(sequence) + "\n";
}

}  // namespace kdv
