#pragma once

#include <cstddef>
#include <vector>

namespace pw {

// Where t falls among keys sorted by time: between keys[from] and keys[to] at fraction f (from == to
// when t is outside the keys, so the end key is held). Shared by the curves and colour ramps.
struct KeySegment {
    std::size_t from = 0;
    std::size_t to = 0;
    float f = 0.0f;
};

template <class Key>
KeySegment LocateKey(const std::vector<Key>& keys, float t) {
    if (keys.empty() || t <= keys.front().time) return {};
    const std::size_t last = keys.size() - 1;
    if (t >= keys[last].time) return {last, last, 0.0f};
    std::size_t to = 1;
    while (keys[to].time < t) ++to;
    const float span = keys[to].time - keys[to - 1].time;
    return {to - 1, to, span > 0.0f ? (t - keys[to - 1].time) / span : 1.0f};
}

// A float over a particle's normalised age, as linear keys; empty = `constant`.
struct FloatCurve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };
    float constant = 1.0f;
    std::vector<Key> keys;

    float Evaluate(float t) const;
};

} // namespace pw
