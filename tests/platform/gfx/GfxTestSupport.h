#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/SdlRenderer.h"

// An in-memory software renderer, at the reference size (one pixel per canvas unit) unless told
// otherwise, and pixel probes.
class OffscreenFrame {
public:
    explicit OffscreenFrame(int width = 540, int height = 960) {
        std::string error;
        renderer = pw::SdlRenderer::Offscreen(width, height, &error);
        EXPECT_TRUE(renderer) << error;
    }

    // RGBA of one pixel of the last drawn frame.
    std::array<int, 4> Pixel(int x, int y) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        if (!renderer->ReadPixels(w, h, rgba) || x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1, -1};
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }

    std::unique_ptr<pw::SdlRenderer> renderer;
};

inline void WriteTextFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A square of one colour, as content authors write sprites.
inline std::string SquareSvg(const char* fill) {
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
                       "<rect width='64' height='64' fill='") + fill + "'/></svg>";
}

// Channels within a small tolerance (blending and linear filtering round differently per driver).
inline ::testing::AssertionResult PixelNear(const std::array<int, 4>& px, int r, int g, int b) {
    auto near = [](int a, int e) { return a >= e - 3 && a <= e + 3; };
    if (near(px[0], r) && near(px[1], g) && near(px[2], b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel is (" << px[0] << ", " << px[1] << ", " << px[2] << "), expected ("
                                         << r << ", " << g << ", " << b << ")";
}

#define EXPECT_PIXEL(actual, r, g, b) EXPECT_TRUE(PixelNear((actual), (r), (g), (b)))
