#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class Button;
class GameObject;
class RectTransform;
class Text;
}
class AutoSaveTarget;
class Data_InventoryManager;
class Data_PlayerInfo;
class Data_SkillManager;
class Data_Time;
class RewardContainer_Base;
class RewardContainerSlot;
class ScrollViewGrid;
class SpinBundle;
class TimeEvent;
class UIBlink;

// The daily spin: a free spin every 12 hours of the game clock, one more per period for a watched
// ad, and any number for premium coins. The reward is chosen, granted and saved the moment a spin
// starts; the strip's glide only shows it. So a second tap, leaving the page or losing focus while
// the strip moves can neither pay twice nor lose the reward.
class SpinManager final : public pw::ComponentOf<SpinManager> {
public:
    static constexpr int kFreeSpinPeriodSeconds = 43200;

    std::shared_ptr<Data_Time> timeDataManager;
    std::shared_ptr<Data_SkillManager> skillData;
    std::shared_ptr<Data_InventoryManager> itemData;
    std::shared_ptr<Data_PlayerInfo> playerData;
    std::shared_ptr<AutoSaveTarget> data_saves;
    pw::Ref<ScrollViewGrid> scrollGrid;
    pw::Ref<TimeEvent> nextSpinEvent;
    pw::Ref<pw::Button> Button_StartSpin;
    pw::Ref<pw::Text> startSpinInfo;
    // An inactive tile: a tinted panel with a RewardContainerSlot.
    pw::Ref<pw::GameObject> Template_SpinSlot;
    pw::Ref<pw::RectTransform> SpinContent;
    std::shared_ptr<SpinBundle> spinData;
    pw::Ref<pw::GameObject> section_Rewards;
    pw::Ref<RewardContainerSlot> reward_slot;
    pw::Ref<pw::Text> reward_slot_txt;
    pw::Ref<pw::Button> Button_SpinForAd;
    pw::Ref<pw::Button> Button_SpinForVcoins;
    pw::Ref<UIBlink> GradientU;
    pw::Ref<UIBlink> GradientB;
    pw::Ref<pw::GameObject> NextSpinNotifier;
    // The caption above the countdown: the wait, or that the clock needs the time service first.
    pw::Ref<pw::Text> Text_NextSpinCaption;
    std::vector<pw::Ref<pw::GameObject>> spinSlots;
    std::vector<std::shared_ptr<RewardContainer_Base>> surroundingSpinSlots;
    int rewardID = 2;
    // The premium spin's price, and what the player must hold to take it.
    int vcoinCostForSpin = 15;
    float tileSpacing = 16.0f;
    // After each reward has been revealed, with it: for the page's sound and celebration.
    pw::CallbackList<const RewardContainer_Base&> onRewardShown;

    void SetUp();
    void RefreshSpinButtons();
    void CheckSpinState();
    void EnableFreeSpin();
    void SaveNextSpinDate();
    void Spin();
    void Spin_ForAd();
    void Spin_ForVcoins();
    void GiveReward();
    void GenerateSpin();
    void DestroyAllSlots();
    void SetHighlight();
    void ShowRewardedAd();
    void GiveBonusReward();
    void FailedToCompleteAd();
    // The end of the strip's glide: the won reward is shown and a fresh strip is laid under it.
    void ShowReward();
    bool IsSpinning() const;
    // The reward of the spin under way or last made; empty before the first.
    const std::shared_ptr<RewardContainer_Base>& WonReward() const { return won_; }

    void OnDisable() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    void StartSpin();
    void SetUsedAd(int used);
    void SetButtons(bool free, bool ad, bool premium);
    pw::Task TryToGetTime();
    void Subscribe();
    void Unsubscribe();

    std::shared_ptr<RewardContainer_Base> won_;
    // Shown with the won reward: its amount and unit, or the item's name.
    std::string wonText_;
    pw::TaskHandle timeRequest_;
    bool subscribed_ = false;
    pw::CallbackList<const std::string&>::Id completedId_ = 0;
    pw::CallbackList<const std::string&>::Id skippedId_ = 0;
};
