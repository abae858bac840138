#include "platform/runtime/Random.h"

#include <cstdint>

namespace pw {
namespace {

std::unique_ptr<RandomSource>& Current() {
    static std::unique_ptr<RandomSource> source = std::make_unique<SeededRandomSource>(std::random_device{}());
    return source;
}

} // namespace

int SeededRandomSource::Range(int low, int high) {
    if (high <= low) return low;
    // Lemire's nearly divisionless draw, written out rather than left to std::uniform_int_distribution,
    // whose way of drawing each C++ library chooses for itself: this is the one GCC's library takes
    // for this engine, so a seeded run draws the same numbers in the desktop and the browser builds.
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low);
    std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(engine_())) * range;
    if (static_cast<std::uint32_t>(product) < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(engine_())) * range;
        }
    }
    return static_cast<int>(low + static_cast<std::int64_t>(product >> 32));
}

float SeededRandomSource::Range(float low, float high) {
    if (!(high > low)) return low;
    // Closed interval: draw on [0, 1] through the integer grid so both ends can come out.
    const double unit = static_cast<double>(engine_() - std::mt19937::min()) /
                        static_cast<double>(std::mt19937::max() - std::mt19937::min());
    return static_cast<float>(low + (static_cast<double>(high) - low) * unit);
}

void Random::Seed(std::uint32_t seed) { Current() = std::make_unique<SeededRandomSource>(seed); }

void Random::SetSource(std::unique_ptr<RandomSource> source) {
    if (source) Current() = std::move(source);
}

RandomSource& Random::Source() { return *Current(); }

} // namespace pw
