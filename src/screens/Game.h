#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "screens/GameData.h"

namespace pw {
class LocalAnalyticsServer;
class LocalTimeServer;
}

struct GameOptions {
    std::string dataDir;
    std::string contentDir;
    std::optional<std::uint32_t> seed;
    // Starts as a player who has already agreed to everything in the consent dialog would, for
    // scripted play of everything after it; kept like the player's own answer.
    bool consentGiven = false;
    // Starts as a player who has been through the tutorial: every stage is marked finished, so no
    // tip stands over the screens. For runs that test something else.
    bool skipTutorial = false;
    // Where the clock asks the time when the settings name no service; empty starts the game's own
    // service on loopback. A page, which cannot listen, names the answer its host serves beside it.
    std::string timeServiceUrl = {};
};

// The whole game as the backends run it: start-up, frames, focus changes and shutdown. The desktop
// and the headless builds drive this same object.
class Game final {
public:
    explicit Game(GameOptions options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Opens the data folder, loads settings, preferences and content, starts the local time
    // service and the first screen, and reports focus gained as the app does at launch.
    bool Boot(std::string* error);
    void Step(float unscaledDeltaSeconds);
    void SetFocus(bool hasFocus);
    // Loses focus (which saves) if the game still has it, and writes the stores.
    void Shutdown();

    const GameData& Data() const { return data_; }
    std::string Summary() const;

private:
    GameOptions options_;
    GameData data_;
    std::unique_ptr<pw::LocalTimeServer> timeServer_;
    std::unique_ptr<pw::LocalAnalyticsServer> analyticsServer_;
    bool booted_ = false;
};
