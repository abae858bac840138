#pragma once

#include <cstdint>
#include <string>

#include "platform/net/LoopbackHttpServer.h"

namespace pw {

// The game's own analytics service on loopback, as far as the consent dialog needs one: GET
// kOptOutPath answers 200 text/plain with the address of the player's opt-out page, other paths
// 404, other methods on the page 405.
class LocalAnalyticsServer final {
public:
    static constexpr const char* kOptOutPath = "/analytics/opt-out-url";
    static constexpr const char* kOptOutPage = "https://puffworks.example/opt-out";

    LocalAnalyticsServer();
    LocalAnalyticsServer(const LocalAnalyticsServer&) = delete;
    LocalAnalyticsServer& operator=(const LocalAnalyticsServer&) = delete;

    // Port 0 picks a free port. Returns false (and logs why) when it cannot listen.
    bool Start(std::uint16_t port = 0);
    void Stop() { server_.Stop(); }
    // The full address of the opt-out answer, e.g. "http://127.0.0.1:40123/analytics/opt-out-url".
    std::string Url() const { return server_.Origin() + kOptOutPath; }

private:
    LoopbackHttpServer server_;
};

} // namespace pw
