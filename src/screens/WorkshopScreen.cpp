#include "screens/WorkshopScreen.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/BasicSceneManager.h"
#include "core/Data_InventoryManager.h"
#include "core/Item_Coil.h"
#include "core/Item_Wire.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BackNavigation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIWiring.h"
#include "screens/HomeScreen.h"
#include "workshop/MiniGameManager_CoilTwisting.h"
#include "workshop/UIView_MinigameCompleted.h"

using pw::Button;
using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;

namespace {

constexpr int kCanvasOrder = 5;
// The wrap slides this far either side of the centre line; the ratings below are what a steady tap
// reaches. A wire of twist difficulty 3 crosses the whole range in about two thirds of a second for a
// beginner, so each "Perfect!" (within 0.08) is a window of roughly 50 ms.
constexpr float kWrapRange = 1.0f;
constexpr int kWrapsPerCoil = 6;
// The wire's side picture is drawn across a square; turned upright it makes one wrap.
constexpr float kWrapSize = 1.5f;
constexpr float kWrapTurn = 90.0f;
constexpr float kCoilStartX = 1.2f;
constexpr float kGuideWidth = 6.0f;
// The XP bar is full at the most a wire of the catalogue pays for a perfect coil.
constexpr float kResultXPBar = 80.0f;
// Where a coil without a slot chosen in the vape inventory goes.
constexpr const char* kDefaultCoilSlot = "coil_1";

std::vector<MiniGameManager_CoilTwisting::Rating> Ratings() {
    return {{"Perfect!", 0.08f, 100.0f, Theme::Gold},
            {"Great", 0.2f, 75.0f, Theme::Success},
            {"Good", 0.4f, 50.0f, Theme::Secondary},
            {"Sloppy", 0.7f, 25.0f, Theme::Accent},
            {"Miss", 1e9f, 0.0f, Theme::Danger}};
}

// Headings and counts stand out from the body text.
Text& Bold(Text& label) {
    label.bold = true;
    return label;
}

// The pending step of the vape inventory names the vape and the coil slot; it is used once.
void TakePendingStep(Data_InventoryManager& inventory) {
    if (pw::PlayerPrefs::GetInt("Selected_WorkshopMinigame", 0) == 1) {
        inventory.selected_VapeIndex = pw::PlayerPrefs::GetInt("Selected_TwistCoils_SelectedVape", 0);
        inventory.selected_SlotKey = pw::PlayerPrefs::GetString("Selected_TwistCoils_SlotKey", kDefaultCoilSlot);
        pw::PlayerPrefs::SetInt("Selected_WorkshopMinigame", 0);
    }
    if (inventory.selected_SlotKey.rfind("coil_", 0) != 0) inventory.selected_SlotKey = kDefaultCoilSlot;
}

pw::Camera& BuildCamera() {
    GameObject& object = GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    object.transform().localPosition = {0.0f, 0.0f, -10.0f};
    pw::Camera& camera = object.AddComponent<pw::Camera>();
    camera.orthographicSize = 5.0f;
    camera.backgroundColor = Theme::Background;
    return camera;
}

// A band across the screen at a height, as the guides the wraps are measured against.
void Guide(const std::string& name, float y, float height, pw::Color color) {
    GameObject& line = GameObject::Create(name);
    line.transform().localPosition = {0.0f, y, 0.0f};
    pw::SpriteRenderer& picture = line.AddComponent<pw::SpriteRenderer>();
    picture.sprite = pw::SpriteRef{"Art/UI/white.svg"};
    picture.size = {kGuideWidth, height};
    picture.color = color;
}

MiniGameManager_CoilTwisting& BuildTwisting(const GameData& data, pw::Transform& hud) {
    Guide("Guide_Centre", 0.0f, 0.04f, Theme::Gold);
    Guide("Guide_Top", kWrapRange, 0.02f, Theme::PanelBorder);
    Guide("Guide_Bottom", -kWrapRange, 0.02f, Theme::PanelBorder);
    GameObject& parent = GameObject::Create("CoilParent");
    GameObject& wrap = GameObject::Create("Wrap");
    pw::SpriteRenderer& picture = wrap.AddComponent<pw::SpriteRenderer>();
    picture.size = {kWrapSize, kWrapSize};
    picture.sortingOrder = 1;
    wrap.SetActive(false);

    Text& count = Bold(UIBuilder::CreateLabel(hud, "CoilCountTxt", "", Theme::TitleSize, Theme::Text));
    RectTransform::Of(count.gameObject()).Place({0.5f, 0}, {400, 60}, {0, 150});
    Text& rating = Bold(UIBuilder::CreateLabel(hud, "RatingTxt", "", Theme::TitleSize + 8, Theme::Gold));
    RectTransform::Of(rating.gameObject()).Place({0.5f, 0}, {480, 70}, {0, 220});
    // Each rating pops in large and settles, so a run of presses reads as a run of flashes.
    pw::Animator& flash = rating.gameObject().AddComponent<pw::Animator>();
    flash.AddState("Open", {pw::AnimatorTween::Scale({1, 1, 1}, 0.25f).From(pw::Vector3{1.35f, 1.35f, 1})});

    GameObject& game = GameObject::Create("MiniGame_CoilTwisting");
    game.SetActive(false);
    return game.AddComponent<MiniGameManager_CoilTwisting>([&](MiniGameManager_CoilTwisting& g) {
        g.itemData = data.inventory;
        g.data_skill = data.skills;
        g.CoilParent = pw::Ref<GameObject>(&parent);
        g.Template_Coil = pw::Ref<GameObject>(&wrap);
        g.minY = -kWrapRange;
        g.maxY = kWrapRange;
        g.minX = kCoilStartX;
        g.maxCoilCount = kWrapsPerCoil;
        g.coilRotation = kWrapTurn;
        g.ratings = Ratings();
        g.CoilCountTxt = pw::Ref<Text>(&count);
        g.RatingTxt = pw::Ref<Text>(&rating);
        g.RatingAnim = pw::Ref<pw::Animator>(&flash);
    });
}

// The owned wires, one button each; a tap takes the wire out of the inventory and starts the twist.
void FillWires(pw::Transform& list, const GameData& data, const std::function<void(std::shared_ptr<Item_Wire>)>& pick) {
    for (int i = list.childCount() - 1; i >= 0; --i) GameObject::Destroy(&list.GetChild(i)->gameObject());
    const Data_InventoryManager::ItemList* wires = data.inventory ? data.inventory->inventoryItems.Find("wire") : nullptr;
    float y = 0.0f;
    if (wires) {
        for (const auto& item : *wires) {
            auto wire = std::dynamic_pointer_cast<Item_Wire>(item);
            if (!wire) continue;
            Button& button = UIBuilder::CreateButton(list, "ItemSlot", wire->name, Theme::PanelRaised, Theme::Text);
            RectTransform::Of(button.gameObject()).Place({0.5f, 0}, {440, Theme::ButtonHeight + 16}, {0, y});
            button.onClick.AddListener([pick, weak = std::weak_ptr<Item_Wire>(wire)] {
                if (auto w = weak.lock()) pick(w);
            });
            y += Theme::ButtonHeight + 32;
        }
    }
    if (y == 0.0f) {
        Text& none = UIBuilder::CreateLabel(list, "Text_NoWires", "No wire to twist. Buy one in the shop.", Theme::BodySize, Theme::TextMuted);
        RectTransform::Of(none.gameObject()).Place({0.5f, 0}, {440, 120}, {0, 0});
    }
}

// One result line: its name, the bar and the bar's number.
pw::Slider& ResultBar(pw::Transform& card, const std::string& name, const std::string& caption, float top, float max,
                      pw::Color fill, pw::Ref<Text>& number) {
    Text& label = UIBuilder::CreateLabel(card, "Text_" + name + "Caption", caption, Theme::BodySize, Theme::TextMuted,
                                         pw::TextAlignment::Left);
    RectTransform::Of(label.gameObject()).Place({0, 0}, {140, 40}, {32, top});
    pw::Slider& bar = GameObject::Create("Bar_" + name, &card).AddComponent<pw::Slider>();
    RectTransform::Of(bar.gameObject()).Place({0, 0}, {230, 22}, {172, top + 9});
    bar.SetMaxValue(max);
    bar.fillColor = fill;
    Text& value = Bold(UIBuilder::CreateLabel(card, "Text_" + name, "", Theme::BodySize, Theme::Text, pw::TextAlignment::Right));
    RectTransform::Of(value.gameObject()).Place({0, 0}, {70, 40}, {408, top});
    number = pw::Ref<Text>(&value);
    return bar;
}

// The result card: score, XP and quality of the coil, and the control that closes it.
UIView_MinigameCompleted& BuildResult(pw::Transform& canvas, const GameData& data, BasicSceneManager& sceneManager) {
    Image& card = UIBuilder::CreatePanel(canvas, "Window_MinigameCompleted", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(card.gameObject()).Place({0.5f, 0.5f}, {500, 480});
    Text& heading = Bold(UIBuilder::CreateLabel(card.transform(), "Text_ResultTitle", "Coil twisted!", Theme::TitleSize, Theme::Gold));
    RectTransform::Of(heading.gameObject()).Place({0.5f, 0}, {460, 70}, {0, 40});
    Button& close = UIBuilder::CreateButton(card.transform(), "Button_CloseResult", "Done", Theme::Accent);
    RectTransform::Of(close.gameObject()).Place({0.5f, 1}, {360, Theme::ButtonHeight + 16}, {0, -70});
    UIView_MinigameCompleted& view = card.gameObject().AddComponent<UIView_MinigameCompleted>([&](UIView_MinigameCompleted& v) {
        v.progress_score = pw::Ref<pw::Slider>(&ResultBar(card.transform(), "Score", "Score", 140, 100, Theme::Gold, v.text_score));
        v.progress_xp = pw::Ref<pw::Slider>(&ResultBar(card.transform(), "XP", "XP", 200, kResultXPBar, Theme::Secondary, v.text_xp));
        v.progress_quality = pw::Ref<pw::Slider>(&ResultBar(card.transform(), "Quality", "Quality", 260, 100, Theme::Accent, v.text_quality));
        v.basicSceneManager = pw::Ref<BasicSceneManager>(&sceneManager);
        v.data_Skill = data.skills;
    });
    card.gameObject().SetActive(false);
    return view;
}

} // namespace

void WorkshopScreen::Build(pw::Scene&, const GameData& data, BasicSceneManager& sceneManager) {
    if (data.inventory) TakePendingStep(*data.inventory);
    BuildCamera();
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas_Workshop", kCanvasOrder);
    Text& title = Bold(UIBuilder::CreateLabel(canvas.transform(), "Text_Title", "Workshop", Theme::TitleSize, Theme::Text));
    RectTransform::Of(title.gameObject()).Place({0.5f, 0}, {240, 70}, {0, 60});
    Button& back = UIBuilder::CreateButton(canvas.transform(), "Button_WorkshopBack", "Back", Theme::Secondary);
    RectTransform::Of(back.gameObject()).Place({0, 0}, {140, Theme::ButtonHeight}, {Theme::Margin, 60});

    GameObject& hud = UIBuilder::CreateNode(canvas.transform(), "Content_CoilMinigame");
    RectTransform::Of(hud).Stretch();
    MiniGameManager_CoilTwisting& game = BuildTwisting(data, hud.transform());
    Button& stop = UIBuilder::CreateButton(hud.transform(), "Button_StopCoil", "STOP", Theme::Accent);
    RectTransform::Of(stop.gameObject()).SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(stop.gameObject()).SetOffsets({Theme::Margin * 2, -260}, {-Theme::Margin * 2, -80});
    hud.SetActive(false);

    Image& picker = UIBuilder::CreatePanel(canvas.transform(), "Window_InventoryItems", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(picker.gameObject()).Place({0.5f, 0.5f}, {500, 640});
    Text& pickTitle = Bold(UIBuilder::CreateLabel(picker.transform(), "Text_InventoryItems_Title", "Choose a wire", Theme::TitleSize - 4,
                            Theme::Text));
    RectTransform::Of(pickTitle.gameObject()).Place({0.5f, 0}, {460, 60}, {0, 50});
    GameObject& list = UIBuilder::CreateNode(picker.transform(), "Parent_ItemSlotsContent");
    RectTransform::Of(list).Stretch(0, 130, 0, 0);

    UIView_MinigameCompleted& completed = BuildResult(canvas.transform(), data, sceneManager);
    game.UIView_Completed = pw::Ref<UIView_MinigameCompleted>(&completed);
    Image& result = *completed.gameObject().GetComponent<Image>();
    Button& close = *result.gameObject().Find("Button_CloseResult")->GetComponent<Button>();
    result.gameObject().SetActive(false);

    const pw::Ref<MiniGameManager_CoilTwisting> gameRef(&game);
    const pw::Ref<GameObject> hudRef(&hud), pickerRef(&picker.gameObject()), resultRef(&result.gameObject());
    const auto inventory = data.inventory;
    const auto pick = [gameRef, hudRef, pickerRef, inventory](std::shared_ptr<Item_Wire> wire) {
        MiniGameManager_CoilTwisting* g = gameRef.Get();
        if (!g || !inventory) return;
        // The wire is spent the moment the twist starts, whatever happens to the twist.
        inventory->DeleteItem_Inventory(wire);
        g->CloseMinigame();
        g->selected_wire = std::move(wire);
        if (GameObject* p = pickerRef.Get()) p->SetActive(false);
        if (GameObject* h = hudRef.Get()) h->SetActive(true);
        g->StartMiniGame();
    };
    FillWires(list.transform(), data, pick);
    // A load replaces every item object: the list offers the fresh ones.
    canvas.AddComponent<pw::UIWiring>().Call("LoadSuccessful", [listRef = pw::Ref<GameObject>(&list), data, pick] {
        if (GameObject* l = listRef.Get()) FillWires(l->transform(), data, pick);
    });
    stop.onClick.AddListener([gameRef] {
        if (MiniGameManager_CoilTwisting* g = gameRef.Get()) g->PressedToStopCoil();
    });
    canvas.AddComponent<pw::UIWiring>().Call("GoTo_Minigame_Complete", [resultRef, stopRef = pw::Ref<GameObject>(&stop.gameObject())] {
        if (GameObject* r = resultRef.Get()) r->SetActive(true);
        if (GameObject* b = stopRef.Get()) b->SetActive(false);
    });
    const auto leave = [] { pw::SceneManager::LoadScene(HomeScreen::kBuildIndex); };
    close.onClick.AddListener([leave, view = pw::Ref<UIView_MinigameCompleted>(&completed)] {
        if (UIView_MinigameCompleted* v = view.Get()) v->Close();
        leave();
    });
    pw::BackNavigation& backNav = canvas.AddComponent<pw::BackNavigation>();
    backNav.onBack.AddListener(leave);
    back.onClick.AddListener([backRef = pw::Ref<pw::BackNavigation>(&backNav)] {
        if (pw::BackNavigation* b = backRef.Get()) b->GoBack();
    });
}
