#pragma once
// Download of one URL to a local file, with progress events that can stop it.
//
// TCurlDownload speaks HTTPS with the server's certificate and host name checked;
// plain HTTP only when it was created for a server whose setting named "http://",
// and then only to this machine itself (loopback). It accepts no other protocol,
// refuses bodies larger than the caller's limit, treats an HTTP error status as a
// failure (a missing file as NotFound), and ends every request after its overall
// time limit however slowly the bytes keep coming. A redirect is followed only to
// the same scheme, host and port: the server may move a file, never hand the
// launcher to another machine. A failed or cancelled download leaves no file.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace kdv {

enum class TDownloadResult { Ok, Failed, Cancelled, NotFound };

/// What one request may take.
struct TDownloadLimits {
    std::uint64_t maxBytes = 0;
    std::chrono::milliseconds timeLimit{60000};  ///< for the whole request, redirects included
};

class THttpDownload {
public:
    /// Called on every progress event (at least about once a second, also while
    /// nothing arrives); returning false asks the download to stop.
    using Progress = std::function<bool()>;

    virtual ~THttpDownload() = default;
    virtual TDownloadResult Download(const std::string& url, const std::string& fileName,
                                     const TDownloadLimits& limits, const Progress& progress) = 0;
};

class TCurlDownload final : public THttpDownload {
public:
    explicit TCurlDownload(bool allowPlainHttp);
    TDownloadResult Download(const std::string& url, const std::string& fileName, const TDownloadLimits& limits,
                             const Progress& progress) override;

private:
    bool allowPlainHttp_;
};

}  // namespace kdv
