/*
 * Registers ids in the table or the map, at least doubling the table when it grows, capped at one
 * slot past the limit itself.
 */
#include "platform/storage/NrbfIdMap.h"

#include <algorithm>

namespace pw {

bool NrbfIdMap::Add(std::int32_t id, std::uint32_t value)
{
    if (!Dense(id))
        return sparse_.emplace(id, value).second;
    const auto slot = static_cast<std::size_t>(id);
    if (slot >= dense_.size())
        dense_.resize(std::min(denseLimit_ + 1, std::max(slot + 1, dense_.size() * 2)), 0);
    if (dense_[slot] != 0)
        return false;
    dense_[slot] = value + 1;
    return true;
}

} // namespace pw
