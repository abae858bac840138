#pragma once

#include <chrono>
#include <future>
#include <string>

#include "platform/net/LocalTimeServer.h"

// The game's local time server answering one fixed moment, but only once the test lets it: until
// Release every reply is held back, so a time request stays under way for as many frames as the
// test steps. Going away lets any held reply go first.
class HeldTimeServer final {
public:
    explicit HeldTimeServer(std::chrono::system_clock::time_point moment)
        : server_([held = released_, moment] {
              held.wait();
              return moment;
          }) {}
    ~HeldTimeServer() {
        Release();
        server_.Stop();
    }
    HeldTimeServer(const HeldTimeServer&) = delete;
    HeldTimeServer& operator=(const HeldTimeServer&) = delete;

    bool Start() { return server_.Start(); }
    std::string Url() const { return server_.Url(); }
    void Release() {
        if (releasedOnce_) return;
        release_.set_value();
        releasedOnce_ = true;
    }

private:
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    bool releasedOnce_ = false;
    // Last, so that it is built on the future above.
    pw::LocalTimeServer server_;
};
