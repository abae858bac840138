#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/DataAsset.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/SpriteRef.h"

class RewardBundle;

// A duel opponent: fixed skills, vape performance and scores, fed to the same cloud formulas as the
// player's.
class Data_ContestantSimplified final : public pw::DataAsset {
public:
    std::string key;
    // What the screens call the opponent, and the colour of its vapour.
    std::string displayName;
    pw::Color cloudColor{0.95f, 0.55f, 0.35f, 1.0f};
    // Content path of the opponent's figure template (with its animator).
    std::string Template_Contestant;
    pw::SpriteRef contestantSprite;
    std::int32_t vapePerf_speed = 0;
    std::int32_t vapePerf_disp = 0;
    std::int32_t vapePerf_amount = 0;
    std::int32_t skill_speed = 0;
    std::int32_t skill_disp = 0;
    std::int32_t skill_amount = 0;
    // The bundle for beating this opponent.
    std::shared_ptr<RewardBundle> reward;
    float exhaleScore = 0.0f;
    // Also the opponent's lung content.
    float inhaleScore = 0.0f;
    float directionScore = 0.0f;
    // Cloud score at which the referees give full marks.
    float maxScoreForVoting = 0.0f;

    void Read(const pw::ContentReader& reader) override;
};
