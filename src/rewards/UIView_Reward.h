#pragma once

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SpriteRef.h"

namespace pw {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class RectTransform;
class Text;
}
class AutoSaveTarget;
class Data_Collectibles;
class Data_InventoryManager;
class Data_PlayerInfo;
class Data_SkillManager;
class RewardBundle;
class RewardBundle_Class;
class Slot_Generic;

// The reward window: grants a bundle the moment it is displayed (so closing early never loses a
// reward), lists what was granted as a row of slots that appear one after another, offers the bonus
// part behind a rewarded ad, and on closing either goes back or shows the next pending level-up.
class UIView_Reward final : public pw::ComponentOf<UIView_Reward> {
public:
    // Indexes of rewardInfo_sprites.
    static constexpr int kSpriteXP = 0;
    static constexpr int kSpriteCash = 1;
    static constexpr int kSpriteSkillPoint = 3;
    static constexpr int kSpriteCollection = 6;

    pw::Ref<pw::Text> TitleText;
    pw::Ref<pw::Text> Text_bottom;
    pw::Ref<pw::HorizontalLayoutGroup> layoutGroup;
    // An inactive object with a Slot_Generic; copies of it are the slots.
    pw::Ref<pw::GameObject> Template_Slot;
    std::vector<pw::Ref<Slot_Generic>> List_Slots;
    pw::Ref<pw::RectTransform> content_slots;
    // The bonus slot; its object (or a child) carries the bonus button.
    pw::Ref<Slot_Generic> BonusReward;
    // What the bonus slot offers: an ad to watch, nothing (no ad ready, or no bonus), or the bonus
    // paid. The caption above the slot says it; the screen restyles the slot to match.
    enum class BonusState { Offered, Unavailable, None, Paid };
    pw::Ref<pw::Text> Text_BonusCaption;
    pw::CallbackList<BonusState> Events_bonusState;
    std::shared_ptr<RewardBundle> currentReward;
    // Entry L is granted on reaching level L.
    std::vector<std::shared_ptr<RewardBundle>> rewards_levelUp;
    // Pictures by kind, at the indexes above.
    std::vector<pw::SpriteRef> rewardInfo_sprites;
    float slotEnableTimer = 0.15f;
    std::shared_ptr<Data_Collectibles> data_collectibles;
    std::shared_ptr<Data_InventoryManager> data_items;
    std::shared_ptr<Data_SkillManager> data_skills;
    std::shared_ptr<Data_PlayerInfo> data_player;
    // Saved to as soon as anything is granted, so a reward outlives the game being left on this window.
    std::shared_ptr<AutoSaveTarget> data_saves;
    // Index of the last slot the current display uses; -1 for none.
    int maxNeededSlotCount = -1;
    // After every display, for the screen's celebration: true for a level-up, false for a bundle.
    pw::CallbackList<bool> onDisplayed;

    void A_LevelUp();
    void A_CustomReward(const std::shared_ptr<RewardBundle>& bundle);
    void ApplyRewards(const RewardBundle* bundle);
    void ApplyRewards(const RewardBundle_Class& bonus);
    void ShowBonusInfo(const RewardBundle* bundle);
    void DisplaySlots(const RewardBundle* bundle);
    void SetBonusButton();
    void ShowRewardedAd();
    void ShowRewardedAd_2();
    void GiveBonusReward();
    void FailedToCompleteAd();
    void DisplayBonus(const RewardBundle_Class& bonus);
    void A_EnableAllSlotsSeparately();
    void A_Close();
    void RefreshUnlockedItemList(RewardBundle& bundle, int level);
    void DisableAllSlots();

    // The bonus button: on BonusReward's object, else in its children.
    pw::Button* BonusButton() const;

    void OnDisable() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    // Which display granted what: a level-up is keyed by its level, a custom reward by kCustomKey.
    static constexpr int kCustomKey = INT_MIN;

    void Display(const std::shared_ptr<RewardBundle>& bundle, int grantKey);
    template <class Parts>
    void Grant(const Parts& parts);
    Slot_Generic* SlotAt(int index);
    const pw::SpriteRef& Sprite(int index) const;
    pw::Task RevealSlots();
    void Subscribe();
    void Unsubscribe();
    void GoBack();
    void ShowBonusState(BonusState state);

    pw::TaskHandle reveal_;
    bool subscribed_ = false;
    pw::CallbackList<const std::string&>::Id completedId_ = 0;
    pw::CallbackList<const std::string&>::Id skippedId_ = 0;
    // The bundle granted by the display on screen and its key; cleared when the window closes.
    std::shared_ptr<RewardBundle> grantedBundle_;
    int grantedKey_ = 0;
    bool bonusGranted_ = false;
    // Which indexes up to maxNeededSlotCount the current display filled.
    std::vector<bool> slotFilled_;
};
