#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Ref.h"
#include "screens/GameData.h"

class C_UIWindow;
class Slot_MapView;

namespace pw {
class Transform;
}

// The map list of the home screen, opened from the garage's gate: one entry per map whose screen
// this build has, with its icon, title and lock state; a tap on a playable map starts it.
class MapSelectionPage final {
public:
    struct Entries {
        std::vector<pw::Ref<Slot_MapView>> slots;
    };

    // Builds the list inside `parent` (the page's body); `pageWindow` fills it and redraws every
    // entry each time the page opens, since rewards unlock maps during the run.
    static std::shared_ptr<Entries> Build(pw::Transform& parent, const GameData& data, C_UIWindow& pageWindow);
};
