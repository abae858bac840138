#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pw {

// Achievements and leaderboards, run locally: what the player unlocked and reported is kept in
// game_services.json of the data folder (written atomically; a damaged file, or one beyond the limits
// below, is reported and read as empty), and the lists are shown in an overlay (ServicesOverlay) that the player closes. The game
// defines its achievements and boards up front, as a services console would; unlocking or reporting
// to an id nobody defined still works, the id then simply joins the lists. Answers come on a later
// frame, as from a real service.
class GameServices final {
public:
    struct Achievement {
        std::string id;
        bool unlocked = false;
        // Percent reported so far, 0..100; an unlocked achievement stands at 100.
        int progress = 0;
    };
    struct Leaderboard {
        std::string id;
        // A race time: the smaller score ranks first.
        bool lowerIsBetter = false;
        // Best first.
        std::vector<std::int64_t> scores;
    };
    enum class Screen { None, Achievements, Leaderboards, Leaderboard };

    // The player's best scores a board keeps.
    static constexpr std::size_t kScoresPerBoard = 10;
    // Limits of what is kept, far beyond what the game defines, so that a damaged or hostile file
    // cannot make the overlay build rows or lay out text without end. The service refuses what would
    // go beyond them, so it never writes a file it would not read back.
    static constexpr std::size_t kMaxAchievements = 1000;
    static constexpr std::size_t kMaxLeaderboards = 100;
    static constexpr std::size_t kMaxIdBytes = 128;
    // Room for every limit above at full length, with JSON's escapes and indentation.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    static void DefineAchievement(const std::string& id);
    static void DefineLeaderboard(const std::string& id, bool lowerIsBetter);

    // The callback hears whether the service accepted the call (an empty id, one longer than
    // kMaxIdBytes, or a new one beyond the count limits is refused).
    static void Unlock(const std::string& id, std::function<void(bool)> callback = {});
    // Progress towards an achievement in percent, clamped to 0..100; progress never goes back, and
    // 100 unlocks it. Refused like Unlock.
    static void ReportProgress(const std::string& id, double percent, std::function<void(bool)> callback = {});
    static void ReportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> callback = {});

    static bool IsUnlocked(const std::string& id);
    static int Progress(const std::string& id);
    // Defined ones first, in definition order, then the others in the order they were first used.
    static std::vector<Achievement> Achievements();
    static std::vector<Leaderboard> Leaderboards();
    // Null when the board is unknown.
    static const Leaderboard* FindLeaderboard(const std::string& id);

    // What the overlay shows.
    static void ShowAchievements();
    static void ShowLeaderboards();
    static void ShowLeaderboard(const std::string& id);
    static void CloseUI();
    static Screen ShownScreen();
    static const std::string& ShownLeaderboard();
    // Grows with every change of the lists or of the screen shown, so the overlay knows to redraw.
    static std::uint64_t Revision();

    static std::string FilePath();
    // Forgets everything in memory; the next use reads the data folder's file again.
    static void Reset();
};

} // namespace pw
