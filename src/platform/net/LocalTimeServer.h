#pragma once

#include "platform/net/LoopbackHttpServer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace pw {

// The game's own time service on loopback: GET kTimePath answers 200 text/plain with the current
// UTC time as month-day-year/hours:minutes:seconds without leading zeros (3-1-2024/10:5:9), other
// paths 404, other methods on the page 405.
class LocalTimeServer final {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr const char* kTimePath = "/wp-content/uploads/Timer.php";

    // The clock is read on the server thread for every request, so it must be safe to call from
    // there; the default is the system clock.
    explicit LocalTimeServer(Clock clock = &std::chrono::system_clock::now);
    LocalTimeServer(const LocalTimeServer&) = delete;
    LocalTimeServer& operator=(const LocalTimeServer&) = delete;

    // Port 0 picks a free port. Returns false (and logs why) when it cannot listen.
    bool Start(std::uint16_t port = 0);
    void Stop() { server_.Stop(); }
    bool IsRunning() const { return server_.IsRunning(); }
    std::uint16_t Port() const { return server_.Port(); }
    // The full address of the time page, e.g. "http://127.0.0.1:40123/wp-content/uploads/Timer.php".
    std::string Url() const;

    void SetReadTimeout(std::chrono::milliseconds timeout) { server_.SetReadTimeout(timeout); }

    // The reply body for a moment: its UTC date and time, seconds truncated.
    static std::string FormatTime(std::chrono::system_clock::time_point moment);

private:
    LoopbackHttpServer::Reply Answer(const LoopbackHttpServer::Request& request) const;

    Clock clock_;
    LoopbackHttpServer server_;
};

} // namespace pw
