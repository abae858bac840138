#include "platform/net/WebRequests.h"

#include "platform/runtime/Engine.h"

namespace pw {
namespace {

struct Poller {
    HttpClient client;
    // Held only by the registered hook: the engine drops its hooks when it is reset, and this then
    // expires, which is how a lost registration is noticed without asking the engine.
    std::weak_ptr<const bool> hookAlive;
};

Poller& ThePoller() {
    static Poller poller;
    return poller;
}

struct PollHook {
    std::shared_ptr<const bool> alive;
    void operator()() const { ThePoller().client.Poll(); }
};

} // namespace

HttpClient& WebRequests::Client() {
    Poller& poller = ThePoller();
    if (poller.hookAlive.expired()) {
        auto alive = std::make_shared<const bool>(true);
        poller.hookAlive = alive;
        Engine::Instance().AddFrameHook(FrameStage::BeforeUpdate, PollHook{std::move(alive)});
    }
    return poller.client;
}

} // namespace pw
