/*
 * Builds the garage part of the home screen: the vape carousel, the slot bar, the status panel and
 * the start panel on the home page, and the window for choosing a part among the other pages. The
 * helpers create the widgets and return plain pointers; Build then ties them together around one
 * InventoryManager, which the arrows, slot tiles and window buttons call. Callbacks hold Refs and
 * test them on use. Changes come back through named wiring calls, which redraw the carousel,
 * slots, status and start button from the shared inventory data.
 */
#include "screens/GaragePage.h"

#include <array>
#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "displays/FactField_Slider_WithMarks.h"
#include "displays/FactsManager.h"
#include "displays/InventoryDisplay_VapeItemSlots.h"
#include "displays/Slot_VapeItemSlot.h"
#include "guidance/DeactivateSelf.h"
#include "guidance/UIView_HelpMe.h"
#include "home/C_UICanvas.h"
#include "home/C_UISystem.h"
#include "home/C_UIWindow.h"
#include "home/Data_SpritePivots.h"
#include "home/InventoryManager.h"
#include "home/MainScene_Manager_Other.h"
#include "home/Manager_VapeVisual.h"
#include "home/UIView_MainVapeSpecs.h"
#include "home/UIView_StartScreen.h"
#include "home/VapeScroll.h"
#include "home/VapeWarningObj.h"
#include "modes/ObjectPooler.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWiring.h"
#include "screens/FactsPanelBuilder.h"
#include "screens/ItemListBuilder.h"
#include "workshop/ItemSlotUI.h"

namespace {

using pw::Button;
using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::Transform;
using pw::UIBuilder;
using pw::Vector2;

// The height is used again in Build and BuildSlotBar to place the panels below the carousel, so a
// change here moves them all down or up together.
constexpr float kCarouselHeight = 288.0f;
constexpr float kItemSpacing = 250.0f;
// Four of the largest batteries.
constexpr int kChargeMarks = 160;
// How many item widgets the pool makes from the hidden template in advance.
constexpr int kPooledItemWidgets = 6;

// Takes the object where RectTransform::Place wants its rectangle. Leaving out `position` puts it
// right at the anchor.
void Place(GameObject& object, Vector2 anchor, Vector2 size, Vector2 position = {}) { RectTransform::Of(object).Place(anchor, size, position); }

// A panel across the page at a given height from its top.
Image& Row(Transform& parent, const std::string& name, float top, float height) {
    // The width follows the page, since the anchors span it from side to side, while the vertical
    // offsets are fixed. Y grows downwards here: a top of 304 with a height of 76 covers 304 to
    // 380.
    Image& panel = UIBuilder::CreatePanel(parent, name, Theme::Panel, Theme::PanelRadius);
    RectTransform& rect = RectTransform::Of(panel.gameObject());
    rect.SetAnchors({0, 0}, {1, 0});
    rect.pivot = {0.5f, 0};
    rect.SetOffsets({Theme::Margin - 8, top}, {-(Theme::Margin - 8), top + height});
    return panel;
}

// Starts as a plain white square anchored to the middle of its parent. It ignores raycasts so that
// a picture on a tile or in the carousel doesn't swallow the tap or drag meant for what is behind
// it.
Image& Picture(Transform& parent, const std::string& name, Vector2 size, Vector2 position) {
    Image& image = UIBuilder::CreatePanel(parent, name, {1, 1, 1, 1}, 0);
    image.raycastTarget = false;
    Place(image.gameObject(), {0.5f, 0.5f}, size, position);
    return image;
}

// One carousel item: a vape drawn mod below, tank on top. Only the middle one says when its vape is
// empty: the neighbours stand at the panel's edges, where a label would be cut in half.
Manager_VapeVisual& VapeItem(Transform& content, const std::string& name, float x, float scale, const GameData& data,
                             const std::shared_ptr<Data_SpritePivots>& pivots, bool labelled) {
    // The item is a fixed-size node that is scaled as a whole, so the positions of its pictures
    // are the same for the large middle vape and the smaller neighbours.
    GameObject& item = UIBuilder::CreateNode(content, name);
    Place(item, {0.5f, 0.5f}, {200, kCarouselHeight - 20}, {x, 0});
    item.transform().localScale = {scale, scale, 1};
    Image& pedestal = UIBuilder::CreatePanel(item.transform(), "Image_Pedestal", Theme::Track, 18);
    Place(pedestal.gameObject(), {0.5f, 1}, {190, 36}, {0, -30});
    // With y growing downwards, 50 puts the mod below the middle and -70 puts the tank above it.
    // The pedestal is created earlier so that it lies behind both.
    Image& mod = Picture(item.transform(), "Image_Mod", {140, 130}, {0, 50});
    Image& tank = Picture(item.transform(), "Image_Tank", {70, 110}, {0, -70});
    Text* empty = nullptr;
    if (labelled) {
        empty = &UIBuilder::CreateLabel(item.transform(), "Text_VapeState", "", Theme::BodySize, Theme::TextMuted);
        Place(empty->gameObject(), {0.5f, 0.5f}, {200, 40}, {0, 0});
    }
    // The visual gets references to the two pictures and to the shared inventory, not a particular
    // vape. For the neighbours `empty` is still null here, so their `text` reference stays empty.
    return item.AddComponent<Manager_VapeVisual>([&](Manager_VapeVisual& v) {
        v.Slots = {{"Mod", ItemType::mod, "mod_1", true, pw::Ref<Image>(&mod), {}},
                   {"Tank", ItemType::tank, "tank_1", true, pw::Ref<Image>(&tank), {}}};
        v.itemData = data.inventory;
        v.text = pw::Ref<Text>(empty);
        v.spritePivots = pivots;
    });
}

Button& RoundButton(Transform& parent, const std::string& name, const std::string& label, Vector2 anchor, Vector2 position) {
    Button& button = UIBuilder::CreateButton(parent, name, label, Theme::PanelRaised, Theme::Text);
    Place(button.gameObject(), anchor, {56, 56}, position);
    // Half of the 56 side length, which turns the square button into a circle; change the two
    // together.
    button.gameObject().GetComponent<Image>()->cornerRadius = 28;
    return button;
}

// What Build needs later: the scroll to link with the manager, and the arrows to attach actions
// to.
struct Carousel {
    VapeScroll* scroll = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
};

// Nests three layers: the panel, a viewport that takes the drags, and the content that moves with
// them. The arrows are children of the panel, not of the content, so they stay put while the vapes
// slide.
Carousel BuildCarousel(Transform& page, const GameData& data) {
    Image& panel = Row(page, "Panel_Garage", 8, kCarouselHeight);
    GameObject& viewport = UIBuilder::CreateNode(panel.transform(), "Scroll_Vapes");
    RectTransform::Of(viewport).Stretch(0, 0, 0, 0);
    // Catches the drags that start between the pictures.
    Image& catcher = viewport.AddComponent<Image>([](Image& i) { i.color = {1, 1, 1, 0}; });
    // The image is fully transparent, yet it has to be a raycast target, or there would be nothing
    // to hit in the gaps.
    catcher.raycastTarget = true;
    GameObject& content = UIBuilder::CreateNode(viewport.transform(), "Content");
    RectTransform::Of(content).Stretch(0, 0, 0, 0);
    // Drags move the content sideways only; a vertical drag has no effect on it.
    pw::ScrollRect& scrollRect = viewport.AddComponent<pw::ScrollRect>([&](pw::ScrollRect& s) {
        s.content = pw::Ref<RectTransform>(&RectTransform::Of(content));
        s.horizontal = true;
        s.vertical = false;
        s.elasticity = 0.12f;
    });
    const auto pivots = pw::Resources::Load<Data_SpritePivots>("Data/SpritePivots");
    // At scale 0.72 a neighbour is 200 * 0.72 = 144 wide, so the one centred at 250 covers 178 to
    // 322. The middle one ends at 100, which leaves a gap of 78 between them.
    Manager_VapeVisual& previous = VapeItem(content.transform(), "Vape_Previous", -kItemSpacing, 0.72f, data, pivots, false);
    Manager_VapeVisual& selected = VapeItem(content.transform(), "Vape_Selected", 0, 1.0f, data, pivots, true);
    Manager_VapeVisual& next = VapeItem(content.transform(), "Vape_Next", kItemSpacing, 0.72f, data, pivots, false);
    // Tints the neighbours' pictures darker and slightly transparent, so the selected vape stands
    // out.
    for (Manager_VapeVisual* side : {&previous, &next}) {
        for (auto& record : side->Slots) record.Image->color = {0.55f, 0.5f, 0.5f, 0.8f};
    }
    Carousel carousel;
    carousel.previous = &RoundButton(panel.transform(), "Button_PreviousVape", "<", {0, 0.5f}, {12, 0});
    carousel.next = &RoundButton(panel.transform(), "Button_NextVape", ">", {1, 0.5f}, {-12, 0});
    // Both lists must keep the order previous, selected, next, since entry by entry they describe
    // the same item. The scroll's `inventoryManager` is not set here, because the manager doesn't
    // exist yet; Build fills it in.
    carousel.scroll = &panel.gameObject().AddComponent<VapeScroll>([&](VapeScroll& v) {
        v.itemData = data.inventory;
        v.VapeVisual = {pw::Ref<Manager_VapeVisual>(&previous), pw::Ref<Manager_VapeVisual>(&selected), pw::Ref<Manager_VapeVisual>(&next)};
        v.swipeRegisterAmount = 0.3f;
        v.scrollObject = pw::Ref<pw::ScrollRect>(&scrollRect);
        v.content = pw::Ref<RectTransform>(&RectTransform::Of(content));
        v.DisplayedItems = {pw::Ref<GameObject>(&previous.gameObject()), pw::Ref<GameObject>(&selected.gameObject()),
                            pw::Ref<GameObject>(&next.gameObject())};
    });
    // The listener keeps a Ref and looks the scroll up when a drag ends, doing nothing if it gets
    // null, instead of holding on to a plain pointer.
    const pw::Ref<VapeScroll> scroll(carousel.scroll);
    scrollRect.onDragEnd.AddListener([scroll](Vector2) {
        if (VapeScroll* s = scroll.Get()) s->InvBar_ScrollEnded();
    });
    return carousel;
}

// The slot bar: one tile per vape slot; only the slots the mod and tank open are shown.
struct SlotBar {
    InventoryDisplay_VapeItemSlots* display = nullptr;
    std::vector<std::pair<Button*, ItemSlotUI*>> tiles;
};

// The tiles are made from the inventory's slot templates, so a new template gets its tile without
// a change here, and the tiles stand in template order. `tiles` pairs each button with its
// ItemSlotUI for the tap handlers added in Build.
SlotBar BuildSlotBar(Transform& page, const GameData& data) {
    Image& bar = Row(page, "Panel_VapeSlots", 8 + kCarouselHeight + 8, 76);
    auto& layout = bar.gameObject().AddComponent<pw::HorizontalLayoutGroup>();
    layout.spacing = 6;
    layout.padding = {12, 12, 8, 8};
    layout.childAlignment = pw::LayoutAlign::Center;
    SlotBar slotBar;
    std::vector<pw::Ref<Slot_VapeItemSlot>> slots;
    // A tile carries two components with the same key and type: Slot_VapeItemSlot, which shows the
    // slot's item, and ItemSlotUI, which is handed to the manager when the tile is tapped. They
    // have to name the same slot, or a tap would open another one than the tile shows.
    for (const auto& slotTemplate : data.inventory->Template_vapeSlots) {
        Button& tile = UIBuilder::CreateButton(bar.transform(), "Slot_" + slotTemplate.slotKey, "", Theme::PanelRaised);
        Place(tile.gameObject(), {0, 0.5f}, {54, 60});
        tile.gameObject().GetComponent<Image>()->cornerRadius = Theme::SmallRadius;
        Image& icon = Picture(tile.transform(), "Image_Item", {44, 44}, {0, -4});
        icon.preserveAspect = true;
        // The thin bar sits at the bottom edge of the tile, and the icon above is shifted up by 4
        // to make room for it.
        pw::Slider& fill = GameObject::Create("Slider_Fill", &tile.transform()).AddComponent<pw::Slider>();
        Place(fill.gameObject(), {0.5f, 1}, {42, 6}, {0, -4});
        fill.fillColor = Theme::Secondary;
        // Too small for words: the item window says why the slot is not used.
        Image& unused = UIBuilder::CreatePanel(tile.transform(), "Mark_SlotUnused", Theme::Danger, 10);
        // The mark overlaps the corner of the tile, so without this a tap there would miss the
        // button.
        unused.raycastTarget = false;
        Place(unused.gameObject(), {1, 0}, {20, 20}, {2, -2});
        Text& unusedText = UIBuilder::CreateLabel(unused.transform(), "Text", "!", Theme::SmallSize - 6, Theme::Text);
        unusedText.bold = true;
        // Starts hidden; the slot component holds the reference through which it can be shown.
        unused.gameObject().SetActive(false);
        Slot_VapeItemSlot& slot = tile.gameObject().AddComponent<Slot_VapeItemSlot>([&](Slot_VapeItemSlot& s) {
            s.slotKey = slotTemplate.slotKey;
            s.itemType = slotTemplate.type;
            s.itemDisplay = pw::Ref<Image>(&icon);
            s.slider = pw::Ref<pw::Slider>(&fill);
            s.unusedMark = pw::Ref<GameObject>(&unused.gameObject());
        });
        slots.emplace_back(&slot);
        ItemSlotUI& opener = tile.gameObject().AddComponent<ItemSlotUI>([&](ItemSlotUI& u) {
            u.type = slotTemplate.type;
            u.slotKey = slotTemplate.slotKey;
        });
        slotBar.tiles.emplace_back(&tile, &opener);
    }
    // Added after the loop, because it takes the finished list of slots.
    slotBar.display = &bar.gameObject().AddComponent<InventoryDisplay_VapeItemSlots>([&](InventoryDisplay_VapeItemSlots& d) {
        d.itemData = data.inventory;
        d.itemSlots = slots;
    });
    return slotBar;
}

// The bar's top is 8 below that of its title, which centres the 16-high bar on the 30-high label.
// `maximum` is the value that fills the bar: with 60, a value of 15 fills a quarter.
pw::Slider& StatBar(Transform& panel, const std::string& name, const std::string& title, float y, float maximum, pw::Color color) {
    Text& label = UIBuilder::CreateLabel(panel, "Text_" + name, title, Theme::SmallSize, Theme::TextMuted, pw::TextAlignment::Left);
    Place(label.gameObject(), {0, 0}, {150, 30}, {24, y});
    pw::Slider& bar = GameObject::Create("Bar_" + name, &panel).AddComponent<pw::Slider>();
    Place(bar.gameObject(), {0, 0}, {300, 16}, {176, y + 8});
    bar.SetMaxValue(maximum);
    bar.fillColor = color;
    return bar;
}

// The array size given below must match its entries: one entry too few would leave a null `text`,
// and BuildStatus makes a std::string from each text.
struct Warning {
    VapeWarningType type;
    const char* text;
};

// In the order the panel evaluates them.
constexpr std::array<Warning, 8> kWarnings = {{
    {VapeWarningType::missing_mod, "No mod"},
    {VapeWarningType::missing_battery, "No battery"},
    {VapeWarningType::missing_tank, "No tank"},
    {VapeWarningType::missing_coil, "No coil"},
    {VapeWarningType::missing_cotton, "No cotton"},
    {VapeWarningType::missing_coilhead, "No coil head"},
    {VapeWarningType::currentlyCharging, "Charging"},
    {VapeWarningType::missing_charge, "Needs charge"},
}};

// `help` may be null, in which case the status panel is built without a help window. `top` is the
// panel's distance from the top of the page, worked out in Build.
UIView_MainVapeSpecs& BuildStatus(Transform& page, const GameData& data, UIView_HelpMe* help, float top) {
    Image& panel = Row(page, "Panel_VapeStatus", top, 224);
    Transform& p = panel.transform();
    // The rows are 34 apart (16, 50, 84, 118), and the charge row continues the series at 152. The
    // three performance values share a scale of 60, while the liquid bar is full at 1.
    pw::Slider& amount = StatBar(p, "Amount", "Amount", 16, 60, Theme::Accent);
    pw::Slider& dispersion = StatBar(p, "Dispersion", "Dispersion", 50, 60, Theme::Secondary);
    pw::Slider& speed = StatBar(p, "Speed", "Speed", 84, 60, Theme::Gold);
    pw::Slider& liquid = StatBar(p, "Liquid", "Liquid", 118, 1, Theme::Success);

    Text& chargeLabel = UIBuilder::CreateLabel(p, "Text_Charge", "Charge", Theme::SmallSize, Theme::TextMuted, pw::TextAlignment::Left);
    Place(chargeLabel.gameObject(), {0, 0}, {150, 30}, {24, 152});
    // One mark per unit of charge: the marks the batteries' capacity asks for share the bar's width,
    // and the fill runs over them.
    GameObject& marks = UIBuilder::CreateNode(p, "Charge_Marks");
    // The marks start 4 below the top of their title so that the 22-high strip is centred on the
    // 30-high label.
    Place(marks, {0, 0}, {300, 22}, {176, 156});
    std::vector<pw::Ref<GameObject>> valueBars;
    std::vector<pw::Ref<GameObject>> backgroundBars;
    // Makes two rows of 160 marks at the same place, one for the background and one for the value.
    // The value marks are bare nodes that draw nothing, as the coloured fill comes from the slider
    // laid over them.
    for (const char* rowName : {"Marks_Background", "Marks_Value"}) {
        GameObject& row = UIBuilder::CreateNode(marks.transform(), rowName);
        auto& layout = row.AddComponent<pw::HorizontalLayoutGroup>();
        layout.expandChildWidth = true;
        layout.spacing = 3;
        // Making a std::string of one side compares the characters; two plain `const char*` would
        // compare addresses.
        const bool background = rowName == std::string("Marks_Background");
        for (int i = 0; i < kChargeMarks; ++i) {
            GameObject* mark = nullptr;
            if (background) mark = &UIBuilder::CreatePanel(row.transform(), "Mark", Theme::Track, 4).gameObject();
            else mark = &UIBuilder::CreateNode(row.transform(), "Mark");
            (background ? backgroundBars : valueBars).emplace_back(mark);
            // Hidden marks take no share of the row's width, so the ones switched on spread over
            // all 300 units: 40 marks come out wider than 80.
            mark->SetActive(false);
        }
    }
    // Created after the two rows so that it is drawn on top of them. Its own background is
    // transparent, which leaves the background marks visible where the fill ends.
    pw::Slider& progressor = GameObject::Create("Charge_Progress", &marks.transform()).AddComponent<pw::Slider>();
    RectTransform::Of(progressor.gameObject()).Stretch(0, 6, 0, 6);
    progressor.backgroundColor = {0, 0, 0, 0};
    progressor.fillColor = Theme::Success;
    // Gets the two lists in the same left-to-right order as the rows, so that one index means the
    // same place in both.
    FactField_Slider_WithMarks& charge = marks.AddComponent<FactField_Slider_WithMarks>([&](FactField_Slider_WithMarks& f) {
        f.ValueBars = valueBars;
        f.BackgroundBars = backgroundBars;
        f.progressor = pw::Ref<pw::Slider>(&progressor);
    });

    // The warnings row: tapping it explains the first warning.
    Button& row = UIBuilder::CreateButton(p, "Button_Warnings", "", WithAlpha(Theme::Danger, 0.18f));
    // Anchored to the bottom edge of the panel: with a height of 224 the row covers 182 to 216,
    // just below the charge marks, which end at 156 + 22 = 178.
    RectTransform::Of(row.gameObject()).SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(row.gameObject()).SetOffsets({12, -42}, {-12, -8});
    row.gameObject().GetComponent<Image>()->cornerRadius = Theme::SmallRadius;
    auto& rowLayout = row.gameObject().AddComponent<pw::HorizontalLayoutGroup>();
    rowLayout.spacing = 6;
    rowLayout.padding = {8, 8, 4, 4};
    rowLayout.childAlignment = pw::LayoutAlign::Center;
    std::vector<pw::Ref<VapeWarningObj>> warnings;
    for (const Warning& w : kWarnings) {
        Image& chip = UIBuilder::CreatePanel(row.transform(), "Warning_" + std::string(w.text), Theme::Danger, 12);
        // Lets a tap on a chip through to the row's button, which holds the click action.
        chip.raycastTarget = false;
        // No text is measured; the width is 10 per character plus 18 of padding. "No mod" gets 6 *
        // 10 + 18 = 78 and "Needs charge" 12 * 10 + 18 = 138, so a longer text needs no change
        // here.
        Place(chip.gameObject(), {0, 0.5f}, {10.0f * static_cast<float>(std::string(w.text).size()) + 18, 26});
        Text& text = UIBuilder::CreateLabel(chip.transform(), "Text", w.text, Theme::SmallSize - 4, Theme::Text);
        text.bold = true;
        warnings.emplace_back(&chip.gameObject().AddComponent<VapeWarningObj>([&](VapeWarningObj& o) {
            o.image = pw::Ref<Image>(&chip);
            o.warningType = w.type;
        }));
        // All chips exist from the start but are hidden; the status view holds them in the order
        // of the table and can show the ones that apply.
        chip.gameObject().SetActive(false);
    }

    UIView_MainVapeSpecs& status = panel.gameObject().AddComponent<UIView_MainVapeSpecs>([&](UIView_MainVapeSpecs& s) {
        s.inventoryData = data.inventory;
        s.FactField_Charge = pw::Ref<FactField_Slider_WithMarks>(&charge);
        s.Bar_dispers = pw::Ref<pw::Slider>(&dispersion);
        s.Bar_speed = pw::Ref<pw::Slider>(&speed);
        s.Bar_amount = pw::Ref<pw::Slider>(&amount);
        s.Bar_Liquid = pw::Ref<pw::Slider>(&liquid);
        // The view gets the whole warnings row besides the single chips, so it can treat the row
        // as one object.
        s.content_warnings = pw::Ref<GameObject>(&row.gameObject());
        s.WarningObjList = warnings;
        s.script_HelpMe = pw::Ref<UIView_HelpMe>(help);
        // The window is taken from the help view itself, hence the test; without help the
        // reference keeps its default.
        if (help) s.window_HelpMe = help->Window_HelpMe;
    });
    const pw::Ref<UIView_MainVapeSpecs> statusRef(&status);
    // The click goes to the status view and not straight to the help view, because the status view
    // is the one that knows the warnings.
    row.onClick.AddListener([statusRef] {
        if (UIView_MainVapeSpecs* s = statusRef.Get()) s->A_HelpMe();
    });
    return status;
}

struct StartPanel {
    UIView_StartScreen* start = nullptr;
    Button* button = nullptr;
};

// The best score stands on the left and the start button on the right. Both are handed to the
// UIView_StartScreen, which also gets the map data and the inventory.
StartPanel BuildStart(Transform& page, const GameData& data, float top) {
    Image& panel = Row(page, "Panel_Start", top, 90);
    Text& title = UIBuilder::CreateLabel(panel.transform(), "Text_HighscoreTitle", "Best", Theme::SmallSize, Theme::TextMuted);
    Place(title.gameObject(), {0, 0}, {140, 28}, {18, 14});
    // The dash is what shows until the start view writes a score.
    Text& highscore = UIBuilder::CreateLabel(panel.transform(), "Text_Highscore", "-", Theme::TitleSize - 8, Theme::Gold);
    highscore.bold = true;
    Place(highscore.gameObject(), {0, 0}, {140, 44}, {18, 42});
    Button& start = UIBuilder::CreateButton(panel.transform(), "Button_Start", "Start", Theme::Accent);
    Place(start.gameObject(), {1, 0.5f}, {320, 72}, {-14, 0});
    // Counts on CreateButton naming the label child "Text" and giving it a Text component; both
    // lookups are dereferenced at once, so a change to that name must be made here too.
    Text& label = *start.gameObject().Find("Text")->GetComponent<Text>();
    label.bold = true;
    StartPanel startPanel;
    startPanel.button = &start;
    startPanel.start = &panel.gameObject().AddComponent<UIView_StartScreen>([&](UIView_StartScreen& s) {
        s.itemData = data.inventory;
        s.button_start = pw::Ref<Button>(&start);
        s.text_startButton = pw::Ref<Text>(&label);
        s.mapManager = data.maps;
        s.Highscore = pw::Ref<Text>(&highscore);
    });
    return startPanel;
}

// Plain pointers to objects owned by the scene. Build wraps them in Refs before a component or
// callback keeps them.
struct ItemsWindow {
    C_UIWindow* window = nullptr;
    GameObject* itemTemplate = nullptr;
    RectTransform* content = nullptr;
    ItemSlotUI* inSlot = nullptr;
    Text* slotUnused = nullptr;
    Button* insert = nullptr;
    Button* remove = nullptr;
    Button* back = nullptr;
    FactsManager* specs = nullptr;
};

// Stacks the page from the top: the slot's present item at 80 to 200, the owned parts at 212 to
// 464, the facts of the picked part at 472 to 596, and the Insert button from 604. A panel that
// grows pushes nothing down, so the tops below it must be changed by hand.
ItemsWindow BuildItemsWindow(Transform& pages, C_UICanvas& canvas) {
    GameObject& page = UIBuilder::CreateNode(pages, "Window_Inventory_Items");
    ItemsWindow items;
    // The window is known to the window system by its `type` string and belongs to the canvas
    // passed in, not to the home page's.
    items.window = &page.AddComponent<C_UIWindow>([&](C_UIWindow& w) {
        w.type = "Inventory_Items";
        w.parentCanvas = pw::Ref<C_UICanvas>(&canvas);
    });
    Text& heading = UIBuilder::CreateLabel(page.transform(), "Text_PageTitle", "Choose a part", Theme::TitleSize, Theme::Text);
    heading.bold = true;
    RectTransform::Of(heading.gameObject()).SetAnchors({0, 0}, {1, 0});
    // The left offset leaves room for the 56-wide back button, which starts at the margin, and 4
    // more as a gap.
    RectTransform::Of(heading.gameObject()).SetOffsets({Theme::Margin + 60, 8}, {-Theme::Margin, 64});
    items.back = &RoundButton(page.transform(), "Button_BackToGarage", "<", {0, 0}, {Theme::Margin, 8});

    Image& current = Row(page.transform(), "Panel_InSlot", 80, 120);
    Text& currentTitle = UIBuilder::CreateLabel(current.transform(), "Text_InSlot", "In the slot", Theme::SmallSize, Theme::TextMuted,
                                                pw::TextAlignment::Left);
    Place(currentTitle.gameObject(), {0, 0}, {200, 30}, {24, 14});
    Image& currentIcon = Picture(current.transform(), "Image_InSlot", {80, 80}, {0, 0});
    // Picture has anchored the icon to the middle; this second placement moves it to the left part
    // of the panel, at 220.
    Place(currentIcon.gameObject(), {0, 0.5f}, {80, 80}, {220, 0});
    currentIcon.preserveAspect = true;
    // Under the caption, clear of the picture and the Remove button.
    Text& currentCharge = UIBuilder::CreateLabel(current.transform(), "Text_InSlotCharge", "", Theme::BodySize, Theme::Success,
                                                 pw::TextAlignment::Left);
    currentCharge.bold = true;
    Place(currentCharge.gameObject(), {0, 0}, {160, 36}, {24, 54});
    // Has no button, unlike the list's widgets: it just shows the item that is in the opened slot,
    // and its charge.
    items.inSlot = &current.gameObject().AddComponent<ItemSlotUI>([&](ItemSlotUI& u) {
        u.image = pw::Ref<Image>(&currentIcon);
        u.text_charge = pw::Ref<Text>(&currentCharge);
    });
    items.remove = &UIBuilder::CreateButton(current.transform(), "Button_Remove", "Remove", Theme::Danger, Theme::Text);
    Place(items.remove->gameObject(), {1, 0.5f}, {150, 64}, {-16, 0});

    // Two rows of parts; more scroll into view as the list grows.
    Image& list = Row(page.transform(), "Panel_OwnedItems", 212, 252);
    GameObject& viewport = UIBuilder::CreateNode(list.transform(), "Scroll_Items");
    // The 16 on each side leave 252 - 32 = 220 of height, which is exactly two cells of 104 and
    // the gap of 12 between them.
    RectTransform::Of(viewport).Stretch(16, 16, 16, 16);
    // Catches the drags that start between the parts.
    viewport.AddComponent<Image>([](Image& i) { i.color = {1, 1, 1, 0}; }).raycastTarget = true;
    GameObject& grid = UIBuilder::CreateNode(viewport.transform(), "Content_Items");
    RectTransform& gridRect = RectTransform::Of(grid);
    // The grid hangs from the top left with no height of its own and takes its height from the
    // items (`fitContent`), so it grows downwards and the scroll range with it.
    gridRect.SetAnchors({0, 0}, {1, 0});
    gridRect.pivot = {0, 0};
    gridRect.sizeDelta = {0, 0};
    viewport.AddComponent<pw::ScrollRect>([&](pw::ScrollRect& s) { s.content = pw::Ref<RectTransform>(&gridRect); });
    auto& layout = grid.AddComponent<pw::GridLayoutGroup>();
    layout.fitContent = true;
    // Four columns need 4 * 104 + 3 * 12 = 452 units of width. The widget template further down
    // has the same size of 104.
    layout.cellSize = {104, 104};
    layout.spacing = {12, 12};
    layout.constraint = pw::GridConstraint::FixedColumnCount;
    layout.constraintCount = 4;
    items.content = &RectTransform::Of(grid);
    // Beside the slot's own item, where the owned items would follow.
    items.slotUnused = &UIBuilder::CreateLabel(list.transform(), "Text_SlotUnused", "", Theme::BodySize, Theme::Danger,
                                               pw::TextAlignment::Left);
    // The explanation may run over several lines within its 320 by 104 box.
    items.slotUnused->wrap = true;
    // The first cell of the list covers 16 to 120, so a label at 152 clears the item shown there
    // and stays level with it.
    Place(items.slotUnused->gameObject(), {0, 0}, {320, 104}, {152, 16});
    // Hidden until there is a reason to show; the manager gets it as Text_SlotUnused.
    items.slotUnused->gameObject().SetActive(false);

    // What the picked part is, between the list and the button that puts it in.
    Image& specs = Row(page.transform(), "Panel_PartSpecs", 472, 124);
    // The component has to exist first, since BuildSimple lays out the panel and hands the
    // finished fields to it.
    items.specs = &specs.gameObject().AddComponent<FactsManager>();
    FactsPanelBuilder::BuildSimple(specs.gameObject(), *items.specs, "Tap a part to see what it is");

    items.insert = &UIBuilder::CreateButton(page.transform(), "Button_Insert", "Insert", Theme::Accent);
    RectTransform::Of(items.insert->gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});
    Place(items.insert->gameObject(), {0.5f, 0}, {300, Theme::ButtonHeight - 8}, {0, 604});

    // The widget template waits, hidden, beside the list.
    Button& widget = UIBuilder::CreateButton(page.transform(), "ItemSlot", "", Theme::PanelRaised);
    // This button and its parts are copied for the list by the pool, so a change to its look here
    // reaches all the list's widgets.
    widget.gameObject().GetComponent<Image>()->cornerRadius = Theme::SmallRadius;
    Place(widget.gameObject(), {0, 0}, {104, 104});
    // Room below the icon for a battery's charge.
    Image& icon = Picture(widget.transform(), "Image_Item", {74, 74}, {0, -10});
    // The 74-high icon, moved up by 10, covers 5 to 79 of the tile's 104, which leaves 25 below
    // it.
    icon.preserveAspect = true;
    Image& mark = UIBuilder::CreatePanel(widget.transform(), "Inserted", Theme::Success, 8);
    // A small green square in the top right corner, which the component below knows as its
    // inserted indicator.
    Place(mark.gameObject(), {1, 0}, {16, 16}, {-8, 8});
    Text& charge = ItemListBuilder::BuildChargeLabel(widget.transform(), 104);
    // The references point at the template's own children. The component gets no type or slot key
    // here, unlike the openers on the slot bar.
    widget.gameObject().AddComponent<ItemSlotUI>([&](ItemSlotUI& u) {
        u.text_charge = pw::Ref<Text>(&charge);
        u.button = pw::Ref<Button>(&widget);
        u.image = pw::Ref<Image>(&icon);
        u.image_background = pw::Ref<Image>(widget.gameObject().GetComponent<Image>());
        u.inserted_indicator = pw::Ref<GameObject>(&mark.gameObject());
    });
    // The template is a real child of the page, so it would show up as a stray tile if it stayed
    // active.
    widget.gameObject().SetActive(false);
    items.itemTemplate = &widget.gameObject();
    // The window starts closed, and hiding the page after it has been filled hides everything in
    // it at once.
    page.SetActive(false);
    return items;
}

} // namespace

// The order matters: the manager needs the carousel, slot bar, status and items window, so those
// are built before it, and the callbacks that lead to the manager are attached last. The result
// hands the caller the parts that other code on the home screen works with.
GaragePage::Built GaragePage::Build(Transform& homePage, Transform& pages, C_UICanvas& pagesCanvas, const GameData& data, UIView_HelpMe* help) {
    Built built;
    const Carousel carousel = BuildCarousel(homePage, data);
    const SlotBar slotBar = BuildSlotBar(homePage, data);
    // Sums the panels above and the gaps of 8: 8 + 288 + 8 + 76 + 8 = 388. The start panel then
    // follows at 388 + 224 + 8 = 620. The 76 and 224 repeat the heights given in BuildSlotBar and
    // BuildStatus and must change with them.
    const float statusTop = 8 + kCarouselHeight + 8 + 76 + 8;
    built.status = &BuildStatus(homePage, data, help, statusTop);
    const StartPanel start = BuildStart(homePage, data, statusTop + 224 + 8);
    built.start = start.start;
    built.startButton = start.button;
    built.carousel = carousel.scroll;
    const ItemsWindow items = BuildItemsWindow(pages, pagesCanvas);
    built.itemsWindow = items.window;

    // A node without a picture that carries the manager, the event gate and the wiring.
    GameObject& managerObject = UIBuilder::CreateNode(homePage, "InventoryManager");
    // The list's item widgets come from a pool, made a few ahead of the first list.
    GameObject& poolObject = UIBuilder::CreateNode(managerObject.transform(), "ItemSlot_Pool");
    // The pool copies the item template, which is why the items window has to be built first.
    ObjectPooler& pool = poolObject.AddComponent<ObjectPooler>([&](ObjectPooler& p) {
        p.itemsToPool.emplace_back(pw::Ref<GameObject>(items.itemTemplate), kPooledItemWidgets, true);
    });
    // The template and the pool are passed together with the grid the widgets go into; the rest
    // are the views the manager keeps in step with the selected vape and slot.
    built.inventory = &managerObject.AddComponent<InventoryManager>([&](InventoryManager& m) {
        m.ItemSlot_OP = pw::Ref<ObjectPooler>(&pool);
        m.itemData = data.inventory;
        m.InventoryContent = pw::Ref<RectTransform>(items.content);
        m.Template_ItemSlot = pw::Ref<GameObject>(items.itemTemplate);
        m.VapeScrollManager = pw::Ref<VapeScroll>(carousel.scroll);
        m.VapeSlotsBarManager = pw::Ref<InventoryDisplay_VapeItemSlots>(slotBar.display);
        m.Script_MainVapeSpecs = pw::Ref<UIView_MainVapeSpecs>(built.status);
        m.vapeSlotInInventory = pw::Ref<ItemSlotUI>(items.inSlot);
        m.Button_Insert = pw::Ref<Button>(items.insert);
        m.Button_Remove = pw::Ref<Button>(items.remove);
        m.Text_SlotUnused = pw::Ref<Text>(items.slotUnused);
        m.SpecManager = pw::Ref<FactsManager>(items.specs);
    });
    // The manager and the carousel refer to each other, so one of the links has to be set after
    // both exist.
    carousel.scroll->inventoryManager = pw::Ref<InventoryManager>(built.inventory);
    // Stands between the start button and the events page, with the inventory to judge by and the
    // help view at hand. `help` may be null here as well.
    built.gate = &managerObject.AddComponent<MainScene_Manager_Other>([&](MainScene_Manager_Other& g) {
        g.inventoryData = data.inventory;
        g.window_helpMe = pw::Ref<UIView_HelpMe>(help);
    });

    const pw::Ref<InventoryManager> manager(built.inventory);
    const pw::Ref<UIView_StartScreen> startRef(start.start);
    const pw::Ref<VapeScroll> scroll(carousel.scroll);
    const pw::Ref<MainScene_Manager_Other> gate(built.gate);
    // Turns a parameterless InventoryManager method into a click handler:
    // withManager(&InventoryManager::A_NextVape) gives a lambda that calls A_NextVape on the
    // manager if it is still there. Both captures are copies, so the handler can outlive this
    // function.
    const auto withManager = [manager](void (InventoryManager::*action)()) {
        return [manager, action] {
            if (InventoryManager* m = manager.Get()) (m->*action)();
        };
    };
    carousel.previous->onClick.AddListener(withManager(&InventoryManager::A_PreviousVape));
    carousel.next->onClick.AddListener(withManager(&InventoryManager::A_NextVape));
    items.insert->onClick.AddListener(withManager(&InventoryManager::A_InsertSelectedItemToVape));
    items.remove->onClick.AddListener(withManager(&InventoryManager::A_RemoveInsertedItem));
    // The window goes back first, and then the manager returns to the vape's slots. The two are
    // tested separately, so the manager is told even if there is no window system.
    items.back->onClick.AddListener([manager] {
        if (C_UISystem* system = C_UISystem::instance.Get()) system->PreviousWindow();
        if (InventoryManager* m = manager.Get()) m->A_OpenVapeSlots();
    });
    // The tap asks the gate and doesn't open the events page itself, so whatever the gate checks
    // can't be bypassed from this button.
    start.button->onClick.AddListener([gate] {
        if (MainScene_Manager_Other* g = gate.Get()) g->A_OpenEvents();
    });
    // The Refs are made afresh for each tile, so every handler captures its own slot.
    for (const auto& [tile, opener] : slotBar.tiles) {
        const pw::Ref<ItemSlotUI> slot(opener);
        const pw::Ref<Slot_VapeItemSlot> shown(tile->gameObject().GetComponent<Slot_VapeItemSlot>());
        tile->onClick.AddListener([manager, slot, shown] {
            InventoryManager* m = manager.Get();
            ItemSlotUI* s = slot.Get();
            if (!m || !s) return;
            // The item is read at the time of the tap, since the slot's content can change after
            // the page is built. It must be set before the manager is called, which receives this
            // same ItemSlotUI; a missing display counts as an empty slot.
            s->SetItem(shown ? shown->GetItem() : nullptr);
            m->A_SelectedVapeSlot(*s);
        });
    }

    // Whatever changes the selected vape (the slot bar, the charger, a loaded save) redraws the status
    // and the start button with it.
    const auto refreshStart = [startRef] {
        // The working state is checked before the redraw, so that Refresh draws from the new state
        // and not the last one.
        if (UIView_StartScreen* s = startRef.Get()) {
            s->CheckVapeWorkingState();
            s->Refresh();
        }
    };
    const pw::Ref<UIView_MainVapeSpecs> statusRef(built.status);
    // Goes from the vape as a whole to its slots and then to the start button. Each step tests its
    // own target, so one that is gone doesn't hold up the others.
    const auto redrawAll = [manager, scroll, refreshStart] {
        if (VapeScroll* s = scroll.Get()) s->Refresh();
        if (InventoryManager* m = manager.Get()) m->RefreshSelectedVapeSlots();
        refreshStart();
    };

    // The names are the messages the handlers answer to, so they must match the senders' spelling
    // exactly. The first redraws the status and the start button; a loaded save goes through the
    // full redraw.
    managerObject.AddComponent<pw::UIWiring>()
        .Call("Refresh_MainVapeSpecs",
              [statusRef, refreshStart] {
                  if (UIView_MainVapeSpecs* s = statusRef.Get()) s->DisplaySpecs();
                  refreshStart();
              })
        .Call("LoadSuccessful", redrawAll);
    // The item list listens on its own window, which is shown while the home page is not. A load
    // while it is hidden is caught when it opens again (the back action can bring it back).
    const auto reloadList = [manager] {
        if (InventoryManager* m = manager.Get()) m->ReloadOpenedSlot();
    };
    items.window->gameObject().AddComponent<pw::UIWiring>().Call("LoadSuccessful", reloadList);
    // Runs on every opening, also when no save was loaded in between; the list is then simply
    // built again for the same slot.
    items.window->Events_open.AddListener(reloadList);
    // The caller gets the same full redraw that a loaded save triggers, to run when it needs the
    // page brought up to date.
    built.redraw = redrawAll;
    return built;
}
