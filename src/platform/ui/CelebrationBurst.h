#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Theme.h"

namespace pw {

class Image;

// A burst of confetti from the middle of its object: pieces fly out, fall and fade over `seconds`,
// then hide. The pieces are made on the first Play and take no taps. Their paths come from a fixed
// seed, so every burst (and every screenshot of one) looks the same.
class CelebrationBurst final : public ComponentOf<CelebrationBurst> {
public:
    int pieceCount = 40;
    float seconds = 1.4f;
    // Launch speed range in canvas units per second, and the fall's pull.
    float minSpeed = 260.0f;
    float maxSpeed = 620.0f;
    float gravity = 720.0f;
    std::vector<Color> colors{Theme::Gold, Theme::Accent, Theme::Secondary, Theme::Success, Theme::Text};

    void Play();
    bool IsPlaying() const { return playing_; }
    // 0 at the start, 1 at the end of the burst.
    float Progress() const;

    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    struct Piece {
        Ref<Image> image;
        Vector2 velocity;
        Color color;
    };

    void MakePieces();
    void Place(float t);
    void Hide();

    std::vector<Piece> pieces_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

} // namespace pw
