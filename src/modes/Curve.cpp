/*
 * Both ways of filling the curve check that key times strictly increase. Evaluate relies on this:
 * its binary search needs sorted keys, and its division needs a time gap that is not zero.
 */
#include "modes/Curve.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/ContentReader.h"

namespace {

bool StrictlyIncreasing(const std::vector<Curve::Key>& keys) {
    // Looks for a neighbouring pair that is not in order. The negated comparison also catches
    // equal times and NaN; an empty list or a single key passes.
    return std::adjacent_find(keys.begin(), keys.end(),
                              [](const Curve::Key& a, const Curve::Key& b) { return !(a.time < b.time); }) ==
           keys.end();
}

} // namespace

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    if (!StrictlyIncreasing(keys_)) throw std::invalid_argument("Curve: keys must be in strictly increasing time");
}

void Curve::Read(const pw::ContentReader& reader, std::string_view key) {
    // An absent entry leaves the present keys as they are.
    if (!reader.Has(key)) return;
    std::vector<Key> keys;
    reader.ReadArray(key, [&](const pw::ContentReader& entry) {
        Key k;
        entry.Read("time", k.time);
        entry.Read("value", k.value);
        keys.push_back(k);
    });
    if (!StrictlyIncreasing(keys)) reader.Fail(key, "keys must be in strictly increasing time");
    keys_ = std::move(keys);
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written as !(>) so that a NaN time lands on the first key instead of past the last.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The early returns leave only times strictly between the first and last key, so next is
    // neither the beginning nor the end and next - 1 is valid.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    // Between keys (0, 0) and (2, 10), time 0.5 gives f = 0.25 and a result of 2.5.
    const float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}
