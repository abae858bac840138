#include "platform/gfx/CloudLayer.h"

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

// A particle covers at most this radius of cells in its grid: bigger ones go to a coarser grid.
constexpr float kMaxCells = 5.0f;
// How much light one cell of density takes away on its way down through the cloud, so the tops
// catch the sun and the bellies fall into shadow.
constexpr float kShadowPerCell = 0.05f;
// Opacity per unit of summed density: a few overlapping particles already make solid vapour.
constexpr float kOpacityGain = 4.0f;
// The shaded colour runs from this share of the cloud colour in full shadow up to all of it, and
// the lit tops are washed towards white by up to kHighlight.
constexpr float kShadowFloor = 0.74f;
constexpr float kHighlight = 0.45f;

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace

void CloudLayer::Begin(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    minX_ = width_;
    minY_ = height_;
    maxX_ = 0;
    maxY_ = 0;
    int w = width_, h = height_;
    for (int level = 0; level < kGrids; ++level) {
        Grid& g = grids_[level];
        if (g.width != w || g.height != h) {
            g.width = w;
            g.height = h;
            g.density.assign(static_cast<std::size_t>(w) * h, 0.0f);
        } else if (used_[level] || level == 0) {
            std::fill(g.density.begin(), g.density.end(), 0.0f);
        }
        used_[level] = false;
        w = std::max(1, (w + 1) / 2);
        h = std::max(1, (h + 1) / 2);
    }
}

void CloudLayer::Splat(float x, float y, float radius, float opacity) {
    if (!(opacity > 0.0f) || !(radius > 0.0f)) return;
    int level = 0;
    float scale = 1.0f;
    while (level + 1 < kGrids && radius * scale > kMaxCells) {
        ++level;
        scale *= 0.5f;
    }
    float r = radius * scale;
    // A particle smaller than a cell keeps its share of the cloud by weight instead of by area.
    if (r < 1.0f) {
        opacity *= r * r;
        r = 1.0f;
    }
    used_[level] = true;
    SplatInto(grids_[level], x * scale, y * scale, r, opacity);
    // In picture pixels, widened by a coarse grid's cell and a pixel for the smooth scaling.
    const float reach = (r + 1.0f) / scale + 1.0f;
    minX_ = std::min(minX_, std::max(0, static_cast<int>(std::floor(x - reach))));
    minY_ = std::min(minY_, std::max(0, static_cast<int>(std::floor(y - reach))));
    maxX_ = std::max(maxX_, std::min(width_, static_cast<int>(std::ceil(x + reach))));
    maxY_ = std::max(maxY_, std::min(height_, static_cast<int>(std::ceil(y + reach))));
}

void CloudLayer::SplatInto(Grid& grid, float x, float y, float radius, float opacity) {
    const int y0 = std::max(0, static_cast<int>(std::ceil(y - radius - 0.5f)));
    const int y1 = std::min(grid.height - 1, static_cast<int>(std::floor(y + radius - 0.5f)));
    const float inv = 1.0f / (radius * radius);
    for (int cy = y0; cy <= y1; ++cy) {
        const float dy = static_cast<float>(cy) + 0.5f - y;
        const float rest = 1.0f - dy * dy * inv;
        if (rest <= 0.0f) continue;
        // Only the cells of this row inside the disc, so the inner loop runs without a test.
        const float half = radius * std::sqrt(rest);
        const int x0 = std::max(0, static_cast<int>(std::ceil(x - half - 0.5f)));
        const int x1 = std::min(grid.width - 1, static_cast<int>(std::floor(x + half - 0.5f)));
        float* __restrict row = grid.density.data() + static_cast<std::size_t>(cy) * grid.width;
        for (int cx = x0; cx <= x1; ++cx) {
            const float dx = static_cast<float>(cx) + 0.5f - x;
            // A smooth bell: full in the middle, flat to nothing at the rim.
            const float q = std::max(rest - dx * dx * inv, 0.0f);
            row[cx] += opacity * q * q;
        }
    }
}

void CloudLayer::AddUpsampled(const Grid& coarse, Grid& fine) {
    for (int y = 0; y < fine.height; ++y) {
        const float sy = std::clamp((static_cast<float>(y) + 0.5f) * 0.5f - 0.5f, 0.0f, static_cast<float>(coarse.height - 1));
        const int y0 = static_cast<int>(sy);
        const int y1 = std::min(y0 + 1, coarse.height - 1);
        const float fy = sy - static_cast<float>(y0);
        const float* a = coarse.density.data() + static_cast<std::size_t>(y0) * coarse.width;
        const float* b = coarse.density.data() + static_cast<std::size_t>(y1) * coarse.width;
        float* out = fine.density.data() + static_cast<std::size_t>(y) * fine.width;
        for (int x = 0; x < fine.width; ++x) {
            const float sx = std::clamp((static_cast<float>(x) + 0.5f) * 0.5f - 0.5f, 0.0f, static_cast<float>(coarse.width - 1));
            const int x0 = static_cast<int>(sx);
            const int x1 = std::min(x0 + 1, coarse.width - 1);
            const float fx = sx - static_cast<float>(x0);
            const float top = a[x0] + (a[x1] - a[x0]) * fx;
            const float bottom = b[x0] + (b[x1] - b[x0]) * fx;
            out[x] += top + (bottom - top) * fy;
        }
    }
}

void CloudLayer::Shade(Color colour, float opacity) {
    for (int level = kGrids - 1; level > 0; --level) {
        if (!used_[level]) continue;
        AddUpsampled(grids_[level], grids_[level - 1]);
        used_[level - 1] = true;
    }
    rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    // Each column's density so far on the way down, which decides how much light reaches a cell.
    std::vector<float>& light = light_;
    light.assign(static_cast<std::size_t>(width_), 0.0f);
    const float* density = grids_[0].density.data();
    std::uint8_t* out = rgba_.data();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float d = *density++;
            const float lit = std::exp(-kShadowPerCell * light[x]);
            light[x] += d;
            const float shade = kShadowFloor + (1.0f - kShadowFloor) * lit;
            const float wash = kHighlight * lit;
            // Straight colour everywhere, even where nothing is drawn, so the scaled-up edges fade
            // into the cloud's colour rather than into black.
            out[0] = Byte(colour.r * shade + (1.0f - colour.r * shade) * wash);
            out[1] = Byte(colour.g * shade + (1.0f - colour.g * shade) * wash);
            out[2] = Byte(colour.b * shade + (1.0f - colour.b * shade) * wash);
            // Eased at both ends, so the vapour thins out over a short rim instead of fading
            // across the whole puff: the lumps keep their outline.
            const float cover = 1.0f - std::exp(-kOpacityGain * d);
            out[3] = Byte(opacity * cover * cover * (3.0f - 2.0f * cover));
            out += 4;
        }
    }
}

bool CloudLayer::Bounds(int& x0, int& y0, int& x1, int& y1) const {
    if (maxX_ <= minX_ || maxY_ <= minY_) return false;
    x0 = minX_;
    y0 = minY_;
    x1 = maxX_;
    y1 = maxY_;
    return true;
}

float CloudLayer::DensityAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
    return grids_[0].density[static_cast<std::size_t>(y) * width_ + x];
}

} // namespace pw
