#pragma once

#include "platform/net/HttpRequest.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace pw {

// Fetches small text pages without blocking the frame: Get starts a transfer, Poll (once per frame,
// main thread) moves every transfer on and fills in the finished requests. Only http and https are
// spoken (redirects included), TLS is always verified, and replies are capped at kMaxReplyBytes.
// Dropping the last handle to a pending request aborts its transfer at the next Poll; destroying
// the client cancels everything still pending.
class HttpClient final {
public:
    static constexpr std::size_t kMaxReplyBytes = 4096;
    static constexpr long kMaxRedirects = 3;
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{5000};
    static constexpr std::chrono::milliseconds kDefaultTotalTimeout{10000};

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Never null. An address that cannot be fetched (empty, unparsable, not http/https) gives a
    // request that is already done and failed.
    std::shared_ptr<HttpRequest> Get(const std::string& url);
    void Poll();
    std::size_t PendingCount() const;

    // Apply to requests started afterwards; a value that is not positive is refused and logged.
    void SetConnectTimeout(std::chrono::milliseconds timeout);
    void SetTotalTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds ConnectTimeout() const;
    std::chrono::milliseconds TotalTimeout() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pw
