#pragma once

#include "platform/runtime/Ref.h"
#include "screens/GameData.h"

namespace pw {
class GameObject;
class Transform;
}
class UIView_Collectibles;

// The collections page's body: a list that scrolls down, one card per recipe the player holds, with
// its requirements, its reward and its claim button, or a line saying how to get one.
struct CollectionsPage {
    pw::Ref<UIView_Collectibles> view;
    pw::Ref<pw::GameObject> emptyWarning;

    // Fills `parent` (a page frame about 500 wide); claims pay through the view's `ui_reward`, set
    // once the home's reward window exists.
    static CollectionsPage Build(pw::Transform& parent, const GameData& data);
    // Shows the player's recipes as they stand now; the page calls it whenever it opens.
    void Refresh() const;
};
