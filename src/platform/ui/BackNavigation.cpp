#include "platform/ui/BackNavigation.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/UIView.h"

namespace pw {

std::vector<UIView*> BackNavigation::OpenViews() {
    std::vector<UIView*> open;
    for (UIView* view : UIView::All()) {
        if (view->closeOnBack && view->IsVisible() && view->gameObject().activeInHierarchy()) open.push_back(view);
    }
    std::stable_sort(open.begin(), open.end(), [](const UIView* a, const UIView* b) { return a->ShownOrder() > b->ShownOrder(); });
    return open;
}

namespace {

void CloseFront(UIView& view) {
    if (view.onBackAction.Empty()) view.Hide();
    else view.onBackAction.Invoke();
}

} // namespace

void BackNavigation::GoBack() {
    const auto open = OpenViews();
    if (!open.empty()) {
        CloseFront(*open.front());
        return;
    }
    if (!onBack.Empty()) {
        onBack.Invoke();
        return;
    }
    if (backScreen >= 0) SceneManager::LoadScene(backScreen);
}

bool BackNavigation::HandleBackKey() {
    if (const auto open = OpenViews(); !open.empty() && !open.front()->onBackAction.Empty()) {
        open.front()->onBackAction.Invoke();
        return true;
    }
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
        for (const auto& root : scene->RootObjects()) {
            if (root->IsDestroyed()) continue;
            for (BackNavigation* back : root->GetComponentsInChildren<BackNavigation>()) {
                if (!back->enabled()) continue;
                back->GoBack();
                return true;
            }
        }
    }
    return false;
}

} // namespace pw
