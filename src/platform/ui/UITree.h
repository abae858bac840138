#pragma once

#include <vector>

#include "platform/ui/UIGeometry.h"

namespace pw {

class Canvas;
class GameObject;

// One shown UI object as laid out this moment.
struct UINode {
    GameObject* object = nullptr;
    UISpace space;
    Rect rect;                 // on the canvas
    Rect clip;                 // what the scroll views above leave visible
    float alpha = 1.0f;        // product of the canvas groups above (and of disabled buttons' content)
    bool interactable = true;  // no non-interactable canvas group above
    bool blocksRaycasts = true;
};

// Walks the shown UI of the loaded screens in drawing order: canvases by sorting order, each in
// hierarchy order (parents before children, earlier siblings first), so later nodes lie on top.
class UITree final {
public:
    class Visitor {
    public:
        virtual ~Visitor() = default;
        virtual void Enter(const UINode& node) = 0;
        virtual void Exit(const UINode& /*node*/) {}
    };

    static std::vector<Canvas*> Canvases();
    static void Walk(Visitor& visitor);
    static std::vector<UINode> Nodes();
    // The topmost node at `point` that takes taps: a raycast graphic or a control, inside its clip
    // and not under a group that lets taps through nor inside a banner or toast.
    static const UINode* Hit(const std::vector<UINode>& nodes, Vector2 point);
    static bool Find(const GameObject& object, UINode& out);
    // Whether the object acts on a press: a button, an interactable slider, a scroll view or a
    // pointer handler; with barsToo also a slider that only shows a value (it still takes the tap).
    static bool IsControl(const GameObject& object, bool barsToo = false);
};

} // namespace pw
