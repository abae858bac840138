/*
 * Shows that Reset zeroes the distance and the collected counts but leaves the other measurements
 * of the last run alone.
 */
#include <gtest/gtest.h>

#include "modes/Data_MapProgressInfo.h"

TEST(Data_MapProgressInfo, ResetStartsARunButKeepsTheLastRaceTime) {
    Data_MapProgressInfo progress;
    progress.distance = 42.5f;
    progress.time = 13.25f;
    progress.bestSpeed = 3.0f;
    progress.cloudAmount = 7.0f;
    progress.collected_coins = 20;
    progress.collected_PC = 2;
    progress.collected_XP = 35;
    progress.Reset();
    EXPECT_FLOAT_EQ(progress.distance, 0.0f);
    EXPECT_EQ(progress.collected_coins, 0);
    EXPECT_EQ(progress.collected_PC, 0);
    EXPECT_EQ(progress.collected_XP, 0);
    // These three still hold the previous run's values, so code that starts a run must not expect
    // zeros here.
    EXPECT_FLOAT_EQ(progress.time, 13.25f);
    EXPECT_FLOAT_EQ(progress.bestSpeed, 3.0f);
    EXPECT_FLOAT_EQ(progress.cloudAmount, 7.0f);
}
