/*
 * Runs whole games on a temporary folder and checks what they leave in memory, in the log and on
 * disk. Losing focus writes the save and gaining it reads the save back, and several tests are
 * built on that cycle. A restart is imitated by ending one Game, unloading the resources and
 * booting another on the same folder, so that its state has to come from the files. Engine,
 * resources and services are global to the process, which is why the fixture resets them.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "modes/Data_ContestantSimplified.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Fight.h"
#include "modes/ExhaledCloudAmount.h"
#include "persistence/SaveData_v2.h"
#include "persistence/SaveRecordCodec.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/MobileServices.h"
#include "platform/services/NativeDialogs.h"
#include "platform/storage/FileArea.h"
#include "platform/ui/UIView.h"
#include "progression/Data_SkillManager.h"
#include "rewards/RewardBundle.h"
#include "rewards/UIView_Reward.h"
#include "screens/DuelScreen.h"
#include "screens/Game.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

namespace {

// Gives the position of the first captured line containing the text, or -1 when there is none.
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
        // A running game changes the loaded objects, so they are dropped before and after each
        // test; otherwise one test's money or items could turn up in the next.
        pw::Resources::UnloadAll();
        pw::MobileServices::Reset();
    }
    void TearDown() override { pw::Resources::UnloadAll(); }
    TempDir dir;
};

} // namespace

TEST_F(GameRunTest, HeadlessStartUpWarmsUpInOrderAndRunsCleanly) {
    pw::LogCapture log;
    Game game(GameOptions{dir.Path(), "", 42u, /*consentGiven=*/true});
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
        // Each message must lie strictly after the one before. If the last was at 4, one at 7
        // passes and becomes the new mark. A missing one gives -1 and fails, while max keeps the
        // mark for the messages that follow.
        const int at = IndexOf(log, line);
        EXPECT_GT(at, last) << "'" << line << "' is missing or out of order";
        last = std::max(last, at);
    }
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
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
    Game game(GameOptions{dir.Path(), "", 42u, /*consentGiven=*/true});
    std::string error;
    ASSERT_TRUE(game.Boot(&error)) << error;
    for (int i = 0; i < 30; ++i) game.Step(1.0f / 60.0f);
    // Going to screen 2 and back loads home a second time while the persistent object from the
    // first time is still alive.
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
        Game game(GameOptions{dir.Path(), "", 1u, /*consentGiven=*/true});
        ASSERT_TRUE(game.Boot(nullptr));
        game.Step(1.0f / 60.0f);
        auto& inventory = *game.Data().inventory;
        auto mod = inventory.GetItemFromTypeAndIndex("mod", 1)->Clone();
        inventory.AddItem_Inventory(mod);
        // The last argument picks the vape, which is why the restarted game is asked for
        // player_vapes[1]. Once fitted, the mod leaves the inventory so that it is not held twice.
        ASSERT_TRUE(inventory.AddItem_VapeItemSlots(mod, "mod_1", 1));
        inventory.DeleteItem_Inventory(mod);
        game.Data().player->SetMoney(750);
        game.SetFocus(false);
        game.SetFocus(true);
        EXPECT_EQ(game.Data().player->Money(), 750) << "regaining focus reads the save back";
        game.Shutdown();
    }
    // Without this the second game could be handed the objects the first one changed, and would
    // pass without reading the save.
    pw::Resources::UnloadAll();
    Game again(GameOptions{dir.Path(), "", 1u, /*consentGiven=*/true});
    ASSERT_TRUE(again.Boot(nullptr));
    EXPECT_EQ(again.Data().player->Money(), 750);
    const auto& vape = *again.Data().inventory->player_vapes[1];
    ASSERT_TRUE(vape.ItemSlots.Find("mod_1")->item);
    EXPECT_EQ(vape.ItemSlots.Find("mod_1")->item->index, 1);
    again.Shutdown();
}

TEST_F(GameRunTest, BootReportsAnUnusableContentFolder) {
    Game game(GameOptions{dir.Path(), dir.Path() + "/no-content", std::nullopt, /*consentGiven=*/true});
    std::string error;
    EXPECT_FALSE(game.Boot(&error));
    EXPECT_NE(error.find("Data/InventoryManager.json"), std::string::npos) << error;
}

namespace {

// The coins of the save file in `folder`, or -1 when it holds no readable version 2 save.
int SavedCoins(const TempDir& folder) {
    const auto bytes = pw::FileArea::ReadAllBytes(folder.File("save_1"));
    if (!bytes) return -1;
    const auto decoded = SaveRecordCodec::Decode(*bytes);
    // A record of another version makes the cast null and so ends in -1 too. The pointer borrows
    // from decoded and must not outlive it.
    const auto* record = decoded ? dynamic_cast<const SaveData_v2*>(decoded.record.get()) : nullptr;
    return record ? record->player_coins : -1;
}

template <class T>
T* FindOnScreen(const std::string& name) {
    for (const auto& root : pw::SceneManager::ActiveScene().RootObjects()) {
        if (pw::GameObject* found = root->FindDeep(name)) return found->GetComponent<T>();
    }
    return nullptr;
}

} // namespace

TEST_F(GameRunTest, EveryScreenSavesOnFocusLossAndLoadsOnFocusGain) {
    Game game(GameOptions{dir.Path(), "", 3u, /*consentGiven=*/true});
    ASSERT_TRUE(game.Boot(nullptr));
    Data_PlayerInfo& player = *game.Data().player;
    int screens = 0;
    for (int index = 0; index < 16; ++index) {
        // Gaps between the indexes are skipped, and a screen registered under any index up to 15
        // is covered without a change here.
        if (!pw::SceneManager::HasScene(index)) continue;
        ++screens;
        SCOPED_TRACE("screen " + std::to_string(index));
        pw::SceneManager::LoadSceneNow(index);
        game.Step(1.0f / 60.0f);
        // Each screen saves a sum of its own: screen 2 must find 1002 in the file, so a sum left
        // by the screen before it does not pass.
        player.SetMoney(1000 + index);
        game.SetFocus(false);
        EXPECT_EQ(SavedCoins(dir), 1000 + index);
        // Spoils the value in memory, so that only a real load brings the saved sum back.
        player.SetMoney(1);
        game.SetFocus(true);
        EXPECT_EQ(player.Money(), 1000 + index);
    }
    EXPECT_GE(screens, 2);
    game.Shutdown();
}

TEST_F(GameRunTest, ADuelWonAndLeftOnTheRewardWindowKeepsItsRewardAcrossARestart) {
    int money = 0;
    int xp = 0;
    int level = 0;
    {
        Game game(GameOptions{dir.Path(), "", 5u, /*consentGiven=*/true});
        ASSERT_TRUE(game.Boot(nullptr));
        const GameData& data = game.Data();
        for (const auto& map : data.maps->allMaps) {
            if (map->key == "duel_backyard") data.maps->SetSelectedMap(map);
        }
        pw::SceneManager::LoadSceneNow(DuelScreen::kBuildIndex);
        game.Step(1.0f / 60.0f);
        // The selected map is held by a more general type, so it is cast to reach the contestant.
        // The expected totals are worked out here, before the duel pays.
        const auto bundle = std::dynamic_pointer_cast<Data_Map_Fight>(data.maps->selectedMap)->contestant->reward;
        money = data.player->Money() + bundle->cash;
        xp = data.skills->player_XP + bundle->xp;
        ExhaledCloudAmount* amounts = FindOnScreen<ExhaledCloudAmount>("Duel");
        ASSERT_NE(amounts, nullptr);
        amounts->score_bot = 3;
        amounts->score_player = 12;
        pw::UIEventBus::Send("GoToVerdict");
        for (int i = 0; i < 9 * 60; ++i) game.Step(1.0f / 60.0f);
        ASSERT_TRUE(pw::UIView::Find("Window_Reward")->IsVisible());
        ASSERT_EQ(data.player->Money(), money);
        // Read after the award, which may already have raised the level once.
        level = data.skills->player_Level;
        game.SetFocus(false);
        game.Shutdown();
    }
    pw::Resources::UnloadAll();
    Game again(GameOptions{dir.Path(), "", 5u, /*consentGiven=*/true});
    ASSERT_TRUE(again.Boot(nullptr));
    // The levels that XP reaches were not all taken before the quit: the next one opens its window
    // with the first frame and pays its own bundle on top of the duel's. Start-up itself leaves the
    // game as it was saved.
    const int owed = again.Data().skills->GetLevelFromXP(xp);
    ASSERT_LT(level, owed) << "the duel's award should reach a level beyond the one it gave at once";
    EXPECT_EQ(again.Data().skills->player_Level, level);
    EXPECT_EQ(again.Data().player->Money(), money);
    again.Step(1.0f / 60.0f);
    // One level is taken for each window, so the first frame raises it by one even when several
    // are owed.
    EXPECT_EQ(again.Data().skills->player_Level, level + 1);
    EXPECT_TRUE(pw::UIView::Find("Window_Reward")->IsVisible());
    const UIView_Reward* window = FindOnScreen<UIView_Reward>("Window_Reward");
    ASSERT_TRUE(window && window->currentReward);
    // The amounts come from the window on show. If 900 coins were saved and its bundle holds 50,
    // the total must be 950.
    EXPECT_EQ(again.Data().player->Money(), money + window->currentReward->cash);
    EXPECT_EQ(again.Data().skills->player_XP, xp + window->currentReward->xp);
    again.Shutdown();
}

TEST_F(GameRunTest, AFailedSaveKeepsTheSessionTellsThePlayerOnceAndIsTriedAgain) {
    {
        Game game(GameOptions{dir.Path(), "", 1u, /*consentGiven=*/true});
        ASSERT_TRUE(game.Boot(nullptr));
        game.Step(1.0f / 60.0f);
        Data_InventoryManager& inventory = *game.Data().inventory;
        // Drops any earlier alert, so that the one checked below comes from the failed save.
        pw::NativeDialogs::Reset();
        // A folder where the save file goes makes every write of it fail, whoever runs the game.
        ASSERT_TRUE(pw::FileArea::CreateDirectory(dir.File("save_1/blocked")));
        inventory.AddItem_Inventory(inventory.GetItemFromTypeAndIndex("mod", 1)->Clone());
        game.Data().player->SetMoney(750);

        pw::LogCapture log;
        game.SetFocus(false);
        EXPECT_TRUE(log.ContainsError("Saving failed"));
        ASSERT_TRUE(pw::NativeDialogs::HasAlert());
        EXPECT_EQ(pw::NativeDialogs::CurrentAlert()->title, "Progress Not Saved");
        pw::NativeDialogs::Answer(0);
        game.SetFocus(true);
        EXPECT_EQ(game.Data().player->Money(), 750) << "the session is not replaced by an older save";
        EXPECT_EQ(inventory.inventoryItems.Find("mod")->size(), 1u);
        // This save fails as well, since the folder is still in the way, but it must not raise a
        // second alert.
        game.SetFocus(false);
        EXPECT_FALSE(pw::NativeDialogs::HasAlert()) << "the player is told once";

        std::filesystem::remove_all(dir.File("save_1"));
        // Focus has to be held before it can be lost: the shutdown then brings the focus loss that
        // tries the save once more.
        game.SetFocus(true);
        game.Shutdown();
    }
    EXPECT_EQ(SavedCoins(dir), 750) << "the next focus loss saved the session";
}

TEST_F(GameRunTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheGame) {
    // A file size limit holds for a whole process, so the game runs in a child; set here, it would
    // also hit what the test runner writes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Game game(GameOptions{dir.Path(), "", 1u, /*consentGiven=*/true});
        // The child answers through its exit status: 2 when the game does not start, 3 when no
        // alert is up, 0 when the player was told. _exit skips the cleanup that belongs to the
        // parent's test run.
        if (!game.Boot(nullptr)) ::_exit(2);
        pw::NativeDialogs::Reset();
        // The soft limit is 512 bytes, set after Boot so that start-up is not held to it. Writing
        // past it raises SIGXFSZ, which ends a process by default; when that signal is ignored or
        // handled, the write fails with an error instead.
        const rlimit small{512, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &small);
        game.SetFocus(false);
        ::_exit(pw::NativeDialogs::HasAlert() ? 0 : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Asked first, because WEXITSTATUS has a meaning only for a child that exited by itself.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save is reported to the player";
}

TEST_F(GameRunTest, StartUpRemovesWhatInterruptedSavesLeftAndNothingElse) {
    ASSERT_TRUE(pw::FileArea::CreateDirectory(dir.File("cloud")));
    // These names share a shape: a dot, a file's own name, another dot and six letters or digits.
    // The one under cloud shows that this folder is cleaned as well.
    const std::vector<std::string> leftovers = {dir.File(".save_1.Ab12Cd"), dir.File(".prefs.json.x9Y8z7"),
                                                dir.File("cloud/.save_1.save.QwErTy")};
    // Near misses that must stay: .hidden has six letters but no file name before them, the second
    // does not start with a dot, and the last ends in five characters instead of six.
    const std::vector<std::string> kept = {dir.File(".hidden"), dir.File("save_1.unreadable-2026-12-25T031500Z"),
                                           dir.File(".save_1.Ab12C")};
    for (const auto& path : leftovers) ASSERT_TRUE(pw::FileArea::WriteAllText(path, "half"));
    for (const auto& path : kept) ASSERT_TRUE(pw::FileArea::WriteAllText(path, "mine"));
    pw::LogCapture log;
    Game game(GameOptions{dir.Path(), "", 1u, /*consentGiven=*/true});
    ASSERT_TRUE(game.Boot(nullptr));
    for (const auto& path : leftovers) {
        EXPECT_FALSE(pw::FileArea::FileExists(path)) << path;
        EXPECT_TRUE(log.Contains("Removed " + path)) << path;
    }
    for (const auto& path : kept) EXPECT_TRUE(pw::FileArea::FileExists(path)) << path;
    game.Shutdown();
}
