/*
 * Builds the duel: the player's vaping turn, a contestant who mirrors it with a cloud of its own,
 * the bar comparing the two clouds, and the windows that follow. Control runs through listeners:
 * holds on the inhale and exhale buttons drive the contestant, and its first exhale starts the
 * measuring. The wiring's "GoToVerdict" opens the vote and "BackToStart" closes it, showing the
 * loss card when the contestant has at least as many points. A win leaves through the reward
 * window and a cough through the game over window, both to the home screen. The turn has to be
 * built before the listeners attach to its buttons, and it is begun last.
 */
#include "screens/DuelScreen.h"

#include <functional>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "core/BasicSceneManager.h"
#include "home/EventSystem_2.h"
#include "modes/BotManager_Duel.h"
#include "modes/CloudLabel.h"
#include "modes/Data_ContestantSimplified.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_MapProgressInfo.h"
#include "modes/Data_Map_Fight.h"
#include "modes/ExhaledCloudAmount.h"
#include "modes/ObjectTemplates.h"
#include "modes/UI_View_Verdict.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWiring.h"
#include "screens/DuelScreenSettings.h"
#include "screens/HomeScreen.h"
#include "screens/MapRunScreen.h"
#include "screens/RewardWindow.h"
#include "screens/VapingViews.h"
#include "vaping/CameraScript.h"
#include "vaping/VapingTurn.h"
#include "rewards/UIView_Reward.h"

using pw::AnimatorTween;
using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;

namespace {

constexpr int kCanvasOrder = 5;
// The top of each referee's bar, which starts at 0: a vote of 5 fills half of it.
constexpr float kVoteMax = 10.0f;
constexpr float kCameraFollowRate = 4.0f;

// The contestant's figure: its picture, with small moves that mirror the player's turn. Kept
// inactive as the template the contestant names.
void RegisterContestantTemplate(const Data_ContestantSimplified& contestant, float size) {
    // Builds the figure in code rather than loading it: a square sprite whose states only scale
    // and turn it, so any contestant picture works without frames of its own.
    GameObject& figure = GameObject::Create("Contestant_" + contestant.key);
    pw::SpriteRenderer& picture = figure.AddComponent<pw::SpriteRenderer>();
    picture.sprite = contestant.contestantSprite;
    picture.size = {size, size};
    picture.sortingOrder = 1;
    pw::Animator& animator = figure.AddComponent<pw::Animator>();
    animator.defaultState = "Idle";
    animator.AddState("Idle", {AnimatorTween::Scale({1, 1, 1}, 0.3f), AnimatorTween::Rotation(0, 0.3f)});
    // Swells to 106% of its width and 112% of its height over 1.2 seconds while leaning back, so a
    // long hold reads as a deep breath.
    animator.AddState("Inhale", {AnimatorTween::Scale({1.06f, 1.12f, 1}, 1.2f), AnimatorTween::Rotation(-6, 1.2f)});
    animator.AddState("StopInhale", {AnimatorTween::Scale({1.04f, 1.08f, 1}, 0.25f)});
    animator.AddState("Exhale", {AnimatorTween::Scale({0.95f, 0.93f, 1}, 1.6f, pw::Ease::InOutQuad),
                                 AnimatorTween::Rotation(8, 0.4f)});
    // The one state with a successor: once it has eased the figure back to its normal size and
    // angle, the animator goes on to "Idle".
    animator.AddState("BackToIdle", {AnimatorTween::Scale({1, 1, 1}, 0.4f), AnimatorTween::Rotation(0, 0.4f)}).next = "Idle";
    figure.SetActive(false);
    // Filed under the contestant's own template key, not under the figure's object name, so the
    // two may differ.
    ObjectTemplates::Register(contestant.Template_Contestant, figure);
}

// Two components of the same window: `view` shows and hides it, `verdict` runs the vote. Both
// pointers are for use during the build; listeners keep references instead.
struct Verdict {
    pw::UIView* view = nullptr;
    UI_View_Verdict* verdict = nullptr;
};

// The verdict card: what is being voted on, the referees in a row with their scoreboards, and the
// skip button.
Verdict BuildVerdictView(pw::Transform& canvas, int refereeCount) {
    pw::UIView& view = MapRunScreen::DimmedView(canvas, "Window_Verdict", false);
    view.showTransition = {pw::ViewAnimation::Scale, 0.25f, pw::Ease::OutBack, pw::SlideEdge::Bottom};
    GameObject& window = view.gameObject();
    // The card is 660 tall and filled in bands from the top: the referees from 172 to 432, the
    // amounts from 440 to 504, and the skip button from 660 - 28 - 72 = 560.
    Image& card = UIBuilder::CreatePanel(window.transform(), "Card", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(card.gameObject()).Place({0.5f, 0.5f}, {500, 660});
    Text& heading = MapRunScreen::Label(card.transform(), "Text_VerdictTitle", "Verdict", Theme::TitleSize, Theme::Text, true);
    RectTransform::Of(heading.gameObject()).Place({0.5f, 0}, {440, 56}, {0, 20});
    Text& tally = MapRunScreen::Label(card.transform(), "Text_Tally", "", Theme::BodySize + 4, Theme::Gold, true);
    RectTransform::Of(tally.gameObject()).Place({0.5f, 0}, {460, 44}, {0, 78});
    Text& subject = MapRunScreen::Label(card.transform(), "Text_Subject", "", Theme::BodySize, Theme::Accent, true);
    RectTransform::Of(subject.gameObject()).Place({0.5f, 0}, {440, 40}, {0, 126});

    std::vector<UI_View_Verdict::Referee> referees;
    // Shares 440 units among the referees. A count of zero or less divides by 1 instead of zero,
    // and the loop below then adds no seats.
    const float column = 440.0f / static_cast<float>(refereeCount > 0 ? refereeCount : 1);
    for (int i = 0; i < refereeCount; ++i) {
        GameObject& seat = UIBuilder::CreateNode(card.transform(), "Referee_" + std::to_string(i + 1));
        // With three referees a column is about 146.7 wide and a seat 134.7, the seats starting at
        // 36, 182.7 and 329.3. The 30 centres the 440 units on the 500 wide card, and the 6 is
        // half the gap of 12 between seats.
        RectTransform::Of(seat).Place({0, 0}, {column - 12, 260}, {30 + column * static_cast<float>(i) + 6, 172});
        Image& body = UIBuilder::CreatePanel(seat.transform(), "Body", {1, 1, 1, 1}, 0.0f);
        body.sprite = {"Art/Contestants/referee.svg"};
        body.preserveAspect = true;
        body.raycastTarget = false;
        RectTransform::Of(body.gameObject()).Place({0.5f, 0}, {110, 110}, {0, 0});
        Image& board = UIBuilder::CreatePanel(seat.transform(), "Scoreboard", Theme::PanelRaised, Theme::SmallRadius);
        // The widths below are taken from the column, each narrower than the last: with three
        // referees the board is 126.7, the number 114.7 and the bar 98.7.
        RectTransform::Of(board.gameObject()).Place({0.5f, 0}, {column - 20, 120}, {0, 124});
        Text& number = MapRunScreen::Label(board.transform(), "Text_Vote", "", Theme::TitleSize - 6, Theme::Text, true);
        RectTransform::Of(number.gameObject()).Place({0.5f, 0}, {column - 32, 56}, {0, 8});
        GameObject& barObject = UIBuilder::CreateNode(board.transform(), "Progressor");
        RectTransform::Of(barObject).Place({0.5f, 1}, {column - 48, 22}, {0, -18});
        pw::Slider& bar = barObject.AddComponent<pw::Slider>();
        bar.SetMinValue(0);
        bar.SetMaxValue(kVoteMax);
        // Starts hidden, so a seat first shows the referee alone without a vote.
        board.gameObject().SetActive(false);
        // Board, bar and number of one seat travel together, and the list keeps the seats' order
        // from left to right.
        referees.push_back({pw::Ref<GameObject>(&board.gameObject()), pw::Ref<pw::Slider>(&bar), pw::Ref<Text>(&number)});
    }

    Text& amounts = MapRunScreen::Label(card.transform(), "Text_Amounts", "", Theme::SmallSize + 2, Theme::TextMuted);
    RectTransform::Of(amounts.gameObject()).Place({0.5f, 0}, {460, 64}, {0, 440});

    pw::Button& skip = UIBuilder::CreateButton(card.transform(), "SkipButton", "Skip", Theme::Secondary, Theme::TextOnAccent);
    RectTransform::Of(skip.gameObject()).Place({0.5f, 1}, {200, 72}, {0, -28});
    UI_View_Verdict& verdict = window.AddComponent<UI_View_Verdict>([&](UI_View_Verdict& v) {
        v.currentSubjectTxt = pw::Ref<Text>(&subject);
        v.Text_Tally = pw::Ref<Text>(&tally);
        v.Text_Amounts = pw::Ref<Text>(&amounts);
        v.referees = referees;
    });
    // The listener outlives this function, so it holds a reference that it checks at the tap, not
    // the local `verdict`.
    const pw::Ref<UI_View_Verdict> verdictRef(&verdict);
    skip.onClick.AddListener([verdictRef] {
        if (UI_View_Verdict* v = verdictRef.Get()) v->Skip();
    });
    return {&view, &verdict};
}

// Shown when the contestant keeps the upper hand: the outcome, what the clouds reached, and the way
// home.
pw::UIView& BuildLostView(pw::Transform& canvas) {
    pw::UIView& view = MapRunScreen::DimmedView(canvas, "Window_Lost", false);
    // The title and hint are defaults: "BackToStart" looks both up by these node names and
    // replaces their words, so a renamed node would keep the text given here.
    Image& card = MapRunScreen::TitledCard(view.transform(), "Card", {460, 360}, "Text_Outcome", "The contestant wins", "Text_OutcomeHint",
                             "A bigger cloud wins the referees over.", 130);
    pw::Button& back = UIBuilder::CreateButton(card.transform(), "Button_BackHome", "Back", Theme::Accent, Theme::TextOnAccent);
    RectTransform::Of(back.gameObject()).Place({0.5f, 1}, {220, 76}, {0, -30});
    back.onClick.AddListener([] { pw::SceneManager::LoadScene(HomeScreen::kBuildIndex); });
    return view;
}

} // namespace

void DuelScreen::Build(pw::Scene&, const GameData& data, BasicSceneManager& sceneManager) {
    const auto settings = pw::Resources::Load<DuelScreenSettings>("Data/DuelSettings");
    // Cleared before the turn is built, so that nothing from an earlier map counts in this duel.
    if (data.progress) data.progress->Reset();
    // Null when no map is selected or the selected one is not a fight. The screen is still built
    // then, without a figure, with the rival called "Contestant" and its cloud in the settings'
    // tint.
    const auto* duel = data.maps ? dynamic_cast<const Data_Map_Fight*>(data.maps->selectedMap.get()) : nullptr;
    const std::shared_ptr<Data_ContestantSimplified> contestant = duel ? duel->contestant : nullptr;

    GameObject& canvas = UIBuilder::CreateCanvas("Canvas_Duel", kCanvasOrder);
    const MapRunScreen::Turn run =
        MapRunScreen::BuildTurn(canvas, data, sceneManager,
                                {"Window_LeaveDuel", "Leave the duel?",
                                 "This turn is lost: what you poured and the charge you spent stay spent."});
    // Refers into `run`, which ends with this function. Listeners therefore copy the references
    // they need out of it and never capture `player` itself.
    const VapingViews::Built& player = run.player;

    // The contestant stands beside the player and blows its own cloud from where it stands.
    if (contestant) RegisterContestantTemplate(*contestant, settings->contestantSize);
    GameObject& spot = GameObject::Create("BotSpawnSpot");
    spot.transform().localPosition = {settings->contestantSpot.x, settings->contestantSpot.y, 0};
    pw::ParticleSystem& contestantCloud = GameObject::Create("Cloud_Contestant", &spot.transform()).AddComponent<pw::ParticleSystem>();
    // A child of the spot, so the offset is relative to the figure: at a size of 4 the cloud
    // starts 1.2 units along x from its centre.
    contestantCloud.transform().localPosition = {settings->contestantSize * 0.3f, 0, 0};
    contestantCloud.maxParticles = settings->contestantMaxParticles;
    contestantCloud.coneAngle = 12.0f;
    contestantCloud.sortingOrder = 2;
    // The cloud formulas write black with an opacity; the contestant's material paints its own colour
    // over that, so the two clouds are told apart while only the opacity is measured.
    contestantCloud.materialColor = contestant ? contestant->cloudColor : settings->contestantCloudTint;
    contestantCloud.materialUsesParticleColor = false;

    // Carries the duel's own logic: the contestant, the measuring and the cloud labels.
    GameObject& duelObject = GameObject::Create("Duel");
    BotManager_Duel& bot = duelObject.AddComponent<BotManager_Duel>([&](BotManager_Duel& b) {
        b.exhaleAmount = settings->contestantExhaleAmount;
        b.data_mapManager = data.maps;
        b.vapingManager = player.vaping;
        b.smoke_contestant = pw::Ref<pw::ParticleSystem>(&contestantCloud);
        b.botSpawnSpot = pw::Ref<GameObject>(&spot);
    });

    GameObject& sliderObject = UIBuilder::CreateNode(canvas.transform(), "CloudAmountSlider");
    RectTransform::Of(sliderObject).Place({0.5f, 0}, {380, 26}, {0, 112});
    pw::Slider& amountSlider = sliderObject.AddComponent<pw::Slider>();
    // The range is the same on both sides of zero, so a value of 0 stands in the middle and leaves
    // the bar half filled.
    amountSlider.SetMinValue(-settings->amountSliderRange);
    amountSlider.SetMaxValue(settings->amountSliderRange);
    // The player's share is drawn in the player's cloud colour over the contestant's.
    amountSlider.fillColor = {1, 1, 1, 1};
    amountSlider.backgroundColor = settings->contestantCloudTint;
    // Stays hidden until the player first lets go of the exhale button, as there is nothing to
    // compare before that.
    sliderObject.SetActive(false);
    ExhaledCloudAmount& amounts = duelObject.AddComponent<ExhaledCloudAmount>([&](ExhaledCloudAmount& m) {
        m.smoke_bot = pw::Ref<pw::ParticleSystem>(&contestantCloud);
        m.smoke_player = player.cloud;
        m.amountDisplay = pw::Ref<pw::Slider>(&amountSlider);
    });

    // Each cloud carries its owner's name while it flies.
    const std::string rivalName = contestant && !contestant->displayName.empty() ? contestant->displayName : "Contestant";
    // The player's name is made a std::string so that both tuples have the same type, which a
    // braced list to loop over requires.
    for (const auto& [side, name, cloud, colour] :
         {std::tuple{"Player", std::string("You"), player.cloud.Get(), Theme::Text},
          std::tuple{"Contestant", rivalName, &contestantCloud, contestantCloud.materialColor}}) {
        // The player's cloud comes from a reference that may be empty; its label is then left out,
        // while the contestant's is still made.
        if (!cloud) continue;
        Image& tag = UIBuilder::CreatePanel(canvas.transform(), std::string("CloudLabel_") + side, WithAlpha(Theme::Panel, 0.8f),
                                            Theme::SmallRadius);
        tag.raycastTarget = false;
        // The corner is just a starting place: the label component below receives this rectangle
        // along with the cloud and camera.
        RectTransform::Of(tag.gameObject()).Place({0, 0}, {180, 40}, {0, 0});
        Text& text = MapRunScreen::Label(tag.transform(), "Text", name, Theme::SmallSize, colour, true);
        text.raycastTarget = false;
        RectTransform::Of(text.gameObject()).Stretch(6, 2, 6, 2);
        tag.gameObject().SetActive(false);
        // Adds one component per cloud to the same object. The cloud's pointer is copied in by
        // name because a structured binding can't be captured implicitly in every language
        // version.
        duelObject.AddComponent<CloudLabel>([&, cloud = cloud](CloudLabel& l) {
            l.cloud = pw::Ref<pw::ParticleSystem>(cloud);
            l.camera = player.camera;
            l.label = pw::Ref<RectTransform>(&RectTransform::Of(tag.gameObject()));
            // Below the back button and the cloud amount bar.
            l.topMargin = 150.0f;
        });
    }

    const Verdict verdict = BuildVerdictView(canvas.transform(), settings->refereeCount);
    // Set after the window is built, since the verdict draws on the map data, the measured amounts
    // and the contestant, which belong to the duel and not to the card.
    verdict.verdict->data_mapManager = data.maps;
    verdict.verdict->ExhaleAmountManager = pw::Ref<ExhaledCloudAmount>(&amounts);
    verdict.verdict->bot = pw::Ref<BotManager_Duel>(&bot);
    pw::UIView& lost = BuildLostView(canvas.transform());
    // A win grants the contestant's bundle in the reward window; once it closes (after any level-ups
    // the bundle's XP brought) the player goes home.
    const pw::Ref<UIView_Reward> reward = RewardWindow::Build(canvas, data);
    verdict.verdict->rewardWindow = reward;
    if (UIView_Reward* window = reward.Get()) {
        pw::UIView& rewardView = *window->gameObject().GetComponent<pw::UIView>();
        // The slots are enabled when the window has been shown, not at build time, when there is
        // no reward in them yet.
        rewardView.onShown.AddListener([reward] {
            if (UIView_Reward* w = reward.Get()) w->A_EnableAllSlotsSeparately();
        });
        // The way home after a win; "BackToStart" has no branch of its own for that case.
        rewardView.onHidden.AddListener([] { pw::SceneManager::LoadScene(HomeScreen::kBuildIndex); });
    }

    const pw::Ref<pw::UIView> verdictView(verdict.view);
    const pw::Ref<UI_View_Verdict> verdictRef(verdict.verdict);
    const pw::Ref<pw::UIView> lostView(&lost);
    const pw::Ref<GameObject> sliderRef(&sliderObject);
    // The two names are the link between the turn's flow and these windows: whoever raises a call
    // has to use exactly the same text.
    canvas.AddComponent<pw::UIWiring>()
        .Call("GoToVerdict",
              [verdictView, verdictRef, sliderRef] {
                  // The comparison bar makes way first, then the window is shown, and the vote
                  // starts last, so that it runs in a window already on screen.
                  if (GameObject* s = sliderRef.Get()) s->SetActive(false);
                  if (pw::UIView* v = verdictView.Get()) v->Show();
                  if (UI_View_Verdict* v = verdictRef.Get()) v->InitiateVoting();
              })
        .Call("BackToStart", [verdictView, verdictRef, lostView, amountsRef = pw::Ref<ExhaledCloudAmount>(&amounts)] {
            if (pw::UIView* v = verdictView.Get()) v->Hide();
            const UI_View_Verdict* v = verdictRef.Get();
            // A tie goes to the contestant: 15 against 15 shows the loss card, 16 to the player's
            // 17 does not. If the verdict component has gone, no card is shown.
            if (v && v->finalScore_Bot >= v->finalScore_player) {
                pw::UIView* l = lostView.Get();
                // What the player's cloud reached against the contestant's, so the loss says what
                // to improve.
                const ExhaledCloudAmount* a = amountsRef.Get();
                // Both lookups give null when the loss view has gone, so the blocks below are
                // skipped.
                pw::GameObject* hint = l ? l->gameObject().FindDeep("Text_OutcomeHint") : nullptr;
                if (pw::GameObject* title = l ? l->gameObject().FindDeep("Text_Outcome") : nullptr) {
                    title->GetComponent<Text>()->text = v->ContestantName() + " wins";
                }
                if (hint && a) {
                    // The votes decided the outcome above; these two numbers are the measured
                    // clouds, a different scale from the referees' points.
                    hint->GetComponent<Text>()->text =
                        "Your cloud reached " + UI_View_Verdict::ScoreText(a->GetPlayerScore()) + " against " +
                        v->ContestantName() + "'s " + UI_View_Verdict::ScoreText(a->GetBotScore()) +
                        ". A bigger, denser cloud wins the referees over.";
                }
                // Shown after its texts are set, so the default wording never appears first.
                if (l) l->Show();
            }
        });

    // The contestant mimics the player's turn: it fills its lungs while the player holds the inhale
    // button, and blows with the player's first release of the exhale indicator, when measuring
    // begins.
    const pw::Ref<BotManager_Duel> botRef(&bot);
    const pw::Ref<ExhaledCloudAmount> amountsRef(&amounts);
    // Both buttons are looked up by name and must already be on the canvas, which is why this
    // comes after the turn is built. Only the hold component on them is treated as optional.
    if (EventSystem_2* inhaleHold = canvas.FindDeep(VapingViews::kInhaleButton)->GetComponent<EventSystem_2>()) {
        inhaleHold->PointerDown.AddListener([botRef] {
            if (BotManager_Duel* b = botRef.Get()) b->Inhale();
        });
        inhaleHold->PointerUp.AddListener([botRef] {
            if (BotManager_Duel* b = botRef.Get()) b->StopInhaling();
        });
    }
    // Shared and not a plain local, because the listener changes it long after this function has
    // returned. It starts false with each build, so a new duel measures afresh.
    const auto released = std::make_shared<bool>(false);
    if (EventSystem_2* exhaleHold = canvas.FindDeep(VapingViews::kExhaleButton)->GetComponent<EventSystem_2>()) {
        exhaleHold->PointerUp.AddListener([botRef, amountsRef, sliderRef, released] {
            // The player may press and release the exhale button several times in one turn. From
            // the second release on nothing happens here, so the contestant blows once and the
            // measuring isn't restarted halfway.
            if (*released) return;
            *released = true;
            // The contestant's cloud is started before the measuring, so that the bar compares two
            // clouds from its first update.
            if (BotManager_Duel* b = botRef.Get()) b->Exhale();
            if (GameObject* s = sliderRef.Get()) s->SetActive(true);
            if (ExhaledCloudAmount* a = amountsRef.Get()) a->StartUpdatingSlider();
        });
    }
    // A cough ends the turn without a cloud: once its window is closed the player goes home.
    if (VapingTurn* turn = player.turn.Get()) {
        turn->onGameOverClosed.AddListener([botRef] {
            // Returns the contestant to rest in case the cough cut it off in the middle of an
            // inhale.
            if (BotManager_Duel* b = botRef.Get()) b->BackToIdle();
            pw::SceneManager::LoadScene(HomeScreen::kBuildIndex);
        });
        // The duel's clouds are sped up while they fly; the camera keeps pace with them, up as well
        // as along, so that the field it shows is never empty.
        if (CameraScript* camera = player.cloudCamera.Get()) {
            camera->followRate = kCameraFollowRate;
            camera->followHeight = true;
        }
        // Once the player's cloud has gone the camera follows the contestant's, rather than resting
        // over an empty field until that one has gone too.
        turn->onTurnFinished.AddListener([follow = player.cloudCamera, rival = pw::Ref<pw::ParticleSystem>(&contestantCloud)] {
            CameraScript* camera = follow.Get();
            // Does nothing if the camera already follows the contestant's cloud, so a repeated
            // signal doesn't restart its movement.
            if (!camera || camera->VapeSmoke.Get() == rival.Get()) return;
            // The target is switched before the camera is set moving, or it would set off after
            // the cloud that has gone.
            camera->VapeSmoke = rival;
            camera->StartMoving();
        });
    }
    // Comes last, when the listeners and both named calls are in place, so that nothing the turn
    // raises from its start is missed.
    MapRunScreen::Begin(canvas.transform(), run);
}
