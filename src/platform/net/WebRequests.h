#pragma once

#include <memory>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

namespace pw {

// The run's one HTTP client. The frame loop polls it once per frame, before the updates, so game
// code only starts a request and waits (a frame task: WaitUntil the request IsDone).
class WebRequests final {
public:
    // Registers the poll with the engine the first time, and again after the engine was reset.
    static HttpClient& Client();
    static std::shared_ptr<HttpRequest> Get(const std::string& url) { return Client().Get(url); }
};

} // namespace pw
