#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/SdlRenderer.h"

namespace {

// Software rendering at the reference size, as in headless runs and on machines without a GPU.
std::unique_ptr<pw::SdlRenderer> SoftwareRenderer() {
    std::string error;
    auto renderer = pw::SdlRenderer::Offscreen(540, 960, &error);
    if (!renderer) std::fprintf(stderr, "no renderer: %s\n", error.c_str());
    return renderer;
}

std::string IconSvg() {
    const std::string path = (std::filesystem::temp_directory_path() / "puffworks-bench-icon.svg").string();
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                           "<circle cx='32' cy='32' r='28' fill='#ff7a4e'/><rect x='20' y='20' width='24' height='24' "
                           "rx='6' fill='#fff4e5'/></svg>";
    return path;
}

// A soft round dot, the particle of a cloud.
pw::RasterImage SoftDot(int size) {
    pw::RasterImage dot;
    dot.width = dot.height = size;
    dot.rgba.assign(static_cast<std::size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float a = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            dot.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255);
        }
    }
    return dot;
}

// A full screen of UI: a background panel, a header with money, a list of twelve rounded rows each
// with an icon, a title, a detail line and a price button, and a bottom navigation bar.
void BM_SoftwareUiScreen(benchmark::State& state) {
    auto r = SoftwareRenderer();
    if (!r) return state.SkipWithError("no renderer");
    const pw::SpriteRef icon{IconSvg()};
    pw::TextStyle title{26, true, {1, 0.96f, 0.9f, 1}, pw::TextAlign::Left, pw::TextVAlign::Middle, false};
    pw::TextStyle detail{20, false, {0.75f, 0.66f, 0.64f, 1}, pw::TextAlign::Left, pw::TextVAlign::Middle, true};
    pw::TextStyle price{22, true, {0.18f, 0.08f, 0.06f, 1}, pw::TextAlign::Center, pw::TextVAlign::Middle, false};
    for (auto _ : state) {
        r->BeginFrame({0.13f, 0.09f, 0.11f, 1});
        r->FillRoundedRect({12, 12, 516, 96}, 28, {0.22f, 0.16f, 0.18f, 1});
        r->DrawText("Coins 12,450", {32, 20, 300, 80}, title);
        r->DrawTexture(r->Sprite(icon, {56, 56}), {460, 32, 56, 56}, {1, 1, 1, 1});
        r->PushClip({0, 120, 540, 720});
        for (int i = 0; i < 12; ++i) {
            const float y = 124 + i * 60.0f;
            r->FillRoundedRect({16, y, 508, 54}, 12, {0.31f, 0.23f, 0.25f, 1});
            r->DrawTexture(r->Sprite(icon, {44, 44}), {24, y + 5, 44, 44}, {1, 1, 1, 1});
            r->DrawText("Coil head " + std::to_string(i + 1), {80, y + 2, 260, 28}, title);
            r->DrawText("Speed +3  Amount +5", {80, y + 28, 260, 24}, detail);
            r->FillRoundedRect({392, y + 8, 120, 38}, 19, {1, 0.48f, 0.31f, 1});
            r->DrawText(std::to_string(150 + i * 25), {392, y + 8, 120, 38}, price);
        }
        r->PopClip();
        r->FillRect({0, 860, 540, 100}, {0.22f, 0.16f, 0.18f, 1});
        for (int i = 0; i < 5; ++i) r->DrawTexture(r->Sprite(icon, {56, 56}), {28 + i * 104.0f, 882, 56, 56}, {1, 1, 1, 0.9f});
        r->EndFrame();
    }
}
BENCHMARK(BM_SoftwareUiScreen)->Unit(benchmark::kMillisecond);

// Laying out one word of `range(0)` characters without a space in a row of the achievements list: it
// is broken between characters into lines. A new word every time, so no layout comes from the cache.
void BM_BreakOneLongWord(benchmark::State& state) {
    auto r = SoftwareRenderer();
    if (!r) return state.SkipWithError("no renderer");
    const std::string word(static_cast<std::size_t>(state.range(0)), 'x');
    long long iteration = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r->MeasureText(std::to_string(iteration++) + word, 14, false, 310));
        r->EndFrame();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BreakOneLongWord)->Arg(2000)->Arg(20000)->Arg(200000)->Complexity()->Unit(benchmark::kMillisecond);

// `count` soft dots 16 canvas units across, spread over a disc in the middle of the canvas like a
// cloud: the quads of one batch.
struct Puffs {
    std::vector<pw::Vertex> vertices;
    std::vector<int> indices;
};

Puffs SpiralCloud(int count) {
    Puffs puffs;
    puffs.vertices.reserve(count * 4);
    puffs.indices.reserve(count * 6);
    for (int i = 0; i < count; ++i) {
        // A golden-angle spiral fills a disc evenly.
        const float a = i * 2.39996f, d = 250.0f * std::sqrt((i + 0.5f) / count);
        const float x = 270 + d * std::cos(a), y = 480 + d * std::sin(a);
        const pw::Color c{0.92f, 0.94f, 1.0f, 0.35f};
        const int base = static_cast<int>(puffs.vertices.size());
        puffs.vertices.push_back({{x - 8, y - 8}, c, {0, 0}});
        puffs.vertices.push_back({{x + 8, y - 8}, c, {1, 0}});
        puffs.vertices.push_back({{x + 8, y + 8}, c, {1, 1}});
        puffs.vertices.push_back({{x - 8, y + 8}, c, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) puffs.indices.push_back(base + k);
    }
    return puffs;
}

// Particle-sized (16 canvas units) soft dots drawn as one batch of textured quads, spread over the
// screen like a cloud; the argument is the particle count.
void BM_SoftwareParticles(benchmark::State& state) {
    auto r = SoftwareRenderer();
    if (!r) return state.SkipWithError("no renderer");
    const pw::TextureId dot = r->CreateTexture(SoftDot(16));
    const int count = static_cast<int>(state.range(0));
    const Puffs cloud = SpiralCloud(count);
    for (auto _ : state) {
        r->BeginFrame({0.19f, 0.30f, 0.47f, 1});
        r->DrawGeometry(dot, cloud.vertices, cloud.indices);
        r->EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SoftwareParticles)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same cloud drawn into a quarter-size target that is then scaled up: the cheap way to draw
// large soft shapes on the software renderer.
void BM_SoftwareParticlesQuarterTarget(benchmark::State& state) {
    auto r = SoftwareRenderer();
    if (!r) return state.SkipWithError("no renderer");
    const pw::TextureId dot = r->CreateTexture(SoftDot(8));
    const pw::TextureId target = r->CreateTarget(135, 240);
    const int count = static_cast<int>(state.range(0));
    const Puffs cloud = SpiralCloud(count);
    for (auto _ : state) {
        r->BeginFrame({0.19f, 0.30f, 0.47f, 1});
        r->BeginOffscreen(target, {0, 0, 0, 0});
        r->DrawGeometry(dot, cloud.vertices, cloud.indices);
        r->EndOffscreen();
        r->DrawTexture(target, {0, 0, 540, 960}, {1, 1, 1, 1});
        r->EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SoftwareParticlesQuarterTarget)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
