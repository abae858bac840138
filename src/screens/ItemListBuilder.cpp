/*
 * Builds a scrolling list of item slots under a given root, along with the slot tile that serves
 * as its template. Build makes a viewport, a content node that lays out its children as a row or a
 * grid, and a hidden notice for an empty list. BuildItemSlotTemplate stacks the tile's pictures
 * and charge label under one button and hands them to a Slot_Item. Assign then connects both
 * results to a display, so it comes after the other two. The parts travel as plain pointers into
 * the node tree, so they are good only while those nodes live.
 */
#include "screens/ItemListBuilder.h"

#include "displays/InventoryDisplayBase.h"
#include "displays/Slot_Item.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"

using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Theme;
using pw::UIBuilder;

namespace {

constexpr float kGap = 12.0f;

} // namespace

ItemListBuilder::Parts ItemListBuilder::Build(GameObject& root, Flow flow, pw::Vector2 cellSize, const std::string& emptyText) {
    Parts parts;
    GameObject& viewport = UIBuilder::CreateNode(root.transform(), "Viewport");
    // The viewport needs a graphic to catch drags that start between the slots.
    Image& catcher = viewport.AddComponent<Image>();
    // Fully transparent, so the graphic takes drags without showing.
    catcher.color = {0, 0, 0, 0};
    parts.scrollRect = &viewport.AddComponent<pw::ScrollRect>();
    GameObject& content = GameObject::Create("Content", &viewport.transform());
    RectTransform& contentRect = RectTransform::Of(content);
    // Pinned at the top left, so content that grows extends to the right or downwards and its
    // first slot stays in place.
    contentRect.pivot = {0, 0};
    if (flow == Flow::Row) {
        // Anchored to the full height at the left edge with no width of its own; fitContent
        // supplies the width from the slots. cellSize plays no part in a row.
        contentRect.SetAnchors({0, 0}, {0, 1});
        contentRect.sizeDelta = {0, 0};
        pw::HorizontalLayoutGroup& row = content.AddComponent<pw::HorizontalLayoutGroup>();
        row.spacing = kGap;
        row.padding = {kGap, kGap, 0, 0};
        row.expandChildHeight = false;
        row.fitContent = true;
        parts.scrollRect->horizontal = true;
        parts.scrollRect->vertical = false;
    } else {
        // The mirror case of the row: full width, with the height coming from fitContent as lines
        // of cells are added.
        contentRect.SetAnchors({0, 0}, {1, 0});
        contentRect.sizeDelta = {0, 0};
        pw::GridLayoutGroup& grid = content.AddComponent<pw::GridLayoutGroup>();
        grid.cellSize = cellSize;
        grid.spacing = {kGap, kGap};
        grid.padding = {kGap, kGap, kGap, kGap};
        grid.childAlignment = pw::LayoutAlign::Center;
        grid.fitContent = true;
    }
    parts.scrollRect->content = pw::Ref<RectTransform>(&contentRect);
    parts.content = &contentRect;

    pw::Text& empty = UIBuilder::CreateLabel(root.transform(), "NoItemsAvailable", emptyText, Theme::BodySize, Theme::TextMuted);
    empty.wrap = true;
    RectTransform::Of(empty.gameObject()).Stretch(24, 8, 24, 8);
    // Starts hidden; whoever fills the list switches it on through noItemsWarning.
    empty.gameObject().SetActive(false);
    parts.noItemsWarning = &empty.gameObject();
    return parts;
}

GameObject& ItemListBuilder::BuildItemSlotTemplate(pw::Transform& parent, pw::Vector2 size) {
    GameObject& slot = GameObject::Create("ItemSlot", &parent);
    RectTransform::Of(slot).Place({0, 0.5f}, size);
    // The tile itself is the button's hit area; the visible tile is a child, so a highlight can
    // recolour it without fighting the button's press tint.
    Image& hit = slot.AddComponent<Image>();
    hit.color = {1, 1, 1, 0};
    Image& background = UIBuilder::CreatePanel(slot.transform(), "Background", Theme::PanelRaised, Theme::SmallRadius + 4);
    // Only the transparent image on the slot itself takes presses, so the pictures above it must
    // let them through.
    background.raycastTarget = false;
    Image& icon = UIBuilder::CreatePanel(slot.transform(), "Icon", {1, 1, 1, 1}, 0.0f);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    // Room below the icon for a battery's charge.
    RectTransform::Of(icon.gameObject()).Stretch(size.x * 0.16f, size.y * 0.06f, size.x * 0.16f, size.y * 0.24f);
    Image& inserted = UIBuilder::CreatePanel(slot.transform(), "Inserted", {1, 1, 1, 1}, 0.0f);
    inserted.sprite = {"Art/UI/slot_inserted.svg"};
    inserted.raycastTarget = false;
    // Both sides come from the width, which keeps the mark square on a tile of any shape: 30 by 30
    // on a tile 100 wide, 4 in from the top right corner.
    RectTransform::Of(inserted.gameObject()).Place({1, 0}, {size.x * 0.3f, size.x * 0.3f}, {-4, 4});
    inserted.gameObject().SetActive(false);
    pw::Text& charge = BuildChargeLabel(slot.transform(), size.x);
    pw::Button& button = slot.AddComponent<pw::Button>();
    button.colors.normal = Theme::PanelRaised;
    button.colors.highlighted = Theme::PanelBorder;
    slot.AddComponent<Slot_Item>([&](Slot_Item& s) {
        s.background = pw::Ref<Image>(&background);
        s.itemDisplay = pw::Ref<Image>(&icon);
        s.insertedIcon = pw::Ref<Image>(&inserted);
        s.button = pw::Ref<pw::Button>(&button);
        s.text_charge = pw::Ref<pw::Text>(&charge);
    });
    // Kept inactive so the template itself never appears as a tile in the list.
    slot.SetActive(false);
    return slot;
}

pw::Text& ItemListBuilder::BuildChargeLabel(pw::Transform& tile, float tileWidth) {
    pw::Text& label = UIBuilder::CreateLabel(tile, "Text_Charge", "", Theme::SmallSize - 4, Theme::Text);
    label.bold = true;
    label.autoSize = true;
    label.fontSizeMin = 10;
    // Takes the bottom 24 units of the tile, 22 for the label and 2 below it. On a tile 100 high
    // that is exactly the 24% left free under the icon; on a lower tile the label reaches up over
    // the icon's area.
    RectTransform::Of(label.gameObject()).Place({0.5f, 1}, {tileWidth - 12, 22}, {0, -2});
    label.gameObject().SetActive(false);
    return label;
}

void ItemListBuilder::Assign(InventoryDisplayBase& display, const Parts& parts, GameObject& slotTemplate) {
    display.Template_ItemSlot = pw::Ref<GameObject>(&slotTemplate);
    display.Parent_ItemSlotsContent = pw::Ref<RectTransform>(parts.content);
    display.scrollRect = pw::Ref<pw::ScrollRect>(parts.scrollRect);
    display.NoItemsAvailableWarning = pw::Ref<GameObject>(parts.noItemsWarning);
}
