/*
 * Builds the body of the spin page: a strip of reward tiles, markers at its middle, a panel for
 * the won reward, a countdown and three buttons. SpinManager is the hub. Button clicks go into it;
 * when the grid reports the end of its movement, ShowReward is called, and onRewardShown then sets
 * off the burst and the sound. The countdown reports back as well, once when its date is set up
 * and once when the wait is over. Listeners hold Refs and look their target up on each call, so
 * they do nothing once it is gone.
 */
#include "screens/SpinPage.h"

#include <memory>

#include "core/Data_Time.h"
#include "economy/ScrollViewGrid.h"
#include "economy/SpinManager.h"
#include "guidance/UIBlink.h"
#include "persistence/SaveManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CelebrationBurst.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIWiring.h"
#include "rewards/RewardContainerSlot.h"
#include "screens/SpinPageSettings.h"
#include "time/TimeEvent.h"

using pw::Button;
using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;
using pw::Vector2;

namespace {

// A tile is 150 high in a strip of 176, which leaves 13 free above and below it. The marker bars
// take their width from the tile.
constexpr Vector2 kTileSize{118, 150};
constexpr float kTileSpacing = 14.0f;
constexpr float kStripTop = 34.0f;
constexpr float kStripHeight = 176.0f;

// Without wrapping, a long text shrinks on its one line, down to size 12, instead of breaking.
// Ignoring touches lets a drag or tap that starts on the text reach the strip or button behind it.
Text& Label(pw::Transform& parent, const std::string& name, const std::string& text, float size, pw::Color color, bool bold) {
    Text& label = UIBuilder::CreateLabel(parent, name, text, size, color, pw::TextAlignment::Center);
    label.bold = bold;
    label.autoSize = true;
    label.fontSizeMin = 12;
    label.wrap = false;
    label.raycastTarget = false;
    return label;
}

// The picture hangs 14 below its parent's top edge; a caller that needs another spot calls Place
// again, as the won reward's icon does.
Image& Picture(pw::Transform& parent, const std::string& name, Vector2 size) {
    Image& picture = UIBuilder::CreatePanel(parent, name, {1, 1, 1, 1}, 0.0f);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    RectTransform::Of(picture.gameObject()).Place({0.5f, 0}, size, {0, 14});
    return picture;
}

// One tile: a tinted card with the reward's picture above its text.
GameObject& BuildTileTemplate(pw::Transform& parent) {
    Image& card = UIBuilder::CreatePanel(parent, "Template_SpinSlot", Theme::PanelRaised, Theme::SmallRadius);
    // Tiles ignore touches so that a drag begun on one reaches the viewport, which carries the
    // ScrollRect.
    card.raycastTarget = false;
    RectTransform::Of(card.gameObject()).Place({0, 0.5f}, kTileSize);
    Image& icon = Picture(card.transform(), "Icon", {80, 80});
    Text& value = Label(card.transform(), "Value", "", Theme::BodySize, Theme::Text, true);
    RectTransform::Of(value.gameObject()).SetAnchors({0, 1}, {1, 1});
    // The text takes the band from 50 to 10 above the card's bottom, so y 100 to 140 of 150. The
    // picture ends at 94, and the two don't meet.
    RectTransform::Of(value.gameObject()).SetOffsets({6, -50}, {-6, -10});
    card.gameObject().AddComponent<RewardContainerSlot>([&](RewardContainerSlot& s) {
        s.icon = pw::Ref<Image>(&icon);
        s.value = pw::Ref<Text>(&value);
    });
    // The template stays inactive and hangs under the page root, not under the strip's content, so
    // it isn't one of the strip's tiles itself.
    card.gameObject().SetActive(false);
    return card.gameObject();
}

// A bar that marks the strip's middle from above or below and blinks when a reward lands.
UIBlink& Marker(pw::Transform& parent, const std::string& name, float y) {
    // The bar is 118 + 12 = 130 wide and 8 high. The upper one covers y 20 to 28 and the lower one
    // starts at 216, so each keeps 6 away from the strip, which covers 34 to 210.
    Image& bar = UIBuilder::CreatePanel(parent, name, Theme::Accent, 4);
    RectTransform::Of(bar.gameObject()).Place({0.5f, 0}, {kTileSize.x + 12, 8}, {0, y});
    return bar.gameObject().AddComponent<UIBlink>([&](UIBlink& b) {
        b.ImageToBlink = pw::Ref<Image>(&bar);
        b.HighlightColor = Theme::Gold;
        b.blinkSpeed = 1.5f;
    });
}

// The three spin buttons share one spot at the bottom centre, so they all start hidden. Showing
// two at once would stack them, with one covering the other.
Button& SpinButton(pw::Transform& parent, const std::string& name, const std::string& label, pw::Color fill, pw::Color ink) {
    Button& button = UIBuilder::CreateButton(parent, name, label, fill, ink);
    RectTransform::Of(button.gameObject()).Place({0.5f, 1}, {360, Theme::ButtonHeight}, {0, -20});
    button.gameObject().SetActive(false);
    return button;
}

} // namespace

SpinPage SpinPage::Build(pw::Transform& parent, const GameData& data) {
    // Tuning values are copied from this asset into the components below, so changing the asset
    // later doesn't reach a page that is already built.
    const auto settings = pw::Resources::Load<SpinPageSettings>("Spin/SpinPage");
    GameObject& root = UIBuilder::CreateNode(parent, "Panel_Spin");

    // The strip: a clipped viewport with the moving content's origin at its middle.
    Image& viewport = UIBuilder::CreatePanel(root.transform(), "Strip_Spin", Theme::Track, Theme::SmallRadius);
    // The viewport has to take touches, because the drags that move the strip start on it.
    viewport.raycastTarget = true;
    RectTransform::Of(viewport.gameObject()).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(viewport.gameObject()).SetOffsets({12, kStripTop}, {-12, kStripTop + kStripHeight});
    GameObject& content = UIBuilder::CreateNode(viewport.transform(), "SpinContent");
    RectTransform& contentRect = RectTransform::Of(content);
    contentRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With anchors at the viewport's middle and the pivot on the content's left edge, content x 0
    // lies exactly under the markers. A tile at x therefore has its left edge under them when the
    // content has moved by -x. The width starts at 0, as there are no tiles yet.
    contentRect.pivot = {0, 0.5f};
    contentRect.sizeDelta = {0, kTileSize.y};
    pw::ScrollRect& scroll = viewport.gameObject().AddComponent<pw::ScrollRect>([&](pw::ScrollRect& s) {
        s.content = pw::Ref<RectTransform>(&contentRect);
        s.horizontal = true;
        s.vertical = false;
        // The content starts at the middle and travels far past the viewport's edges. Limited
        // movement would pull it back, so the strip is left free and the grid decides where it
        // rests.
        s.movementType = pw::ScrollMovement::Unrestricted;
    });
    ScrollViewGrid& grid = viewport.gameObject().AddComponent<ScrollViewGrid>([&](ScrollViewGrid& g) {
        g.scrollObject = pw::Ref<pw::ScrollRect>(&scroll);
        g.content = pw::Ref<RectTransform>(&contentRect);
        g.selectedColor = settings->selectedColor;
        g.unselectedColor = settings->unselectedColor;
        g.startingSpeed = settings->startingSpeed;
        g.endingSpeed = settings->endingSpeed;
    });
    const pw::Ref<ScrollViewGrid> gridRef(&grid);
    // The grid hears of all three phases of a drag, start, movement and end. The position passed
    // along isn't needed, so these listeners ignore it.
    scroll.onDragBegin.AddListener([gridRef](Vector2) {
        if (ScrollViewGrid* g = gridRef.Get()) g->InvBar_ScrollStarted();
    });
    scroll.onDragging.AddListener([gridRef](Vector2) {
        if (ScrollViewGrid* g = gridRef.Get()) g->InvBar_Scrolling();
    });
    scroll.onDragEnd.AddListener([gridRef](Vector2) {
        if (ScrollViewGrid* g = gridRef.Get()) g->InvBar_ScrollEnded();
    });
    GameObject& tileTemplate = BuildTileTemplate(root.transform());
    UIBlink& markerTop = Marker(root.transform(), "GradientU", kStripTop - 14);
    UIBlink& markerBottom = Marker(root.transform(), "GradientB", kStripTop + kStripHeight + 6);

    // The won reward, under the strip.
    Image& section = UIBuilder::CreatePanel(root.transform(), "section_Rewards", Theme::PanelRaised, Theme::PanelRadius);
    // The panel starts 34 below the strip, at y 34 + 176 + 34 = 244, and ends at 434.
    RectTransform::Of(section.gameObject()).Place({0.5f, 0}, {300, 190}, {0, kStripTop + kStripHeight + 34});
    Text& wonCaption = Label(section.transform(), "Text_WonCaption", "You won", Theme::SmallSize, Theme::TextMuted, false);
    RectTransform::Of(wonCaption.gameObject()).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(wonCaption.gameObject()).SetOffsets({10, 8}, {-10, 36});
    GameObject& wonSlotObject = UIBuilder::CreateNode(section.transform(), "reward_slot");
    RectTransform::Of(wonSlotObject).Place({0.5f, 0}, {110, 100}, {0, 36});
    Image& wonIcon = Picture(wonSlotObject.transform(), "Icon", {90, 90});
    RectTransform::Of(wonIcon.gameObject()).Place({0.5f, 0}, {90, 90}, {0, 4});
    // This slot gets a picture but no value label: the reward's text goes into the larger label
    // below it, which the manager receives separately as reward_slot_txt.
    RewardContainerSlot& wonSlot = wonSlotObject.AddComponent<RewardContainerSlot>([&](RewardContainerSlot& s) {
        s.icon = pw::Ref<Image>(&wonIcon);
    });
    Text& wonText = Label(section.transform(), "reward_slot_txt", "", Theme::BodySize, Theme::Gold, true);
    RectTransform::Of(wonText.gameObject()).SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(wonText.gameObject()).SetOffsets({10, -50}, {-10, -12});
    GameObject& burstNode = UIBuilder::CreateNode(section.transform(), "Burst_Spin");
    // A node of size 0 at the panel's centre is enough, since it serves as the point the burst
    // comes from.
    RectTransform::Of(burstNode).Place({0.5f, 0.5f}, {0, 0});
    pw::CelebrationBurst& burst = burstNode.AddComponent<pw::CelebrationBurst>([](pw::CelebrationBurst& b) { b.flashSize = 280; });
    // Hidden until there is a reward to show; the manager gets the panel as section_Rewards.
    section.gameObject().SetActive(false);

    // The wait for the next free spin, above the buttons.
    GameObject& notifier = UIBuilder::CreateNode(root.transform(), "NextSpinNotifier");
    RectTransform::Of(notifier).SetAnchors({0, 1}, {1, 1});
    // The block is 78 high, from 190 to 112 above the bottom. The caption takes the upper 45
    // percent, about 35, and the remaining time gets the rest.
    RectTransform::Of(notifier).SetOffsets({12, -190}, {-12, -112});
    Text& notifierCaption = Label(notifier.transform(), "Text_NextSpinCaption", "Next free spin in", Theme::SmallSize,
                                  Theme::TextMuted, false);
    RectTransform::Of(notifierCaption.gameObject()).SetAnchors({0, 0}, {1, 0.45f});
    Text& remaining = Label(notifier.transform(), "Text_timeRemaining", "", Theme::BodySize, Theme::Text, true);
    RectTransform::Of(remaining.gameObject()).SetAnchors({0, 0.45f}, {1, 1});
    notifier.SetActive(false);

    Button& freeSpin = SpinButton(root.transform(), "Button_StartSpin", "Free Spin", Theme::Accent, Theme::TextOnAccent);
    Button& adSpin = SpinButton(root.transform(), "Button_SpinForAd", "Watch an Ad to Spin", Theme::Secondary, Theme::TextOnAccent);
    Button& premiumSpin = SpinButton(root.transform(), "Button_SpinForVcoins",
                                     "Spin for " + std::to_string(settings->vcoinCostForSpin) + " Zeva Redaz", Theme::Gold,
                                     Theme::TextOnAccent);

    // The countdown sits on the page root and not on the notifier, so hiding the notifier doesn't
    // deactivate it.
    TimeEvent& countdown = root.AddComponent<TimeEvent>([&](TimeEvent& t) { t.Text_timeRemaining = pw::Ref<Text>(&remaining); });
    SpinManager& manager = root.AddComponent<SpinManager>([&](SpinManager& m) {
        m.timeDataManager = data.time;
        m.skillData = data.skills;
        m.itemData = data.inventory;
        m.playerData = data.player;
        m.data_saves = data.saves;
        m.scrollGrid = gridRef;
        m.nextSpinEvent = pw::Ref<TimeEvent>(&countdown);
        m.Button_StartSpin = pw::Ref<Button>(&freeSpin);
        // The manager also gets the free button's label, found by the child name "Text" that
        // CreateButton gives it.
        m.startSpinInfo = pw::Ref<Text>(freeSpin.gameObject().Find("Text")->GetComponent<Text>());
        m.Template_SpinSlot = pw::Ref<GameObject>(&tileTemplate);
        m.SpinContent = pw::Ref<RectTransform>(&contentRect);
        m.spinData = settings->spinData;
        m.section_Rewards = pw::Ref<GameObject>(&section.gameObject());
        m.reward_slot = pw::Ref<RewardContainerSlot>(&wonSlot);
        m.reward_slot_txt = pw::Ref<Text>(&wonText);
        m.Button_SpinForAd = pw::Ref<Button>(&adSpin);
        m.Button_SpinForVcoins = pw::Ref<Button>(&premiumSpin);
        m.GradientU = pw::Ref<UIBlink>(&markerTop);
        m.GradientB = pw::Ref<UIBlink>(&markerBottom);
        m.NextSpinNotifier = pw::Ref<GameObject>(&notifier);
        m.Text_NextSpinCaption = pw::Ref<Text>(&notifierCaption);
        m.vcoinCostForSpin = settings->vcoinCostForSpin;
        m.tileSpacing = kTileSpacing;
    });
    const pw::Ref<SpinManager> managerRef(&manager);
    // The reward is shown when the grid reports that its movement is done, not when the button is
    // pressed, so the panel can't come up ahead of the strip.
    grid.moveTowardsCallback.AddListener([managerRef] {
        if (SpinManager* m = managerRef.Get()) m->ShowReward();
    });
    // The two countdown callbacks are easy to mix up: this one follows the set-up of a wait and
    // saves its date, the next one follows its end and brings the free spin back.
    countdown.callback_eventSetupComplete.AddListener([managerRef] {
        if (SpinManager* m = managerRef.Get()) m->SaveNextSpinDate();
    });
    countdown.eventCallbacks.AddListener([managerRef] {
        if (SpinManager* m = managerRef.Get()) m->EnableFreeSpin();
    });
    freeSpin.onClick.AddListener([managerRef] {
        if (SpinManager* m = managerRef.Get()) m->Spin();
    });
    adSpin.onClick.AddListener([managerRef] {
        if (SpinManager* m = managerRef.Get()) m->ShowRewardedAd();
    });
    premiumSpin.onClick.AddListener([managerRef] {
        if (SpinManager* m = managerRef.Get()) m->Spin_ForVcoins();
    });
    const pw::Ref<pw::CelebrationBurst> burstRef(&burst);
    // Burst and sound don't depend on which reward was won, so the argument is ignored. The sound
    // plays even if the burst is gone.
    manager.onRewardShown.AddListener([burstRef](const RewardContainer_Base&) {
        if (pw::CelebrationBurst* b = burstRef.Get()) b->Play();
        pw::AudioMixer::Instance().Play("coins");
    });
    // A synced clock or a restored save may bring the free spin's date.
    root.AddComponent<pw::UIWiring>().Call("TimeSyncCompleted", manager, &SpinManager::SetUp);
    // SetUp isn't called here, and the spin buttons are still hidden at this point. They wait for
    // the caller's SetUp or for the clock event.
    return {managerRef};
}
