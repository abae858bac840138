/*
 * Draws the enabled world objects through the main camera, from back to front. SortedDrawables
 * gathers and orders them anew on each call, and Draw walks that list. Without a main camera Draw
 * does nothing, and Background returns false and leaves `out` untouched.
 */
#include "platform/gfx/WorldRenderer.h"

#include <algorithm>

#include "platform/gfx/Camera.h"
#include "platform/gfx/WorldDrawable.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

namespace pw {

std::vector<WorldDrawable*> WorldRenderer::SortedDrawables() {
    std::vector<WorldDrawable*> drawables;
    // The persistent scene is gathered first, and the stable sort keeps that order for ties, so
    // its drawables end up behind equal ones of the active scene.
    for (Scene* scene : {&SceneManager::PersistentScene(), &SceneManager::ActiveScene()}) {
        for (const auto& root : scene->RootObjects()) {
            for (WorldDrawable* d : root->GetComponentsInChildren<WorldDrawable>()) {
                if (d->enabled()) drawables.push_back(d);
            }
        }
    }
    const Vector3 axis = Application::TransparencySortAxis();
    // Projects the position onto the axis: with axis (0, 1, 0), an object at y = 5 is drawn before
    // one at y = 2.
    auto depth = [&](const WorldDrawable* d) {
        const Vector3 p = d->transform().position();
        return p.x * axis.x + p.y * axis.y + p.z * axis.z;
    };
    std::stable_sort(drawables.begin(), drawables.end(), [&](const WorldDrawable* a, const WorldDrawable* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return depth(a) > depth(b);
    });
    return drawables;
}

bool WorldRenderer::Background(Color& out) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    out = camera->backgroundColor;
    return true;
}

void WorldRenderer::Draw(Renderer& renderer) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    for (WorldDrawable* d : SortedDrawables()) d->Draw(renderer, *camera);
}

} // namespace pw
