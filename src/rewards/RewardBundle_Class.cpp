/*
 * Tells whether a bonus part grants anything and reads it with the same field reader as the full
 * bundle.
 */
#include "rewards/RewardBundle_Class.h"

// Type and title do not count, so a part with only a title does not exist.
bool RewardBundle_Class::Exists() const {
    return skillPoint > 0 || xp > 0 || cash > 0 || !items.empty() || !collectibles.empty() || !recipes.empty() || !maps.empty();
}

void RewardBundle_Class::Read(const pw::ContentReader& reader) { ReadRewardParts(reader, *this); }
