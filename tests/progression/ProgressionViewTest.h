#pragma once

#include <chrono>

#include "core/Data_Time.h"
#include "platform/runtime/GameObject.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UITestSupport.h"
#include "progression/Data_SkillManager.h"
#include "screens/GameData.h"
#include "support/TempDir.h"
#include "time/TimeManager.h"

// The real content and data assets on a UI canvas, a preference store of its own, and the device
// clock fixed at 1 March 2024 10:00:00 UTC (day 61 of the year) for any game clock a test starts.
class ProgressionViewTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        pw::FileArea::SetPersistentDataPath(dir.Path() + "/data");
        pw::PlayerPrefs::Load();
        TimeManager::deviceClock = [] {
            using namespace std::chrono;
            return sys_days{year{2024} / March / 1} + hours{10};
        };
        data = GameData::Load();
        canvas = &pw::UIBuilder::CreateCanvas("Canvas_Test");
    }
    void TearDown() override {
        TimeManager::deviceClock = &std::chrono::system_clock::now;
        UITest::TearDown();
    }

    // The run's clock, synced from the device clock by a frame that takes no time.
    TimeManager& StartClock() {
        auto& clock = pw::GameObject::Create("TimeManager").AddComponent<TimeManager>();
        Frames(1, 0.0f);
        return clock;
    }
    static constexpr double kClockStart = 61 * 86400.0 + 10 * 3600.0;

    // A parent of the size the home screen gives: a top-bar strip or a page body.
    pw::Transform& Strip(const char* name, float x, float y, float w, float h) {
        return Box(canvas->transform(), name, x, y, w, h).transform();
    }

    TempDir dir;
    GameData data;
    pw::GameObject* canvas = nullptr;
};
