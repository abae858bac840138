/*
 * Builds the workshop scene once, then lets events drive it. Build creates the camera, the
 * twisting world, the choice cards, the cotton layer, the result card and a confirmation on a
 * canvas of its own, then links them through WorkshopSceneManger, which takes the player's picks,
 * and WorkshopUI, which shows the objects listed for the current state. Taps go to the flow or the
 * inventory bar; named UI events such as GoTo_Minigame_Coil come back through UIWiring and become
 * state changes. Views fill themselves in their state's activate event, so listeners must be
 * attached before the first state change, which is why that change is the last step. Listeners
 * hold objects through pw::Ref and test it before acting.
 */
#include "screens/WorkshopScreen.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/AutoSaveTarget.h"
#include "core/BasicSceneManager.h"
#include "core/Data_InventoryManager.h"
#include "displays/FactsManager.h"
#include "displays/InventoryDisplay_Vape.h"
#include "displays/InventoryDisplay_VapeItemSlots.h"
#include "displays/Slot_Vape.h"
#include "displays/Slot_VapeItemSlot.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BackNavigation.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWiring.h"
#include "screens/FactsPanelBuilder.h"
#include "screens/HomeScreen.h"
#include "screens/ItemListBuilder.h"
#include "screens/WorkshopCottonCanvas.h"
#include "workshop/InventoryBar.h"
#include "workshop/ItemSlotUI.h"
#include "workshop/MiniGameManager_CoilTwisting.h"
#include "workshop/MiniGameManager_Cotton.h"
#include "workshop/UIView_MinigameCompleted.h"
#include "workshop/WorkshopSceneManger.h"
#include "workshop/WorkshopUI.h"

using pw::Button;
using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;

namespace {

constexpr int kCanvasOrder = 5;
// Over the workshop's own canvas, so the question stands over every view.
constexpr int kConfirmationOrder = 20;
// The views sit below the title bar.
constexpr float kViewTop = 150.0f;
// Also sets the step between vape tiles, which are stacked every kBigButton + 16 = 112 units, so a
// taller button pushes the lower tiles down the card.
constexpr float kBigButton = 96.0f;
// Three tiles with the row's spacing of 16 take 3 * 140 + 2 * 16 = 452 units, just inside the
// 460-unit row of BuildSlotView. A wider tile or a fourth coil slot needs a wider row.
constexpr pw::Vector2 kCoilTile{140.0f, 170.0f};
constexpr pw::Vector2 kItemTile{130.0f, 150.0f};
// The item card is stacked from this height: the list runs from 92 to 432, the facts panel from
// 444 to 568 and the use button starts at 584. A change here moves the two lower parts along with
// it.
constexpr float kListHeight = 340.0f;
// The wrap slides this far either side of the centre line; the ratings below are what a steady tap
// reaches. A wire of twist difficulty 3 crosses the whole range in about two thirds of a second for a
// beginner, so each "Perfect!" (within 0.08) is a window of roughly 50 ms.
constexpr float kWrapRange = 1.0f;
// Handed to the twisting game as maxCoilCount.
constexpr int kWrapsPerCoil = 6;
// The wire's side picture is drawn across a square; turned upright it makes one wrap.
constexpr float kWrapSize = 1.5f;
constexpr float kWrapTurn = 90.0f;
constexpr float kCoilStartX = 1.2f;
constexpr float kGuideWidth = 6.0f;
// The XP bar is full at the most a wire of the catalogue pays for a perfect coil.
constexpr float kResultXPBar = 80.0f;

std::vector<MiniGameManager_CoilTwisting::Rating> Ratings() {
    // Limits run from the tightest to the widest and should stay in that order. A wrap stays
    // within kWrapRange of the centre, so an offset of 0.15 fits "Great" but not "Perfect!", and
    // 0.9 passes the 0.7 of "Sloppy" and falls to the last entry, whose limit of 1e9 leaves no
    // offset without a rating.
    return {{"Perfect!", 0.08f, 100.0f, Theme::Gold},
            {"Great", 0.2f, 75.0f, Theme::Success},
            {"Good", 0.4f, 50.0f, Theme::Secondary},
            {"Sloppy", 0.7f, 25.0f, Theme::Accent},
            {"Miss", 1e9f, 0.0f, Theme::Danger}};
}

// Headings and counts stand out from the body text.
Text& Bold(Text& label) {
    // Changes the label in place and returns the same reference, so a creation call can be wrapped
    // in it without a separate statement.
    label.bold = true;
    return label;
}

pw::Camera& BuildCamera() {
    // This is the starting view. The cotton stage takes the camera through pw::Camera::main() and
    // sets its own size and position, so a change here does not carry over to the wicking.
    GameObject& object = GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    object.transform().localPosition = {0.0f, 0.0f, -10.0f};
    pw::Camera& camera = object.AddComponent<pw::Camera>();
    camera.orthographicSize = 5.0f;
    camera.backgroundColor = Theme::Background;
    return camera;
}

// A band across the screen at a height, as the guides the wraps are measured against.
void Guide(pw::Transform& world, const std::string& name, float y, float height, pw::Color color) {
    // Being a child of `world`, the line appears and disappears with the twisting world and needs
    // no entry of its own in the state groups.
    GameObject& line = GameObject::Create(name, &world);
    line.transform().localPosition = {0.0f, y, 0.0f};
    pw::SpriteRenderer& picture = line.AddComponent<pw::SpriteRenderer>();
    picture.sprite = pw::SpriteRef{"Art/UI/white.svg"};
    picture.size = {kGuideWidth, height};
    picture.color = color;
}

// The guides and the coil in the world, under `world`; the wraps' count and ratings on `hud`.
MiniGameManager_CoilTwisting& BuildTwisting(const GameData& data, pw::Transform& world, pw::Transform& hud) {
    // The outer guides use the same kWrapRange that the game gets below as minY and maxY, so the
    // drawn limits and the real turning points of the wrap cannot drift apart.
    Guide(world, "Guide_Centre", 0.0f, 0.04f, Theme::Gold);
    Guide(world, "Guide_Top", kWrapRange, 0.02f, Theme::PanelBorder);
    Guide(world, "Guide_Bottom", -kWrapRange, 0.02f, Theme::PanelBorder);
    GameObject& parent = GameObject::Create("CoilParent", &world);
    // The pattern for the wraps, handed to the game as Template_Coil. It gets a size and a drawing
    // order here but no sprite, and it is switched off so that the pattern itself does not show
    // among the guides.
    GameObject& wrap = GameObject::Create("Wrap", &world);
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
    // The tween starts at 1.35 times the size and comes down to the normal size in a quarter of a
    // second. The label therefore rests at scale 1, and playing the state again restarts the pop
    // from the large end.
    flash.AddState("Open", {pw::AnimatorTween::Scale({1, 1, 1}, 0.25f).From(pw::Vector3{1.35f, 1.35f, 1})});

    GameObject& game = GameObject::Create("MiniGame_CoilTwisting");
    // The object is inactive before the component is added. The game's UIView_Completed is still
    // unset when this function returns; Build assigns it once the result card exists, which must
    // happen before a coil can be finished.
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

// One result line: its name, the bar and the bar's number.
pw::Slider& ResultBar(pw::Transform& card, const std::string& name, const std::string& caption, float top, float max,
                      pw::Color fill, pw::Ref<Text>& number) {
    Text& label = UIBuilder::CreateLabel(card, "Text_" + name + "Caption", caption, Theme::BodySize, Theme::TextMuted,
                                         pw::TextAlignment::Left);
    // The three parts share one 40-unit line of the 500-unit card: the caption covers 32 to 172,
    // the bar 172 to 402 and the number 408 to 478. The bar is 22 high and sits 9 lower, which
    // centres it on the line (9 + 11 = 20).
    RectTransform::Of(label.gameObject()).Place({0, 0}, {140, 40}, {32, top});
    pw::Slider& bar = GameObject::Create("Bar_" + name, &card).AddComponent<pw::Slider>();
    RectTransform::Of(bar.gameObject()).Place({0, 0}, {230, 22}, {172, top + 9});
    bar.SetMaxValue(max);
    bar.fillColor = fill;
    Text& value = Bold(UIBuilder::CreateLabel(card, "Text_" + name, "", Theme::BodySize, Theme::Text, pw::TextAlignment::Right));
    RectTransform::Of(value.gameObject()).Place({0, 0}, {70, 40}, {408, top});
    // The number label goes out through the reference parameter while the bar is the return value,
    // so one call fills both the text field and the progress field of the result view.
    number = pw::Ref<Text>(&value);
    return bar;
}

// The result card: score, XP and quality of the coil, and the control that closes it.
UIView_MinigameCompleted& BuildResult(pw::Transform& canvas, const GameData& data, BasicSceneManager& sceneManager) {
    // A direct child of the canvas, created after the choice cards and the cotton layer. Build
    // later looks up the title and both buttons by the names given here, so renaming one means
    // changing the lookup too.
    Image& card = UIBuilder::CreatePanel(canvas, "Window_MinigameCompleted", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(card.gameObject()).Place({0.5f, 0.5f}, {500, 480});
    Text& heading = Bold(UIBuilder::CreateLabel(card.transform(), "Text_ResultTitle", "Coil twisted!", Theme::TitleSize, Theme::Gold));
    RectTransform::Of(heading.gameObject()).Place({0.5f, 0}, {460, 70}, {0, 40});
    // Centred, with or without the second control.
    GameObject& controls = UIBuilder::CreateNode(card.transform(), "Row_ResultControls");
    RectTransform::Of(controls).Place({0.5f, 1}, {440, kBigButton}, {0, -60});
    // With both buttons showing, 210 + 20 + 210 fills the 440-unit row exactly. After a wicking
    // the "Add cotton" button is switched off and the layout centres "Done" alone.
    pw::HorizontalLayoutGroup& row = controls.AddComponent<pw::HorizontalLayoutGroup>();
    row.spacing = 20;
    row.childAlignment = pw::LayoutAlign::Center;
    Button& close = UIBuilder::CreateButton(controls.transform(), "Button_CloseResult", "Done", Theme::Secondary, Theme::TextOnAccent);
    RectTransform::Of(close.gameObject()).sizeDelta = {210, kBigButton};
    // The new coil has no cotton yet: the next step is offered at once.
    Button& wick = UIBuilder::CreateButton(controls.transform(), "Button_WickNewCoil", "Add cotton", Theme::Accent, Theme::TextOnAccent);
    RectTransform::Of(wick.gameObject()).sizeDelta = {210, kBigButton};
    UIView_MinigameCompleted& view = card.gameObject().AddComponent<UIView_MinigameCompleted>([&](UIView_MinigameCompleted& v) {
        // The bars are built inside the setup callback because ResultBar writes straight into the
        // view's text_ fields. Score and quality run to 100, matching the top rating's 100 points,
        // while XP has its own scale.
        v.progress_score = pw::Ref<pw::Slider>(&ResultBar(card.transform(), "Score", "Score", 140, 100, Theme::Gold, v.text_score));
        v.progress_xp = pw::Ref<pw::Slider>(&ResultBar(card.transform(), "XP", "XP", 200, kResultXPBar, Theme::Secondary, v.text_xp));
        v.progress_quality = pw::Ref<pw::Slider>(&ResultBar(card.transform(), "Quality", "Quality", 260, 100, Theme::Accent, v.text_quality));
        v.basicSceneManager = pw::Ref<BasicSceneManager>(&sceneManager);
        v.data_Skill = data.skills;
    });
    // Hidden until a minigame completes: a twist shows the card through its state group, a wicking
    // switches it on directly.
    card.gameObject().SetActive(false);
    return view;
}

// The card a workshop view sits on, below the title bar.
Image& ViewCard(pw::Transform& canvas, const std::string& name) {
    Image& card = UIBuilder::CreatePanel(canvas, name, Theme::Panel, Theme::PanelRadius);
    // The card is anchored to fill the canvas, leaving kViewTop free above it and a margin on the
    // other sides. It starts hidden, and WorkshopUI's state groups decide when it shows, so a new
    // card needs a group that lists it.
    RectTransform::Of(card.gameObject()).Stretch(Theme::Margin, kViewTop, Theme::Margin, Theme::Margin);
    card.gameObject().SetActive(false);
    return card;
}

Text& ViewHeading(pw::Transform& card, const std::string& name, const std::string& text, float top) {
    Text& heading = Bold(UIBuilder::CreateLabel(card, name, text, Theme::TitleSize - 6, Theme::Text));
    // Anchored to the card's top edge across its full width, so `top` counts downwards from there.
    // The heading is 56 high: one placed at 24 ends at 80, which leaves room for the slot hint
    // that starts at 88.
    RectTransform::Of(heading.gameObject()).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(heading.gameObject()).SetOffsets({Theme::Margin, top}, {-Theme::Margin, top + 56});
    return heading;
}

Text& ViewHint(pw::Transform& card, const std::string& name, const std::string& text, float top) {
    Text& hint = UIBuilder::CreateLabel(card, name, text, Theme::BodySize - 2, Theme::TextMuted);
    hint.wrap = true;
    RectTransform::Of(hint.gameObject()).SetAnchors({0, 0}, {1, 0});
    // Gives the text 72 units, enough for short hints. A caller with longer text sets the offsets
    // again afterwards, as the confirmation does.
    RectTransform::Of(hint.gameObject()).SetOffsets({Theme::Margin, top}, {-Theme::Margin, top + 72});
    return hint;
}

// Marks the chosen one of a set of buttons by its colour.
void Highlight(const std::vector<pw::Ref<Image>>& tiles, std::size_t chosen) {
    // Tiles are matched by position, so callers must keep the vector in the order of the index
    // they pass. A negative index cast to size_t becomes a huge number and matches no tile, which
    // leaves the whole set unmarked; a tile that has been destroyed is skipped.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (Image* tile = tiles[i].Get()) tile->color = i == chosen ? Theme::AccentDark : Theme::PanelRaised;
    }
}

// Copied by value into the listeners. The raw pointers belong to objects of the workshop canvas,
// so they may be used only while that canvas exists. vapeTiles and vapeNames are filled tile by
// tile and read with the same index.
struct ChooseView {
    GameObject* card = nullptr;
    Button* pickCoil = nullptr;
    Button* pickCotton = nullptr;
    Button* pickSpare = nullptr;
    Text* spareHint = nullptr;
    std::vector<pw::Ref<Image>> minigameTiles;
    std::vector<pw::Ref<Image>> vapeTiles;
    std::vector<pw::Ref<Text>> vapeNames;
    InventoryDisplay_Vape* vapes = nullptr;
};

// What to make, then for which vape: a tap on a vape goes on to its coil slots.
ChooseView BuildChooseView(pw::Transform& canvas, const GameData& data) {
    ChooseView view;
    Image& card = ViewCard(canvas, "Window_MinigameSelection");
    view.card = &card.gameObject();
    ViewHeading(card.transform(), "Text_ChooseMinigame", "What will you make?", 24);
    const auto pick = [&](const std::string& name, const std::string& label, float x) -> Button& {
        Button& button = UIBuilder::CreateButton(card.transform(), name, label, Theme::PanelRaised, Theme::Text);
        RectTransform::Of(button.gameObject()).Place({0.5f, 0}, {220, kBigButton}, {x, 96});
        view.minigameTiles.emplace_back(button.gameObject().GetComponent<Image>());
        return button;
    };
    // The order of these two calls matters: it fixes the order of minigameTiles, and Highlight is
    // later given the MinigameType value as an index into it. The buttons are 220 wide and stand
    // at -118 and 118, which leaves a gap of 16 between them.
    view.pickCoil = &pick("Button_PickCoil", "Twist a coil", -118);
    view.pickCotton = &pick("Button_PickCotton", "Wick a coil", 118);
    ViewHeading(card.transform(), "Text_ChooseVape", "For which vape?", 240);

    // Tiles are built once for the largest number of vapes the inventory allows; ShowVapes later
    // hides those without a vape. Without an inventory, or with a limit below one, a single tile
    // is still made, so the vectors are not empty.
    const int count = data.inventory ? std::max(data.inventory->maxVapeCount, 1) : 1;
    std::vector<pw::Ref<Slot_Vape>> slots;
    for (int i = 0; i < count; ++i) {
        Button& tile = UIBuilder::CreateButton(card.transform(), "Button_Vape_" + std::to_string(i + 1), "", Theme::PanelRaised, Theme::Text);
        // The tops come out at 312, 424, 536 and so on. The spare coil button is anchored to the
        // bottom of the card, so a higher vape limit makes the two grow towards each other.
        RectTransform::Of(tile.gameObject()).Place({0.5f, 0}, {440, kBigButton}, {0, 312 + static_cast<float>(i) * (kBigButton + 16)});
        view.vapeTiles.emplace_back(tile.gameObject().GetComponent<Image>());
        if (Text* label = tile.gameObject().GetComponentInChildren<Text>(true)) view.vapeNames.emplace_back(label);
        // The slot widget is added in tile order, so the position in vapeSlots equals the index
        // that the tile's click handler passes to SelectVapeSlot.
        slots.emplace_back(&tile.gameObject().AddComponent<Slot_Vape>());
    }
    view.vapes = &card.gameObject().AddComponent<InventoryDisplay_Vape>([&](InventoryDisplay_Vape& v) {
        v.itemData = data.inventory;
        v.vapeSlots = slots;
    });
    // A coil taken out of a vape waits in the parts; this wicks it there, for any vape later.
    view.pickSpare = &UIBuilder::CreateButton(card.transform(), "Button_PickSpareCoil", "Wick a spare coil", Theme::PanelRaised, Theme::Text);
    RectTransform::Of(view.pickSpare->gameObject()).Place({0.5f, 1}, {440, 76}, {0, -56});
    view.spareHint = &UIBuilder::CreateLabel(card.transform(), "Text_SpareCoilHint", "", Theme::SmallSize, Theme::TextMuted);
    RectTransform::Of(view.spareHint->gameObject()).Place({0.5f, 1}, {460, 36}, {0, -14});
    return view;
}

// Names each vape tile after its vape and its mod, and hides the tiles of vapes the player lacks.
void ShowVapes(const ChooseView& view, const Data_InventoryManager& store) {
    // Runs before the loop, so that the visibility and names set below are the ones that stay.
    view.vapes->DisplayVapeSlots();
    for (std::size_t i = 0; i < view.vapeTiles.size(); ++i) {
        // An index past the end and an empty entry are treated alike: both give null, and the tile
        // is hidden. The names are then skipped for hidden tiles, whose old text cannot be seen.
        const Data_Vape* vape = i < store.player_vapes.size() ? store.player_vapes[i].get() : nullptr;
        if (Image* tile = view.vapeTiles[i].Get()) tile->gameObject().SetActive(vape != nullptr);
        Text* label = i < view.vapeNames.size() ? view.vapeNames[i].Get() : nullptr;
        if (!vape || !label) continue;
        const Data_Vape::ItemSlot* mod = vape->ItemSlots.Find("mod_1");
        // People count from one, the vector from zero: the vape at index 1 without a mod reads
        // "Vape 2 · no mod". The slot can be absent or present but empty, and both cases have to
        // be tested before the item's name is read.
        label->text = "Vape " + std::to_string(i + 1) + (mod && mod->item ? " · " + mod->item->name : std::string(" · no mod"));
    }
    Highlight(view.vapeTiles, static_cast<std::size_t>(store.selected_VapeIndex));
    const Data_InventoryManager::ItemList* coils = store.inventoryItems.Find(ToString(ItemType::coil));
    // The list itself can be missing from the inventory, not just empty. In both cases the button
    // is made unresponsive and the line below it explains why, so the player does not open an
    // empty list.
    const bool spare = coils && !coils->empty();
    view.pickSpare->interactable = spare;
    view.spareHint->text = spare ? "Coils in your parts, outside any vape" : "No spare coil in your parts yet";
}

struct SlotView {
    GameObject* card = nullptr;
    Text* hint = nullptr;
    GameObject* none = nullptr;
    InventoryDisplay_VapeItemSlots* slots = nullptr;
};

// Builds one tile with its picture, badge and caption. The root carries both the Button and the
// slot widget, and BuildSlotView depends on that when it fetches the Button from the widget's own
// object to attach the click.
Slot_VapeItemSlot& CoilSlotTile(pw::Transform& row, const std::string& slotKey) {
    GameObject& root = GameObject::Create("VapeSlot_" + slotKey, &row);
    RectTransform::Of(root).sizeDelta = kCoilTile;
    Image& tile = root.AddComponent<Image>();
    tile.color = Theme::PanelRaised;
    tile.cornerRadius = Theme::SmallRadius + 4;
    Image& icon = UIBuilder::CreatePanel(root.transform(), "Icon", {1, 1, 1, 1}, 0.0f);
    icon.preserveAspect = true;
    // The picture, the badge and the caption let pointer events through, so a tap anywhere on the
    // tile reaches the button on the root.
    icon.raycastTarget = false;
    RectTransform::Of(icon.gameObject()).Stretch(20, 16, 20, 48);
    Image& badge = UIBuilder::CreatePanel(root.transform(), "Badge", {1, 1, 1, 1}, 0.0f);
    badge.raycastTarget = false;
    RectTransform::Of(badge.gameObject()).Place({1, 0}, {40, 40}, {-8, 8});
    // The caption uses what follows the first underscore: a key ending in "_2" after its type
    // gives "Coil 2". A key without an underscore is shown whole, because find returns npos and
    // npos + 1 wraps round to 0.
    Text& caption = UIBuilder::CreateLabel(root.transform(), "Caption", "Coil " + slotKey.substr(slotKey.find('_') + 1), Theme::BodySize - 4,
                                           Theme::Text);
    caption.raycastTarget = false;
    RectTransform::Of(caption.gameObject()).Place({0.5f, 1}, {kCoilTile.x - 8, 40}, {0, -6});
    root.AddComponent<Button>();
    return root.AddComponent<Slot_VapeItemSlot>([&](Slot_VapeItemSlot& s) {
        s.slotKey = slotKey;
        s.itemType = ItemType::coil;
        s.itemDisplay = pw::Ref<Image>(&icon);
        s.badgeDisplay = pw::Ref<Image>(&badge);
        s.noItemSprite = {"Art/UI/slot_empty.svg"};
    });
}

// The coil slots of the chosen vape, each with the coil it holds.
SlotView BuildSlotView(pw::Transform& canvas, const GameData& data) {
    SlotView view;
    Image& card = ViewCard(canvas, "Window_VapeSlots");
    view.card = &card.gameObject();
    ViewHeading(card.transform(), "Text_ChooseSlot", "Which coil slot?", 24);
    view.hint = &ViewHint(card.transform(), "Text_SlotHint", "", 88);
    GameObject& row = UIBuilder::CreateNode(card.transform(), "Row_CoilSlots");
    RectTransform::Of(row).Place({0.5f, 0}, {460, kCoilTile.y}, {0, 190});
    pw::HorizontalLayoutGroup& layout = row.AddComponent<pw::HorizontalLayoutGroup>();
    layout.spacing = 16;
    layout.childAlignment = pw::LayoutAlign::Center;
    std::vector<pw::Ref<Slot_VapeItemSlot>> widgets;
    // Tiles come from the inventory's slot templates rather than from one vape, so the same row
    // serves whichever vape is chosen. Slots of other types are passed over, and without an
    // inventory the row stays empty.
    if (data.inventory) {
        for (const auto& slot : data.inventory->Template_vapeSlots) {
            if (slot.type == ItemType::coil) widgets.emplace_back(&CoilSlotTile(row.transform(), slot.slotKey));
        }
    }
    Text& none = UIBuilder::CreateLabel(card.transform(), "Text_NoCoilSlots", "This vape's tank takes no coil. Fit a rebuildable tank first.",
                                        Theme::BodySize, Theme::TextMuted);
    none.wrap = true;
    RectTransform::Of(none.gameObject()).Place({0.5f, 0}, {440, 140}, {0, 190});
    // Occupies the same place as the row of slots. Build shows it when no slot tile is active
    // after the display has been filled, so the two are not meant to be seen together.
    view.none = &none.gameObject();
    view.slots = &card.gameObject().AddComponent<InventoryDisplay_VapeItemSlots>([&](InventoryDisplay_VapeItemSlots& b) {
        b.itemData = data.inventory;
        b.itemSlots = widgets;
    });
    // The listeners are attached after the display exists because they need a reference to it.
    // Both the display and the tile are held weakly and tested, so a click that arrives during
    // teardown does nothing.
    for (const pw::Ref<Slot_VapeItemSlot>& widget : widgets) {
        widget->gameObject().GetComponent<Button>()->onClick.AddListener([bar = pw::Ref<InventoryDisplay_VapeItemSlots>(view.slots), widget] {
            if (bar && widget) bar->SelectVapeSlot(*widget);
        });
    }
    return view;
}

// Serves three states: wires, cotton packs and spare coils share this one card. `bar` holds the
// selection and the item type, and the other members are adjusted to that type by ShowItemList.
struct ItemView {
    GameObject* card = nullptr;
    GameObject* none = nullptr;
    GameObject* specs = nullptr;
    Button* use = nullptr;
    InventoryBar* bar = nullptr;
};

GameObject& ItemTileTemplate(pw::Transform& parent) {
    Button& tile = UIBuilder::CreateButton(parent, "ItemSlot", "", Theme::PanelRaised);
    // The button's own Image doubles as the tile's background and is also passed to ItemSlotUI as
    // image_background, so the corner radius is set here on the one picture that both use.
    tile.gameObject().GetComponent<Image>()->cornerRadius = Theme::SmallRadius + 4;
    RectTransform::Of(tile.gameObject()).sizeDelta = kItemTile;
    Image& icon = UIBuilder::CreatePanel(tile.transform(), "Image_Item", {1, 1, 1, 1}, 0.0f);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    RectTransform::Of(icon.gameObject()).Stretch(26, 10, 26, 64);
    Text& name = UIBuilder::CreateLabel(tile.transform(), "Text_Name", "", Theme::SmallSize - 2, Theme::Text);
    name.autoSize = true;
    name.fontSizeMin = 12;
    name.raycastTarget = false;
    RectTransform::Of(name.gameObject()).Place({0.5f, 1}, {kItemTile.x - 12, 28}, {0, -28});
    Text& count = ItemListBuilder::BuildChargeLabel(tile.transform(), kItemTile.x);
    count.color = Theme::TextMuted;
    tile.gameObject().AddComponent<ItemSlotUI>([&](ItemSlotUI& u) {
        u.button = pw::Ref<Button>(&tile);
        u.image = pw::Ref<Image>(&icon);
        u.image_background = pw::Ref<Image>(tile.gameObject().GetComponent<Image>());
        u.text_charge = pw::Ref<Text>(&count);
        u.text_name = pw::Ref<Text>(&name);
    });
    // Stays inactive because it is the pattern given to the bar as Template_ItemSlot. ShowItemList
    // counts active tiles to tell whether the list is empty, so an active pattern among them would
    // falsify the result.
    tile.gameObject().SetActive(false);
    return tile.gameObject();
}

// The owned wires or cotton packs; the one tapped is shown with its facts and the control that
// starts the minigame with it.
ItemView BuildItemView(pw::Transform& canvas, const GameData& data) {
    ItemView view;
    Image& card = ViewCard(canvas, "Window_InventoryItems");
    view.card = &card.gameObject();
    Text& title = ViewHeading(card.transform(), "Text_InventoryItems_Title", "Choose wire", 24);
    GameObject& listRoot = UIBuilder::CreateNode(card.transform(), "List_Items");
    RectTransform::Of(listRoot).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(listRoot).SetOffsets({16, 92}, {-16, 92 + kListHeight});
    const ItemListBuilder::Parts list = ItemListBuilder::Build(listRoot, ItemListBuilder::Flow::Grid, kItemTile, "");
    list.noItemsWarning->name = "Text_NoItems";
    view.none = list.noItemsWarning;
    GameObject& tileTemplate = ItemTileTemplate(card.transform());

    Image& specs = UIBuilder::CreatePanel(card.transform(), "Panel_PartSpecs", Theme::PanelRaised, Theme::PanelRadius - 8);
    RectTransform::Of(specs.gameObject()).SetAnchors({0, 0}, {1, 0});
    const float specsTop = 104 + kListHeight;
    RectTransform::Of(specs.gameObject()).SetOffsets({16, specsTop}, {-16, specsTop + 124});
    view.specs = &specs.gameObject();
    // The panel is completed before the bar is created, since the bar takes over the panel's
    // selected-item slot. Moving the bar's setup above BuildSimple would copy the slot too early.
    FactsManager& panel = specs.gameObject().AddComponent<FactsManager>();
    panel.specWindowType = FactsWindowType::Workshop;
    FactsPanelBuilder::BuildSimple(specs.gameObject(), panel, "Tap one to see what it is");
    view.use = &UIBuilder::CreateButton(card.transform(), "Button_UseItem", "Use", Theme::Accent, Theme::TextOnAccent);
    RectTransform::Of(view.use->gameObject()).Place({0.5f, 0}, {320, kBigButton}, {0, specsTop + 140});
    // The button belongs to the facts panel as its Button_Special and is hidden at the start, when
    // no item is selected. Its label depends on the item type and its click is attached in Build.
    view.use->gameObject().SetActive(false);
    panel.Button_Special = pw::Ref<Button>(view.use);

    view.bar = &card.gameObject().AddComponent<InventoryBar>([&](InventoryBar& b) {
        b.specificInventoryBarType = InventoryBarType::Workshop_ItemSelect;
        b.itemData = data.inventory;
        b.SpecManager = pw::Ref<FactsManager>(&panel);
        b.Window_InventoryItems = pw::Ref<GameObject>(&card.gameObject());
        b.Text_InventoryItems_Title = pw::Ref<Text>(&title);
        b.Template_ItemSlot = pw::Ref<GameObject>(&tileTemplate);
        b.Parent_ItemSlotsContent = pw::Ref<RectTransform>(list.content);
        b.ItemSlot_SelectedItem = panel.ItemSlot_DisplaySelected;
    });
    return view;
}

// Says that the list is empty and where its items come from, and names what the use control does.
void ShowItemList(const ItemView& view) {
    // Must run after the bar has been filled, since it reads the bar's tiles and item type. A tile
    // that exists but is inactive does not count, so tiles left over from a longer list do not
    // hide the empty message.
    bool any = false;
    for (const pw::Ref<ItemSlotUI>& slot : view.bar->ItemSlotList) any = any || (slot && slot->gameObject().activeSelf());
    const ItemType type = view.bar->selectedItemType;
    if (Text* none = view.none->GetComponent<Text>()) {
        none->text = type == ItemType::cotton ? "No cotton to wick with. Buy a pack in the shop."
                     : type == ItemType::coil ? "No spare coil. A coil you replace goes to your parts."
                                              : "No wire to twist. Buy one in the shop.";
    }
    // The same button means something different for each type: "Wick" starts with the chosen
    // cotton, "Choose" picks a spare coil and moves on to cotton, and "Twist" covers the remaining
    // case, wires.
    if (Text* label = view.use->gameObject().GetComponentInChildren<Text>(true)) {
        label->text = type == ItemType::cotton ? "Wick" : type == ItemType::coil ? "Choose" : "Twist";
    }
    view.none->SetActive(!any);
    // With nothing to tap, the facts panel has nothing to offer.
    view.specs->SetActive(any);
}

struct Confirmation {
    pw::UIView* view = nullptr;
    Text* title = nullptr;
    Text* text = nullptr;
    Text* confirmLabel = nullptr;
    Button* confirm = nullptr;
    Button* cancel = nullptr;
};

// Asks before an occupied slot is worked on; it stands over every view and takes the back action.
Confirmation BuildConfirmation() {
    // Built on a canvas with order 20 against the workshop's 5. It is therefore no part of a
    // WorkshopUI state group: it is hidden through its UIView, while the state beneath stays as it
    // was.
    Confirmation c;
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas_WorkshopConfirmation", kConfirmationOrder);
    GameObject& window = UIBuilder::CreateNode(canvas.transform(), "Window_Confirmation");
    RectTransform::Of(window).Stretch();
    c.view = &window.AddComponent<pw::UIView>([](pw::UIView& v) {
        v.showTransition = {pw::ViewAnimation::Scale, 0.22f, pw::Ease::OutBack, pw::SlideEdge::Bottom};
    });
    Image& dim = UIBuilder::CreatePanel(window.transform(), "Dim", Theme::Dim, 0);
    RectTransform::Of(dim.gameObject()).Stretch();
    Image& card = UIBuilder::CreatePanel(window.transform(), "Card", Theme::PanelRaised, Theme::PanelRadius);
    RectTransform::Of(card.gameObject()).Place({0.5f, 0.5f}, {480, 380});
    c.title = &ViewHeading(card.transform(), "Text_ConfirmationTitle", "", 32);
    c.text = &ViewHint(card.transform(), "Text_Confirmation", "", 100);
    // Replaces the 72 units given by ViewHint with 136 (236 - 100), as this text is longer and has
    // to wrap over several lines.
    RectTransform::Of(c.text->gameObject()).SetOffsets({Theme::Margin, 100}, {-Theme::Margin, 236});
    c.cancel = &UIBuilder::CreateButton(card.transform(), "Button_ConfirmationCancel", "Cancel", Theme::Panel, Theme::Text);
    RectTransform::Of(c.cancel->gameObject()).Place({0, 1}, {200, kBigButton}, {28, -28});
    c.confirm = &UIBuilder::CreateButton(card.transform(), "Button_ConfirmationOk", "", Theme::Accent, Theme::TextOnAccent);
    RectTransform::Of(c.confirm->gameObject()).Place({1, 1}, {200, kBigButton}, {-28, -28});
    c.confirmLabel = c.confirm->gameObject().GetComponentInChildren<Text>(true);
    window.SetActive(false);
    return c;
}

// Rewrites the one shared window for the minigame. It has to be called whenever the minigame
// changes, because the window keeps its last text when it opens.
void SayConfirmation(const Confirmation& c, MinigameType type) {
    const bool cotton = type == MinigameType::Cotton;
    c.title->text = cotton ? "Wick it again?" : "Replace this coil?";
    c.text->text = cotton ? "This coil has cotton. New cotton replaces it." : "The coil in this slot goes back to your parts when the new one is done.";
    if (c.confirmLabel) c.confirmLabel->text = cotton ? "Rewick" : "Replace";
}

// Which state shows the item list of the minigame being prepared.
UIState_Workshop ItemListState(const WorkshopSceneManger& flow) {
    // Anything other than cotton leads to the wires, so a twist is the default.
    return flow.minigameType == MinigameType::Cotton ? UIState_Workshop::inventory_cotton : UIState_Workshop::inventory_wires;
}

// The views of the choices, which the back action walks back through.
bool Choosing(UIState_Workshop state) {
    // Used both as a test of the current state and as the filter given to StepBack. A new choice
    // view must be added here, otherwise the back action leaves the workshop from it and a load
    // does not refresh it.
    return state == UIState_Workshop::chooseMinigame || state == UIState_Workshop::inventory_coils ||
           state == UIState_Workshop::inventory_wires || state == UIState_Workshop::inventory_cotton ||
           state == UIState_Workshop::inventory_spareCoils;
}

WorkshopUI::UIStateGroup Group(UIState_Workshop type, std::initializer_list<GameObject*> objects) {
    WorkshopUI::UIStateGroup group;
    group.type = type;
    // The enum value is the index into kUIStateWorkshopNames, so the table has to keep the order
    // of the enum and gain an entry with each new state.
    group.name = std::string(kUIStateWorkshopNames[static_cast<std::size_t>(type)]);
    for (GameObject* object : objects) group.NeededObjects.emplace_back(object);
    return group;
}

} // namespace

// The order of creation matters: the cotton layer comes before the result card so that it is drawn
// beneath it, the cotton minigame is built after the callbacks it receives, and the first state is
// entered at the end.
void WorkshopScreen::Build(pw::Scene&, const GameData& data, BasicSceneManager& sceneManager) {
    BuildCamera();
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas_Workshop", kCanvasOrder);
    Text& title = Bold(UIBuilder::CreateLabel(canvas.transform(), "Text_Title", "Workshop", Theme::TitleSize, Theme::Text));
    RectTransform::Of(title.gameObject()).Place({0.5f, 0}, {240, 70}, {0, 60});
    Button& back = UIBuilder::CreateButton(canvas.transform(), "Button_WorkshopBack", "Back", Theme::Secondary);
    RectTransform::Of(back.gameObject()).Place({0, 0}, {140, Theme::ButtonHeight}, {Theme::Margin, 60});

    GameObject& world = GameObject::Create("World_CoilTwisting");
    GameObject& hud = UIBuilder::CreateNode(canvas.transform(), "Content_CoilMinigame");
    RectTransform::Of(hud).Stretch();
    // The game and its controls are split between the world and the canvas. Both roots are hidden
    // below and shown together by the minigame_coil state; on completion the world stays while the
    // controls go.
    MiniGameManager_CoilTwisting& game = BuildTwisting(data, world.transform(), hud.transform());
    Button& stop = UIBuilder::CreateButton(hud.transform(), "Button_StopCoil", "STOP", Theme::Accent);
    RectTransform::Of(stop.gameObject()).SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(stop.gameObject()).SetOffsets({Theme::Margin * 2, -260}, {-Theme::Margin * 2, -80});
    hud.SetActive(false);
    world.SetActive(false);

    const ChooseView choose = BuildChooseView(canvas.transform(), data);
    const SlotView slots = BuildSlotView(canvas.transform(), data);
    const ItemView items = BuildItemView(canvas.transform(), data);

    // Under the result card, which shows over the cotton as over the coil.
    GameObject& cottonLayer = UIBuilder::CreateNode(canvas.transform(), "Layer_Cotton");
    RectTransform::Of(cottonLayer).Stretch();
    UIView_MinigameCompleted& completed = BuildResult(canvas.transform(), data, sceneManager);
    game.UIView_Completed = pw::Ref<UIView_MinigameCompleted>(&completed);
    GameObject& result = completed.gameObject();
    // The buttons sit inside a row of the card and need the deep search, while the title is a
    // direct child. The results are dereferenced at once, so these names must match those in
    // BuildResult exactly.
    Button& close = *result.FindDeep("Button_CloseResult")->GetComponent<Button>();
    Button& wickNewCoil = *result.FindDeep("Button_WickNewCoil")->GetComponent<Button>();
    Text& resultTitle = *result.Find("Text_ResultTitle")->GetComponent<Text>();
    const Confirmation confirmation = BuildConfirmation();

    GameObject& flowObject = GameObject::Create("WorkshopSceneManger");
    // The flow gets its helpers here except the cotton minigame, which does not exist yet and is
    // assigned further down, before the first state is entered.
    WorkshopSceneManger& flow = flowObject.AddComponent<WorkshopSceneManger>([&](WorkshopSceneManger& m) {
        m.Script_Vape = pw::Ref<InventoryDisplay_Vape>(choose.vapes);
        m.Script_VapeItemSlots = pw::Ref<InventoryDisplay_VapeItemSlots>(slots.slots);
        m.Script_Items = pw::Ref<InventoryBar>(items.bar);
        m.Script_CoilMinigame = pw::Ref<MiniGameManager_CoilTwisting>(&game);
        m.itemData = data.inventory;
        m.Window_Confirmation = pw::Ref<pw::UIView>(confirmation.view);
    });
    items.bar->minigameManager_coil = pw::Ref<MiniGameManager_CoilTwisting>(&game);
    const pw::Ref<WorkshopSceneManger> flowRef(&flow);

    WorkshopUI& ui = canvas.AddComponent<WorkshopUI>([&](WorkshopUI& w) {
        // The three item lists name the same card, so moving between them changes its content
        // rather than its visibility. The cotton group starts empty and receives its controls once
        // they are built.
        w.UIStateGroups = {Group(UIState_Workshop::nothing, {}),
                           Group(UIState_Workshop::chooseMinigame, {choose.card}),
                           Group(UIState_Workshop::inventory_coils, {slots.card}),
                           Group(UIState_Workshop::inventory_wires, {items.card}),
                           Group(UIState_Workshop::inventory_cotton, {items.card}),
                           Group(UIState_Workshop::inventory_spareCoils, {items.card}),
                           Group(UIState_Workshop::minigame_coil, {&hud, &world}),
                           Group(UIState_Workshop::minigame_completed_coil, {&world, &result}),
                           Group(UIState_Workshop::minigame_cotton, {})};
    });
    const pw::Ref<WorkshopUI> uiRef(&ui);
    const auto inventory = data.inventory;

    // Each view fills itself as it opens, so a view opened again (or after a load) shows the store as it is.
    ui.GetUIStateGroup_FromType(UIState_Workshop::chooseMinigame).activate_events.AddListener([choose, flowRef, inventory] {
        // The player may return here after changing things elsewhere, so the names and both
        // highlights are set again on each opening. Without an inventory the card shows as it was
        // built.
        if (WorkshopSceneManger* f = flowRef.Get(); f && inventory) {
            ShowVapes(choose, *inventory);
            Highlight(choose.minigameTiles, static_cast<std::size_t>(f->minigameType));
        }
    });
    ui.GetUIStateGroup_FromType(UIState_Workshop::inventory_coils).activate_events.AddListener([slots, flowRef] {
        WorkshopSceneManger* f = flowRef.Get();
        if (!f) return;
        // The display must be refreshed before the loop, which reads the tiles' active flags to
        // decide whether the vape has a coil slot at all.
        f->Display_VapeItemSlots();
        bool any = false;
        for (const pw::Ref<Slot_VapeItemSlot>& widget : slots.slots->itemSlots) any = any || (widget && widget->gameObject().activeSelf());
        slots.none->SetActive(!any);
        slots.hint->text = f->minigameType == MinigameType::Cotton ? "Pick the coil to wick with cotton."
                                                                   : "The new coil goes into the slot you tap.";
    });
    for (const UIState_Workshop state : {UIState_Workshop::inventory_wires, UIState_Workshop::inventory_cotton}) {
        WorkshopUI::UIStateGroup& group = ui.GetUIStateGroup_FromType(state);
        group.activate_events.AddListener([items, flowRef] {
            WorkshopSceneManger* f = flowRef.Get();
            if (!f) return;
            // The flow fills the bar with what the chosen minigame needs, and the texts are
            // derived from the bar afterwards. In the reverse order the labels would describe the
            // previous list.
            f->Display_Items();
            ShowItemList(items);
        });
        // Closing on the way out lets the next state open the shared bar afresh, whichever item
        // type it needs.
        group.disable_events.AddListener([bar = pw::Ref<InventoryBar>(items.bar)] {
            if (InventoryBar* b = bar.Get()) b->CloseInventory();
        });
    }

    // The bar holds a spare coil from its pick until the wicking starts, and puts it back on leaving.
    WorkshopUI::UIStateGroup& spareCoils = ui.GetUIStateGroup_FromType(UIState_Workshop::inventory_spareCoils);
    const auto showSpareCoils = [items] {
        // Closes before filling because this also runs while the bar is still showing cotton, when
        // the player steps back within the same state. No state change happens then, so the
        // disable event does not do the closing.
        items.bar->CloseInventory();
        items.bar->DisplayInventory(ItemType::coil);
        ShowItemList(items);
    };
    spareCoils.activate_events.AddListener(showSpareCoils);
    spareCoils.disable_events.AddListener([bar = pw::Ref<InventoryBar>(items.bar)] {
        if (InventoryBar* b = bar.Get()) {
            // The coil goes back while the bar is still open, and the bar is closed after that.
            b->ReturnHeldCoil();
            b->CloseInventory();
        }
    });

    // The save is written as a coil is finished and as the player leaves, so nothing done here waits
    // for the next focus loss.
    const auto save = [saves = sceneManager.SaveManager] {
        if (saves) saves->AutoSave();
    };
    const auto change = [uiRef](UIState_Workshop state) {
        if (WorkshopUI* w = uiRef.Get()) w->ChangeUIState(state);
    };
    const auto leave = [save, bar = pw::Ref<InventoryBar>(items.bar)] {
        // A coil held by the bar goes back to the parts before the save is written, so the saved
        // inventory contains it. Loading the home scene comes last, since it ends this screen.
        if (InventoryBar* b = bar.Get()) b->ReturnHeldCoil();
        save();
        pw::SceneManager::LoadScene(HomeScreen::kBuildIndex);
    };
    // After a game over the player goes back to the list the wicking began from (or leaves from the
    // game-over card).
    const auto chooseAgain = [uiRef, change] {
        WorkshopUI* w = uiRef.Get();
        // StepBack returns false when it finds no choice view to go back to. The cotton list is
        // the fallback, so the player lands on a usable view in that case too.
        if (!w || !w->StepBack(Choosing)) change(UIState_Workshop::inventory_cotton);
    };
    // Comes late because it needs the result view and both callbacks. The new game is then passed
    // to the flow and to the bar, since the wicking can start from either: the flow for a coil in
    // a vape, the bar for a spare one.
    const WorkshopCottonCanvas::Built cotton = WorkshopCottonCanvas::Build(cottonLayer.transform(), data, completed, chooseAgain, leave);
    flow.Script_CottonMinigame = pw::Ref<MiniGameManager_Cotton>(cotton.game);
    items.bar->minigameManager_cotton = pw::Ref<MiniGameManager_Cotton>(cotton.game);
    WorkshopUI::UIStateGroup& wicking = ui.GetUIStateGroup_FromType(UIState_Workshop::minigame_cotton);
    wicking.NeededObjects.emplace_back(cotton.hud);
    // Runs on entering the wicking state. It returns early when the minigame has no cotton or no
    // coil selected, so both must be set before the state is entered.
    wicking.activate_events.AddListener(cotton.show);

    // Keeps three things in step: the flow's minigame type, the marked tile and the confirmation's
    // wording. Other code that changes the type has to refresh the last two itself.
    const auto pickMinigame = [flowRef, choose, confirmation](MinigameType type) {
        if (WorkshopSceneManger* f = flowRef.Get()) f->PickMinigame(static_cast<int>(type));
        Highlight(choose.minigameTiles, static_cast<std::size_t>(type));
        SayConfirmation(confirmation, type);
    };
    choose.pickCoil->onClick.AddListener([pickMinigame] { pickMinigame(MinigameType::Coil); });
    choose.pickCotton->onClick.AddListener([pickMinigame] { pickMinigame(MinigameType::Cotton); });
    choose.pickSpare->onClick.AddListener([change] { change(UIState_Workshop::inventory_spareCoils); });
    // Gives the window a text before the first pick, since the player can go straight to a vape
    // without touching either minigame button.
    SayConfirmation(confirmation, MinigameType::Coil);
    for (std::size_t i = 0; i < choose.vapeTiles.size(); ++i) {
        // The loop index is captured by value, so the second tile keeps passing 1 after the loop
        // has ended. The tiles were built in the same order as the inventory's vapes.
        choose.vapeTiles[i]->gameObject().GetComponent<Button>()->onClick.AddListener([vapes = pw::Ref<InventoryDisplay_Vape>(choose.vapes), i] {
            if (InventoryDisplay_Vape* v = vapes.Get()) v->SelectVapeSlot(static_cast<int>(i));
        });
    }
    choose.vapes->Events_onSlotClick.AddListener([flowRef, change] {
        // The pick is passed to the flow first, because the state change opens the slot view,
        // which fills itself through the flow straight away.
        if (WorkshopSceneManger* f = flowRef.Get()) f->PickedVape();
        change(UIState_Workshop::inventory_coils);
    });
    // The slot argument is ignored here; the flow is just told that a pick has happened.
    slots.slots->workshopScript = [flowRef](Slot_VapeItemSlot&) {
        if (WorkshopSceneManger* f = flowRef.Get()) f->PickedVapeItemSlot();
    };
    const pw::Ref<pw::UIView> confirmationRef(confirmation.view);
    confirmation.cancel->onClick.AddListener([confirmationRef] {
        if (pw::UIView* v = confirmationRef.Get()) v->Hide();
    });
    confirmation.confirm->onClick.AddListener([confirmationRef] {
        if (pw::UIView* v = confirmationRef.Get()) v->Hide();
        // Goes through the named event instead of calling the change directly, so the handler
        // below picks wires or cotton by the minigame type. The window is hidden first and does
        // not stay over the list.
        pw::UIEventBus::Send("GoTo_SelectInventoryItem");
    });
    wickNewCoil.onClick.AddListener([flowRef] {
        if (WorkshopSceneManger* f = flowRef.Get()) f->OpenMinigameSelectionWindow();
    });
    items.use->onClick.AddListener([flowRef, uiRef, items] {
        // A spare coil goes through the bar itself: the coil, then the cotton, then the wicking.
        if (WorkshopUI* w = uiRef.Get(); w && w->uiState == UIState_Workshop::inventory_spareCoils) {
            // The state stays inventory_spareCoils through both picks: the first confirms the coil
            // and the second the cotton. The labels are refreshed after each, turning "Choose"
            // into "Wick", and the return keeps the flow's own path from running as well.
            items.bar->ConfirmItem_AssignToMinigame();
            ShowItemList(items);
            return;
        }
        if (WorkshopSceneManger* f = flowRef.Get()) {
            // The pick must reach the flow before the start, which works with the chosen item.
            f->PickedInventoryItem();
            f->StartMinigame();
        }
    });
    stop.onClick.AddListener([gameRef = pw::Ref<MiniGameManager_CoilTwisting>(&game)] {
        if (MiniGameManager_CoilTwisting* g = gameRef.Get()) g->PressedToStopCoil();
    });

    // These names are the contract with the code that sends the events. Some are sent from the
    // workshop classes, so a name changed on one side alone leaves the view where it is.
    canvas.AddComponent<pw::UIWiring>()
        .Call("GoTo_MinigameSelection", [change] { change(UIState_Workshop::chooseMinigame); })
        .Call("GoTo_SelectInventoryItem", [change, flowRef] {
            if (WorkshopSceneManger* f = flowRef.Get()) change(ItemListState(*f));
        })
        .Call("GoTo_Minigame_Coil", [change] { change(UIState_Workshop::minigame_coil); })
        .Call("GoTo_Minigame_Cotton", [change] { change(UIState_Workshop::minigame_cotton); })
        // The result card of a wicking stands over the cotton, whose controls it hides; a twist has a
        // view of its own.
        .Call("GoTo_Minigame_Complete", [change, save, uiRef, resultRef = pw::Ref<GameObject>(&result),
                                         hudRef = pw::Ref<GameObject>(cotton.hud), titleRef = pw::Ref<Text>(&resultTitle),
                                         wickRef = pw::Ref<GameObject>(&wickNewCoil.gameObject())] {
            WorkshopUI* w = uiRef.Get();
            // Read before anything changes the state, because the current state is the one sign of
            // which minigame has finished. After a change to the completed state a wicking could
            // not be told from a twist.
            const bool wicked = w && w->uiState == UIState_Workshop::minigame_cotton;
            if (Text* t = titleRef.Get()) t->text = wicked ? "Coil wicked!" : "Coil twisted!";
            if (GameObject* b = wickRef.Get()) b->SetActive(!wicked);
            // A wicking keeps its state and swaps the controls for the card by hand, so the cotton
            // world remains behind it. A twist moves to minigame_completed_coil, whose group keeps
            // the coil on show and drops the STOP button.
            if (wicked) {
                if (GameObject* h = hudRef.Get()) h->SetActive(false);
                if (GameObject* r = resultRef.Get()) r->SetActive(true);
            } else {
                change(UIState_Workshop::minigame_completed_coil);
            }
            save();
        })
        // A load replaces every item object: a list on show is filled again with the fresh ones (a
        // minigame follows the load itself).
        .Call("LoadSuccessful", [uiRef] {
            WorkshopUI* w = uiRef.Get();
            // Entering the same state again runs its activate listeners, which refill the view.
            // The Choosing test keeps this away from the minigames, where entering again would set
            // up a run already in progress.
            if (w && Choosing(w->uiState)) w->ChangeUIState(w->uiState);
        });

    // A held coil is out of the parts for the moment, so it is put back when the app loses focus.
    // The list's texts are then brought up to date. The test of `bar` also covers the raw pointers
    // in `items`, since they belong to the same card.
    sceneManager.callbackOnFocusLost.AddListener([items, bar = pw::Ref<InventoryBar>(items.bar)] {
        if (InventoryBar* b = bar.Get()) {
            b->ReturnHeldCoil();
            ShowItemList(items);
        }
    });
    close.onClick.AddListener([leave, view = pw::Ref<UIView_MinigameCompleted>(&completed)] {
        if (UIView_MinigameCompleted* v = view.Get()) v->Close();
        leave();
    });
    // The back action walks back through the choices; from the first view, or out of a minigame
    // (whose wire is already spent), it leaves the workshop.
    pw::BackNavigation& backNav = canvas.AddComponent<pw::BackNavigation>();
    backNav.onBack.AddListener([uiRef, leave, showSpareCoils, bar = pw::Ref<InventoryBar>(items.bar)] {
        WorkshopUI* w = uiRef.Get();
        // The cottons for a spare coil step back to the coils, the coil back in the parts.
        if (InventoryBar* b = bar.Get(); b && w && w->uiState == UIState_Workshop::inventory_spareCoils && b->selectedItemType == ItemType::cotton) {
            // The state is the same for the coils and for their cottons, so StepBack cannot tell
            // the two steps apart and would skip the coil list. The item type in the bar tells
            // them apart; the coil is returned first so that it appears in the list again.
            b->ReturnHeldCoil();
            showSpareCoils();
            return;
        }
        // From the slot view this is true and StepBack returns to the first choice. In the first
        // view and in a minigame it is false, so the condition below short-circuits and the player
        // leaves; the same happens when StepBack finds nothing to return to.
        const bool stepsBack = w && Choosing(w->uiState) && w->uiState != UIState_Workshop::chooseMinigame;
        if (!stepsBack || !w->StepBack(Choosing)) leave();
    });
    // The button on the screen goes through the same GoBack as the system's back action, so both
    // follow one set of rules.
    back.onClick.AddListener([backRef = pw::Ref<pw::BackNavigation>(&backNav)] {
        if (pw::BackNavigation* b = backRef.Get()) b->GoBack();
    });
    // The last step on purpose: it runs the activate listeners attached above, which fill the
    // first view, and by now the objects they reach have been built and linked.
    ui.ChangeUIState(UIState_Workshop::chooseMinigame);
}
