#pragma once

#include <functional>
#include <string>

#include "screens/GameData.h"

namespace pw {
class Scene;
}
class BasicSceneManager;

// How every screen starts: its first object carries the one BasicSceneManager, tied to the save
// system, and only then is the screen itself built around it. A screen's builder takes that start-up
// object, so no screen, however new, can be built that forgets to save on losing focus or to load on
// gaining it.
class ScreenStartup final {
public:
    using Builder = std::function<void(pw::Scene&, const GameData&, BasicSceneManager&)>;

    // Registers the screen under its build index; loading it runs the start-up, then `build`.
    static void Register(int buildIndex, std::string name, const GameData& data, Builder build);
};
