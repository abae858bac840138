#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/DataAsset.h"
#include "rewards/RewardBundle_Class.h"

// Several rewards granted at once by the reward window: XP, cash, skill points, items, collectibles,
// recipes and maps, with an optional bonus part behind an advertisement. Authored for level-ups and
// duels, built at run time for claimed collections.
class RewardBundle final : public pw::DataAsset {
public:
    using Type = RewardBundle_Class::Type;

    Type type = Type::levelUp;
    int xp = 0;
    int cash = 0;
    int skillPoint = 0;
    // Catalogue items; the player receives copies.
    std::vector<std::shared_ptr<Item>> items;
    // Shop items that become available at the bundle's level: filled by the window, shown, never granted.
    std::vector<std::shared_ptr<Item>> unlocked_items;
    std::vector<std::shared_ptr<Collectible>> collectibles;
    std::vector<std::shared_ptr<Recipe>> recipes;
    std::vector<std::shared_ptr<Data_Map>> maps;
    // Unlocked with the bundle (a duel won); empty for none.
    std::string achievementID;
    std::string title;
    RewardBundle_Class bonusReward;

    void Read(const pw::ContentReader& reader) override;
};
