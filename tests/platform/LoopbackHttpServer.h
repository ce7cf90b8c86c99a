#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the analytics tests: it records every request and
// answers each as told (acknowledge, or fail with a status). One connection at a time, each
// closed after its answer; that is all a single sender thread needs.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace banked::testing {

class LoopbackHttpServer {
  public:
    enum class Mode {
        Acknowledge,   // 200 {"code":0}
        ServerError,   // 500
        RefuseInBody,  // 200 {"code":1}: a reply that is not an acknowledgement
    };
    struct Request {
        std::string method;
        std::string target;
        std::map<std::string, std::string> headers;  // names lowercased
        std::string body;
        std::chrono::steady_clock::time_point at;
        bool acknowledged = false;
    };

    ~LoopbackHttpServer();

    // Listens on `port` (0 picks a free one). False if the port cannot be bound.
    bool Start(uint16_t port = 0);
    // Closes the listening socket: later connections are refused.
    void Stop();

    uint16_t Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/sync"; }
    void SetMode(Mode mode) { mode_ = mode; }

    std::vector<Request> Requests() const;
    // Connections accepted so far, whether or not they sent a request.
    int Connections() const { return connections_; }
    // Waits until `predicate(requests)` holds or the time is up.
    template <typename Predicate>
    bool WaitFor(Predicate predicate, std::chrono::milliseconds timeout) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return predicate(requests_); });
    }

  private:
    void Serve();
    void HandleConnection(int fd);

    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<Mode> mode_{Mode::Acknowledge};
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Request> requests_;
};

}  // namespace banked::testing
