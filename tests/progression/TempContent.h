#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/runtime/Resources.h"
#include "platform/runtime/UIEventBus.h"

// A content folder of its own for one test: small JSON assets written by the test, a fresh set of
// loaded assets, and an empty event record. The real content root comes back afterwards.
class TempContent {
public:
    TempContent() : previousRoot_(pw::Resources::ContentRoot()) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("puffworks-" + std::string(test ? test->test_suite_name() : "suite") + "-" +
                 std::string(test ? test->name() : "test") + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        pw::Resources::UnloadAll();
        pw::Resources::SetContentRoot(root_.string());
        pw::UIEventBus::ClearSent();
    }
    ~TempContent() {
        pw::Resources::UnloadAll();
        pw::Resources::SetContentRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // `path` is the asset path without ".json", e.g. "Skills/Skill_Speed".
    void Write(const std::string& path, const std::string& json) const {
        const auto file = root_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

private:
    std::string previousRoot_;
    std::filesystem::path root_;
};

// The shipped content, loaded afresh.
class ShippedContent {
public:
    ShippedContent() : previousRoot_(pw::Resources::ContentRoot()) {
        pw::Resources::UnloadAll();
        pw::Resources::SetContentRoot(PUFFWORKS_SOURCE_DIR "/content");
        pw::UIEventBus::ClearSent();
    }
    ~ShippedContent() {
        pw::Resources::UnloadAll();
        pw::Resources::SetContentRoot(previousRoot_);
    }
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

private:
    std::string previousRoot_;
};
