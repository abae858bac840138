#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"

// A character of an exploration world acting out a table of timed states: each state runs its
// start callbacks, lasts its time (fixed, random, or until something else ends it), runs its end
// callbacks and hands over to the next state, named or drawn at random.
class MapBotBehaviour final : public pw::ComponentOf<MapBotBehaviour> {
public:
    struct BehaviourState {
        std::string key;
        pw::CallbackList<> events_start;
        pw::CallbackList<> events_end;
        // Seconds; 0 = see randomiseDuration.
        float duration = 0.0f;
        // Empty = the chain ends here.
        std::string nextStateKey;
        // With duration 0: last a random time in [minDur, maxDur]; without it the state has no end
        // of its own.
        bool randomiseDuration = false;
        float minDur = 0.0f;
        float maxDur = 0.0f;
        bool randomiseNextState = false;
        std::vector<std::string> possibleKeys;
    };

    // The key of the running state; set beforehand, the state the character begins in.
    std::string currentState;
    std::vector<BehaviourState> allStates_asignOnly;
    // Built from allStates_asignOnly before the first frame.
    std::map<std::string, BehaviourState, std::less<>> allStates;

    void Start() override;

    // Duplicate keys are a data error.
    void Setup_allStates();
    void StartBehaviour(BehaviourState* state);
    void EndCurrentBehaviour();
    // A next key that names no state is a data error.
    void EndBehaviour(BehaviourState* state);
    BehaviourState* FindState(std::string_view key);
};
