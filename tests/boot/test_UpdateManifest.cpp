/*
 * Checks how an update server is chosen from a setting and where its files are fetched from. It
 * also checks how a manifest text becomes a sequence, per-package dates and SHA-256 digests, and
 * which texts are refused outright. The last test reads the installed release number back from the
 * program folder. Manifests are parsed against a fixed today and a dd.MM.yyyy short format, so the
 * fallbacks for dates are predictable.
 */
#include <gtest/gtest.h>

#include "boot/Sha256.h"
#include "boot/UpdateManifest.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

using namespace std::chrono;

// An empty baseUrl means the setting must be refused. plainHttp says whether the accepted server
// is reached without TLS.
struct HostCase {
    const char* setting;
    std::optional<std::string> baseUrl;
    bool plainHttp;
};

const HostCase kHosts[] = {
    {"", std::string("https://") + kDefaultUpdateHost, false},
    {"update.example.com", "https://update.example.com", false},
    {"update.example.com:8443", "https://update.example.com:8443", false},
    {"HTTPS://update.example.com/", "https://update.example.com", false},
    {"http://127.0.0.1:8080", "http://127.0.0.1:8080", true},
    {"http://localhost:8080", "http://localhost:8080", true},
    {"http://[::1]:8080", "http://[::1]:8080", true},
    {"http://127.1.2.3", "http://127.1.2.3", true},
    // Plain HTTP to another machine: anybody on the way could change what arrives.
    {"http://update.example.com", std::nullopt, false},
    {"http://10.0.0.7:8080", std::nullopt, false},
    {"http://127.0.0.1.example.com", std::nullopt, false},
    {"http://localhost.example.com", std::nullopt, false},
    {"http://[::2]", std::nullopt, false},
    {"https://[::1]:443", "https://[::1]:443", false},
    // Anything but a plain host and port could change what is fetched or how.
    {"ftp://update.example.com", std::nullopt, false},
    {"file:///etc", std::nullopt, false},
    {"update.example.com/other/path", std::nullopt, false},
    {"user:pw@update.example.com", std::nullopt, false},
    {"update.example.com?x=1", std::nullopt, false},
    {"update.example.com:99999", std::nullopt, false},
    {"update.example.com:", std::nullopt, false},
    {"-o.example.com", std::nullopt, false},
};

TEST(UpdateServer, TheSettingOnlyChoosesTheMachine)
{
    for (const auto& c : kHosts) {
        const auto server = TUpdateServer::FromSetting(c.setting);
        // ASSERT rather than EXPECT, so that a wrong accept or refuse stops the test before server
        // is dereferenced below.
        ASSERT_EQ(server.has_value(), c.baseUrl.has_value()) << c.setting;
        if (server) {
            EXPECT_EQ(server->baseUrl, *c.baseUrl) << c.setting;
            EXPECT_EQ(server->plainHttp, c.plainHttp) << c.setting;
        }
    }
}

TEST(UpdateServer, FilesLiveInTheUpdateFolder)
{
    const auto server = TUpdateServer::FromSetting("update.example.com");
    // Only the machine comes from the setting. The folder path is fixed, and the file name is
    // appended to it.
    EXPECT_EQ(server->Url("kdv.txt"), "https://update.example.com/docsx/Download/Product/kdvupdate/kdv.txt");
    EXPECT_EQ(server->Url("dbs.zip"), "https://update.example.com/docsx/Download/Product/kdvupdate/dbs.zip");
}

// A [SHA256] section with CRLF line ends and digests for all three packages. Each digest is of a
// different word, so a mix-up between packages would show.
std::string Digests()
{
    return "[SHA256]\r\nApp=" + Sha256Hex("app") + "\r\nLan=" + Sha256Hex("lan") + "\r\nDbs=" + Sha256Hex("dbs")
        + "\r\n";
}

TEST(UpdateManifest, ReadsSequenceDatesAndDigests)
{
    // The line starting with ";" is a comment. Lan holds a word that is no date, and Dbs has no
    // date line at all. The digest checks show that App, Lan and Dbs map to Program, Language and
    // Catalog.
    const std::string text = "; release 42\r\n[Update]\r\nSequence=42\r\nApp=31.05.2024\r\nLan=gestern\r\n"
        + Digests();
    const TDate today = TDate{year{2025} / 6 / 15};
    const auto manifest = TUpdateManifest::Parse(text, TShortDateFormat("dd.MM.yyyy"), today);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->sequence, 42u);
    EXPECT_EQ(manifest->Date(TPackage::Program), TDate{year{2024} / 5 / 31});
    EXPECT_EQ(manifest->Date(TPackage::Language), today) << "an unreadable date counts as today";
    EXPECT_EQ(manifest->Date(TPackage::Catalog), today) << "a missing date counts as today";
    EXPECT_EQ(manifest->Digest(TPackage::Program), Sha256Hex("app"));
    EXPECT_EQ(manifest->Digest(TPackage::Catalog), Sha256Hex("dbs"));

    // Lowercase section and key names with LF line ends, and an ISO date that is read although the
    // short format is dd.MM.yyyy.
    const auto iso = TUpdateManifest::Parse("[update]\nsequence=1\napp=2025-05-20\n" + Digests(),
                                            TShortDateFormat("dd.MM.yyyy"), today);
    ASSERT_TRUE(iso) << "names in any case, ISO dates whatever the short format";
    EXPECT_EQ(iso->Date(TPackage::Program), TDate{year{2025} / 5 / 20});
}

struct NotAManifest {
    const char* what;
    std::string text;
};

TEST(UpdateManifest, AnythingButAWellFormedManifestIsRefused)
{
    // This text is accepted, as checked below, so each case built on it is refused only for what
    // it adds or removes.
    const std::string good = "[Update]\nSequence=3\nApp=2025-05-20\n" + Digests();
    const NotAManifest cases[] = {
        {"an HTML page", "<!DOCTYPE html>\n<html><body>Newer packages!</body></html>\n"},
        {"an HTML page that mentions the keys", "<p>\n[Update]\nSequence=3\n</p>\n" + Digests()},
        {"empty", ""},
        {"no sequence", "[Update]\nApp=2025-05-20\n" + Digests()},
        {"sequence zero", "[Update]\nSequence=0\n" + Digests()},
        {"negative sequence", "[Update]\nSequence=-3\n" + Digests()},
        {"sequence with text", "[Update]\nSequence=3a\n" + Digests()},
        {"sequence too long", "[Update]\nSequence=1234567890123456789\n" + Digests()},
        {"a digest missing",
         "[Update]\nSequence=3\n[SHA256]\nApp=" + Sha256Hex("a") + "\nLan=" + Sha256Hex("l") + "\n"},
        {"a digest malformed", "[Update]\nSequence=3\n[SHA256]\nApp=1234\nLan=" + Sha256Hex("l") + "\nDbs="
                                   + Sha256Hex("d") + "\n"},
        {"a key twice", good + "[Update]\nSequence=4\n"},
        {"a key twice in one section", "[Update]\nSequence=3\nSequence=4\n" + Digests()},
        {"a line outside any section", "Sequence=3\n[Update]\nSequence=3\n" + Digests()},
        {"a line that is no key", good + "just words\n"},
        {"an unclosed section", good + "[Other\n"},
        {"binary data", good + std::string("\0\x01\x02", 3)},
        {"truncated in a digest", good.substr(0, good.size() - 10)},
    };
    const TDate today = TDate{year{2025} / 6 / 15};
    ASSERT_TRUE(TUpdateManifest::Parse(good, TShortDateFormat("dd.MM.yyyy"), today)) << "the good one to compare";
    for (const auto& c : cases)
        EXPECT_FALSE(TUpdateManifest::Parse(c.text, TShortDateFormat("dd.MM.yyyy"), today)) << c.what;
}

TEST(UpdateManifest, TheInstalledReleaseIsKeptInTheProgramFolder)
{
    test::TempDir dir;
    // A folder without a state file reads as sequence 0. A manifest with sequence 0 is refused in
    // the test above, so 0 never matches a real release.
    EXPECT_EQ(InstalledReleaseSequence(dir.Dir()), 0u) << "none installed yet";
    dir.Write(kReleaseStateFile, ReleaseStateText(17));
    EXPECT_EQ(InstalledReleaseSequence(dir.Dir()), 17u);
    // A sequence that is not a number also falls back to 0, the same as a folder with nothing
    // installed.
    dir.Write(kReleaseStateFile, "[Release]\nSequence=banana\n");
    EXPECT_EQ(InstalledReleaseSequence(dir.Dir()), 0u);
}

}  // namespace
}  // namespace kdv
