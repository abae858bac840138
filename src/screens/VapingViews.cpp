/*
 * Puts together the vaping game: in the world a ground with distance posts, a cloud emitter, an
 * aiming arrow and a camera, and on the canvas five stage cards (refill, inhale, aim, exhale, keep
 * up speed) with a cough window above them. Small helpers make the nodes, and one builder per
 * stage attaches that stage's manager and hands it its controls and tuning values. Build runs the
 * builders in the order their links need, then adds a hub whose turn object receives the stages'
 * named events and the presses on the exhale control. Links between objects built at different
 * times are filled in afterwards. The stages are switched off last, once the lookups and wiring
 * are done.
 */
#include "screens/VapingViews.h"

#include <string>

#include "core/Data_InventoryManager.h"
#include "core/Item_Tank.h"
#include "home/EventSystem_2.h"
#include "modes/Data_Map.h"
#include "modes/Data_MapDataManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIWiring.h"
#include "progression/Data_SkillManager.h"
#include "vaping/CameraScript.h"
#include "vaping/Data_VapingSettings.h"
#include "vaping/ExhaleDirectionManager.h"
#include "vaping/ExhaleManager.h"
#include "vaping/GaugeFill.h"
#include "vaping/InhaleManager.h"
#include "vaping/KeepUpSpeedManager.h"
#include "vaping/LiquidFillManager.h"
#include "vaping/SelectedVape.h"
#include "vaping/VapingManager.h"
#include "vaping/VapingTurn.h"

namespace {

using pw::Button;
using pw::Color;
using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Slider;
using pw::Text;
using pw::Theme;
using pw::Transform;
using pw::UIBuilder;
using pw::Vector2;

// Background used by BuildCamera when there is no map data or no map is selected.
constexpr Color kSky{0.45f, 0.70f, 0.86f, 1.0f};
// White at a tenth of full opacity, so the track behind a gauge shows through its glass.
constexpr Color kGlass{1.0f, 1.0f, 1.0f, 0.10f};
// Fully transparent: for controls that must exist and react but draw nothing, and for the exhale
// card once its panel is hidden.
constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
// The cloud's emitter sits near the left edge of the first view, a little above the ground; the
// camera's height in the settings keeps both in the part of the screen above the stage cards.
constexpr float kGroundY = VapingViews::kGroundLine;
// BuildArrow takes its position from the emitter built here, so moving this point moves the cloud
// and the arrow together. The distance posts start at x 0 as well, so a change of x would shift
// the cloud against its scale.
constexpr pw::Vector3 kEmitter{0.0f, 1.0f, 0.0f};
// The camera starts 1.8 units right of the emitter, which puts the emitter left of the middle and
// leaves room for the cloud to travel right.
constexpr float kCameraStartX = 1.8f;
// How much of the liquid's colour the vapour keeps.
constexpr float kVapourTint = 0.45f;

// `t` is not clamped: 0 gives `a`, 1 gives `b`, and values outside that range run past the ends.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Anchors and positions in these views run downwards: y 0 is the parent's top edge, y 1 its
// bottom, and a negative y lifts an object off the bottom edge.
void Place(GameObject& object, Vector2 anchor, Vector2 size, Vector2 position = {}) {
    RectTransform::Of(object).Place(anchor, size, position);
}

// Pictures let presses through, so one lying over a control, such as the hint hand on a button,
// does not block it. The picture starts centred in its parent; callers that want it elsewhere
// place it again afterwards.
Image& Picture(Transform& parent, const std::string& name, const std::string& art, Vector2 size, Color tint = Theme::Text) {
    Image& image = UIBuilder::CreatePanel(parent, name, tint, 0.0f);
    image.sprite = {art};
    image.preserveAspect = true;
    image.raycastTarget = false;
    RectTransform::Of(image.gameObject()).Place({0.5f, 0.5f}, size);
    return image;
}

// Auto sizing has a lower limit of 14, so a text too long for its box can shrink, but not below a
// readable size.
Text& Label(Transform& parent, const std::string& name, const std::string& text, float size, Color color, Vector2 anchor,
            Vector2 box, Vector2 position, bool bold = false) {
    Text& label = UIBuilder::CreateLabel(parent, name, text, size, color);
    label.bold = bold;
    label.autoSize = true;
    label.fontSizeMin = 14;
    Place(label.gameObject(), anchor, box, position);
    return label;
}

// A stage view: a card along the bottom of the screen, so the cloud stays in sight above it.
GameObject& StageView(Transform& canvas, const std::string& name, float height, const std::string& title) {
    // `height` is measured from the bottom of the canvas to the card's top edge and includes the
    // 12 unit gap below, so 560 gives a card 548 high.
    Image& card = UIBuilder::CreatePanel(canvas, name, Theme::Panel, Theme::PanelRadius);
    RectTransform& rect = RectTransform::Of(card.gameObject());
    // Both anchors lie on the bottom edge and span the full width, so the card follows the canvas
    // width while its height stays fixed.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.pivot = {0.5f, 1};
    rect.SetOffsets({12, -height}, {-12, -12});
    Label(card.transform(), "Text_Title", title, Theme::TitleSize - 6, Theme::Text, {0.5f, 0}, {460, 48}, {0, 18}, true);
    return card.gameObject();
}

// The hint hand: "Hold" pulses it as if pressing and keeping down, "Press" taps.
pw::Animator& Hand(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position) {
    // The hand is made by Picture and so never catches the press it is pointing at.
    Image& hand = Picture(parent, name, "Art/Vaping/hand.svg", {84, 84});
    Place(hand.gameObject(), anchor, {84, 84}, position);
    return hand.gameObject().AddComponent<pw::Animator>([](pw::Animator& a) {
        // Runs on unscaled time, so the hint keeps moving when game time is slowed or stopped.
        a.useUnscaledTime = true;
        // `After` counts from the start of the state: the hand shrinks from 0 to 0.35 s, stays
        // small until 1.1 s, is back at full size at 1.45 s and then loops. The long gap is what
        // reads as holding.
        a.AddState("Hold", {pw::AnimatorTween::Scale({0.85f, 0.85f, 1}, 0.35f, pw::Ease::InOutQuad),
                            pw::AnimatorTween::Scale({1, 1, 1}, 0.35f, pw::Ease::InOutQuad).After(1.1f)})
            .loop = true;
        // Down by 0.15 s, up again from 0.2 to 0.4 s. The alpha tween towards 1 then fills 0.4 to
        // 0.8 s and serves as the pause between two taps, since the loop restarts when the last
        // tween ends.
        a.AddState("Press", {pw::AnimatorTween::Scale({0.85f, 0.85f, 1}, 0.15f, pw::Ease::OutQuad),
                             pw::AnimatorTween::Scale({1, 1, 1}, 0.2f, pw::Ease::OutQuad).After(0.2f),
                             pw::AnimatorTween::Alpha(1, 0.4f).After(0.4f)})
            .loop = true;
    });
}

// Pointers into one gauge's nodes, for the stage managers to use. The struct owns nothing; the
// nodes belong to the object tree they were created in.
struct Gauge {
    Slider* slider = nullptr;
    Image* body = nullptr;
    Image* top = nullptr;
    Image* bottom = nullptr;
    GameObject* liquid = nullptr;
};

// An upright gauge: a slider that draws nothing itself, a glass, and under its third child the
// liquid's body, top line and bottom, which rise with the slider's value.
Gauge UprightGauge(Transform& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position, Color liquid) {
    // The slider holds the value and GaugeFill, added at the end, turns it into the visible level.
    // A caller or manager therefore sets the slider and leaves the images to follow.
    Gauge g;
    GameObject& object = UIBuilder::CreateNode(parent, name);
    Place(object, anchor, size, position);
    g.slider = &object.AddComponent<Slider>([](Slider& s) {
        // Both slider colours are clear because the images below show the level; a visible fill
        // would draw a second, different gauge over the same area.
        s.backgroundColor = kClear;
        s.fillColor = kClear;
    });
    // Back and Glass are created before Liquid, which makes Liquid the third child and draws it
    // over them. Inserting another child ahead of it would break that position.
    UIBuilder::CreatePanel(object.transform(), "Back", Theme::Track, Theme::SmallRadius).raycastTarget = false;
    UIBuilder::CreatePanel(object.transform(), "Glass", kGlass, Theme::SmallRadius).raycastTarget = false;
    // Inset by 6 on all sides, so the liquid stays inside the glass walls.
    g.liquid = &UIBuilder::CreateNode(object.transform(), "Liquid");
    RectTransform::Of(*g.liquid).Stretch(6, 6, 6, 6);
    GameObject& level = UIBuilder::CreateNode(g.liquid->transform(), "Level");
    GameObject& images = UIBuilder::CreateNode(level.transform(), "Images");
    g.body = &UIBuilder::CreatePanel(images.transform(), "Liquid_Color", liquid, 6);
    // The body keeps its full rectangle and is cut off vertically at the fill amount, so its shape
    // does not squash at low levels.
    g.body->fill = pw::ImageFill::Vertical;
    g.top = &UIBuilder::CreatePanel(images.transform(), "Liquid_Top", liquid, 3);
    RectTransform& top = RectTransform::Of(g.top->gameObject());
    // With the pivot in its middle, the 6 high line straddles the liquid's level, 3 above and 3
    // below.
    top.pivot = {0.5f, 0.5f};
    top.sizeDelta = {0, 6};
    g.bottom = &UIBuilder::CreatePanel(images.transform(), "Liquid_Bottom", liquid, 6);
    RectTransform& bottom = RectTransform::Of(g.bottom->gameObject());
    // A strip 8 high fixed to the bottom edge. It is not handed to GaugeFill, so it stays put
    // while the body and the top line move.
    bottom.SetAnchors({0, 1}, {1, 1});
    bottom.pivot = {0.5f, 1};
    bottom.SetOffsets({0, -8}, {0, 0});
    for (Image* image : {g.body, g.top, g.bottom}) image->raycastTarget = false;
    // The setup function captures the local `g` by reference, so it has to run before this
    // function returns.
    g.liquid->AddComponent<GaugeFill>([&](GaugeFill& f) {
        f.slider = g.slider;
        f.fill = g.body;
        f.surface = &top;
    });
    return g;
}

// Unlike UprightGauge, this slider draws its own level: its fill colour is visible and no
// GaugeFill is needed.
Slider& Bar(Transform& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position, Color fill) {
    GameObject& object = UIBuilder::CreateNode(parent, name);
    Place(object, anchor, size, position);
    return object.AddComponent<Slider>([&](Slider& s) { s.fillColor = fill; });
}

// A control's callbacks calling one method of a stage; nothing once the stage is gone.
template <class T>
void Calls(pw::CallbackList<>& list, T& target, void (T::*method)()) {
    list.AddListener([ref = pw::Ref<T>(&target), method] {
        if (T* t = ref.Get()) (t->*method)();
    });
}

// A control the player keeps pressed: its press and release are passed on.
EventSystem_2& HoldControl(GameObject& object) { return object.AddComponent<EventSystem_2>(); }

// Returns the value text, not the chip, since that is the part the refill manager writes to. With
// 150 wide chips, the callers' offsets of -165, 0 and 165 leave gaps of 15 between them.
Text& PerformanceChip(Transform& parent, const std::string& name, const std::string& icon, float x) {
    Image& chip = UIBuilder::CreatePanel(parent, name, Theme::PanelRaised, Theme::SmallRadius);
    Place(chip.gameObject(), {0.5f, 1}, {150, 56}, {x, -24});
    Image& picture = Picture(chip.transform(), "Icon", "Art/UI/" + icon + ".svg", {32, 32}, Theme::Secondary);
    Place(picture.gameObject(), {0, 0.5f}, {32, 32}, {14, 0});
    // The icon ends at 14 + 32 = 46 from the left and the text box starts at 150 - 10 - 92 = 48,
    // so the two do not overlap.
    return Label(chip.transform(), "Text", "0.00", Theme::BodySize, Theme::Text, {1, 0.5f}, {92, 44}, {-10, 0}, true);
}

// The bottle and the tank are two separate sliders, both handed to LiquidFillManager. The press
// and release of the bottle are passed to that same manager, which returns to Build so the inhale
// stage and the turn can be linked to it.
LiquidFillManager& BuildRefill(Transform& canvas, const GameData& data, const Data_VapingSettings& settings) {
    GameObject& card = StageView(canvas, "Window_Refill", 560, "Fill your tank");
    Label(card.transform(), "Text_Hint", "Hold the bottle to pour", Theme::SmallSize, Theme::TextMuted, {0.5f, 0}, {460, 30},
          {0, 64});

    GameObject& bottleObject = UIBuilder::CreateNode(card.transform(), VapingViews::kBottle);
    // The bottle stands right of the tank and turns about its middle, so tilting it (counter-
    // clockwise) brings its mouth down over the tank.
    Place(bottleObject, {0.5f, 0}, {120, 250}, {120, 235});
    RectTransform::Of(bottleObject).pivot = {0.5f, 0.5f};
    // The bottle's slider stays invisible like the tank's; the GaugeFill below shows its value
    // through `bottleLiquid`.
    Slider& bottle = bottleObject.AddComponent<Slider>([](Slider& s) {
        s.backgroundColor = kClear;
        s.fillColor = kClear;
    });
    // Catches the press on the whole bottle.
    UIBuilder::CreatePanel(bottleObject.transform(), "Hit", kClear, 0).raycastTarget = true;
    Image& bottleLiquid = UIBuilder::CreatePanel(bottleObject.transform(), "Bottle_Liquid", WithAlpha(Theme::Secondary, 0.75f), 14);
    RectTransform::Of(bottleLiquid.gameObject()).Stretch(10, 80, 10, 8);
    bottleLiquid.fill = pw::ImageFill::Vertical;
    // The liquid ignores presses; the Hit panel underneath it takes them for the whole bottle.
    bottleLiquid.raycastTarget = false;
    // No `surface` is set here: the bottle has no separate top line, unlike the upright gauges.
    bottleObject.AddComponent<GaugeFill>([&](GaugeFill& f) {
        f.slider = &bottle;
        f.fill = &bottleLiquid;
    });
    // Created after the liquid, so the outline is drawn over it.
    Image& outline = Picture(bottleObject.transform(), "Bottle_Outline", "Art/Vaping/bottle.svg", {120, 250});
    RectTransform::Of(outline.gameObject()).Stretch();
    // Picture keeps the art's proportions by default. Here the art has to fill the bottle's
    // rectangle exactly, or the outline would no longer line up with the liquid stretched to the
    // same rectangle.
    outline.preserveAspect = false;
    Image& label = Picture(bottleObject.transform(), "Bottle_Background", "", {64, 64}, {1, 1, 1, 1});
    Place(label.gameObject(), {0.5f, 0.5f}, {64, 64}, {0, 40});
    Image& emptySign = UIBuilder::CreatePanel(bottleObject.transform(), "BottleEmpty", Theme::Danger, Theme::SmallRadius);
    Place(emptySign.gameObject(), {0.5f, 0.5f}, {170, 48}, {0, -20});
    Label(emptySign.transform(), "Text", "Bottle empty", Theme::SmallSize, Theme::Text, {0.5f, 0.5f}, {160, 40}, {}, true);
    // Hidden until needed; LiquidFillManager receives the object as BottleEmptyObj.
    emptySign.gameObject().SetActive(false);

    Gauge tank = UprightGauge(card.transform(), "Tank", {0.5f, 1}, {170, 160}, {-110, -130}, Theme::Accent);
    // Relies on UprightGauge naming a child "Glass" that carries an Image. The result is
    // dereferenced at once, so renaming that node there means changing it here too.
    Image& glassBack = *tank.slider->gameObject().Find("Glass")->GetComponent<Image>();
    Text& performance = Label(card.transform(), "Text_liquidPerformance", "Liquid in the tank", Theme::SmallSize,
                              Theme::TextMuted, {0.5f, 1}, {460, 30}, {0, -86});
    Text& speed = PerformanceChip(card.transform(), "Chip_Speed", "perf_speed", -165);
    Text& amount = PerformanceChip(card.transform(), "Chip_Amount", "perf_amount", 0);
    Text& dispersion = PerformanceChip(card.transform(), "Chip_Dispersion", "perf_dispersion", 165);
    pw::Animator& hand = Hand(card.transform(), "Hand_Refill", {0.5f, 0}, {-60, 300});

    LiquidFillManager& refill = card.AddComponent<LiquidFillManager>([&](LiquidFillManager& m) {
        m.Liquid = &glassBack;
        m.Liquid_Color = tank.body;
        m.Liquid_Top = tank.top;
        m.Liquid_Bottom = tank.bottom;
        m.Bottle = &bottle;
        m.Bottle_Background = &label;
        m.Tank = tank.slider;
        m.itemData = data.inventory;
        m.Text_liquidPerformance = &performance;
        m.Text_liquidPerf_speed = &speed;
        m.Text_liquidPerf_amount = &amount;
        m.Text_liquidPerf_disp = &dispersion;
        m.Anim_Hand = &hand;
        m.BottleEmptyObj = &emptySign.gameObject();
        m.fillSpeed = settings.fillSpeed;
        m.bottleTiltSpeed = settings.bottleTiltSpeed;
    });
    // The hold control sits on the bottle object itself, and its two events drive one manager:
    // pressing starts PointerDown, letting go calls PointerUp.
    EventSystem_2& hold = HoldControl(bottleObject);
    Calls(hold.PointerDown, refill, &LiquidFillManager::PointerDown);
    Calls(hold.PointerUp, refill, &LiquidFillManager::PointerUp);
    return refill;
}

// The tank picture's template: the same upright gauge, kept inactive and copied by the inhale view.
GameObject& TankTemplate(Transform& parent) {
    // Uses the same 170 by 160 size as the tank in BuildRefill, so the player sees the same tank
    // in both stages. Change the two sizes together.
    Gauge g = UprightGauge(parent, "Template_Tank", {0.5f, 0.5f}, {170, 160}, {}, Theme::Accent);
    g.slider->gameObject().SetActive(false);
    return g.slider->gameObject();
}

// Two results are needed because the cough window hangs on the canvas, outside the inhale card.
// Build raises it above the views and hands it to the turn separately.
struct InhaleParts {
    InhaleManager* inhale = nullptr;
    GameObject* gameOver = nullptr;
};

GameObject& GameOverWindow(Transform& canvas) {
    GameObject& window = UIBuilder::CreateNode(canvas, "Window_GameOver");
    // The dimming panel comes before the card, so it covers the views behind but not the card
    // itself.
    UIBuilder::CreatePanel(window.transform(), "Dim", Theme::Dim, 0);
    Image& card = UIBuilder::CreatePanel(window.transform(), "Card", Theme::PanelRaised, Theme::PanelRadius);
    Place(card.gameObject(), {0.5f, 0.5f}, {460, 380});
    Picture(card.transform(), "Image_Cough", "Art/UI/cloud.svg", {150, 94}, Theme::TextMuted);
    // Picture has centred the image, so it is looked up by name and moved to the top of the card.
    Place(*card.gameObject().Find("Image_Cough"), {0.5f, 0}, {150, 94}, {0, 26});
    Label(card.transform(), "Text_Title", "You coughed!", Theme::TitleSize, Theme::Danger, {0.5f, 0}, {400, 52}, {0, 130}, true);
    // The number of charges is fixed text; nothing here takes them away. If the penalty changes,
    // this sentence has to change with it.
    Label(card.transform(), "Text_Info", "That was more than your lungs hold. The batteries lost two charges.", Theme::BodySize,
          Theme::TextMuted, {0.5f, 0}, {400, 90}, {0, 186});
    // Build finds this button by the name constant to wire its click, so the name has to stay
    // unique below the canvas.
    Button& close = UIBuilder::CreateButton(card.transform(), VapingViews::kCloseGameOver, "OK", Theme::Accent);
    Place(close.gameObject(), {0.5f, 1}, {220, 76}, {0, -24});
    window.SetActive(false);
    return window;
}

InhaleParts BuildInhale(Transform& canvas, const GameData& data, const Data_VapingSettings& settings) {
    GameObject& card = StageView(canvas, "View_Inhale", 640, "Hold to inhale");
    Image& lungsIcon = Picture(card.transform(), "Image_Lungs", "Art/Vaping/lungs.svg", {44, 44}, {1, 1, 1, 1});
    Place(lungsIcon.gameObject(), {0, 0}, {44, 44}, {24, 20});
    // Width and height are set from the capacity when the stage starts; the gauge stands on the
    // card's bottom edge.
    Gauge lungs = UprightGauge(card.transform(), "InhaleSlider", {0, 1}, {300, 250}, {24, -24}, Theme::Accent);
    RectTransform::Of(lungs.slider->gameObject()).sizeDelta = {300, 250};
    // The pivot is the lower left corner, so when the size is set from the capacity the gauge
    // grows to the right and upwards and its foot stays in place.
    RectTransform::Of(lungs.slider->gameObject()).pivot = {0, 1};
    // Where the lungs are full: past this line the breath is a cough.
    Image& mark = UIBuilder::CreatePanel(lungs.liquid->transform(), "CapacityMark", Theme::Danger, 2);
    mark.raycastTarget = false;
    RectTransform& markRect = RectTransform::Of(mark.gameObject());
    // Starts on the top edge of the liquid area, 6 high and reaching 10 past either side so it
    // stands out from the gauge. InhaleManager receives the rectangle as CapacityMark.
    markRect.SetAnchors({0, 0}, {1, 0});
    markRect.pivot = {0.5f, 0.5f};
    markRect.SetOffsets({-10, -3}, {10, 3});
    // The text is a child of the mark and moves along with it.
    Label(mark.transform(), "Text_LungsFull", "Lungs full", Theme::SmallSize, Theme::Danger, {0, 0.5f}, {140, 30}, {14, -20}, true);

    GameObject& pivot = UIBuilder::CreateNode(card.transform(), "Pivot_TankPlace");
    Place(pivot, {1, 0.5f}, {170, 240}, {-14, 20});
    GameObject& tankTemplate = TankTemplate(card.transform());

    // Three cloud pictures of rising size, 90, 120 and 160 wide, handed to InhaleManager as
    // separate objects.
    Image& small = Picture(card.transform(), "Cloud_small", "Art/UI/cloud.svg", {90, 56});
    Place(small.gameObject(), {1, 0}, {90, 56}, {-150, 70});
    Image& medium = Picture(card.transform(), "Cloud_medium", "Art/UI/cloud.svg", {120, 75});
    Place(medium.gameObject(), {1, 0}, {120, 75}, {-20, 60});
    Image& big = Picture(card.transform(), "Cloud_big", "Art/UI/cloud.svg", {160, 100});
    Place(big.gameObject(), {0.5f, 0}, {160, 100}, {0, 60});

    Button& press = UIBuilder::CreateButton(card.transform(), VapingViews::kInhaleButton, "Hold", Theme::Accent);
    Place(press.gameObject(), {1, 1}, {160, 110}, {-16, -24});
    // Half of the button's height of 110, which makes its ends full half circles. A new height
    // needs a new radius.
    press.gameObject().GetComponent<Image>()->cornerRadius = 55;
    pw::Animator& hand = Hand(press.transform(), "Hand_Inhale", {0.5f, 0.5f}, {40, 40});

    // Parented to the canvas rather than the card, so hiding the inhale card does not hide the
    // cough window with it.
    GameObject& gameOver = GameOverWindow(canvas);
    // The camera, its animator, the cloud and the refill stage are not set here, because this
    // builder does not receive them; Build adds these four links right after the call.
    InhaleManager& inhale = card.AddComponent<InhaleManager>([&](InhaleManager& m) {
        m.InhaleSlider = lungs.slider;
        m.OriginalTank = &tankTemplate;
        m.Pivot_TankPlace = &pivot;
        m.SkillData = data.skills;
        m.itemData = data.inventory;
        m.data_mapManager = data.maps;
        m.GameOverWindow = &gameOver;
        m.Cloud_small = &small.gameObject();
        m.Cloud_medium = &medium.gameObject();
        m.Cloud_big = &big.gameObject();
        m.Anim_Hand = &hand;
        m.CapacityMark = &markRect;
        m.inhaleSpeed = settings.inhaleSpeed;
    });
    EventSystem_2& hold = HoldControl(press.gameObject());
    // Inhaling follows the button's press and release, not its click, because the time it is held
    // down is what counts.
    Calls(hold.PointerDown, inhale, &InhaleManager::Inhale);
    Calls(hold.PointerUp, inhale, &InhaleManager::StopInhaling);
    return {&inhale, &gameOver};
}

ExhaleDirectionManager& BuildAim(Transform& canvas, GameObject& arrow, pw::ParticleSystem& cloud, const Data_VapingSettings& settings) {
    // The card is only 250 high, leaving more of the world in view while the arrow turns. Arrow
    // and cloud are world objects made earlier and passed in.
    GameObject& card = StageView(canvas, "View_Aim", 250, "Aim your cloud");
    Label(card.transform(), "Text_Hint", "Stop the arrow where the cloud should go", Theme::SmallSize, Theme::TextMuted,
          {0.5f, 0}, {460, 30}, {0, 64});
    Button& stop = UIBuilder::CreateButton(card.transform(), VapingViews::kStopArrowButton, "Stop", Theme::Accent);
    Place(stop.gameObject(), {0.5f, 1}, {240, 84}, {0, -24});
    pw::Animator& hand = Hand(stop.transform(), "Hand_Aim", {0.5f, 0.5f}, {70, 30});
    ExhaleDirectionManager& aim = card.AddComponent<ExhaleDirectionManager>([&](ExhaleDirectionManager& m) {
        m.DirectionArrow = &arrow;
        m.VapeSmoke = &cloud;
        m.Anim_Hand = &hand;
        m.maxRotation = settings.maxRotation;
        m.minRotation = settings.minRotation;
        m.speed = settings.directionSpeed;
    });
    // A single click stops the arrow, so this stage uses the button's click and needs no hold
    // control.
    Calls(stop.onClick, aim, &ExhaleDirectionManager::StopMovement);
    return aim;
}

// After the release the exhale panel gives the whole view to the cloud, whose stream shows the lungs
// emptying. The stage object itself stays active, since its lung task runs on it.
void ShowExhalePanel(GameObject& card, bool shown) {
    // The card's own background is made transparent instead of switching the card off, because the
    // object has to stay active.
    if (Image* back = card.GetComponent<Image>()) back->color = shown ? Theme::Panel : kClear;
    Transform& t = card.transform();
    // Sets every direct child to the same state, the exhale indicator included. A child meant to
    // be hidden by itself would be switched on again when the panel is shown.
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(shown);
}

ExhaleManager& BuildExhale(Transform& canvas, const GameData& data, pw::ParticleSystem& cloud, const Data_VapingSettings& settings) {
    // ExhaleManager gets its controls here, while its links to the inhale stage and the
    // VapingManager are set in Build, after those exist. The indicator's press and release are
    // wired there too.
    GameObject& card = StageView(canvas, "View_Exhale", 640, "Release to exhale");
    Label(card.transform(), "Text_Hint", "Let go when the square is as wide as you want the cloud", Theme::SmallSize,
          Theme::TextMuted, {0.5f, 0}, {460, 30}, {0, 64});
    Image& lungsIcon = Picture(card.transform(), "Image_Lungs", "Art/Vaping/lungs.svg", {44, 44}, {1, 1, 1, 1});
    Place(lungsIcon.gameObject(), {0, 0}, {44, 44}, {34, 104});
    Slider& lungs = Bar(card.transform(), "LungIndicator", {0, 0}, {400, 26}, {90, 113}, Theme::Accent);
    // The indicator is the control: its width is the exhale score, so it is centred and only its
    // size moves.
    Image& indicator = UIBuilder::CreatePanel(card.transform(), VapingViews::kExhaleButton, WithAlpha(Theme::Secondary, 0.85f), 18);
    // Starts as a square of the smallest allowed size, matching the `minSize` given to the manager
    // below.
    Place(indicator.gameObject(), {0.5f, 0.5f}, {settings.minSize, settings.minSize}, {0, 50});
    // Picture and most decorative panels ignore presses; this one is the control, so it has to
    // catch them.
    indicator.raycastTarget = true;
    pw::Animator& hand = Hand(card.transform(), "Hand_Exhale", {0.5f, 0.5f}, {30, 90});
    ExhaleManager& exhale = card.AddComponent<ExhaleManager>([&](ExhaleManager& m) {
        m.Indicator = &RectTransform::Of(indicator.gameObject());
        m.data_skill = data.skills;
        m.VapeSmoke = &cloud;
        m.LungIndicator = &lungs;
        m.Anim_Hand = &hand;
        m.exhaleAmount = settings.exhaleAmount;
        m.maxSize = settings.maxSize;
        m.minSize = settings.minSize;
        m.moveSpeed = settings.indicatorMoveSpeed;
    });
    return exhale;
}

KeepUpSpeedManager& BuildKeepUpSpeed(Transform& canvas, pw::ParticleSystem& cloud, const Data_VapingSettings& settings) {
    GameObject& card = StageView(canvas, "View_KeepUpSpeed", 280, "Keep it moving");
    Slider& speedBar = Bar(card.transform(), "SpeedSlider", {0, 0}, {330, 28}, {28, 86}, Theme::Gold);
    // The bar ends at three times the speed to keep up. With a speed of 2 it runs to 6, so the
    // target sits a third of the way along and there is room to show going faster.
    speedBar.SetMaxValue(settings.keepUpSpeed * 3.0f);
    Text& speedText = Label(card.transform(), "Text_Speed", "", Theme::BodySize, Theme::Text, {1, 0}, {130, 40}, {-24, 80}, true);
    Button& speedUp = UIBuilder::CreateButton(card.transform(), VapingViews::kSpeedUpButton, "Puff!", Theme::Accent);
    Place(speedUp.gameObject(), {0.5f, 1}, {240, 84}, {0, -24});
    KeepUpSpeedManager& keepUp = card.AddComponent<KeepUpSpeedManager>([&](KeepUpSpeedManager& k) {
        k.SpeedIndicator = &speedBar;
        k.Text_Speed = &speedText;
        k.VapeSmoke = &cloud;
        k.speed = settings.keepUpSpeed;
        k.speedUpAmount = settings.speedUpAmount;
        k.speedDecreaseAmount = settings.speedDecreaseAmount;
        k.referenceStartSpeed = settings.keepUpReferenceStartSpeed;
    });
    // One click is one push: PressedToSpeedUp runs per click, and holding the button down gives
    // nothing more.
    Calls(speedUp.onClick, keepUp, &KeepUpSpeedManager::PressedToSpeedUp);
    return keepUp;
}

// A null `parent` makes a root object, and `position` is then a world position; otherwise it is
// relative to the parent.
pw::SpriteRenderer& WorldSprite(Transform* parent, const std::string& name, const std::string& art, Vector2 size, pw::Vector3 position,
                                Color tint = {1, 1, 1, 1}) {
    GameObject& object = GameObject::Create(name, parent);
    object.transform().localPosition = position;
    return object.AddComponent<pw::SpriteRenderer>([&](pw::SpriteRenderer& s) {
        s.sprite = {art};
        s.size = size;
        s.color = tint;
    });
}

// Posts along the ground every `distanceMarkerSpacing` world units, a taller one every fifth, so the
// cloud's distance can be read off the world.
GameObject& BuildWorld(const Data_VapingSettings& settings) {
    GameObject& world = GameObject::Create("World");
    const float spacing = settings.distanceMarkerSpacing;
    // Two spacings longer than the last post. With a spacing of 2 and 10 posts after the first,
    // the last stands at 20 and the length is 24, so the ground does not end at the last post.
    const float length = spacing * static_cast<float>(settings.distanceMarkerCount + 2);
    // In pieces: one sprite the length of the course would be a texture wider than any renderer takes.
    constexpr float kPiece = 5.0f;
    // Starts 10 units left of the origin so that ground also lies behind the emitter. For a length
    // of 24 the last piece starts at 20 and ends at 25, so the end is always covered.
    for (float x = -2.0f * kPiece; x < length; x += kPiece) {
        // Pieces are 0.02 wider than their step, which hides the seams between neighbours. The
        // centre lies half a piece below the ground line, so the top edge meets it.
        WorldSprite(&world.transform(), "Ground", "Art/Vaping/ground.svg", {kPiece + 0.02f, kPiece},
                    {x + kPiece * 0.5f, kGroundY - kPiece * 0.5f, 0});
        // A second row below the first, centred 7.5 under the ground line, so that the view does
        // not run out of ground when it shows more of the world.
        WorldSprite(&world.transform(), "Ground", "Art/Vaping/ground_deep.svg", {kPiece + 0.02f, kPiece + 0.02f},
                    {x + kPiece * 0.5f, kGroundY - kPiece * 1.5f, 0});
    }
    // The bound is inclusive: a count of 10 gives 11 posts, the first at x 0 where the emitter
    // stands.
    for (int i = 0; i <= settings.distanceMarkerCount; ++i) {
        // Posts 0, 5, 10 and so on are the tall ones, which also get the gold colour.
        const bool major = i % 5 == 0;
        const float height = major ? 2.4f : 1.4f;
        // The width is a quarter of the height, 0.6 for a tall post and 0.35 for a short one.
        // Raising the centre by half the height puts the foot on the ground line.
        WorldSprite(&world.transform(), "Marker_" + std::to_string(i), "Art/Vaping/marker.svg", {height * 0.25f, height},
                    {spacing * static_cast<float>(i), kGroundY + height * 0.5f, 0}, major ? Color{1, 0.79f, 0.26f, 1} : Color{1, 1, 1, 0.9f});
    }
    return world;
}

pw::ParticleSystem& BuildCloud(const Data_VapingSettings& settings) {
    GameObject& emitter = GameObject::Create("PlayerCloud");
    emitter.transform().localPosition = kEmitter;
    return emitter.AddComponent<pw::ParticleSystem>([&](pw::ParticleSystem& p) {
        p.maxParticles = settings.cloudMaxParticles;
        // No vapour may appear before the player exhales, so the system waits until it is started.
        p.playOnAwake = false;
        // Emission carries on until it is stopped, since how long a breath lasts is not known
        // beforehand.
        p.looping = true;
        p.shapeRadius = 0.15f;
        p.coneAngle = 10.0f;
        // Warm vapour rises a little as it slows.
        p.gravity = -0.15f;
        // The cloud values write a black start colour whose alpha is the cloud's opacity; the puffs
        // keep their own soft white and take only that opacity.
        p.materialColor = {0.97f, 0.97f, 1.0f, 1.0f};
        p.materialUsesParticleColor = false;
        // Puffs start nearly solid, drop to 0.6 opacity at 60% of their life and reach 0 at its
        // end, so they fade away instead of vanishing suddenly. They also turn slightly grey on
        // the way.
        p.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 0.95f}}, {0.6f, {0.92f, 0.92f, 0.95f, 0.6f}}, {1.0f, {0.8f, 0.8f, 0.85f, 0}}};
        // A puff grows from 0.5 to 1.8, which is 3.6 times its first size, so the stream widens
        // into a cloud as it ages.
        p.sizeOverLifetime.keys = {{0.0f, 0.5f}, {1.0f, 1.8f}};
    });
}

GameObject& BuildArrow(const pw::ParticleSystem& cloud) {
    // The cloud has to exist first, as its world position is read here once. The arrow is a root
    // object and would not follow an emitter moved later.
    pw::SpriteRenderer& arrow = WorldSprite(nullptr, "DirectionArrow", "Art/Vaping/arrow.svg", {2.4f, 1.2f}, cloud.transform().position());
    // Turns about its tail, which sits on the emitter.
    arrow.pivot = {0.0f, 0.5f};
    // Hidden from the start; the aim stage and the turn both receive the arrow.
    arrow.gameObject().SetActive(false);
    return arrow.gameObject();
}

pw::Camera& BuildCamera(const GameData& data, const Data_VapingSettings& settings) {
    GameObject& object = GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    // The sprites lie at z 0, so the camera stands back from them at z -10.
    object.transform().localPosition = {kCameraStartX, settings.camYPos, -10.0f};
    pw::Camera& camera = object.AddComponent<pw::Camera>();
    // Build reads this value back as the follow script's `minScale`, so it is also the closest
    // view the camera returns to.
    camera.orthographicSize = 5.0f;
    // Both the map data and the selected map may be missing, and they are checked in that order
    // before the colour is read. It is read once, so a map chosen later does not change this
    // camera.
    camera.backgroundColor = data.maps && data.maps->selectedMap ? data.maps->selectedMap->color_camBackground : kSky;
    return camera;
}

pw::Animator& CameraShake(pw::Camera& camera) {
    // The tweens follow one another without gaps: 0.05 s, then 0.07 s to 0.12, 0.07 s to 0.19 and
    // 0.1 s to 0.29. The offsets are relative, so the shake works wherever the camera stands, and
    // the last one is zero, so no shift is left behind. The state does not loop.
    return camera.gameObject().AddComponent<pw::Animator>([](pw::Animator& a) {
        a.AddState("Shake", {pw::AnimatorTween::Position({0.35f, 0.1f, 0}, 0.05f).Relative(),
                             pw::AnimatorTween::Position({-0.3f, -0.15f, 0}, 0.07f).Relative().After(0.05f),
                             pw::AnimatorTween::Position({0.2f, 0.1f, 0}, 0.07f).Relative().After(0.12f),
                             pw::AnimatorTween::Position({0, 0, 0}, 0.1f).Relative().After(0.19f)});
    });
}

} // namespace

VapingViews::Built VapingViews::Build(Transform& canvas, const GameData& data, const std::shared_ptr<Data_VapingSettings>& settingsAsset) {
    // Dereferenced without a check: the caller must pass loaded settings.
    const Data_VapingSettings& settings = *settingsAsset;
    Built built;
    // The world side comes first because the rest depends on it: the arrow reads the cloud's
    // position, the shake and follow scripts sit on the camera, and the stages are given the cloud
    // and the arrow.
    GameObject& world = BuildWorld(settings);
    pw::ParticleSystem& cloud = BuildCloud(settings);
    GameObject& arrow = BuildArrow(cloud);
    pw::Camera& camera = BuildCamera(data, settings);
    pw::Animator& shake = CameraShake(camera);
    CameraScript& follow = camera.gameObject().AddComponent<CameraScript>([&](CameraScript& c) {
        c.MainCamera = &camera;
        c.VapeSmoke = &cloud;
        // Taken from the camera instead of repeating the number, so the follow script's lower
        // limit matches the starting view.
        c.minScale = camera.orthographicSize;
        c.maxScale = settings.maxScale;
        c.camYPos = settings.camYPos;
        c.xOffset = settings.xOffset;
    });

    LiquidFillManager& refill = BuildRefill(canvas, data, settings);
    InhaleParts inhale = BuildInhale(canvas, data, settings);
    // These links complete what BuildInhale could not set itself.
    inhale.inhale->CamAnim = &shake;
    inhale.inhale->Cam = &camera;
    inhale.inhale->VapeSmoke = &cloud;
    inhale.inhale->Script_Refill = &refill;
    ExhaleDirectionManager& aim = BuildAim(canvas, arrow, cloud, settings);
    ExhaleManager& exhale = BuildExhale(canvas, data, cloud, settings);
    KeepUpSpeedManager& keepUp = BuildKeepUpSpeed(canvas, cloud, settings);
    // The cough window stays above every view.
    inhale.gameOver->transform().SetAsLastSibling();

    // The hub holds the manager, the turn and the event wiring. It is separate from the stage
    // cards, so switching stages on and off does not stop the code that runs them.
    GameObject& hub = UIBuilder::CreateNode(canvas, "Vaping");
    VapingManager& vaping = hub.AddComponent<VapingManager>([&](VapingManager& m) {
        m.itemData = data.inventory;
        m.S_Inhale = inhale.inhale;
        m.S_ExhaleDirection = &aim;
        m.S_Exhale = &exhale;
        m.SkillData = data.skills;
        m.PlayerVapeSmoke = &cloud;
    });
    // VapingManager needs the exhale stage and the exhale stage needs VapingManager, so one
    // direction can only be filled in once both exist.
    exhale.Script_Inhale = inhale.inhale;
    exhale.Script_Vaping = &vaping;
    VapingTurn& turn = hub.AddComponent<VapingTurn>([&](VapingTurn& t) {
        t.Script_Vaping = &vaping;
        t.Stage_Liquid = &refill;
        t.Stage_Inhale = inhale.inhale;
        t.Stage_Direction = &aim;
        t.Stage_Exhale = &exhale;
        t.Stage_KeepUpSpeed = &keepUp;
        t.CloudCamera = &follow;
        t.DirectionArrow = &arrow;
        t.GameOverWindow = inhale.gameOver;
    });
    // The stages report by event name and the turn reacts, so these strings must match the names
    // the events are raised with. "ChosenDirection" is registered twice: for the turn, and to
    // bring back the exhale panel.
    hub.AddComponent<pw::UIWiring>([&](pw::UIWiring& w) {
        w.Call("FinishedPouring", turn, &VapingTurn::FinishedPouring)
            .Call("FinishedInhaling", turn, &VapingTurn::FinishedInhaling)
            .Call("ChosenDirection", turn, &VapingTurn::ChosenDirection)
            .Call("ChosenDirection",
                  [card = pw::Ref<GameObject>(&exhale.gameObject())] {
                      // The previous exhale hid the panel on release, so without this a second
                      // round would show an empty stage.
                      if (GameObject* c = card.Get()) ShowExhalePanel(*c, true);
                  })
            .Call("CompletedExhaling", turn, &VapingTurn::CompletedExhaling)
            .Call("GameCompleted", turn, &VapingTurn::GameCompleted);
    });
    // Looked up by name and dereferenced at once, so BuildExhale must already have run and its
    // indicator must keep this name.
    EventSystem_2& exhaleHold = HoldControl(*canvas.gameObject().FindDeep(kExhaleButton));
    // The vapour takes the colour of what was poured, washed out towards white as vapour is, so
    // that even a dark liquid blows a cloud that stands out against the sky.
    exhaleHold.PointerUp.AddListener([cloudRef = pw::Ref<pw::ParticleSystem>(&cloud), inventory = data.inventory] {
        // The cloud is held as a Ref and looked up on each release, so the listener does nothing
        // once the cloud is gone.
        pw::ParticleSystem* smoke = cloudRef.Get();
        if (!smoke || !inventory) return;
        // Read at the moment of release rather than when the views are built, because the tank may
        // have been filled with another liquid since.
        const pw::Color liquid = SelectedVape::TankOf(inventory.get(), "VapingViews")->liquidColor;
        // A channel of 0.2 becomes 1 + (0.2 - 1) * 0.45 = 0.64, and even 0 gives 0.55, so the
        // darkest liquid still leaves a light cloud. Alpha stays 1 because the opacity comes from
        // the start colour.
        smoke->materialColor = {Lerp(1.0f, liquid.r, kVapourTint), Lerp(1.0f, liquid.g, kVapourTint),
                                Lerp(1.0f, liquid.b, kVapourTint), 1.0f};
    });
    Calls(exhaleHold.PointerDown, turn, &VapingTurn::PressExhale);
    // Added between the tinting and the hiding of the panel, so the release has three listeners on
    // the same control.
    Calls(exhaleHold.PointerUp, turn, &VapingTurn::ReleaseExhale);
    exhaleHold.PointerUp.AddListener([card = pw::Ref<GameObject>(&exhale.gameObject())] {
        if (GameObject* c = card.Get()) ShowExhalePanel(*c, false);
    });
    // The cough window is already inactive at this point, so FindDeep has to reach inactive
    // objects as well. The button must exist, since the result is used without a check.
    Calls(canvas.gameObject().FindDeep(kCloseGameOver)->GetComponent<Button>()->onClick, turn, &VapingTurn::CloseGameOver);

    // Done last, after the lookups and wiring above. The hub is not in the list, so the manager
    // and the turn stay active with no stage showing.
    for (pw::Component* stage : std::initializer_list<pw::Component*>{&refill, inhale.inhale, &aim, &exhale, &keepUp}) {
        stage->gameObject().SetActive(false);
    }

    // The result holds plain pointers to objects owned by the scene and the canvas, so they are
    // valid only as long as those objects live.
    built.vaping = &vaping;
    built.turn = &turn;
    built.refill = &refill;
    built.inhale = inhale.inhale;
    built.aim = &aim;
    built.exhale = &exhale;
    built.keepUpSpeed = &keepUp;
    built.cloudCamera = &follow;
    built.cloud = &cloud;
    built.camera = &camera;
    built.cameraAnimator = &shake;
    built.world = &world;
    built.directionArrow = &arrow;
    built.gameOverWindow = inhale.gameOver;
    return built;
}
