/*
 * Runs TCurlDownload against a local TestHttpServer and checks that the target file appears, with
 * the exact body, only when Download returns Ok. Each failing case must return its own
 * TDownloadResult and leave no file behind. The failing cases are a missing path, a body over the
 * byte cap, a cancel, a refused scheme or remote plain-http host, the overall time limit, and a
 * redirect off the same host and port. Download takes a URL, a target path, a limits struct
 * holding a byte cap and an optional time limit, and a progress callback whose false return
 * cancels. The constructor flag controls whether plain http is accepted at all.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "boot/HttpDownload.h"
#include "boot/TestHttpServer.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

using test::TestHttpServer;

TEST(CurlDownload, FetchesTheBodyIntoTheFile)
{
    // A 100000-byte body, well under the 1 << 20 (1048576) byte cap passed below, so nothing but a
    // working download can fail this.
    TestHttpServer server({{"/a.bin", std::string(100000, 'q')}});
    test::TempDir dir;
    TCurlDownload download(true);
    int events = 0;
    // Only the byte cap is given in the limits, so the time limit keeps its default; the callback
    // counts its calls and returns true to keep going.
    const auto result = download.Download(server.BaseUrl() + "/a.bin", dir.File("a.bin"), {1 << 20}, [&] {
        ++events;
        return true;
    });
    EXPECT_EQ(result, TDownloadResult::Ok);
    EXPECT_EQ(test::ReadFileBytes(dir.File("a.bin")), std::string(100000, 'q'));
    EXPECT_GT(events, 0) << "the progress handler must see the download";
}

// One row per failing download; reachesServer says whether the server's request log must be empty
// or not afterwards.
struct FailureCase {
    const char* what;
    const char* path;
    std::uint64_t maxBytes;
    bool allowPlainHttp;
    bool cancel;
    TDownloadResult result;
    std::optional<bool> reachesServer;  // none: either way
};

// The 1000-byte cap is far below the 50000-byte body, so that row must fail on size. The row
// without plain http expects no request at all, so the refusal must come before connecting.
const FailureCase kFailures[] = {
    {"missing file on the server", "/missing.bin", 1 << 20, true, false, TDownloadResult::NotFound, true},
    {"body larger than the limit", "/big.bin", 1000, true, false, TDownloadResult::Failed, true},
    {"cancelled from the progress handler", "/big.bin", 1 << 20, true, true, TDownloadResult::Cancelled, std::nullopt},
    {"plain http not allowed", "/big.bin", 1 << 20, false, false, TDownloadResult::Failed, false},
};

TEST(CurlDownload, FailuresLeaveNoFile)
{
    for (const auto& c : kFailures) {
        // A new server and folder per row, so no request log or leftover file carries over from
        // the previous row.
        TestHttpServer server({{"/big.bin", std::string(50000, 'z')}});
        test::TempDir dir;
        TCurlDownload download(c.allowPlainHttp);
        const std::string file = dir.File("out.bin");
        // The callback returns !c.cancel, so in the cancelling row the first progress event
        // already stops the download.
        const auto result = download.Download(server.BaseUrl() + c.path, file, {c.maxBytes}, [&] { return !c.cancel; });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_FALSE(FileExists(file)) << c.what;
        // The server is stopped before its request log is read, so the log no longer changes while
        // it is checked.
        server.Stop();
        if (c.reachesServer) {
            EXPECT_EQ(!server.Requests().empty(), *c.reachesServer) << c.what;
        }
    }
}

// Schemes other than http(s) must fail even when the constructor allows plain http.
TEST(CurlDownload, OtherSchemesAreRefused)
{
    test::TempDir dir;
    const std::string secret = dir.Write("secret.txt", "local file");
    TCurlDownload download(true);
    // The file URL names a file that really exists, so a Failed result cannot come from a missing
    // source; the empty {} means no progress handler.
    for (const std::string& url : {"file://" + secret, std::string("ftp://127.0.0.1/x"), std::string("gopher://127.0.0.1/")}) {
        EXPECT_EQ(download.Download(url, dir.File("out.bin"), {1 << 20}, {}), TDownloadResult::Failed) << url;
        EXPECT_FALSE(FileExists(dir.File("out.bin"))) << url;
    }
}

TEST(CurlDownload, PlainHttpReachesOnlyThisMachine)
{
    test::TempDir dir;
    TCurlDownload download(true);
    // Refused before any connection: no name is looked up, no packet leaves.
    for (const char* url : {"http://update.example.com/kdv.txt", "http://10.0.0.7:8080/kdv.txt",
                            "http://127.0.0.1.example.com/kdv.txt"}) {
        EXPECT_EQ(download.Download(url, dir.File("out.bin"), {1 << 20}, {}), TDownloadResult::Failed) << url;
        EXPECT_FALSE(FileExists(dir.File("out.bin"))) << url;
    }
}

TEST(CurlDownload, EveryRequestEndsAfterItsTimeLimit)
{
    // One byte every 0.8 s: far more than a byte a second on average over a minute
    // would pass a stall check, but the request as a whole has its time limit.
    TestHttpServer server({{"/kdv.txt", std::string(200, 'x')}});
    // With one byte per 800 ms, the 200-byte body would take about 160 s to arrive.
    server.SetPieceDelay(std::chrono::milliseconds(800), 1);
    test::TempDir dir;
    TCurlDownload download(true);
    int events = 0;
    const auto start = std::chrono::steady_clock::now();
    // The second limit, 1500 ms, caps the whole request and not just a stall, so the download must
    // end long before the body is complete.
    const auto result = download.Download(server.BaseUrl() + "/kdv.txt", dir.File("kdv.txt"),
                                          {1 << 20, std::chrono::milliseconds(1500)}, [&] {
                                              ++events;
                                              return true;
                                          });
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result, TDownloadResult::Failed);
    EXPECT_FALSE(FileExists(dir.File("kdv.txt")));
    // The 10 s bound leaves room for a slow machine and is still far below the 160 s the server
    // needs.
    EXPECT_LT(took, std::chrono::seconds(10)) << "ended by its limit, not by the server";
    EXPECT_GT(events, 0) << "the window stays responsive meanwhile";
}

// location builds the redirect target from the redirecting server and a second one; otherAsked
// says whether that second server may see a request.
struct RedirectCase {
    const char* what;
    std::function<std::string(const TestHttpServer& here, const TestHttpServer& other)> location;
    TDownloadResult result;
    bool otherAsked;
};

// Only a bare path or the same base URL is followed; another port, another name for the same
// address or a change to https must end in Failed.
TEST(CurlDownload, RedirectsAreFollowedOnlyOnTheSameHostAndPort)
{
    const RedirectCase cases[] = {
        {"a path on the same server",
         [](const TestHttpServer&, const TestHttpServer&) { return std::string("/moved.txt"); },
         TDownloadResult::Ok, false},
        {"the same server spelled out",
         [](const TestHttpServer& here, const TestHttpServer&) { return here.BaseUrl() + "/moved.txt"; },
         TDownloadResult::Ok, false},
        {"another port on this machine",
         [](const TestHttpServer&, const TestHttpServer& other) { return other.BaseUrl() + "/moved.txt"; },
         TDownloadResult::Failed, false},
        {"another host name for this machine",
         [](const TestHttpServer& here, const TestHttpServer&) {
             return "http://localhost:" + here.HostAndPort().substr(here.HostAndPort().find(':') + 1) + "/moved.txt";
         },
         TDownloadResult::Failed, false},
        {"HTTPS on the same host", [](const TestHttpServer& here, const TestHttpServer&) {
             // Same host and port, different scheme.
             return "https://" + here.HostAndPort() + "/moved.txt";
         },
         TDownloadResult::Failed, false},
    };
    for (const auto& c : cases) {
        TestHttpServer server(std::map<std::string, std::string>{{"/moved.txt", "the file"}});
        TestHttpServer other(std::map<std::string, std::string>{{"/moved.txt", "someone else's file"}});
        // The server answers /kdv.txt with a redirect to the row's target and serves /moved.txt
        // itself, so Ok can only come from following the redirect.
        server.Redirect("/kdv.txt", c.location(server, other));
        test::TempDir dir;
        TCurlDownload download(true);
        const auto result = download.Download(server.BaseUrl() + "/kdv.txt", dir.File("kdv.txt"), {1 << 20}, {});
        EXPECT_EQ(result, c.result) << c.what;
        // On a refused redirect the expected text is empty, matching the file never being created.
        EXPECT_EQ(test::ReadFileBytes(dir.File("kdv.txt")), c.result == TDownloadResult::Ok ? "the file" : "")
            << c.what;
        other.Stop();
        // otherAsked is false in every row, so a refused redirect must not even open a connection
        // to the other server.
        EXPECT_EQ(!other.Requests().empty(), c.otherAsked) << c.what;
    }
}

}  // namespace
}  // namespace kdv
