#include "screens/WorkshopCottonCanvas.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "core/Data_InventoryManager.h"
#include "core/Data_Vape.h"
#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "home/EventSystem_2.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDrag2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWiring.h"
#include "workshop/CoilParent.h"
#include "workshop/CottonObject.h"
#include "workshop/MiniGameManager_Cotton.h"
#include "workshop/UIView_MinigameCompleted.h"

using pw::Button;
using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;

namespace {

// The world as the cotton sees it: about 50 canvas units to a world unit, the pieces laid large
// around (0, -1.65) and the bundle pushed through the coil around (-5, 0), where it is scored.
constexpr float kCameraSize = 9.3f;
constexpr pw::Vector3 kBuildView{0.0f, -1.65f, -10.0f};
constexpr pw::Vector3 kMoveView{-5.15f, 0.0f, -10.0f};
constexpr float kSizeBuild = 1.6f;
constexpr float kSizeMove = 1.0f;
// The lane the pieces are laid in, in bundle units: a bundle filling it end to end and edge to edge
// is 2.5 units tall (full height) and, stood in the coil, reaches from x = -10 to 0 (centred).
constexpr float kLaneHalfLength = 2.5f;
constexpr float kLaneHalfHeight = 1.0f;
constexpr float kPieceRadius = 0.3f;
constexpr float kPieceSize = 1.2f;
// A wrap drawn side-on; its contact areas (the catalogue coil's) sit on its upper and lower arcs, and
// a zone twice their size keeps laid pieces from touching them.
constexpr pw::Vector2 kWrapSize{0.6f, 4.3f};
constexpr float kNoTouchScale = 2.0f;
// The coil stands where a bundle of the lane's length, centred in it, scores best; the bundle starts
// clear of it on the right and is pushed left through it.
constexpr float kCoilX = -7.5f;
constexpr float kBundleStartX = -3.0f;
constexpr float kBundleLeftTurn = -8.6f;
// The timed push: the bundle rises and falls this far while the player levels it, then slides left.
constexpr float kBobRange = 0.9f;
constexpr float kBobSpeed = 1.5f;
constexpr float kPushSpeed = 4.0f;

constexpr pw::Color kCoilBuildTint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr pw::Color kCoilHotTint{1.0f, 0.86f, 0.62f, 1.0f};
constexpr pw::Color kPieceFits{0.72f, 1.0f, 0.93f, 1.0f};
constexpr pw::Color kLaneTint{Theme::Secondary.r, Theme::Secondary.g, Theme::Secondary.b, 0.16f};

pw::GameObject& Trigger(const std::string& name, const std::string& tag, pw::Transform* parent, pw::Vector2 size) {
    GameObject& area = GameObject::Create(name, parent);
    area.tag = tag;
    area.AddComponent<pw::BoxCollider2D>([&](pw::BoxCollider2D& box) {
        box.size = size;
        box.isTrigger = true;
    });
    return area;
}

// One circle of the drawn coil: the wrap, its upper and lower contact areas, each with its no-touch zone.
GameObject& BuildWrap() {
    GameObject& wrap = GameObject::Create("CoilCircle");
    pw::SpriteRenderer& picture = wrap.AddComponent<pw::SpriteRenderer>();
    picture.size = kWrapSize;
    picture.sortingOrder = 3;
    for (const char* name : {"Coil_CollUp", "Coil_CollDown"}) {
        GameObject& contact = Trigger(name, "Coil_Cycle", &wrap.transform(), {1.0f, 1.0f});
        Trigger("NoTouchZone", "Cotton_NoTouchZone", &contact.transform(), {kNoTouchScale, kNoTouchScale});
    }
    wrap.SetActive(false);
    return wrap;
}

GameObject& BuildPiece() {
    GameObject& piece = GameObject::Create("CottonPiece");
    piece.tag = "Cotton";
    pw::SpriteRenderer& picture = piece.AddComponent<pw::SpriteRenderer>();
    picture.size = {kPieceSize, kPieceSize};
    picture.sortingOrder = 2;
    piece.AddComponent<pw::CircleCollider2D>([](pw::CircleCollider2D& c) {
        c.radius = kPieceRadius;
        c.isTrigger = true;
    });
    piece.AddComponent<pw::PointerDrag2D>();
    piece.AddComponent<CottonObject>([&](CottonObject& o) {
        o.cottonImage = pw::Ref<pw::SpriteRenderer>(&picture);
        o.cottonColor_insertable = kPieceFits;
        o.cottonColor_notInsertable = Theme::Danger;
    });
    piece.SetActive(false);
    return piece;
}

// The lane the pieces may be laid in, drawn faintly so the player sees where the cotton goes: a piece
// touching it may be laid, so it is drawn as far as such a piece reaches.
GameObject& BuildLane() {
    const pw::Vector2 size{2.0f * kLaneHalfLength * kSizeBuild, 2.0f * kLaneHalfHeight * kSizeBuild};
    GameObject& lane = Trigger("CottonLane", "Cotton", nullptr, size);
    lane.transform().localPosition = {kBuildView.x, kBuildView.y, 0.0f};
    pw::SpriteRenderer& picture = lane.AddComponent<pw::SpriteRenderer>();
    picture.sprite = pw::SpriteRef{"Art/UI/white.svg"};
    const float reach = 2.0f * kPieceRadius * kSizeBuild;
    picture.size = {size.x + reach, size.y + reach};
    picture.color = kLaneTint;
    lane.SetActive(false);
    return lane;
}

Text& Hint(pw::Transform& parent, const std::string& name, const std::string& text) {
    Text& hint = UIBuilder::CreateLabel(parent, name, text, Theme::BodySize, Theme::TextMuted);
    hint.autoSize = true;
    RectTransform::Of(hint.gameObject()).Place({0.5f, 0}, {492, 72}, {0, 150});
    return hint;
}

// A caption over a large number, as the twist's count reads.
Text& Counter(pw::Transform& parent, const std::string& name, const std::string& caption, float x) {
    Text& label = UIBuilder::CreateLabel(parent, name + "Caption", caption, Theme::SmallSize, Theme::TextMuted);
    RectTransform::Of(label.gameObject()).Place({0.5f, 0}, {220, 34}, {x, 226});
    Text& number = UIBuilder::CreateLabel(parent, name, "", Theme::TitleSize, Theme::Text);
    number.bold = true;
    RectTransform::Of(number.gameObject()).Place({0.5f, 0}, {220, 56}, {x, 258});
    return number;
}

// A wide control at the foot of the screen, where the twist's STOP is.
Button& FootButton(pw::Transform& parent, const std::string& name, const std::string& label, pw::Color fill) {
    Button& button = UIBuilder::CreateButton(parent, name, label, fill, Theme::TextOnAccent);
    RectTransform::Of(button.gameObject()).SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(button.gameObject()).SetOffsets({Theme::Margin * 2, -240}, {-Theme::Margin * 2, -80});
    return button;
}

// The camera looks at the laying or at the moving; the lane shows only while pieces are laid.
void ShowView(bool building, const pw::Ref<GameObject>& lane) {
    if (GameObject* l = lane.Get()) l->SetActive(building);
    pw::Camera* camera = pw::Camera::main();
    if (!camera) return;
    camera->orthographicSize = kCameraSize;
    camera->transform().localPosition = building ? kBuildView : kMoveView;
}

struct Controls {
    GameObject* creation = nullptr;
    GameObject* movement = nullptr;
    GameObject* dragging = nullptr;
    Image* pack = nullptr;
    Text* uses = nullptr;
    Text* optimal = nullptr;
    Button* vertical = nullptr;
    Button* dragStage = nullptr;
    Button* push = nullptr;
    Button* stop = nullptr;
};

Controls BuildControls(pw::Transform& hud) {
    Controls c;
    c.creation = &UIBuilder::CreateNode(hud, "Content_CottonCreation");
    RectTransform::Of(*c.creation).Stretch();
    pw::Transform& lay = c.creation->transform();
    Hint(lay, "Text_LayHint", "Drag cotton from the pack into the coil");
    c.optimal = &Counter(lay, "Text_OptimalCottonCount", "Pieces to go", -130);
    c.uses = &Counter(lay, "Text_CottonUsesLeft", "Uses left", 130);
    Image& tray = UIBuilder::CreatePanel(lay, "CottonPackTray", Theme::PanelRaised, Theme::PanelRadius);
    RectTransform::Of(tray.gameObject()).Place({0, 1}, {190, 196}, {Theme::Margin, -Theme::Margin - 20});
    Image& pack = UIBuilder::CreatePanel(tray.transform(), "Image_CottonPack", {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f);
    RectTransform::Of(pack.gameObject()).Stretch(10, 6, 10, 14);
    pack.preserveAspect = true;
    c.pack = &pack;
    c.vertical = &UIBuilder::CreateButton(lay, "Button_StartVerticalMovement", "Timed push", Theme::Accent, Theme::TextOnAccent);
    RectTransform::Of(c.vertical->gameObject()).Place({1, 1}, {280, Theme::ButtonHeight + 8}, {-Theme::Margin, -Theme::Margin - 124});
    c.dragStage = &UIBuilder::CreateButton(lay, "Button_StartDragging", "Drag it through", Theme::Secondary, Theme::TextOnAccent);
    RectTransform::Of(c.dragStage->gameObject()).Place({1, 1}, {280, Theme::ButtonHeight + 8}, {-Theme::Margin, -Theme::Margin - 20});

    c.movement = &UIBuilder::CreateNode(hud, "Content_Movement");
    RectTransform::Of(*c.movement).Stretch();
    Hint(c.movement->transform(), "Text_PushHint", "PUSH when level, STOP in the coil");
    c.push = &FootButton(c.movement->transform(), "Button_StartHorizontalMovement", "PUSH", Theme::Accent);
    c.stop = &FootButton(c.movement->transform(), "Button_StopMovement", "STOP", Theme::Gold);

    c.dragging = &UIBuilder::CreateNode(hud, "Content_Movement2");
    RectTransform::Of(*c.dragging).Stretch();
    Hint(c.dragging->transform(), "Text_DragHint", "Drag the cotton through the coil");
    return c;
}

// Shown when a laid piece touches the coil: the attempt is over, the cotton it used is spent.
GameObject& BuildGameOver(pw::Transform& canvas, const std::function<void()>& again, const std::function<void()>& leave) {
    GameObject& window = UIBuilder::CreateNode(canvas, "Window_GameOver");
    RectTransform::Of(window).Stretch();
    pw::UIView& view = window.AddComponent<pw::UIView>([](pw::UIView& v) {
        v.showTransition = {pw::ViewAnimation::Scale, 0.22f, pw::Ease::OutBack, pw::SlideEdge::Bottom};
    });
    Image& dim = UIBuilder::CreatePanel(window.transform(), "Dim", Theme::Dim, 0);
    RectTransform::Of(dim.gameObject()).Stretch();
    Image& card = UIBuilder::CreatePanel(window.transform(), "Card", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(card.gameObject()).Place({0.5f, 0.5f}, {480, 400});
    Text& title = UIBuilder::CreateLabel(card.transform(), "Text_GameOverTitle", "Touched the coil!", Theme::TitleSize, Theme::Danger);
    title.bold = true;
    RectTransform::Of(title.gameObject()).Place({0.5f, 0}, {440, 60}, {0, 40});
    Text& message = UIBuilder::CreateLabel(card.transform(), "Text_GameOver",
                                           "The cotton caught on a wrap. The pieces you used are gone; the coil is as it was.",
                                           Theme::BodySize, Theme::TextMuted);
    message.autoSize = true;
    message.fontSizeMin = 18;
    RectTransform::Of(message.gameObject()).Place({0.5f, 0}, {420, 130}, {0, 110});
    Button& retry = UIBuilder::CreateButton(card.transform(), "Button_TryAgain", "Try again", Theme::Accent, Theme::TextOnAccent);
    RectTransform::Of(retry.gameObject()).Place({1, 1}, {200, Theme::ButtonHeight}, {-28, -30});
    Button& quit = UIBuilder::CreateButton(card.transform(), "Button_LeaveWorkshop", "Leave", Theme::PanelRaised, Theme::Text);
    RectTransform::Of(quit.gameObject()).Place({0, 1}, {200, Theme::ButtonHeight}, {28, -30});
    const pw::Ref<GameObject> windowRef(&window);
    const auto close = [windowRef](const std::function<void()>& then) {
        if (GameObject* w = windowRef.Get()) w->SetActive(false);
        then();
    };
    retry.onClick.AddListener([close, again] { close(again); });
    quit.onClick.AddListener([close, leave] { close(leave); });
    // Backing out of the window is trying again: the pack list offers the way out too.
    view.onBackAction.AddListener([close, again] { close(again); });
    window.SetActive(false);
    return window;
}

// Where the run's coil lies: a vape's coil slot, or, for a spare coil, its place among the parts' coils.
struct RunCoil {
    int vape = -1;
    std::string slotKey;
    std::ptrdiff_t spareAt = -1;
};

RunCoil FindRunCoil(const Data_InventoryManager& inventory, const std::shared_ptr<Item_Coil>& coil) {
    RunCoil run{inventory.selected_VapeIndex, inventory.selected_SlotKey, -1};
    if (const Data_InventoryManager::ItemList* coils = inventory.inventoryItems.Find(ToString(ItemType::coil))) {
        const auto at = std::find(coils->begin(), coils->end(), coil);
        if (at != coils->end()) run.spareAt = at - coils->begin();
    }
    return run;
}

// A load replaces every item object: the run goes on with the fresh coil of its place and the fresh
// pack it was using, so what it spends and writes reaches the save.
void FollowLoad(MiniGameManager_Cotton& game, const Data_InventoryManager& inventory, const RunCoil& run) {
    if (!game.selected_coil) return;
    if (run.spareAt >= 0) {
        const Data_InventoryManager::ItemList* coils = inventory.inventoryItems.Find(ToString(ItemType::coil));
        if (coils && run.spareAt < static_cast<std::ptrdiff_t>(coils->size())) {
            if (auto coil = std::dynamic_pointer_cast<Item_Coil>((*coils)[static_cast<std::size_t>(run.spareAt)])) game.selected_coil = coil;
        }
    } else if (run.vape >= 0 && static_cast<std::size_t>(run.vape) < inventory.player_vapes.size()) {
        if (const auto& v = inventory.player_vapes[static_cast<std::size_t>(run.vape)]) {
            if (const Data_Vape::ItemSlot* slot = v->ItemSlots.Find(run.slotKey)) {
                if (auto coil = std::dynamic_pointer_cast<Item_Coil>(slot->item)) game.selected_coil = coil;
            }
        }
    }
    const Data_InventoryManager::ItemList* packs = inventory.inventoryItems.Find("cotton");
    if (!packs || !game.selected_cotton) return;
    for (const auto& item : *packs) {
        auto pack = std::dynamic_pointer_cast<Item_Cotton>(item);
        if (pack && pack->index == game.selected_cotton->index && pack->ammount == game.selected_cotton->ammount) {
            game.selected_cotton = pack;
            return;
        }
    }
}

} // namespace

WorkshopCottonCanvas::Built WorkshopCottonCanvas::Build(pw::Transform& canvas, const GameData& data, UIView_MinigameCompleted& result,
                                                       std::function<void()> chooseAgain, std::function<void()> leave) {
    const pw::Ref<GameObject> laneRef(&BuildLane());
    GameObject& coilHolder = GameObject::Create("Coil");
    GameObject& drawing = GameObject::Create("CoilDrawing", &coilHolder.transform());
    GameObject& wrap = BuildWrap();
    CoilParent& coil = drawing.AddComponent<CoilParent>([&](CoilParent& c) {
        c.Template_Coil = pw::Ref<GameObject>(&wrap);
        c.color1 = kCoilBuildTint;
        c.color2 = kCoilHotTint;
    });
    drawing.SetActive(false);
    GameObject& bundle = GameObject::Create("CottonParent");
    bundle.AddComponent<pw::PointerDrag2D>();
    GameObject& piece = BuildPiece();

    GameObject& hud = UIBuilder::CreateNode(canvas, "Content_CottonMinigame");
    RectTransform::Of(hud).Stretch();
    const Controls c = BuildControls(hud.transform());
    // Trying again goes back to the pack list, with nothing of the failed attempt left on screen.
    const auto again = [hudRef = pw::Ref<GameObject>(&hud), chooseAgain = std::move(chooseAgain)] {
        if (GameObject* h = hudRef.Get()) h->SetActive(false);
        chooseAgain();
    };
    GameObject& gameOver = BuildGameOver(canvas, again, leave);

    GameObject& object = GameObject::Create("MiniGame_Cotton");
    object.SetActive(false);
    MiniGameManager_Cotton& game = object.AddComponent<MiniGameManager_Cotton>([&](MiniGameManager_Cotton& g) {
        g.itemData = data.inventory;
        g.xMovementSpeed = kPushSpeed;
        g.yMovementSpeed = kBobSpeed;
        g.maxY = kBobRange;
        g.minY = -kBobRange;
        g.maxX = kBundleStartX;
        g.minX = kBundleLeftTurn;
        g.startXPos_cotton = kBundleStartX;
        g.startXPos_coil = kCoilX;
        g.size_build = kSizeBuild;
        g.size_move = kSizeMove;
        g.CottonTemplate = pw::Ref<GameObject>(&piece);
        g.Coil = pw::Ref<CoilParent>(&coil);
        g.CottonParent = pw::Ref<GameObject>(&bundle);
        g.Content_CottonCreation = pw::Ref<GameObject>(c.creation);
        g.Content_Movement = pw::Ref<GameObject>(c.movement);
        g.Content_Movement2 = pw::Ref<GameObject>(c.dragging);
        g.Button_StartHorizontalMovement = pw::Ref<GameObject>(&c.push->gameObject());
        g.Button_StartVerticalMovement = pw::Ref<GameObject>(&c.vertical->gameObject());
        g.Button_StopMovement = pw::Ref<GameObject>(&c.stop->gameObject());
        g.Button_StartDragging = pw::Ref<GameObject>(&c.dragStage->gameObject());
        g.Window_GameOver = pw::Ref<GameObject>(&gameOver);
        g.Image_CottonPack = pw::Ref<Image>(c.pack);
        g.UIView_Completed = pw::Ref<UIView_MinigameCompleted>(&result);
        g.Text_CottonUsesLeft = pw::Ref<Text>(c.uses);
        g.Text_OptimalCottonCount = pw::Ref<Text>(c.optimal);
    });
    hud.SetActive(false);

    const pw::Ref<MiniGameManager_Cotton> gameRef(&game);
    const auto onGame = [gameRef](void (*act)(MiniGameManager_Cotton&)) {
        return [gameRef, act] {
            if (MiniGameManager_Cotton* g = gameRef.Get()) act(*g);
        };
    };
    c.pack->gameObject().AddComponent<EventSystem_2>().PointerDown.AddListener(
        onGame([](MiniGameManager_Cotton& g) { g.PressedToPickUpCotton(); }));
    c.vertical->onClick.AddListener([gameRef, laneRef] {
        ShowView(false, laneRef);
        if (MiniGameManager_Cotton* g = gameRef.Get()) g->StartCottonVerticalMovement();
    });
    c.dragStage->onClick.AddListener([gameRef, laneRef] {
        ShowView(false, laneRef);
        if (MiniGameManager_Cotton* g = gameRef.Get()) g->CottonMovementStage();
    });
    c.push->onClick.AddListener(onGame([](MiniGameManager_Cotton& g) { g.StartCottonHorizontalMovement(); }));
    // Stopping the bundle is putting it down: it is scored where it stands.
    c.stop->onClick.AddListener(onGame([](MiniGameManager_Cotton& g) {
        g.StopMovement();
        g.PutDownCottonParent();
    }));

    // Where a load finds the fresh coil of the run.
    const auto run = std::make_shared<RunCoil>();
    const auto inventory = data.inventory;
    hud.AddComponent<pw::UIWiring>().Call("LoadSuccessful", [gameRef, inventory, run] {
        MiniGameManager_Cotton* g = gameRef.Get();
        if (g && inventory) FollowLoad(*g, *inventory, *run);
    });
    const pw::Ref<GameObject> hudRef(&hud), pieceRef(&piece);
    Built built;
    built.game = &game;
    built.hud = &hud;
    built.show = [gameRef, hudRef, pieceRef, laneRef, inventory, run] {
        MiniGameManager_Cotton* g = gameRef.Get();
        if (!g || !g->selected_cotton || !g->selected_coil) return;
        if (inventory) *run = FindRunCoil(*inventory, g->selected_coil);
        if (GameObject* p = pieceRef.Get()) {
            if (auto* picture = p->GetComponent<pw::SpriteRenderer>()) picture->sprite = g->selected_cotton->icon;
        }
        if (GameObject* h = hudRef.Get()) h->SetActive(true);
        ShowView(true, laneRef);
    };
    return built;
}
