#include <algorithm>
#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/services/MobileServices.h"
#include "platform/storage/FileArea.h"
#include "progression/Data_SkillManager.h"
#include "screens/Game.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

namespace {

int IndexOf(const pw::LogCapture& log, const std::string& text) {
    const auto& lines = log.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        pw::Engine::Instance().Reset();
        pw::Resources::UnloadAll();
        pw::MobileServices::Reset();
    }
    void TearDown() override { pw::Resources::UnloadAll(); }
    TempDir dir;
};

} // namespace

TEST_F(GameRunTest, HeadlessStartUpWarmsUpInOrderAndRunsCleanly) {
    pw::LogCapture log;
    Game game(GameOptions{dir.Path(), "", 42u});
    std::string error;
    ASSERT_TRUE(game.Boot(&error)) << error;
    for (int i = 0; i < 300; ++i) game.Step(1.0f / 60.0f);
    game.Shutdown();

    const std::vector<std::string> order = {"Deserialize data_inventoryManager", "Loading scene 0",
                                            "Warming Up Data_OtherDataManager", "Warmed up Data_Collectibles",
                                            "Warming Up Data_InventoryManager", "LoadResources_allSkills()",
                                            "FocusChanged: True", "FocusChanged: False", "Puffworks stopped"};
    int last = -1;
    for (const auto& line : order) {
        const int at = IndexOf(log, line);
        EXPECT_GT(at, last) << "'" << line << "' is missing or out of order";
        last = std::max(last, at);
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();

    const auto& data = game.Data();
    EXPECT_EQ(data.player->Money(), data.player->starting_money);
    EXPECT_EQ(data.inventory->player_vapes.size(), 3u);
    EXPECT_EQ(data.skills->allSkills.size(), 4u);
    EXPECT_TRUE(pw::FileArea::FileExists(dir.File("puffworks.log")));
    EXPECT_TRUE(pw::FileArea::FileExists(dir.File("prefs.json")));
    EXPECT_TRUE(pw::FileArea::FileExists(dir.File("save_1"))) << "losing focus at the end wrote the save";
}

TEST_F(GameRunTest, ComingHomeAgainFromAnotherScreenKeepsOnePersistentObject) {
    pw::LogCapture log;
    Game game(GameOptions{dir.Path(), "", 42u});
    std::string error;
    ASSERT_TRUE(game.Boot(&error)) << error;
    for (int i = 0; i < 30; ++i) game.Step(1.0f / 60.0f);
    for (const int screen : {2, 0}) {
        pw::SceneManager::LoadScene(screen);
        for (int i = 0; i < 30; ++i) game.Step(1.0f / 60.0f);
    }
    game.Shutdown();
    EXPECT_EQ(IndexOf(log, "Singleton problem"), -1);
    EXPECT_GE(IndexOf(log, "Loading scene 2"), 0);
}

TEST_F(GameRunTest, ProgressSurvivesARestart) {
    {
        Game game(GameOptions{dir.Path(), "", 1u});
        ASSERT_TRUE(game.Boot(nullptr));
        game.Step(1.0f / 60.0f);
        auto& inventory = *game.Data().inventory;
        auto mod = inventory.GetItemFromTypeAndIndex("mod", 1)->Clone();
        inventory.AddItem_Inventory(mod);
        ASSERT_TRUE(inventory.AddItem_VapeItemSlots(mod, "mod_1", 1));
        inventory.DeleteItem_Inventory(mod);
        game.Data().player->SetMoney(750);
        game.SetFocus(false);
        game.SetFocus(true);
        EXPECT_EQ(game.Data().player->Money(), 750) << "regaining focus reads the save back";
        game.Shutdown();
    }
    pw::Resources::UnloadAll();
    Game again(GameOptions{dir.Path(), "", 1u});
    ASSERT_TRUE(again.Boot(nullptr));
    EXPECT_EQ(again.Data().player->Money(), 750);
    const auto& vape = *again.Data().inventory->player_vapes[1];
    ASSERT_TRUE(vape.ItemSlots.Find("mod_1")->item);
    EXPECT_EQ(vape.ItemSlots.Find("mod_1")->item->index, 1);
    again.Shutdown();
}

TEST_F(GameRunTest, BootReportsAnUnusableContentFolder) {
    Game game(GameOptions{dir.Path(), dir.Path() + "/no-content", std::nullopt});
    std::string error;
    EXPECT_FALSE(game.Boot(&error));
    EXPECT_NE(error.find("Data/InventoryManager.json"), std::string::npos) << error;
}
