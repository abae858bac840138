#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace pw {

// A minimal HTTP/1.1 server on 127.0.0.1, run by one background thread. It reads a request head,
// hands method and target to the handler and sends back whatever bytes the handler returns, then
// closes the connection. Malformed requests get 400 and oversized heads 431 without reaching the
// handler; a client that does not finish its request within the read timeout is dropped, and
// several clients are served side by side, so no client can hold up another.
//
// The handler runs on the server thread. The server thread never logs (the log is main-thread only);
// a handler that throws answers 500 with the reason in the body.
class LoopbackHttpServer final {
public:
    struct Request {
        std::string method;
        std::string target; // path and query, as sent
    };

    struct Reply {
        std::string bytes; // sent as they stand; empty closes the connection without an answer
        bool stall = false; // keep the connection open without answering until the read timeout
    };

    using Handler = std::function<Reply(const Request&)>;

    static constexpr std::size_t kMaxRequestHeadBytes = 8192;
    static constexpr std::size_t kMaxConnections = 16;
    static constexpr std::chrono::milliseconds kDefaultReadTimeout{2000};

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Port 0 picks a free port. Returns false (and logs why, naming the port) when it cannot listen.
    bool Start(std::uint16_t port = 0);
    // Returns promptly: wakes the thread, closes every connection and joins it.
    void Stop();
    bool IsRunning() const { return thread_.joinable(); }
    // The port actually listened on; 0 when not running.
    std::uint16_t Port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string Origin() const;

    // Takes effect at the next Start.
    void SetReadTimeout(std::chrono::milliseconds timeout) { readTimeout_ = timeout; }

    // A complete text/plain reply with Content-Length and "Connection: close". Extra header lines
    // must each end in "\r\n".
    static Reply Respond(int status, std::string_view body, std::string_view extraHeaders = {});

private:
    Handler handler_;
    std::chrono::milliseconds readTimeout_ = kDefaultReadTimeout;
    std::thread thread_;
    int wakeWriteFd_ = -1;
    std::uint16_t port_ = 0;
};

} // namespace pw
