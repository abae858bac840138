#include "guidance/TutorialPopupYield.h"

#include <algorithm>

#include "guidance/TutorialManager.h"
#include "platform/ui/UIView.h"

void TutorialPopupYield::Update() {
    TutorialManager* t = tutorial.Get();
    pw::UIView* cloud = t ? t->Window_Cloud.Get() : nullptr;
    // Only a stage on its way to the player makes the search worth a frame.
    if (!cloud || !t->ShownStage()) return;
    const std::vector<pw::UIView*> views = pw::UIView::Active();
    const bool popupOpen = std::any_of(views.begin(), views.end(), [cloud](const pw::UIView* view) {
        return view != cloud && view->closeOnBack && view->IsVisible();
    });
    if (popupOpen && cloud->IsVisible()) cloud->Hide(false);
    else if (!popupOpen && !cloud->IsVisible()) cloud->Show();
}
