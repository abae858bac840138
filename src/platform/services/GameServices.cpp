#include "platform/services/GameServices.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/storage/FileArea.h"

namespace pw {
namespace {

struct ServicesState {
    // Definitions belong to the game and stay across reloads.
    std::vector<std::string> definedAchievements;
    std::vector<std::pair<std::string, bool>> definedBoards;
    // The player's progress, read from the data folder named by loadedFrom.
    bool loaded = false;
    std::string loadedFrom;
    std::vector<std::string> unlocked;
    std::vector<std::string> usedAchievements;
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

bool LowerIsBetter(const std::string& id) {
    for (const auto& [board, lower] : State().definedBoards) {
        if (board == id) return lower;
    }
    return false;
}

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
    if (board.scores.size() > GameServices::kScoresPerBoard) board.scores.resize(GameServices::kScoresPerBoard);
}

void ReadFile(ServicesState& s) {
    const std::string path = GameServices::FilePath();
    if (!FileArea::FileExists(path)) return;
    try {
        const nlohmann::json doc = nlohmann::json::parse(FileArea::ReadAllText(path).value_or(""));
        if (!doc.is_object()) throw std::runtime_error("the file must hold one JSON object");
        const nlohmann::json& achievements = doc.at("achievements");
        const nlohmann::json& leaderboards = doc.at("leaderboards");
        std::vector<std::string> unlocked = achievements.get<std::vector<std::string>>();
        std::vector<GameServices::Leaderboard> boards;
        for (const auto& [id, scores] : leaderboards.items()) {
            GameServices::Leaderboard board{id, LowerIsBetter(id), scores.get<std::vector<std::int64_t>>()};
            SortScores(board);
            boards.push_back(std::move(board));
        }
        s.unlocked = std::move(unlocked);
        s.usedAchievements = s.unlocked;
        s.boards = std::move(boards);
    } catch (const std::exception& e) {
        Debug::LogError("Game services: " + path + " is damaged (" + e.what() + "); starting with no achievements or scores");
    }
}

ServicesState& Loaded() {
    ServicesState& s = State();
    // The data folder can change between runs in one process (tests); progress follows the folder.
    if (s.loaded && s.loadedFrom == FileArea::PersistentDataPath()) return s;
    s.loaded = true;
    s.loadedFrom = FileArea::PersistentDataPath();
    s.unlocked.clear();
    s.usedAchievements.clear();
    s.boards.clear();
    ReadFile(s);
    ++s.revision;
    return s;
}

void Store(const ServicesState& s) {
    nlohmann::json boards = nlohmann::json::object();
    for (const auto& board : s.boards) boards[board.id] = board.scores;
    const nlohmann::json doc = {{"achievements", s.unlocked}, {"leaderboards", boards}};
    std::string error;
    if (!FileArea::CreateDirectory(FileArea::PersistentDataPath(), &error) ||
        !FileArea::WriteAllText(GameServices::FilePath(), doc.dump(2), &error)) {
        Debug::LogError("Game services: " + error);
    }
}

void Answer(std::function<void(bool)> callback, bool success) {
    if (!callback) return;
    Engine::Instance().Post([callback = std::move(callback), success] { callback(success); });
}

void SetScreen(GameServices::Screen screen, std::string board) {
    ServicesState& s = Loaded();
    s.screen = screen;
    s.shownBoard = std::move(board);
    ++s.revision;
}

} // namespace

std::string GameServices::FilePath() { return FileArea::PersistentDataPath() + "/game_services.json"; }

void GameServices::DefineAchievement(const std::string& id) {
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
    for (auto& board : s.boards) {
        if (board.id == id) {
            board.lowerIsBetter = lowerIsBetter;
            SortScores(board);
        }
    }
    ++s.revision;
}

void GameServices::Unlock(const std::string& id, std::function<void(bool)> callback) {
    if (id.empty()) {
        Debug::LogWarning("Game services: an achievement without an id cannot be unlocked");
        Answer(std::move(callback), false);
        return;
    }
    ServicesState& s = Loaded();
    if (!Contains(s.unlocked, id)) {
        s.unlocked.push_back(id);
        if (!Contains(s.usedAchievements, id)) s.usedAchievements.push_back(id);
        ++s.revision;
        Store(s);
        Debug::Log("Achievement unlocked: " + id);
    }
    Answer(std::move(callback), true);
}

void GameServices::ReportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> callback) {
    if (leaderboardId.empty()) {
        Debug::LogWarning("Game services: a score without a leaderboard id is not kept");
        Answer(std::move(callback), false);
        return;
    }
    ServicesState& s = Loaded();
    Leaderboard& board = BoardFor(leaderboardId);
    board.scores.push_back(score);
    SortScores(board);
    ++s.revision;
    Store(s);
    Debug::Log("Score " + std::to_string(score) + " reported to leaderboard " + leaderboardId);
    Answer(std::move(callback), true);
}

bool GameServices::IsUnlocked(const std::string& id) { return Contains(Loaded().unlocked, id); }

std::vector<GameServices::Achievement> GameServices::Achievements() {
    const ServicesState& s = Loaded();
    std::vector<Achievement> out;
    for (const auto& id : s.definedAchievements) out.push_back({id, Contains(s.unlocked, id)});
    for (const auto& id : s.usedAchievements) {
        if (!Contains(s.definedAchievements, id)) out.push_back({id, Contains(s.unlocked, id)});
    }
    return out;
}

std::vector<GameServices::Leaderboard> GameServices::Leaderboards() {
    ServicesState& s = Loaded();
    std::vector<Leaderboard> out;
    for (const auto& [id, lower] : s.definedBoards) {
        const Leaderboard* stored = FindLeaderboard(id);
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
        if (board.id == id) return &board;
    }
    return nullptr;
}

void GameServices::ShowAchievements() { SetScreen(Screen::Achievements, ""); }
void GameServices::ShowLeaderboards() { SetScreen(Screen::Leaderboards, ""); }
void GameServices::ShowLeaderboard(const std::string& id) { SetScreen(Screen::Leaderboard, id); }
void GameServices::CloseUI() { SetScreen(Screen::None, ""); }

GameServices::Screen GameServices::ShownScreen() { return State().screen; }
const std::string& GameServices::ShownLeaderboard() { return State().shownBoard; }
std::uint64_t GameServices::Revision() { return State().revision; }

void GameServices::Reset() {
    const std::uint64_t revision = State().revision;
    State() = ServicesState{};
    // Keeps growing, so an overlay built before the reset still sees a change.
    State().revision = revision + 1;
}

} // namespace pw
