#pragma once

#include "screens/GameData.h"

namespace pw {
class Button;
class GameObject;
}

// The cloud saves of the settings page: a row on the page ("Button_CloudSaves") that opens a card
// above the pages ("Window_CloudSaves"), which the back action closes.
class CloudSavesWindow final {
public:
    static constexpr float kRowTop = 608.0f;
    static constexpr float kRowHeight = 72.0f;

    // The row on the settings page, placed below its other rows.
    static pw::Button& BuildRow(pw::GameObject& settingsPage);
    // The card on `canvas`, which `row` opens.
    static void Build(pw::GameObject& canvas, const GameData& data, pw::Button& row);
};
