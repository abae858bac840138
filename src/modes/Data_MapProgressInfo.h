#pragma once

#include <cstdint>

#include "platform/runtime/DataAsset.h"

// The numbers of the current run, for the result windows.
class Data_MapProgressInfo final : public pw::DataAsset {
public:
    // Furthest cloud distance of the run.
    float distance = 0.0f;
    // Race time in seconds, written at the finish line.
    float time = 0.0f;
    float bestSpeed = 0.0f;
    float cloudAmount = 0.0f;
    std::int32_t collected_coins = 0;
    std::int32_t collected_PC = 0;
    std::int32_t collected_XP = 0;

    void Read(const pw::ContentReader& reader) override;

    // A new run. The race time stays: it is written anew when a race reaches the finish line, and
    // only a finished race reads it.
    void Reset();
};
