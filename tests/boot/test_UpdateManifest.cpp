#include <gtest/gtest.h>

#include "boot/Sha256.h"
#include "boot/UpdateManifest.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

using namespace std::chrono;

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
    EXPECT_EQ(server->Url("kdv.txt"), "https://update.example.com/docsx/Download/Product/kdvupdate/kdv.txt");
    EXPECT_EQ(server->Url("dbs.zip"), "https://update.example.com/docsx/Download/Product/kdvupdate/dbs.zip");
}

TEST(UpdateManifest, ReadsDatesAndDigests)
{
    test::TempDir dir;
    const std::string digest = Sha256Hex("app");
    const std::string file = dir.Write("kdv.txt",
                                       "[Update]\r\nApp=31.05.2024\r\nLan=gestern\r\n"
                                       "[SHA256]\r\nApp=" + digest + "\r\nLan=1234\r\n");
    const TDate today = TDate{year{2025} / 6 / 15};
    const auto manifest = TUpdateManifest::Read(file, TShortDateFormat("dd.MM.yyyy"), today);

    EXPECT_EQ(manifest.Date(TPackage::Program), TDate{year{2024} / 5 / 31});
    EXPECT_EQ(manifest.Date(TPackage::Language), today) << "an unreadable date counts as today";
    EXPECT_EQ(manifest.Date(TPackage::Catalog), today) << "a missing date counts as today";
    EXPECT_EQ(manifest.Digest(TPackage::Program), digest);
    EXPECT_FALSE(manifest.Digest(TPackage::Language)) << "a malformed digest is none";
    EXPECT_FALSE(manifest.Digest(TPackage::Catalog));
}

}  // namespace
}  // namespace kdv
