#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AutoSaveTarget.h"
#include "persistence/SaveDataVersion.h"
#include "platform/runtime/CallbackList.h"
#include "platform/runtime/DataAsset.h"

namespace pw {
struct SavedGame;
}

class Data_InventoryManager;
class Data_SkillManager;
class Data_MapDataManager;
class Data_Collectibles;
class Data_Time;
class Data_PlayerInfo;
class SaveData;

// Writes the game state to the save file and reads it back, and copies it to and from a cloud saved
// game. Saving happens whenever the app loses focus, loading whenever it gains focus.
class SaveManager final : public pw::DataAsset, public AutoSaveTarget {
public:
    static constexpr const char* kDefaultSaveName = "save_1";

    SaveDataVersion saveSystemVersion = SaveDataVersion::unasigned;
    std::string saveName = kDefaultSaveName;
    std::shared_ptr<Data_InventoryManager> itemData;
    std::shared_ptr<Data_SkillManager> skillData;
    std::shared_ptr<Data_MapDataManager> otherData;
    std::shared_ptr<Data_Collectibles> collData;
    std::shared_ptr<Data_Time> timeData;
    std::shared_ptr<Data_PlayerInfo> playerData;
    bool autoload = false;
    std::shared_ptr<SaveData> saveData;
    pw::CallbackList<> LoadCallback;
    std::function<void()> openedSaveGameCallback;
    std::shared_ptr<pw::SavedGame> openedSavedGame;

    void Read(const pw::ContentReader& reader) override;

    void PressedSave();
    void PressedLoad();
    void AutoSave() override;
    void AutoLoad() override;
    void Save(const std::string& path, const std::string& name);
    void Load(const std::string& path, const std::string& name);

    void ShowSavedGameUI();
    void SaveDataToCloud();
    void LoadDataFromCloud();
    void OpenSavedGame();
    void OpenSavedGameCallback(std::shared_ptr<pw::SavedGame> savedGame, const std::string& error);
    void SaveDataToCloud_2();
    static std::vector<std::uint8_t> SaveDataToByteArray(const SaveData* data);
    void WriteSavedGame(const std::shared_ptr<pw::SavedGame>& savedGame, const std::vector<std::uint8_t>& data);
    void LoadDataFromCloud_2();
    void ReadSavedGame(const std::shared_ptr<pw::SavedGame>& savedGame);

private:
    // A save name from outside (the preference store, the cloud selection) must stay a plain file
    // name inside the save folder; anything else falls back to the default name.
    static std::string CheckedSaveName(const std::string& name, const char* source);
    void ReadSaveNameFromPreferences();
    // Step 2 of a save: a fresh record of the configured version, or the last one for v3/v4.
    // Returns false when the version is not set.
    bool BuildRecord();
    // Restores a decoded record into the live data assets. Returns false for version 0, where the
    // load stops before its callbacks.
    bool Restore(const std::shared_ptr<SaveData>& record);
    void OnCloudData(const std::vector<std::uint8_t>& data, const std::string& error);
};
