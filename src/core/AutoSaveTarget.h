#pragma once

// What the screens' start-up calls on focus changes: the save system loads on gaining focus and
// saves on losing it (each does nothing while its own switch is off).
class AutoSaveTarget {
public:
    virtual ~AutoSaveTarget() = default;
    virtual void AutoLoad() = 0;
    virtual void AutoSave() = 0;
};
