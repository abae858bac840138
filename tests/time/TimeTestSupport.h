#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/runtime/GameObject.h"
#include "platform/services/NativeDialogs.h"
#include "support/RuntimeTest.h"
#include "time/TimeManager.h"

// A fresh runtime with the device clock fixed (1 March 2024 10:00:00 UTC unless a test moves it)
// and no dialogs or toasts left over.
class TimeTest : public RuntimeTest {
protected:
    using SysTime = std::chrono::system_clock::time_point;

    static SysTime Utc(int y, unsigned m, unsigned d, int h, int min, int s) {
        using namespace std::chrono;
        return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
    }

    void SetUp() override {
        RuntimeTest::SetUp();
        pw::NativeDialogs::Reset();
        TimeManager::deviceClock = [this] { return deviceNow; };
    }
    void TearDown() override {
        TimeManager::deviceClock = &std::chrono::system_clock::now;
        pw::NativeDialogs::Reset();
        RuntimeTest::TearDown();
    }

    // The run's clock, started from the device clock by a frame that takes no time.
    TimeManager& StartClock() {
        auto& clock = pw::GameObject::Create("TimeManager").AddComponent<TimeManager>();
        Frames(1, 0.0f);
        return clock;
    }

    // Steps frames until `done` holds, pausing a moment between frames so that a loopback reply can
    // arrive; bounded, so a reply that never comes fails the test instead of hanging it.
    bool FramesUntil(const std::function<bool()>& done, float dt = 0.0f) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            Frames(1, dt);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    SysTime deviceNow = Utc(2024, 3, 1, 10, 0, 0);
};
