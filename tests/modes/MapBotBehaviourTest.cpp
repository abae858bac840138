/*
 * Runs MapBotBehaviour on small state tables and checks the order and timing of its events. A
 * state fires its start event, waits for its fixed or drawn duration, fires its end event and
 * hands over to its next key, which is either fixed or drawn from a list. Listeners added by the
 * fixture write each event with its game time into log, and ScriptedDraws replaces chance where an
 * exact result is needed.
 */
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modes/MapBotBehaviour.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "support/RuntimeTest.h"

using State = MapBotBehaviour::BehaviourState;

namespace {

// Answers draws from lists: integers for the next state, floats for the random durations.
class ScriptedDraws final : public pw::RandomSource {
public:
    ScriptedDraws(std::deque<int> ints, std::deque<float> floats) : ints_(std::move(ints)), floats_(std::move(floats)) {}
    int Range(int low, int) override { return Next(ints_, low); }
    float Range(float low, float) override { return Next(floats_, low); }

private:
    template <class T>
    static T Next(std::deque<T>& list, T fallback) {
        // An exhausted list answers with the lower bound, so a test scripts only the draws it
        // cares about.
        if (list.empty()) return fallback;
        const T v = list.front();
        list.pop_front();
        return v;
    }
    std::deque<int> ints_;
    std::deque<float> floats_;
};

State Make(std::string key, float duration, std::string next) {
    State s;
    s.key = std::move(key);
    s.duration = duration;
    s.nextStateKey = std::move(next);
    return s;
}

class MapBotBehaviourTest : public RuntimeTest {
protected:
    void TearDown() override {
        // Puts a seeded source back so that scripted draws do not leak into the next test.
        pw::Random::Seed(1);
        RuntimeTest::TearDown();
    }
    // A character with the table; every start and end is written down with the game time.
    MapBotBehaviour& Bot(std::vector<State> states, std::string first) {
        pw::GameObject& o = pw::GameObject::Create("Character");
        return o.AddComponent<MapBotBehaviour>([&](MapBotBehaviour& b) {
            b.currentState = std::move(first);
            b.allStates_asignOnly = std::move(states);
            // Goes over the component's own table, because states has been moved from by now. Each
            // listener copies the key, so it does not depend on where the state is stored later.
            for (State& s : b.allStates_asignOnly) {
                s.events_start.AddListener([this, k = s.key] { log.push_back("start " + k + " " + Now()); });
                s.events_end.AddListener([this, k = s.key] { log.push_back("end " + k + " " + Now()); });
            }
        });
    }
    // Counts game time in quarter seconds. Adding 0.5 rounds to the nearest count, so 0.7499 s
    // still reads as 3 and does not drop to 2.
    static std::string Now() { return std::to_string(static_cast<int>(pw::Time::TimeSinceStart() * 4.0 + 0.5)); }

    std::vector<std::string> log;
};

} // namespace

TEST_F(MapBotBehaviourTest, StatesChainByTheirNextKeysAfterTheirDurationsAndAnEmptyKeyEndsTheChain) {
    MapBotBehaviour& bot = Bot({Make("Idle", 0.5f, "Walk"), Make("Walk", 1.0f, "Rest"), Make("Rest", 0.25f, "")}, "Idle");
    // Idle starts at 1 and lasts 0.5 s, two frames, so it ends at 3. Walk takes four frames to 7
    // and Rest one frame to 8. One state's end and the next one's start share a frame.
    Frames(40, 0.25f);
    // Times in frames of a quarter second; the first state begins with the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"start Idle 1", "end Idle 3", "start Walk 3", "end Walk 7", "start Rest 7",
                                             "end Rest 8"}));
    EXPECT_EQ(bot.currentState, "Rest") << "the last state stays current";
}

TEST_F(MapBotBehaviourTest, AStateOfNoDurationStaysUntilEndedAndARandomOneLastsItsDraw) {
    State wait = Make("Wait", 0, "Walk");
    State walk = Make("Walk", 0, "Wait");
    // The drawn duration takes the place of the zero, which would otherwise mean that the state
    // waits to be ended.
    walk.randomiseDuration = true;
    walk.minDur = 1;
    walk.maxDur = 3;
    pw::Random::SetSource(std::make_unique<ScriptedDraws>(std::deque<int>{}, std::deque<float>{2.0f}));
    MapBotBehaviour& bot = Bot({wait, walk}, "Wait");
    Frames(20, 0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"start Wait 1"}) << "a state without an end of its own stays";
    bot.EndCurrentBehaviour();
    Frames(10, 0.25f);
    // The draw of 2 seconds is eight frames, so Walk runs from 20 to 28. Wait then starts again
    // and stays, because it has no duration.
    EXPECT_EQ(log, (std::vector<std::string>{"start Wait 1", "end Wait 20", "start Walk 20", "end Walk 28", "start Wait 28"}));
}

TEST_F(MapBotBehaviourTest, ARandomNextStateIsDrawnFromItsKeysEachAboutAThird) {
    State pick = Make("Pick", 0, "");
    pick.randomiseNextState = true;
    pick.possibleKeys = {"A", "B", "C"};
    // With an empty first key no state starts by itself, so currentState changes only through the
    // EndBehaviour calls below.
    MapBotBehaviour& bot = Bot({pick, Make("A", 0, ""), Make("B", 0, ""), Make("C", 0, "")}, "");
    Frames(1);
    std::map<std::string, int> drawn;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        // The state is passed in explicitly, so Pick can be ended again and again although
        // currentState names A, B or C by then.
        bot.EndBehaviour(bot.FindState("Pick"));
        ++drawn[bot.currentState];
    }
    ASSERT_EQ(drawn.size(), 3u);
    // The bound is 1000 give or take 150. The standard deviation of such a count is about 26, so a
    // fair draw practically never leaves it.
    for (const auto& [key, count] : drawn) EXPECT_NEAR(count, kDraws / 3, kDraws / 20) << key;

    // The draw's index names the key.
    pw::Random::SetSource(std::make_unique<ScriptedDraws>(std::deque<int>{2, 0, 1}, std::deque<float>{}));
    for (const char* expected : {"C", "A", "B"}) {
        bot.EndBehaviour(bot.FindState("Pick"));
        EXPECT_EQ(bot.currentState, expected);
    }
}

TEST_F(MapBotBehaviourTest, ATableThatDoesNotHoldTogetherIsADataErrorNamingTheKey) {
    pw::LogCapture log;
    MapBotBehaviour& twice = Bot({Make("Idle", 1, ""), Make("Idle", 2, "")}, "");
    // Setup is called directly so that the exception reaches the test. Two states under one key
    // would leave a lookup by key ambiguous.
    EXPECT_THROW(twice.Setup_allStates(), pw::DataError);
    // A next key that names no state stops that character's chain when it comes due, with an error.
    Bot({Make("Idle", 0.25f, "Nowhere")}, "Idle");
    // Idle ends one frame after it starts, so four frames are enough to reach the bad key. It is
    // logged when it comes due and does not throw out of the frame.
    Frames(4, 0.25f);
    EXPECT_TRUE(log.ContainsError("Nowhere"));
}
