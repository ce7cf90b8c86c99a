/*
 * Sends one blocking POST on a libcurl easy handle that lives as long as its poster, and gathers
 * the outcome in an HttpResult. During the transfer libcurl calls back into two free functions:
 * one appends the answer to that result, the other polls the caller's abort flag. A transport
 * failure comes back as text in `error`, whereas a completed exchange counts as transferred even
 * with status 500, which the caller must judge.
 */
#include "platform/analytics/HttpPoster.h"

#include <curl/curl.h>

#include <mutex>

namespace banked::platform {
namespace {

std::once_flag gCurlInit;

// Keeps the answer up to the cap; past it the transfer is ended (libcurl stops on a short count).
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* result = static_cast<HttpResult*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never passes the cap: with 65000 bytes held, a chunk
    // of 1000 would make 66000, over 65536, and none of it is kept.
    if (result->body.size() + bytes > HttpPoster::kMaxResponseBytes) {
        result->bodyTooLarge = true;
        return 0;
    }
    result->body.append(data, bytes);
    return bytes;
}

int CheckAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* abort = static_cast<const std::atomic<bool>*>(user);
    // Non-zero makes libcurl end the transfer with an error; a null flag means it cannot be
    // aborted.
    return (abort != nullptr && abort->load()) ? 1 : 0;
}

}  // namespace

HttpPoster::HttpPoster() {
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl_ = curl_easy_init();
}

HttpPoster::~HttpPoster() {
    if (curl_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

HttpResult HttpPoster::Post(const std::string& url, const std::string& body,
                            const std::vector<std::string>& headers, long connectTimeoutMs, long timeoutMs,
                            const std::atomic<bool>* abort) {
    HttpResult result;
    CURL* curl = static_cast<CURL*>(curl_);
    if (curl == nullptr) {
        result.error = "libcurl could not be initialised";
        return result;
    }
    // Clears the last call's options, including pointers to its dead result and body, but keeps
    // open connections.
    curl_easy_reset(curl);
    curl_slist* list = nullptr;
    for (const auto& header : headers) list = curl_slist_append(list, header.c_str());
    // Without this libcurl may wait for a "100 Continue" the server never sends.
    list = curl_slist_append(list, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl does not copy the body, so it must stay unchanged until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result);
    // Progress callbacks are off by default; without this CheckAbort would never run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));

    CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(list);
    if (code != CURLE_OK) {
        result.error = result.bodyTooLarge
                           ? "the answer is larger than " + std::to_string(kMaxResponseBytes / 1024) +
                                 " KiB; not read further"
                           : curl_easy_strerror(code);
        // Drops a partly received answer.
        result.body.clear();
        return result;
    }
    result.transferred = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    return result;
}

}  // namespace banked::platform
