/*
 * Exercises saving and loading from the player's actions down to the bytes on disk and the
 * simulated cloud. The fixture gives each test its own data folder and a manager with filled
 * catalogues; tests change the live state, save, change it again, load and compare. Damaged inputs
 * are made by encoding a good record and then cutting, growing or renumbering it. Results are read
 * from four places: the game state, the files, the captured log, and the events and alerts the
 * player would meet.
 */
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/Data_Time.h"
#include "core/Data_Vape.h"
#include "core/Item_Battery.h"
#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "core/Item_Liquid.h"
#include "core/Item_Tank.h"
#include "core/Item_Wire.h"
#include "modes/Data_Map.h"
#include "modes/Data_MapDataManager.h"
#include "persistence/SaveData_v1.h"
#include "persistence/SaveData_v2.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveRecordCodec.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/CloudSaves.h"
#include "platform/services/GameServices.h"
#include "platform/services/NativeDialogs.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Settings.h"
#include "progression/Data_SkillManager.h"
#include "rewards/Data_Collectibles.h"
#include "support/RuntimeTest.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

// Encodes with the codec that the tests also use to decode save files, so the result can be
// compared byte for byte with what the manager wrote.
std::vector<std::uint8_t> Bytes(const SaveData& record) { return SaveRecordCodec::Encode(record); }

} // namespace

class SaveManagerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The data folder is set before the prefs are loaded, because the prefs file lives in it
        // and must come from the temporary folder.
        FileArea::SetPersistentDataPath(dir.Path());
        PlayerPrefs::Load();
        CloudSaves::Reset();
        manager = Resources::Load<SaveManager>("Data/SaveManager");
        // The catalogues have to be filled before a test asks them for items, skills, maps or
        // collectibles.
        manager->itemData->Warmup();
        manager->skillData->LoadResources_allSkills();
        manager->otherData->Warmup();
        manager->collData->Warmup();
        manager->playerData->Warmup();
        // Events sent during the set-up are dropped, so a test can compare the whole list of
        // events with its own.
        UIEventBus::ClearSent();
    }
    void TearDown() override {
        // The observer is global to the process; left in place it would be called by the writes of
        // the next test.
        FileArea::SetWriteObserver(nullptr);
        RuntimeTest::TearDown();
    }

    // Puts a clone of the catalogue item into the inventory without charging money. The returned
    // pointer is the very item in the inventory, so a test may still set its charge or amount
    // before saving.
    std::shared_ptr<Item> Buy(const std::string& kind, int index) {
        auto item = manager->itemData->GetItemFromTypeAndIndex(kind, index)->Clone();
        manager->itemData->AddItem_Inventory(item);
        return item;
    }
    void Equip(const std::shared_ptr<Item>& item, const std::string& slot, int vape = 0) {
        // A failed assertion here leaves just this helper, not the test that called it. The item
        // leaves the inventory after the slot has accepted it, so a refused item is not lost.
        ASSERT_TRUE(manager->itemData->AddItem_VapeItemSlots(item, slot, vape));
        manager->itemData->DeleteItem_Inventory(item);
    }
    std::string SaveFile() const { return dir.File("save_1"); }
    // The record of the last save, encoded under another version number.
    std::vector<std::uint8_t> LastSaveWithVersion(int version) const {
        // Works on a copy, so the manager's record keeps its version. It needs an earlier save in
        // the version 2 format, since the cast is not checked.
        SaveData_v2 record = *std::static_pointer_cast<SaveData_v2>(manager->saveData);
        record.version = static_cast<SaveDataVersion>(version);
        return Bytes(record);
    }

    TempDir dir;
    std::shared_ptr<SaveManager> manager;
};

TEST_F(SaveManagerTest, FirstLaunchWithoutASaveRunsWithTheEmptyState) {
    int callbacks = 0;
    manager->LoadCallback.AddListener([&] { ++callbacks; });
    // Gives the load something to clear: without a save file the inventory must end up empty.
    Buy("mod", 1);
    manager->AutoLoad();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(manager->itemData->inventoryItems.Find("mod")->empty());
    EXPECT_EQ(manager->itemData->player_vapes.size(), 3u);
    // Having no save counts as a successful load, so listeners get the same two events as for a
    // real one.
    EXPECT_EQ(UIEventBus::Sent(), (std::vector<std::string>{"LoadStarted", "LoadSuccessful"}));
}

TEST_F(SaveManagerTest, FocusLossSavesEverythingAndFocusGainRestoresIt) {
    auto& inv = *manager->itemData;
    auto mod = Buy("mod", 1);
    auto battery = std::static_pointer_cast<Item_Battery>(Buy("battery", 1));
    battery->charge = 7;
    Equip(mod, "mod_1");
    Equip(battery, "battery_1");
    Buy("liquid", 2);
    Buy("cotton", 1);
    manager->playerData->SetMoney(321);
    manager->playerData->SetPremiumCoins(4);
    manager->skillData->player_Level = 5;
    manager->skillData->player_XP = 300;
    manager->skillData->player_SkillPoints = 2;
    manager->skillData->xpBoost = 100;
    manager->skillData->allSkills.at("capacity")->level = 3;
    // These times are whole numbers or end in .5, for example 1,036,805 here, so a double holds
    // them exactly and plain equality is enough after loading.
    manager->timeData->nextSpinDate = 86400.0 * 12 + 5;
    manager->timeData->chargeDate = 86400.0 * 3;
    manager->timeData->xpBoostEndDate = 77.5;
    manager->otherData->allMaps[1]->unlocked = true;
    manager->collData->AddCollectible(manager->collData->allCollectibles.begin()->second);
    inv.allItems_BonusInfo = {ItemBonusInfo("liquid", 1, 20)};
    inv.ApplyDiscounts();

    manager->AutoSave();
    ASSERT_TRUE(FileArea::FileExists(SaveFile()));
    EXPECT_EQ(UIEventBus::Sent().back(), "SaveSuccessful");

    // The live values are moved away from the saved ones, so finding 321 coins, level 5 and the
    // old spin date again can only come from the file.
    manager->playerData->SetMoney(0);
    manager->skillData->player_Level = 1;
    manager->timeData->nextSpinDate = 0;
    inv.allItems_BonusInfo.clear();
    // The discounts are worked out again from the emptied list, so the 20 expected below has to
    // come from the restored bonus info.
    inv.ApplyDiscounts();
    manager->AutoLoad();

    EXPECT_EQ(manager->playerData->Money(), 321);
    EXPECT_EQ(manager->playerData->PremiumCoins(), 4);
    EXPECT_EQ(manager->skillData->player_Level, 5);
    EXPECT_EQ(manager->skillData->player_XP, 300);
    EXPECT_EQ(manager->skillData->player_SkillPoints, 2);
    EXPECT_EQ(manager->skillData->xpBoost, 100);
    EXPECT_EQ(manager->skillData->allSkills.at("capacity")->level, 3);
    EXPECT_EQ(manager->timeData->nextSpinDate, 86400.0 * 12 + 5);
    EXPECT_EQ(manager->timeData->chargeDate, 86400.0 * 3);
    EXPECT_EQ(manager->timeData->xpBoostEndDate, 77.5);
    EXPECT_TRUE(manager->otherData->allMaps[1]->unlocked);
    EXPECT_EQ(manager->collData->playerCollectibles.size(), 1u);
    EXPECT_EQ(inv.GetItemFromTypeAndIndex("liquid", 2)->discount, 20);
    // Still one, not two: loading replaces the inventory and does not add to it.
    EXPECT_EQ(inv.inventoryItems.Find("liquid")->size(), 1u);
    EXPECT_EQ(inv.inventoryItems.Find("cotton")->size(), 1u);

    const Data_Vape& vape = *inv.player_vapes[0];
    const auto restoredMod = vape.ItemSlots.Find("mod_1")->item;
    // The checked cast gives null for an item of another class, so the assertion below also proves
    // that the slot got a battery back.
    const auto restoredBattery = std::dynamic_pointer_cast<Item_Battery>(vape.ItemSlots.Find("battery_1")->item);
    ASSERT_TRUE(restoredMod);
    ASSERT_TRUE(restoredBattery);
    // The old item is still held by this test, so a new one cannot happen to have the same
    // address.
    EXPECT_NE(restoredMod, mod) << "restored items are new copies";
    EXPECT_NE(restoredMod, inv.GetItemFromTypeAndIndex("mod", 1)) << "and never the catalogue item itself";
    EXPECT_TRUE(restoredMod->inserted);
    EXPECT_EQ(restoredBattery->charge, 7);
    EXPECT_EQ(vape.ItemSlots.Find("tank_1")->item, nullptr);
}

TEST_F(SaveManagerTest, RecordTraceAndSlotEntriesFollowTheFormat) {
    Equip(Buy("mod", 1), "mod_1");
    manager->PressedSave();
    auto record = std::dynamic_pointer_cast<SaveData_v2>(manager->saveData);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->saveSuccessful);
    EXPECT_FALSE(record->cheated);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the trace begins with the text.
    EXPECT_EQ(record->debugString.value().rfind("START_PrepareToSave; END_PrepareToSave; START_TRNSF_playerVapes; ", 0), 0u);
    EXPECT_NE(record->debugString->find("START_TRNSF_playerInfo; END_TRNSF_playerInfo; END_TransferToSaveData; "),
              std::string::npos);
    const auto& slots = record->player_vapes[0].SavedItemSlots;
    // Nine slots and the placeholder make ten. The placeholder shifts the entries by one, so the
    // first slot, mod_1, is at index 1.
    ASSERT_EQ(slots.size(), 10u) << "a placeholder and one entry per slot";
    EXPECT_EQ(slots[0].slotKey, "null");
    EXPECT_FALSE(slots[0].item.has_value());
    EXPECT_EQ(slots[1].item->typeString, "mod");
    EXPECT_EQ(slots[2].item->index, 0) << "an empty slot holds an all-zero item";
}

TEST_F(SaveManagerTest, CoilsTanksAndConsumablesKeepTheirState) {
    auto& inv = *manager->itemData;
    auto coil = std::static_pointer_cast<Item_Coil>(inv.GetItemFromTypeAndIndex("coil", 1)->Clone());
    // The three heights are the coil's loops. 87.5 is picked for its fraction: it comes back as
    // 87, where rounding would give 88.
    coil->ApplyTwist(*std::static_pointer_cast<Item_Wire>(inv.GetItemFromTypeAndIndex("wire", 1)), {1.f, 2.f, 3.f}, 87.5f);
    coil->ApplyCotton(*std::static_pointer_cast<Item_Cotton>(inv.GetItemFromTypeAndIndex("cotton", 1)), 60.0f);
    inv.AddItem_Inventory(coil);
    auto tank = std::static_pointer_cast<Item_Tank>(Buy("tank", 2));
    tank->liquidAmount = 1.5f;
    tank->liquidColor = {0.1f, 0.2f, 0.3f, 1.0f};
    tank->liquidPerf_amount = 4.5f;
    auto liquid = std::static_pointer_cast<Item_Liquid>(Buy("liquid", 1));
    liquid->amount = 12.25f;
    // Remembered from the coil before saving, to compare with the value of the restored coil.
    const int coilAmount = coil->perf_amount;

    manager->PressedSave();
    manager->PressedLoad();

    // The inventory was empty at the start and holds one item of each kind used here, so the first
    // is the restored one.
    const auto restoredCoil = std::static_pointer_cast<Item_Coil>(inv.inventoryItems.Find("coil")->front());
    EXPECT_EQ(restoredCoil->performance_coilTwist, 87.0f) << "the restored quality is a whole number";
    EXPECT_TRUE(restoredCoil->hasCotton);
    EXPECT_EQ(restoredCoil->perf_amount, coilAmount);
    EXPECT_EQ(restoredCoil->circleHeights, (std::vector<float>{1.f, 2.f, 3.f}));
    // The save keeps only the loops; the name and the optimal cotton count are theirs again.
    EXPECT_EQ(restoredCoil->name, coil->name);
    EXPECT_EQ(restoredCoil->finalOptimalCottonCount, coil->finalOptimalCottonCount);
    EXPECT_EQ(coil->finalOptimalCottonCount, 4) << "2.5 + 3 x 0.6 truncated";
    const auto restoredTank = std::static_pointer_cast<Item_Tank>(inv.inventoryItems.Find("tank")->front());
    EXPECT_EQ(restoredTank->liquidAmount, 1.5f);
    EXPECT_EQ(restoredTank->liquidColor, (pw::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(restoredTank->liquidPerf_amount, 4.5f);
    EXPECT_EQ(std::static_pointer_cast<Item_Liquid>(inv.inventoryItems.Find("liquid")->front())->amount, 12.25f);
}

TEST_F(SaveManagerTest, AutoloadOffMeansFocusDoesNothing) {
    // The switch stops both the save on losing focus and the load on gaining it, before either
    // sends an event.
    manager->autoload = false;
    manager->AutoSave();
    manager->AutoLoad();
    EXPECT_FALSE(FileArea::FileExists(SaveFile()));
    EXPECT_TRUE(UIEventBus::Sent().empty());
}

TEST_F(SaveManagerTest, UnsetVersionWritesNothingButStillReportsTheSave) {
    manager->saveSystemVersion = SaveDataVersion::unasigned;
    LogCapture log;
    manager->PressedSave();
    EXPECT_TRUE(log.ContainsError("SaveSystemVersion is not set"));
    EXPECT_FALSE(FileArea::FileExists(SaveFile()));
    // The event is sent even though no file was written, so it must not be taken as proof that a
    // save exists.
    EXPECT_EQ(UIEventBus::Sent(), std::vector<std::string>{"SaveSuccessful"});
}

namespace {

// The files in `folder` whose names start with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    // Looks at the folder itself and not below it, and returns full paths in no fixed order.
    // Comparing two results is reliable here because one file is expected.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    }
    return found;
}

} // namespace

TEST_F(SaveManagerTest, SavesThatCannotBeRestoredAreSetAsideAndNeverWrittenOver) {
    manager->playerData->SetMoney(999);
    manager->PressedSave();
    const std::vector<std::uint8_t> complete = Bytes(*manager->saveData);
    // A fresh record does not yet claim to be complete. The 999 coins would show up in the game if
    // it were restored all the same.
    SaveData_v2 notFinished;
    notFinished.player_coins = 999;
    const std::vector<std::uint8_t> truncated(complete.begin(), complete.begin() + complete.size() / 2);
    constexpr std::uintmax_t kHuge = 1ull << 30;

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uintmax_t sparseSize;  // grown to this size without writing it, when set
        const char* logged;
        // How often LoadCallback runs: once for a save that is refused, but not at all for version
        // 0.
        int callbacks;
    };
    const Case cases[] = {
        {"truncated", truncated, 0, "Loading Unsuccessful", 1},
        {"empty", {}, 0, "Loading Unsuccessful", 1},
        {"garbage", {'P', 'K', 3, 4, 0, 0}, 0, "Loading Unsuccessful", 1},
        {"one gigabyte", complete, kHuge, "Loading Unsuccessful", 1},
        {"saveSuccessful false", Bytes(notFinished), 0, "save file says that it's corrupted", 1},
        {"version 3", LastSaveWithVersion(3), 0, "Loading Unsuccessful", 1},
        {"version 4", LastSaveWithVersion(4), 0, "Loading Unsuccessful", 1},
        {"version 99", LastSaveWithVersion(99), 0, "Loading Unsuccessful", 1},
        {"version 0", LastSaveWithVersion(0), 0, "SaveSystemVersion is not set", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the case before left behind, so that exactly one file set aside can be
        // expected below. The dot in the prefix spares save_1 itself.
        for (const auto& old : FilesStartingWith(dir.Path(), "save_1.")) std::filesystem::remove(old);
        ASSERT_TRUE(FileArea::WriteAllBytes(SaveFile(), c.bytes));
        // Growing the file gives it the length of a gigabyte without writing that much.
        if (c.sparseSize) std::filesystem::resize_file(SaveFile(), c.sparseSize);
        // The coins and the mod belong to the game in progress; they show whether the failed load
        // really starts afresh.
        manager->playerData->SetMoney(5);
        Buy("mod", 1);
        int callbacks = 0;
        // The listener of the previous round refers to a counter that no longer exists, so it has
        // to go before the next load calls the listeners.
        manager->LoadCallback.RemoveAllListeners();
        manager->LoadCallback.AddListener([&] { ++callbacks; });
        // Clears the alert of the previous round, so the one checked below belongs to this load.
        NativeDialogs::Reset();
        LogCapture log;
        manager->PressedLoad();

        EXPECT_TRUE(log.ContainsError(c.logged));
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_TRUE(manager->itemData->inventoryItems.Find("mod")->empty()) << "the game goes on as a new game";
        EXPECT_NE(manager->playerData->Money(), 999);
        // The file was moved away, not copied, which leaves the name free for the next save.
        EXPECT_FALSE(FileArea::FileExists(SaveFile()));
        const auto aside = FilesStartingWith(dir.Path(), "save_1.unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(log.Contains(aside.front())) << "the log says where it went";
        ASSERT_TRUE(NativeDialogs::HasAlert());
        // The player is told the bare file name, while the log has the full path.
        EXPECT_NE(NativeDialogs::CurrentAlert()->message.find(std::filesystem::path(aside.front()).filename().string()),
                  std::string::npos);

        // The next focus loss writes the new game beside it, and the next start loads that one.
        manager->playerData->SetMoney(42);
        manager->PressedSave();
        NativeDialogs::Reset();
        manager->PressedLoad();
        EXPECT_EQ(manager->playerData->Money(), 42);
        EXPECT_FALSE(NativeDialogs::HasAlert());
        // The same single file as before: the new save neither replaced it nor caused a second one
        // to be set aside.
        EXPECT_EQ(FilesStartingWith(dir.Path(), "save_1.unreadable-"), aside);
        // For the grown file the size is compared instead of the content, which saves reading a
        // gigabyte into memory.
        if (c.sparseSize) EXPECT_EQ(std::filesystem::file_size(aside.front()), c.sparseSize);
        else EXPECT_EQ(FileArea::ReadAllBytes(aside.front()).value(), c.bytes);
    }
}

// A file from outside the game (a save the player imports) passes the checks a load takes before it
// may become the save, and checking it changes nothing.
TEST_F(SaveManagerTest, FilesFromOutsideAreCheckedAsALoadChecksThem) {
    manager->playerData->SetMoney(999);
    manager->PressedSave();
    const std::vector<std::uint8_t> complete = Bytes(*manager->saveData);
    SaveData_v2 notFinished;
    const struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uintmax_t sparseSize;  // grown to this size without writing it, when set
        // An empty string is found in any text, so the truncated case asks only that there is some
        // reason, whatever it says.
        const char* problem;        // a part of the reason, or nullptr for a save the game restores
    } cases[] = {
        {"complete", complete, 0, nullptr},
        {"empty", {}, 0, "it is empty"},
        {"garbage", {'P', 'K', 3, 4, 0, 0}, 0, "header of a save"},
        {"truncated", {complete.begin(), complete.begin() + complete.size() / 2}, 0, ""},
        {"one gigabyte", complete, 1ull << 30, "more than the"},
        {"saveSuccessful false", Bytes(notFinished), 0, "damaged"},
        {"version 3", LastSaveWithVersion(3), 0, "damaged"},
        {"version 0", LastSaveWithVersion(0), 0, "damaged"},
    };
    // Lies next to the save under another name, so anything set aside for it would start with
    // "chosen." and be found below.
    const std::string file = dir.File("chosen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(FileArea::WriteAllBytes(file, c.bytes));
        if (c.sparseSize) std::filesystem::resize_file(file, c.sparseSize);
        // Called without a manager, with just the path, so the check has no game of the fixture to
        // load into.
        const std::string problem = SaveManager::RestoreProblem(file);
        if (c.problem) {
            EXPECT_FALSE(problem.empty());
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        } else {
            EXPECT_EQ(problem, "");
        }
        EXPECT_TRUE(FilesStartingWith(dir.Path(), "chosen.").empty()) << "nothing is set aside";
    }
    // A path without a file also gives a reason instead of passing as a good save.
    EXPECT_EQ(SaveManager::RestoreProblem(dir.File("missing")).empty(), false);
    EXPECT_EQ(FileArea::ReadAllBytes(SaveFile()).value(), complete) << "the save itself is untouched";
}

// What follows the end of the stream is read by no one: such a save loads as it is, with a warning.
TEST_F(SaveManagerTest, BytesAfterTheEndOfASaveAreLoggedAndTheSaveStillLoads) {
    manager->playerData->SetMoney(999);
    manager->PressedSave();
    std::vector<std::uint8_t> bytes = Bytes(*manager->saveData);
    // Three stray bytes after a complete stream; the record before them is unchanged.
    bytes.insert(bytes.end(), {0x0b, 0x00, 0x42});
    ASSERT_TRUE(FileArea::WriteAllBytes(SaveFile(), bytes));
    manager->playerData->SetMoney(5);
    NativeDialogs::Reset();
    LogCapture log;
    manager->PressedLoad();

    EXPECT_EQ(manager->playerData->Money(), 999);
    // The first error is read only when the check fails, which is when the list has one.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // Stops the test unless there is exactly one warning, because the next line reads the first.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings().front().find("bytes follow the MessageEnd record"), std::string::npos);
    EXPECT_FALSE(NativeDialogs::HasAlert());
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "save_1.").empty()) << "nothing is set aside";
    // Loading does not rewrite the file, so the extra bytes are still in it.
    EXPECT_EQ(FileArea::ReadAllBytes(SaveFile()).value(), bytes);
}

TEST_F(SaveManagerTest, VersionOneSavesLoadAndAreReplacedByVersionTwo) {
    // This picks the format that the next save is written in.
    manager->saveSystemVersion = SaveDataVersion::v1;
    Buy("wire", 2);
    manager->skillData->player_Level = 4;
    manager->PressedSave();
    // Changed after the save, so a load that touched the coins would be noticed: 555 has to
    // survive because the file says nothing about them.
    manager->playerData->SetMoney(555);
    manager->skillData->player_Level = 1;

    manager->PressedLoad();
    EXPECT_EQ(manager->skillData->player_Level, 4);
    EXPECT_EQ(manager->itemData->inventoryItems.Find("wire")->size(), 1u);
    EXPECT_EQ(manager->playerData->Money(), 555) << "version 1 carries no coins";

    manager->saveSystemVersion = SaveDataVersion::v2;
    manager->PressedSave();
    // Decodes the file itself rather than asking the manager, to see which format replaced the old
    // one under the same name.
    const auto decoded = SaveRecordCodec::Decode(*FileArea::ReadAllBytes(SaveFile()));
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.record->version, SaveDataVersion::v2);
}

TEST_F(SaveManagerTest, SaveNamesThatWouldLeaveTheFolderAreRefused) {
    for (const char* bad : {"../escape", "sub/dir", ""}) {
        // The save name is taken from the prefs when saving, so a bad value there reaches the
        // manager through PressedSave.
        PlayerPrefs::SetString("currentSaveName", bad);
        LogCapture log;
        manager->PressedSave();
        EXPECT_FALSE(log.Errors().empty()) << bad;
        EXPECT_EQ(manager->saveName, "save_1") << bad;
    }
    // A refused name does not cancel the save: the game is written under save_1 instead.
    EXPECT_TRUE(FileArea::FileExists(SaveFile()));
    EXPECT_FALSE(FileArea::FileExists(dir.Path() + "/../escape"));

    // The game's own files in the data folder: what the services keep, the log, a save set aside, an
    // interrupted write's temporary file, and the cloud-save folder.
    const std::string folder = dir.Path() + "/";
    const std::vector<std::string> own = {Settings::FilePath(), GameServices::FilePath(), PlayerPrefs::FilePath(),
                                          PlayerPrefs::FilePath() + ".bad", folder + "puffworks.log",
                                          folder + "save_1.unreadable-2026-12-25T031500Z", folder + ".save_1.Ab12Cd"};
    // The folder has to exist, because its name is tried as a save name as well.
    ASSERT_TRUE(FileArea::CreateDirectory(CloudSaves::Folder()));
    // Known content in each file, so that any write to one of them shows up in the comparison
    // after the loop. That includes the prefs file, which must not be written by these calls
    // either.
    for (const auto& path : own) ASSERT_TRUE(FileArea::WriteAllText(path, "kept"));
    // Save names are plain file names, so the folder part is stripped from each path.
    std::vector<std::string> names = {std::filesystem::path(CloudSaves::Folder()).filename().string()};
    for (const auto& path : own) names.push_back(std::filesystem::path(path).filename().string());
    for (const auto& name : names) {
        PlayerPrefs::SetString("currentSaveName", name);
        LogCapture log;
        manager->PressedSave();
        EXPECT_TRUE(log.ContainsError(name)) << name;
        EXPECT_EQ(manager->saveName, "save_1") << name;
    }
    for (const auto& path : own) EXPECT_EQ(FileArea::ReadAllText(path).value(), "kept") << path;
    EXPECT_TRUE(FileArea::DirectoryExists(CloudSaves::Folder()));
    // After all the refusals a usable name is still accepted.
    PlayerPrefs::SetString("currentSaveName", "save_2");
    manager->PressedSave();
    EXPECT_TRUE(FileArea::FileExists(dir.File("save_2")));
}

namespace {

// Ends the process as soon as half of the file is written: of 100 bytes, at the first report of 50
// or more. Leaving through _exit runs no destructors and no exit handlers, so nothing gets a
// chance to tidy up, as in a real kill. The code 9 is different from the 0 of a save that ran to
// its end.
void DieHalfway(std::size_t written, std::size_t total) {
    if (written * 2 >= total) ::_exit(9);
}

} // namespace

TEST_F(SaveManagerTest, AKillDuringASaveNeverLosesThePreviousSave) {
    manager->playerData->SetMoney(111);
    manager->PressedSave();
    const auto before = FileArea::ReadAllBytes(SaveFile()).value();

    // A big inventory makes the new file span several write chunks, so the kill lands mid-file.
    for (int i = 0; i < 400; ++i) Buy("liquid", 1 + i % 6);
    // The interrupted save carries 222, so the coins tell which of the two saves is loaded
    // afterwards.
    manager->playerData->SetMoney(222);
    // The child works on a copy of the whole game, so the observer it sets does not reach this
    // process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit on either path; otherwise it would go on to run the rest
    // of the tests a second time.
    if (child == 0) {
        FileArea::SetWriteObserver(&DieHalfway);
        manager->PressedSave();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Without this check the test could pass with no interruption at all: 0 would mean that the
    // save finished.
    ASSERT_EQ(WEXITSTATUS(status), 9) << "the save was interrupted";

    // Byte for byte the old file, so a save in progress must not write into it directly.
    EXPECT_EQ(FileArea::ReadAllBytes(SaveFile()).value(), before);
    manager->PressedLoad();
    EXPECT_EQ(manager->playerData->Money(), 111);
}

TEST_F(SaveManagerTest, CloudSaveAndLoadRoundTrip) {
    LogCapture log;
    manager->playerData->SetMoney(4242);
    manager->SaveDataToCloud();
    // The cloud answers over the following frames, not within the call, so a few have to pass
    // before anything can be checked.
    Frames(3);
    EXPECT_TRUE(log.Contains("SavedGame opened successfully"));
    EXPECT_TRUE(log.Contains("SavedGame data has been written successfuly"));
    EXPECT_EQ(CloudSaves::List(), std::vector<std::string>{"save_1"});

    // Moves the coins away from the saved value, so that 4242 can only come back through the
    // cloud.
    manager->playerData->SetMoney(1);
    int callbacks = 0;
    manager->LoadCallback.AddListener([&] { ++callbacks; });
    manager->LoadDataFromCloud();
    Frames(3);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(log.Contains("SavedGame was retrieved successfully"));
    EXPECT_EQ(manager->playerData->Money(), 4242);
}

TEST_F(SaveManagerTest, CloudSelectionNamesTheSavedGameAndEmptyGamesAreReported) {
    LogCapture log;
    manager->ShowSavedGameUI();
    ASSERT_TRUE(CloudSaves::HasPendingSelection());
    EXPECT_EQ(CloudSaves::PendingSelection()->title, "Select Saved Game");
    EXPECT_EQ(CloudSaves::PendingSelection()->maxDisplayed, 3);
    // Takes the place of the player's choice in the dialog. The manager learns of it in the next
    // frame.
    CloudSaves::AnswerSelection("slot_b");
    Frames(1);
    EXPECT_TRUE(log.Contains("Selected SavedGame: slot_b"));
    EXPECT_EQ(manager->saveName, "slot_b");

    // Nothing was ever saved into slot_b, so opening it works but there is nothing to restore.
    manager->LoadDataFromCloud();
    Frames(3);
    EXPECT_TRUE(log.ContainsError("The saved game has no data"));

    manager->ShowSavedGameUI();
    // A name that would lead out of the folder is reported, and the name chosen before stays in
    // use.
    CloudSaves::AnswerSelection("../../etc");
    Frames(1);
    EXPECT_TRUE(log.ContainsError("invalid saved game name"));
    EXPECT_EQ(manager->saveName, "slot_b");

    // A saved game the cloud allows but whose name no save may have is refused; the one chosen
    // before stays.
    manager->ShowSavedGameUI();
    CloudSaves::AnswerSelection("prefs.json");
    Frames(1);
    EXPECT_TRUE(log.ContainsError("prefs.json"));
    EXPECT_EQ(manager->saveName, "slot_b");
}

// An open that fails writes nothing and reads nothing: the saved game opened before has another name.
TEST_F(SaveManagerTest, AFailedOpenFallsBackOnNoOtherSavedGame) {
    // One good save comes first, so there is an opened saved game that the failing calls could
    // wrongly fall back on.
    manager->saveName = "slot_a";
    manager->playerData->SetMoney(111);
    manager->SaveDataToCloud();
    Frames(3);
    manager->playerData->SetMoney(222);
    // Both directions must fail in the same way, so they run through the same checks as pointers
    // to members.
    for (const auto operation : {&SaveManager::SaveDataToCloud, &SaveManager::LoadDataFromCloud}) {
        NativeDialogs::Reset();
        // A name that cannot be opened makes the operation fail right at its first step.
        manager->saveName = "../slot_b";
        (manager.get()->*operation)();
        Frames(3);
        ASSERT_TRUE(NativeDialogs::HasAlert());
        EXPECT_EQ(NativeDialogs::CurrentAlert()->title, "Cloud Not Reached");
        // For the load this shows that the 111 in slot_a was not taken instead.
        EXPECT_EQ(manager->playerData->Money(), 222);
    }
    manager->saveName = "slot_a";
    // Reading slot_a back checks the other direction: had the failed save fallen back on it, it
    // would now hold 222.
    manager->LoadDataFromCloud();
    Frames(3);
    EXPECT_EQ(manager->playerData->Money(), 111) << "slot_a holds what was saved into it";
}

// A cloud load replaces the game only with a record it can restore. Whatever else the cloud answers,
// the player keeps the game, is told, and the next focus loss saves that game, not an emptied one.
TEST_F(SaveManagerTest, CloudLoadsThatComeToNothingKeepTheGameAndTellThePlayer) {
    // The cases below are derived from this record, so a save has to be made before the table is
    // built.
    manager->PressedSave();
    const std::vector<std::uint8_t> complete = Bytes(*manager->saveData);
    SaveData_v2 notFinished;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uintmax_t sparseSize;  // grown to this size without writing it, when set
        const char* logged;
        const char* title;
    };
    const Case cases[] = {
        {"empty", {}, 0, "The saved game has no data", "Nothing to Load"},
        {"truncated", {complete.begin(), complete.begin() + complete.size() / 2}, 0, "Loading Unsuccessful", "Save Not Loaded"},
        {"foreign", {'P', 'K', 3, 4, 0, 0}, 0, "does not start with the header of a save", "Save Not Loaded"},
        {"saveSuccessful false", Bytes(notFinished), 0, "save file says that it's corrupted", "Save Not Loaded"},
        {"version 3", LastSaveWithVersion(3), 0, "Loading Unsuccessful", "Save Not Loaded"},
        {"version 0", LastSaveWithVersion(0), 0, "SaveSystemVersion is not set", "Save Not Loaded"},
        {"one gigabyte", complete, 1ull << 30, "", "Save Not Loaded"},
    };
    auto mod = Buy("mod", 1);
    Equip(mod, "mod_1");
    Buy("battery", 1);
    manager->playerData->SetMoney(777);
    manager->PressedSave();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable refers into the array, so the difference is the index and the names
        // run from cloud_0 to cloud_6.
        const std::string name = "cloud_" + std::to_string(&c - cases);
        ASSERT_TRUE(FileArea::CreateDirectory(CloudSaves::Folder()));
        // Written straight into the cloud folder, because the manager itself would not produce
        // such content.
        ASSERT_TRUE(FileArea::WriteAllBytes(CloudSaves::Folder() + "/" + name + ".save", c.bytes));
        if (c.sparseSize) std::filesystem::resize_file(CloudSaves::Folder() + "/" + name + ".save", c.sparseSize);
        manager->saveName = name;
        NativeDialogs::Reset();
        LogCapture log;
        manager->LoadDataFromCloud();
        Frames(3);

        // An empty text means that the case expects no particular message, just the alert.
        if (*c.logged) EXPECT_TRUE(log.ContainsError(c.logged));
        ASSERT_TRUE(NativeDialogs::HasAlert());
        EXPECT_EQ(NativeDialogs::CurrentAlert()->title, c.title);
        EXPECT_NE(NativeDialogs::CurrentAlert()->message.find(name), std::string::npos);
        // Looks the slot up on each call, because a load puts a new item there.
        const auto equipped = [&] { return manager->itemData->player_vapes[0]->ItemSlots.Find("mod_1")->item; };
        const auto kept = [&] {
            EXPECT_EQ(manager->itemData->inventoryItems.Find("battery")->size(), 1u);
            EXPECT_EQ(manager->playerData->Money(), 777);
        };
        // Compares addresses: a cloud load that emptied the game and rebuilt it would give an
        // equal but different item.
        EXPECT_EQ(equipped(), mod) << "the very items stay where they were";
        kept();
        // Goes once through the local file, to show that the kept game is also what gets saved
        // next.
        manager->PressedSave();
        manager->PressedLoad();
        // The local load has replaced the item by a copy, so the next round must compare with this
        // one.
        mod = equipped();
        ASSERT_TRUE(mod) << "the local save still holds the equipped mod";
        EXPECT_EQ(mod->index, 1);
        kept();
    }
}

TEST_F(SaveManagerTest, EditedFilesLoseNothingAndMapsFollowTheirKeys) {
    auto& inv = *manager->itemData;
    auto& maps = manager->otherData->allMaps;
    // The test uses the third map, so a smaller catalogue has to stop it here.
    ASSERT_GE(maps.size(), 3u);
    manager->PressedSave();
    auto record = std::dynamic_pointer_cast<SaveData_v2>(manager->saveData);
    ASSERT_TRUE(record);

    // A battery written into the mod slot, as only a hand-edited file would have it.
    auto battery = inv.GetItemFromTypeAndIndex("battery", 2);
    // A reference, so the assignment below changes the record that is written to the file.
    auto& modSlot = record->player_vapes[0].SavedItemSlots[1];
    ASSERT_EQ(modSlot.slotKey, "mod_1");
    modSlot.item = Saveable_Item_v1::From(battery.get());
    // The catalogue gained a map at the front since this file was written: progress follows the key.
    const std::string unlockedKey = maps[2]->key;
    // Exactly the records with this key are marked unlocked and all others locked.
    for (auto& m : record->maps) m.boolean_1 = m.key == unlockedKey;
    // Moves the first record to the end, so a, b, c becomes b, c, a. The third map's record now
    // stands second, and matching by position would unlock the wrong map.
    std::rotate(record->maps.begin(), record->maps.begin() + 1, record->maps.end());
    ASSERT_TRUE(FileArea::WriteAllBytes(SaveFile(), Bytes(*record)));

    // Locks the whole catalogue, so any map found unlocked afterwards got that from the file.
    for (auto& m : maps) m->unlocked = false;
    LogCapture log;
    manager->PressedLoad();
    EXPECT_EQ(inv.player_vapes[0]->ItemSlots.Find("mod_1")->item, nullptr);
    ASSERT_EQ(inv.inventoryItems.Find("battery")->size(), 1u) << "the misplaced battery is kept in the inventory";
    // The battery came out of a slot but lies in the inventory now, so it must not be marked as
    // inserted.
    EXPECT_FALSE(inv.inventoryItems.Find("battery")->front()->inserted);
    EXPECT_TRUE(log.ContainsError("slot mod_1"));
    for (const auto& m : maps) {
        if (m->mapType == Data_Map::MapType::Race) continue;  // a race map keeps no unlock in the save
        EXPECT_EQ(m->unlocked, m->key == unlockedKey) << m->key;
    }
}
