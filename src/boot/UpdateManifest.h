#pragma once
// The update server and what it offers.
//
// The server is named by key "UpdateHost" of section "System" in "KDV.INI": a host
// name with an optional port ("update.example.com", "update.example.com:8443") or
// the same with a scheme in front. Without a scheme the launcher speaks HTTPS;
// plain "http://" is used only when the setting spells it out (test servers). No
// user name, path, query or other scheme is accepted, so the setting can only
// choose the machine, never what is fetched from it.
//
// The manifest "kdv.txt" is an INI file:
//
//   [Update]
//   App=31.05.2024
//   Lan=12.03.2024
//   Dbs=12.03.2024
//   [SHA256]
//   App=<64 hex digits>
//   Lan=<64 hex digits>
//   Dbs=<64 hex digits>
//
// "App", "Lan" and "Dbs" stand for the program ("app.zip"), the language table
// ("lan.zip") and the catalog ("dbs.zip"); section "SHA256" holds each package's
// SHA-256 digest. Dates are in the short date format (a missing or unreadable one
// counts as today). A package whose digest is missing or malformed has no digest,
// and a package without a matching digest is never unpacked.
#include <array>
#include <optional>
#include <string>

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
    std::array<TDate, 3> dates{};
    std::array<std::optional<std::string>, 3> digests;

    TDate Date(TPackage p) const { return dates[static_cast<std::size_t>(p)]; }
    const std::optional<std::string>& Digest(TPackage p) const { return digests[static_cast<std::size_t>(p)]; }

    /// Reads the manifest file (a missing file reads as all dates today, no digests).
    static TUpdateManifest Read(const std::string& fileName, const TShortDateFormat& format, TDate today);
};

}  // namespace kdv
