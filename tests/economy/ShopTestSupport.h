#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/Data_Time.h"
#include "economy/Shopfront.h"
#include "economy/Slot_ShopItem.h"
#include "economy/UIView_BuyConfirmation.h"
#include "economy/UIView_ShopInventory.h"
#include "platform/runtime/GameObject.h"
#include "platform/services/InAppStore.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UITestSupport.h"
#include "progression/Data_SkillManager.h"
#include "progression/RepUI.h"
#include "screens/GameData.h"
#include "screens/RepBadgePage.h"
#include "screens/ShopPage.h"
#include "screens/ShopTabStrip.h"
#include "services/IAPManager.h"
#include "support/TempDir.h"
#include "time/TimeEvent.h"
#include "time/TimeManager.h"

// The shop page on a phone-sized canvas, built as the home screen builds it: a fresh run's data
// (1000 coins, 10 premium coins, level 1), a level badge, the game clock synced at a fixed moment
// (1 March 2024 10:00:00 UTC: day 61) and the in-app store ready.
class ShopTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        pw::FileArea::SetPersistentDataPath(dir.Path());
        pw::PlayerPrefs::Load();
        pw::InAppStore::Reset();
        IAPManager::m_StoreController.reset();
        IAPManager::m_StoreExtensionProvider.reset();
        TimeManager::deviceClock = [] {
            using namespace std::chrono;
            return sys_days{year{2024} / 3 / 1} + hours{10};
        };
        data = GameData::Load();
        data.skills->LoadResources_allSkills();
        data.player->Warmup();
        canvas = &pw::UIBuilder::CreateCanvas("Canvas");
        pw::GameObject& badgeArea = Box(canvas->transform(), "Badge", 16, 20, 200, 64);
        badge = RepBadgePage::Build(badgeArea.transform(), data);
        // The size of the shell's shop page body.
        body = &Box(canvas->transform(), "Panel_Shop", 16, 196, 508, 624);
    }
    void TearDown() override {
        TimeManager::deviceClock = &std::chrono::system_clock::now;
        IAPManager::m_StoreController.reset();
        IAPManager::m_StoreExtensionProvider.reset();
        pw::InAppStore::Reset();
        UITest::TearDown();
    }

    void StartClock() {
        pw::GameObject::Create("TimeManager").AddComponent<TimeManager>();
        Frames(1, 0.0f);
    }
    // The page with the store answered and the first kind listed.
    void BuildPage() {
        page = ShopPage::Build(body->transform(), data, badge.level.Get(), nullptr);
        Frames(2);
        page.Opened();
        Frames(1);
    }

    // The entries on show in list order (slot 0 is kept back by the list and never shows an item).
    std::vector<Slot_ShopItem*> Entries() const {
        std::vector<Slot_ShopItem*> out;
        const auto& slots = page.shop->ItemSlotList;
        for (std::size_t i = 1; i < slots.size(); ++i) {
            if (slots[i] && slots[i]->activeSelf()) out.push_back(slots[i]->GetComponent<Slot_ShopItem>());
        }
        return out;
    }
    std::vector<std::string> EntryNames() const {
        std::vector<std::string> names;
        for (const Slot_ShopItem* entry : Entries()) names.push_back(entry->GetItem()->name);
        return names;
    }
    pw::GameObject& Named(const std::string& name) const {
        pw::GameObject* object = canvas->FindDeep(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    void Click(const std::string& buttonName) const { Named(buttonName).GetComponent<pw::Button>()->Click(); }
    std::shared_ptr<Item> Catalogue(const std::string& kind, int index) const {
        return data.inventory->GetItemFromTypeAndIndex(kind, index);
    }
    const Data_InventoryManager::ItemList& Owned(const std::string& kind) const {
        return *data.inventory->inventoryItems.Find(kind);
    }

    TempDir dir;
    GameData data;
    pw::GameObject* canvas = nullptr;
    pw::GameObject* body = nullptr;
    RepBadgePage badge;
    ShopPage page;
};
