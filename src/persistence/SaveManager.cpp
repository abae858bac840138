/*
 * Saves and loads the game's progress, in a local file and in cloud saved games. Saving builds a
 * record from the live data assets and encodes it; loading checks size, header, decoded flag and
 * version before the record is transferred back. A local file that cannot be restored is moved
 * aside, and keptFile_ remembers one that could not be moved so that it is not overwritten.
 * lastSaveFailed_ links the two directions: while it is set, Load leaves the progress in memory
 * alone. Cloud work runs in two stages, opening the saved game first and then calling the step
 * stored in openedSaveGameCallback.
 */
#include "persistence/SaveManager.h"

#include <algorithm>
#include <filesystem>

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
#include "platform/services/NativeDialogs.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/Data_SkillManager.h"
#include "rewards/Data_Collectibles.h"

PW_REGISTER_ASSET(SaveManager);

namespace {

// Listed in the order of the SaveDataVersion values 0 to 4, so that position and number agree.
constexpr std::string_view kVersionNames[] = {"unasigned", "v1", "v2", "v3", "v4"};
// 1800 seconds, passed unchanged with every cloud write rather than measured.
constexpr double kCloudPlayedSeconds = 30.0 * 60.0;
// Inclusive: a name of 64 characters passes and one of 65 is refused.
constexpr std::size_t kMaxSaveNameLength = 64;
// What a save that was not restored is called once it is moved aside.
constexpr std::string_view kSetAsideLabel = "unreadable";

void TellThePlayer(std::string title, std::string message) {
    pw::NativeDialogs::ShowAlert(std::move(title), std::move(message), {"OK"}, nullptr);
}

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

bool SaveManager::IsSaveName(std::string_view name) {
    // Letters, digits, '_' and '-' only: such a name stays inside the folder, and it cannot be any
    // of the game's other files there, which all carry an extension or start with a dot (settings,
    // preferences, game services, the log, temporary and set-aside files). The cloud-save folder is
    // the one name that has neither.
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    };
    // For example "slot_2" passes, while "slot.2" fails on the dot. The size test counts bytes,
    // and a character outside ASCII fails the plain test.
    return !name.empty() && name.size() <= kMaxSaveNameLength && std::all_of(name.begin(), name.end(), plain) &&
           name != std::filesystem::path(pw::CloudSaves::Folder()).filename().string();
}

// Falls back to the default name when the preference is not usable. The preference itself is not
// rewritten, so the error is logged again at the next call.
std::string SaveManager::CurrentSaveName() {
    const std::string wanted = pw::PlayerPrefs::GetString("currentSaveName", kDefaultSaveName);
    if (IsSaveName(wanted)) return wanted;
    pw::Debug::LogError("Save name '" + wanted + "' from the preferences names no save file of its own; using '" +
                        kDefaultSaveName + "' instead");
    return kDefaultSaveName;
}

void SaveManager::ReadSaveNameFromPreferences() { saveName = CurrentSaveName(); }

void SaveManager::PressedSave() {
    // Replaces saveName, including one picked in ShowSavedGameUI, so the local file follows the
    // preference.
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
    // The one autoload flag switches both automatic saving and automatic loading.
    if (!autoload) return;
    pw::Debug::Log("AutoSave");
    PressedSave();
}

void SaveManager::AutoLoad() {
    if (!autoload) return;
    pw::Debug::Log("AutoLoad");
    PressedLoad();
}

// Builds saveData from the live assets: version 1 reads the first three and version 2 all six, so
// these must be set by then. A true result does not say that the parts were built; callers must
// also check saveSuccessful.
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

// Runs three steps, building, checking and writing, and stops at the first that fails, with its
// reason in error for the alert. Only when all three pass is lastSaveFailed_ cleared, which also
// lets Load work again.
void SaveManager::Save(const std::string& path, const std::string& name) {
    pw::Debug::Log("Save");
    std::string error;
    if (!BuildRecord()) {
        error = "the save system's version is not set";
    } else if (!saveData || !saveData->saveSuccessful) {
        pw::Debug::LogError("Save Data generation was unsuccessful");
        error = "the save record could not be built";
    } else if (!WriteRecord(path, path + "/" + name, error)) {
        // The previous save stays as it was: the file is replaced only once the new one is complete.
        pw::Debug::LogError("Saving failed: " + error);
    } else {
        lastSaveFailed_ = false;
        return;
    }
    // Told once: every later focus loss tries again, and only a success ends the run of failures.
    if (!lastSaveFailed_) {
        TellThePlayer("Progress Not Saved", "Your progress could not be saved (" + error +
                                                "). It is kept while the game runs, and saving is tried again "
                                                "each time you leave the game.");
    }
    // Makes Load return early too, so an older file does not replace the unsaved progress in
    // memory.
    lastSaveFailed_ = true;
}

bool SaveManager::WriteRecord(const std::string& path, const std::string& file, std::string& error) {
    // This file holds a save that could not be moved aside earlier, so the move is tried again
    // before anything is written. If it fails again, the write is refused; if the file is gone by
    // now, there is nothing left to protect and the mark is dropped.
    if (file == keptFile_) {
        if (pw::FileArea::FileExists(file) && !MoveAside(file)) {
            error = file + " holds a save that was not restored and cannot be moved aside";
            return false;
        }
        keptFile_.clear();
    }
    const std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(*saveData);
    // The write is attempted only after the directory call succeeded, and error takes the reason
    // from whichever of the two failed.
    return pw::FileArea::CreateDirectory(path, &error) && pw::FileArea::WriteAllBytes(file, bytes, &error);
}

std::string SaveManager::SizeProblem(std::uint64_t size) {
    // The limit is inclusive: a file of exactly kMaxSaveFileBytes is accepted.
    if (size <= kMaxSaveFileBytes) return "";
    return "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxSaveFileBytes) + " a save may hold";
}

std::string SaveManager::HeadProblem(std::span<const std::uint8_t> head) {
    if (SaveRecordCodec::StartsLikeASave(head)) return "";
    return head.empty() ? "it is empty" : "it does not start with the header of a save";
}

// Checks from cheap to costly: the size, then the header bytes, then the whole content. An
// oversized or foreign file is refused before it is read into memory in full. Each failure returns
// a null record with the reason as its error.
SaveRecordResult SaveManager::ReadRecord(const std::string& file) {
    std::string error;
    const auto size = pw::FileArea::FileSize(file, &error);
    if (!size) return {nullptr, error};
    if (std::string problem = SizeProblem(*size); !problem.empty()) return {nullptr, std::move(problem)};
    const auto head = pw::FileArea::ReadHead(file, SaveRecordCodec::kHeaderSize, &error);
    if (!head) return {nullptr, error};
    if (std::string problem = HeadProblem(*head); !problem.empty()) return {nullptr, std::move(problem)};
    const auto bytes = pw::FileArea::ReadAllBytes(file, &error);
    if (!bytes) return {nullptr, error};
    return SaveRecordCodec::Decode(*bytes);
}

// Applies the same size and header checks as ReadRecord to bytes already in memory, so cloud data
// and local files are held to one standard.
SaveRecordResult SaveManager::DecodeRecord(const std::vector<std::uint8_t>& bytes) {
    if (std::string problem = SizeProblem(bytes.size()); !problem.empty()) return {nullptr, std::move(problem)};
    // The smaller of the two sizes keeps the span inside short data: with 3 bytes the head covers
    // those 3, and with none it is empty.
    const std::span<const std::uint8_t> head(bytes.data(), std::min(bytes.size(), SaveRecordCodec::kHeaderSize));
    if (std::string problem = HeadProblem(head); !problem.empty()) return {nullptr, std::move(problem)};
    return SaveRecordCodec::Decode(bytes);
}

// Tests whether Load could restore the file, without touching the live data or moving the file. It
// returns the reason against it, or an empty text when there is none.
std::string SaveManager::RestoreProblem(const std::string& file) {
    const SaveRecordResult decoded = ReadRecord(file);
    if (!decoded) return decoded.error;
    LogWarnings(file, decoded);
    // IsRestorable needs this argument, but the answer here is the same whichever way a record is
    // refused.
    bool stop = false;
    return IsRestorable(*decoded.record, stop) ? "" : "it is damaged or holds nothing this game restores";
}

void SaveManager::LogWarnings(const std::string& source, const SaveRecordResult& decoded) {
    for (const std::string& warning : decoded.warnings) pw::Debug::LogWarning("Save " + source + ": " + warning);
}

// Keeps keptFile_ in step with the outcome: a successful move clears it, a failed one stores the
// path so that WriteRecord will not replace the file. The new path is returned, or nothing on
// failure.
std::optional<std::string> SaveManager::MoveAside(const std::string& file) {
    std::string error;
    const auto aside = pw::FileArea::SetAside(file, kSetAsideLabel, &error);
    if (!aside) {
        pw::Debug::LogError("Save file " + file + " was not restored and stays where it is: " + error);
        keptFile_ = file;
        return std::nullopt;
    }
    pw::Debug::Log("Save file " + file + " was not restored; it is kept as " + *aside);
    keptFile_.clear();
    return aside;
}

// Ends a load whose file was not restored. Once the file is moved, its name is free and the next
// save can write there; otherwise the file stays protected through keptFile_.
void SaveManager::SetAside(const std::string& file) {
    if (const auto aside = MoveAside(file)) {
        TellThePlayer("Save Not Loaded", "Your saved game could not be loaded, so a new game begins. The old save is "
                                         "kept in the game's data folder as " +
                                             std::filesystem::path(*aside).filename().string() + ".");
        return;
    }
    // Nothing may be saved over it, so the session stands as after a failed save: kept in memory,
    // not reloaded, and saved once the file can be moved.
    lastSaveFailed_ = true;
    TellThePlayer("Save Not Loaded", "Your saved game could not be loaded, and it could not be moved aside, so the "
                                     "game will not save over it. Progress made now is kept only while the game runs.");
}

// Decides whether TransferToLiveData may be called. The record must carry the success flag, and
// its version number must agree with its class. stop is set only for the unassigned version and is
// not cleared here, so callers start it at false.
bool SaveManager::IsRestorable(const SaveData& record, bool& stop) {
    if (!record.saveSuccessful) {
        pw::Debug::LogError("Loading Unsuccessful: save file says that it's corrupted");
        return false;
    }
    switch (record.version) {
    case SaveDataVersion::v2:
        // A record numbered 2 whose class is SaveData_v1 fails this cast and leaves the switch for
        // the mismatch error at the end.
        if (dynamic_cast<const SaveData_v2*>(&record)) return true;
        break;
    case SaveDataVersion::v1:
        if (dynamic_cast<const SaveData_v1*>(&record)) return true;
        break;
    case SaveDataVersion::unasigned:
        pw::Debug::LogError("SaveSystemVersion is not set");
        stop = true;
        return false;
    case SaveDataVersion::v3:
    case SaveDataVersion::v4:
        pw::Debug::LogError("Loading Unsuccessful: a version " + std::to_string(static_cast<int>(record.version)) +
                            " save holds nothing this game restores");
        return false;
    }
    // A version number that does not match the record's class cannot be restored safely.
    pw::Debug::LogError("Loading Unsuccessful: save file says that it's corrupted");
    return false;
}

// Requires a record that IsRestorable accepted: the static casts below rely on its class check,
// and anything that is not version 2 is taken as version 1. The record also becomes the current
// saveData.
void SaveManager::TransferToLiveData(const std::shared_ptr<SaveData>& record) {
    saveData = record;
    if (record->version == SaveDataVersion::v2) {
        static_cast<SaveData_v2&>(*record).TransferToOriginal(*itemData, *skillData, *otherData, *collData, *timeData, *playerData);
    } else {
        static_cast<SaveData_v1&>(*record).TransferToOriginal(*itemData, *skillData, *otherData);
    }
}

void SaveManager::Load(const std::string& path, const std::string& name) {
    pw::Debug::Log("Load");
    // Checked before anything is reset, because the steps below empty live data that no file holds
    // yet.
    if (lastSaveFailed_) {
        pw::Debug::LogWarning("Load skipped: the last save failed, so the game keeps the progress it holds");
        return;
    }
    // The live data is prepared and reset before the file is looked at. A missing file therefore
    // gives a new game, and a restored record, which appends its collectibles and recipes, starts
    // from clean lists.
    itemData->PrepareToLoadData();
    collData->ResetData();
    const std::string file = path + "/" + name;
    if (pw::FileArea::FileExists(file)) {
        bool stop = false;
        const SaveRecordResult decoded = ReadRecord(file);
        LogWarnings(file, decoded);
        // A file that cannot be read at all is treated like one that says it is corrupted: the game
        // goes on with the emptied state.
        if (!decoded) pw::Debug::LogError("Loading Unsuccessful: save file " + file + " cannot be read: " + decoded.error);
        // The null test comes first, so IsRestorable only sees a decoded record. An undecodable
        // file and a refused record both go to SetAside.
        if (decoded && IsRestorable(*decoded.record, stop)) TransferToLiveData(decoded.record);
        else SetAside(file);
        // A record with an unassigned version ends the load without LoadCallback. After other
        // refusals, and when there is no file, the callback still runs.
        if (stop) return;
    }
    LoadCallback.Invoke();
}

// Lets the player pick a cloud saved game. The choice only changes saveName; nothing is read or
// written until a cloud save or load is asked for. The callback holds a bare this, so the manager
// must still exist when it runs.
void SaveManager::ShowSavedGameUI() {
    pw::CloudSaves::ShowSelectUI("Select Saved Game", 3, true, true,
                                 [this](std::shared_ptr<pw::SavedGame> game, const std::string& error) {
                                     if (!error.empty() || !game) {
                                         pw::Debug::LogError(error);
                                         return;
                                     }
                                     pw::Debug::Log("Selected SavedGame: " + game->name);
                                     if (!IsSaveName(game->name)) {
                                         pw::Debug::LogError("Saved game '" + game->name +
                                                             "' cannot name a save; keeping '" + saveName + "'");
                                         TellThePlayer("Saved Game Not Chosen",
                                                       "The saved game \"" + game->name + "\" has a name this game cannot use, so \"" +
                                                           saveName + "\" stays chosen.");
                                         return;
                                     }
                                     saveName = game->name;
                                 });
}

void SaveManager::SaveDataToCloud() {
    // The second stage is stored before opening, since OpenSavedGameCallback calls whatever is
    // stored when the open finishes. There is one slot, shared with LoadDataFromCloud, so a later
    // request replaces the stage of an earlier one.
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

// Takes the result of an open and continues with the stored stage. A failed open does not clear
// openedSavedGame: if "a" was opened before, a failed reopening of "a" still goes on with it,
// while a failed opening of "b" stops at the name check.
void SaveManager::OpenSavedGameCallback(std::shared_ptr<pw::SavedGame> savedGame, const std::string& error) {
    if (error.empty()) {
        pw::Debug::Log("SavedGame opened successfully");
        openedSavedGame = std::move(savedGame);
    } else {
        pw::Debug::LogError("Failed opening SavedGame with error: " + error);
        TellThePlayer("Cloud Not Reached", "The saved game \"" + saveName + "\" could not be opened (" + error +
                                               "). Your game is as it was.");
    }
    if (!openedSavedGame || !openedSaveGameCallback) return;
    // After a failed open, the saved game kept from before serves only while it is the one asked for:
    // another would be written or read in place of the player's choice.
    if (!error.empty() && openedSavedGame->name != saveName) return;
    openedSaveGameCallback();
}

// Builds the record anew from the live data, so for versions 1 and 2 the cloud receives the
// present progress, not the last local save. Failures here leave lastSaveFailed_ alone, as it
// follows the local file only.
void SaveManager::SaveDataToCloud_2() {
    if (!openedSavedGame || !openedSavedGame->isOpen) {
        pw::Debug::LogError("SaveGame is not opened");
        return;
    }
    const auto notSaved = [] {
        TellThePlayer("Not Saved to the Cloud", "Your progress could not be put into a save, so the cloud saved game is as it was.");
    };
    if (!BuildRecord()) {
        notSaved();
        return;
    }
    if (!saveData || !saveData->saveSuccessful) {
        pw::Debug::LogError("Save Data generation was unsuccessful");
        notSaved();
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
    // The name is copied into the callback, because openedSavedGame may refer to another saved
    // game by the time the write reports back.
    pw::CloudSaves::Write(savedGame, data, "New_Description", kCloudPlayedSeconds, [name = savedGame->name](const std::string& error) {
        if (error.empty()) {
            pw::Debug::Log("SavedGame data has been written successfuly");
            pw::NativeDialogs::ShowToast("Saved to the cloud as \"" + name + "\"");
            return;
        }
        pw::Debug::LogError("Writing SavedGame data Failed with error: " + error);
        TellThePlayer("Not Saved to the Cloud", "Your progress could not be written to \"" + name + "\" (" + error +
                                                    "). The game keeps it, and the local save is not touched.");
    });
}

void SaveManager::LoadDataFromCloud_2() {
    if (!openedSavedGame || !openedSavedGame->isOpen) return;
    ReadSavedGame(openedSavedGame);
}

void SaveManager::ReadSavedGame(const std::shared_ptr<pw::SavedGame>& savedGame) {
    if (!savedGame || !savedGame->isOpen) return;
    // The name is copied here as well, so the messages in OnCloudData speak of the saved game that
    // was requested.
    pw::CloudSaves::Read(savedGame, [this, name = savedGame->name](const std::vector<std::uint8_t>& data, const std::string& error) {
        OnCloudData(name, data, error);
    });
    LoadCallback.Invoke();
}

// Restores cloud data in the opposite order to Load: every check comes before the first change to
// live data. A failed read, empty data or a refused record thus leaves the running game untouched,
// and no file is moved aside.
void SaveManager::OnCloudData(const std::string& name, const std::vector<std::uint8_t>& data, const std::string& error) {
    const std::string game = "\"" + name + "\"";
    if (!error.empty()) {
        pw::Debug::Log("Reading\tSavedGame data failed with error: " + error);
        TellThePlayer("Save Not Loaded", "The cloud saved game " + game + " could not be read (" + error + "). Your game is as it was.");
        return;
    }
    pw::Debug::Log("SavedGame was retrieved successfully");
    if (data.empty()) {
        pw::Debug::LogError("The saved game has no data");
        TellThePlayer("Nothing to Load", "The cloud saved game " + game + " holds no progress yet. Your game is as it was.");
        return;
    }
    const SaveRecordResult decoded = DecodeRecord(data);
    LogWarnings("the cloud saved game " + name, decoded);
    if (!decoded) pw::Debug::LogError("Loading Unsuccessful: the cloud saved game " + name + " cannot be read: " + decoded.error);
    // Filled in by IsRestorable but not consulted, since each refusal ends here in the same way.
    bool stop = false;
    if (!decoded || !IsRestorable(*decoded.record, stop)) {
        TellThePlayer("Save Not Loaded", "The cloud saved game " + game +
                                             " is damaged or not a save of this game, so it was not loaded. Your game is as it was.");
        return;
    }
    // The point of no return: the record has passed every check, so the current state may go. Both
    // calls must precede the transfer, which appends to the collectible and recipe lists.
    itemData->PrepareToLoadData();
    collData->ResetData();
    TransferToLiveData(decoded.record);
    pw::UIEventBus::Send("LoadSuccessful");
    pw::NativeDialogs::ShowToast("Loaded " + game + " from the cloud");
}
