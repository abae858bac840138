/*
 * Checks the tutorial content from two sides. The first test loads the authored stages and follows
 * their keys, texts, chains and highlights. The second writes small faulty files to a temporary
 * content folder and reads the message of the error that loading them throws.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "guidance/Data_TutorialStages.h"
#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"
#include "support/RuntimeTest.h"
#include "support/TempDir.h"

// The tutorial as authored, and authored faults refused with the file and key at fault.
class Data_TutorialStagesTest : public RuntimeTest {};

TEST_F(Data_TutorialStagesTest, EveryStageHasItsOwnKeyEveryTipIsThereAndEveryChainLeadsToAStage) {
    const auto tutorial = pw::Resources::Load<Data_TutorialStages>("Guidance/Tutorial");
    std::set<std::string> keys;
    for (const auto& stage : tutorial->stages) {
        EXPECT_TRUE(keys.insert(stage.info->prefKey).second) << stage.info->prefKey << " is shared";
        EXPECT_FALSE(stage.info->text.empty()) << stage.info->prefKey;
        // Short enough for the cloud at its smallest font.
        EXPECT_LE(stage.info->text.size(), 130u) << stage.info->prefKey;
    }
    // The vape-build tips open by key; a missing one would leave its part without a word.
    for (const char* tip : {"t_welcome", "t_goToShop", "b_shopExplanation", "build_vape", "build_mod", "build_battery", "build_tank",
                            "build_coil", "build_cotton", "build_coilhead", "build_charge", "build_liquid", "build_completed"}) {
        // The set holds a key at most once, so the count is 1 or 0 and a 0 means the tip is
        // absent.
        EXPECT_EQ(keys.count(tip), 1u) << tip;
    }
    // A second pass, because a stage may lead to one further down the list and keys is complete
    // only after the first. An empty next_prefKey ends a chain.
    for (const auto& stage : tutorial->stages) {
        if (!stage.info->next_prefKey.empty()) EXPECT_EQ(keys.count(stage.info->next_prefKey), 1u) << stage.info->prefKey;
        if (!stage.highlight.empty()) EXPECT_TRUE(std::set<std::string>({"Home", "Shop", "Skills", "Settings"}).count(stage.highlight));
    }
}

TEST_F(Data_TutorialStagesTest, AFaultyStageIsRefusedNamingTheFileAndTheKey) {
    TempDir dir;
    pw::Resources::SetContentRoot(dir.Path());
    struct Case {
        // The inside of a single stage object; the braces and the surrounding file are added when
        // it is written below.
        std::string stage;
        // A fragment looked for anywhere in the message, which is why some begin in the middle of
        // a quoted key path.
        std::string error;
    };
    const std::vector<Case> cases{
        {R"("prefKey": "t_a", "actions": ["Jump t_b"])", "stages[0].actions': 'Jump' is not a tutorial operation"},
        {R"("prefKey": "t_a", "actions_close": ["SetStageToShow"])", "stages[0].actions_close': 'SetStageToShow': SetStageToShow needs one argument"},
        {R"("prefKey": "t_a", "actions": ["CompleteBuyTutorial now"])", "'CompleteBuyTutorial now': CompleteBuyTutorial takes no argument"},
        {R"("prefKey": "t_a", "actions": ["SetVapeBuildTips on"])", "'SetVapeBuildTips on': SetVapeBuildTips takes a whole number"},
        {R"("text": "Hello")", "stages[0].prefKey': every stage needs its preference key"},
        {R"("prefKey": "t_a", "place": "middle")", "place"},
        {R"("prefKey": "t_a", "forced": true)", "forced"},
    };
    int file = 0;
    for (const Case& c : cases) {
        // A new name per case (Guidance/Faulty1, Guidance/Faulty2 and so on), so no load can be
        // answered with an earlier case's content and the message can be matched to its file.
        const std::string path = "Guidance/Faulty" + std::to_string(++file);
        std::filesystem::create_directories(std::filesystem::path(dir.Path()) / "Guidance");
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before Load opens it.
        std::ofstream(std::filesystem::path(dir.Path()) / (path + ".json")) << R"({"class": "Data_TutorialStages", "stages": [{)" << c.stage << "}]}";
        // Stays empty if nothing is thrown, and then both searches below fail, so a fault that
        // loads quietly is caught too.
        std::string error;
        try {
            pw::Resources::Load<Data_TutorialStages>(path);
        } catch (const pw::ContentError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(path), std::string::npos) << c.stage << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.stage << ": " << error;
    }
}
