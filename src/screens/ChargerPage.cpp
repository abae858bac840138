/*
 * Builds the charger page in code and connects it to the objects that run it. The page holds the
 * labels, a row of battery tiles, the bar and the button, while the Charger and its TimeEvent sit
 * on a separate object under host. After a tap, a window opening, a load or a clock sync, the
 * Charger acts first and the battery slots are then refreshed from the result. Build ends with one
 * such recheck, once the listeners are in place.
 */
#include "screens/ChargerPage.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Data_Vape.h"
#include "displays/Slot_VapeItemSlot.h"
#include "economy/Charger.h"
#include "economy/UIView_Charger.h"
#include "home/C_UIWindow.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIWiring.h"
#include "screens/ChargerSettings.h"
#include "time/TimeEvent.h"

using pw::Button;
using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::Transform;
using pw::UIBuilder;

namespace {

constexpr float kSlotWidth = 108.0f;
constexpr float kSlotHeight = 190.0f;
constexpr float kSlotGap = 12.0f;

// Plain pointers for the caller to wrap in Refs; both components belong to the tile's object.
struct BatterySlot {
    Slot_VapeItemSlot* slot = nullptr;
    TimeEvent* countdown = nullptr;
};

// One battery: its picture, a tall fill that rises while it charges, and its own time left.
BatterySlot BuildBatterySlot(Transform& row, const std::string& slotKey, float x) {
    Image& tile = UIBuilder::CreatePanel(row, "Charger_" + slotKey, Theme::PanelRaised, Theme::SmallRadius);
    RectTransform::Of(tile.gameObject()).Place({0, 0}, {kSlotWidth, kSlotHeight}, {x, 0});
    // Inside the 190 high tile the parts are stacked by offset: fill 12 to 28, picture 36 to 136,
    // time 146 to 176.
    pw::Slider& fill = GameObject::Create("Slider_Fill", &tile.transform()).AddComponent<pw::Slider>();
    RectTransform::Of(fill.gameObject()).Place({0.5f, 0}, {84, 16}, {0, 12});
    fill.fillColor = Theme::Success;
    Image& icon = UIBuilder::CreatePanel(tile.transform(), "Image_Item", {1, 1, 1, 1}, 0);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    RectTransform::Of(icon.gameObject()).Place({0.5f, 0}, {80, 100}, {0, 36});
    Text& time = UIBuilder::CreateLabel(tile.transform(), "Text_Time", "", Theme::SmallSize - 2, Theme::Text);
    RectTransform::Of(time.gameObject()).Place({0.5f, 0}, {kSlotWidth, 30}, {0, 146});
    BatterySlot built;
    built.slot = &tile.gameObject().AddComponent<Slot_VapeItemSlot>([&](Slot_VapeItemSlot& s) {
        s.slotKey = slotKey;
        s.itemType = ItemType::battery;
        s.itemDisplay = pw::Ref<Image>(&icon);
        s.slider = pw::Ref<pw::Slider>(&fill);
    });
    built.countdown = &tile.gameObject().AddComponent<TimeEvent>(
        [&](TimeEvent& t) { t.Text_timeRemaining = pw::Ref<Text>(&time); });
    return built;
}

} // namespace

ChargerPage::Built ChargerPage::Build(Transform& page, Transform& host, const GameData& data, C_UIWindow& window) {
    // The page's parts follow each other along one axis: name 24 to 64, row 84 to 274, bar 300 to
    // 322, time 340 to 396, button from 420. Making one taller means moving those after it.
    Text& vapeName = UIBuilder::CreateLabel(page, "Text_ChargerVape", "", Theme::BodySize, Theme::Text);
    RectTransform::Of(vapeName.gameObject()).Place({0.5f, 0}, {440, 40}, {0, 24});

    GameObject& row = UIBuilder::CreateNode(page, "Row_ChargerBatteries");
    // Sized for four keys: 4 * 108 + 3 * 12 = 468. The loop below steps 120 per key, so tiles
    // start at 0, 120, 240 and 360 and the last ends at 468; another number of keys needs another
    // width here.
    const float rowWidth = 4 * kSlotWidth + 3 * kSlotGap;
    RectTransform::Of(row).Place({0.5f, 0}, {rowWidth, kSlotHeight}, {0, 84});
    std::vector<pw::Ref<Slot_VapeItemSlot>> slots;
    std::vector<pw::Ref<TimeEvent>> countdowns;
    float x = 0;
    for (const std::string_view key : Data_Vape::BatterySlotKeys) {
        const BatterySlot slot = BuildBatterySlot(row.transform(), std::string(key), x);
        slots.emplace_back(slot.slot);
        countdowns.emplace_back(slot.countdown);
        x += kSlotWidth + kSlotGap;
    }

    pw::Slider& bar = GameObject::Create("Bar_Charger", &page).AddComponent<pw::Slider>();
    RectTransform::Of(bar.gameObject()).Place({0.5f, 0}, {rowWidth, 22}, {0, 300});
    bar.fillColor = Theme::Secondary;
    Text& timeLeft = UIBuilder::CreateLabel(page, "Text_ChargeTime", "", Theme::TitleSize, Theme::Text);
    timeLeft.bold = true;
    RectTransform::Of(timeLeft.gameObject()).Place({0.5f, 0}, {440, 56}, {0, 340});
    Button& button = UIBuilder::CreateButton(page, "Button_Charge", "Charge", Theme::Accent);
    RectTransform::Of(button.gameObject()).Place({0.5f, 0}, {420, Theme::ButtonHeight}, {0, 420});
    Text* caption = button.gameObject().GetComponentInChildren<Text>(true);

    GameObject& chargerObject = UIBuilder::CreateNode(host, "Charger");
    // The Charger is given this same label as its text_time, so the two components share it.
    TimeEvent& countdown = chargerObject.AddComponent<TimeEvent>([&](TimeEvent& t) { t.Text_timeRemaining = pw::Ref<Text>(&timeLeft); });
    const auto settings = pw::Resources::Load<ChargerSettings>("Economy/Charger");
    Charger& charger = chargerObject.AddComponent<Charger>([&](Charger& c) {
        c.itemData = data.inventory;
        c.button_charge = pw::Ref<Button>(&button);
        c.text_charge = pw::Ref<Text>(caption);
        c.text_time = pw::Ref<Text>(&timeLeft);
        c.timeManager = pw::Ref<TimeEvent>(&countdown);
        c.timeData = data.time;
        c.secondsForOneCharge = settings->secondsForOneCharge;
        c.chargerBar = pw::Ref<pw::Slider>(&bar);
    });
    UIView_Charger& view = page.gameObject().AddComponent<UIView_Charger>([&](UIView_Charger& v) {
        v.itemData = data.inventory;
        v.slots = slots;
        v.slot_timeEvents = countdowns;
    });

    // The listeners outlive this call, so they capture Refs by value and test them: once the
    // object is gone, the callback does nothing.
    const pw::Ref<Charger> chargerRef(&charger);
    const pw::Ref<UIView_Charger> viewRef(&view);
    countdown.callback_eventSetupComplete.AddListener([chargerRef] {
        if (Charger* c = chargerRef.Get()) c->SaveChargeDate();
    });
    countdown.eventCallbacks.AddListener([chargerRef] {
        if (Charger* c = chargerRef.Get()) c->ChargeCompleted();
    });
    // One loop filled both slots and countdowns, so index i means the same battery in the view's
    // two lists and in FullyCharged_Battery.
    for (std::size_t i = 0; i < countdowns.size(); ++i) {
        countdowns[i]->eventCallbacks.AddListener([viewRef, i] {
            if (UIView_Charger* v = viewRef.Get()) v->FullyCharged_Battery(static_cast<int>(i));
        });
    }

    // A shared pointer of its own, since the lambdas below must not depend on how long the caller
    // keeps data.
    const std::shared_ptr<Data_InventoryManager> store = data.inventory;
    const pw::Ref<Text> nameRef(&vapeName);
    const auto showBatteries = [viewRef, nameRef, store] {
        if (UIView_Charger* v = viewRef.Get()) v->RefreshSlots();
        Text* name = nameRef.Get();
        // -1 stands for no store and fails the range test below, which leaves the label as it was.
        // Index 0 shows as "Vape 1".
        const int index = store ? store->selected_VapeIndex : -1;
        // The vape's own name is an internal key; the player counts vapes from one, as the carousel does.
        if (name && index >= 0 && index < static_cast<int>(store->player_vapes.size())) name->text = "Vape " + std::to_string(index + 1);
    };
    // The charger is brought up to date first; the other way round, the slots would show the state
    // from before the recheck.
    const auto recheck = [chargerRef, showBatteries] {
        if (Charger* c = chargerRef.Get()) c->RecheckChargingStatus();
        showBatteries();
    };
    button.onClick.AddListener([chargerRef, showBatteries] {
        if (Charger* c = chargerRef.Get()) c->Charge();
        showBatteries();
    });
    window.Events_open.AddListener(recheck);
    // Lives with the charger, not the page: a restart, a load or a clock sync while the page is
    // hidden still brings back or completes the stored charge.
    chargerObject.AddComponent<pw::UIWiring>()
        .Call("TimeSyncCompleted", recheck)
        .Call("LoadSuccessful", recheck)
        .Call("Refresh_MainVapeSpecs", showBatteries);
    // Picks up a charge stored before this page was built, without waiting for an opening or an
    // event. It comes last so that callbacks it sets off find their listeners.
    recheck();
    Built built;
    built.charger = &charger;
    built.batteries = &view;
    return built;
}
