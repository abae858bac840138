/*
 * Builds the reward window as a tree of UI objects and hands its labels, slots, settings and data
 * managers to a UIView_Reward on the root. That component does the granting and filling; the code
 * here gives it parts to work on and turns clicks, the back action and named events into calls on
 * it. In the other direction, its onDisplayed event starts the confetti and a sound, and its bonus
 * state event recolours the bonus slot. Build leaves the tree hidden. Open and OpenLevelUp then
 * keep one order: present the view, let it take its rewards, reveal the slots.
 */
#include "screens/RewardWindow.h"

#include <string>

#include "displays/Slot_Generic.h"
#include "persistence/SaveManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CelebrationBurst.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWiring.h"
#include "rewards/RewardWindowSettings.h"
#include "rewards/UIView_Reward.h"
#include "screens/ResultCard.h"

using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;

namespace {

constexpr float kCardWidth = 492.0f;
constexpr float kCardHeight = 700.0f;
constexpr float kSlotWidth = 104.0f;
constexpr float kSlotHeight = 168.0f;
constexpr const char* kOpenState = "Open";
// Build names the card with this and Present looks it up by the same name, so both have to use the
// one constant.
constexpr const char* kCardName = "Panel_Reward";


// The text starts empty and is filled through the reference given to a component. Automatic sizing
// with a floor of 12 lets a long title or amount shrink to fit its strip.
Text& Label(pw::Transform& parent, const std::string& name, float size, pw::Color color, bool bold) {
    Text& label = UIBuilder::CreateLabel(parent, name, "", size, color);
    label.bold = bold;
    label.autoSize = true;
    label.fontSizeMin = 12;
    return label;
}

// A picture hung `top` below the middle of its parent's top edge. It takes no raycasts, so a touch
// on it goes to what lies beneath.
Image& Picture(pw::Transform& parent, const std::string& name, float size, float top) {
    Image& picture = UIBuilder::CreatePanel(parent, name, {1, 1, 1, 1}, 0.0f);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    RectTransform::Of(picture.gameObject()).Place({0.5f, 0}, {size, size}, {0, top});
    return picture;
}

// One reward: its picture on a soft disc, its title and its value; it pops in when shown.
GameObject& BuildSlotTemplate(pw::Transform& parent) {
    Image& card = UIBuilder::CreatePanel(parent, "Template_Slot", Theme::PanelRaised, Theme::PanelRadius - 8);
    GameObject& slot = card.gameObject();
    RectTransform::Of(slot).Place({0, 0.5f}, {kSlotWidth, kSlotHeight});
    // A radius of 38 is half of the 76 side, which makes the panel a circle. Its centre lies at 12
    // + 38 = 50, the same height as the centre of the 60 high picture placed at 20.
    Image& disc = UIBuilder::CreatePanel(card.transform(), "Image_Disc", Theme::Track, 38);
    disc.raycastTarget = false;
    RectTransform::Of(disc.gameObject()).Place({0.5f, 0}, {76, 76}, {0, 12});
    Image& picture = Picture(card.transform(), "Image_Reward", 60, 20);
    Text& title = Label(card.transform(), "Text_Title", Theme::SmallSize - 2, Theme::Text, true);
    // The title strip runs from 96 to 126 and the value strip starts right there, ending at 160 of
    // the slot's 168.
    ResultCard::Band(title.gameObject(), 96, 30, 6);
    Text& value = Label(card.transform(), "Text_Value", Theme::BodySize - 2, Theme::Gold, true);
    ResultCard::Band(value.gameObject(), 126, 34, 6);
    slot.AddComponent<Slot_Generic>([&](Slot_Generic& s) {
        s.image = pw::Ref<Image>(&picture);
        s.text_value = pw::Ref<Text>(&value);
        s.text_title = pw::Ref<Text>(&title);
    });
    pw::Animator& grow = slot.AddComponent<pw::Animator>();
    // OutBack overshoots full size a little before it settles, which gives the pop.
    grow.AddState(kOpenState, {pw::AnimatorTween::Scale({1, 1, 1}, 0.28f, pw::Ease::OutBack).From(pw::Vector3{0, 0, 0})});
    grow.defaultState = kOpenState;
    slot.SetActive(false);
    return slot;
}

// The bonus: one wide slot that is also the button asking for the ad.
Slot_Generic& BuildBonusSlot(pw::Transform& card, float top) {
    // The button is created without a label text; the Text child it brings along becomes the
    // slot's value below.
    pw::Button& button = UIBuilder::CreateButton(card, "Button_Bonus", "", Theme::Secondary, Theme::TextOnAccent);
    GameObject& slot = button.gameObject();
    ResultCard::Band(slot, top, 96, Theme::Margin);
    Text& badge = Label(button.transform(), "Text_BonusTitle", Theme::TitleSize, Theme::TextOnAccent, true);
    RectTransform::Of(badge.gameObject()).Place({0, 0.5f}, {72, 72}, {14, 0});
    Image& picture = UIBuilder::CreatePanel(button.transform(), "Image_Bonus", {1, 1, 1, 1}, 0.0f);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    RectTransform::Of(picture.gameObject()).Place({1, 0.5f}, {64, 64}, {-18, 0});
    // Relies on CreateButton giving the button a child named "Text". After the renaming, a search
    // for "Text" no longer finds it.
    Text& value = *slot.Find("Text")->GetComponent<Text>();
    value.gameObject().name = "Text_BonusValue";
    // The 96 kept free on each side clears the badge, which ends at 14 + 72 = 86 from the left,
    // and the picture, which reaches 18 + 64 = 82 from the right.
    RectTransform::Of(value.gameObject()).Stretch(96, 10, 96, 10);
    return slot.AddComponent<Slot_Generic>([&](Slot_Generic& s) {
        s.image = pw::Ref<Image>(&picture);
        s.text_value = pw::Ref<Text>(&value);
        s.text_title = pw::Ref<Text>(&badge);
    });
}

// The bonus slot looks like a button only while it offers the ad; otherwise it is a plain card
// whose text reads on it: muted when there is nothing to get, gold like the granted rewards once paid.
void StyleBonus(Slot_Generic& slot, UIView_Reward::BonusState state) {
    using State = UIView_Reward::BonusState;
    const bool offered = state == State::Offered;
    // Offered is tested first, then Paid; a state that is neither gets the muted colour.
    const pw::Color text = offered ? Theme::TextOnAccent : state == State::Paid ? Theme::Gold : Theme::TextMuted;
    if (Image* fill = slot.gameObject().GetComponent<Image>()) fill->color = offered ? Theme::Secondary : Theme::PanelRaised;
    // Both branches set the disabled tint, because an earlier state may have left white there:
    // going back to Offered has to restore the default one.
    if (pw::Button* button = slot.gameObject().GetComponent<pw::Button>()) {
        // The card's own colours already say it cannot be pressed; the usual grey-out would only dim them.
        button->colors.disabled = offered ? pw::ButtonColors{}.disabled : pw::Color{1, 1, 1, 1};
    }
    for (const pw::Ref<Text>* label : {&slot.text_value, &slot.text_title}) {
        if (Text* t = label->Get()) t->color = text;
    }
}

void Present(UIView_Reward& window) { ResultCard::Present(window.gameObject(), kCardName); }

} // namespace

pw::Ref<UIView_Reward> RewardWindow::Build(GameObject& canvas, const GameData& data) {
    const auto settings = pw::Resources::Load<RewardWindowSettings>("Data/RewardWindow");

    // The title is passed empty because its label goes to the window as TitleText.
    const ResultCard::Parts parts =
        ResultCard::Build(canvas, kViewName, kCardName, {kCardWidth, kCardHeight}, "Text_RewardTitle", "");
    GameObject& root = parts.root;
    Image& card = parts.card;
    Text& title = parts.title;

    // The slots scroll sideways when a bundle holds more than the card is wide.
    GameObject& viewport = UIBuilder::CreateNode(card.transform(), "Viewport_Slots");
    // The extra 16 is the row's padding of 8 above and 8 below the slots. The inset of 16 leaves a
    // viewport 492 - 32 = 460 wide.
    ResultCard::Band(viewport, 124, kSlotHeight + 16, 16);
    pw::ScrollRect& scroll = viewport.AddComponent<pw::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    GameObject& content = GameObject::Create("Content_Slots", &viewport.transform());
    RectTransform& contentRect = RectTransform::Of(content);
    // Pinned to the viewport's left edge over its full height and starting with no width; with the
    // pivot on the left, the content grows to the right as slots are added.
    contentRect.SetAnchors({0, 0}, {0, 1});
    contentRect.pivot = {0, 0.5f};
    contentRect.SetOffsets({0, 0}, {0, 0});
    pw::HorizontalLayoutGroup& row = content.AddComponent<pw::HorizontalLayoutGroup>();
    row.spacing = 12;
    row.padding = {8, 8, 8, 8};
    row.expandChildHeight = false;
    // Makes the content as wide as its slots, which decides whether there is anything to scroll.
    // Three slots need 8 + 3 * 104 + 2 * 12 + 8 = 352 and fit into 460; four need 468 and scroll.
    row.fitContent = true;
    scroll.content = pw::Ref<RectTransform>(&contentRect);
    // The template hangs from the root, not from the row, so the layout group does not give it a
    // place among the real slots.
    GameObject& slotTemplate = BuildSlotTemplate(root.transform());

    Text& bottom = Label(card.transform(), "Text_Bottom", Theme::BodySize, Theme::TextMuted, true);
    ResultCard::Band(bottom.gameObject(), 124 + kSlotHeight + 28, 44, Theme::Margin);

    Text& bonusCaption = Label(card.transform(), "Text_BonusCaption", Theme::SmallSize, Theme::TextMuted, false);
    ResultCard::Band(bonusCaption.gameObject(), 400, 32, Theme::Margin);
    Slot_Generic& bonus = BuildBonusSlot(card.transform(), 438);

    // Confetti bursts from behind the ribbon over the whole card.
    GameObject& burstNode = UIBuilder::CreateNode(card.transform(), "Burst_Celebration");
    // A line without height across the full card width, 48 below the top edge.
    RectTransform::Of(burstNode).Place({0.5f, 0}, {kCardWidth, 0}, {0, 48});
    pw::CelebrationBurst& burst = burstNode.AddComponent<pw::CelebrationBurst>();

    pw::Button& close = UIBuilder::CreateButton(card.transform(), "Button_CloseReward", "Collect", Theme::Accent, Theme::TextOnAccent);
    RectTransform::Of(close.gameObject()).Place({0.5f, 1}, {260, Theme::ButtonHeight}, {0, -Theme::Margin});

    UIView_Reward& window = root.AddComponent<UIView_Reward>([&](UIView_Reward& w) {
        w.TitleText = pw::Ref<Text>(&title);
        w.Text_bottom = pw::Ref<Text>(&bottom);
        w.layoutGroup = pw::Ref<pw::HorizontalLayoutGroup>(&row);
        w.Template_Slot = pw::Ref<GameObject>(&slotTemplate);
        w.content_slots = pw::Ref<RectTransform>(&contentRect);
        w.BonusReward = pw::Ref<Slot_Generic>(&bonus);
        w.Text_BonusCaption = pw::Ref<Text>(&bonusCaption);
        w.rewards_levelUp = settings->rewards_levelUp;
        w.rewardInfo_sprites = settings->rewardInfo_sprites;
        w.slotEnableTimer = settings->slotEnableTimer;
        w.data_collectibles = data.collectibles;
        w.data_items = data.inventory;
        w.data_skills = data.skills;
        w.data_player = data.player;
        w.data_saves = data.saves;
    });
    // The listeners hold Refs instead of plain references and test them on each call, so a
    // callback whose object is gone does nothing.
    const pw::Ref<UIView_Reward> windowRef(&window);
    const auto closeWindow = [windowRef] {
        if (UIView_Reward* w = windowRef.Get()) w->A_Close();
    };
    close.onClick.AddListener(closeWindow);
    const pw::Ref<pw::CelebrationBurst> burstRef(&burst);
    // The confetti plays for both kinds of reward; the flag only picks the sound.
    window.onDisplayed.AddListener([burstRef](bool levelUp) {
        if (pw::CelebrationBurst* b = burstRef.Get()) b->Play();
        pw::AudioMixer::Instance().Play(levelUp ? "levelup" : "coins");
    });
    // The back action collects like the button, so a level gained still opens its own window.
    root.GetComponent<pw::UIView>()->onBackAction.AddListener(closeWindow);
    const pw::Ref<Slot_Generic> bonusRef(&bonus);
    // Nothing styles the slot before the first state event, so until then it keeps the colours
    // CreateButton gave it.
    window.Events_bonusState.AddListener([bonusRef](UIView_Reward::BonusState state) {
        if (Slot_Generic* slot = bonusRef.Get()) StyleBonus(*slot, state);
    });
    bonus.gameObject().GetComponent<pw::Button>()->onClick.AddListener([windowRef] {
        if (UIView_Reward* w = windowRef.Get()) w->ShowRewardedAd();
    });
    root.SetActive(false);

    // The wiring sits beside the window, not on it: a hidden window still hears the level-ups.
    GameObject& wiringNode = UIBuilder::CreateNode(canvas.transform(), "RewardWindowWiring");
    // "GoTo_Reward" only brings the view up; granting and revealing happen on "Call_LevelUp",
    // which presents the view itself and so does not depend on the other event having come first.
    wiringNode.AddComponent<pw::UIWiring>()
        .Call("GoTo_Reward", [windowRef] {
            if (UIView_Reward* w = windowRef.Get()) Present(*w);
        })
        .Call("Call_LevelUp", [windowRef] {
            if (UIView_Reward* w = windowRef.Get()) OpenLevelUp(*w);
        });
    return windowRef;
}

// Build leaves the root inactive, so the view comes up first and the slots grow in on a visible
// window. The bundle has to be taken before the reveal, which works on the slots made for it.
void RewardWindow::Open(UIView_Reward& window, const std::shared_ptr<RewardBundle>& bundle) {
    Present(window);
    window.A_CustomReward(bundle);
    window.A_EnableAllSlotsSeparately();
}

// Same order as Open, but without a bundle: the window works from the level rewards and player
// data that Build gave it.
void RewardWindow::OpenLevelUp(UIView_Reward& window) {
    Present(window);
    window.A_LevelUp();
    window.A_EnableAllSlotsSeparately();
}
