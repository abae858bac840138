/*
 * Decides what one back action closes. Handlers pushed by owners and open views carry order
 * numbers, and CloseTopPopup runs whichever has the highest. Only when no pop-up takes the action
 * do GoBack and HandleBackKey turn to the page.
 */
#include "platform/ui/BackNavigation.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/UIView.h"

namespace pw {
namespace {

struct Handler {
    Ref<Component> owner;
    std::uint64_t order = 0;
    std::function<void()> onBack;
};

std::vector<Handler>& Handlers() {
    static std::vector<Handler> handlers;
    return handlers;
}

void CloseView(UIView& view) {
    // Listeners replace the default Hide, so they must hide the view themselves if it is to close.
    if (view.onBackAction.Empty()) view.Hide();
    else view.onBackAction.Invoke();
}

} // namespace

std::uint64_t BackNavigation::NextShownOrder() {
    // The first number handed out is 1, so 0 stays below every shown order.
    static std::uint64_t counter = 0;
    return ++counter;
}

void BackNavigation::Push(Component& owner, std::function<void()> onBackAction) {
    // Leaves one handler per owner, and pushing again takes a fresh number: an owner at 4 may
    // return at 9, above what was shown in between.
    Remove(owner);
    Handlers().push_back(Handler{Ref<Component>(&owner), NextShownOrder(), std::move(onBackAction)});
}

void BackNavigation::Remove(const Component& owner) {
    std::erase_if(Handlers(), [&](const Handler& h) {
        const Component* target = h.owner.Get();
        // Handlers of destroyed owners are cleared out along the way.
        return !target || target == &owner;
    });
}

std::vector<UIView*> BackNavigation::OpenViews() {
    std::vector<UIView*> open;
    for (UIView* view : UIView::All()) {
        if (view->closeOnBack && view->IsVisible() && view->gameObject().activeInHierarchy()) open.push_back(view);
    }
    // Orders 3, 7, 5 come out as 7, 5, 3.
    std::stable_sort(open.begin(), open.end(), [](const UIView* a, const UIView* b) { return a->ShownOrder() > b->ShownOrder(); });
    return open;
}

bool BackNavigation::CloseTopPopup() {
    // Must come first, as the loop dereferences each owner.
    std::erase_if(Handlers(), [](const Handler& h) { return !h.owner; });
    const Handler* top = nullptr;
    for (const Handler& h : Handlers()) {
        if (h.owner->IsActiveAndEnabled() && (!top || h.order > top->order)) top = &h;
    }
    const auto open = OpenViews();
    UIView* view = open.empty() ? nullptr : open.front();
    // With a handler at 6 and a view at 4, the handler runs and the view stays open for the next
    // back action.
    if (top && (!view || top->order > view->ShownOrder())) {
        // The handler may push or remove handlers; call a copy.
        const std::function<void()> onBack = top->onBack;
        // Running a handler does not take it off the stack; it answers again until its owner calls
        // Remove.
        onBack();
        return true;
    }
    if (!view) return false;
    CloseView(*view);
    return true;
}

void BackNavigation::GoBack() {
    if (CloseTopPopup()) return;
    if (!onBack.Empty()) {
        onBack.Invoke();
        return;
    }
    if (backScreen >= 0) SceneManager::LoadScene(backScreen);
}

bool BackNavigation::HandleBackKey() {
    if (CloseTopPopup()) return true;
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
        for (const auto& root : scene->RootObjects()) {
            if (root->IsDestroyed()) continue;
            for (BackNavigation* back : root->GetComponentsInChildren<BackNavigation>()) {
                if (!back->enabled()) continue;
                back->GoBack();
                // The key counts as taken even if GoBack had neither listeners nor a screen to
                // load.
                return true;
            }
        }
    }
    return false;
}

} // namespace pw
