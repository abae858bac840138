/*
 * Keeps achievements, their progress and leaderboard scores in memory and mirrors them to one JSON
 * file in the data folder. Progress is loaded on first need and again when the data folder
 * changes, while the game's definitions live apart from it and are not in the file. A report
 * passes the consent check, then the load, then the limits, and only then changes the state, is
 * stored and is answered through the engine. The list screens are only recorded here as state,
 * with a revision number that tells an overlay when to redraw.
 */
#include "platform/services/GameServices.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/services/MobileServices.h"
#include "platform/storage/FileArea.h"

namespace pw {
namespace {

// One instance serves the whole process. Definitions may arrive before or after the progress is
// loaded, so code that joins the two looks them up by id.
struct ServicesState {
    // Definitions belong to the game and stay across reloads.
    std::vector<std::string> definedAchievements;
    // Pairs of board id and whether a lower score is better, in the order in which they were
    // defined.
    std::vector<std::pair<std::string, bool>> definedBoards;
    // The player's progress, read from the data folder named by loadedFrom.
    bool loaded = false;
    std::string loadedFrom;
    std::vector<std::string> unlocked;
    // Ids that are unlocked or in progress, so that Achievements can also list those the game
    // never defined.
    std::vector<std::string> usedAchievements;
    // Percent towards achievements not unlocked yet.
    std::map<std::string, int> progress;
    std::vector<GameServices::Leaderboard> boards;
    GameServices::Screen screen = GameServices::Screen::None;
    std::string shownBoard;
    std::uint64_t revision = 0;
};

ServicesState& State() {
    static ServicesState state;
    return state;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A board without a definition counts higher scores as better, until DefineLeaderboard says
// otherwise.
bool LowerIsBetter(const std::string& id) {
    for (const auto& [board, lower] : State().definedBoards) {
        if (board == id) return lower;
    }
    return false;
}

// Creates the board on first use. The reference points into the vector and is lost when another
// board is added, so callers should not hold on to it. Limits are not checked here; ReportScore
// does that first.
GameServices::Leaderboard& BoardFor(const std::string& id) {
    auto& boards = State().boards;
    for (auto& board : boards) {
        if (board.id == id) return board;
    }
    boards.push_back(GameServices::Leaderboard{id, LowerIsBetter(id), {}});
    return boards.back();
}

void SortScores(GameServices::Leaderboard& board) {
    if (board.lowerIsBetter) std::sort(board.scores.begin(), board.scores.end());
    else std::sort(board.scores.begin(), board.scores.end(), std::greater<>());
    // The cut comes after the sort, so it is the worst scores that fall off the end.
    if (board.scores.size() > GameServices::kScoresPerBoard) board.scores.resize(GameServices::kScoresPerBoard);
}

// Throws when `found` goes beyond `limit`, naming what was counted.
void CheckLimit(std::uintmax_t found, std::uintmax_t limit, const std::string& what) {
    if (found > limit) throw std::runtime_error(std::to_string(found) + " " + what + ", at most " + std::to_string(limit));
}

// Everything is read and checked in local variables and moved into the state only at the end. An
// error anywhere therefore leaves the empty lists that Loaded prepared, never half a file. A
// missing file is a normal first start and logs nothing.
void ReadFile(ServicesState& s) {
    const std::string path = GameServices::FilePath();
    if (!FileArea::FileExists(path)) return;
    try {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec) throw std::runtime_error("its size cannot be read: " + ec.message());
        // Checked before the text is read, so an oversized file is neither loaded nor parsed.
        CheckLimit(size, GameServices::kMaxFileBytes, "bytes");
        std::string error;
        const std::optional<std::string> text = FileArea::ReadAllText(path, &error);
        if (!text) throw std::runtime_error(error);
        const nlohmann::json doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("the file must hold one JSON object");
        // A missing key throws here, which makes both lists compulsory, unlike the progress
        // further down.
        const nlohmann::json& achievements = doc.at("achievements");
        const nlohmann::json& leaderboards = doc.at("leaderboards");
        CheckLimit(achievements.size(), GameServices::kMaxAchievements, "achievements");
        CheckLimit(leaderboards.size(), GameServices::kMaxLeaderboards, "leaderboards");
        std::vector<std::string> unlocked = achievements.get<std::vector<std::string>>();
        for (const auto& id : unlocked) CheckLimit(id.size(), GameServices::kMaxIdBytes, "bytes in an achievement id");
        // Files written before progress was kept have none.
        std::map<std::string, int> progress;
        if (const auto found = doc.find("progress"); found != doc.end()) {
            if (!found->is_object()) throw std::runtime_error("\"progress\" must be an object");
            CheckLimit(found->size(), GameServices::kMaxAchievements, "achievements in progress");
            for (const auto& [id, percent] : found->items()) {
                CheckLimit(id.size(), GameServices::kMaxIdBytes, "bytes in an achievement id");
                const int value = percent.get<int>();
                if (value < 0 || value > 100) throw std::runtime_error("progress " + std::to_string(value) + " of " + id + " is not 0..100");
                progress[id] = value;
            }
            // Unlocked and started achievements share one limit, the same sum that ReportProgress
            // checks before it takes a new id.
            CheckLimit(unlocked.size() + progress.size(), GameServices::kMaxAchievements, "achievements unlocked or in progress");
        }
        std::vector<GameServices::Leaderboard> boards;
        for (const auto& [id, scores] : leaderboards.items()) {
            CheckLimit(id.size(), GameServices::kMaxIdBytes, "bytes in a leaderboard id");
            CheckLimit(scores.size(), GameServices::kScoresPerBoard, "scores on leaderboard " + id);
            // The file holds no sort direction, so it comes from the current definitions; a board
            // defined after loading is put in order by DefineLeaderboard.
            GameServices::Leaderboard board{id, LowerIsBetter(id), scores.get<std::vector<std::int64_t>>()};
            SortScores(board);
            boards.push_back(std::move(board));
        }
        s.unlocked = std::move(unlocked);
        s.usedAchievements = s.unlocked;
        for (const auto& [id, percent] : progress) {
            // An id that the file lists both as unlocked and in progress is taken up only once.
            if (!Contains(s.usedAchievements, id)) s.usedAchievements.push_back(id);
        }
        s.progress = std::move(progress);
        s.boards = std::move(boards);
    } catch (const std::exception& e) {
        Debug::LogError("Game services: " + path + " is damaged (" + e.what() + "); starting with no achievements or scores");
    }
}

// Why `id` cannot join a list of `count` entries, at most `limit` (`known`: it is there already);
// empty when it can.
std::string Refusal(const std::string& id, bool known, std::size_t count, std::size_t limit) {
    if (id.empty()) return "no id";
    if (id.size() > GameServices::kMaxIdBytes) {
        return "an id of " + std::to_string(id.size()) + " bytes, at most " + std::to_string(GameServices::kMaxIdBytes);
    }
    // At the limit an id that is already there can still be updated; only a new one is refused.
    if (!known && count >= limit) return "'" + id + "' would be one more than the " + std::to_string(limit) + " kept";
    return "";
}

// The way to the player's progress for code that needs it loaded. A change of folder discards what
// is in memory and reads the other folder's file, while the definitions and the shown screen stay.
ServicesState& Loaded() {
    ServicesState& s = State();
    // The data folder can change between runs in one process (tests); progress follows the folder.
    if (s.loaded && s.loadedFrom == FileArea::PersistentDataPath()) return s;
    // Set before reading, so a missing or damaged file is tried once and not again on every call.
    s.loaded = true;
    s.loadedFrom = FileArea::PersistentDataPath();
    s.unlocked.clear();
    s.usedAchievements.clear();
    s.progress.clear();
    s.boards.clear();
    ReadFile(s);
    ++s.revision;
    return s;
}

// Writes the whole state each time, without definitions or sort directions. A failure is only
// logged: the progress stays in memory and goes out with the next store that succeeds.
void Store(const ServicesState& s) {
    nlohmann::json boards = nlohmann::json::object();
    for (const auto& board : s.boards) boards[board.id] = board.scores;
    nlohmann::json progress = nlohmann::json::object();
    for (const auto& [id, percent] : s.progress) progress[id] = percent;
    const nlohmann::json doc = {{"achievements", s.unlocked}, {"progress", progress}, {"leaderboards", boards}};
    std::string error;
    if (!FileArea::CreateDirectory(FileArea::PersistentDataPath(), &error) ||
        !FileArea::WriteAllText(GameServices::FilePath(), doc.dump(2), &error)) {
        Debug::LogError("Game services: " + error);
    }
}

void Answer(std::function<void(bool)> callback, bool success) {
    if (!callback) return;
    // The callback runs from the engine's queue and not inside the report, so the caller has
    // finished its own step before it hears the result.
    Engine::Instance().Post([callback = std::move(callback), success] { callback(success); });
}

// The player's consent comes first: until the services layer runs, nothing reaches the game services.
bool Running(const char* what) {
    if (MobileServices::IsInitialized()) return true;
    Debug::LogWarning(std::string("Game services: not running yet, ") + what + " refused");
    return false;
}

void SetScreen(GameServices::Screen screen, std::string board) {
    // Closing is let through even when the services are not running, so a screen cannot get stuck
    // open.
    if (screen != GameServices::Screen::None && !Running("showing a list")) return;
    ServicesState& s = Loaded();
    s.screen = screen;
    s.shownBoard = std::move(board);
    ++s.revision;
}

} // namespace

std::string GameServices::FilePath() { return FileArea::PersistentDataPath() + "/game_services.json"; }

void GameServices::DefineAchievement(const std::string& id) {
    // Uses the bare state, so defining things at start-up does not read the progress file.
    ServicesState& s = State();
    if (id.empty() || Contains(s.definedAchievements, id)) return;
    s.definedAchievements.push_back(id);
    ++s.revision;
}

void GameServices::DefineLeaderboard(const std::string& id, bool lowerIsBetter) {
    ServicesState& s = State();
    if (id.empty()) return;
    for (auto& [board, lower] : s.definedBoards) {
        if (board == id) {
            lower = lowerIsBetter;
            return;
        }
    }
    s.definedBoards.emplace_back(id, lowerIsBetter);
    // Scores loaded before the definition were sorted with higher as better, so they are put in
    // order again: 30, 20, 10 becomes 10, 20, 30 when lower is better.
    for (auto& board : s.boards) {
        if (board.id == id) {
            board.lowerIsBetter = lowerIsBetter;
            SortScores(board);
        }
    }
    ++s.revision;
}

void GameServices::Unlock(const std::string& id, std::function<void(bool)> callback) { ReportProgress(id, 100.0, std::move(callback)); }

void GameServices::ReportProgress(const std::string& id, double percent, std::function<void(bool)> callback) {
    if (!Running("an achievement report")) return Answer(std::move(callback), false);
    ServicesState& s = Loaded();
    // Taken before anything is inserted, because both the limit and the test for a change depend
    // on whether the id is new.
    const bool known = Contains(s.unlocked, id) || s.progress.count(id) > 0;
    if (const std::string why = Refusal(id, known, s.unlocked.size() + s.progress.size(), kMaxAchievements); !why.empty()) {
        Debug::LogWarning("Game services: an achievement cannot be unlocked or moved on (" + why + ")");
        Answer(std::move(callback), false);
        return;
    }
    // Rounding down means 99.9 counts as 99 and does not unlock. Values outside the range are
    // clamped, -5 to 0 and 250 to 100, and NaN is caught first because converting it to int is
    // undefined.
    const int value = std::isnan(percent) ? 0 : static_cast<int>(std::clamp(std::floor(percent), 0.0, 100.0));
    if (!Contains(s.unlocked, id)) {
        if (!Contains(s.usedAchievements, id)) s.usedAchievements.push_back(id);
        int& stored = s.progress[id];
        // Progress never goes back: with 40 stored, a report of 25 changes nothing and writes
        // nothing, while 60 is kept. A first report of 0 equals the freshly inserted 0, so being
        // new must count as a change for the id to be saved.
        const bool changed = value > stored || !known;
        stored = std::max(stored, value);
        if (stored == 100) {
            // The id moves from one list to the other, so the shared limit still holds. The erase
            // ends the life of `stored`, which must not be used after it.
            s.progress.erase(id);
            s.unlocked.push_back(id);
            Debug::Log("Achievement unlocked: " + id);
        } else if (changed) {
            Debug::Log("Achievement " + id + " at " + std::to_string(stored) + "%");
        }
        if (changed) {
            ++s.revision;
            Store(s);
        }
    }
    // A report on an achievement that is already unlocked also ends here, as a success without a
    // write.
    Answer(std::move(callback), true);
}

void GameServices::ReportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> callback) {
    if (!Running("a score")) return Answer(std::move(callback), false);
    ServicesState& s = Loaded();
    // Looked up without creating, so a refused id leaves no empty board behind.
    const bool known = FindLeaderboard(leaderboardId) != nullptr;
    if (const std::string why = Refusal(leaderboardId, known, s.boards.size(), kMaxLeaderboards); !why.empty()) {
        Debug::LogWarning("Game services: a score is not kept (" + why + ")");
        Answer(std::move(callback), false);
        return;
    }
    Leaderboard& board = BoardFor(leaderboardId);
    board.scores.push_back(score);
    // On a full board a score worse than the rest is cut off again at once; the report still
    // counts as a success. Equal scores are kept side by side.
    SortScores(board);
    ++s.revision;
    Store(s);
    Debug::Log("Score " + std::to_string(score) + " reported to leaderboard " + leaderboardId);
    Answer(std::move(callback), true);
}

bool GameServices::IsUnlocked(const std::string& id) { return Contains(Loaded().unlocked, id); }

int GameServices::Progress(const std::string& id) {
    const ServicesState& s = Loaded();
    // Unlocking removes the progress entry, so the full value has to come from the unlocked list.
    if (Contains(s.unlocked, id)) return 100;
    const auto found = s.progress.find(id);
    return found == s.progress.end() ? 0 : found->second;
}

std::vector<GameServices::Achievement> GameServices::Achievements() {
    const ServicesState& s = Loaded();
    std::vector<Achievement> out;
    // Defined achievements come first, in the game's order and even if never reported; the loop
    // after this adds the ones that were only reported.
    for (const auto& id : s.definedAchievements) out.push_back({id, Contains(s.unlocked, id), Progress(id)});
    for (const auto& id : s.usedAchievements) {
        if (!Contains(s.definedAchievements, id)) out.push_back({id, Contains(s.unlocked, id), Progress(id)});
    }
    return out;
}

std::vector<GameServices::Leaderboard> GameServices::Leaderboards() {
    ServicesState& s = Loaded();
    std::vector<Leaderboard> out;
    for (const auto& [id, lower] : s.definedBoards) {
        const Leaderboard* stored = FindLeaderboard(id);
        // A defined board without scores is still listed, as an empty one with the defined
        // direction.
        out.push_back(stored ? *stored : Leaderboard{id, lower, {}});
    }
    for (const auto& board : s.boards) {
        const bool defined = std::any_of(s.definedBoards.begin(), s.definedBoards.end(),
                                         [&](const auto& d) { return d.first == board.id; });
        if (!defined) out.push_back(board);
    }
    return out;
}

const GameServices::Leaderboard* GameServices::FindLeaderboard(const std::string& id) {
    for (const auto& board : Loaded().boards) {
        // Points into the loaded state: it stops being valid when a board is added, the progress
        // is reloaded or Reset runs.
        if (board.id == id) return &board;
    }
    return nullptr;
}

void GameServices::ShowAchievements() { SetScreen(Screen::Achievements, ""); }
void GameServices::ShowLeaderboards() { SetScreen(Screen::Leaderboards, ""); }
void GameServices::ShowLeaderboard(const std::string& id) { SetScreen(Screen::Leaderboard, id); }
void GameServices::CloseUI() { SetScreen(Screen::None, ""); }

// This and the two reads below do not trigger a load, so an overlay can poll them each frame
// without touching the file.
GameServices::Screen GameServices::ShownScreen() { return State().screen; }
const std::string& GameServices::ShownLeaderboard() { return State().shownBoard; }
std::uint64_t GameServices::Revision() { return State().revision; }

void GameServices::Reset() {
    const std::uint64_t revision = State().revision;
    // Definitions go too, so the game has to define its achievements and boards again. The file is
    // left alone and is read afresh by the next call that needs progress.
    State() = ServicesState{};
    // Keeps growing, so an overlay built before the reset still sees a change.
    State().revision = revision + 1;
}

} // namespace pw
