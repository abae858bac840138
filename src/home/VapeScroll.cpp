/*
 * Start measures the carousel from its first two items and then fills the three pictures from the
 * inventory. When a scroll ends, the content's x offset decides whether to step to a neighbour;
 * the step goes through the inventory manager, and the content is then mirrored. The grid methods
 * work on 1-based item ids and on the widths that Setup measured, so they need Setup to have run
 * first.
 */
#include "home/VapeScroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Data_InventoryManager.h"
#include "home/InventoryManager.h"
#include "home/Manager_VapeVisual.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

void VapeScroll::Start() {
    Setup();
    Refresh();
}

void VapeScroll::Setup() {
    // Reset before the check below, so the id is valid even when the items cannot be measured.
    selectedID = 1;
    if (DisplayedItems.size() < 2 || !DisplayedItems[0] || !DisplayedItems[1]) {
        pw::Debug::LogError("VapeScroll needs at least two carousel items");
        return;
    }
    const auto& first = pw::RectTransform::Of(*DisplayedItems[0]);
    const auto& second = pw::RectTransform::Of(*DisplayedItems[1]);
    width_slot = first.Size().x;
    width_spacing = (second.anchoredPosition - first.anchoredPosition).Magnitude();
    // Must come before the halving below, because it needs the full slot width. With slots 200
    // wide and 300 apart, width_total becomes 500 and width_slot ends as 100, the reach to either
    // side of an item's centre.
    width_total = width_spacing + width_slot;
    width_slot *= 0.5f;
}

void VapeScroll::Refresh() {
    if (!itemData || itemData->player_vapes.empty()) return;
    const int count = static_cast<int>(itemData->player_vapes.size());
    if (itemData->selected_VapeIndex >= 0 && itemData->selected_VapeIndex < count) selectedVape = itemData->selected_VapeIndex;
    // Wraps around at both ends. Adding count keeps the left operand from going negative, since -1
    // % 3 is -1 in C++: with 3 vapes and index 0 the result is {2, 0, 1}. A single vape fills all
    // three places.
    const std::array<int, 3> shown = {(selectedVape + count - 1) % count, selectedVape, (selectedVape + 1) % count};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Manager_VapeVisual* picture = VapeVisual[i].Get();
        const auto& vape = itemData->player_vapes[static_cast<std::size_t>(shown[i])];
        if (picture && vape) picture->RepresentVape(*vape);
    }
}

void VapeScroll::PreviousVape() {
    if (InventoryManager* manager = inventoryManager.Get()) manager->A_PreviousVape();
    MirrorContent();
}

void VapeScroll::NextVape() {
    if (InventoryManager* manager = inventoryManager.Get()) manager->A_NextVape();
    MirrorContent();
}

void VapeScroll::InvBar_ScrollEnded() {
    if (!content) return;
    const float x = content->anchoredPosition.x;
    const float h = width_spacing * 0.5f;
    pw::Debug::Log("InvBar_ScrollEnded: " + pw::NumberFormat::Default(x) + "; " + pw::NumberFormat::Default(h));
    // With a spacing of 300 and the default share of 0.5, h is 150: an offset above 75 goes back,
    // one below -75 goes forward, and anything between changes nothing.
    if (x > 0.0f && x > h * swipeRegisterAmount) PreviousVape();
    else if (x < 0.0f && x < -h * swipeRegisterAmount) NextVape();
}

int VapeScroll::InvBar_ReturnItemGridID() {
    const float x = content ? content->anchoredPosition.x : 0.0f;
    const int id = width_total != 0.0f ? static_cast<int>(std::lround(x / width_total + 1.0f)) : 1;
    // The inner max keeps the upper bound at 1 when there are no items; std::clamp is undefined if
    // its bounds cross.
    selectedID = std::clamp(id, 1, std::max(1, static_cast<int>(DisplayedItems.size())));
    return selectedID;
}

bool VapeScroll::InvBar_ReturnIsContentOverOtherItem() const {
    const float x = content ? content->anchoredPosition.x : 0.0f;
    // The selected item rests at -home. For id 2 with width_total 500 and width_slot 100 the
    // answer is true below -600 or above -400.
    const float home = width_total * static_cast<float>(selectedID - 1);
    return x < -width_slot - home || x > width_slot - home;
}

// Item 1 rests at 0, and each further item one width_total more to the left.
float VapeScroll::InvBar_ReturnItemPosition(int index) const { return -width_total * static_cast<float>(index - 1); }

void VapeScroll::RemapReferences(const pw::CloneMap& map) {
    map.Remap(inventoryManager);
    for (auto& picture : VapeVisual) map.Remap(picture);
    map.Remap(scrollObject);
    map.Remap(content);
    for (auto& item : DisplayedItems) map.Remap(item);
}

void VapeScroll::MirrorContent() {
    if (content) content->anchoredPosition = {-content->anchoredPosition.x, 0.0f};
}
