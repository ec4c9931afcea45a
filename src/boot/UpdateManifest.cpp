#include "boot/UpdateManifest.h"

#include <cctype>

#include "boot/Sha256.h"
#include "platform/IniFile.h"

namespace kdv {

namespace {

bool IsHostChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

// "host" or "host:port" with a host of letters, digits, dots and hyphens (or a
// bracketed IPv6 literal) and a port of 1 to 5 digits.
bool IsHostAndPort(const std::string& text)
{
    std::size_t pos = 0;
    if (!text.empty() && text[0] == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos || close == 1)
            return false;
        for (std::size_t i = 1; i < close; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(text[i])) && text[i] != ':' && text[i] != '.')
                return false;
        pos = close + 1;
    } else {
        while (pos < text.size() && IsHostChar(text[pos]))
            ++pos;
        if (pos == 0 || text[0] == '-' || text[0] == '.')
            return false;
    }
    if (pos == text.size())
        return true;
    if (text[pos] != ':')
        return false;
    const std::string port = text.substr(pos + 1);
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

}  // namespace

std::optional<TUpdateServer> TUpdateServer::FromSetting(const std::string& setting)
{
    std::string text = setting;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.erase(text.begin());
    if (text.empty())
        text = kDefaultUpdateHost;

    TUpdateServer server;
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
    server.baseUrl = scheme + "://" + text;
    return server;
}

std::string TUpdateServer::Url(const std::string& fileName) const
{
    return baseUrl + kUpdateServerPath + fileName;
}

TUpdateManifest TUpdateManifest::Read(const std::string& fileName, const TShortDateFormat& format, TDate today)
{
    const TIniFile ini(fileName);
    TUpdateManifest manifest;
    for (const TPackageInfo& info : kPackages) {
        const auto index = static_cast<std::size_t>(info.package);
        const auto text = ini.Value("Update", info.key);
        manifest.dates[index] = text ? format.Parse(*text, today).value_or(today) : today;
        if (const auto digest = ini.Value("SHA256", info.key))
            manifest.digests[index] = NormalizeSha256Hex(*digest);
    }
    return manifest;
}

}  // namespace kdv
