#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

class Item_Coil;

namespace pw {
class GameObject;
}

// Draws a finished coil from the heights its wraps were twisted at: one circle per wrap, each with
// an upper and a lower contact area that the cotton must not touch.
class CoilParent final : public pw::ComponentOf<CoilParent> {
public:
    std::shared_ptr<Item_Coil> item_coil;
    // One circle: a sprite renderer, and as its first two children the upper and the lower contact area.
    pw::Ref<pw::GameObject> Template_Coil;
    std::vector<pw::Ref<pw::GameObject>> AllCircles;
    // The tint while the cotton is laid, and while it is moved.
    pw::Color color1{1.0f, 1.0f, 1.0f, 1.0f};
    pw::Color color2{1.0f, 1.0f, 1.0f, 1.0f};

    // Adds a full set of circles; an earlier set stays until DestroyCoil.
    void SpawnCoil();
    void DestroyCoil();
    void SetColor_1();
    void SetColor_2();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void Tint(pw::Color color);
};
