/*
 * Animates views in and out and keeps the list of enabled ones. Show and Hide set a phase through
 * Begin, Update moves level_ towards 1 or 0, ApplyLevel turns it into alpha, scale or position,
 * and Finish restores the rest pose and runs the callbacks. The rest pose is captured only when an
 * animation starts from Phase::Rest, and the later poses are computed from it. Lookup by name
 * searches the scenes, while Active reads the list that OnEnable and OnDisable maintain.
 */
#include "platform/ui/UIView.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/BackNavigation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace pw {
namespace {

// Checked handles: a view gone without its OnDisable reads as null and is dropped.
std::vector<Ref<UIView>>& ActiveViews() {
    static std::vector<Ref<UIView>> views;
    return views;
}

// Adds the group on first need, so a view can fade and block taps without having been set up with
// one.
CanvasGroup& GroupOf(GameObject& object) {
    if (auto* g = object.GetComponent<CanvasGroup>()) return *g;
    return object.AddComponent<CanvasGroup>();
}

} // namespace

// Returns a copy, so a caller may hide views while going through it even though OnDisable erases
// from the underlying list.
std::vector<UIView*> UIView::Active() {
    std::vector<UIView*> out;
    std::erase_if(ActiveViews(), [](const Ref<UIView>& view) { return !view; });
    for (const Ref<UIView>& view : ActiveViews()) out.push_back(view.Get());
    return out;
}

void UIView::OnEnable() {
    std::vector<Ref<UIView>>& views = ActiveViews();
    if (std::none_of(views.begin(), views.end(), [this](const Ref<UIView>& v) { return v.Get() == this; })) views.emplace_back(this);
}

void UIView::OnDisable() {
    std::erase_if(ActiveViews(), [this](const Ref<UIView>& v) { return !v || v.Get() == this; });
}

const std::string& UIView::ViewName() const { return viewName.empty() ? gameObject().name : viewName; }

bool UIView::IsVisible() const { return gameObject().activeSelf() && phase_ != Phase::Hiding; }

// Includes views on inactive objects. The active scene comes first, so when two views share a
// name, Find returns the one from there.
std::vector<UIView*> UIView::All() {
    std::vector<UIView*> out;
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
        for (const auto& root : scene->RootObjects()) {
            if (root->IsDestroyed()) continue;
            for (UIView* view : root->GetComponentsInChildren<UIView>(true)) out.push_back(view);
        }
    }
    return out;
}

void UIView::ShowOn(GameObject& object) {
    if (UIView* view = object.GetComponent<UIView>()) view->Show();
    else object.SetActive(true);
}

void UIView::HideOn(GameObject& object) {
    if (UIView* view = object.GetComponent<UIView>()) view->Hide();
    else object.SetActive(false);
}

UIView* UIView::Find(std::string_view name) {
    for (UIView* view : All()) {
        if (view->ViewName() == name) return view;
    }
    return nullptr;
}

void UIView::Begin(Phase phase) {
    GameObject& object = gameObject();
    // An interrupted animation leaves the object in a halfway pose, which must not be taken for
    // its rest pose. Hiding a view whose scale-in stands at half size would otherwise make that
    // half size permanent.
    if (phase_ == Phase::Rest) {
        restScale_ = object.transform().localScale;
        if (const auto* rect = object.GetComponent<RectTransform>()) restPosition_ = rect->anchoredPosition;
    }
    phase_ = phase;
    shownFor_ = 0.0f;
    // A view on its way out no longer takes taps.
    GroupOf(object).blocksRaycasts = phase == Phase::Showing;
}

void UIView::Show(bool animate) {
    GameObject& object = gameObject();
    // A view already shown or coming in keeps its place in the back order and its running
    // animation.
    if (object.activeSelf() && phase_ != Phase::Hiding) return;
    shownOrder_ = BackNavigation::NextShownOrder();
    // An inactive view starts from nothing. One caught while hiding keeps level_ and turns back:
    // from 0.4 with a duration of 0.25 s it needs another 0.15 s.
    if (!object.activeSelf()) {
        phase_ = Phase::Rest;
        level_ = 0.0f;
    }
    Begin(Phase::Showing);
    object.SetActive(true);
    // A zero duration has to end here, because Update divides by it.
    if (!animate || showTransition.animation == ViewAnimation::None || showTransition.duration <= 0.0f) {
        level_ = 1.0f;
        Finish();
        return;
    }
    // Sets the opening pose at once; otherwise the view could be drawn at its rest pose before the
    // next Update.
    ApplyLevel();
}

void UIView::Hide(bool animate) {
    GameObject& object = gameObject();
    if (!object.activeSelf()) return;
    // A second Hide does not restart the animation, but Hide(false) during one still ends it
    // immediately.
    if (phase_ != Phase::Hiding) Begin(Phase::Hiding);
    if (!animate || hideTransition.animation == ViewAnimation::None || hideTransition.duration <= 0.0f) {
        level_ = 0.0f;
        Finish();
        return;
    }
    ApplyLevel();
}

void UIView::RestartAutoHide() {
    if (phase_ != Phase::Hiding) shownFor_ = 0.0f;
}

void UIView::ApplyLevel() {
    // Hiding eases its own progress, 1 - level_, and converts back. With a quadratic ease-in,
    // level_ 0.75 is progress 0.25, eased 0.0625, so 0.9375 is still shown.
    if (phase_ == Phase::Showing) Apply(showTransition, Easing::Evaluate(showTransition.ease, level_));
    else Apply(hideTransition, 1.0f - Easing::Evaluate(hideTransition.ease, 1.0f - level_));
}

// Writes alpha, scale and position each time, also those this animation does not use, so a change
// from a scale to a fade midway leaves no remnant of the first.
void UIView::Apply(const ViewTransition& transition, float shown) {
    GameObject& object = gameObject();
    GroupOf(object).alpha = transition.animation == ViewAnimation::Fade ? shown : 1.0f;
    object.transform().localScale = transition.animation == ViewAnimation::Scale ? restScale_ * shown : restScale_;
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    Vector2 away;
    if (transition.animation == ViewAnimation::Slide) {
        const Vector2 size = Canvas::kReferenceSize;
        switch (transition.edge) {
        case SlideEdge::Left: away = {-size.x, 0.0f}; break;
        case SlideEdge::Right: away = {size.x, 0.0f}; break;
        case SlideEdge::Top: away = {0.0f, -size.y}; break;
        case SlideEdge::Bottom: away = {0.0f, size.y}; break;
        }
    }
    // Canvas y grows downwards. At shown 0.25 a slide from the bottom stands three quarters of the
    // canvas height below its rest position.
    rect->anchoredPosition = restPosition_ + away * (1.0f - shown);
}

void UIView::Finish() {
    const Phase finished = phase_;
    // Back to Rest before the callbacks run, so that one of them may call Show or Hide again. The
    // full pose is restored even after hiding, since the next Begin reads it as the rest pose.
    phase_ = Phase::Rest;
    Apply(showTransition, 1.0f);
    GroupOf(gameObject()).blocksRaycasts = true;
    shownFor_ = 0.0f;
    if (finished == Phase::Hiding) {
        gameObject().SetActive(false);
        onHidden.Invoke();
    } else {
        onShown.Invoke();
    }
}

void UIView::Update() {
    const float dt = Time::UnscaledDeltaTime();
    switch (phase_) {
    case Phase::Rest:
        // Counts from the moment the view stands fully shown, as Finish zeroes shownFor_; the time
        // of the show animation is not included.
        if (autoHideSeconds > 0.0f && (shownFor_ += dt) >= autoHideSeconds) Hide();
        return;
    case Phase::Showing:
        // With a duration of 0.25 s and frames of 0.05 s, each frame adds 0.2.
        level_ += dt / showTransition.duration;
        break;
    case Phase::Hiding:
        level_ -= dt / hideTransition.duration;
        break;
    }
    // Frame times do not add up to a duration exactly; a hair short of the end counts as the end.
    constexpr float kEndSlack = 1e-4f;
    if ((phase_ == Phase::Showing && level_ >= 1.0f - kEndSlack) || (phase_ == Phase::Hiding && level_ <= kEndSlack)) {
        level_ = phase_ == Phase::Showing ? 1.0f : 0.0f;
        Finish();
        return;
    }
    ApplyLevel();
}

} // namespace pw
