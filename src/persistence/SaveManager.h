#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/AutoSaveTarget.h"
#include "persistence/SaveDataVersion.h"
#include "persistence/SaveRecordResult.h"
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

    // No save file is read past this size: a real save holds a few kilobytes, and the largest
    // inventory a player can gather stays far below it.
    static constexpr std::uint64_t kMaxSaveFileBytes = 16ull * 1024 * 1024;

    // A save name from outside (the preference store, the cloud selection) must name a save file of
    // its own in the data folder: never a path, and never one of the game's other files there.
    static bool IsSaveName(std::string_view name);
    // The save the game plays: the preference "currentSaveName" when it names one, else the default
    // (the fault logged).
    static std::string CurrentSaveName();
    // Why the file `file` is no save this game would restore ("" when it is one): the checks a load
    // takes, for a save that comes from outside the game (a file the player imports).
    static std::string RestoreProblem(const std::string& file);

private:
    void ReadSaveNameFromPreferences();
    // Step 2 of a save: a fresh record of the configured version, or the last one for v3/v4.
    // Returns false when the version is not set.
    bool BuildRecord();
    // Writes the record to `file`; false (with the reason in `error`) when the file was not written.
    bool WriteRecord(const std::string& path, const std::string& file, std::string& error);
    // Why a save of `size` bytes, or one that begins with `head`, is none the game reads ("" when it
    // may be one): the checks every save passes, from a file or from the cloud.
    static std::string SizeProblem(std::uint64_t size);
    static std::string HeadProblem(std::span<const std::uint8_t> head);
    // The decoded record of a save file, checked for size and format before the file is read whole.
    static SaveRecordResult ReadRecord(const std::string& file);
    // The decoded record of a save held in memory (a cloud saved game), checked as a file is.
    static SaveRecordResult DecodeRecord(const std::vector<std::uint8_t>& bytes);
    // Bytes the decoder passed over are worth a line in the log, though they change nothing restored.
    static void LogWarnings(const std::string& source, const SaveRecordResult& decoded);
    // Whether a decoded record can be restored; the reason is logged when not. `stop` is set for
    // version 0, where a file load ends before its callbacks.
    static bool IsRestorable(const SaveData& record, bool& stop);
    // Rebuilds the live data assets from a restorable record (on the state a load has emptied).
    void TransferToLiveData(const std::shared_ptr<SaveData>& record);
    // Moves a save that was not restored out of the way; nothing (and the reason logged) when it
    // has to stay, in which case it becomes the kept file.
    std::optional<std::string> MoveAside(const std::string& file);
    // A save that was not restored is never written over: it is moved aside and the player is told.
    void SetAside(const std::string& file);
    // A cloud saved game replaces the live state only once it has been read and found restorable;
    // until then the player keeps the game as it is, and is told when the load comes to nothing.
    void OnCloudData(const std::string& name, const std::vector<std::uint8_t>& data, const std::string& error);

    // The last save did not write the live state: until one does, a load would bring back older
    // progress over the session's, so loads keep the live state.
    bool lastSaveFailed_ = false;
    // A save file that was not restored and could not be moved aside; no save goes over it.
    std::string keptFile_;
};
