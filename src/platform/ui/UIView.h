#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/ui/Easing.h"

namespace pw {

enum class ViewAnimation { None, Fade, Scale, Slide };
enum class SlideEdge { Left, Right, Top, Bottom };

struct ViewTransition {
    ViewAnimation animation = ViewAnimation::Fade;
    float duration = 0.25f;
    Ease ease = Ease::OutCubic;
    // Where a slide comes from or goes to: a whole canvas length beyond that edge.
    SlideEdge edge = SlideEdge::Bottom;
};

// A named view: a panel shown and hidden with its animation, in unscaled time (it moves while the
// game is paused). Hidden means its object is inactive. It is found by its name (the object's name
// unless viewName is set); onShown runs once it stands fully shown, onHidden once it has gone.
// With autoHideSeconds it hides itself that long after it has shown (pop-ups). An open view with
// closeOnBack is on the back action's stack of pop-ups (see BackNavigation) by being shown.
class UIView final : public ComponentOf<UIView> {
public:
    std::string viewName;
    ViewTransition showTransition;
    ViewTransition hideTransition{ViewAnimation::Fade, 0.2f, Ease::InQuad, SlideEdge::Bottom};
    float autoHideSeconds = 0.0f;
    bool closeOnBack = true;
    // A window whose own close does more than hide it (a reward window that chains to the next
    // level, a dialog that puts its list back) takes the back action here instead of being hidden.
    CallbackList<> onBackAction;
    CallbackList<> onShown;
    CallbackList<> onHidden;

    const std::string& ViewName() const;
    // Shown or on its way in (not while it hides).
    bool IsVisible() const;
    bool IsAnimating() const { return phase_ == Phase::Showing || phase_ == Phase::Hiding; }
    void Show(bool animate = true);
    void Hide(bool animate = true);
    // A shown view with autoHideSeconds stays that long again from now (a pop-up whose content was
    // just renewed); nothing while it hides.
    void RestartAutoHide();
    // Ordinal of the last Show: the back action closes the highest.
    std::uint64_t ShownOrder() const { return shownOrder_; }

    // A view of the loaded screens by name, shown or hidden; null when there is none.
    static UIView* Find(std::string_view name);
    static std::vector<UIView*> All();
    // The views whose objects are active in the hierarchy now (shown, or on their way in or out);
    // kept as they are enabled and disabled, so asking every frame costs no search of the screens.
    static std::vector<UIView*> Active();
    // Shows or hides `object` through its named view, with the view's animation and back handling,
    // or by its active flag when it has none.
    static void ShowOn(GameObject& object);
    static void HideOn(GameObject& object);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Phase { Rest, Showing, Hiding };

    void Begin(Phase phase);
    // `shown`: 0 = gone, 1 = fully shown.
    void Apply(const ViewTransition& transition, float shown);
    void ApplyLevel();
    void Finish();

    Phase phase_ = Phase::Rest;
    // Linear progress of the animation, 0 = gone, 1 = shown; an interrupted animation turns back
    // from where it stands.
    float level_ = 1.0f;
    float shownFor_ = 0.0f;
    Vector3 restScale_;
    Vector2 restPosition_;
    std::uint64_t shownOrder_ = 0;
};

} // namespace pw
