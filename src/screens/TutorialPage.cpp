/*
 * Builds the tutorial's bubble and speech cloud over the home screen and connects the stages of
 * one asset to them. Each stage gets listeners that place the cloud, light up a navigation tab and
 * run its commands; TutorialManager receives the stages and the two views. Pages opening and
 * closing drive the flow: opening one ends the stages it completes and queues those it starts,
 * closing one closes the stage on show. Progress is kept in PlayerPrefs under each stage's key,
 * where this code reads 0 as not started and 1 as under way.
 */
#include "screens/TutorialPage.h"

#include <memory>
#include <string>

#include "core/Data_InventoryManager.h"
#include "core/Data_Vape.h"
#include "core/ItemType.h"
#include "guidance/Data_TutorialStages.h"
#include "guidance/TutorialManager.h"
#include "guidance/TutorialPopupYield.h"
#include "guidance/UIBlink.h"
#include "home/C_GameEvent.h"
#include "home/C_GameEventListener.h"
#include "home/C_UISystem.h"
#include "home/C_UIWindow.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWiring.h"
#include "screens/HomeShell.h"

namespace {

using pw::Button;
using pw::GameObject;
using pw::Image;
using pw::PlayerPrefs;
using pw::RectTransform;
using pw::Theme;
using pw::UIBuilder;
using pw::Vector2;
using Place = Data_TutorialStages::Place;

// These two keys link the shop tutorial to the vape-build tips in FinishShopping. The first has to
// match the prefKey of its stage, or the explanation isn't recognised when it is on screen.
constexpr const char* kShopExplanationKey = "b_shopExplanation";
constexpr const char* kBuildVapeKey = "build_vape";
constexpr Vector2 kCloudSize{504, 212};
// The cloud's top edge just under the top bar, or its bottom edge just over the navigation bar.
constexpr float kTopY = HomeShell::kTopBarHeight + HomeShell::kEdge - 6;
// Negative because it is measured upwards from the bottom edge, where the cloud is anchored in
// this position.
constexpr float kBottomY = -(HomeShell::kNavBarHeight + HomeShell::kEdge + 8);
constexpr float kBubbleSize = 64;
// In the page title's band, left of any title and right of the home page's Spin button.
constexpr Vector2 kBubblePosition{150, HomeShell::kTopBarHeight + HomeShell::kEdge + 4};

Image& Picture(pw::Transform& parent, const std::string& name, const std::string& art, Vector2 size, pw::Color tint) {
    Image& picture = UIBuilder::CreatePanel(parent, name, tint, 0);
    picture.sprite = {"Art/UI/" + art + ".svg"};
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    RectTransform::Of(picture.gameObject()).Place({0.5f, 0.5f}, size);
    return picture;
}

// Anchor and offset change together, so the cloud can move from one edge to the other between
// stages. Any place other than top counts as bottom.
void PlaceCloud(RectTransform& cloud, Place place) {
    if (place == Place::top) cloud.Place({0.5f, 0}, kCloudSize, {0, kTopY});
    else cloud.Place({0.5f, 1}, kCloudSize, {0, kBottomY});
}

// Filled by BuildBubble and BuildCloud and read while the page is being built, so both have to run
// before WireStage, which needs cloudCard. Whatever lives longer gets a Ref made from these
// pointers.
struct Views {
    pw::UIView* bubble = nullptr;
    pw::UIView* cloud = nullptr;
    RectTransform* cloudCard = nullptr;
    pw::Text* text = nullptr;
    Button* bubbleButton = nullptr;
    Button* ok = nullptr;
    Button* close = nullptr;
};

// The bubble: a round teal button with the cloud and a coral dot that says there is something to read.
void BuildBubble(GameObject& root, Views& views) {
    GameObject& object = UIBuilder::CreateNode(root.transform(), "Window_CloudNotif");
    RectTransform::Of(object).Place({0, 0}, {kBubbleSize, kBubbleSize}, kBubblePosition);
    views.bubble = &object.AddComponent<pw::UIView>([](pw::UIView& v) {
        v.showTransition = {pw::ViewAnimation::Scale, 0.25f, pw::Ease::OutBack, pw::SlideEdge::Bottom};
        // Not a pop-up: the back action goes past it to the page.
        v.closeOnBack = false;
    });
    Button& button = UIBuilder::CreateButton(object.transform(), "Button_TutorialBubble", "", Theme::Secondary);
    RectTransform::Of(button.gameObject()).Stretch(0, 0, 0, 0);
    // Half the side length, 32 of 64, turns the square button into a circle.
    button.gameObject().GetComponent<Image>()->cornerRadius = kBubbleSize / 2;
    Picture(button.transform(), "Icon", "cloud", {42, 42}, Theme::Text);
    Image& dot = UIBuilder::CreatePanel(button.transform(), "Dot", Theme::Accent, 10);
    // The dot lies over the button's corner and sticks out by 2, so it lets taps through to the
    // button.
    dot.raycastTarget = false;
    RectTransform::Of(dot.gameObject()).Place({1, 0}, {20, 20}, {2, -2});
    views.bubbleButton = &button;
    // Hidden at the start; the manager gets the view as Window_CloudNotif.
    object.SetActive(false);
}

// The speech cloud: a teal-rimmed card with the guide's face, the stage's text, a close cross and
// "Got it". It stands alone (no dim), so the control a stage asks for stays in reach beside it,
// while the card itself catches every tap on it.
void BuildCloud(GameObject& root, Views& views) {
    GameObject& object = UIBuilder::CreateNode(root.transform(), "Window_Cloud");
    views.cloud = &object.AddComponent<pw::UIView>([](pw::UIView& v) {
        v.showTransition = {pw::ViewAnimation::Scale, 0.22f, pw::Ease::OutBack, pw::SlideEdge::Bottom};
    });
    Image& rim = UIBuilder::CreatePanel(object.transform(), "Card_Tutorial", Theme::Secondary, Theme::PanelRadius + 4);
    // PlaceCloud moves this rim and everything in it, while the window node that carries the
    // UIView stays where it is.
    views.cloudCard = &RectTransform::Of(rim.gameObject());
    PlaceCloud(*views.cloudCard, Place::top);
    Image& card = UIBuilder::CreatePanel(rim.transform(), "Card", Theme::PanelRaised, Theme::PanelRadius);
    // The inner card leaves 4 of the rim free on each side, which is the coloured border. The
    // rim's corner radius is larger by the same 4, so both curves run parallel.
    RectTransform::Of(card.gameObject()).Stretch(4, 4, 4, 4);
    Image& face = UIBuilder::CreatePanel(card.transform(), "Guide", Theme::Secondary, 42);
    face.raycastTarget = false;
    RectTransform::Of(face.gameObject()).Place({0, 0}, {84, 84}, {18, 18});
    Picture(face.transform(), "Icon", "cloud", {60, 60}, Theme::Text);
    pw::Text& text = UIBuilder::CreateLabel(card.transform(), "Text_Tutorial", "", Theme::BodySize - 2, Theme::Text, pw::TextAlignment::Left);
    text.autoSize = true;
    text.fontSizeMin = 16;
    // The insets keep the text clear of its neighbours: the face ends at 18 + 84 = 102 on the
    // left, the cross takes 48 + 8 = 56 on the right, and the button takes 62 + 14 = 76 at the
    // bottom.
    RectTransform::Of(text.gameObject()).Stretch(118, 16, 68, 84);
    views.text = &text;
    views.ok = &UIBuilder::CreateButton(card.transform(), "Button_TutorialOk", "Got it", Theme::Accent);
    RectTransform::Of(views.ok->gameObject()).Place({1, 1}, {180, 62}, {-16, -14});
    views.close = &UIBuilder::CreateButton(card.transform(), "Button_CloseTutorial", "", Theme::Panel);
    views.close->gameObject().GetComponent<Image>()->cornerRadius = 24;
    RectTransform::Of(views.close->gameObject()).Place({1, 0}, {48, 48}, {-8, 8});
    Picture(views.close->transform(), "Icon", "close", {26, 26}, Theme::TextMuted);
    object.SetActive(false);
}

// A blink on the navigation tab `tab`, shared by every stage that lights it up.
UIBlink* TabBlink(GameObject& homeCanvas, const std::string& tab) {
    // The tab is found by its node path, so renaming the bar, a tab button or its Glow node breaks
    // the highlight.
    GameObject* glow = homeCanvas.Find("NavBar/Button_Nav_" + tab + "/Glow");
    if (!glow) {
        pw::Debug::LogError(std::string(TutorialPage::kStagesAsset) + ": no navigation tab '" + tab + "' to highlight");
        // A wrong tab name costs the stage its highlight and nothing more: WireStage skips that
        // part and still connects the placing and the commands.
        return nullptr;
    }
    // Two stages may name the same tab. A second UIBlink on the same image would work against the
    // first, so the existing one is used again.
    if (UIBlink* existing = glow->GetComponent<UIBlink>()) return existing;
    return &glow->AddComponent<UIBlink>([glow](UIBlink& b) {
        b.ImageToBlink = pw::Ref<Image>(glow->GetComponent<Image>());
        b.HighlightColor = WithAlpha(Theme::Accent, 0.6f);
        b.blinkSpeed = 1.5f;
    });
}

void WireStage(const Data_TutorialStages::Stage& stage, TutorialManager& tutorial, const Views& views, GameObject& homeCanvas) {
    // The listeners below go into lists owned by the stage's info, not by the canvas. They
    // therefore hold Refs, and copies of the place and the command, and do nothing once their
    // object is gone.
    const pw::Ref<TutorialManager> manager(&tutorial);
    const pw::Ref<RectTransform> card(views.cloudCard);
    const Place place = stage.place;
    stage.info->actions.AddListener([card, place] {
        if (RectTransform* c = card.Get()) PlaceCloud(*c, place);
    });
    if (!stage.highlight.empty()) {
        // The blink starts with the stage's opening actions and stops with its closing ones, so a
        // stage has to be closed for its tab to go dark again.
        if (UIBlink* blink = TabBlink(homeCanvas, stage.highlight)) {
            const pw::Ref<UIBlink> glow(blink);
            stage.info->actions.AddListener([glow] {
                if (UIBlink* b = glow.Get()) b->StartHighlight();
            });
            stage.info->actions_close.AddListener([glow] {
                if (UIBlink* b = glow.Get()) b->StopHighlight();
            });
        }
    }
    // Each pair joins the commands read from the asset with the event list they go to, so one loop
    // serves both opening and closing. The commands are added after the placing and the highlight.
    for (const auto& [commands, list] : {std::pair{&stage.actions, &stage.info->actions}, std::pair{&stage.actions_close, &stage.info->actions_close}}) {
        for (const Data_TutorialStages::Command& command : *commands) {
            list->AddListener([manager, command] {
                if (TutorialManager* t = manager.Get()) command.Run(*t);
            });
        }
    }
}

bool Owns(const Data_InventoryManager& store, ItemType kind) {
    // The inventory is looked up by the kind's name. A missing entry and an empty one both mean
    // there is none in store, and the search goes on in the vapes.
    if (const auto* items = store.inventoryItems.Find(ToString(kind)); items && !items->empty()) return true;
    for (const auto& vape : store.player_vapes) {
        for (const auto& [key, slot] : vape->ItemSlots) {
            // A part fitted into a vape counts as owned too: with no tank in the inventory but one
            // in a vape's tank slot, the answer is still true. An empty slot doesn't count.
            if (slot.slotType == kind && slot.item) return true;
        }
    }
    return false;
}

// Whether the player owns what a first vape needs: mod, tank, battery, liquid, and a coil head or a coil.
bool OwnsFirstVapeParts(const Data_InventoryManager& store) {
    // All four kinds are required, so the first one missing settles the answer.
    for (ItemType kind : {ItemType::mod, ItemType::tank, ItemType::battery, ItemType::liquid}) {
        if (!Owns(store, kind)) return false;
    }
    return Owns(store, ItemType::coilhead) || Owns(store, ItemType::coil);
}

// Once the parts are bought the shop tutorial is over, whether or not its explanation is still up
// (read and closed counts as still going); the vape-build tips take over.
void FinishShopping(TutorialManager& tutorial) {
    if (!tutorial.itemData || !OwnsFirstVapeParts(*tutorial.itemData)) return;
    // This runs on each opening of Shop or Home and on each refresh of the player info. Once
    // build_vape has left 0 the hand-over is done, and further calls stop here.
    if (PlayerPrefs::GetInt(kBuildVapeKey) != 0) return;
    // Closed before its progress changes, so the explanation doesn't stay on screen after the shop
    // tutorial has ended.
    if (const auto* shown = tutorial.ShownStage(); shown && shown->prefKey == kShopExplanationKey) tutorial.A_CloseShown();
    // A player may own the parts before the explanation was ever queued. Queuing it first lets
    // that case take the same way through CompleteBuyTutorial as the usual one.
    if (PlayerPrefs::GetInt(kShopExplanationKey) == 0) tutorial.SetStageToShow(kShopExplanationKey);
    tutorial.CompleteBuyTutorial();
    // The value was 0 above, so this second read shows whether the calls in between moved it to 1.
    // If they didn't, the build tips aren't started.
    if (PlayerPrefs::GetInt(kBuildVapeKey) != 1) return;
    tutorial.SetVapeBuildTips(1);
    tutorial.RefreshQueue();
}

// What a page's opening does to the stages that name it.
void PageOpened(TutorialManager& tutorial, const Data_TutorialStages& stages, const std::string& page) {
    // Endings are handled before beginnings. A stage that names the same page for both is at 0 in
    // this first loop and gets skipped, then is queued by the second loop; it ends the next time
    // the page opens, not at once.
    for (const auto& stage : stages.stages) {
        if (stage.doneOn != page || PlayerPrefs::GetInt(stage.info->prefKey) != 1) continue;
        // The stage is taken off the screen before it is removed for good, so its closing actions,
        // such as stopping a tab's blink, belong to a stage that is still listed.
        if (tutorial.ShownStage() == stage.info.get()) tutorial.A_CloseShown();
        tutorial.RemoveStageFromShow_permanent(stage.info->prefKey);
    }
    // The queue is refreshed once after all stages are in, so the choice of what to show sees the
    // whole set and not just the first one added.
    bool queued = false;
    for (const auto& stage : stages.stages) {
        if (stage.openOn != page || PlayerPrefs::GetInt(stage.info->prefKey) != 0) continue;
        tutorial.SetStageToShow(stage.info->prefKey);
        queued = true;
    }
    if (queued) tutorial.RefreshQueue();
    if (page == "Shop" || page == "Home") FinishShopping(tutorial);
    // Comes after FinishShopping, which may just have switched the build tips on.
    if (page == "Home") tutorial.RecheckVapeBuildTips();
}

} // namespace

void TutorialPage::Build(GameObject& homeCanvas, const GameData& data, C_UISystem& system) {
    // The listeners for opening pages capture this pointer, which keeps the stages loaded for as
    // long as those listeners exist.
    const auto stages = pw::Resources::Load<Data_TutorialStages>(kStagesAsset);
    GameObject& root = UIBuilder::CreateNode(homeCanvas.transform(), "Tutorial");
    Views views;
    BuildBubble(root, views);
    BuildCloud(root, views);

    TutorialManager& tutorial = root.AddComponent<TutorialManager>([&](TutorialManager& t) {
        t.Text = pw::Ref<pw::Text>(views.text);
        t.Window_CloudNotif = pw::Ref<pw::UIView>(views.bubble);
        t.Window_Cloud = pw::Ref<pw::UIView>(views.cloud);
        t.itemData = data.inventory;
    });
    for (const auto& stage : stages->stages) {
        // Each stage is connected before the manager learns of it, so a listed stage already has
        // its listeners. The manager's list keeps the asset's order.
        WireStage(stage, tutorial, views, homeCanvas);
        tutorial.allStages.push_back(stage.info);
    }

    const pw::Ref<TutorialManager> manager(&tutorial);
    root.AddComponent<TutorialPopupYield>().tutorial = manager;
    // "Got it", the cross and the back action share this one handler, so all three ways of closing
    // have the same effect on progress.
    const auto closeShown = [manager] {
        if (TutorialManager* t = manager.Get()) t->A_CloseShown();
    };
    views.ok->onClick.AddListener(closeShown);
    views.close->onClick.AddListener(closeShown);
    views.cloud->onBackAction.AddListener(closeShown);
    views.bubbleButton->onClick.AddListener([manager] {
        if (TutorialManager* t = manager.Get()) t->ShowListed(true);
    });

    // Leaving a page closes the stage shown on it: the player has moved on.
    const pw::Ref<pw::UIView> cloud(views.cloud);
    // Windows have to be in this list before Build runs; one added later gets no listeners, and
    // its opening neither starts nor ends a stage.
    for (const pw::Ref<C_UIWindow>& ref : system.assignOnly_Windows) {
        C_UIWindow* window = ref.Get();
        if (!window) continue;
        window->Events_close.AddListener([manager, cloud] {
            TutorialManager* t = manager.Get();
            pw::UIView* c = cloud.Get();
            // Without a visible cloud there is nothing to close, and a page change leaves the
            // tutorial alone.
            if (t && c && c->IsVisible()) t->A_CloseShown();
        });
        // The window's type is copied as the page name and compared with openOn and doneOn, so the
        // names in the asset have to match it exactly.
        window->Events_open.AddListener([manager, stages, page = window->type] {
            if (TutorialManager* t = manager.Get()) PageOpened(*t, *stages, page);
        });
    }
    // Parts can be bought while the shop stays open, so a change in the player's info triggers the
    // check too, not just the opening of a page.
    root.AddComponent<pw::UIWiring>().Call("Refresh_PlayerInfo", [manager] {
        if (TutorialManager* t = manager.Get()) FinishShopping(*t);
    });

    // A reset of the preferences starts the tutorial over at once.
    C_GameEventListener& reset = root.AddComponent<C_GameEventListener>([](C_GameEventListener& l) {
        l.Event = pw::Resources::Load<C_GameEvent>("GameEvents/PreferencesReset");
    });
    reset.Response.AddListener([manager] {
        if (TutorialManager* t = manager.Get()) t->A_StartOver();
    });
}

// Goes by the keys in the stages asset, without a manager of its own, so Build needn't have run
// first.
void TutorialPage::FinishTutorial() {
    TutorialManager::FinishStages(pw::Resources::Load<Data_TutorialStages>(kStagesAsset)->Keys());
}
