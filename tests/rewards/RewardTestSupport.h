#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "displays/Slot_Generic.h"
#include "platform/runtime/GameObject.h"
#include "platform/script/SceneQuery.h"
#include "platform/services/MobileServices.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/RewardedAds.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UITestSupport.h"
#include "progression/Data_SkillManager.h"
#include "rewards/Data_Collectibles.h"
#include "rewards/RewardBundle.h"
#include "rewards/UIView_Reward.h"
#include "screens/GameData.h"
#include "screens/RewardWindow.h"
#include "support/TempDir.h"

// What one slot shows; a hidden part reads as empty.
struct SlotView {
    std::string picture;
    std::string title;
    std::string value;
    friend bool operator==(const SlotView&, const SlotView&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const SlotView& s) {
    return out << "[" << s.picture << " | " << s.title << " | " << s.value << "]";
}

inline SlotView Read(const Slot_Generic& slot) {
    SlotView view;
    if (const pw::Image* image = slot.image.Get(); image && image->gameObject().activeSelf()) view.picture = image->sprite.path;
    if (const pw::Text* title = slot.text_title.Get(); title && title->gameObject().activeSelf()) view.title = title->text;
    if (const pw::Text* value = slot.text_value.Get(); value && value->gameObject().activeSelf()) view.value = value->text;
    return view;
}

// The reward window built by its screen builder on a canvas, with the shipped content and warmed-up
// data assets of a fresh player, and the ad service and alerts of a fresh run.
class RewardWindowTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The player has answered the consent dialog, so ads and game services run.
        pw::MobileServices::Initialize();
        pw::FileArea::SetPersistentDataPath(dir.Path());
        pw::PlayerPrefs::Load();
        pw::RewardedAds::Reset();
        data = GameData::Load();
        data.inventory->Warmup();
        data.skills->LoadResources_allSkills();
        data.collectibles->Warmup();
        data.player->Warmup();
        canvas = &pw::UIBuilder::CreateCanvas("Canvas_Test");
        window = RewardWindow::Build(*canvas, data);
    }
    void TearDown() override {
        pw::RewardedAds::Reset();
        UITest::TearDown();
    }

    UIView_Reward& W() const { return *window.Get(); }
    std::shared_ptr<Item> Catalogue(const std::string& kind, int index) const {
        return data.inventory->GetItemFromTypeAndIndex(kind, index);
    }
    std::size_t Owned(const std::string& kind) const { return data.inventory->inventoryItems.Find(kind)->size(); }
    // The shown slots, in order.
    std::vector<SlotView> ShownSlots() const {
        std::vector<SlotView> out;
        for (const auto& ref : W().List_Slots) {
            if (const Slot_Generic* slot = ref.Get(); slot && slot->gameObject().activeSelf()) out.push_back(Read(*slot));
        }
        return out;
    }
    // Long enough for every slot of a bundle to appear.
    void Reveal() { Frames(90); }
    SlotView Bonus() const { return Read(*W().BonusReward.Get()); }
    bool WindowShown() const { return W().gameObject().activeInHierarchy(); }

    TempDir dir;
    GameData data;
    pw::GameObject* canvas = nullptr;
    pw::Ref<UIView_Reward> window;
};
