/*
 * Keeps named saved games as pairs of files, data and JSON metadata, in one folder. Opening,
 * reading and writing are posted to the engine, so their checks, file work and callbacks run
 * later, outside the caller's call. A game has to be opened before it can be read or written, and
 * opening first settles a conflict copy if there is one. Two pieces of state are shared by the
 * whole process: the one selection request that may be waiting, and a revision number that rises
 * when saved games are created, written or deleted.
 */
#include "platform/services/CloudSaves.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/storage/FileArea.h"

namespace pw {
namespace {

// Holds at most one request; ShowSelectUI fills it, and an answer, a cancel or Reset empties it.
std::optional<CloudSaves::Selection>& Pending() {
    static std::optional<CloudSaves::Selection> pending;
    return pending;
}

std::uint64_t& ListRevision() {
    static std::uint64_t revision = 0;
    return revision;
}

std::string DataPath(const std::string& name) { return CloudSaves::Folder() + "/" + name + ".save"; }
std::string MetaPath(const std::string& name) { return CloudSaves::Folder() + "/" + name + ".json"; }
std::string ConflictDataPath(const std::string& name) { return CloudSaves::Folder() + "/" + name + ".conflict.save"; }
std::string ConflictMetaPath(const std::string& name) { return CloudSaves::Folder() + "/" + name + ".conflict.json"; }

// The name comes from the argument, not from the file. A missing file gives an empty description
// and 0 seconds, and a damaged one is logged and leaves the fields not yet read at those defaults,
// so a game can still be opened without its metadata.
SavedGame ReadMeta(const std::string& name, const std::string& metaPath) {
    SavedGame game;
    game.name = name;
    if (!FileArea::FileExists(metaPath)) return game;
    try {
        const auto doc = nlohmann::json::parse(FileArea::ReadAllText(metaPath).value_or("{}"));
        game.description = doc.value("description", "");
        game.playedSeconds = doc.value("playedSeconds", 0.0);
    } catch (const std::exception& e) {
        Debug::LogWarning("Cloud saves: metadata of '" + name + "' is damaged (" + e.what() + ")");
    }
    return game;
}

bool WriteMeta(const SavedGame& game, std::string* error) {
    const nlohmann::json doc = {{"description", game.description}, {"playedSeconds", game.playedSeconds}};
    return FileArea::WriteAllText(MetaPath(game.name), doc.dump(2), error);
}

std::string CheckName(const std::string& name) {
    // A game called "a.conflict" would store its data as "a.conflict.save", which is the conflict
    // copy of "a"; such names are refused to keep the two apart.
    if (!FileArea::IsSafeFileName(name) || name.find(".conflict") != std::string::npos) {
        return "invalid saved game name '" + name + "'";
    }
    return "";
}

// Keeps whichever version of a saved game has been played longer, and drops the other.
void ResolveConflict(const std::string& name) {
    if (!FileArea::FileExists(ConflictDataPath(name))) return;
    const SavedGame mine = ReadMeta(name, MetaPath(name));
    const SavedGame theirs = ReadMeta(name, ConflictMetaPath(name));
    // The other copy must be strictly longer to win: 300 seconds against 200 replaces the local
    // files, while 200 against 200 keeps them. Without local data it wins whatever its time.
    if (!FileArea::FileExists(DataPath(name)) || theirs.playedSeconds > mine.playedSeconds) {
        std::error_code ec;
        // A successful rename replaces the file already at the target, so the local version needs
        // no deletion first.
        std::filesystem::rename(ConflictDataPath(name), DataPath(name), ec);
        std::filesystem::rename(ConflictMetaPath(name), MetaPath(name), ec);
        Debug::Log("Cloud saves: conflict on '" + name + "' resolved in favour of the other device's copy");
    } else {
        FileArea::DeleteFile(ConflictDataPath(name));
        FileArea::DeleteFile(ConflictMetaPath(name));
        Debug::Log("Cloud saves: conflict on '" + name + "' resolved in favour of this device's copy");
    }
}

} // namespace

std::string CloudSaves::Folder() { return FileArea::PersistentDataPath() + "/cloud"; }

void CloudSaves::Open(const std::string& name, OpenCallback callback) {
    Engine::Instance().Post([name, callback = std::move(callback)] {
        if (const std::string error = CheckName(name); !error.empty()) {
            if (callback) callback(nullptr, error);
            return;
        }
        std::string error;
        if (!FileArea::CreateDirectory(Folder(), &error)) {
            if (callback) callback(nullptr, error);
            return;
        }
        // Settled before the metadata is read, so the game handed out describes the version that
        // was kept.
        ResolveConflict(name);
        auto game = std::make_shared<SavedGame>(ReadMeta(name, MetaPath(name)));
        // Read and Write insist on this flag. Games handed out by AnswerSelection do not have it
        // set and must go through Open first.
        game->isOpen = true;
        if (callback) callback(game, "");
    });
}

void CloudSaves::Read(const std::shared_ptr<SavedGame>& game, ReadCallback callback) {
    // The captured pointer keeps the game alive until the task runs, and whether it is open is
    // judged then, not at the time of the call.
    Engine::Instance().Post([game, callback = std::move(callback)] {
        if (!game || !game->isOpen) {
            if (callback) callback({}, "saved game is not open");
            return;
        }
        // A game that was opened but never written has no data file. That is not a failure: the
        // answer is empty data with an empty error.
        if (!FileArea::FileExists(DataPath(game->name))) {
            if (callback) callback({}, "");
            return;
        }
        std::string error;
        const auto size = FileArea::FileSize(DataPath(game->name), &error);
        // Checked before the read, so an oversized file is not pulled into memory. Exactly
        // 16777216 bytes still pass.
        if (size && *size > kMaxBytes) {
            error = "saved game '" + game->name + "' holds " + std::to_string(*size) + " bytes, more than the " +
                    std::to_string(kMaxBytes) + " a saved game may hold";
        }
        if (!error.empty()) {
            if (callback) callback({}, error);
            return;
        }
        const auto bytes = FileArea::ReadAllBytes(DataPath(game->name), &error);
        if (callback) callback(bytes.value_or(std::vector<std::uint8_t>{}), bytes ? "" : error);
    });
}

void CloudSaves::Write(const std::shared_ptr<SavedGame>& game, const std::vector<std::uint8_t>& data,
                       const std::string& description, double playedSeconds, WriteCallback callback) {
    // The data is copied into the task, so the caller may reuse its buffer as soon as this
    // returns.
    Engine::Instance().Post([game, data, description, playedSeconds, callback = std::move(callback)] {
        if (!game || !game->isOpen) {
            if (callback) callback("saved game is not open");
            return;
        }
        std::string error;
        // The changes go into a copy that replaces the caller's game only after both files are
        // written; a failed write leaves the caller's object as it was.
        SavedGame updated = *game;
        updated.description = description;
        updated.playedSeconds = playedSeconds;
        // The data goes first: a crash between the two writes leaves new data with old metadata,
        // never metadata that promises data which is not there.
        if (!FileArea::CreateDirectory(Folder(), &error) || !FileArea::WriteAllBytes(DataPath(game->name), data, &error) ||
            !WriteMeta(updated, &error)) {
            if (callback) callback(error);
            return;
        }
        *game = updated;
        ++ListRevision();
        if (callback) callback("");
    });
}

void CloudSaves::ShowSelectUI(const std::string& title, int maxDisplayed, bool allowCreate, bool allowDelete,
                              SelectCallback callback) {
    // A second request does not disturb the one already waiting; it gets its error through the
    // engine, like the other answers.
    if (Pending()) {
        Engine::Instance().Post([callback = std::move(callback)] {
            if (callback) callback(nullptr, "the saved game selection is already showing");
        });
        return;
    }
    Pending() = Selection{title, maxDisplayed, allowCreate, allowDelete, std::move(callback)};
}

bool CloudSaves::HasPendingSelection() { return Pending().has_value(); }
// Points into the shared slot, so it must not be kept past an answer, a cancel or Reset.
const CloudSaves::Selection* CloudSaves::PendingSelection() { return Pending() ? &*Pending() : nullptr; }

void CloudSaves::AnswerSelection(const std::string& name) {
    if (!Pending()) return;
    // The request is taken out and the slot emptied before the callback is posted, so the callback
    // can itself ask for a new selection.
    Selection selection = std::move(*Pending());
    Pending().reset();
    std::string error = CheckName(name);
    const auto games = List();
    // When creating is allowed an unknown name is accepted, but no file is made here; the game
    // then carries default metadata.
    if (error.empty() && !selection.allowCreate && std::find(games.begin(), games.end(), name) == games.end()) {
        error = "no saved game named '" + name + "'";
    }
    Engine::Instance().Post([name, error, callback = std::move(selection.callback)] {
        if (!callback) return;
        if (!error.empty()) callback(nullptr, error);
        else callback(std::make_shared<SavedGame>(ReadMeta(name, MetaPath(name))), "");
    });
}

void CloudSaves::CancelSelection() {
    if (!Pending()) return;
    auto callback = std::move(Pending()->callback);
    Pending().reset();
    Engine::Instance().Post([callback = std::move(callback)] {
        if (callback) callback(nullptr, "the player closed the saved game selection");
    });
}

std::vector<std::string> CloudSaves::List() {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that does not exist sets the error code instead of throwing, and the loop then runs
    // zero times.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".save";
        // "save_1.save" gives "save_1"; a file named just ".save" would leave an empty name and is
        // skipped. "save_1.conflict.save" passes here and is dropped by the check on the name
        // below.
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        if (name.find(".conflict") == std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> CloudSaves::Create(std::string* error) {
    const auto games = List();
    std::string name;
    // The empty name forces the first pass. With "save_1" and "save_3" taken, n = 1 collides and n
    // = 2 gives "save_2", so gaps are filled.
    for (int n = 1; name.empty() || std::find(games.begin(), games.end(), name) != games.end(); ++n) {
        name = "save_" + std::to_string(n);
    }
    SavedGame game;
    game.name = name;
    // The empty data file is what makes the new game show up in List, while HasData still says no.
    if (!FileArea::CreateDirectory(Folder(), error) || !FileArea::WriteAllBytes(DataPath(name), {}, error) ||
        !WriteMeta(game, error)) {
        return std::nullopt;
    }
    ++ListRevision();
    return name;
}

bool CloudSaves::HasData(const std::string& name) {
    return CheckName(name).empty() && FileArea::FileSize(DataPath(name)).value_or(0) > 0;
}

// The result speaks of the data file only; the metadata is removed as well, whatever became of the
// data.
bool CloudSaves::Delete(const std::string& name) {
    if (!CheckName(name).empty()) return false;
    const bool removed = FileArea::DeleteFile(DataPath(name));
    FileArea::DeleteFile(MetaPath(name));
    ++ListRevision();
    return removed;
}

std::uint64_t CloudSaves::Revision() { return ListRevision(); }

// The waiting callback is dropped without being called, and the revision keeps its value.
void CloudSaves::Reset() { Pending().reset(); }

} // namespace pw
