#include <gtest/gtest.h>

#include "boot/HttpDownload.h"
#include "boot/TestHttpServer.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

using test::TestHttpServer;

TEST(CurlDownload, FetchesTheBodyIntoTheFile)
{
    TestHttpServer server({{"/a.bin", std::string(100000, 'q')}});
    test::TempDir dir;
    TCurlDownload download(true);
    int events = 0;
    const auto result = download.Download(server.BaseUrl() + "/a.bin", dir.File("a.bin"), 1 << 20, [&] {
        ++events;
        return true;
    });
    EXPECT_EQ(result, TDownloadResult::Ok);
    EXPECT_EQ(test::ReadFileBytes(dir.File("a.bin")), std::string(100000, 'q'));
    EXPECT_GT(events, 0) << "the progress handler must see the download";
}

struct FailureCase {
    const char* what;
    const char* path;
    std::uint64_t maxBytes;
    bool allowPlainHttp;
    bool cancel;
    TDownloadResult result;
    std::optional<bool> reachesServer;  // none: either way
};

const FailureCase kFailures[] = {
    {"missing file on the server", "/missing.bin", 1 << 20, true, false, TDownloadResult::Failed, true},
    {"body larger than the limit", "/big.bin", 1000, true, false, TDownloadResult::Failed, true},
    {"cancelled from the progress handler", "/big.bin", 1 << 20, true, true, TDownloadResult::Cancelled, std::nullopt},
    {"plain http not allowed", "/big.bin", 1 << 20, false, false, TDownloadResult::Failed, false},
};

TEST(CurlDownload, FailuresLeaveNoFile)
{
    for (const auto& c : kFailures) {
        TestHttpServer server({{"/big.bin", std::string(50000, 'z')}});
        test::TempDir dir;
        TCurlDownload download(c.allowPlainHttp);
        const std::string file = dir.File("out.bin");
        const auto result = download.Download(server.BaseUrl() + c.path, file, c.maxBytes, [&] { return !c.cancel; });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_FALSE(FileExists(file)) << c.what;
        server.Stop();
        if (c.reachesServer) {
            EXPECT_EQ(!server.Requests().empty(), *c.reachesServer) << c.what;
        }
    }
}

TEST(CurlDownload, OtherSchemesAreRefused)
{
    test::TempDir dir;
    const std::string secret = dir.Write("secret.txt", "local file");
    TCurlDownload download(true);
    for (const std::string& url : {"file://" + secret, std::string("ftp://127.0.0.1/x"), std::string("gopher://127.0.0.1/")}) {
        EXPECT_EQ(download.Download(url, dir.File("out.bin"), 1 << 20, {}), TDownloadResult::Failed) << url;
        EXPECT_FALSE(FileExists(dir.File("out.bin"))) << url;
    }
}

}  // namespace
}  // namespace kdv
