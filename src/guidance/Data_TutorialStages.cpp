/*
 * Turns the authored tutorial into stages whose callbacks are still plain commands. Read fills one
 * Stage per array item and passes its two command lists through ReadCommands, which checks each
 * line while the content loads. Nothing runs at that point: Command::Run later maps the stored
 * operation onto the TutorialManager it is given. The name tables and their enums are tied
 * together by position, so the two must change together.
 */
#include "guidance/Data_TutorialStages.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(Data_TutorialStages);

namespace {

// In the order of TutorialStage, none = 0 to m_buildVape = 11; a name put in the middle would
// shift the ones after it onto the wrong stage type.
constexpr std::array<std::string_view, 12> kStageTypeNames{"none",   "b_welcome", "b_goToShop", "b_shopExplanation",
                                                           "s_mod",  "s_tank",    "s_cotton",   "s_battery",
                                                           "s_wire", "s_coilhead", "s_liquid",  "m_buildVape"};
constexpr std::array<std::string_view, 2> kPlaceNames{"top", "bottom"};
// ReadCommands casts a name's index straight to Operation, so this order must match the enum:
// "SetVapeBuildTips" at index 3 is Operation::SetVapeBuildTips.
constexpr std::array<std::string_view, 5> kOperationNames{"SetStageToShow", "RemoveStageFromShow", "RemoveStageFromShow_permanent",
                                                          "SetVapeBuildTips", "CompleteBuyTutorial"};
using Operation = Data_TutorialStages::Command::Operation;

// "Operation argument": the operation by name, then its one argument where it takes one.
std::vector<Data_TutorialStages::Command> ReadCommands(const pw::ContentReader& reader, std::string_view key) {
    std::vector<std::string> lines;
    reader.Read(key, lines);
    std::vector<Data_TutorialStages::Command> commands;
    for (const std::string& line : lines) {
        const std::size_t space = line.find(' ');
        // Without a space, find gives npos and substr takes the whole line as the name. Otherwise
        // the split is at the first space: "SetStageToShow t_welcome" gives the operation and the
        // argument "t_welcome", and later spaces would stay in the argument.
        const std::string name = line.substr(0, space);
        const auto found = std::find(kOperationNames.begin(), kOperationNames.end(), name);
        if (found == kOperationNames.end()) reader.Fail(key, "'" + name + "' is not a tutorial operation");
        Data_TutorialStages::Command command{static_cast<Operation>(found - kOperationNames.begin()),
                                             space == std::string::npos ? "" : line.substr(space + 1)};
        const bool takesArgument = command.operation != Operation::CompleteBuyTutorial;
        // Equality catches both mistakes at once: an argument is needed but empty (true, true), or
        // none is taken but one is there (false, false).
        if (takesArgument == command.argument.empty()) {
            reader.Fail(key, "'" + line + "': " + name + (takesArgument ? " needs one argument" : " takes no argument"));
        }
        if (command.operation == Operation::SetVapeBuildTips && command.argument.find_first_not_of("-0123456789") != std::string::npos) {
            reader.Fail(key, "'" + line + "': SetVapeBuildTips takes a whole number");
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

} // namespace

void Data_TutorialStages::Command::Run(TutorialManager& tutorial) const {
    switch (operation) {
    case Operation::SetStageToShow: tutorial.SetStageToShow(argument); break;
    case Operation::RemoveStageFromShow: tutorial.RemoveStageFromShow(argument); break;
    case Operation::RemoveStageFromShow_permanent: tutorial.RemoveStageFromShow_permanent(argument); break;
    case Operation::SetVapeBuildTips: tutorial.SetVapeBuildTips(std::stoi(argument)); break;
    case Operation::CompleteBuyTutorial: tutorial.CompleteBuyTutorial(); break;
    }
}

void Data_TutorialStages::Read(const pw::ContentReader& reader) {
    stages.clear();
    reader.ReadArray("stages", [this](const pw::ContentReader& item) {
        Stage& stage = stages.emplace_back();
        // A fresh StageInfo for each item, so reading again leaves alone the objects that other
        // holders of the shared pointer still have from an earlier read.
        stage.info = std::make_shared<TutorialManager::StageInfo>();
        TutorialManager::StageInfo& info = *stage.info;
        item.Read("name", info.name);
        item.Read("text", info.text);
        item.Read("force", info.force);
        item.Read("oneTime", info.oneTime);
        item.Read("prefKey", info.prefKey);
        item.Read("next_prefKey", info.next_prefKey);
        item.ReadEnum("type", info.type, kStageTypeNames);
        // TutorialManager keeps a stage's progress under this key and finds the stage by it;
        // stages with an empty key would all share one progress value.
        if (info.prefKey.empty()) item.Fail("prefKey", "every stage needs its preference key");
        item.ReadEnum("place", stage.place, kPlaceNames);
        item.Read("highlight", stage.highlight);
        item.Read("openOn", stage.openOn);
        item.Read("doneOn", stage.doneOn);
        // Kept as data beside the info: the CallbackLists in info, which TutorialManager invokes,
        // are still empty after Read.
        stage.actions = ReadCommands(item, "actions");
        stage.actions_close = ReadCommands(item, "actions_close");
        item.CheckAllKeysRead();
    });
}

// Gives the keys in the form TutorialManager::FinishStages takes. Each stage must have its info
// set, as Read ensures, because it is dereferenced without a test.
std::vector<std::string> Data_TutorialStages::Keys() const {
    std::vector<std::string> keys;
    for (const Stage& stage : stages) keys.push_back(stage.info->prefKey);
    return keys;
}
