#pragma once

#include <string>

#include "platform/runtime/MathTypes.h"

namespace pw {

enum class ScriptOp {
    Tap, Press, Release, Hold, Drag, Wait, Frames, KeyBack, FocusLose, FocusGain,
    ExpectText, ExpectActive, ExpectInteractable, ExpectValue, ExpectEvent, ExpectOpened, Screenshot, Quit,
};

// Where a pointer command acts: a named object (found when the command runs) or a canvas point.
struct ScriptTarget {
    std::string name;
    Vector2 point;

    bool IsPoint() const { return name.empty(); }
};

// One parsed line of a play script.
struct ScriptCommand {
    int line = 0;
    std::string source;
    ScriptOp op = ScriptOp::Quit;
    ScriptTarget target;
    Vector2 to;
    double seconds = 0.0;
    long long count = 0;
    std::string text;
    bool flag = false;
    double number = 0.0;
};

} // namespace pw
