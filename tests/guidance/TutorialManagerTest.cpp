/*
 * Puts one vape into different states of assembly and checks which tip TutorialManager opens and
 * how far the first-vape achievement has come. The fixture makes a store with that vape, registers
 * a forced stage for each tip key and switches the tips on. The tests then change the vape and
 * call RecheckVapeBuildTips, which picks the tip and reports the progress. Preferences and
 * achievements outlive a single recheck, so the order of clearing, rechecking and closing matters.
 */
#include <functional>
#include <string>
#include <vector>

#include "guidance/TutorialManager.h"
#include "home/HomeTestVapes.h"
#include "platform/runtime/GameObject.h"
#include "platform/services/GameServices.h"
#include "platform/services/MobileServices.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/RuntimeTest.h"
#include "support/TempDir.h"

using pw::PlayerPrefs;

namespace {

// Each key serves as both name and prefKey of a stage in SetUp. build_vape has no stage here; the
// first test just reads its preference.
constexpr const char* kTips[] = {"build_mod",      "build_battery", "build_tank",   "build_coil",     "build_cotton",
                                 "build_coilhead", "build_charge",  "build_liquid", "build_completed"};

// The vape-build tips of one selected vape, with the preferences and achievements of a folder of the
// test's own.
class TutorialManagerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Set before Load, so that the preferences are read from the test's own folder.
        pw::FileArea::SetPersistentDataPath(dir.Path());
        PlayerPrefs::Load();
        // The player has answered the consent dialog, so the achievements service runs.
        pw::MobileServices::Initialize();
        pw::GameServices::Reset();
        store = home_test::Store(1);
        tutorial = &pw::GameObject::Create("Tutorial").AddComponent<TutorialManager>([this](TutorialManager& t) { t.itemData = store; });
        for (const char* key : kTips) {
            auto stage = std::make_shared<TutorialManager::StageInfo>();
            stage->name = key;
            stage->prefKey = key;
            stage->force = true;
            tutorial->allStages.push_back(stage);
        }
        tutorial->SetVapeBuildTips(1);
    }
    void TearDown() override {
        pw::GameServices::Reset();
        RuntimeTest::TearDown();
    }
    // Looks up the front vape on each call, because the first test replaces it for every case; a
    // reference kept across that replacement would dangle.
    Data_Vape& vape() { return *store->player_vapes.front(); }
    // An empty string stands for no open stage.
    std::string Opened() const { return tutorial->currentStage ? tutorial->currentStage->prefKey : ""; }

    TempDir dir;
    std::shared_ptr<Data_InventoryManager> store;
    TutorialManager* tutorial = nullptr;
};

// Changes the tank it is given and returns the same pointer, so a filled tank can be written
// inline in a Put call.
std::shared_ptr<Item_Tank> Filled(std::shared_ptr<Item_Tank> tank) {
    tank->liquidAmount = 3;
    return tank;
}

} // namespace

TEST_F(TutorialManagerTest, TheFirstMissingPartOpensItsTipAndFirstVapeMovesOn) {
    using home_test::Put;
    using namespace core_test;
    struct Case {
        const char* what;
        std::function<void(Data_Vape&)> build;
        std::string tip;
        // Measured from a cleared achievement. The 0 for a missing coil, missing cotton or a flat
        // battery therefore means that such a recheck reports no progress, even though a mod,
        // battery and tank are in place.
        int progress;
    };
    // Progress goes up by 20 for each step done: mod 20, battery 40, coil-head tank 60, head
    // fitted 80, complete 100. In the calls of PutWorkingCoilHeadVape the number is the battery's
    // charge, and the helper leaves the tank empty, which is why a charge of 5 leads to
    // build_liquid.
    const std::vector<Case> cases{
        {"an empty vape", [](Data_Vape&) {}, "build_mod", 0},
        {"a mod alone", [](Data_Vape& v) { Put(v, "mod_1", Mod(1)); }, "build_battery", 20},
        {"mod and battery", [](Data_Vape& v) { Put(v, "mod_1", Mod(1)); Put(v, "battery_1", Battery(5)); }, "build_tank", 40},
        {"a coil tank without coils",
         [](Data_Vape& v) { Put(v, "mod_1", Mod(1)); Put(v, "battery_1", Battery(5)); Put(v, "tank_1", Tank(ItemType::coil, 2)); },
         "build_coil", 0},
        {"a coil without cotton",
         [](Data_Vape& v) {
             Put(v, "mod_1", Mod(1)); Put(v, "battery_1", Battery(5)); Put(v, "tank_1", Tank(ItemType::coil, 2));
             Put(v, "coil_2", Coil(false));
         },
         "build_cotton", 0},
        {"a coil-head tank without its head",
         [](Data_Vape& v) { Put(v, "mod_1", Mod(1)); Put(v, "battery_1", Battery(5)); Put(v, "tank_1", Tank(ItemType::coilhead, 1)); },
         "build_coilhead", 60},
        {"a flat battery", [](Data_Vape& v) { home_test::PutWorkingCoilHeadVape(v, 0); }, "build_charge", 0},
        {"an empty tank", [](Data_Vape& v) { home_test::PutWorkingCoilHeadVape(v, 5); }, "build_liquid", 80},
        {"a wicked coil, charged and filled",
         [](Data_Vape& v) {
             Put(v, "mod_1", Mod(1)); Put(v, "battery_1", Battery(5)); Put(v, "tank_1", Filled(Tank(ItemType::coil, 2)));
             Put(v, "coil_1", Coil(true));
         },
         "build_completed", 100},
    };
    for (const Case& c : cases) {
        // Starts from a bare vape, since parts left from the case before would change which one is
        // the first missing.
        store->player_vapes.front() = std::make_shared<Data_Vape>("Vape 1", store->Template_vapeSlots);
        // Both the saved file and the service's state are cleared; a 60 left by the coil-head case
        // could otherwise show up in the flat battery case, which expects 0.
        pw::FileArea::DeleteFile(pw::GameServices::FilePath());
        pw::GameServices::Reset();
        // A preference left for the completion tip could keep it from opening in the last case.
        PlayerPrefs::DeleteKey("build_completed");
        c.build(vape());
        tutorial->RecheckVapeBuildTips();
        EXPECT_EQ(Opened(), c.tip) << c.what;
        EXPECT_EQ(pw::GameServices::Progress(TutorialManager::kFirstVapeAchievement), c.progress) << c.what;
    }
    // Depends on the last case being the completed vape.
    EXPECT_EQ(PlayerPrefs::GetInt("build_vape"), -1) << "the completed vape finishes the build stage";
}

TEST_F(TutorialManagerTest, TheCompletionTipOpensOnceAndSwitchedOffTipsOpenNothing) {
    home_test::PutWorkingCoilHeadVape(vape(), 5);
    // The helper's vape lacks only liquid, so this makes it complete. The slot must hold an
    // Item_Tank, or the cast gives null.
    std::dynamic_pointer_cast<Item_Tank>(vape().Slot("tank_1").GetItem())->liquidAmount = 2;
    tutorial->SetVapeBuildTips(0);
    tutorial->RecheckVapeBuildTips();
    EXPECT_EQ(Opened(), "") << "tips switched off";
    EXPECT_EQ(pw::GameServices::Progress(TutorialManager::kFirstVapeAchievement), 0);

    tutorial->SetVapeBuildTips(1);
    tutorial->RecheckVapeBuildTips();
    EXPECT_EQ(Opened(), "build_completed");
    EXPECT_TRUE(pw::GameServices::IsUnlocked(TutorialManager::kFirstVapeAchievement));
    // The screens mark the completion tip dealt with as it shows.
    tutorial->RemoveStageFromShow_permanent("build_completed");
    // Clears the open stage, so that an empty Opened() below can only mean that the recheck opened
    // nothing.
    tutorial->A_CloseShown();
    tutorial->RecheckVapeBuildTips();
    EXPECT_EQ(Opened(), "") << "a dealt-with completion opens nothing again";
}
