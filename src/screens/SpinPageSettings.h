#pragma once

#include <memory>

#include "platform/runtime/DataAsset.h"
#include "platform/runtime/MathTypes.h"

class SpinBundle;

// The spin page's tuning: its reward pool, the premium spin's price and how the strip moves.
class SpinPageSettings final : public pw::DataAsset {
public:
    std::shared_ptr<SpinBundle> spinData;
    int vcoinCostForSpin = 0;
    float startingSpeed = 0.0f;
    float endingSpeed = 0.0f;
    pw::Color selectedColor{1, 1, 1, 1};
    pw::Color unselectedColor{1, 1, 1, 1};

    void Read(const pw::ContentReader& reader) override;
};
