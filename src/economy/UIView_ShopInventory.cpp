/*
 * Lists the shop's items, switches between that list and the coin packs, sells XP boosts and keeps
 * the discount countdown. Choosing an entry hands its item to the purchase dialog, which calls
 * back into DisplayAllItems or DisplayCustomStage depending on how the purchase ends. Boosts take
 * another path: BuyXPBoost checks the conditions, the spend confirmation may ask the player, and
 * StartXPBoost charges. The discount date lives in timeDataManager as seconds and is turned into a
 * TimeSpan for the countdown.
 */
#include "economy/UIView_ShopInventory.h"

#include <string>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/Data_Time.h"
#include "core/XPBoost.h"
#include "economy/Slot_ShopItem.h"
#include "economy/ShopPrice.h"
#include "economy/UIView_BuyConfirmation.h"
#include "economy/UIView_SpendConfirmation.h"
#include "guidance/UIBlink.h"
#include "notifications/Notification_v2.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/Text.h"
#include "progression/Data_SkillManager.h"
#include "progression/RepUI.h"
#include "services/IAPManager.h"
#include "time/TimeEvent.h"
#include "time/TimeManager.h"

namespace {

void Alert(const std::string& title, const std::string& message) {
    pw::NativeDialogs::ShowAlert(title, message, {"OK"}, nullptr);
}

// A missing TimeManager counts as not synced, so BuyXPBoost refuses in that case too.
bool ClockSynced() {
    const TimeManager* clock = TimeManager::sharedInstance.Get();
    return clock && clock->reachedWebSuccess();
}

} // namespace

void UIView_ShopInventory::Awake() {
    if (itemData) itemData->Warmup();
}

// Puts the cheapest remaining item at position i by swapping: 30, 10, 20 becomes 10, 30, 20 and
// then 10, 20, 30. Equal prices may change places: A at 5, B at 5 and C at 3 end as C, B, A, so
// another sort could show a different order. Entries must not be null.
void UIView_ShopInventory::SortByPrice(ItemList& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (items[j]->price < items[i]->price) std::swap(items[i], items[j]);
        }
    }
}

void UIView_ShopInventory::DisplayAllItems(const std::shared_ptr<Item>& similarItem) {
    pw::Debug::Log("DisplayAllItems");
    if (!similarItem || !itemData) return;
    const ItemList* catalogue = itemData->allItems.Find(ToString(similarItem->type));
    if (!catalogue) {
        pw::Debug::LogError("DisplayAllItems: the catalogue has no list for " + ToString(similarItem->type));
        return;
    }
    // Sorting and erasing work on this copy of the list, which leaves the catalogue's own order
    // and contents untouched.
    ItemList items = *catalogue;
    SortByPrice(items);
    // Going from the end keeps the indexes still to be visited valid after an erase. The test i--
    // > 0 also suits the unsigned index: an empty list is never entered and the loop stops after
    // index 0.
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i]->invisibleInShop) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
    DisplaySpecificItemList(items);
    if (ScrollView_Default) ScrollView_Default->SetActive(true);
    if (ScrollView_Custom) ScrollView_Custom->SetActive(false);
}

void UIView_ShopInventory::SelectItemSlot(pw::GameObject& slot) {
    const Slot_ShopItem* entry = slot.GetComponent<Slot_ShopItem>();
    if (!entry || !Script_BuyConfirmation) return;
    Script_BuyConfirmation->Display(entry->GetItem());
}

void UIView_ShopInventory::DisplayCustomStage() {
    pw::Debug::Log("DisplayCustomStage");
    if (ScrollView_Default) ScrollView_Default->SetActive(false);
    if (ScrollView_Custom) ScrollView_Custom->SetActive(true);
    const std::array<const std::string*, 4> ids{&IAPManager::kProductIDConsumable_1, &IAPManager::kProductIDConsumable_2,
                                                &IAPManager::kProductIDConsumable_3, &IAPManager::kProductIDConsumable_4};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Ids and labels are paired by index, so both arrays have to keep the same order. Without
        // an iapManager the labels are emptied.
        if (IAPTexts[i]) IAPTexts[i]->text = iapManager ? iapManager->ReturnIAPPrice(*ids[i]) : "";
    }
}

void UIView_ShopInventory::StartHighlight_Coin() {
    if (IAPBlink[0]) IAPBlink[0]->StartHighlight();
}

void UIView_ShopInventory::StartHighlight_Vcoin() {
    for (std::size_t i = 1; i < IAPBlink.size(); ++i) {
        if (IAPBlink[i]) IAPBlink[i]->StartHighlight();
    }
}

void UIView_ShopInventory::StopAllBlinking() {
    for (const auto& blink : IAPBlink) {
        if (blink) blink->StopHighlight();
    }
}

void UIView_ShopInventory::BuyXPBoost(const std::shared_ptr<XPBoost>& boost) {
    if (!boost) return;
    RepUI* level = LevelDisplay.Get();
    if (!level || !level->data_skills || !playerData) {
        pw::Debug::LogError("BuyXPBoost: " + gameObject().name + " has no LevelDisplay with its skills, or no playerData");
        return;
    }
    // Any value other than 0 means a boost is already held, and a second one is refused before its
    // price is looked at.
    if (level->data_skills->xpBoost != 0) {
        Alert("Can't buy", "You already own a boost that isn't expired");
        return;
    }
    if (!ClockSynced()) {
        Alert("No Connection", "Please connect to the internet");
        return;
    }
    // A balance equal to the price passes: 200 coins are enough for a boost that costs 200.
    if (ShopPrice::Balance(*boost, *playerData) < ShopPrice::Charged(*boost)) {
        Alert("Can't buy", "insufficient funds");
        return;
    }
    UIView_SpendConfirmation* confirmation = Script_SpendConfirmation.Get();
    if (!confirmation) {
        StartXPBoost(boost);
        return;
    }
    // The answer may come much later, so the callback keeps a Ref and looks the shop up again when
    // it runs, while the captured shared_ptr keeps the boost alive until then.
    confirmation->Ask(boost, [shop = pw::Ref<UIView_ShopInventory>(this), boost] {
        if (UIView_ShopInventory* self = shop.Get()) self->StartXPBoost(boost);
    });
}

// Reached either directly from BuyXPBoost or later from the confirmation's callback, which is why
// LevelDisplay and playerData are checked again. The affordability test is not repeated here, so
// callers must have made it.
void UIView_ShopInventory::StartXPBoost(const std::shared_ptr<XPBoost>& boost) {
    RepUI* level = LevelDisplay.Get();
    if (!level || !playerData) return;
    const int price = ShopPrice::Charged(*boost);
    if (ShopPrice::Premium(*boost)) playerData->SetPremiumCoins(playerData->PremiumCoins() - price);
    else playerData->SetMoney(playerData->Money() - price);
    pw::UIEventBus::Send("Refresh_PlayerInfo");
    if (Notification_v2* notifications = Notification_v2::instance.Get()) {
        notifications->QueueNotification(boost, Notification_v2::NotificationType::bought);
    }
    level->SetupXPBoost(boost->boostAmount, boost->durationInSec);
}

void UIView_ShopInventory::SetUp_Discounts() {
    TimeEvent* countdown = nextDiscount.Get();
    if (!countdown || !timeDataManager) {
        pw::Debug::LogError("SetUp_Discounts: " + gameObject().name + " has no nextDiscount or timeDataManager");
        return;
    }
    // A countdown that is already set up is left alone, so calling this repeatedly does not
    // restart it.
    if (countdown->eventSetupCompleted) return;
    if (timeDataManager->nextDiscountDate == 0.0) {
        // No date yet: new discounts are due now.
        countdown->waitTime_inSeconds = 0;
        countdown->eventStartCalled = false;
        countdown->eventSetupCompleted = false;
        countdown->TryCheckingTime();
    } else {
        countdown->SetupEvent_Date(TimeSpan::FromSeconds(timeDataManager->nextDiscountDate));
    }
}

void UIView_ShopInventory::CheckDiscountState() {
    if (nextDiscount) nextDiscount->TryCheckingTime();
}

void UIView_ShopInventory::SaveNextDiscountDate() {
    if (!nextDiscount || !timeDataManager) return;
    timeDataManager->nextDiscountDate = nextDiscount->startTime.TotalSeconds();
    // Reading the stored seconds back gives the running countdown the same value that
    // SetUp_Discounts would build from the saved date.
    nextDiscount->startTime = TimeSpan::FromSeconds(timeDataManager->nextDiscountDate);
}

void UIView_ShopInventory::RemapReferences(const pw::CloneMap& map) {
    // The base class remaps its own references first. A new Ref member of this class needs its own
    // line below; the shared_ptr stores are not remapped.
    InventoryDisplayBase::RemapReferences(map);
    map.Remap(Script_BuyConfirmation);
    map.Remap(LevelDisplay);
    map.Remap(nextDiscount);
    map.Remap(ScrollView_Default);
    map.Remap(ScrollView_Custom);
    for (auto& text : IAPTexts) map.Remap(text);
    for (auto& blink : IAPBlink) map.Remap(blink);
    map.Remap(iapManager);
    map.Remap(Script_SpendConfirmation);
}
