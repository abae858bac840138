#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace pw {

// The stream's ids (of objects, classes or libraries) mapped to what they stand for. Writers count
// ids from 1 upwards, so ids up to a limit (the input's size: no stream holds more records) index
// a plain table. The rest, the negative ids of boxed values and whatever a crafted stream picks,
// go to an ordered map: a hash table keyed by the raw id could be made to put every id in one
// bucket and take time in the square of their number, while a tree's cost no choice of ids can
// raise above its logarithm.
class NrbfIdMap final {
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    explicit NrbfIdMap(std::size_t denseLimit) : denseLimit_(denseLimit) {}

    // What `id` stands for, or None.
    std::uint32_t Find(std::int32_t id) const
    {
        if (Dense(id)) {
            const auto slot = static_cast<std::size_t>(id);
            return slot < dense_.size() ? dense_[slot] - 1 : None;
        }
        const auto found = sparse_.find(id);
        return found == sparse_.end() ? None : found->second;
    }

    // False, changing nothing, when `id` is already taken. `value` must not be None.
    bool Add(std::int32_t id, std::uint32_t value);

private:
    bool Dense(std::int32_t id) const { return id > 0 && static_cast<std::size_t>(id) <= denseLimit_; }

    std::size_t denseLimit_;
    // Stored plus one, so that 0 means "not taken" and comes out as None.
    std::vector<std::uint32_t> dense_;
    std::map<std::int32_t, std::uint32_t> sparse_;
};

} // namespace pw
