#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_InventoryManager;

namespace pw {
class Text;
class UIView;
}

// The tutorial's tips, shown one at a time in a speech cloud. Each stage's progress is a
// preference: 1 queued, 0 not queued, -1 finished for good. A queued stage either opens the cloud at
// once (forced) or shows the small bubble the player taps to read it; closing a stage can queue the
// next, so stages chain. The vape-build tips look at the selected vape and open the tip for its
// first missing part, reporting how far the "First Vape" achievement has come.
class TutorialManager final : public pw::ComponentOf<TutorialManager> {
public:
    enum class TutorialStage {
        none = 0,
        b_welcome = 1,
        b_goToShop = 2,
        b_shopExplanation = 3,
        s_mod = 4,
        s_tank = 5,
        s_cotton = 6,
        s_battery = 7,
        s_wire = 8,
        s_coilhead = 9,
        s_liquid = 10,
        m_buildVape = 11,
    };

    struct StageInfo {
        std::string name;
        std::string text;
        pw::CallbackList<> actions;
        pw::CallbackList<> actions_close;
        bool force = false;
        bool oneTime = false;
        std::string prefKey;
        std::string next_prefKey;
        TutorialStage type = TutorialStage::none;
    };

    static constexpr const char* kFirstVapeAchievement = "First Vape";
    static constexpr const char* kWelcomeKey = "t_welcome";
    static constexpr const char* kTipsEnabledKey = "vapeBuildTipsEnabled";
    static constexpr double kFirstQueueDelaySeconds = 1.5;

    pw::Ref<pw::Text> Text;
    pw::Ref<pw::UIView> Window_CloudNotif;
    pw::Ref<pw::UIView> Window_Cloud;
    std::vector<std::shared_ptr<StageInfo>> allStages;
    std::vector<std::shared_ptr<StageInfo>> displayList;
    std::shared_ptr<StageInfo> currentStage;
    std::shared_ptr<Data_InventoryManager> itemData;

    void Start() override;

    void SetStageToShow(const std::string& key);
    void SetStageToShow_ID(int index);
    void RemoveStageFromShow(const std::string& key);
    void RemoveStageFromShow_permanent(const std::string& key);
    void RemoveStageFromShow(const std::string& key, bool permanent);
    void RemoveStageFromShow_ID(int index, bool permanent);
    void RefreshQueue();
    void ShowListed(bool forced);
    void Display_Directly(const std::string& key);
    void Close_Directly(StageInfo& stage);
    void CloseListed();
    void CompleteBuyTutorial();
    void SetVapeBuildTips(int state);
    void RecheckVapeBuildTips();

    // The cloud's own close (its buttons, the back action, leaving the page): a stage opened directly
    // is closed directly and forgotten, one of the queue goes through CloseListed.
    void A_CloseShown();
    // A moment later, as at a start, queues the welcome again and presents the queue; a reset of the
    // preferences calls it so the tutorial starts over without a restart.
    void A_StartOver();
    // The stage the cloud shows now, or null while it is closed.
    const StageInfo* ShownStage() const { return shownStage_.get(); }

    // Marks every stage of `keys` finished, as for a player who has been through the tutorial.
    static void FinishStages(const std::vector<std::string>& keys);

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void Display(const std::shared_ptr<StageInfo>& stage, bool forced);
    void QueueWelcome();
    void QueueWelcomeAndRefresh();
    void HideViews();
    // Closes the stage opened directly, if there is one, and forgets it.
    void CloseCurrentStage();
    std::shared_ptr<StageInfo> StageAt(int index, const char* operation) const;
    // Opens `tip` and, when given, reports `progress` percent of the first vape.
    void OpenTip(const std::string& tip, int progress);

    std::shared_ptr<StageInfo> shownStage_;
};
