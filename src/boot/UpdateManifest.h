#pragma once
// The update server and what it offers.
//
// The server is named by key "UpdateHost" of section "System" in "KDV.INI": a host
// name with an optional port ("update.example.com", "update.example.com:8443") or
// the same with a scheme in front. Without a scheme the launcher speaks HTTPS;
// plain "http://" is accepted only when the setting spells it out and names the
// machine itself (localhost, 127.x.x.x or [::1], as test servers do): anywhere
// else anybody on the way could change what arrives. No user name, path, query or
// other scheme is accepted, so the setting can only choose the machine, never
// what is fetched from it.
//
// The manifest "kdv.txt" is an INI file, signed by the release side (see
// UpdateSignature.h):
//
//   [Update]
//   Sequence=42
//   App=2025-05-31
//   Lan=2025-03-12
//   Dbs=2025-03-12
//   [SHA256]
//   App=<64 hex digits>
//   Lan=<64 hex digits>
//   Dbs=<64 hex digits>
//
// "App", "Lan" and "Dbs" stand for the program ("app.zip"), the language table
// ("lan.zip") and the catalog ("dbs.zip"); section "SHA256" holds each package's
// SHA-256 digest. "Sequence" numbers the releases: every published manifest has a
// larger one than the one before, and the launcher keeps the number of the
// release it installed last (kReleaseStateFile), so an old signed manifest cannot
// take the installation back. Dates are in the short date format or as ISO dates
// (a missing or unreadable one counts as today).
//
// A manifest is well-formed when every line is blank, a comment (";" or "#"), a
// "[Section]" or a "Key=Value" inside a section, no section or key appears twice,
// the sequence is a whole number from 1 and each package has a digest. Anything
// else (an error page, a truncated file) is not a manifest at all.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "boot/ShortDate.h"

namespace kdv {

/// The maker's update host used when "KDV.INI" names none.
inline constexpr const char* kDefaultUpdateHost = "update.vanto-drives.example";
/// The folder of the manifest and the packages on the server.
inline constexpr const char* kUpdateServerPath = "/docsx/Download/Product/kdvupdate/";

struct TUpdateServer {
    std::string baseUrl;      ///< "https://host[:port]" or "http://host[:port]"
    bool plainHttp = false;   ///< true only when the setting named "http://"

    /// The server from the setting (empty: the default host); no value when the
    /// setting is not a plain host with an optional port and scheme.
    static std::optional<TUpdateServer> FromSetting(const std::string& setting);
    /// The URL of a file in the update folder ("kdv.txt", "app.zip", ...).
    std::string Url(const std::string& fileName) const;
};

enum class TPackage { Program = 0, Language = 1, Catalog = 2 };

/// What the launcher knows of each package: manifest key, file name, title key of
/// the download window and the download window's progress maximum.
struct TPackageInfo {
    TPackage package;
    const char* key;
    const char* fileName;
    const char* titleKey;
    int progressMaximum;
};

/// The three packages in the order they are installed.
inline constexpr std::array<TPackageInfo, 3> kPackages = {{
    {TPackage::Program, "App", "app.zip", "updateMsg6", 1200},
    {TPackage::Language, "Lan", "lan.zip", "updateMsg7", 200},
    {TPackage::Catalog, "Dbs", "dbs.zip", "updateMsg8", 1400},
}};

struct TUpdateManifest {
    std::uint64_t sequence = 0;
    std::array<TDate, 3> dates{};
    std::array<std::string, 3> digests;  ///< lower-case hexadecimal

    TDate Date(TPackage p) const { return dates[static_cast<std::size_t>(p)]; }
    const std::string& Digest(TPackage p) const { return digests[static_cast<std::size_t>(p)]; }

    /// The manifest in the bytes; no value when they are not a well-formed manifest.
    static std::optional<TUpdateManifest> Parse(std::string_view bytes, const TShortDateFormat& format, TDate today);
};

/// Whether a host (as the setting names it, IPv6 in brackets) is this machine.
bool IsLoopbackHost(std::string_view host);

/// The file in the program folder that keeps the sequence number of the release
/// installed last; it is installed together with that release's files.
inline constexpr const char* kReleaseStateFile = "kdvrelease.ini";
/// The sequence number kept in the program folder (0 when none is kept).
std::uint64_t InstalledReleaseSequence(const std::string& programDir);
/// The content of kReleaseStateFile for a release.
std::string ReleaseStateText(std::uint64_t sequence);

}  // namespace kdv
