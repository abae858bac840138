#pragma once

#include "platform/runtime/Ref.h"
#include "screens/GameData.h"

namespace pw {
class Transform;
}
class SpinManager;

// The daily spin's page body: the strip of reward tiles with its pointer, the won reward, the
// countdown to the next free spin and the spin buttons.
struct SpinPage {
    pw::Ref<SpinManager> manager;

    // Fills `parent` (a page frame about 500 wide and 600 high); the caller runs SetUp when the page
    // is shown.
    static SpinPage Build(pw::Transform& parent, const GameData& data);
};
