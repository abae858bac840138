/*
 * Runs the inventory screen for one slot of the selected vape: what is in it, what the player owns
 * for it, and moving items between the two. A_SelectedVapeSlot stores the slot's key, makes enough
 * widgets and fills them; clicks on widgets then move the selection. Inserting and removing go
 * through itemData, and only a successful move refreshes the list and the vape's displays.
 * selectedSlotKey and itemData's selected_VapeIndex together say which slot all of this works on.
 * Widget 0 is kept for the inserted item, and owned items follow from widget 1.
 */
#include "home/InventoryManager.h"

#include "core/Data_InventoryManager.h"
#include "displays/FactsManager.h"
#include "displays/InventoryDisplay_VapeItemSlots.h"
#include "home/C_UISystem.h"
#include "home/SelectedVape.h"
#include "home/UIView_MainVapeSpecs.h"
#include "home/VapeScroll.h"
#include "modes/ObjectPooler.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "workshop/ItemSlotUI.h"

pw::Ref<InventoryManager> InventoryManager::instance;

namespace {

// Grey marks the selected widget; SetSelectedItemSlot paints it white again when the choice moves
// on.
constexpr pw::Color kSelectedBackground{0.5f, 0.5f, 0.5f, 1.0f};

// An item of type not_specified counts as empty, just as null does.
bool IsReal(const std::shared_ptr<Item>& item) { return item && item->type != ItemType::not_specified; }

} // namespace

void InventoryManager::Awake() {
    if (itemData) itemData->Warmup();
    // The first manager to wake stays the shared instance; a later one is reported and not
    // registered.
    if (!instance) instance = pw::Ref<InventoryManager>(this);
    else pw::Debug::LogError("2 Inventory managers present in the scene");
}

void InventoryManager::OnDestroy() {
    // Only the registered manager clears the instance, so a second one going away does not take it
    // from the first.
    if (instance.Get() == this) instance = {};
}

ItemSlotUI* InventoryManager::SelectedItemSlot() const { return _SelectedItemSlot.Get(); }

// Moves the grey background from the old choice to the new one, null meaning none, then updates
// the buttons. The old one is repainted first, so choosing the same slot again leaves it grey.
void InventoryManager::SetSelectedItemSlot(ItemSlotUI* slot) {
    if (ItemSlotUI* previous = _SelectedItemSlot.Get()) {
        if (pw::Image* background = previous->image_background.Get()) background->color = {1, 1, 1, 1};
    }
    _SelectedItemSlot = pw::Ref<ItemSlotUI>(slot);
    if (slot) {
        if (pw::Image* background = slot->image_background.Get()) background->color = kSelectedBackground;
    }
    RefreshButtons();
}

void InventoryManager::A_SelectedVapeSlot(ItemSlotUI& slot) {
    if (C_UISystem* system = C_UISystem::instance.Get()) system->SwitchWindows("Inventory_Items");
    // Must be set before the refreshes below: RefreshButtons looks up the opened slot by this key.
    selectedSlotKey = slot.slotKey;
    // Whatever was selected belongs to the slot opened before.
    SetSelectedItemSlot(nullptr);
    if (!itemData) return;
    const std::string kind = ToString(slot.type);
    // Widgets are made before the refresh, which only fills those that exist and would leave out
    // items beyond them.
    if (const auto* owned = itemData->inventoryItems.Find(kind)) PrepareInventorySlots(static_cast<int>(owned->size()));
    RefreshInventory_All(slot.type, selectedSlotKey);
    ShowSpecs(slot.GetItem());
    // Widget 0 now shows the inserted item, so a filled slot opens with that item selected.
    if (IsReal(slot.GetItem()) && !poolList_ItemSlot.empty()) {
        if (ItemSlotUI* first = poolList_ItemSlot[0].Get()) SetSelectedItemSlot(first);
    }
}

// Makes sure there is a widget for each of maxItemCount items plus one for the inserted item: 5
// owned items need 6 widgets. The list only grows; spare widgets are hidden by
// RefreshInventory_All.
void InventoryManager::PrepareInventorySlots(int maxItemCount) {
    pw::GameObject* templateObject = Template_ItemSlot.Get();
    pw::RectTransform* parent = InventoryContent.Get();
    if (!templateObject || !parent) return;
    const std::size_t needed = static_cast<std::size_t>(std::max(0, maxItemCount)) + 1;
    if (poolList.size() >= needed) return;
    // The widgets in use are all of the pool's, made up to the number needed.
    ObjectPooler::Pool* pool = ItemSlot_OP ? ItemSlot_OP->GetAllPooledObjects(0) : nullptr;
    // With a pool, new widgets are added to the pool's own list, which is then copied to poolList;
    // without one, poolList is extended directly.
    std::vector<pw::Ref<pw::GameObject>>& widgets = pool ? *pool : poolList;
    while (widgets.size() < needed) {
        pw::GameObject& widget = pw::GameObject::Instantiate(*templateObject, &parent->transform());
        widgets.emplace_back(&widget);
    }
    if (pool) poolList = *pool;
    // The list grew: every widget is wired again to its own position.
    poolList_ItemSlot.clear();
    for (auto& ref : poolList) {
        pw::GameObject* widget = ref.Get();
        ItemSlotUI* slot = widget ? widget->GetComponent<ItemSlotUI>() : nullptr;
        // Added even when null, so that an index means the same widget in both lists.
        poolList_ItemSlot.emplace_back(slot);
        if (!widget) continue;
        widget->SetActive(false);
        widget->transform().SetParent(&parent->transform(), false);
        pw::Button* button = slot ? slot->button.Get() : widget->GetComponent<pw::Button>();
        if (!button) continue;
        // Widgets wired on an earlier growth pass through here again; without this, one click
        // would run the handler several times. It also drops listeners added elsewhere.
        button->onClick.RemoveAllListeners();
        const pw::Ref<InventoryManager> self(this);
        const pw::Ref<ItemSlotUI> target(slot);
        button->onClick.AddListener([self, target] {
            InventoryManager* manager = self.Get();
            ItemSlotUI* clicked = target.Get();
            if (manager && clicked) manager->A_SelectedItemInInventory(*clicked);
        });
    }
}

// Redraws the item list for one slot of the selected vape: the slot's own item in widget 0, then
// the owned items of the given type. It makes no widgets, so PrepareInventorySlots must have run
// for the current number of items.
void InventoryManager::RefreshInventory_All(ItemType type, const std::string& slotKey) {
    Data_Vape* vape = itemData ? SelectedVape(*itemData) : nullptr;
    if (!vape) return;
    // Brings the active flags up to date before one is read below.
    vape->RefreshSlotActiveStatus();
    const Data_Vape::ItemSlot* vapeSlot = vape->ItemSlots.Find(slotKey);
    const std::shared_ptr<Item> inSlot = vapeSlot ? vapeSlot->item : nullptr;
    // A slot the mod and tank do not open offers nothing to insert; it only gives back its item.
    const bool open = !vapeSlot || vapeSlot->active;
    if (ItemSlotUI* shown = vapeSlotInInventory.Get()) shown->SetItem(inSlot);
    const auto* owned = itemData->inventoryItems.Find(ToString(type));
    // The inserted item counts as something owned, so the hint about the shop stays away while the
    // slot is filled.
    const bool nothingOwned = (!owned || owned->empty()) && !IsReal(inSlot);
    if (pw::Text* unused = Text_SlotUnused.Get()) {
        // vapeSlot cannot be null here, because a slot that was not found counts as open.
        if (!open) unused->text = InventoryDisplay_VapeItemSlots::UnusedSlotReason(*vape, vapeSlot->slotType);
        else if (nothingOwned) unused->text = "Nothing for this slot yet. Find parts in the shop!";
        unused->gameObject().SetActive(!open || nothingOwned);
    }
    for (std::size_t i = 0; i < poolList.size(); ++i) {
        pw::GameObject* widget = poolList[i].Get();
        ItemSlotUI* slot = i < poolList_ItemSlot.size() ? poolList_ItemSlot[i].Get() : nullptr;
        if (!widget) continue;
        if (i == 0) {
            const bool real = IsReal(inSlot);
            if (real) {
                // Marks the item itself as inserted before its widget is given it.
                inSlot->inserted = true;
                if (slot) slot->SetItem(inSlot);
            }
            widget->SetActive(real);
            continue;
        }
        widget->SetActive(false);
        // Owned item i - 1 belongs to widget i. With 3 items, widgets 1 to 3 show items 0 to 2 and
        // widget 4 stays hidden. Widget 0 never gets here, so the subtraction cannot wrap.
        if (!open || !owned || i - 1 >= owned->size()) continue;
        if (slot) slot->SetItem((*owned)[i - 1]);
        widget->SetActive(true);
    }
    RefreshButtons();
}

// The click handler of the list widgets; it changes the selection and the shown specs but moves
// nothing.
void InventoryManager::A_SelectedItemInInventory(ItemSlotUI& slot) {
    SetSelectedItemSlot(&slot);
    ShowSpecs(slot.GetItem());
}

void InventoryManager::A_InsertSelectedItemToVape() {
    ItemSlotUI* selected = SelectedItemSlot();
    if (!selected || !selected->GetItem()) return;
    AddItemToSelectedVape(selected->GetItem());
    // After an insertion the item sits in widget 0, so the selection follows it there.
    if (!poolList_ItemSlot.empty()) SetSelectedItemSlot(poolList_ItemSlot[0].Get());
    if (VapeScroll* scroll = VapeScrollManager.Get()) scroll->Refresh();
}

void InventoryManager::AddItemToSelectedVape(const std::shared_ptr<Item>& item) {
    if (!itemData || !item) return;
    // A refused move ends here, leaving the list and the displays as they were.
    if (!itemData->MoveItem_InventoryToVapeSlot(item, selectedSlotKey, itemData->selected_VapeIndex)) return;
    // Uses the item's own type, so the list shows the stock that the move has just changed.
    RefreshInventory_All(item->type, selectedSlotKey);
    RefreshSelectedVapeSlots();
    ShowSpecs(item);
}

void InventoryManager::A_RemoveInsertedItem() {
    // The item to take out is read from the widget that RefreshInventory_All filled with the
    // slot's content, not from the selection.
    ItemSlotUI* shown = vapeSlotInInventory.Get();
    const std::shared_ptr<Item> item = shown ? shown->GetItem() : nullptr;
    if (!itemData || !item) return;
    if (!itemData->MoveItem_VapeSlotToInventory(item, selectedSlotKey, itemData->selected_VapeIndex)) return;
    RefreshInventory_All(item->type, selectedSlotKey);
    RefreshSelectedVapeSlots();
    if (FactsManager* specs = SpecManager.Get()) specs->ClosePartSpecs();
    if (VapeScroll* scroll = VapeScrollManager.Get()) scroll->Refresh();
}

void InventoryManager::A_NextVape() {
    pw::Debug::Log("Next Vape");
    if (!itemData || itemData->player_vapes.empty()) return;
    const int count = static_cast<int>(itemData->player_vapes.size());
    // Wraps round at the end: with 3 vapes, index 2 is followed by 0.
    SelectVape(itemData->selected_VapeIndex + 1 >= count ? 0 : itemData->selected_VapeIndex + 1);
}

void InventoryManager::A_PreviousVape() {
    pw::Debug::Log("Previous Vape");
    if (!itemData || itemData->player_vapes.empty()) return;
    const int count = static_cast<int>(itemData->player_vapes.size());
    // Wraps round at the start: with 3 vapes, index 0 is followed by 2.
    SelectVape(itemData->selected_VapeIndex - 1 < 0 ? count - 1 : itemData->selected_VapeIndex - 1);
}

void InventoryManager::A_OpenVapeSlots() {
    SetSelectedItemSlot(nullptr);
    RefreshSelectedVapeSlots();
}

// Fills the list again for the slot already opened, taking its type and item from the vape's
// current data. If the key is not found, only the selection is cleared.
void InventoryManager::ReloadOpenedSlot() {
    SetSelectedItemSlot(nullptr);
    const Data_Vape::ItemSlot* slot = OpenedVapeSlot();
    if (!slot) return;
    // itemData needs no check here: OpenedVapeSlot returns a slot only when it is set.
    if (const auto* owned = itemData->inventoryItems.Find(ToString(slot->slotType))) PrepareInventorySlots(static_cast<int>(owned->size()));
    RefreshInventory_All(slot->slotType, selectedSlotKey);
    ShowSpecs(slot->item);
}

// Finds the slot by key in the vape selected now, so after a change of vape the same key leads to
// the new vape's slot. Null when there is no data, vape or such slot. Though const, it updates the
// vape's active flags.
const Data_Vape::ItemSlot* InventoryManager::OpenedVapeSlot() const {
    Data_Vape* vape = itemData ? SelectedVape(*itemData) : nullptr;
    if (!vape) return nullptr;
    vape->RefreshSlotActiveStatus();
    return vape->ItemSlots.Find(selectedSlotKey);
}

void InventoryManager::RefreshButtons() {
    const Data_Vape::ItemSlot* slot = OpenedVapeSlot();
    const ItemSlotUI* selected = SelectedItemSlot();
    if (pw::Button* insert = Button_Insert.Get()) {
        // Insert needs an open slot and a selected item that is still in the inventory, so
        // selecting the item already inserted does not by itself enable it. A non-null slot also
        // means itemData is set.
        insert->interactable = slot && slot->active && selected && itemData->IsInInventory(selected->GetItem());
    }
    if (pw::Button* remove = Button_Remove.Get()) {
        // An empty slot has nothing to give back: Remove is not offered at all.
        const bool filled = slot && IsReal(slot->item);
        remove->interactable = filled;
        remove->gameObject().SetActive(filled);
    }
}

// The index is ignored; the displays are refreshed for the vape already selected, so SelectVape
// stores its choice first.
void InventoryManager::RefreshVapeSlots(int /*vapeIndex*/) { RefreshSelectedVapeSlots(); }

void InventoryManager::RefreshSelectedVapeSlots() {
    if (InventoryDisplay_VapeItemSlots* bar = VapeSlotsBarManager.Get()) bar->DisplayVapeSlots();
    if (UIView_MainVapeSpecs* specs = Script_MainVapeSpecs.Get()) specs->DisplaySpecs();
}

void InventoryManager::AddItemToInventory(const std::shared_ptr<Item>& item) {
    if (itemData) itemData->AddItem_Inventory(item);
}

void InventoryManager::A_LoadScene(int sceneID) { pw::SceneManager::LoadScene(sceneID); }

void InventoryManager::RemapReferences(const pw::CloneMap& map) {
    map.Remap(InventoryContent);
    map.Remap(Template_ItemSlot);
    map.Remap(ItemSlot_OP);
    map.Remap(VapeScrollManager);
    map.Remap(VapeSlotsBarManager);
    map.Remap(Script_MainVapeSpecs);
    map.Remap(vapeSlotInInventory);
    map.Remap(Button_Insert);
    map.Remap(Button_Remove);
    map.Remap(Text_SlotUnused);
    map.Remap(SpecManager);
    // The widget lists and the selection are remapped too, so a cloned manager does not go on
    // pointing at the original's widgets.
    for (auto& widget : poolList) map.Remap(widget);
    for (auto& slot : poolList_ItemSlot) map.Remap(slot);
    map.Remap(_SelectedItemSlot);
}

// Expects itemData to be set; both callers check it, and pass an index within the list. The index
// is stored before the refreshes so that they run with the new choice, and saved in the
// preferences.
void InventoryManager::SelectVape(int vapeIndex) {
    itemData->selected_VapeIndex = vapeIndex;
    pw::PlayerPrefs::SetInt("selected_VapeIndex", vapeIndex);
    RefreshVapeSlots(vapeIndex);
    if (VapeScroll* scroll = VapeScrollManager.Get()) scroll->Refresh();
}

// The item may be null, as for an empty slot; it is passed on unchanged.
void InventoryManager::ShowSpecs(const std::shared_ptr<Item>& item) {
    if (FactsManager* specs = SpecManager.Get()) specs->CheckPartSpecs(item);
}
