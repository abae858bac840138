#include "persistence/SaveManager.h"

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/Data_Time.h"
#include "modes/Data_MapDataManager.h"
#include "persistence/SaveData_v1.h"
#include "persistence/SaveData_v2.h"
#include "persistence/SaveRecordCodec.h"
#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/CloudSaves.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/Data_SkillManager.h"
#include "rewards/Data_Collectibles.h"

PW_REGISTER_ASSET(SaveManager);

namespace {

constexpr std::string_view kVersionNames[] = {"unasigned", "v1", "v2", "v3", "v4"};
constexpr double kCloudPlayedSeconds = 30.0 * 60.0;

} // namespace

void SaveManager::Read(const pw::ContentReader& reader) {
    reader.ReadEnum("saveSystemVersion", saveSystemVersion, kVersionNames);
    reader.Read("saveName", saveName);
    reader.ReadAsset("itemData", itemData);
    reader.ReadAsset("skillData", skillData);
    reader.ReadAsset("otherData", otherData);
    reader.ReadAsset("collData", collData);
    reader.ReadAsset("timeData", timeData);
    reader.ReadAsset("playerData", playerData);
    reader.Read("autoload", autoload);
}

std::string SaveManager::CheckedSaveName(const std::string& name, const char* source) {
    if (pw::FileArea::IsSafeFileName(name)) return name;
    pw::Debug::LogError(std::string("Save name '") + name + "' from " + source +
                        " would leave the save folder; using '" + kDefaultSaveName + "' instead");
    return kDefaultSaveName;
}

void SaveManager::ReadSaveNameFromPreferences() {
    saveName = CheckedSaveName(pw::PlayerPrefs::GetString("currentSaveName", kDefaultSaveName), "the preferences");
}

void SaveManager::PressedSave() {
    ReadSaveNameFromPreferences();
    Save(pw::FileArea::PersistentDataPath(), saveName);
    pw::UIEventBus::Send("SaveSuccessful");
}

void SaveManager::PressedLoad() {
    ReadSaveNameFromPreferences();
    pw::UIEventBus::Send("LoadStarted");
    Load(pw::FileArea::PersistentDataPath(), saveName);
    pw::UIEventBus::Send("LoadSuccessful");
}

void SaveManager::AutoSave() {
    if (!autoload) return;
    pw::Debug::Log("AutoSave");
    PressedSave();
}

void SaveManager::AutoLoad() {
    if (!autoload) return;
    pw::Debug::Log("AutoLoad");
    PressedLoad();
}

bool SaveManager::BuildRecord() {
    switch (saveSystemVersion) {
    case SaveDataVersion::unasigned:
        pw::Debug::LogError("SaveSystemVersion is not set");
        return false;
    case SaveDataVersion::v1:
        saveData = std::make_shared<SaveData_v1>(*itemData, *skillData, *otherData);
        return true;
    case SaveDataVersion::v2:
        saveData = std::make_shared<SaveData_v2>(*itemData, *skillData, *otherData, *collData, *timeData, *playerData);
        return true;
    case SaveDataVersion::v3:
    case SaveDataVersion::v4:
        return true;
    }
    return true;
}

void SaveManager::Save(const std::string& path, const std::string& name) {
    pw::Debug::Log("Save");
    if (!BuildRecord()) return;
    if (!saveData || !saveData->saveSuccessful) {
        pw::Debug::LogError("Save Data generation was unsuccessful");
        return;
    }
    std::string error;
    const std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(*saveData);
    if (!pw::FileArea::CreateDirectory(path, &error) || !pw::FileArea::WriteAllBytes(path + "/" + name, bytes, &error)) {
        // The previous save stays as it was: the file is replaced only once the new one is complete.
        pw::Debug::LogError("Saving failed: " + error);
    }
}

bool SaveManager::Restore(const std::shared_ptr<SaveData>& record) {
    if (!record->saveSuccessful) {
        pw::Debug::LogError("Loading Unsuccessful: save file says that it's corrupted");
        return true;
    }
    switch (record->version) {
    case SaveDataVersion::v2:
        if (auto v2 = std::dynamic_pointer_cast<SaveData_v2>(record)) {
            saveData = record;
            v2->TransferToOriginal(*itemData, *skillData, *otherData, *collData, *timeData, *playerData);
            return true;
        }
        break;
    case SaveDataVersion::v1:
        if (auto v1 = std::dynamic_pointer_cast<SaveData_v1>(record)) {
            saveData = record;
            v1->TransferToOriginal(*itemData, *skillData, *otherData);
            return true;
        }
        break;
    case SaveDataVersion::unasigned:
        pw::Debug::LogError("SaveSystemVersion is not set");
        return false;
    case SaveDataVersion::v3:
    case SaveDataVersion::v4:
        return true;
    }
    // A version number that does not match the record's class cannot be restored safely.
    pw::Debug::LogError("Loading Unsuccessful: save file says that it's corrupted");
    return true;
}

void SaveManager::Load(const std::string& path, const std::string& name) {
    pw::Debug::Log("Load");
    itemData->PrepareToLoadData();
    collData->ResetData();
    const std::string file = path + "/" + name;
    if (pw::FileArea::FileExists(file)) {
        std::string error;
        const auto bytes = pw::FileArea::ReadAllBytes(file, &error);
        const SaveRecordResult decoded = bytes ? SaveRecordCodec::Decode(*bytes) : SaveRecordResult{nullptr, error};
        if (!decoded) {
            // A file that cannot be read at all is treated like one that says it is corrupted: the
            // game goes on with the emptied state, and the file is left for the player to inspect.
            pw::Debug::LogError("Loading Unsuccessful: save file " + file + " cannot be read: " + decoded.error);
        } else if (!Restore(decoded.record)) {
            return;
        }
    }
    LoadCallback.Invoke();
}

void SaveManager::ShowSavedGameUI() {
    pw::CloudSaves::ShowSelectUI("Select Saved Game", 3, true, true,
                                 [this](std::shared_ptr<pw::SavedGame> game, const std::string& error) {
                                     if (!error.empty() || !game) {
                                         pw::Debug::LogError(error);
                                         return;
                                     }
                                     pw::Debug::Log("Selected SavedGame: " + game->name);
                                     saveName = CheckedSaveName(game->name, "the cloud selection");
                                 });
}

void SaveManager::SaveDataToCloud() {
    openedSaveGameCallback = [this] { SaveDataToCloud_2(); };
    OpenSavedGame();
}

void SaveManager::LoadDataFromCloud() {
    openedSaveGameCallback = [this] { LoadDataFromCloud_2(); };
    OpenSavedGame();
}

void SaveManager::OpenSavedGame() {
    pw::CloudSaves::Open(saveName, [this](std::shared_ptr<pw::SavedGame> game, const std::string& error) {
        OpenSavedGameCallback(std::move(game), error);
    });
}

void SaveManager::OpenSavedGameCallback(std::shared_ptr<pw::SavedGame> savedGame, const std::string& error) {
    if (error.empty()) {
        pw::Debug::Log("SavedGame opened successfully");
        openedSavedGame = std::move(savedGame);
    } else {
        pw::Debug::LogError("Failed opening SavedGame with error: " + error);
    }
    if (openedSavedGame && openedSaveGameCallback) openedSaveGameCallback();
}

void SaveManager::SaveDataToCloud_2() {
    if (!openedSavedGame || !openedSavedGame->isOpen) {
        pw::Debug::LogError("SaveGame is not opened");
        return;
    }
    if (!BuildRecord()) return;
    if (!saveData || !saveData->saveSuccessful) {
        pw::Debug::LogError("Save Data generation was unsuccessful");
        return;
    }
    WriteSavedGame(openedSavedGame, SaveDataToByteArray(saveData.get()));
}

std::vector<std::uint8_t> SaveManager::SaveDataToByteArray(const SaveData* data) {
    if (!data) return {};
    return SaveRecordCodec::Encode(*data);
}

void SaveManager::WriteSavedGame(const std::shared_ptr<pw::SavedGame>& savedGame, const std::vector<std::uint8_t>& data) {
    if (!savedGame || !savedGame->isOpen) {
        pw::Debug::LogError("SavedGame is not opened");
        return;
    }
    pw::CloudSaves::Write(savedGame, data, "New_Description", kCloudPlayedSeconds, [](const std::string& error) {
        if (error.empty()) pw::Debug::Log("SavedGame data has been written successfuly");
        else pw::Debug::LogError("Writing SavedGame data Failed with error: " + error);
    });
}

void SaveManager::LoadDataFromCloud_2() {
    if (!openedSavedGame || !openedSavedGame->isOpen) return;
    itemData->PrepareToLoadData();
    collData->ResetData();
    ReadSavedGame(openedSavedGame);
}

void SaveManager::ReadSavedGame(const std::shared_ptr<pw::SavedGame>& savedGame) {
    if (!savedGame || !savedGame->isOpen) return;
    pw::CloudSaves::Read(savedGame, [this](const std::vector<std::uint8_t>& data, const std::string& error) {
        OnCloudData(data, error);
    });
    LoadCallback.Invoke();
}

void SaveManager::OnCloudData(const std::vector<std::uint8_t>& data, const std::string& error) {
    if (!error.empty()) {
        pw::Debug::Log("Reading\tSavedGame data failed with error: " + error);
        return;
    }
    pw::Debug::Log("SavedGame was retrieved successfully");
    if (data.empty()) {
        pw::Debug::LogError("The saved game has no data");
        return;
    }
    const SaveRecordResult decoded = SaveRecordCodec::Decode(data);
    if (!decoded) {
        pw::Debug::LogError("Loading Unsuccessful: the cloud saved game cannot be read: " + decoded.error);
        return;
    }
    Restore(decoded.record);
}
