#include "platform/runtime/Random.h"

namespace pw {
namespace {

std::unique_ptr<RandomSource>& Current() {
    static std::unique_ptr<RandomSource> source = std::make_unique<SeededRandomSource>(std::random_device{}());
    return source;
}

} // namespace

int SeededRandomSource::Range(int low, int high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high - 1)(engine_);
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
