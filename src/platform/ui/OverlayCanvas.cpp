/*
 * Builds an overlay's canvas the first time it is wanted and then switches it on and off; a canvas
 * rebuilt while shown_ is still true does not count as appearing.
 */
#include "platform/ui/OverlayCanvas.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/UIBuilder.h"

namespace pw {

bool OverlayCanvas::Sync(bool wanted, const std::function<void(GameObject& root)>& build) {
    if (!wanted) {
        if (GameObject* root = root_.Get()) root->SetActive(false);
        shown_ = false;
        return false;
    }
    if (!root_) {
        GameObject& root = UIBuilder::CreateCanvas(name_, sortingOrder_);
        root.MarkDontDestroyOnLoad();
        root_ = Ref<GameObject>(&root);
        build(root);
    }
    const bool appeared = !shown_;
    shown_ = true;
    root_->SetActive(true);
    return appeared;
}

} // namespace pw
