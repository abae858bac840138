/*
 * Builds the inventory section from code and wires it: a grid of vape slots, the items for the
 * chosen slot, a details panel and action buttons, with a delete question on its own canvas. Build
 * creates the objects and copies one bundle of Refs into the listeners, so they work on the same
 * views. Tapping a slot runs OpenSlot. Equip, unequip and a confirmed delete act on the list's
 * selected item and then run ReopenSlot, which redraws the slots and falls back to Refresh when
 * the chosen one is no longer shown. Twist and cotton leave for the workshop scene instead.
 */
#include "screens/InventoryPage.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "displays/InventoryDisplay_Inventory.h"
#include "displays/InventoryDisplay_VapeItemSlots.h"
#include "displays/Slot_VapeItemSlot.h"
#include "displays/VapeInventoryFactsPanel.h"
#include "guidance/Data_WarningWindow.h"
#include "guidance/UIView_Warning.h"
#include "home/SelectedVape.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWiring.h"
#include "screens/FactsPanelBuilder.h"
#include "screens/GameData.h"
#include "screens/ItemListBuilder.h"
#include "screens/WorkshopScreen.h"

using pw::Button;
using pw::Color;
using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;
using pw::Vector2;

namespace {

constexpr float kEdge = 16.0f;
// The tops and heights are matched by hand to leave 12 between blocks: the slot card ends at 8 +
// 222 = 230 and the list starts at 242, the list ends at 362 and the specs start at 374. Changing
// a height means moving the tops below it.
constexpr float kBarTop = 8.0f;
constexpr float kBarHeight = 222.0f;
constexpr float kListTop = 242.0f;
// Fits one row of cells exactly: the list is inset by 12 above and below, and 120 - 24 is the 96
// of kItemCell.
constexpr float kListHeight = 120.0f;
constexpr float kSpecTop = 374.0f;
// Both reserves the height of the spec area and fills the panel, so the two stay in step.
constexpr int kSpecLines = 3;
constexpr float kButtonsHeight = 76.0f;
constexpr Vector2 kTile{80.0f, 80.0f};
constexpr Vector2 kItemCell{96.0f, 96.0f};
// Above the home screen's own overlay, so the question stands over every page.
constexpr int kWarningSortingOrder = 20;
constexpr Color kSelectedTile = Theme::AccentDark;

// The card a part of the section sits on, spanning the page's width.
Image& Card(pw::Transform& parent, const std::string& name, float top, float height) {
    Image& card = UIBuilder::CreatePanel(parent, name, Theme::Panel, Theme::PanelRadius);
    RectTransform& rect = RectTransform::Of(card.gameObject());
    // Both anchors lie on the parent's top edge, so the vertical offsets are distances down from
    // it and the height stays fixed, while the width follows the parent less kEdge on each side.
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetOffsets({kEdge, top}, {-kEdge, top + height});
    return card;
}

// Battery and coil captions take their number from what follows the first underscore in the key: a
// coil slot whose key ends in _2 after its only underscore reads Coil 2. A type without a case
// here shows its raw key.
std::string SlotCaption(const Data_InventoryManager::VapeSlotTemplate& slot) {
    const std::string& key = slot.slotKey;
    // Without an underscore find returns npos, and npos + 1 wraps to 0, so number becomes the
    // whole key.
    const std::string number = key.substr(key.find('_') + 1);
    switch (slot.type) {
    case ItemType::mod: return "Mod";
    case ItemType::tank: return "Tank";
    case ItemType::battery: return "Battery " + number;
    case ItemType::coil: return "Coil " + number;
    case ItemType::coilhead: return "Coil Head";
    default: return key;
    }
}

// Looks the tile up by the child name that BuildSlotWidget gives it, so the two names must stay
// equal. Returns null when the child or its Image is not there, and OpenSlot then skips the
// recolouring.
Image* TileOf(const Slot_VapeItemSlot& widget) {
    GameObject* tile = widget.gameObject().Find("Tile");
    return tile ? tile->GetComponent<Image>() : nullptr;
}

// Creates one slot widget, a tile with a caption strip under it. The component at the root gets
// Refs to the pieces that change with the item, while the caption is fixed here from the template.
Slot_VapeItemSlot& BuildSlotWidget(pw::Transform& parent, const Data_InventoryManager::VapeSlotTemplate& slot) {
    GameObject& root = GameObject::Create("VapeSlot_" + slot.slotKey, &parent);
    // The extra 18 is the height of the caption. The grid in Build uses the same sum for its
    // cells, so change both together.
    RectTransform::Of(root).sizeDelta = {kTile.x, kTile.y + 18};
    // Invisible, but it covers the root, so a tap on the tile or the caption strip reaches the
    // Button on this object. The tile, icon, badge and unused mark give up raycasts for the same
    // reason.
    Image& hit = root.AddComponent<Image>();
    hit.color = {1, 1, 1, 0};
    Image& tile = UIBuilder::CreatePanel(root.transform(), "Tile", Theme::PanelRaised, Theme::SmallRadius + 4);
    tile.raycastTarget = false;
    RectTransform::Of(tile.gameObject()).Place({0.5f, 0}, kTile);
    Image& icon = UIBuilder::CreatePanel(tile.transform(), "Icon", {1, 1, 1, 1}, 0.0f);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    // The 16 at the foot keeps the icon clear of the fill bar, which reaches 14 up from the tile's
    // lower edge.
    RectTransform::Of(icon.gameObject()).Stretch(12, 10, 12, 16);
    Image& badge = UIBuilder::CreatePanel(tile.transform(), "Badge", {1, 1, 1, 1}, 0.0f);
    badge.raycastTarget = false;
    RectTransform::Of(badge.gameObject()).Place({1, 0}, {28, 28}, {-3, 3});
    GameObject& barObject = UIBuilder::CreateNode(tile.transform(), "Bar");
    RectTransform::Of(barObject).SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(barObject).SetOffsets({10, -14}, {-10, -6});
    pw::Slider& bar = barObject.AddComponent<pw::Slider>();
    bar.fillColor = Theme::Secondary;
    Text& caption = UIBuilder::CreateLabel(root.transform(), "Caption", SlotCaption(slot), Theme::SmallSize - 5, Theme::TextMuted);
    caption.wrap = false;
    caption.autoSize = true;
    caption.fontSizeMin = 10;
    RectTransform::Of(caption.gameObject()).Place({0.5f, 1}, {kTile.x + 8, 18});
    // Across the foot of the tile, over the fill bar: the item counts but is not used.
    Image& unused = UIBuilder::CreatePanel(tile.transform(), "Mark_SlotUnused", Theme::Danger, Theme::SmallRadius);
    unused.raycastTarget = false;
    RectTransform::Of(unused.gameObject()).SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(unused.gameObject()).SetOffsets({2, -24}, {-2, -2});
    Text& unusedText = UIBuilder::CreateLabel(unused.transform(), "Text", "Not used", Theme::SmallSize - 6, Theme::Text);
    unusedText.bold = true;
    unused.gameObject().SetActive(false);
    // Build fetches this Button without a null check to attach the tap, so the widget has to have
    // one.
    root.AddComponent<Button>();
    return root.AddComponent<Slot_VapeItemSlot>([&](Slot_VapeItemSlot& s) {
        s.slotKey = slot.slotKey;
        s.itemType = slot.type;
        s.itemDisplay = pw::Ref<Image>(&icon);
        s.badgeDisplay = pw::Ref<Image>(&badge);
        s.noItemSprite = {"Art/UI/slot_empty.svg"};
        s.slider = pw::Ref<pw::Slider>(&bar);
        s.unusedMark = pw::Ref<GameObject>(&unused.gameObject());
    });
}

// Opens one vape slot: its item first, then the owned items that fit it; for a slot the vape does
// not use, its item and why it is not used.
void OpenSlot(const InventoryPage::Parts& parts, Slot_VapeItemSlot& widget) {
    // The Refs are looked up afresh on each call, and nothing changes unless both views still
    // exist.
    InventoryDisplay_VapeItemSlots* bar = parts.slotBar.Get();
    InventoryDisplay_Inventory* list = parts.itemList.Get();
    if (!bar || !list) return;
    // Close, select, then display: DisplaySelectedItemType takes no slot as an argument, so the
    // selection has to be made before it runs.
    list->CloseInventory();
    bar->SelectVapeSlot(widget);
    for (const pw::Ref<Slot_VapeItemSlot>& other : bar->itemSlots) {
        Slot_VapeItemSlot* w = other.Get();
        Image* tile = w ? TileOf(*w) : nullptr;
        // Recolours the other tiles too, which clears the mark from the slot chosen before.
        if (tile) tile->color = w == &widget ? kSelectedTile : Theme::PanelRaised;
    }
    list->DisplaySelectedItemType();
    if (Text* unused = parts.slotUnused.Get()) {
        const Data_Vape* vape = bar->itemData ? SelectedVape(*bar->itemData) : nullptr;
        // The reason shows only when a vape is selected and this slot is not open. Without item
        // data or a vape the label is hidden, and UnusedSlotReason is not called, as it needs a
        // vape to refer to.
        const bool closed = vape && !widget.slotOpen;
        if (closed) unused->text = InventoryDisplay_VapeItemSlots::UnusedSlotReason(*vape, widget.itemType);
        unused->gameObject().SetActive(closed);
    }
}

// After a move the slot is shown afresh, so the panel shows what the slot holds now.
void ReopenSlot(const InventoryPage::Parts& parts) {
    InventoryDisplay_VapeItemSlots* bar = parts.slotBar.Get();
    if (!bar) return;
    // Redraw first, because the check below reads which widgets are still active after the move.
    bar->DisplayVapeSlots();
    Slot_VapeItemSlot* widget = bar->selectedVapeItemSlot.Get();
    // A selected slot that is now hidden cannot be reopened, so Refresh picks a visible one.
    // Refresh ends in OpenSlot and not here, so the two do not call each other in a circle.
    if (widget && widget->gameObject().activeSelf()) OpenSlot(parts, *widget);
    else InventoryPage::Refresh(parts);
}

// Makes one button for the action row, as high as the row itself. It starts hidden, and nothing in
// Build shows it again: that is left to VapeInventoryFactsPanel, which receives a Ref to it.
Button& ActionButton(pw::Transform& row, const std::string& name, const std::string& label, Color fill, Color text) {
    Button& button = UIBuilder::CreateButton(row, name, label, fill, text);
    RectTransform::Of(button.gameObject()).sizeDelta = {156, kButtonsHeight};
    button.gameObject().SetActive(false);
    return button;
}

// Two components of the same window, passed to Build as plain pointers and turned into Refs there
// before a listener uses them.
struct Warning {
    UIView_Warning* warning = nullptr;
    pw::UIView* view = nullptr;
};

// Builds the delete question on a canvas of its own and returns it hidden. Title, message and
// button texts start empty and go to UIView_Warning as Refs; the Delete listener in Build passes
// it the warning data before showing the view.
Warning BuildDeleteWarning() {
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas_DeleteWarning", kWarningSortingOrder);
    GameObject& window = UIBuilder::CreateNode(canvas.transform(), "Window_DeleteWarning");
    pw::UIView& view = window.AddComponent<pw::UIView>([](pw::UIView& v) {
        v.showTransition = {pw::ViewAnimation::Scale, 0.22f, pw::Ease::OutBack, pw::SlideEdge::Bottom};
    });
    Image& dim = UIBuilder::CreatePanel(window.transform(), "Dim", Theme::Dim, 0);
    RectTransform::Of(dim.gameObject()).Stretch();
    Image& card = UIBuilder::CreatePanel(window.transform(), "Card", Theme::PanelRaised, Theme::PanelRadius);
    RectTransform::Of(card.gameObject()).Place({0.5f, 0}, {480, 380}, {0, 270});
    Text& title = UIBuilder::CreateLabel(card.transform(), "Text_WarningTitle", "", Theme::TitleSize - 4, Theme::Text);
    title.bold = true;
    title.autoSize = true;
    RectTransform::Of(title.gameObject()).Place({0.5f, 0}, {424, 56}, {0, 36});
    Text& message = UIBuilder::CreateLabel(card.transform(), "Text_WarningText", "", Theme::BodySize, Theme::TextMuted);
    message.autoSize = true;
    message.fontSizeMin = 16;
    RectTransform::Of(message.gameObject()).Place({0.5f, 0}, {424, 130}, {0, 104});
    Button& cancel = UIBuilder::CreateButton(card.transform(), "Button_Cancel", "", Theme::Panel, Theme::Text);
    // The two buttons share the card's width of 480: 28 + 200 on each side leaves 24 between them.
    RectTransform::Of(cancel.gameObject()).Place({0, 1}, {200, 80}, {28, -30});
    Button& confirm = UIBuilder::CreateButton(card.transform(), "Button_Confirm", "", Theme::Danger, Theme::Text);
    RectTransform::Of(confirm.gameObject()).Place({1, 1}, {200, 80}, {-28, -30});
    window.SetActive(false);
    UIView_Warning& warning = window.AddComponent<UIView_Warning>([&](UIView_Warning& w) {
        w.Button_Confirm = pw::Ref<GameObject>(&confirm.gameObject());
        w.Button_Cancel = pw::Ref<GameObject>(&cancel.gameObject());
        w.Text_Title = pw::Ref<Text>(&title);
        w.Text_Warning = pw::Ref<Text>(&message);
        // Relies on CreateButton giving the button a child named Text that holds a Text component,
        // since the result is used unchecked.
        w.Text_CancelButton = pw::Ref<Text>(cancel.gameObject().Find("Text")->GetComponent<Text>());
        w.Text_ConfirmButton = pw::Ref<Text>(confirm.gameObject().Find("Text")->GetComponent<Text>());
    });
    // The listeners outlive this function, so they hold Refs and check them on each press.
    const pw::Ref<UIView_Warning> warningRef(&warning);
    const pw::Ref<pw::UIView> viewRef(&view);
    // Shared by the cancel button and the back action, so both ways out tell UIView_Warning first
    // and then hide the window.
    const auto cancelWarning = [warningRef, viewRef] {
        if (UIView_Warning* w = warningRef.Get()) w->A_Cancel();
        if (pw::UIView* v = viewRef.Get()) v->Hide();
    };
    cancel.onClick.AddListener(cancelWarning);
    // Backing out of the warning is its cancel.
    view.onBackAction.AddListener(cancelWarning);
    // Confirming only tells UIView_Warning and hides the window. The deletion itself is attached
    // in Build, to events_confirm_DeleteItem.
    confirm.onClick.AddListener([warningRef, viewRef] {
        if (UIView_Warning* w = warningRef.Get()) w->A_Confirm();
        if (pw::UIView* v = viewRef.Get()) v->Hide();
    });
    return {&warning, &view};
}

} // namespace

// Creates the section under parent and returns Refs to its working pieces. data.inventory must be
// set and its Template_vapeSlots already filled, because one widget is made per entry here and
// none is added later. No slot is opened yet; that takes a tap or a call to Refresh.
InventoryPage::Parts InventoryPage::Build(pw::Transform& parent, const GameData& data) {
    Parts parts;
    const std::shared_ptr<Data_InventoryManager>& store = data.inventory;
    GameObject& section = UIBuilder::CreateNode(parent, "VapeInventory");

    Image& barCard = Card(section.transform(), "Panel_VapeSlots", kBarTop, kBarHeight);
    GameObject& grid = UIBuilder::CreateNode(barCard.transform(), "Slots");
    RectTransform::Of(grid).Stretch(8, 10, 8, 6);
    pw::GridLayoutGroup& layout = grid.AddComponent<pw::GridLayoutGroup>();
    layout.cellSize = {kTile.x, kTile.y + 18};
    layout.spacing = {12, 8};
    // Five columns of 80 with gaps of 12 take 448 across. Two rows of 98 with a gap of 8 take 204
    // of the 206 left inside the card, so ten visible slots fit and an eleventh would need a
    // taller card.
    layout.constraint = pw::GridConstraint::FixedColumnCount;
    layout.constraintCount = 5;
    layout.childAlignment = pw::LayoutAlign::Center;
    std::vector<pw::Ref<Slot_VapeItemSlot>> widgets;
    for (const auto& slot : store->Template_vapeSlots) widgets.emplace_back(&BuildSlotWidget(grid.transform(), slot));

    Image& listCard = Card(section.transform(), "Panel_Items", kListTop, kListHeight);
    GameObject& listRoot = UIBuilder::CreateNode(listCard.transform(), "ItemList");
    RectTransform::Of(listRoot).Stretch(4, 12, 4, 12);
    const ItemListBuilder::Parts list =
        ItemListBuilder::Build(listRoot, ItemListBuilder::Flow::Row, kItemCell, "Nothing for this slot yet. Find parts in the shop!");
    GameObject& slotTemplate = ItemListBuilder::BuildItemSlotTemplate(listRoot.transform(), kItemCell);
    // Beside the slot's own item, where the owned items would follow.
    Text& slotUnused = UIBuilder::CreateLabel(listCard.transform(), "Text_SlotUnused", "", Theme::BodySize - 2, Theme::Danger,
                                              pw::TextAlignment::Left);
    slotUnused.wrap = true;
    slotUnused.autoSize = true;
    slotUnused.fontSizeMin = 16;
    // The left inset is 96 + 36 = 132, which clears the first cell of the row.
    RectTransform::Of(slotUnused.gameObject()).Stretch(kItemCell.x + 36, 16, 20, 16);
    slotUnused.gameObject().SetActive(false);

    const float specHeight = FactsPanelBuilder::Height(kSpecLines);
    GameObject& specArea = UIBuilder::CreateNode(section.transform(), "Panel_Specs");
    RectTransform::Of(specArea).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(specArea).SetOffsets({kEdge, kSpecTop}, {-kEdge, kSpecTop + specHeight});
    // The hint and the spec card share this area. The card is switched off once it is built, which
    // leaves the hint to be read until details are shown.
    Image& hintCard = UIBuilder::CreatePanel(specArea.transform(), "Hint", WithAlpha(Theme::Panel, 0.55f), Theme::PanelRadius);
    Text& hint = UIBuilder::CreateLabel(hintCard.transform(), "Text", "Tap a slot, then an item, to see its details.",
                                        Theme::BodySize, Theme::TextMuted);
    RectTransform::Of(hint.gameObject()).Stretch(32, 0, 32, 0);
    Image& specCard = UIBuilder::CreatePanel(specArea.transform(), "SpecCard", Theme::Panel, Theme::PanelRadius);
    pw::UIView& specView = specCard.gameObject().AddComponent<pw::UIView>([](pw::UIView& v) {
        v.showTransition = {pw::ViewAnimation::Fade, 0.15f, pw::Ease::OutCubic, pw::SlideEdge::Bottom};
        // The details are part of the page and not a window over it, so the back action does not
        // close them.
        v.closeOnBack = false;
    });

    GameObject& buttons = UIBuilder::CreateNode(section.transform(), "Buttons");
    RectTransform::Of(buttons).SetAnchors({0, 0}, {1, 0});
    // Follows the computed spec height with the same gap of 12 as the blocks above, so more spec
    // lines push the buttons down.
    const float buttonsTop = kSpecTop + specHeight + 12;
    RectTransform::Of(buttons).SetOffsets({kEdge, buttonsTop}, {-kEdge, buttonsTop + kButtonsHeight});
    pw::HorizontalLayoutGroup& row = buttons.AddComponent<pw::HorizontalLayoutGroup>();
    row.spacing = 12;
    row.childAlignment = pw::LayoutAlign::Center;
    Button& equip = ActionButton(buttons.transform(), "Button_Equip", "Equip", Theme::Accent, Theme::TextOnAccent);
    Button& unequip = ActionButton(buttons.transform(), "Button_Unequip", "Unequip", Theme::Secondary, Theme::TextOnAccent);
    Button& remove = ActionButton(buttons.transform(), "Button_Delete", "Delete", Theme::Danger, Theme::Text);
    Button& twist = ActionButton(buttons.transform(), "Button_TwistCoil", "Twist Coil", Theme::Gold, Theme::TextOnAccent);
    Button& cotton = ActionButton(buttons.transform(), "Button_AddCotton", "Add Cotton", Theme::Secondary, Theme::TextOnAccent);

    // The panel sits on the spec card, but the buttons it is given lie outside the card, so hiding
    // the card does not hide them.
    VapeInventoryFactsPanel& panel = specCard.gameObject().AddComponent<VapeInventoryFactsPanel>([&](VapeInventoryFactsPanel& p) {
        p.SpecView = pw::Ref<pw::UIView>(&specView);
        p.itemData = store;
        p.Equip = pw::Ref<Button>(&equip);
        p.Unequip = pw::Ref<Button>(&unequip);
        p.Delete = pw::Ref<Button>(&remove);
        p.TwistCoil = pw::Ref<Button>(&twist);
        p.AddCotton = pw::Ref<Button>(&cotton);
    });
    FactsPanelBuilder::Build(specCard.gameObject(), panel, kSpecLines);
    specCard.gameObject().SetActive(false);

    InventoryDisplay_Inventory& itemList = listRoot.AddComponent<InventoryDisplay_Inventory>([&](InventoryDisplay_Inventory& d) {
        d.itemData = store;
        ItemListBuilder::Assign(d, list, slotTemplate);
        // Lists the item already in the slot as well; the unused-slot label leaves the first cell
        // free for it.
        d.displayInsertedItem = true;
        d.SpecDisplay = pw::Ref<VapeInventoryFactsPanel>(&panel);
    });
    InventoryDisplay_VapeItemSlots& slotBar = grid.AddComponent<InventoryDisplay_VapeItemSlots>([&](InventoryDisplay_VapeItemSlots& b) {
        b.itemData = store;
        // These are the widgets laid out above, in template order. OpenSlot and Refresh walk this
        // list, so the order also decides which slot Refresh opens by default.
        b.itemSlots = widgets;
    });

    const Warning warning = BuildDeleteWarning();
    // The listeners below copy parts by value, so its fields must be filled before the first one
    // is added. A field set later would stay empty in those copies.
    parts.slotBar = pw::Ref<InventoryDisplay_VapeItemSlots>(&slotBar);
    parts.itemList = pw::Ref<InventoryDisplay_Inventory>(&itemList);
    parts.specPanel = pw::Ref<VapeInventoryFactsPanel>(&panel);
    parts.slotUnused = pw::Ref<Text>(&slotUnused);
    parts.deleteWarning = pw::Ref<UIView_Warning>(warning.warning);
    parts.deleteWarningView = pw::Ref<pw::UIView>(warning.view);
    parts.twistCoil = pw::Ref<Button>(&twist);
    parts.addCotton = pw::Ref<Button>(&cotton);

    for (const pw::Ref<Slot_VapeItemSlot>& widget : widgets) {
        widget->gameObject().GetComponent<Button>()->onClick.AddListener([parts, widget] {
            if (widget) OpenSlot(parts, *widget);
        });
    }
    equip.onClick.AddListener([parts] {
        if (InventoryDisplay_Inventory* items = parts.itemList.Get()) items->EquipSelectedItem();
        ReopenSlot(parts);
    });
    unequip.onClick.AddListener([parts] {
        if (InventoryDisplay_Inventory* items = parts.itemList.Get()) items->UnequipSelectedItem();
        ReopenSlot(parts);
    });
    // Loaded once and kept by the listener, so repeated presses use the same warning data.
    const auto deleteData = pw::Resources::Load<Data_WarningWindow>("Guidance/Warning_DeleteItem");
    remove.onClick.AddListener([parts, deleteData] {
        UIView_Warning* w = parts.deleteWarning.Get();
        pw::UIView* v = parts.deleteWarningView.Get();
        if (!w || !v) return;
        // The warning gets its data before the window appears. Nothing is deleted at this point.
        w->DisplayWarning(deleteData);
        v->Show();
    });
    // The Delete press stores no item, so the list's selection at the moment of confirming decides
    // what goes.
    warning.warning->events_confirm_DeleteItem.AddListener([parts] {
        if (InventoryDisplay_Inventory* items = parts.itemList.Get()) items->DeleteSelectedItem();
        ReopenSlot(parts);
    });
    twist.onClick.AddListener([parts] {
        // The list acts on its selected item before the scene changes, so keep this order. No
        // ReopenSlot follows, as the page is being left, and the workshop opens even if the list
        // no longer exists.
        if (InventoryDisplay_Inventory* items = parts.itemList.Get()) items->TwistCoils();
        pw::SceneManager::LoadScene(WorkshopScreen::kBuildIndex);
    });
    cotton.onClick.AddListener([parts] {
        // Same order as for twisting: the list acts first, then the workshop loads.
        if (InventoryDisplay_Inventory* items = parts.itemList.Get()) items->AddCotton();
        pw::SceneManager::LoadScene(WorkshopScreen::kBuildIndex);
    });
    // A load replaces every item object; the lists show the new ones (while the section is hidden,
    // opening it refreshes it anyway).
    section.AddComponent<pw::UIWiring>().Call("LoadSuccessful", [parts] { Refresh(parts); });
    return parts;
}

// Redraws the slots and opens one of them, the selected slot if it is visible, otherwise the first
// visible one. Does nothing when a view or the item data is missing.
void InventoryPage::Refresh(const Parts& parts) {
    InventoryDisplay_VapeItemSlots* bar = parts.slotBar.Get();
    InventoryDisplay_Inventory* list = parts.itemList.Get();
    if (!bar || !list || !bar->itemData) return;
    // Has to come before the search, which skips the widgets that are inactive after the redraw.
    bar->DisplayVapeSlots();
    Slot_VapeItemSlot* chosen = nullptr;
    for (const pw::Ref<Slot_VapeItemSlot>& ref : bar->itemSlots) {
        Slot_VapeItemSlot* widget = ref.Get();
        if (!widget || !widget->gameObject().activeSelf()) continue;
        // The first active widget is taken as a fallback and replaced only by the one with the
        // selected key. With slots A, B and C active and C selected, chosen goes from A to C; if C
        // is hidden, it stays A.
        if (!chosen || widget->slotKey == bar->itemData->selected_SlotKey) chosen = widget;
        if (widget->slotKey == bar->itemData->selected_SlotKey) break;
    }
    // With no active slot there is nothing to open, and the list and details stay as they were.
    if (chosen) OpenSlot(parts, *chosen);
}
