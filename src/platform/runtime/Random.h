#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace pw {

// Where the game's randomness comes from; tests swap in a scripted source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform integer in [low, high); returns low when high <= low.
    virtual int Range(int low, int high) = 0;
    // Uniform float in [low, high].
    virtual float Range(float low, float high) = 0;
};

class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed) : engine_(seed) {}
    int Range(int low, int high) override;
    float Range(float low, float high) override;

private:
    std::mt19937 engine_;
};

// The one random source of the game.
class Random final {
public:
    static int Range(int low, int high) { return Source().Range(low, high); }
    static float Range(float low, float high) { return Source().Range(low, high); }
    static void Seed(std::uint32_t seed);
    static void SetSource(std::unique_ptr<RandomSource> source);
    static RandomSource& Source();
};

} // namespace pw
