/*
 * Checks what the home screen says about the selected vape: the row of warnings, the charge and
 * refill buttons, the liquid bar, the help window, the start button's text and the highscore
 * label. One fixture builds the status panel and the start screen over the same store, so a part
 * put into the vape is seen by both. Nothing is redrawn by itself in these tests: each one changes
 * the vape or the map and then calls DisplaySpecs, CheckVapeWorkingState or Refresh before it
 * looks at the result.
 */
#include <functional>
#include <string>
#include <vector>

#include "guidance/UIView_HelpMe.h"
#include "home/HomeTestVapes.h"
#include "home/UIView_MainVapeSpecs.h"
#include "home/UIView_StartScreen.h"
#include "home/VapeWarningObj.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Explore.h"
#include "modes/Data_Map_Fight.h"
#include "modes/Data_Map_Race.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "support/RuntimeTest.h"

namespace {

using core_test::Battery;
using core_test::Coil;
using core_test::CoilHead;
using core_test::Mod;
using core_test::Tank;
using home_test::Put;
using W = VapeWarningType;

// The status panel with one warning object per kind, in the row's order, and the start panel.
class VapeStatusTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        store = home_test::Store(1);
        pw::GameObject& root = pw::GameObject::Create("Panel");
        pw::GameObject& row = pw::GameObject::Create("Warnings", &root.transform());
        refill = &pw::GameObject::Create("Refill", &root.transform()).AddComponent<pw::Button>();
        charge = &pw::GameObject::Create("Charge", &root.transform()).AddComponent<pw::Button>();
        liquid = &pw::GameObject::Create("Liquid", &root.transform()).AddComponent<pw::Slider>();
        pw::GameObject& helpObject = pw::GameObject::Create("Help");
        helpView = &helpObject.AddComponent<pw::UIView>();
        helpTitle = &pw::GameObject::Create("Title", &helpObject.transform()).AddComponent<pw::Text>();
        help = &helpObject.AddComponent<UIView_HelpMe>([&](UIView_HelpMe& h) {
            h.Window_HelpMe = pw::Ref<pw::UIView>(helpView);
            h.Text_Title = pw::Ref<pw::Text>(helpTitle);
        });
        // Every help type from 0 to 9 gets a title with its own number, so the title shown tells
        // which type was picked.
        for (int type = 0; type <= 9; ++type) {
            UIView_HelpMe::Data_HelpMe entry;
            entry.type = static_cast<UIView_HelpMe::HelpType>(type);
            entry.text_title = "help " + std::to_string(type);
            help->data_list.push_back(entry);
        }
        specs = &root.AddComponent<UIView_MainVapeSpecs>([&](UIView_MainVapeSpecs& s) {
            s.inventoryData = store;
            s.content_warnings = pw::Ref<pw::GameObject>(&row);
            s.Bar_Liquid = pw::Ref<pw::Slider>(liquid);
            s.button_refill = pw::Ref<pw::Button>(refill);
            s.button_charge = pw::Ref<pw::Button>(charge);
            s.script_HelpMe = pw::Ref<UIView_HelpMe>(help);
            s.window_HelpMe = pw::Ref<pw::UIView>(helpView);
        });
        // This order is a rule of the tests: Shown walks the list from front to back, and the
        // expected vectors and the help test's first warning depend on it.
        for (W type : {W::missing_mod, W::missing_battery, W::missing_tank, W::missing_coil, W::missing_cotton, W::missing_coilhead,
                       W::currentlyCharging, W::missing_charge}) {
            pw::GameObject& object = pw::GameObject::Create("Warning", &row.transform());
            specs->WarningObjList.emplace_back(&object.AddComponent<VapeWarningObj>([type](VapeWarningObj& w) { w.warningType = type; }));
            // Hidden from the start, so a warning found active later was turned on by the panel or
            // by the test itself.
            object.SetActive(false);
        }
        pw::GameObject& start = pw::GameObject::Create("Start", &root.transform());
        startButton = &start.AddComponent<pw::Button>();
        startText = &pw::GameObject::Create("Text", &start.transform()).AddComponent<pw::Text>();
        highscore = &pw::GameObject::Create("Highscore", &root.transform()).AddComponent<pw::Text>();
        maps = std::make_shared<Data_MapDataManager>();
        startScreen = &root.AddComponent<UIView_StartScreen>([&](UIView_StartScreen& s) {
            s.itemData = store;
            s.button_start = pw::Ref<pw::Button>(startButton);
            s.text_startButton = pw::Ref<pw::Text>(startText);
            s.mapManager = maps;
            s.Highscore = pw::Ref<pw::Text>(highscore);
        });
    }

    // Looks the vape up at each call because several tests put a new object in slot 0; a reference
    // kept across such a swap would dangle.
    Data_Vape& Vape() { return *store->player_vapes[0]; }

    // Collects the kinds of the active warning objects in list order, so comparing the result
    // checks both which warnings are on and how they are ordered.
    std::vector<W> Shown() const {
        std::vector<W> shown;
        for (const auto& warning : specs->WarningObjList) {
            if (warning->gameObject().activeSelf()) shown.push_back(warning->warningType);
        }
        return shown;
    }

    std::shared_ptr<Data_InventoryManager> store;
    std::shared_ptr<Data_MapDataManager> maps;
    UIView_MainVapeSpecs* specs = nullptr;
    UIView_StartScreen* startScreen = nullptr;
    pw::Button* refill = nullptr;
    pw::Button* charge = nullptr;
    pw::Slider* liquid = nullptr;
    pw::UIView* helpView = nullptr;
    pw::Text* helpTitle = nullptr;
    UIView_HelpMe* help = nullptr;
    pw::Button* startButton = nullptr;
    pw::Text* startText = nullptr;
    pw::Text* highscore = nullptr;
};

// One row of the warning table: build receives an empty vape and fits parts to it, and expected
// lists the warnings that must then be shown, in row order.
struct WarningCase {
    const char* name;
    std::function<void(Data_Vape&)> build;
    std::vector<W> expected;
};

TEST_F(VapeStatusTest, WarningsSayWhatIsMissingInTheirOrder) {
    const std::vector<WarningCase> cases = {
        {"empty vape", [](Data_Vape&) {}, {W::missing_mod, W::missing_tank, W::missing_charge}},
        {"mod without batteries", [](Data_Vape& v) { Put(v, "mod_1", Mod(2)); }, {W::missing_battery, W::missing_tank, W::missing_charge}},
        {"no mod hides the battery warning",
         [](Data_Vape& v) {
             // There is no battery in this vape either, yet only the missing mod is expected: the
             // battery warning waits until a mod is fitted.
             Put(v, "tank_1", Tank(ItemType::coilhead, 1));
             Put(v, "coilhead_1", CoilHead());
         },
         {W::missing_mod, W::missing_charge}},
        {"everything but cotton",
         [](Data_Vape& v) {
             Put(v, "mod_1", Mod(1));
             Put(v, "tank_1", Tank(ItemType::coil, 2));
             Put(v, "battery_1", Battery(5));
             // Only coil_2 is filled and coil_1 stays empty, yet no missing_coil is expected: one
             // coil is enough to silence that warning. The false makes it a coil without cotton.
             Put(v, "coil_2", Coil(false));
         },
         {W::missing_cotton}},
        {"everything but cotton, battery empty",
         [](Data_Vape& v) {
             Put(v, "mod_1", Mod(1));
             Put(v, "tank_1", Tank(ItemType::coil, 1));
             // Same gap as in the case before, but a battery at 0 adds missing_charge behind the
             // cotton warning.
             Put(v, "battery_1", Battery(0));
             Put(v, "coil_1", Coil(false));
         },
         {W::missing_cotton, W::missing_charge}},
        {"coil tank without coils",
         [](Data_Vape& v) {
             Put(v, "mod_1", Mod(1));
             Put(v, "tank_1", Tank(ItemType::coil, 2));
             // With no coil at all the warning is about the coil alone; cotton is not mentioned
             // until there is a coil to hold it.
             Put(v, "battery_1", Battery(3));
         },
         {W::missing_coil}},
        {"coil-head tank without its head",
         [](Data_Vape& v) {
             Put(v, "mod_1", Mod(1));
             Put(v, "tank_1", Tank(ItemType::coilhead, 1));
             Put(v, "battery_1", Battery(3));
         },
         {W::missing_coilhead}},
        {"charging and missing a tank",
         [](Data_Vape& v) {
             Put(v, "mod_1", Mod(1));
             Put(v, "battery_1", Battery(0));
             // Being on the charger does not hide the empty battery: both warnings are expected,
             // currentlyCharging first.
             v.charging = true;
         },
         {W::missing_tank, W::currentlyCharging, W::missing_charge}},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new vape for each case keeps parts of the last one out. The panel is not rebuilt, so
        // warnings left over from the case before would show up in the comparison.
        store->player_vapes[0] = std::make_shared<Data_Vape>("Vape", store->Template_vapeSlots);
        c.build(Vape());
        specs->DisplaySpecs();
        EXPECT_EQ(Shown(), c.expected);
        EXPECT_TRUE(specs->content_warnings->activeSelf());
        // All the cases describe a vape that does not work, and for those neither refilling nor
        // charging is on offer.
        EXPECT_FALSE(refill->interactable);
        EXPECT_FALSE(charge->interactable);
    }
}

TEST_F(VapeStatusTest, RedrawsReplaceTheWarningsOfTheVapeBefore) {
    // The first draw shows the empty vape's missing_mod, which has to go once the mod is in.
    // Drawing twice afterwards shows that a repeated redraw changes nothing.
    specs->DisplaySpecs();
    Put(Vape(), "mod_1", Mod(1));
    specs->DisplaySpecs();
    specs->DisplaySpecs();
    EXPECT_EQ(Shown(), (std::vector<W>{W::missing_battery, W::missing_tank, W::missing_charge}));
}

TEST_F(VapeStatusTest, AWorkingVapeShowsNoWarningsEvenWithoutChargeAndAsksForACharge) {
    // A complete vape with charge 0. In the table above an empty battery is reported only next to
    // a missing part; here nothing is missing, so the whole row is hidden and the start button
    // alone tells the player to charge.
    home_test::PutWorkingCoilHeadVape(Vape(), 0);
    specs->DisplaySpecs();
    EXPECT_FALSE(specs->content_warnings->activeSelf());
    EXPECT_TRUE(refill->interactable);
    // Charging has to stay possible here, since it is the only way out of the state that the start
    // button reports.
    EXPECT_TRUE(charge->interactable);

    startScreen->CheckVapeWorkingState();
    EXPECT_EQ(startText->text, "(Need To Charge)");
    EXPECT_FALSE(startButton->interactable);
}

TEST_F(VapeStatusTest, StartButtonReadsWhatTheVapeNeeds) {
    startScreen->CheckVapeWorkingState();
    EXPECT_EQ(startText->text, "(Missing Parts)");
    EXPECT_FALSE(startButton->interactable);

    // The same parts as in the test above with a charge of 4 instead of 0, which is what turns the
    // button's text into Start.
    home_test::PutWorkingCoilHeadVape(Vape(), 4);
    startScreen->CheckVapeWorkingState();
    EXPECT_EQ(startText->text, "Start");
    EXPECT_TRUE(startButton->interactable);

    // A selection that points past the vapes (an older save) is no vape at all.
    store->selected_VapeIndex = 5;
    startScreen->CheckVapeWorkingState();
    EXPECT_EQ(startText->text, "(Missing Parts)");
    EXPECT_FALSE(startButton->interactable);
}

TEST_F(VapeStatusTest, ChargeAndLiquidBarsFollowTheBatteriesAndTank) {
    Put(Vape(), "mod_1", Mod(2));
    Put(Vape(), "battery_1", Battery(3, 10));
    Put(Vape(), "battery_2", Battery(4, 6));
    auto tank = Tank(ItemType::coilhead, 1);
    tank->maxLiquidAmount = 10.0f;
    tank->liquidAmount = 3.0f;
    Put(Vape(), "tank_1", tank);
    // The two batteries are added up: a maximum of 10 + 6 = 16 and a charge of 3 + 4 = 7.
    EXPECT_EQ(UIView_MainVapeSpecs::GetSpec_MaxCharge(Vape()), 16);
    EXPECT_EQ(UIView_MainVapeSpecs::GetSpec_Charge(Vape()), 7);
    specs->DisplaySpecs();
    EXPECT_FLOAT_EQ(liquid->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(liquid->value(), 3.0f);
    // A vape without a tank reports a maximum of 0, so the function has to cope with an empty tank
    // slot.
    EXPECT_FLOAT_EQ(UIView_MainVapeSpecs::GetSpec_MaxLiquid(*std::make_shared<Data_Vape>("none", store->Template_vapeSlots)), 0.0f);
}

TEST_F(VapeStatusTest, HelpExplainsTheFirstWarningShown) {
    // The window starts hidden so that its becoming visible can be noticed. DisplaySpecs has not
    // run yet, which leaves each warning object inactive and A_HelpMe with nothing to explain.
    helpView->Hide(false);
    specs->A_HelpMe();
    EXPECT_FALSE(helpView->IsVisible()) << "no warning, no help";

    const std::vector<std::pair<std::function<void(Data_Vape&)>, std::string>> cases = {
        {[](Data_Vape&) {}, "help 0"},
        {[](Data_Vape& v) {
             Put(v, "mod_1", Mod(1));
             Put(v, "tank_1", Tank(ItemType::coilhead, 1));
             Put(v, "battery_1", Battery(3));
         },
         "help 6"},  // a missing coil head sends the player to the shop
        {[](Data_Vape& v) {
             Put(v, "mod_1", Mod(1));
             Put(v, "tank_1", Tank(ItemType::coil, 1));
             Put(v, "battery_1", Battery(0));
             // Cotton and charge are both missing here; the cotton warning stands earlier in the
             // row, so its help wins.
             Put(v, "coil_1", Coil(false));
         },
         "help 4"},
    };
    for (const auto& [build, title] : cases) {
        store->player_vapes[0] = std::make_shared<Data_Vape>("Vape", store->Template_vapeSlots);
        build(Vape());
        specs->DisplaySpecs();
        // Must follow DisplaySpecs: the help is picked from the warnings now active in the row,
        // not worked out from the vape.
        specs->A_HelpMe();
        EXPECT_TRUE(helpView->IsVisible());
        EXPECT_EQ(helpTitle->text, title);
    }

    // A vape that is charging or has no charge still works, so these two warnings come first only
    // when the row is set by hand; both explain charging.
    for (W type : {W::currentlyCharging, W::missing_charge}) {
        // Leaves exactly one warning active, whatever the last case had turned on.
        for (const auto& warning : specs->WarningObjList) warning->gameObject().SetActive(warning->warningType == type);
        specs->A_HelpMe();
        EXPECT_EQ(helpTitle->text, "help 5");
    }
}

TEST_F(VapeStatusTest, HighscoreByMapKind) {
    // A marker text: a plain map of no special kind must leave the label untouched, not clear it.
    highscore->text = "keep";
    maps->selectedMap = std::make_shared<Data_Map>();
    startScreen->Refresh();
    EXPECT_EQ(highscore->text, "keep");

    auto race = std::make_shared<Data_Map_Race>();
    race->highscore = 12.5f;
    maps->selectedMap = race;
    startScreen->Refresh();
    // A race score is a time and keeps its decimal, 12.5 becoming "12.5 s"; the explore score
    // below is a distance, and 40.0 becomes "40 m" without one.
    EXPECT_EQ(highscore->text, "12.5 s");

    maps->selectedMap = std::make_shared<Data_Map_Fight>();
    startScreen->Refresh();
    // The label still held the race time, so this also shows that a fight map replaces the text,
    // unlike the plain map.
    EXPECT_EQ(highscore->text, "-");

    auto explore = std::make_shared<Data_Map_Explore>();
    explore->highscore = 40.0f;
    maps->selectedMap = explore;
    startScreen->Refresh();
    EXPECT_EQ(highscore->text, "40 m");
}

} // namespace
