/*
 * Runs one worker thread that polls a listening socket, reads a single HTTP request from each
 * accepted connection, stores it and answers as the current mode says. Start binds the socket and
 * launches the thread, which loops in Serve until Stop raises a flag and joins it. The request
 * list is shared with the test thread under a mutex, and a condition variable wakes waiters after
 * each addition; mode, stop flag and connection count are atomics.
 */
#include "tests/platform/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace banked::testing {

// The worker uses this object's members, and destroying a std::thread that is still joinable ends
// the process.
LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

bool LoopbackHttpServer::Start(uint16_t port) {
    // Makes a repeated Start possible: assigning to a joinable std::thread would terminate.
    // Recorded requests and the connection count carry over.
    Stop();
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return false;
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::listen(listenFd_, 16) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    // With port 0 the kernel chooses the port, so it is read back here for Port() and Url().
    socklen_t len = sizeof(addr);
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Stop left the flag raised; it has to be lowered before the thread starts or Serve would
    // return at once.
    stop_ = false;
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void LoopbackHttpServer::Stop() {
    stop_ = true;
    // Joined before the socket is closed, because the worker still polls and accepts on it. An
    // idle worker sees the flag within about 20 ms.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::Serve() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connections_;
        HandleConnection(fd);
        ::close(fd);
    }
}

void LoopbackHttpServer::HandleConnection(int fd) {
    // A client silent for two seconds makes recv fail, and the connection is dropped without being
    // recorded.
    timeval timeout{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) return;
        data.append(buffer, static_cast<size_t>(n));
    }
    Request request;
    request.at = std::chrono::steady_clock::now();
    const std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    size_t sp1 = requestLine.find(' ');
    size_t sp2 = requestLine.find(' ', sp1 + 1);
    request.method = requestLine.substr(0, sp1);
    // For "POST /sync HTTP/1.1" the spaces are at 4 and 10, so the target is the 5 characters from
    // index 5.
    request.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        size_t end = head.find("\r\n", pos);
        if (end == std::string::npos) end = head.size();
        std::string line = head.substr(pos, end - pos);
        pos = end + 2;
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        size_t valueStart = line.find_first_not_of(' ', colon + 1);
        request.headers[name] = valueStart == std::string::npos ? "" : line.substr(valueStart);
    }
    size_t length = 0;
    if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
        length = std::stoul(it->second);
    }
    // The last recv may have read past the blank line, so the body starts with those bytes and the
    // loop fetches the rest.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < length) {
        ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) return;
        request.body.append(buffer, static_cast<size_t>(n));
    }

    // Read once, so status, body and the acknowledged flag agree even if SetMode runs meanwhile.
    const Mode mode = mode_;
    std::string status = "200 OK";
    std::string body = "{\"code\":0}";
    if (mode == Mode::ServerError) {
        status = "500 Internal Server Error";
        body = "{\"code\":500}";
    } else if (mode == Mode::RefuseInBody) {
        body = "{\"code\":1}";
    }
    request.acknowledged = mode == Mode::Acknowledge;
    // Recorded before answering, so a waiter that sees the ack also sees the request.
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    changed_.notify_all();
    std::string response = "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    ::send(fd, response.data(), response.size(), MSG_NOSIGNAL);
}

}  // namespace banked::testing
