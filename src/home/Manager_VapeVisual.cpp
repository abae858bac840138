/*
 * Redraws a vape by putting each part's icon into its UI image and placing the images against each
 * other. RepresentVape first puts the images back at their remembered placements, then walks the
 * slot records in order. The mod's record has to come first, because the tank is laid on the mod's
 * rectangle and needs its final width and position. GetPivot supplies the sprites' pivots, and
 * AttachToMod uses them on both sides of the joint.
 */
#include "home/Manager_VapeVisual.h"

#include "core/Data_InventoryManager.h"
#include "core/Item_Mod.h"
#include "guidance/DeactivateSelf.h"
#include "home/Data_SpritePivots.h"
#include "home/SelectedVape.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Null means there is nothing to draw: the slot is unknown or empty, or its item has index -1 or
// no specified type.
const Item* DrawableItem(const Data_Vape& vape, const std::string& slotKey) {
    const Data_Vape::ItemSlot* slot = vape.ItemSlots.Find(slotKey);
    if (!slot || !slot->item) return nullptr;
    const Item& item = *slot->item;
    if (item.index == -1 || item.type == ItemType::not_specified) return nullptr;
    return &item;
}

// An image without a picture would draw as a plain panel, so it is hidden.
void RecheckVisibility(pw::Image& image) {
    if (auto* self = image.gameObject().GetComponent<DeactivateSelf>()) self->Recheck();
    else image.SetEnabled(image.sprite.IsSet());
}

} // namespace

void Manager_VapeVisual::RepresentVape(const Data_Vape& vape_data) {
    if (pw::Text* label = text.Get()) label->text = vape_data.IsEmpty() ? "Empty Slot" : "";
    RestorePlacements();
    // Without a drawable item in record 0 the tank is not attached and keeps its authored place.
    const bool hasMod = !Slots.empty() && DrawableItem(vape_data, Slots[0].slotKey) != nullptr;
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        SlotInfo& record = Slots[i];
        if (!record.displayable) continue;
        pw::Image* image = record.Image.Get();
        if (!image) continue;
        const Item* item = DrawableItem(vape_data, record.slotKey);
        if (!item) {
            if (i < 2) {
                image->sprite = {};
                RecheckVisibility(*image);
            }
            continue;
        }
        image->sprite = item->icon;
        RecheckVisibility(*image);
        auto& rect = pw::RectTransform::Of(image->gameObject());
        // The sprite's own pivot becomes the rectangle's, and for the tank that is the point
        // AttachToMod lays on the mod.
        SetPivot(&rect, GetPivot(image->transform()));
        if (record.type == ItemType::tank && hasMod) {
            if (pw::Image* modImage = Slots[0].Image.Get()) AttachToMod(rect, pw::RectTransform::Of(modImage->gameObject()));
        } else if (record.type == ItemType::mod) {
            // Held at its centre, so a wider or narrower mod grows to both sides.
            SetPivot(&rect, {0.5f, 0.5f});
            // The width changes only after the pivot is central: going from 100 to 140 then adds
            // 20 on each side. In the other order the growth would be split by the sprite's pivot.
            if (const auto* mod = dynamic_cast<const Item_Mod*>(item)) rect.sizeDelta.x = static_cast<float>(mod->sizeX);
        }
    }
}

void Manager_VapeVisual::RepresentSelectedVape() {
    if (!itemData) return;
    if (const Data_Vape* vape = SelectedVape(*itemData)) RepresentVape(*vape);
}

void Manager_VapeVisual::SetPivot(pw::RectTransform* rectTransform, pw::Vector2 pivot) {
    if (!rectTransform) return;
    const pw::Vector2 s = rectTransform->Size();
    // The anchored position says where the pivot sits, so it has to travel with it. For a width of
    // 200 and a pivot x going from 0.5 to 0.25, d.x is 0.25 and the anchored x drops by 50.
    const pw::Vector2 d = rectTransform->pivot - pivot;
    rectTransform->pivot = pivot;
    rectTransform->anchoredPosition = rectTransform->anchoredPosition - pw::Vector2{d.x * s.x, d.y * s.y};
}

pw::Vector2 Manager_VapeVisual::GetPivot(pw::Transform& transf) const {
    const auto* image = transf.gameObject().GetComponent<pw::Image>();
    if (!image || !spritePivots) return {0.5f, 0.5f};
    // Vector art has no pixel size of its own: its pivot is already a share of the picture, which is
    // fitted to the image's rectangle.
    return spritePivots->PivotOf(image->sprite);
}

void Manager_VapeVisual::RemapReferences(const pw::CloneMap& map) {
    for (SlotInfo& record : Slots) {
        map.Remap(record.Image);
        for (auto& other : record.OtherObjects) map.Remap(other);
    }
    map.Remap(text);
}

void Manager_VapeVisual::RestorePlacements() {
    // The count of remembered placements tells the first call, which records, from later ones,
    // which restore. Without the restore, one vape's mod width and tank position would carry over
    // into the next. If the number of records changes, the placements are taken anew.
    const bool first = placements_.size() != Slots.size();
    if (first) placements_.assign(Slots.size(), Placement{});
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        pw::Image* image = Slots[i].Image.Get();
        if (!image) continue;
        auto& rect = pw::RectTransform::Of(image->gameObject());
        Placement& placement = placements_[i];
        if (first) {
            placement = {rect.pivot, rect.sizeDelta, rect.anchoredPosition};
            continue;
        }
        rect.pivot = placement.pivot;
        rect.sizeDelta = placement.sizeDelta;
        rect.anchoredPosition = placement.anchoredPosition;
    }
}

void Manager_VapeVisual::AttachToMod(pw::RectTransform& tank, pw::RectTransform& mod) const {
    const pw::UISpace modSpace = mod.Space();
    const pw::Vector2 modPivot = GetPivot(mod.transform());
    const pw::Rect& m = modSpace.rect;
    // The mod's rectangle pivot has been set to its centre by now, so the attachment point comes
    // from the sprite's pivot again. With m.x -50, m.w 100 and a pivot x of 0.25 it lies at -25 in
    // the mod's space, before the step to canvas coordinates.
    const pw::Vector2 attach = modSpace.toCanvas.Apply(pw::Vector2{m.x + m.w * modPivot.x, m.y + m.h * modPivot.y});

    // The tank stays under its own parent (and at its place among its siblings, so the drawing order
    // holds): its pivot is moved onto the attachment point in the parent's coordinates.
    const pw::Transform* parent = tank.transform().parent();
    const auto* parentRect = parent ? parent->gameObject().GetComponent<pw::RectTransform>() : nullptr;
    const pw::UISpace parentSpace = parentRect ? parentRect->Space() : pw::RectTransform::RootSpace();
    const pw::UIAffine& toCanvas = parentSpace.toCanvas;
    // A parent scaled to zero on an axis cannot be undone by division, so the tank stays where it
    // is.
    if (toCanvas.sx == 0.0f || toCanvas.sy == 0.0f) return;
    const pw::Vector2 local{(attach.x - toCanvas.tx) / toCanvas.sx, (attach.y - toCanvas.ty) / toCanvas.sy};
    const pw::Rect& p = parentSpace.rect;
    const float ax0 = p.x + tank.anchorMin.x * p.w;
    const float ax1 = p.x + tank.anchorMax.x * p.w;
    const float ay0 = p.y + tank.anchorMin.y * p.h;
    const float ay1 = p.y + tank.anchorMax.y * p.h;
    // The anchored position counts from the point at the pivot's share between the anchors. With
    // ax0 -100, ax1 100 and a pivot x of 0.25 that point is -50, so a local x of 30 becomes 80.
    tank.anchoredPosition = {local.x - (ax0 + (ax1 - ax0) * tank.pivot.x), local.y - (ay0 + (ay1 - ay0) * tank.pivot.y)};
}
