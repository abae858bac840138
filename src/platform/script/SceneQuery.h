#pragma once

#include <string>

namespace pw {

class GameObject;

// Finds objects of the loaded screens by name or by a path A/B/C, depth first in hierarchy order,
// the lasting objects after the screen's own.
class SceneQuery final {
public:
    // The first active match, else the first inactive one, else null.
    static GameObject* Find(const std::string& path);
};

} // namespace pw
