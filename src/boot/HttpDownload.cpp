/*
 * Fetches a URL into a file with libcurl under fixed limits. Only https is allowed, or plain http
 * to a loopback host when permitted. The bytes are counted as they arrive against a cap, and one
 * deadline covers the whole download. Redirects are followed by hand and only to the same scheme,
 * host and port. A Transfer record, shared by the write and progress callbacks and the redirect
 * loop, collects why a transfer stopped. Download turns that into Ok, Cancelled, NotFound or
 * Failed and deletes the file unless it succeeded.
 */
#include "boot/HttpDownload.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "boot/UpdateManifest.h"

namespace kdv {

namespace {

// At most five redirects, so the loop makes up to six requests.
constexpr int kMaxRedirects = 5;

using Clock = std::chrono::steady_clock;

// One per Download call, reached by the callbacks through libcurl's user pointer; its flags carry
// over from one hop to the next.
struct Transfer {
    std::FILE* file = nullptr;
    std::uint64_t written = 0;
    std::uint64_t maxBytes = 0;
    Clock::time_point deadline;
    bool tooLarge = false;
    bool cancelled = false;
    bool writeFailed = false;
    bool late = false;
    const THttpDownload::Progress* progress = nullptr;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The size announced by the server may be missing or wrong: count what arrives.
    if (t->written + bytes > t->maxBytes) {
        t->tooLarge = true;
        // Returning fewer bytes than given makes libcurl end with a write error. Example: with a
        // cap of 1024 and 1000 already written, 100 more bytes give 1100 > 1024, so nothing is
        // written.
        return 0;
    }
    if (std::fwrite(data, 1, bytes, t->file) != bytes) {
        t->writeFailed = true;
        return 0;
    }
    t->written += bytes;
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    // An empty progress function never cancels; a set one cancels by returning false.
    if (t->progress && *t->progress && !(*t->progress)()) {
        t->cancelled = true;
        return 1;  // libcurl ends the transfer with CURLE_ABORTED_BY_CALLBACK
    }
    // libcurl's own time limit ends the request too; this one also covers the
    // time spent in the progress handler itself.
    if (Clock::now() > t->deadline) {
        t->late = true;
        return 1;
    }
    return 0;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

void RemoveFile(const std::string& fileName)
{
    std::error_code ignore;
    // Errors are ignored, since the file may never have been created.
    std::filesystem::remove(std::filesystem::u8path(fileName), ignore);
}

// Scheme, host and port of a URL (the port filled in from the scheme), in lower case.
struct Origin {
    std::string scheme, host, port;
    bool operator==(const Origin&) const = default;
};

// libcurl's own URL parser is used, so the comparison reads URLs the same way the transfer does;
// an unparsable URL has no origin.
std::optional<Origin> OriginOf(const std::string& url)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(handle.get(), which, &text, flags) != CURLUE_OK || !text)
            return std::nullopt;
        std::string value(text);
        curl_free(text);
        for (char& c : value)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return value;
    };
    const auto scheme = part(CURLUPART_SCHEME, 0);
    const auto host = part(CURLUPART_HOST, 0);
    const auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port)
        return std::nullopt;
    return Origin{*scheme, *host, *port};
}

}  // namespace

TCurlDownload::TCurlDownload(bool allowPlainHttp) : allowPlainHttp_(allowPlainHttp)
{
    // The function-local static runs curl_global_init once, at the first construction, and cleans
    // up at program exit.
    static CurlGlobal global;
}

TDownloadResult TCurlDownload::Download(const std::string& url, const std::string& fileName,
                                        const TDownloadLimits& limits, const Progress& progress)
{
    const auto origin = OriginOf(url);
    if (!origin)
        return TDownloadResult::Failed;
    const bool isHttp = origin->scheme == "http";
    // Any other scheme, or http to a host that is not loopback or without permission, fails before
    // a handle is even made.
    if (origin->scheme != "https" && !(isHttp && allowPlainHttp_ && IsLoopbackHost(origin->host)))
        return TDownloadResult::Failed;

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return TDownloadResult::Failed;

    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    transfer.progress = &progress;
    transfer.deadline = Clock::now() + limits.timeLimit;

    CURL* h = curl.get();
    // Keeps libcurl to the one scheme checked above.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, isHttp ? "http" : "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);  // followed below, to the same origin only
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    // libcurl also refuses a body whose announced size is above the cap; WriteBody still counts
    // the bytes for servers that announce nothing.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
    // A connection that delivers less than one byte per second for a minute is dead.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
    // The loopback address never goes through a proxy.
    curl_easy_setopt(h, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "kdvBoot/1.2");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

    bool ok = false;
    long status = 0;
    std::string current = url;
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        // Each hop gets only what is left of the overall deadline, so redirects cannot stretch the
        // time limit; once it is used up the loop ends with ok false.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(transfer.deadline - Clock::now());
        if (left.count() <= 0)
            break;
        // A redirect's own body is not the file: every hop starts the file afresh.
        transfer.file = std::fopen(fileName.c_str(), "wb");
        if (!transfer.file)
            return TDownloadResult::Failed;
        transfer.written = 0;
        curl_easy_setopt(h, CURLOPT_URL, current.c_str());
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        const CURLcode code = curl_easy_perform(h);
        // A failed fclose means the data may not have reached the disk, so it counts as a failure.
        const bool closed = std::fclose(transfer.file) == 0;
        transfer.file = nullptr;
        status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        // A cancel or a missed deadline shows up here as CURLE_ABORTED_BY_CALLBACK; a status of
        // 400 or above does too, through FAILONERROR.
        if (code != CURLE_OK || !closed || transfer.writeFailed || transfer.tooLarge)
            break;
        // Because FOLLOWLOCATION is off, a redirect ends as a normal response, and libcurl puts
        // its resolved target in CURLINFO_REDIRECT_URL.
        if (status >= 300 && status < 400) {
            char* location = nullptr;
            curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
            const auto next = location ? OriginOf(location) : std::nullopt;
            // A missing or unparsable Location stops here too, leaving ok false.
            if (!next || !(*next == *origin))
                break;  // another machine, port or scheme: not followed
            current = location;
            continue;
        }
        // Only a 2xx counts as success; the body in the file is then the last hop's.
        ok = status >= 200 && status < 300;
        break;
    }
    if (ok)
        return TDownloadResult::Ok;
    // Reached on every failure, including a refused redirect, too many hops or a used-up deadline,
    // so no partial file is left behind.
    RemoveFile(fileName);
    if (transfer.cancelled)
        return TDownloadResult::Cancelled;
    // The response code is read even after a failed perform, so 404 and 410 are told apart from
    // other failures; status is reset on every hop.
    if (status == 404 || status == 410)
        return TDownloadResult::NotFound;
    return TDownloadResult::Failed;
}

}  // namespace kdv
