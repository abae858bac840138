#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/Data_InventoryManager.h"
#include "core/Data_Time.h"
#include "core/Data_Vape.h"
#include "core/Item_Battery.h"
#include "economy/Charger.h"
#include "economy/UIView_Charger.h"
#include "home/C_UIWindow.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/MobileServices.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/RewardedAds.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UITestSupport.h"
#include "screens/ChargerPage.h"
#include "screens/GameData.h"
#include "support/TempDir.h"
#include "time/HeldTimeServer.h"
#include "time/TimeEvent.h"
#include "time/TimeManager.h"

namespace {

// 1 March 2024 10:00:00 UTC: day 61 of the game clock.
constexpr double kSyncedAt = 61 * 86400.0 + 10 * 3600.0;

} // namespace

// The charger page as the home screen builds it, on a fresh run's data with 60 seconds per unit;
// the game clock is synced at a fixed moment once StartClock runs.
class ChargerTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The player has answered the consent dialog, so ads and game services run.
        pw::MobileServices::Initialize();
        pw::FileArea::SetPersistentDataPath(dir.Path());
        pw::PlayerPrefs::Load();
        pw::RewardedAds::Reset();
        TimeManager::deviceClock = [] {
            using namespace std::chrono;
            return sys_days{year{2024} / 3 / 1} + hours{10};
        };
        data = GameData::Load();
        data.inventory->Warmup();
        canvas = &pw::UIBuilder::CreateCanvas("Canvas");
    }
    void TearDown() override {
        TimeManager::deviceClock = &std::chrono::system_clock::now;
        pw::RewardedAds::Reset();
        UITest::TearDown();
    }

    // Puts batteries charged as given into the vape at `index`.
    void Batteries(int index, std::initializer_list<int> charges) {
        int slot = 0;
        for (const int charge : charges) {
            auto battery = std::static_pointer_cast<Item_Battery>(data.inventory->GetItemFromTypeAndIndex("battery", 1)->Clone());
            battery->charge = charge;
            ASSERT_EQ(battery->maxCharge, 10);
            ASSERT_TRUE(data.inventory->AddItem_VapeItemSlots(battery, Data_Vape::BatterySlotKeys[slot++], index));
        }
    }
    Data_Vape& Vape(int index) { return *data.inventory->player_vapes[static_cast<std::size_t>(index)]; }
    void BuildPage() {
        pw::GameObject& page = pw::UIBuilder::CreateNode(canvas->transform(), "Window_Charger");
        window = &page.AddComponent<C_UIWindow>();
        built = ChargerPage::Build(page.transform(), canvas->transform(), data, *window);
        built.charger->secondsForOneCharge = 60;
    }
    void StartClock() {
        pw::GameObject::Create("TimeManager").AddComponent<TimeManager>();
        Frames(1, 0.0f);
    }
    void Open() {
        window->Events_open.Invoke();
        Frames(1, 0.0f);
    }
    void Press() { canvas->FindDeep("Button_Charge")->GetComponent<pw::Button>()->Click(); }
    // The text of `label` inside the object called `owner`.
    std::string Text(const std::string& owner, const std::string& label) const {
        pw::GameObject* object = canvas->FindDeep(owner);
        pw::GameObject* found = object ? object->FindDeep(label) : nullptr;
        EXPECT_NE(found, nullptr) << owner << "/" << label;
        return found ? found->GetComponent<pw::Text>()->text : "";
    }
    std::string Caption() const { return Text("Button_Charge", "Text"); }
    std::string TimeLeft() const { return Text("Window_Charger", "Text_ChargeTime"); }
    // Seconds left on the charge countdown.
    double Left() const {
        const TimeEvent& countdown = *built.charger->timeManager.Get();
        return (countdown.startTime - TimeManager::sharedInstance->getLocalTime_TimeSpan()).TotalSeconds();
    }
    // Runs the game for that many seconds, one second a frame. A countdown ends a frame or two past
    // its date: it counts down in whole frames and stops half a second past zero.
    void Run(int seconds) { Frames(seconds, 1.0f); }

    TempDir dir;
    GameData data;
    pw::GameObject* canvas = nullptr;
    C_UIWindow* window = nullptr;
    ChargerPage::Built built;
};

TEST_F(ChargerTest, ChargeRunsSixtySecondsPerMissingUnitAndStoresItsDate) {
    Batteries(0, {3, 5});
    BuildPage();
    StartClock();
    Open();
    EXPECT_EQ(Caption(), "Charge");
    Press();
    EXPECT_TRUE(Vape(0).charging);
    EXPECT_DOUBLE_EQ(Left(), 720.0);
    EXPECT_DOUBLE_EQ(data.time->chargeDate, kSyncedAt + 720.0);
    EXPECT_EQ(Caption(), "Quick Charge(AD)");
    Run(2);
    EXPECT_EQ(TimeLeft(), "00:11:58");
    Run(720);
    EXPECT_FALSE(Vape(0).charging);
    EXPECT_EQ(Vape(0).GetChargeAmount(), 20);
    EXPECT_EQ(data.time->chargeDate, 0.0);
    EXPECT_EQ(Caption(), "Charge");
    EXPECT_EQ(TimeLeft(), "");
}

TEST_F(ChargerTest, AFullVapeCompletesAtOnce) {
    Batteries(0, {10});
    BuildPage();
    StartClock();
    Press();
    EXPECT_FALSE(Vape(0).charging);
    EXPECT_EQ(data.time->chargeDate, 0.0);
    EXPECT_EQ(Caption(), "Charge");
}

TEST_F(ChargerTest, WithoutASyncedClockTheChargerWaitsForConnection) {
    Batteries(0, {3});
    BuildPage();
    Frames(1, 0.0f);
    EXPECT_EQ(Caption(), "Charge(Need Connection)");
    EXPECT_FALSE(Vape(0).charging);
}

// The press without a synced clock asks the time service once and charges when it answers.
TEST_F(ChargerTest, APressWithoutASyncedClockChargesOnceTheTimeServiceAnswers) {
    HeldTimeServer server(std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours{10});
    ASSERT_TRUE(server.Start());
    Batteries(0, {3});
    BuildPage();
    StartClock();
    TimeManager& clock = *TimeManager::sharedInstance.Get();
    clock.reachedPageSuccess = false;
    clock._url = server.Url();
    Open();
    EXPECT_EQ(Caption(), "Charge(Need Connection)");
    Press();
    Press();
    Frames(3, 0.0f);
    EXPECT_FALSE(Vape(0).charging);
    server.Release();
    for (int i = 0; i < 5000 && !Vape(0).charging; ++i) {
        Frames(1, 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(Vape(0).charging);
    EXPECT_DOUBLE_EQ(Left(), 420.0);
    EXPECT_EQ(Caption(), "Quick Charge(AD)");
    // The second press while the service was asked is not a press for the quick charge.
    Frames(10, 0.0f);
    EXPECT_FALSE(pw::RewardedAds::IsShowing());
}

TEST_F(ChargerTest, ASecondVapeOnTheOccupiedChargerReArmsTheCountdownAndBothFill) {
    Batteries(0, {3, 5});
    Batteries(1, {7});
    BuildPage();
    StartClock();
    Press();
    data.inventory->selected_VapeIndex = 1;
    Open();
    EXPECT_EQ(Caption(), "Charger Occupied");
    Press();
    EXPECT_TRUE(Vape(0).charging);
    EXPECT_TRUE(Vape(1).charging);
    EXPECT_DOUBLE_EQ(Left(), 180.0);
    EXPECT_EQ(Caption(), "Quick Charge(AD)");
    Run(182);
    EXPECT_EQ(Vape(0).GetChargeAmount(), 20);
    EXPECT_EQ(Vape(1).GetChargeAmount(), 10);
    EXPECT_FALSE(Vape(0).charging);
    EXPECT_FALSE(Vape(1).charging);
}

// A restart: the stored date and the vape's flag are restored before the clock syncs.
TEST_F(ChargerTest, ARestartCompletesAChargeWhoseDatePassedMeanwhile) {
    Batteries(0, {3});
    Vape(0).charging = true;
    data.time->chargeDate = kSyncedAt - 5.0;
    BuildPage();
    StartClock();
    EXPECT_FALSE(Vape(0).charging);
    EXPECT_EQ(Vape(0).GetChargeAmount(), 10);
    EXPECT_EQ(data.time->chargeDate, 0.0);
    EXPECT_EQ(Caption(), "Charge");
}

TEST_F(ChargerTest, ARestartBringsBackAChargeStillRunning) {
    Batteries(0, {3});
    Vape(0).charging = true;
    data.time->chargeDate = kSyncedAt + 300.0;
    BuildPage();
    StartClock();
    EXPECT_TRUE(Vape(0).charging);
    EXPECT_EQ(Vape(0).GetChargeAmount(), 3);
    EXPECT_EQ(data.time->chargeDate, kSyncedAt + 300.0);
    EXPECT_DOUBLE_EQ(Left(), 300.0);
    EXPECT_EQ(Caption(), "Quick Charge(AD)");
}

TEST_F(ChargerTest, AWatchedAdCompletesTheChargeOnceAndASkippedOneGivesNothing) {
    Batteries(0, {3});
    BuildPage();
    StartClock();
    Press();
    Press();
    ASSERT_TRUE(pw::RewardedAds::IsShowing());
    // A press while the ad is on screen offers nothing more.
    Press();
    pw::RewardedAds::Skip();
    EXPECT_TRUE(Vape(0).charging);
    EXPECT_EQ(Vape(0).GetChargeAmount(), 3);
    ASSERT_NE(pw::NativeDialogs::CurrentAlert(), nullptr);
    EXPECT_EQ(pw::NativeDialogs::CurrentAlert()->title, "Ad Skipped");
    pw::NativeDialogs::Answer(0);
    pw::UIEventBus::ClearSent();
    Press();
    Run(static_cast<int>(pw::RewardedAds::kDefaultCountdownSeconds) + 1);
    ASSERT_TRUE(pw::RewardedAds::Close());
    EXPECT_FALSE(Vape(0).charging);
    EXPECT_EQ(Vape(0).GetChargeAmount(), 10);
    EXPECT_EQ(data.time->chargeDate, 0.0);
    EXPECT_EQ(Caption(), "Charge");
    EXPECT_EQ(std::count(pw::UIEventBus::Sent().begin(), pw::UIEventBus::Sent().end(), "Refresh_MainVapeSpecs"), 1);
    // The used-up countdown neither runs on nor ends again; a new charge starts afresh.
    Vape(0).DischargeBatteries(2);
    Run(200);
    EXPECT_EQ(Vape(0).GetChargeAmount(), 8);
    Press();
    EXPECT_DOUBLE_EQ(Left(), 120.0);
}

TEST_F(ChargerTest, EachBatteryOnTheChargerFillsOnItsOwnCountdown) {
    Batteries(0, {7, 10});
    BuildPage();
    StartClock();
    Open();
    EXPECT_EQ(Text("Charger_battery_1", "Text_Time"), "");
    Press();
    Run(2);
    EXPECT_EQ(Text("Charger_battery_1", "Text_Time"), "00:00:28");
    EXPECT_EQ(Text("Charger_battery_2", "Text_Time"), "");
    Run(30);
    EXPECT_EQ(std::static_pointer_cast<Item_Battery>(Vape(0).ItemSlots.Find("battery_1")->item)->charge, 10);
}
