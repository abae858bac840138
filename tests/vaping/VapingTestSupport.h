/*
 * Builds the player state that the vaping tests start from. MakePlayer sets up a store with one
 * vape, fills the vape's slots, then adds a selected bottle and the skills. The Player it returns
 * shares the tank, bottle and battery with that store, so a test plays a turn and reads the
 * effects straight off those pointers.
 */
#pragma once

#include <memory>
#include <string>

#include "core/CoreTestItems.h"
#include "core/Data_InventoryManager.h"
#include "core/Item_Liquid.h"
#include "progression/Data_SkillManager.h"

// A player ready for a vaping turn: one working vape (a mod with one battery, a coil-head tank, a coil
// head), a liquid bottle in the inventory and selected, and the three cloud skills.
namespace vaping_test {

// The string passed to add serves both as the map key and as the skill's name. Levels are stored
// as given: the range 1 to 5 is written beside them but not applied here.
inline std::shared_ptr<Data_SkillManager> Skills(int speed, int dispersion, int capacity) {
    auto skills = std::make_shared<Data_SkillManager>();
    const auto add = [&](const char* key, Data_Skill::SkillType type, int level) {
        auto skill = std::make_shared<Data_Skill>();
        skill->name = key;
        skill->type = type;
        skill->level = level;
        skill->min_level = 1;
        skill->max_level = 5;
        skills->allSkills[key] = skill;
    };
    add("speed", Data_Skill::SkillType::speed, speed);
    add("dispersion", Data_Skill::SkillType::dispersion, dispersion);
    add("capacity", Data_Skill::SkillType::capacity, capacity);
    return skills;
}

inline std::shared_ptr<Item_Liquid> Liquid(float amount, float maxAmount, int perf, pw::Color color = {0.2f, 0.6f, 1.0f, 0.5f}) {
    auto liquid = core_test::Part<Item_Liquid>("liquid", perf, perf, perf);
    liquid->amount = amount;
    liquid->maxAmount = maxAmount;
    liquid->pour_speed = 1.0f;
    liquid->color = color;
    liquid->icon = {"Art/Items/liquid_1.svg"};
    return liquid;
}

struct Player {
    std::shared_ptr<Data_InventoryManager> store;
    std::shared_ptr<Data_SkillManager> skills;
    std::shared_ptr<Item_Tank> tank;
    std::shared_ptr<Item_Liquid> liquid;
    std::shared_ptr<Item_Battery> battery;

    Data_Vape& vape() const { return *store->player_vapes[0]; }
    // Compares pointers, so a clone with equal values does not count as owned. Only the "liquid"
    // list is searched, and it must exist, which is why MakePlayer sets it even when empty.
    bool Owns(const std::shared_ptr<Item>& item) const {
        for (const auto& owned : *store->inventoryItems.Find("liquid")) {
            if (owned == item) return true;
        }
        return false;
    }
};

// The tank holds `tankAmount` of a liquid with performance `tankPerf` (colour `tankColor`) out of
// `tankMax`; the bottle holds `bottleAmount` of performance `bottlePerf`.
inline Player MakePlayer(float tankAmount, float tankMax, float tankPerf, float bottleAmount, int bottlePerf, int capacity = 1,
                         pw::Color tankColor = {1.0f, 0.0f, 0.0f, 1.0f}) {
    Player p;
    p.store = std::make_shared<Data_InventoryManager>();
    p.store->Template_vapeSlots = core_test::StandardSlots();
    p.store->inventoryItems.Set("liquid", {});
    // The slots come from the template, so Template_vapeSlots has to be set before this line.
    p.store->player_vapes.push_back(std::make_shared<Data_Vape>("Vape 1", p.store->Template_vapeSlots));
    p.tank = core_test::Tank(ItemType::coilhead, 1);
    p.tank->maxLiquidAmount = tankMax;
    p.tank->liquidAmount = tankAmount;
    p.tank->liquidColor = tankColor;
    p.tank->liquidPerf_speed = tankPerf;
    p.tank->liquidPerf_amount = tankPerf;
    p.tank->liquidPerf_disp = tankPerf;
    p.battery = core_test::Battery(10);
    Data_Vape& vape = p.vape();
    vape.ItemSlots.Find("mod_1")->AsignItem(core_test::Mod(1));
    vape.ItemSlots.Find("tank_1")->AsignItem(p.tank);
    vape.ItemSlots.Find("battery_1")->AsignItem(p.battery);
    vape.ItemSlots.Find("coilhead_1")->AsignItem(core_test::CoilHead());
    // Comes after the four assignments, so that the refresh works on the filled slots.
    vape.RefreshSlotActiveStatus();
    p.liquid = Liquid(bottleAmount, 10.0f, bottlePerf);
    p.store->AddItem_Inventory(p.liquid);
    // Inventory and selection get the same pointer, so liquid poured from the selected bottle
    // shows in p.liquid->amount.
    p.store->selected_Item = p.liquid;
    p.skills = Skills(1, 1, capacity);
    return p;
}

} // namespace vaping_test
