#pragma once

#include <memory>

#include "platform/runtime/Component.h"

class Data_InventoryManager;
class Data_SkillManager;

// Warms up the item catalogue with the empty inventory and vapes, and the skills, when the home
// screen starts, as the garage and the skill views do once they sit on the screen.
class HomeWarmup final : public pw::ComponentOf<HomeWarmup> {
public:
    std::shared_ptr<Data_InventoryManager> itemData;
    std::shared_ptr<Data_SkillManager> skillData;

    void Awake() override;
};
