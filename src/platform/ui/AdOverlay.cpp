/*
 * Draws the rewarded ad and follows RewardedAds by polling. Sync passes the wanted visibility to
 * the canvas along with Build, which creates the widgets and stores references to those that
 * change. It then refreshes the texts and switches between the two buttons. The buttons only call
 * the ad service, and the screen follows at a later Sync.
 */
#include "platform/ui/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/services/MobileServices.h"
#include "platform/services/RewardedAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayCanvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"

namespace pw {
namespace {

struct OverlayState {
    // The references below are filled by Build and point to objects under this canvas.
    OverlayCanvas canvas{"AdOverlay", AdOverlay::kSortingOrder};
    Ref<Text> sponsor;
    Ref<Text> countdown;
    Ref<GameObject> skip;
    Ref<GameObject> close;
};

// Created at the first call and kept for the rest of the run, so successive Sync calls work on the
// same canvas and references.
OverlayState& State() {
    static OverlayState state;
    return state;
}

void Build(OverlayState& s, GameObject& root) {
    // Created before the card and the skip button, so it comes first among the root's children and
    // lies behind them.
    UIBuilder::CreatePanel(root.transform(), "AdDim", {0.02f, 0.02f, 0.04f, 0.94f}, 0.0f);

    Image& card = UIBuilder::CreatePanel(root.transform(), "AdCard", Theme::PanelRaised, Theme::PanelRadius);
    RectTransform::Of(card.gameObject()).Place({0.5f, 0.5f}, {460.0f, 620.0f});
    Text& sponsor = UIBuilder::CreateLabel(card.transform(), "AdSponsor", "Advertisement", Theme::SmallSize, Theme::TextMuted);
    RectTransform::Of(sponsor.gameObject()).Place({0.5f, 0.0f}, {400.0f, 32.0f}, {0.0f, 24.0f});
    s.sponsor = Ref<Text>(&sponsor);
    Image& art = UIBuilder::CreatePanel(card.transform(), "AdPicture", Theme::Secondary, Theme::PanelRadius);
    art.sprite = {"Art/UI/cloud.svg"};
    art.preserveAspect = true;
    art.raycastTarget = false;
    // Offsets on the card count down from its top edge, and each row starts below the end of the
    // last: the picture spans 76 to 296, the title starts at 316, the pitch at 380 and the
    // countdown at 440. Changing one height means moving the rows after it.
    RectTransform::Of(art.gameObject()).Place({0.5f, 0.0f}, {220.0f, 220.0f}, {0.0f, 76.0f});
    Text& title = UIBuilder::CreateLabel(card.transform(), "AdTitle", "Cloud Nine Liquids", Theme::TitleSize, Theme::Text);
    title.bold = true;
    title.autoSize = true;
    title.fontSizeMin = 20;
    RectTransform::Of(title.gameObject()).Place({0.5f, 0.0f}, {400.0f, 56.0f}, {0.0f, 316.0f});
    Text& pitch = UIBuilder::CreateLabel(card.transform(), "AdPitch", "Bigger clouds, every flavour.", Theme::BodySize, Theme::TextMuted);
    pitch.autoSize = true;
    pitch.fontSizeMin = 16;
    RectTransform::Of(pitch.gameObject()).Place({0.5f, 0.0f}, {400.0f, 40.0f}, {0.0f, 380.0f});
    Text& countdown = UIBuilder::CreateLabel(card.transform(), "AdCountdown", "", Theme::BodySize, Theme::Gold);
    countdown.bold = true;
    RectTransform::Of(countdown.gameObject()).Place({0.5f, 0.0f}, {400.0f, 40.0f}, {0.0f, 440.0f});
    s.countdown = Ref<Text>(&countdown);

    Button& close = UIBuilder::CreateButton(card.transform(), "AdCloseButton", "Close", Theme::Accent, Theme::TextOnAccent);
    RectTransform::Of(close.gameObject()).Place({0.5f, 1.0f}, {260.0f, Theme::ButtonHeight}, {0.0f, -28.0f});
    // The listener captures nothing, so it holds no pointer to overlay objects that could outlive
    // them.
    close.onClick.AddListener([] { RewardedAds::Close(); });
    s.close = Ref<GameObject>(&close.gameObject());

    // A child of the root rather than of the card, which puts it in the corner of the screen.
    Button& skip = UIBuilder::CreateButton(root.transform(), "AdSkipButton", "Skip", Theme::Panel, Theme::Text);
    RectTransform::Of(skip.gameObject()).Place({1.0f, 0.0f}, {150.0f, 64.0f}, {-24.0f, 24.0f});
    skip.onClick.AddListener([] { RewardedAds::Skip(); });
    s.skip = Ref<GameObject>(&skip.gameObject());
}

} // namespace

bool AdOverlay::Sync() {
    OverlayState& s = State();
    const bool wanted = RewardedAds::IsShowing();
    // Called even when no ad is wanted, so that the canvas learns of that too. It has to come
    // before the lines below, which use the references Build stores.
    const bool appeared = s.canvas.Sync(wanted, [&s](GameObject& root) { Build(s, root); });
    if (!wanted) return false;
    const bool done = RewardedAds::CanClose();
    // Rounded up, so 4.2 seconds left reads as 5 and the text does not show 0 while time remains.
    const int left = static_cast<int>(std::ceil(RewardedAds::SecondsLeft()));
    // The player's answer in the consent dialog decides whether the ad may be picked for them.
    s.sponsor->text = MobileServices::AdsConsent() == ConsentStatus::Granted ? "Advertisement" : "Advertisement, not picked for you";
    s.countdown->text = done ? "Reward earned" : "Reward in " + std::to_string(left);
    // Both buttons follow the same flag, so exactly one of them is active.
    s.skip->SetActive(!done);
    s.close->SetActive(done);
    return appeared;
}

} // namespace pw
