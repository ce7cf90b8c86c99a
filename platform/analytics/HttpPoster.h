#pragma once
// One HTTP POST through libcurl (which brings TLS through OpenSSL). The handle is kept
// between calls so connections are reused. Not thread-safe: one poster per thread.
#include <atomic>
#include <string>
#include <vector>

namespace banked::platform {

struct HttpResult {
    bool transferred = false;  // a response came back (any status)
    long status = 0;
    std::string body;
    std::string error;          // libcurl's reason when nothing came back
    bool bodyTooLarge = false;  // the answer ran past kMaxResponseBytes and was cut off
};

class HttpPoster {
  public:
    // The receiving server's answers are a few bytes of JSON; a longer one is not read on
    // (a hostile or broken server could otherwise fill the memory).
    static constexpr size_t kMaxResponseBytes = 64 * 1024;

    HttpPoster();
    ~HttpPoster();
    HttpPoster(const HttpPoster&) = delete;
    HttpPoster& operator=(const HttpPoster&) = delete;

    // `abort` is polled during the transfer so a shutdown never waits for a timeout.
    HttpResult Post(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                    long connectTimeoutMs, long timeoutMs, const std::atomic<bool>* abort);

  private:
    void* curl_ = nullptr;  // CURL*, kept opaque so users need not include curl.h
};

}  // namespace banked::platform
