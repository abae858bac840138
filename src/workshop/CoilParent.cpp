/*
 * Builds the on-screen row of circles for the coil in item_coil and keeps them in AllCircles,
 * which tinting and removal then walk. Both item_coil and Template_Coil must be set before
 * SpawnCoil, which otherwise does nothing. A tint reaches only the circles present at that moment,
 * so it has to follow the spawn.
 */
#include "workshop/CoilParent.h"

#include "core/Item_Coil.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"

namespace {

void PlaceArea(pw::Transform& area, pw::Vector2 position, pw::Vector2 size) {
    area.localPosition = {position.x, position.y, 0.0f};
    area.localScale = {size.x, size.y, 0.0f};
}

} // namespace

void CoilParent::SpawnCoil() {
    if (!item_coil || !Template_Coil) return;
    const int n = static_cast<int>(item_coil->circleHeights.size());
    // Integer division centres an odd count: 5 wraps give start -3 and steps -2 to 2. An even
    // count sits half a step to the right: 6 wraps give steps -2 to 3.
    const int start = -((n + 1) / 2);
    for (int i = 0; i < n; ++i) {
        pw::GameObject& circle = pw::GameObject::Instantiate(*Template_Coil, &transform());
        circle.SetActive(true);
        AllCircles.emplace_back(&circle);
        if (auto* sprite = circle.GetComponent<pw::SpriteRenderer>()) sprite->sprite = item_coil->image_coilSide;
        circle.transform().localPosition = {static_cast<float>(start + i + 1) * item_coil->coilOffset,
                                            item_coil->circleHeights[static_cast<std::size_t>(i)], 0.0f};
        pw::Transform& t = circle.transform();
        if (t.childCount() > 0) PlaceArea(*t.GetChild(0), item_coil->CollUp_Pos, item_coil->CollUp_Size);
        if (t.childCount() > 1) PlaceArea(*t.GetChild(1), item_coil->CollDown_Pos, item_coil->CollDown_Size);
    }
}

void CoilParent::DestroyCoil() {
    for (auto it = AllCircles.rbegin(); it != AllCircles.rend(); ++it) {
        // A circle may already have been destroyed elsewhere, so the reference is tested first.
        if (*it) pw::GameObject::Destroy(it->Get());
    }
    AllCircles.clear();
}

void CoilParent::SetColor_1() { Tint(color1); }
void CoilParent::SetColor_2() { Tint(color2); }

void CoilParent::Tint(pw::Color color) {
    for (const auto& circle : AllCircles) {
        if (!circle) continue;
        if (auto* sprite = circle->GetComponent<pw::SpriteRenderer>()) sprite->color = color;
    }
}

void CoilParent::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Template_Coil);
    for (auto& circle : AllCircles) map.Remap(circle);
}
