/*
 * Mirrors the native dialogs' current alert and list of toasts into UI objects, by comparing them
 * on each Sync with what the shared OverlayState says is already displayed. Nothing is built until
 * there is something to show, and the state is reset when the canvas has gone. The alert is
 * handled first and alone decides the return value; toasts then take turns, one at a time. Button
 * presses go back to NativeDialogs by index, and the panel itself changes only in Sync.
 */
#include "platform/ui/PlatformOverlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Time.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/MessageBand.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"

namespace pw {
namespace {

struct OverlayState {
    Ref<GameObject> root;
    Ref<GameObject> alert;
    Ref<Text> title;
    Ref<Text> message;
    Ref<GameObject> buttonRow;
    Ref<CanvasGroup> toast;
    Ref<Text> toastText;
    // What the alert panel shows, to tell a new alert from the one on screen.
    const NativeAlert* shownAlert = nullptr;
    // Copies, so that another alert lying at the same address as the last one is still told apart
    // by its texts.
    std::string shownTitle;
    std::string shownMessage;
    std::vector<std::string> shownButtons;
    std::size_t toastsShown = 0;
    bool toastOnScreen = false;
    double toastStart = 0.0;
};

OverlayState& State() {
    static OverlayState state;
    return state;
}

// Creates both the alert and the toast, empty and hidden; SyncAlert and SyncToast fill and show
// them through the references stored here. The dim is the parent of the panel, so switching
// s.alert switches everything in the alert.
void Build(OverlayState& s) {
    GameObject& root = UIBuilder::CreateCanvas("PlatformOverlay", PlatformOverlay::kSortingOrder);
    root.MarkDontDestroyOnLoad();
    s.root = Ref<GameObject>(&root);

    Image& dim = UIBuilder::CreatePanel(root.transform(), "Alert", Theme::Dim, 0.0f);
    s.alert = Ref<GameObject>(&dim.gameObject());
    Image& panel = UIBuilder::CreatePanel(dim.transform(), "AlertPanel", Theme::Panel);
    RectTransform::Of(panel.gameObject()).Place({0.5f, 0.5f}, {460.0f, 400.0f});
    Text& title = UIBuilder::CreateLabel(panel.transform(), "AlertTitle", "", Theme::TitleSize, Theme::Text);
    title.bold = true;
    title.autoSize = true;
    title.fontSizeMin = 20;
    RectTransform& titleRect = RectTransform::Of(title.gameObject());
    titleRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    titleRect.pivot = {0.5f, 0.0f};
    // y runs down, so the title takes the 56 units below the top margin. The message starts 68
    // below that margin, which leaves a gap of 12, and ends 20 above the button row.
    titleRect.SetOffsets({Theme::Margin, Theme::Margin}, {-Theme::Margin, Theme::Margin + 56.0f});
    Text& message = UIBuilder::CreateLabel(panel.transform(), "AlertMessage", "", Theme::BodySize, Theme::TextMuted);
    message.autoSize = true;
    message.fontSizeMin = 16;
    RectTransform::Of(message.gameObject()).Stretch(Theme::Margin, Theme::Margin + 68.0f, Theme::Margin, Theme::Margin + Theme::ButtonHeight + 20.0f);
    GameObject& row = UIBuilder::CreateNode(panel.transform(), "AlertButtons");
    RectTransform& rowRect = RectTransform::Of(row);
    rowRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rowRect.pivot = {0.5f, 1.0f};
    rowRect.SetOffsets({Theme::Margin, -Theme::Margin - Theme::ButtonHeight}, {-Theme::Margin, -Theme::Margin});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 16.0f;
    layout.expandChildWidth = true;
    s.title = Ref<Text>(&title);
    s.message = Ref<Text>(&message);
    s.buttonRow = Ref<GameObject>(&row);
    dim.gameObject().SetActive(false);

    Image& toast = UIBuilder::CreatePanel(root.transform(), "Toast", Theme::PanelRaised, Theme::ButtonRadius);
    toast.raycastTarget = false;
    RectTransform::Of(toast.gameObject()).Place({0.5f, 1.0f}, {460.0f, 72.0f}, {0.0f, -150.0f});
    toast.gameObject().AddComponent<MessageBand>();
    auto& group = toast.gameObject().AddComponent<CanvasGroup>();
    Text& toastText = UIBuilder::CreateLabel(toast.transform(), "ToastText", "", Theme::BodySize, Theme::Text);
    toastText.autoSize = true;
    toastText.fontSizeMin = 16;
    RectTransform::Of(toastText.gameObject()).Stretch(20.0f, 8.0f, 20.0f, 8.0f);
    s.toast = Ref<CanvasGroup>(&group);
    s.toastText = Ref<Text>(&toastText);
    toast.gameObject().SetActive(false);
}

// Replaces the buttons of the previous alert. The position of a label in the list is the answer
// its button sends, so the labels must stay in the alert's own order.
void ShowButtons(OverlayState& s, const std::vector<std::string>& labels) {
    GameObject& row = *s.buttonRow;
    for (const auto& child : row.Children()) GameObject::Destroy(child.get());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The last button is the alert's main answer.
        const bool main = i + 1 == labels.size();
        Button& button = UIBuilder::CreateButton(row.transform(), "AlertButton" + std::to_string(i), labels[i],
                                                 main ? Theme::Accent : Theme::PanelRaised, main ? Theme::TextOnAccent : Theme::Text);
        const int index = static_cast<int>(i);
        button.onClick.AddListener([index] { NativeDialogs::Answer(index); });
    }
}

bool SyncAlert(OverlayState& s) {
    const NativeAlert* alert = NativeDialogs::CurrentAlert();
    if (!alert) {
        s.alert->SetActive(false);
        // Forgetting the alert makes the next one count as new even if its address and texts are
        // the same.
        s.shownAlert = nullptr;
        return false;
    }
    const bool same = s.shownAlert == alert && s.shownTitle == alert->title && s.shownMessage == alert->message &&
                      s.shownButtons == alert->buttons;
    if (same) return false;
    s.shownAlert = alert;
    s.shownTitle = alert->title;
    s.shownMessage = alert->message;
    s.shownButtons = alert->buttons;
    s.title->text = alert->title;
    s.message->text = alert->message;
    ShowButtons(s, alert->buttons);
    s.alert->SetActive(true);
    s.alert->transform().SetAsLastSibling();
    return true;
}

void SyncToast(OverlayState& s) {
    const auto& toasts = NativeDialogs::Toasts();
    // The queue was emptied (a new run): start over.
    if (toasts.size() < s.toastsShown) {
        s.toastsShown = toasts.size();
        s.toastOnScreen = false;
    }
    const double now = Time::UnscaledTimeSinceStart();
    // A clock that reads earlier than the start time has been restarted; without this test the
    // toast would stay until the clock caught up.
    if (s.toastOnScreen && (now - s.toastStart >= PlatformOverlay::kToastSeconds || now < s.toastStart)) s.toastOnScreen = false;
    if (!s.toastOnScreen && s.toastsShown < toasts.size()) {
        s.toastText->text = toasts[s.toastsShown++];
        s.toastStart = now;
        s.toastOnScreen = true;
    }
    GameObject& toast = s.toast->gameObject();
    toast.SetActive(s.toastOnScreen);
    if (!s.toastOnScreen) return;
    const float age = static_cast<float>(now - s.toastStart);
    const float fade = PlatformOverlay::kToastFadeSeconds;
    // The smaller of the rising and the falling ramp wins. With a fade of 0.3 and a life of 2
    // seconds, age 0.15 gives 0.5, age 1 is clamped to 1, and age 1.85 gives 0.5 again.
    s.toast->alpha = std::clamp(std::min(age / fade, (PlatformOverlay::kToastSeconds - age) / fade), 0.0f, 1.0f);
}

} // namespace

bool PlatformOverlay::Sync() {
    OverlayState& s = State();
    const bool pendingToast = s.toastOnScreen || NativeDialogs::Toasts().size() > s.toastsShown;
    if (!s.root) {
        if (!NativeDialogs::HasAlert() && !pendingToast) return false;
        // The count outlives the reset so that toasts already shown are not repeated; the min
        // keeps it within a list that has become shorter. Clearing the rest makes SyncAlert fill
        // the new panel even when the alert is unchanged.
        const std::size_t shown = std::min(s.toastsShown, NativeDialogs::Toasts().size());
        s = OverlayState{};
        s.toastsShown = shown;
        Build(s);
    }
    const bool appeared = SyncAlert(s);
    SyncToast(s);
    return appeared;
}

} // namespace pw
