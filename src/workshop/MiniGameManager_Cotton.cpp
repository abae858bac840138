#include "workshop/MiniGameManager_Cotton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "progression/Data_Skill.h"

namespace {

// The bundle's centre is measured against this world point; the screen stands the coil around it.
constexpr float kTargetX = -5.0f;
constexpr float kTargetY = 0.0f;
// A bundle this many world units tall fills the coil.
constexpr float kFullHeight = 2.5f;

} // namespace

void MiniGameManager_Cotton::StartMiniGame(std::shared_ptr<Item_Cotton> cotton, std::shared_ptr<Item_Coil> coil) {
    selected_cotton = std::move(cotton);
    selected_coil = std::move(coil);
    gameObject().SetActive(true);
}

int MiniGameManager_Cotton::PieceCount() const { return static_cast<int>(CottonObjectsList.size()); }

float MiniGameManager_Cotton::GenerateCottonQuality() const {
    const int n = PieceCount();
    const int o = selected_coil ? selected_coil->finalOptimalCottonCount : 0;
    pw::Debug::Log("Score_PartCount(100 - 10 * " + std::to_string(o - n) + ")");
    const float partCount = static_cast<float>(std::clamp(110 - 10 * (o - n), 0, 100));
    pw::Debug::Log("Score_PartCount: " + std::to_string(partCount));

    // The origin always counts as an extreme, so a bundle lying off to one side is not centred on itself.
    float top = 0.0f, bottom = 0.0f, right = 0.0f, left = 0.0f;
    for (const auto& piece : CottonObjectsList) {
        if (!piece) continue;
        const pw::Vector3 p = piece->transform().position();
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
        right = std::max(right, p.x);
        left = std::min(left, p.x);
    }
    const float height = std::fabs(bottom) + std::fabs(top);
    pw::Debug::Log("Score_Width(" + std::to_string(height) + " * 100 / " + std::to_string(kFullHeight) + ")");
    const float width = std::clamp(height * 100.0f / kFullHeight, 0.0f, 100.0f);
    pw::Debug::Log("Score_Width: " + std::to_string(width));

    const float cx = (left + right) * 0.5f;
    const float cy = (bottom + top) * 0.5f;
    pw::Debug::Log("Center: x: " + std::to_string(cx) + " y: " + std::to_string(cy));
    const float dx = std::fabs(cx - kTargetX);
    const float dy = std::fabs(cy - kTargetY);
    pw::Debug::Log("Score_Centering(50 - (" + std::to_string(dx) + " * 10)) + (50 - (" + std::to_string(dy) +
                   " * 10))");
    const float centring = std::clamp((50.0f - 10.0f * dx) + (50.0f - 10.0f * dy), 0.0f, 100.0f);
    pw::Debug::Log("Score_Centering: " + std::to_string(centring));

    const float quality = (partCount + width + centring) / 3.0f;
    pw::Debug::Log("FINAL SCORE: " + std::to_string(quality));
    return quality;
}

void MiniGameManager_Cotton::RefreshCottonUses() {
    if (Text_CottonUsesLeft && selected_cotton) Text_CottonUsesLeft->text = std::to_string(selected_cotton->ammount);
}

void MiniGameManager_Cotton::RefreshOptimalCottonCountText() {
    if (!Text_OptimalCottonCount || !selected_coil) return;
    const int left = selected_coil->finalOptimalCottonCount - 1 - PieceCount();
    // Past the optimum the text keeps its last value rather than counting below zero.
    if (left >= 0) Text_OptimalCottonCount->text = std::to_string(left);
}

void MiniGameManager_Cotton::AdjustSpeed(const Data_Skill* skill) {
    if (!skill) return;
    const auto level = static_cast<float>(skill->level);
    yMovementSpeed = level * 0.16666666f + 1.833333f;
    xMovementSpeed = level * 0.44444f + 5.55555f;
}

void MiniGameManager_Cotton::RemapReferences(const pw::CloneMap& map) {
    for (auto& piece : CottonObjectsList) map.Remap(piece);
    map.Remap(Text_CottonUsesLeft);
    map.Remap(Text_OptimalCottonCount);
}
