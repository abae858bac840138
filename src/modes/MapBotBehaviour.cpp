/*
 * Runs a chain of keyed states. Start builds the lookup table and enters the state named by
 * currentState. StartBehaviour fires the start callbacks and schedules EndCurrentBehaviour, which
 * looks the running state up by its key, fires its end callbacks and enters the next one. Faulty
 * state data throws pw::DataError.
 */
#include "modes/MapBotBehaviour.h"

#include "platform/runtime/DataError.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"

namespace {
constexpr const char* kEndCall = "EndCurrentBehaviour";
}

void MapBotBehaviour::Start() {
    Setup_allStates();
    if (!currentState.empty()) StartBehaviour(FindState(currentState));
}

void MapBotBehaviour::Setup_allStates() {
    allStates.clear();
    for (const BehaviourState& state : allStates_asignOnly) {
        // An existing key makes emplace insert nothing and return false, which is how a duplicate
        // shows.
        if (!allStates.emplace(state.key, state).second) {
            throw pw::DataError("MapBotBehaviour of " + gameObject().name + ": state key '" + state.key + "' is used twice");
        }
    }
}

MapBotBehaviour::BehaviourState* MapBotBehaviour::FindState(std::string_view key) {
    const auto it = allStates.find(key);
    if (it == allStates.end()) {
        throw pw::DataError("MapBotBehaviour of " + gameObject().name + ": no state has the key '" + std::string(key) + "'");
    }
    // Map entries do not move, so the pointer holds until Setup_allStates clears the table.
    return &it->second;
}

void MapBotBehaviour::StartBehaviour(BehaviourState* state) {
    if (!state) return;
    // A state started from outside replaces the running one, whose end must not cut the new one short.
    CancelInvoke(kEndCall);
    // Set before the callbacks run, so they already see the new key.
    currentState = state->key;
    state->events_start.Invoke();
    float t = state->duration;
    if (t == 0.0f) {
        // No end is scheduled, so the state lasts until StartBehaviour or an end method is called
        // from elsewhere.
        if (!state->randomiseDuration) return;
        t = pw::Random::Range(state->minDur, state->maxDur);
    }
    Invoke(kEndCall, &MapBotBehaviour::EndCurrentBehaviour, t);
}

void MapBotBehaviour::EndCurrentBehaviour() {
    if (!currentState.empty()) EndBehaviour(FindState(currentState));
}

void MapBotBehaviour::EndBehaviour(BehaviourState* state) {
    if (!state) return;
    state->events_end.Invoke();
    std::string next = state->nextStateKey;
    // A random draw replaces nextStateKey altogether; drawing an empty key ends the chain just as
    // an empty nextStateKey does.
    if (state->randomiseNextState) {
        if (state->possibleKeys.empty()) {
            throw pw::DataError("MapBotBehaviour of " + gameObject().name + ": state '" + state->key +
                                "' draws its next state from an empty possibleKeys");
        }
        next = state->possibleKeys[static_cast<std::size_t>(pw::Random::Range(0, static_cast<int>(state->possibleKeys.size())))];
    }
    if (!next.empty()) StartBehaviour(FindState(next));
}
