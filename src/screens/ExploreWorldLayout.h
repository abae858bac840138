#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/DataAsset.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/SpriteRef.h"

class Collectible;

// One exploration world as an author lays it out: the objects standing along the ground, which
// react to taps and may drop collectibles, and the characters with their tables of timed states.
// The exploration screen builds the world's template from it and registers it under `template`,
// the path the maps name.
class ExploreWorldLayout final : public pw::DataAsset {
public:
    // How a tapped object shows the tap.
    enum class Reaction { Squash, Shake, Hop };

    struct Thing {
        std::string name;
        pw::SpriteRef art;
        // Centre of its foot on the ground line, in world units along the flight, and its size.
        float x = 0.0f;
        float lift = 0.0f;
        pw::Vector2 size{1.0f, 1.0f};
        Reaction reaction = Reaction::Squash;
        // Turns on its post the whole time.
        bool spin = false;
        std::vector<std::shared_ptr<Collectible>> drops;
    };

    // What a character does while in a state.
    enum class Move { Idle, Hop, WalkLeft, WalkRight, Look, Peck };

    struct State {
        std::string key;
        Move move = Move::Idle;
        float duration = 0.0f;
        std::string next;
        float minDur = 0.0f;
        float maxDur = 0.0f;
        std::vector<std::string> possibleKeys;
    };

    struct Character {
        Thing look;
        std::string firstState;
        std::vector<State> states;
    };

    std::string templatePath;
    std::vector<Thing> objects;
    std::vector<Character> characters;

    void Read(const pw::ContentReader& reader) override;
};
