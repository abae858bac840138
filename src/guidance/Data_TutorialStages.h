#pragma once

#include <memory>
#include <string>
#include <vector>

#include "guidance/TutorialManager.h"
#include "platform/runtime/DataAsset.h"

// The tutorial as authored: each stage's texts, flags and keys, where its cloud stands on the
// screen, and the commands it runs when shown and when closed. The screens wire the commands and the
// highlights to their own controls.
class Data_TutorialStages final : public pw::DataAsset {
public:
    // Where the speech cloud stands: above the middle or just over the navigation bar, so that it
    // leaves free whatever the stage asks the player to tap.
    enum class Place { top, bottom };

    // One of TutorialManager's operations with its argument, as a callback list entry.
    struct Command {
        enum class Operation { SetStageToShow, RemoveStageFromShow, RemoveStageFromShow_permanent, SetVapeBuildTips, CompleteBuyTutorial };
        Operation operation = Operation::SetStageToShow;
        std::string argument;

        void Run(TutorialManager& tutorial) const;
    };

    struct Stage {
        std::shared_ptr<TutorialManager::StageInfo> info;
        Place place = Place::top;
        // The navigation tab that glows while the stage is shown; empty for none.
        std::string highlight;
        // A page whose opening queues the stage when it was never queued or was closed (key 0).
        std::string openOn;
        // A page whose opening finishes the stage while it is queued: the player did what it asked.
        std::string doneOn;
        std::vector<Command> actions;
        std::vector<Command> actions_close;
    };

    std::vector<Stage> stages;

    void Read(const pw::ContentReader& reader) override;
    // Every stage's preference key, in list order.
    std::vector<std::string> Keys() const;
};
