#pragma once

#include "platform/runtime/Ref.h"
#include "screens/GameData.h"

namespace pw {
class Transform;
}
class RepUI;
class TimeEvent;

// The level badge for the top bar: level number, XP bar and the XP-boost pill with its countdown. The
// badge also runs the boost's countdown, so the shop starts a bought boost through `level`.
struct RepBadgePage {
    pw::Ref<RepUI> level;
    pw::Ref<TimeEvent> boostCountdown;

    // Fills `parent`; laid out for a strip about 64 high and 120 or more wide.
    static RepBadgePage Build(pw::Transform& parent, const GameData& data);
};
