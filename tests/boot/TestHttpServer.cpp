/*
 * Runs a one-connection-at-a-time HTTP responder on its own thread: the constructor binds a
 * loopback socket on a port the system picks and starts Run, which accepts each client and hands
 * it to Answer. Answer reads the request head, takes the path from the request line, records it
 * and looks it up among the redirects, then among the served files. The test thread changes those
 * maps through Serve, Remove and Redirect under the same mutex_. Stop sets the atomic flag, joins
 * the thread and closes the listener; the destructor calls it.
 */
#include "boot/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>

namespace kdv::test {

namespace {

// Bounds Run so a server that is never stopped does not keep its thread serving; after it Run
// returns, but the listener stays open until Stop.
constexpr auto kLifetime = std::chrono::seconds(60);

bool SendAll(int socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;  // the client went away (a cancelled download)
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

TestHttpServer::TestHttpServer(std::map<std::string, std::string> files) : files_(std::move(files))
{
    // SOCK_CLOEXEC keeps the listener out of programs the tests start with exec.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        throw std::runtime_error("socket");
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only
    address.sin_port = 0;                               // the system picks the port
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener_, 8) != 0) {
        ::close(listener_);
        throw std::runtime_error("bind/listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    // Reads back the port the system assigned; HostAndPort and BaseUrl report it.
    port_ = ntohs(address.sin_port);
    // Started last, once listener_ and port_ are set, because Run reads listener_.
    thread_ = std::thread([this] { Run(); });
}

TestHttpServer::~TestHttpServer()
{
    Stop();
}

void TestHttpServer::Stop()
{
    // Run sees the flag within one 50 ms poll or after the current answer; the guards below let
    // Stop run twice, as when the destructor follows an explicit call.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listener_ >= 0) {
        ::close(listener_);
        listener_ = -1;
    }
}

std::string TestHttpServer::HostAndPort() const
{
    return "127.0.0.1:" + std::to_string(port_);
}

void TestHttpServer::Serve(const std::string& path, std::string bytes)
{
    std::lock_guard lock(mutex_);
    files_[path] = std::move(bytes);
}

void TestHttpServer::Remove(const std::string& path)
{
    std::lock_guard lock(mutex_);
    files_.erase(path);
}

void TestHttpServer::Redirect(const std::string& path, const std::string& location, int status)
{
    std::lock_guard lock(mutex_);
    redirects_[path] = {status, location};
}

std::string TestHttpServer::Body(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    const auto it = files_.find(path);
    return it == files_.end() ? std::string() : it->second;
}

std::vector<std::string> TestHttpServer::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void TestHttpServer::Run()
{
    const auto deadline = std::chrono::steady_clock::now() + kLifetime;
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{listener_, POLLIN, 0};
        // A timeout or error just loops, so the 50 ms wait bounds how late stop_ and the deadline
        // are noticed.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Two-second timeouts keep a silent or stalled client from blocking the only serving
        // thread.
        timeval timeout{2, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        Answer(client);
        ::close(client);
    }
}

void TestHttpServer::Answer(int client)
{
    std::string head;
    char buffer[1024];
    // Reads until the blank line that ends the headers or 16384 bytes; any request body is
    // ignored, and a client that closes early gets no answer.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    const auto firstSpace = head.find(' ');
    // "GET /x/kdv.txt HTTP/1.1" gives the path "/x/kdv.txt"; the method is not checked and any
    // query stays part of the path, which must match a served key exactly.
    const auto secondSpace = head.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos)
        return;
    const std::string path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);

    std::string body;
    bool found = false;
    std::optional<std::pair<int, std::string>> redirect;
    {
        std::lock_guard lock(mutex_);
        // Each request whose path was parsed is recorded, including those answered with 404 or a
        // redirect.
        requests_.push_back(path);
        // A redirect wins over a file served under the same path.
        if (const auto r = redirects_.find(path); r != redirects_.end()) {
            redirect = r->second;
        } else if (const auto it = files_.find(path); it != files_.end()) {
            // The body is copied under the lock, so sending it does not hold mutex_ while the test
            // thread changes files.
            body = it->second;
            found = true;
        }
    }
    if (redirect) {
        SendAll(client, "HTTP/1.1 " + std::to_string(redirect->first) + " Moved\r\nLocation: " + redirect->second
                            + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    const std::string status = found ? "200 OK" : "404 Not Found";
    if (!found)
        body = "not here";
    SendAll(client, "HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                        + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n");
    // With no delay the whole body goes out in one send.
    const auto delay = pieceDelay_.load();
    if (delay.count() == 0) {
        SendAll(client, body);
        return;
    }
    // At least 1 byte so the loop advances; a 10000-byte body in 4096-byte pieces goes as 4096,
    // 4096 and 1808 bytes, with a pause after each.
    const std::size_t piece = std::max<std::size_t>(pieceBytes_.load(), 1);
    // stop_ is checked between pieces so Stop need not wait out a slow body; a failed send, such
    // as a cancelled download, ends the answer.
    for (std::size_t at = 0; at < body.size() && !stop_; at += piece) {
        if (!SendAll(client, body.substr(at, piece)))
            return;
        std::this_thread::sleep_for(delay);
    }
}

}  // namespace kdv::test
