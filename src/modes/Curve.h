#pragma once

#include <string_view>
#include <vector>

namespace pw {
class ContentReader;
}

// A float -> float function drawn by its authors as keys; between keys it is linear, outside them it
// holds the first or last key's value.
class Curve final {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    Curve() = default;
    // Keys must be in strictly increasing time.
    explicit Curve(std::vector<Key> keys);

    // Reads an array of {"time", "value"} objects; keys out of order are an error naming file and key.
    void Read(const pw::ContentReader& reader, std::string_view key);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};
