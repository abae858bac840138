/*
 * Checks three helpers that connect or feed game code: callback lists, the named event bus and the
 * random generator. Listeners write what they hear into a local vector, so one comparison covers
 * who was called, in what order and with which argument.
 */
#include <string>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/UIEventBus.h"
#include "support/RuntimeTest.h"

using namespace pw;

class WiringTest : public RuntimeTest {};

TEST_F(WiringTest, CallbackListsSurviveChangesWhileInvoking) {
    CallbackList<int> list;
    std::vector<std::string> seen;
    // Declared before the first listener because that lambda captures it by reference; it gets its
    // real value when the second listener is added.
    CallbackList<int>::Id second = 0;
    list.AddListener([&](int v) {
        seen.push_back("first" + std::to_string(v));
        list.RemoveListener(second);
        list.AddListener([&](int w) { seen.push_back("late" + std::to_string(w)); });
    });
    second = list.AddListener([&](int v) { seen.push_back("second" + std::to_string(v)); });
    // An exception from one listener is caught and logged, so Invoke itself returns normally.
    list.AddListener([](int) { throw DataError("no such slot 'coil_3'"); });

    LogCapture log;
    list.Invoke(1);
    EXPECT_EQ(seen, std::vector<std::string>{"first1"}) << "a removed listener does not run, an added one waits";
    EXPECT_TRUE(log.ContainsError("no such slot 'coil_3'"));
    seen.clear();
    // The first listener removes the same id again, which changes nothing, and adds another late
    // listener that has to wait for a third call.
    list.Invoke(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first2", "late2"}));
}

TEST_F(WiringTest, EventBusRoutesByNameAndKeepsARecord) {
    std::vector<std::string> heard;
    UIEventBus::AddListener("GoTo_Reward", [&](const std::string& e) { heard.push_back(e); });
    const auto all = UIEventBus::AddListener("", [&](const std::string& e) { heard.push_back("*" + e); });
    UIEventBus::Send("GoTo_Reward");
    UIEventBus::RemoveListener(all);
    // Nobody listens to this event, but the bus still records it as sent.
    UIEventBus::Send("Refresh_XP");
    EXPECT_EQ(heard, (std::vector<std::string>{"GoTo_Reward", "*GoTo_Reward"}));
    EXPECT_EQ(UIEventBus::Sent(), (std::vector<std::string>{"GoTo_Reward", "Refresh_XP"}));
}

TEST_F(WiringTest, RandomRangesAndSeedsRepeat) {
    Random::Seed(7);
    std::vector<int> first;
    // The upper bound is exclusive for integers, so this gives 0 or 1, while the float overload
    // below may return either bound.
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 2));
    Random::Seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 2), first[static_cast<std::size_t>(i)]);
    for (int v : first) EXPECT_TRUE(v == 0 || v == 1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        const float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}
