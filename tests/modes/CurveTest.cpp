/*
 * Pins down Curve as straight lines between key points, whether built from a list or read from
 * JSON, and checks that keys whose times do not rise are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "modes/Curve.h"
#include "platform/runtime/ContentReader.h"

TEST(Curve, IsLinearBetweenKeysAndHoldsTheEndsOutside) {
    const Curve curve({{0.0f, 0.0f}, {10.0f, 20.0f}, {20.0f, 30.0f}});
    // Time 15 lies halfway between the keys at 10 and 20, so it gives 20 + 0.5 * 10 = 25. NaN
    // gives 0, like a time before the first key.
    const std::pair<float, float> cases[] = {
        {-5.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 10.0f}, {10.0f, 20.0f}, {15.0f, 25.0f}, {20.0f, 30.0f}, {99.0f, 30.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& [time, value] : cases) EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << "time " << time;
}

TEST(Curve, EmptyGivesZeroAndOneKeyIsConstant) {
    EXPECT_FLOAT_EQ(Curve().Evaluate(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Curve({{4.0f, 7.0f}}).Evaluate(-100.0f), 7.0f);
    EXPECT_FLOAT_EQ(Curve({{4.0f, 7.0f}}).Evaluate(100.0f), 7.0f);
}

TEST(Curve, KeysOutOfOrderAreAnAuthoringErrorNamingTheKey) {
    // Equal times are refused like falling ones, since a segment of no width has no slope.
    const auto doc = nlohmann::json::parse(R"({"xpCurve": [{"time": 5, "value": 1}, {"time": 5, "value": 2}]})");
    const pw::ContentReader reader(doc, "Maps/Bad.json");
    Curve curve;
    try {
        curve.Read(reader, "xpCurve");
        FAIL() << "two keys at one time must be refused";
    } catch (const pw::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Maps/Bad.json: key 'xpCurve'"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Curve({{2.0f, 0.0f}, {1.0f, 0.0f}}), std::invalid_argument);
}
