#pragma once
// A tiny blocking HTTP server for the launcher's tests: it listens on 127.0.0.1 only,
// on a port the system picks, serves GET requests from a map of path -> bytes (404
// for anything else) or answers them with a redirect, records the paths asked for,
// and stops when the test stops it or after a minute at the latest. One request per
// connection. It can play a slow line: pieces of a few bytes with pauses between.
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kdv::test {

class TestHttpServer {
public:
    explicit TestHttpServer(std::map<std::string, std::string> files = {});
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    /// "127.0.0.1:port", as the host setting names it.
    std::string HostAndPort() const;
    std::string BaseUrl() const { return "http://" + HostAndPort(); }
    void Serve(const std::string& path, std::string bytes);
    void Remove(const std::string& path);
    /// Answers the path with a redirect to `location` (a full URL or a path).
    void Redirect(const std::string& path, const std::string& location, int status = 302);
    /// Sends bodies in pieces of this many bytes with this pause between them (a slow line).
    void SetPieceDelay(std::chrono::milliseconds delay, std::size_t pieceBytes = 4096)
    {
        pieceBytes_ = pieceBytes;
        pieceDelay_ = delay;
    }
    /// What is served under the path (empty when nothing is).
    std::string Body(const std::string& path) const;
    /// The paths requested so far, in order.
    std::vector<std::string> Requests() const;
    void Stop();

private:
    void Run();
    void Answer(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::chrono::milliseconds> pieceDelay_{std::chrono::milliseconds(0)};
    std::atomic<std::size_t> pieceBytes_{4096};
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, std::pair<int, std::string>> redirects_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace kdv::test
