#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/runtime/MathTypes.h"

namespace pw {

// A cloud drawn as a density field instead of as overlapping sprites: every particle adds its
// opacity as a soft bell into a small grid (large particles into coarser grids, so each one touches
// a few dozen cells whatever its size), the grids are summed, and the sum is shaded as vapour lit
// from above: bright tops, denser bellies in shadow, edges that fade out. The result is one small
// picture of straight RGBA pixels that the renderer uploads once and scales up over the view.
class CloudLayer final {
public:
    // Clears the field for a picture of width x height pixels (reuses its memory when the size stays).
    void Begin(int width, int height);
    // One particle: centre and radius in picture pixels, and the opacity at its middle.
    void Splat(float x, float y, float radius, float opacity);
    // Sums the grids and writes the pixels in `colour`; `opacity` scales the whole layer.
    void Shade(Color colour, float opacity);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    // The pixels any particle touched, with a pixel to spare for the smooth scaling: columns
    // [x0, x1) and rows [y0, y1). False when nothing was splatted.
    bool Bounds(int& x0, int& y0, int& x1, int& y1) const;
    // The summed density at a pixel after Shade (0 outside).
    float DensityAt(int x, int y) const;

private:
    struct Grid {
        int width = 0;
        int height = 0;
        std::vector<float> density;
    };
    static constexpr int kGrids = 6;
    void SplatInto(Grid& grid, float x, float y, float radius, float opacity);
    // Adds `coarse`, scaled up bilinearly, into `fine` (twice its size).
    static void AddUpsampled(const Grid& coarse, Grid& fine);

    std::array<Grid, kGrids> grids_;
    std::array<bool, kGrids> used_{};
    std::vector<float> light_;
    std::vector<std::uint8_t> rgba_;
    int width_ = 0;
    int height_ = 0;
    int minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};

} // namespace pw
