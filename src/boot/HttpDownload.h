#pragma once
// Download of one URL to a local file, with progress events that can stop it.
//
// TCurlDownload speaks HTTPS with the server's certificate and host name checked;
// plain HTTP only when it was created for a server whose setting named "http://".
// It accepts no other protocol, follows redirects only to the allowed schemes (never
// from HTTPS down to HTTP), refuses bodies larger than the caller's limit, treats
// an HTTP error status as a failure, and gives up on a stalled connection. A
// failed or cancelled download leaves no file behind.
#include <cstdint>
#include <functional>
#include <string>

namespace kdv {

enum class TDownloadResult { Ok, Failed, Cancelled };

class THttpDownload {
public:
    /// Called on every progress event; returning false asks the download to stop.
    using Progress = std::function<bool()>;

    virtual ~THttpDownload() = default;
    virtual TDownloadResult Download(const std::string& url, const std::string& fileName,
                                     std::uint64_t maxBytes, const Progress& progress) = 0;
};

class TCurlDownload final : public THttpDownload {
public:
    explicit TCurlDownload(bool allowPlainHttp);
    TDownloadResult Download(const std::string& url, const std::string& fileName,
                             std::uint64_t maxBytes, const Progress& progress) override;

private:
    bool allowPlainHttp_;
};

}  // namespace kdv
