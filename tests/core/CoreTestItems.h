/*
 * Supplies small parts built in memory for tests of the vape and the store, and controls which
 * content folder the resource loader reads. The part builders share one template that sets the
 * name and three performance values, then add what their kind needs. Switching content always
 * pairs the new root with unloading, so nothing loaded from the previous root is handed out again.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Item_Battery.h"
#include "core/Item_Coil.h"
#include "core/Item_CoilHead.h"
#include "core/Item_Mod.h"
#include "core/Item_Tank.h"
#include "platform/runtime/Resources.h"

// Small run-time items and the standard slot template, for tests of the vape and the store.
namespace core_test {

// The order matters, because the catalogue test compares the shipped template with this list entry
// by entry. Four battery slots, two coil slots and one coil head slot match the most that a mod or
// tank may open there.
inline std::vector<Data_InventoryManager::VapeSlotTemplate> StandardSlots() {
    return {{ItemType::mod, "mod_1"},         {ItemType::tank, "tank_1"},         {ItemType::battery, "battery_1"},
            {ItemType::battery, "battery_2"}, {ItemType::battery, "battery_3"}, {ItemType::battery, "battery_4"},
            {ItemType::coil, "coil_1"},       {ItemType::coil, "coil_2"},         {ItemType::coilhead, "coilhead_1"}};
}

// Kind must have the three fields set below under exactly these names, so a kind that spells one
// of them differently does not compile here.
template <class Kind>
std::shared_ptr<Kind> Part(const std::string& name, int speed, int amount, int dispers) {
    auto part = std::make_shared<Kind>();
    part->name = name;
    part->perf_speed = speed;
    part->perf_amount = amount;
    part->perf_dispers = dispers;
    return part;
}

inline std::shared_ptr<Item_Mod> Mod(int batterySlots, int perf = 10) {
    auto mod = Part<Item_Mod>("mod", perf, perf, perf);
    // Mod(2) opens two battery slots and has 10 in each performance value, 30 in all.
    mod->AdditionalSlots = {{ItemType::battery, batterySlots}};
    return mod;
}

inline std::shared_ptr<Item_Tank> Tank(ItemType holds, int count, int perf = 5) {
    auto tank = Part<Item_Tank>("tank", perf, perf, perf);
    tank->AdditionalSlots = {{holds, count}};
    return tank;
}

inline std::shared_ptr<Item_Battery> Battery(int charge, int maxCharge = 10, int perf = 2) {
    auto battery = Part<Item_Battery>("battery", perf, perf, perf);
    // The charge is stored as given and not limited to maxCharge; Battery(4) is at 4 of 10.
    battery->charge = charge;
    battery->maxCharge = maxCharge;
    return battery;
}

inline std::shared_ptr<Item_Coil> Coil(bool wicked, int perf = 7) {
    auto coil = Part<Item_Coil>("coil", perf, perf, perf);
    coil->hasCotton = wicked;
    return coil;
}

inline std::shared_ptr<Item_CoilHead> CoilHead(int perf = 8) { return Part<Item_CoilHead>("coilhead", perf, perf, perf); }

// The real content of the source tree, freshly loaded (no asset shared with an earlier test).
inline void UseRealContent() {
    pw::Resources::SetContentRoot(PUFFWORKS_SOURCE_DIR "/content");
    pw::Resources::UnloadAll();
}

// A content root of small JSON files written by the test; removed again, and the real content
// restored, when it goes.
class TempContent final {
public:
    TempContent() {
        std::random_device seed;
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("puffworks_core_" + std::to_string(seed()));
        std::filesystem::create_directories(root_);
        pw::Resources::SetContentRoot(root_.string());
        pw::Resources::UnloadAll();
    }
    ~TempContent() {
        std::error_code ec;
        // This overload reports failure through `ec` and does not throw for a file that cannot be
        // removed. An exception leaving a destructor would end the program.
        std::filesystem::remove_all(root_, ec);
        UseRealContent();
    }
    // Two copies would share one folder, and the first to go would delete it under the other.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // `assetPath` without ".json".
    void Write(const std::string& assetPath, const std::string& json) const {
        // "Items/Mods/A" becomes Items/Mods/A.json under the root, and folders that do not exist
        // yet are created first.
        const auto file = root_ / (assetPath + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Write returns.
        std::ofstream(file) << json;
    }

private:
    std::filesystem::path root_;
};

} // namespace core_test
