#pragma once

#include <gtest/gtest.h>

#include "platform/runtime/Application.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"

// A fresh runtime for each test: no screens, tasks, listeners or loaded assets; a fixed seed; the
// real content folder.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        pw::Engine::Instance().Reset();
        pw::Application::Reset();
        pw::Resources::UnloadAll();
        pw::Resources::SetContentRoot(PUFFWORKS_SOURCE_DIR "/content");
        pw::Random::Seed(12345);
    }
    void TearDown() override {
        pw::Engine::Instance().Reset();
        pw::Resources::UnloadAll();
        pw::Time::SetTimeScale(1.0f);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) pw::Engine::Instance().Step(dt);
    }
};
