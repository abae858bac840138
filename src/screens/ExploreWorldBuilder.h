#pragma once

namespace pw {
class GameObject;
}
class ExploreWorldLayout;

// Turns the authored worlds into what a map screen instantiates: the world templates (registered
// under the paths the maps name) and the dropped collectible's template. A copied world is wired
// anew, since wiring names the copy's own objects.
class ExploreWorldBuilder final {
public:
    // Every world of the content, built and registered; kept inactive.
    static void RegisterWorlds();
    static pw::GameObject& BuildWorldTemplate(const ExploreWorldLayout& layout);
    // The tappable collectible that a drop shows on its object; kept inactive.
    static pw::GameObject& BuildCollectibleTemplate();
    // Each object's tap sound, and each character's states playing the animation of the same name.
    static void WireWorld(pw::GameObject& world);
};
