/*
 * Throws confetti and a swelling flash from the centre of its object. The first Play builds the
 * images; later ones show the same images again. Update advances the clock, and Place computes the
 * whole picture from the elapsed time until Hide ends the burst.
 */
#include "platform/ui/CelebrationBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"

namespace pw {
namespace {

// A fixed seed gives the same scatter on every run for the same settings.
constexpr std::uint32_t kSeed = 20240611u;

} // namespace

void CelebrationBurst::Play() {
    // Built once, so a changed piece count, speed range or colour list has no effect after this.
    if (pieces_.empty()) MakePieces();
    elapsed_ = 0.0f;
    playing_ = true;
    for (Image* image : Images()) image->gameObject().SetActive(true);
    Place(0.0f);
}

float CelebrationBurst::Progress() const { return playing_ ? std::clamp(elapsed_ / seconds, 0.0f, 1.0f) : 1.0f; }

void CelebrationBurst::MakePieces() {
    Image& flash = UIBuilder::CreatePanel(transform(), "Burst_Flash", Theme::Gold, flashSize * 0.5f);
    flash.raycastTarget = false;
    RectTransform::Of(flash.gameObject()).Place({0.5f, 0.5f}, {flashSize, flashSize});
    flash_ = Ref<Image>(&flash);
    SeededRandomSource random(kSeed);
    for (int i = 0; i < pieceCount; ++i) {
        // Spread round the circle evenly, with a little jitter, and a lean upwards so that the
        // confetti rises before it falls.
        const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + random.Range(0.0f, 0.8f)) /
                            static_cast<float>(pieceCount);
        const float speed = random.Range(minSpeed, maxSpeed);
        // Negative y is up. A speed of 500 straight to the side gives (500, -320), and straight
        // down only 80.
        const Vector2 velocity{std::cos(angle) * speed, std::sin(angle) * speed * 0.8f - 320.0f};
        // Pieces 0, 3, 6 and so on are squares, the others strips.
        const bool strip = i % 3 != 0;
        const Vector2 size = strip ? Vector2{12.0f, 22.0f} : Vector2{16.0f, 16.0f};
        const Color color = colors.empty() ? Theme::Gold : colors[static_cast<std::size_t>(i) % colors.size()];
        Image& image = UIBuilder::CreatePanel(transform(), "Confetti_" + std::to_string(i), color, strip ? 3.0f : 7.0f);
        image.raycastTarget = false;
        RectTransform::Of(image.gameObject()).Place({0.5f, 0.5f}, size);
        pieces_.push_back({Ref<Image>(&image), velocity, color});
    }
}

void CelebrationBurst::Place(float t) {
    // The ring swells over the first third of the burst and is gone by its end.
    if (Image* flash = flash_.Get()) {
        // For a burst of 3 seconds, t = 0.5 gives grow 0.5: scale 0.6 and alpha 0.15.
        const float grow = std::clamp(t / (seconds / 3.0f), 0.0f, 1.0f);
        flash->gameObject().transform().localScale = Vector3{1, 1, 1} * (0.2f + 0.8f * grow);
        flash->color = {Theme::Gold.r, Theme::Gold.g, Theme::Gold.b, 0.3f * (1.0f - grow)};
    }
    // Full opacity for the first 60 percent: a burst of 2 seconds starts to fade at 1.2 and is at
    // half by 1.6.
    const float fade = std::clamp((seconds - t) / (seconds * 0.4f), 0.0f, 1.0f);
    for (const Piece& p : pieces_) {
        Image* image = p.image.Get();
        if (!image) continue;
        // Computed from t rather than added up per frame, so the path does not depend on frame
        // rate. With an upward speed of 320 and gravity 800, a piece peaks 64 units up at 0.4
        // seconds.
        RectTransform::Of(image->gameObject()).anchoredPosition = {p.velocity.x * t, p.velocity.y * t + 0.5f * gravity * t * t};
        image->color = {p.color.r, p.color.g, p.color.b, p.color.a * fade};
    }
}

void CelebrationBurst::Update() {
    if (!playing_) return;
    // Unscaled time keeps the burst moving when game time is slowed or paused.
    elapsed_ += Time::UnscaledDeltaTime();
    if (elapsed_ >= seconds) Hide();
    else Place(elapsed_);
}

// Ends the burst, so enabling the object again does not resume it halfway.
void CelebrationBurst::OnDisable() { Hide(); }

void CelebrationBurst::Hide() {
    playing_ = false;
    for (Image* image : Images()) image->gameObject().SetActive(false);
}

std::vector<Image*> CelebrationBurst::Images() const {
    std::vector<Image*> images;
    if (Image* flash = flash_.Get()) images.push_back(flash);
    for (const Piece& p : pieces_) {
        // Images destroyed elsewhere are skipped.
        if (Image* image = p.image.Get()) images.push_back(image);
    }
    return images;
}

void CelebrationBurst::RemapReferences(const CloneMap& map) {
    // Points a clone's references at its own images; otherwise it would move those of the object
    // it was copied from.
    map.Remap(flash_);
    for (Piece& p : pieces_) map.Remap(p.image);
}

} // namespace pw
