#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/gfx/PngFile.h"
#include "platform/gfx/RasterImage.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/WorldRenderer.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIRoot.h"

// What the player sees now — the world under its camera, then every canvas — written as a PNG into
// the build folder's screenshots/, so a reviewer can look at each screen a test reached.
inline void SaveScreenshot(const std::string& file, pw::RasterImage* shown = nullptr) {
    std::string error;
    auto renderer = pw::SdlRenderer::Offscreen(540, 960, &error);
    ASSERT_TRUE(renderer) << error;
    pw::Color background = pw::Theme::Background;
    pw::WorldRenderer::Background(background);
    renderer->BeginFrame(background);
    pw::WorldRenderer::Draw(*renderer);
    pw::UIRoot::Draw(*renderer);
    renderer->EndFrame();
    pw::RasterImage image;
    ASSERT_TRUE(renderer->ReadPixels(image.width, image.height, image.rgba));
    const std::string folder = PUFFWORKS_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(pw::PngFile::Write(folder + "/" + file, image, &error)) << error;
    if (shown) *shown = std::move(image);
}
