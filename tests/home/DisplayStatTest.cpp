/*
 * Checks small pieces of the home screen: the label for money and other stats, the time sync
 * indicator, the navigation buttons, and the gate that opens map selection only for a working
 * vape. Each test builds just the objects it needs, calls the widget directly and reads the label,
 * flag or sent event that results. The event bus and the time service instance are global, so the
 * tests that use them set or clear them first.
 */
#include "core/Data_PlayerInfo.h"
#include "guidance/UIView_HelpMe.h"
#include "home/DisplayStat.h"
#include "home/HomeTestVapes.h"
#include "home/MainScene_Manager_Other.h"
#include "home/UIView_NavigationBar.h"
#include "home/UIView_Settings.h"
#include "modes/Data_Map_Explore.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWiring.h"
#include "support/RuntimeTest.h"
#include "time/TimeManager.h"

namespace {

class HomeWidgetsTest : public RuntimeTest {
protected:
    pw::Text& Label() { return pw::GameObject::Create("Label").AddComponent<pw::Text>(); }
};

TEST_F(HomeWidgetsTest, StatsShowMoneyHighscoreAndVersionAndFollowMoneyChanges) {
    auto player = std::make_shared<Data_PlayerInfo>();
    player->SetMoney(1250);
    // A different number from the money, so a label showing the wrong currency would be noticed.
    player->SetPremiumCoins(7);
    auto map = std::make_shared<Data_Map_Explore>();
    map->highscore = 12.5f;
    pw::Text& cash = Label();
    DisplayStat& cashStat = cash.gameObject().AddComponent<DisplayStat>([&](DisplayStat& d) {
        d.SpecDisplay = pw::Ref<pw::Text>(&cash);
        d.data_player = player;
        d.data_map = map;
    });
    cashStat.DisplayCash();
    EXPECT_EQ(cash.text, "1250");
    // All the display methods write to the same label, so each call replaces the text of the one
    // before.
    cashStat.DisplayPremiumCurrency();
    EXPECT_EQ(cash.text, "7");
    cashStat.Display_MapHighscore();
    // The highscore is shown with two decimals, so 12.5 becomes "12.50".
    EXPECT_EQ(cash.text, "12.50");
    cashStat.Display_GameVersion();
    EXPECT_EQ(cash.text, "Game Version: " + pw::Application::Version());

    // Absent data leaves the label alone.
    cashStat.data_player = nullptr;
    cashStat.data_map = nullptr;
    // A marker text. If absent data were shown as zero or as an empty text, the marker would be
    // gone.
    cash.text = "keep";
    cashStat.DisplayCash();
    cashStat.Display_MapHighscore();
    EXPECT_EQ(cash.text, "keep");

    // How the screens keep the money label current.
    cashStat.data_player = player;
    // The callback captures this reference by value, not the local variable by address.
    const pw::Ref<DisplayStat> stat(&cashStat);
    // Ties the label to the event by name: whoever changes the money sends "Refresh_PlayerInfo",
    // and the label reads the player data again.
    cash.gameObject().AddComponent<pw::UIWiring>().Call("Refresh_PlayerInfo", [stat] { stat->DisplayCash(); });
    player->SetMoney(900);
    pw::UIEventBus::Send("Refresh_PlayerInfo");
    // The label is read only after a frame has run, not straight after sending.
    Frames(1);
    EXPECT_EQ(cash.text, "900");
}

TEST_F(HomeWidgetsTest, SyncIndicatorFollowsTheTimeService) {
    pw::GameObject& indicator = pw::GameObject::Create("Indicator");
    UIView_Settings& settings = pw::GameObject::Create("Settings").AddComponent<UIView_Settings>(
        [&](UIView_Settings& s) { s.Indicator_TimeSyncComplete = pw::Ref<pw::GameObject>(&indicator); });
    // Clears any time service left behind by another test, so this first check really runs without
    // one.
    TimeManager::sharedInstance = {};
    settings.Recheck_TimeSyncIndicator();
    EXPECT_FALSE(indicator.activeSelf()) << "no time service, no sync";

    TimeManager& time = pw::GameObject::Create("Time").AddComponent<TimeManager>();
    TimeManager::sharedInstance = pw::Ref<TimeManager>(&time);
    time.reachedPageSuccess = true;
    settings.Recheck_TimeSyncIndicator();
    EXPECT_TRUE(indicator.activeSelf());
    // The indicator has to go off again as well: each recheck follows the current state and does
    // not just switch it on once.
    time.reachedPageSuccess = false;
    settings.Recheck_TimeSyncIndicator();
    EXPECT_FALSE(indicator.activeSelf());
    // Clears the global reference, so later tests do not find this test's service.
    TimeManager::sharedInstance = {};
}

TEST_F(HomeWidgetsTest, NavigationBarHandsBackItsButtons) {
    pw::Button& a = pw::GameObject::Create("A").AddComponent<pw::Button>();
    pw::Button& b = pw::GameObject::Create("B").AddComponent<pw::Button>();
    // One button starts disabled and the other enabled. Refreshing must enable the first and leave
    // the second as it is, which a plain toggle would not do.
    a.interactable = false;
    UIView_NavigationBar& bar = pw::GameObject::Create("Bar").AddComponent<UIView_NavigationBar>(
        [&](UIView_NavigationBar& n) { n.navButtons = {pw::Ref<pw::Button>(&a), pw::Ref<pw::Button>(&b)}; });
    bar.Refresh_Buttons();
    EXPECT_TRUE(a.interactable);
    EXPECT_TRUE(b.interactable);
}

TEST_F(HomeWidgetsTest, MapSelectionOpensOnlyForAWorkingVape) {
    auto store = home_test::Store(1);
    pw::GameObject& helpObject = pw::GameObject::Create("Help");
    pw::UIView& view = helpObject.AddComponent<pw::UIView>();
    pw::Text& title = pw::GameObject::Create("Title", &helpObject.transform()).AddComponent<pw::Text>();
    // Only the window and the title are assigned. The title is enough to tell which help was
    // shown.
    UIView_HelpMe& help = helpObject.AddComponent<UIView_HelpMe>([&](UIView_HelpMe& h) {
        h.Window_HelpMe = pw::Ref<pw::UIView>(&view);
        h.Text_Title = pw::Ref<pw::Text>(&title);
    });
    UIView_HelpMe::Data_HelpMe entry;
    entry.type = UIView_HelpMe::HelpType::vapeNotWorking;
    entry.text_title = "not working";
    // Added after the component was created, which works because the entries are looked up when
    // help is displayed.
    help.data_list.push_back(entry);
    MainScene_Manager_Other& gate = pw::GameObject::Create("Gate").AddComponent<MainScene_Manager_Other>([&](MainScene_Manager_Other& g) {
        g.inventoryData = store;
        g.window_helpMe = pw::Ref<UIView_HelpMe>(&help);
    });

    // Everything but cotton.
    home_test::Put(*store->player_vapes[0], "mod_1", core_test::Mod(1));
    home_test::Put(*store->player_vapes[0], "tank_1", core_test::Tank(ItemType::coil, 1));
    home_test::Put(*store->player_vapes[0], "battery_1", core_test::Battery(5));
    // The coil without cotton is the only thing wrong with this vape; the other three parts are in
    // place.
    home_test::Put(*store->player_vapes[0], "coil_1", core_test::Coil(false));
    pw::UIEventBus::ClearSent();
    gate.A_OpenEvents();
    // The gate does one or the other: for a vape that does not work it shows the help and sends no
    // open event.
    EXPECT_TRUE(pw::UIEventBus::Sent().empty());
    EXPECT_EQ(title.text, "not working");

    // Swaps only the coil in the same slot, so the cotton alone decides the different outcome.
    store->player_vapes[0]->ItemSlots.Find("coil_1")->RemoveItem();
    home_test::Put(*store->player_vapes[0], "coil_1", core_test::Coil(true));
    gate.A_OpenEvents();
    // The list was last cleared before the first attempt, so a single entry shows that only the
    // second attempt opened the map selection.
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"Open_MapSelection"});
}

} // namespace
