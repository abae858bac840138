#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Theme.h"

namespace pw {

class Image;

// A burst from the middle of its object: a ring of light swells and fades while confetti flies
// out, falls and fades over `seconds`, then everything hides. The pieces are made on the first Play and take no taps. Their paths come from a fixed
// seed, so every burst (and every screenshot of one) looks the same.
class CelebrationBurst final : public ComponentOf<CelebrationBurst> {
public:
    int pieceCount = 56;
    float seconds = 1.6f;
    // Launch speed range in canvas units per second, and the fall's pull.
    float minSpeed = 380.0f;
    float maxSpeed = 900.0f;
    float gravity = 1100.0f;
    // The ring's widest diameter.
    float flashSize = 440.0f;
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
    std::vector<Image*> Images() const;

    std::vector<Piece> pieces_;
    Ref<Image> flash_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

} // namespace pw
