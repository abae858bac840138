/*
 * Builds the result card for both kinds of run from one template and opens it when a run is over.
 * The template chooses the captions for a race or a flight at compile time, hands the labels and
 * data managers to the window component on the root, and sends both Continue and the back action
 * to the home screen. Open sorts the card under the reward window, presents it and has the window
 * pay the run out the first time only. The window's bonus amount and the state of its bonus
 * button, both read after the payout, then decide the caption, the confetti and the sound.
 */
#include "screens/RunResultWindow.h"

#include <string>
#include <type_traits>

#include "modes/UI_RewardWindow_Explore.h"
#include "modes/UI_RewardWindow_Race.h"
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/GameObject.h"
#include "persistence/SaveManager.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CelebrationBurst.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "screens/HomeScreen.h"
#include "screens/FittedLabel.h"
#include "screens/ResultCard.h"
#include "screens/RewardWindow.h"

using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;

namespace {

constexpr float kCardWidth = 492.0f;
// Fixed offsets from the card's top edge: score tiles 116 to 240, reward rows 262 to 462, bonus
// caption 480 to 510, bonus button 516 to 604. Continue hangs from the bottom edge.
constexpr float kCardHeight = 760.0f;
constexpr float kInnerWidth = kCardWidth - 2 * Theme::Margin;
// Two tiles and the gap of 16 between them fill the inner width exactly. The second tile's left
// edge in Build repeats that 16, so the two have to change together.
constexpr float kTileWidth = (kInnerWidth - 16) / 2;
constexpr float kRowHeight = 60.0f;
constexpr const char* kCardName = "Panel_RunResult";
// SetCaption finds the label by this name, so it has to be the name Build creates it with.
constexpr const char* kCaptionName = "Text_RunBonusCaption";

// A strip of the card inside its margins.
void Band(GameObject& object, float top, float height) { ResultCard::Band(object, top, height, Theme::Margin); }

// One of the two score tiles: what it is, and its number large under it.
Text& ScoreTile(pw::Transform& card, const std::string& name, const std::string& valueName, const std::string& caption,
                float left, pw::Color valueColor) {
    Image& tile = UIBuilder::CreatePanel(card, name, Theme::PanelRaised, Theme::SmallRadius + 6);
    tile.raycastTarget = false;
    RectTransform::Of(tile.gameObject()).Place({0, 0}, {kTileWidth, 124}, {left, 116});
    Text& heading = FittedLabel::Create(tile.transform(), "Text_Caption", caption, Theme::SmallSize, Theme::TextMuted, true);
    ResultCard::Band(heading.gameObject(), 10, 32, 10);
    // The dash stands until the window writes the real number through its Text_Score or
    // Text_Highscore reference.
    Text& value = FittedLabel::Create(tile.transform(), valueName, "-", Theme::TitleSize + 4, valueColor, true);
    ResultCard::Band(value.gameObject(), 46, 64, 10);
    return value;
}

// One reward line: its picture, what it is, and the amount at the right.
Text& RewardRow(pw::Transform& card, const std::string& name, const std::string& valueName, const std::string& sprite,
                const std::string& caption, float top, pw::Color valueColor) {
    Image& row = UIBuilder::CreatePanel(card, name, Theme::Track, Theme::SmallRadius);
    row.raycastTarget = false;
    Band(row.gameObject(), top, kRowHeight);
    Image& icon = UIBuilder::CreatePanel(row.transform(), "Image_Icon", {1, 1, 1, 1}, 0.0f);
    // The caller passes the path of the art; the white panel colour leaves the picture's own
    // colours as they are.
    icon.sprite = {sprite};
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    RectTransform::Of(icon.gameObject()).Place({0, 0.5f}, {40, 40}, {14, 0});
    Text& heading = FittedLabel::Create(row.transform(), "Text_Caption", caption, Theme::BodySize - 2, Theme::Text, false,
                                        pw::TextAlignment::Left);
    RectTransform::Of(heading.gameObject()).Place({0, 0.5f}, {220, 44}, {66, 0});
    Text& value =
        FittedLabel::Create(row.transform(), valueName, "0", Theme::BodySize, valueColor, true, pw::TextAlignment::Right);
    RectTransform::Of(value.gameObject()).Place({1, 0.5f}, {150, 44}, {-16, 0});
    return value;
}

// Looks the line up by name at each call, because the window is given no reference to it. If the
// label is missing, nothing happens.
void SetCaption(UI_RewardWindow_Base& window, const std::string& text) {
    if (GameObject* caption = window.gameObject().FindDeep(kCaptionName)) caption->GetComponent<Text>()->text = text;
}

// One body serves both windows, so a change to the layout reaches both. `race` is a compile-time
// constant, which lets the race-only field further down drop out of the exploration version.
template <class Window>
pw::Ref<Window> Build(GameObject& canvas, const GameData& data) {
    constexpr bool race = std::is_same_v<Window, UI_RewardWindow_Race>;
    const ResultCard::Parts parts = ResultCard::Build(canvas, RunResultWindow::kViewName, kCardName, {kCardWidth, kCardHeight},
                                                      "Text_RunTitle", race ? "Completed" : "Flight Over");
    GameObject& root = parts.root;
    Image& card = parts.card;
    Text& title = parts.title;

    Text& score = ScoreTile(card.transform(), "Window_Score", "Text_RunScore", race ? "Time (s)" : "Distance (m)",
                            Theme::Margin, Theme::Text);
    Text& highscore =
        ScoreTile(card.transform(), "Window_Highscore", "Text_RunBest", race ? "Best time (s)" : "Furthest (m)",
                  Theme::Margin + kTileWidth + 16, Theme::Gold);

    Text& cash =
        RewardRow(card.transform(), "Window_CollectedCash", "Text_RunCoins", "Art/UI/coin.svg", "Coins", 262, Theme::Gold);
    // The rows follow each other at 60 + 10 = 70, which puts them at 262, 332 and 402.
    Text& xp = RewardRow(card.transform(), "Window_GainedXP", "Text_RunXP", "Art/Rewards/xp.svg", "XP", 262 + kRowHeight + 10,
                         Theme::Secondary);
    Text& premium = RewardRow(card.transform(), "Window_CollectedPremiumCash", "Text_RunPremium", "Art/UI/premium_coin.svg",
                              "Premium coins", 262 + 2 * (kRowHeight + 10), Theme::Text);

    Text& caption = FittedLabel::Create(card.transform(), kCaptionName, "", Theme::SmallSize, Theme::TextMuted, false);
    Band(caption.gameObject(), 480, 30);
    pw::Button& bonus = UIBuilder::CreateButton(card.transform(), RunResultWindow::kBonusButton, "Watch ad", Theme::Secondary,
                                                Theme::TextOnAccent);
    // The button starts disabled. Open reads this flag after ShowResult to choose between the
    // offer and "Ad unavailable", so the starting value matters when nothing enables the button.
    bonus.interactable = false;
    Band(bonus.gameObject(), 516, 88);
    // The button's own label moves to the left part and becomes the call to action, making room
    // for the amount and the coin. It keeps the name "Text".
    Text& action = *bonus.gameObject().Find("Text")->GetComponent<Text>();
    RectTransform::Of(action.gameObject()).Place({0, 0.5f}, {220, 60}, {20, 0});
    Text& bonusValue = FittedLabel::Create(bonus.transform(), "Text_RunBonus", "0", Theme::TitleSize - 4, Theme::TextOnAccent,
                                           true, pw::TextAlignment::Right);
    // The coin takes 22 to 66 from the right edge, so the amount, ending at 76, keeps a gap of 10
    // to it.
    RectTransform::Of(bonusValue.gameObject()).Place({1, 0.5f}, {140, 60}, {-76, 0});
    Image& coin = UIBuilder::CreatePanel(bonus.transform(), "Image_BonusCoin", {1, 1, 1, 1}, 0.0f);
    coin.sprite = {"Art/UI/coin.svg"};
    coin.preserveAspect = true;
    coin.raycastTarget = false;
    RectTransform::Of(coin.gameObject()).Place({1, 0.5f}, {44, 44}, {-22, 0});

    GameObject& burstNode = UIBuilder::CreateNode(card.transform(), "Burst_Celebration");
    RectTransform::Of(burstNode).Place({0.5f, 0}, {kCardWidth, 0}, {0, 48});
    pw::CelebrationBurst& burst = burstNode.AddComponent<pw::CelebrationBurst>();

    pw::Button& proceed = UIBuilder::CreateButton(card.transform(), RunResultWindow::kContinueButton, "Continue", Theme::Accent,
                                                  Theme::TextOnAccent);
    RectTransform::Of(proceed.gameObject()).Place({0.5f, 1}, {280, Theme::ButtonHeight}, {0, -Theme::Margin});

    Window& window = root.AddComponent<Window>([&](Window& w) {
        w.Data_Progress = data.progress;
        w.Data_PlayerInfo = data.player;
        w.Data_skillManager = data.skills;
        w.Data_mapManager = data.maps;
        w.data_saves = data.saves;
        w.Text_Cash = pw::Ref<Text>(&cash);
        w.Text_PC = pw::Ref<Text>(&premium);
        w.Text_XP = pw::Ref<Text>(&xp);
        w.Text_Score = pw::Ref<Text>(&score);
        w.Text_Highscore = pw::Ref<Text>(&highscore);
        w.Text_Bonus = pw::Ref<Text>(&bonusValue);
        w.Button_Bonus = pw::Ref<pw::Button>(&bonus);
        // Only the race window gets the title, so that it can replace the starting "Completed".
        // The exploration version is compiled without this line and keeps "Flight Over".
        if constexpr (race) w.Text_Title = pw::Ref<Text>(&title);
    });
    const pw::Ref<Window> windowRef(&window);
    bonus.onClick.AddListener([windowRef] {
        if (Window* w = windowRef.Get()) w->ShowRewardedAd();
    });
    // The three Refs are tested one by one, so a part that is gone does not keep the others from
    // reacting to the payment.
    window.onBonusPaid.AddListener(
        [windowRef, actionRef = pw::Ref<Text>(&action), burstRef = pw::Ref<pw::CelebrationBurst>(&burst)] {
            if (Window* w = windowRef.Get()) SetCaption(*w, "Bonus collected!");
            if (Text* t = actionRef.Get()) t->text = "Collected";
            if (pw::CelebrationBurst* b = burstRef.Get()) b->Play();
            pw::AudioMixer::Instance().Play("coins");
        });
    const auto goHome = [] { pw::SceneManager::LoadScene(HomeScreen::kBuildIndex); };
    proceed.onClick.AddListener(goHome);
    // Backing out leaves the run as Continue does; merely hiding the card would put the player
    // back on a finished run.
    root.GetComponent<pw::UIView>()->onBackAction.AddListener(goHome);
    root.SetActive(false);
    return windowRef;
}

} // namespace

pw::Ref<UI_RewardWindow_Explore> RunResultWindow::BuildExplore(GameObject& canvas, const GameData& data) {
    return Build<UI_RewardWindow_Explore>(canvas, data);
}

pw::Ref<UI_RewardWindow_Race> RunResultWindow::BuildRace(GameObject& canvas, const GameData& data) {
    return Build<UI_RewardWindow_Race>(canvas, data);
}

// May be called again for the same window: the card is raised and presented each time, while
// everything after the Displayed test runs only on the first showing.
void RunResultWindow::Open(UI_RewardWindow_Base& window) {
    GameObject& object = window.gameObject();
    // Over everything the screen built, but under its reward window, which the run's XP may open for
    // a new level.
    object.transform().SetAsLastSibling();
    // Looks for the reward window among the card's siblings and moves it last, so the order ends
    // with the card, then the reward window. On a screen without one the card stays on top.
    if (pw::Transform* parent = object.transform().parent()) {
        if (GameObject* reward = parent->gameObject().Find(RewardWindow::kViewName)) reward->transform().SetAsLastSibling();
    }
    ResultCard::Present(object, kCardName);
    // Has to stand before ShowResult, which pays the run out; without it a second call would pay
    // again.
    if (window.Displayed()) return;
    // Comes before the reads below, since bonusReward and the bonus button's state are taken as
    // they are after it.
    window.ShowResult();
    if (window.bonusReward <= 0) {
        // Nothing to earn (a failed race, a flight that went nowhere): the offer is not made at all.
        if (GameObject* button = object.FindDeep(kBonusButton)) button->SetActive(false);
        // The cast yields null for an exploration window. That leaves an empty caption, as does a
        // race that reached the finish line without earning a bonus.
        const auto* race = dynamic_cast<const UI_RewardWindow_Race*>(&window);
        SetCaption(window, race && !race->reachedFinishline ? "The cloud faded before the finish line." : "");
        return;
    }
    const pw::Button* bonus = window.Button_Bonus.Get();
    // The percentage is fixed text, separate from the amount on the button, so a change of the
    // bonus rate has to be repeated here.
    SetCaption(window, bonus && bonus->interactable ? "Watch an ad for 40 % more coins" : "Ad unavailable");
    if (GameObject* burst = object.FindDeep("Burst_Celebration")) burst->GetComponent<pw::CelebrationBurst>()->Play();
    pw::AudioMixer::Instance().Play("coins");
}
