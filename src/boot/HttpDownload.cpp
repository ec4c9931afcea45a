#include "boot/HttpDownload.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace kdv {

namespace {

struct Transfer {
    std::FILE* file = nullptr;
    std::uint64_t written = 0;
    std::uint64_t maxBytes = 0;
    bool tooLarge = false;
    bool cancelled = false;
    bool writeFailed = false;
    const THttpDownload::Progress* progress = nullptr;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The size announced by the server may be missing or wrong: count what arrives.
    if (t->written + bytes > t->maxBytes) {
        t->tooLarge = true;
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
    if (t->progress && *t->progress && !(*t->progress)()) {
        t->cancelled = true;
        return 1;  // libcurl ends the transfer with CURLE_ABORTED_BY_CALLBACK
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
    std::filesystem::remove(std::filesystem::u8path(fileName), ignore);
}

}  // namespace

TCurlDownload::TCurlDownload(bool allowPlainHttp) : allowPlainHttp_(allowPlainHttp)
{
    static CurlGlobal global;
}

TDownloadResult TCurlDownload::Download(const std::string& url, const std::string& fileName,
                                        std::uint64_t maxBytes, const Progress& progress)
{
    const bool isHttps = url.rfind("https://", 0) == 0;
    const bool isHttp = url.rfind("http://", 0) == 0;
    if (!isHttps && !(isHttp && allowPlainHttp_))
        return TDownloadResult::Failed;

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return TDownloadResult::Failed;

    Transfer transfer;
    transfer.maxBytes = maxBytes;
    transfer.progress = &progress;
    transfer.file = std::fopen(fileName.c_str(), "wb");
    if (!transfer.file)
        return TDownloadResult::Failed;

    const char* protocols = allowPlainHttp_ ? "http,https" : "https";
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, isHttps ? "https" : protocols);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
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

    const CURLcode code = curl_easy_perform(h);
    const bool closed = std::fclose(transfer.file) == 0;
    if (code == CURLE_OK && closed && !transfer.writeFailed && !transfer.tooLarge)
        return TDownloadResult::Ok;
    RemoveFile(fileName);
    return transfer.cancelled ? TDownloadResult::Cancelled : TDownloadResult::Failed;
}

}  // namespace kdv
