/*
 * Reads one exploration world from content and rejects tables that the world builder could not
 * use. Things and characters share the same reader for their looks, and a character then adds its
 * states. References between states are checked only after the whole list is read, so a state may
 * go on to one that is written further down.
 */
#include "screens/ExploreWorldLayout.h"

#include <array>
#include <string_view>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"
#include "rewards/Collectible.h"

PW_REGISTER_ASSET(ExploreWorldLayout);

namespace {

// The words stand in the order of the Reaction values, and kMoves in the order of the Move values.
// Position is all that links them, so a new value needs its word at the same place.
constexpr std::array<std::string_view, 3> kReactions = {"squash", "shake", "hop"};
constexpr std::array<std::string_view, 6> kMoves = {"idle", "hop", "walkLeft", "walkRight", "look", "peck"};

void ReadThing(const pw::ContentReader& reader, ExploreWorldLayout::Thing& thing) {
    reader.Read("name", thing.name);
    if (thing.name.empty()) reader.Fail("name", "must not be empty");
    reader.Read("art", thing.art);
    reader.Read("x", thing.x);
    reader.Read("lift", thing.lift);
    reader.Read("size", thing.size);
    if (thing.size.x <= 0 || thing.size.y <= 0) reader.Fail("size", "must be above 0 in both directions");
    reader.ReadEnum("reaction", thing.reaction, kReactions);
    reader.Read("spin", thing.spin);
    std::vector<std::string> paths;
    reader.Read("drops", paths);
    for (const std::string& path : paths) {
        // A drop that cannot be loaded is reported again under "drops", so the message points to
        // the thing that names it as well as to the missing asset.
        try {
            thing.drops.push_back(pw::Resources::Load<Collectible>(path));
        } catch (const pw::ContentError& e) {
            reader.Fail("drops", e.what());
        }
    }
}

} // namespace

void ExploreWorldLayout::Read(const pw::ContentReader& reader) {
    reader.Read("template", templatePath);
    if (templatePath.empty()) reader.Fail("template", "must name the template path the maps use");
    // Emptying both lists first makes a repeated read replace the world instead of adding to it.
    objects.clear();
    reader.ReadArray("objects", [&](const pw::ContentReader& r) { ReadThing(r, objects.emplace_back()); });
    characters.clear();
    reader.ReadArray("characters", [&](const pw::ContentReader& r) {
        Character& character = characters.emplace_back();
        ReadThing(r, character.look);
        r.Read("firstState", character.firstState);
        r.ReadArray("states", [&](const pw::ContentReader& s) {
            State& state = character.states.emplace_back();
            s.Read("key", state.key);
            if (state.key.empty()) s.Fail("key", "must not be empty");
            s.ReadEnum("move", state.move, kMoves);
            s.Read("duration", state.duration);
            s.Read("next", state.next);
            s.Read("minDur", state.minDur);
            s.Read("maxDur", state.maxDur);
            // Equal bounds pass, which also covers the default of 0 for both.
            if (state.maxDur < state.minDur) s.Fail("maxDur", "must not be below minDur");
            s.Read("possibleKeys", state.possibleKeys);
        });
        // A character's table must hold together: every key it goes on to names one of its states.
        const auto known = [&](const std::string& key) {
            for (const State& state : character.states) {
                if (state.key == key) return true;
            }
            return false;
        };
        // An empty first state is accepted, as is an empty next key below; only a key that is
        // given must exist.
        if (!character.firstState.empty() && !known(character.firstState)) {
            r.Fail("firstState", "'" + character.firstState + "' is not one of the states");
        }
        for (const State& state : character.states) {
            // Random and fixed successors are checked alike. If "walk" goes on to "rest" and no
            // state has that key, the failure names both.
            std::vector<std::string> onward = state.possibleKeys;
            if (!state.next.empty()) onward.push_back(state.next);
            for (const std::string& key : onward) {
                if (!known(key)) r.Fail("states", "state '" + state.key + "' goes on to '" + key + "', which is not one of them");
            }
        }
    });
}
