#pragma once

#include <string>

namespace pw {
class GameObject;
}

class ItemFactsPanel;
class FactsManager;

// Lays out an item's facts panel in the game's look inside `root` (which it fills): the name and the
// price on top, the three performance chips, then `textLines` lines of the item's kind. The fields are
// handed to `panel`, which may be any panel kind (the shop's, the vape inventory's).
class FactsPanelBuilder final {
public:
    // The height the panel needs for `textLines` lines.
    static float Height(int textLines = 4);
    static void Build(pw::GameObject& root, ItemFactsPanel& panel, int textLines = 4);
    // The simple panel inside `root` (which it fills): the picture of the selected item beside
    // `groups` titled lines, and `hint` in their place while no item is selected. The panel's open
    // and close lists show one or the other.
    static void BuildSimple(pw::GameObject& root, FactsManager& panel, const std::string& hint, int groups = 2);
};
