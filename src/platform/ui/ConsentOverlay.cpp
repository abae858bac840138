/*
 * Shows the consent dialog held by MobileServices and passes taps back to it. Sync is the driver:
 * it asks whether the dialog is showing, hands the canvas a callback that builds the objects, then
 * copies the dialog's current texts and switch states into them. The listeners change the dialog
 * and not the widgets, so a flipped switch becomes visible on the next Sync. Building and
 * refreshing share one OverlayState, whose Refs are tested before use.
 */
#include "platform/ui/ConsentOverlay.h"

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/services/MobileServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayCanvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"

namespace pw {
namespace {

constexpr Vector2 kPanelSize{500.0f, 900.0f};
// Rows are measured down from the panel's top edge: row i starts at 180 + i * 196. Three rows end
// at 756; a fourth would end at 952, past the 900 units of the panel, so a change in the number of
// toggles needs new sizes here.
constexpr float kRowsTop = 180.0f;
constexpr float kRowHeight = 184.0f;
constexpr float kRowGap = 12.0f;
// A thumb covers about 50 canvas units; the switch is wider than that and its whole row flips it.
constexpr Vector2 kSwitchSize{104.0f, 56.0f};
constexpr Vector2 kKnobSize{44.0f, 44.0f};

// The parts of a row that change after it is built. The toggle's name is written once, so its
// label is not kept; `id` is the key by which Refresh finds the toggle again.
struct ToggleRow {
    std::string id;
    Ref<Text> description;
    Ref<Image> track;
    Ref<GameObject> knob;
    Ref<Text> state;
};

struct OverlayState {
    OverlayCanvas canvas{"ConsentOverlay", ConsentOverlay::kSortingOrder};
    Ref<Text> title;
    Ref<Text> message;
    std::vector<ToggleRow> rows;
    Ref<Button> confirm;
    Ref<GameObject> close;
};

// Made on the first call and kept until the program ends, so the Refs in it can outlive the
// objects they point to.
OverlayState& State() {
    static OverlayState state;
    return state;
}

// Builds one toggle's row as a single large button with the label and switch on its top line and
// the description below. The description and state start empty and get their text from Refresh.
ToggleRow BuildRow(Transform& panel, int index, const ConsentDialog::Toggle& toggle) {
    Image& row = UIBuilder::CreatePanel(panel, toggle.id, Theme::PanelRaised, Theme::SmallRadius);
    RectTransform& rect = RectTransform::Of(row.gameObject());
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.pivot = {0.5f, 0.0f};
    // The row at index 1 runs from 180 + 196 = 376 to 560.
    const float top = kRowsTop + static_cast<float>(index) * (kRowHeight + kRowGap);
    rect.SetOffsets({Theme::Margin, top}, {-Theme::Margin, top + kRowHeight});
    // The listener keeps a copy of the id, not the `toggle` reference: it runs long after this
    // call, when that reference may no longer be valid.
    const std::string id = toggle.id;
    row.gameObject().AddComponent<Button>().onClick.AddListener([id] {
        ConsentDialog& dialog = MobileServices::DefaultConsentDialog();
        // Looks the toggle up at the time of the tap, so it flips the current value; an id that
        // the dialog no longer has does nothing.
        if (const ConsentDialog::Toggle* t = dialog.FindToggle(id)) dialog.SetToggle(id, !t->isOn);
    });

    Text& label = UIBuilder::CreateLabel(row.transform(), "Label", toggle.label, Theme::BodySize, Theme::Text, TextAlignment::Left);
    label.bold = true;
    label.autoSize = true;
    label.fontSizeMin = 18;
    RectTransform& labelRect = RectTransform::Of(label.gameObject());
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    labelRect.pivot = {0.5f, 0.0f};
    // The right side leaves 104 + 32 = 136 units free for the switch, so a long label shrinks
    // instead of running under it.
    labelRect.SetOffsets({20.0f, 16.0f}, {-(kSwitchSize.x + 32.0f), 16.0f + kSwitchSize.y});

    // A radius of half the height, 28 units, gives the track round ends; the knob becomes a circle
    // in the same way.
    Image& track = UIBuilder::CreatePanel(row.transform(), "Switch", Theme::Track, kSwitchSize.y * 0.5f);
    // Neither the track nor the knob catches taps, otherwise they would keep them from the row's
    // button.
    track.raycastTarget = false;
    RectTransform::Of(track.gameObject()).Place({1.0f, 0.0f}, kSwitchSize, {-16.0f, 16.0f});
    Image& knob = UIBuilder::CreatePanel(track.transform(), "Knob", Theme::Text, kKnobSize.y * 0.5f);
    knob.raycastTarget = false;
    Text& state = UIBuilder::CreateLabel(track.transform(), "State", "", Theme::SmallSize - 4.0f, Theme::Text);
    state.bold = true;

    Text& description = UIBuilder::CreateLabel(row.transform(), "Description", "", Theme::SmallSize, Theme::TextMuted, TextAlignment::Left);
    description.autoSize = true;
    description.fontSizeMin = 14;
    description.fontSizeMax = static_cast<int>(Theme::SmallSize);
    // Starts 80 units below the row's top, 8 below the label and switch, which end at 72. With 14
    // free at the bottom, the text has 90 units of height.
    RectTransform::Of(description.gameObject()).Stretch(20.0f, 24.0f + kSwitchSize.y, 20.0f, 14.0f);
    return ToggleRow{toggle.id, Ref<Text>(&description), Ref<Image>(&track), Ref<GameObject>(&knob.gameObject()), Ref<Text>(&state)};
}

// Creates the whole tree under `root` and stores Refs to the parts that Refresh updates. Title and
// message stay empty here because Sync calls Refresh right after the canvas.
void Build(OverlayState& s, GameObject& root) {
    const ConsentDialog& dialog = MobileServices::DefaultConsentDialog();
    Image& dim = UIBuilder::CreatePanel(root.transform(), "ConsentDim", Theme::Dim, 0.0f);
    Image& panel = UIBuilder::CreatePanel(dim.transform(), "ConsentPanel", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(panel.gameObject()).Place({0.5f, 0.5f}, kPanelSize);
    Image& icon = UIBuilder::CreatePanel(panel.transform(), "ConsentIcon", Theme::Secondary, 0.0f);
    icon.sprite = {"Art/UI/privacy.svg"};
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    RectTransform::Of(icon.gameObject()).Place({0.0f, 0.0f}, {56.0f, 56.0f}, {Theme::Margin, Theme::Margin});
    Text& title = UIBuilder::CreateLabel(panel.transform(), "ConsentTitle", "", Theme::TitleSize, Theme::Text, TextAlignment::Left);
    title.bold = true;
    title.autoSize = true;
    title.fontSizeMin = 20;
    // The 72 units are the 56-unit icon and a gap of 16, taken from the width and added to the
    // left position.
    RectTransform::Of(title.gameObject()).Place({0.0f, 0.0f}, {kPanelSize.x - 2 * Theme::Margin - 72.0f, 56.0f},
                                                {Theme::Margin + 72.0f, Theme::Margin});
    Text& message = UIBuilder::CreateLabel(panel.transform(), "ConsentMessage", "", Theme::SmallSize, Theme::TextMuted, TextAlignment::Left);
    message.autoSize = true;
    message.fontSizeMin = 14;
    message.fontSizeMax = static_cast<int>(Theme::SmallSize);
    RectTransform::Of(message.gameObject()).Place({0.5f, 0.0f}, {kPanelSize.x - 2 * Theme::Margin, 76.0f}, {0.0f, 92.0f});
    s.title = Ref<Text>(&title);
    s.message = Ref<Text>(&message);

    // The state outlives a single build, so rows from an earlier one must go before new ones are
    // added.
    s.rows.clear();
    int index = 0;
    // Rows follow the toggles present now; Refresh updates these rows but adds none.
    for (const ConsentDialog::Toggle& toggle : dialog.toggles) s.rows.push_back(BuildRow(panel.transform(), index++, toggle));

    GameObject& buttons = UIBuilder::CreateNode(panel.transform(), "ConsentButtons");
    RectTransform& buttonsRect = RectTransform::Of(buttons);
    buttonsRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    buttonsRect.pivot = {0.5f, 1.0f};
    // Anchored to the panel's bottom edge, so the offsets are negative and count upwards.
    buttonsRect.SetOffsets({Theme::Margin, -Theme::Margin - Theme::ButtonHeight}, {-Theme::Margin, -Theme::Margin});
    auto& layout = buttons.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 16.0f;
    layout.expandChildWidth = true;
    Button& close = UIBuilder::CreateButton(buttons.transform(), "ConsentClose", "Not now", Theme::PanelRaised, Theme::Text);
    close.onClick.AddListener([] { MobileServices::DefaultConsentDialog().Dismiss(); });
    // The confirm label is read once, here, with "Confirm" when the dialog has no such button;
    // Refresh later updates only whether it can be pressed.
    const ConsentDialog::Button* confirmSpec = MobileServices::DefaultConsentDialog().FindButton(ConsentDialog::kConfirmButton);
    Button& confirm = UIBuilder::CreateButton(buttons.transform(), ConsentDialog::kConfirmButton,
                                              confirmSpec ? confirmSpec->label : "Confirm", Theme::Accent, Theme::TextOnAccent);
    confirm.onClick.AddListener([] { MobileServices::DefaultConsentDialog().Confirm(); });
    s.close = Ref<GameObject>(&close.gameObject());
    s.confirm = Ref<Button>(&confirm);
}

// Assigns only on a difference, so repeated refreshes leave unchanged text untouched.
void SetText(Text& label, const std::string& text) {
    if (label.text != text) label.text = text;
}

// Copies the dialog into the widgets and never the other way round. It does nothing until the
// title, message and both buttons exist, and skips a row whose toggle or parts are gone.
void Refresh(OverlayState& s) {
    if (!s.title || !s.message || !s.confirm || !s.close) return;
    ConsentDialog& dialog = MobileServices::DefaultConsentDialog();
    SetText(*s.title, dialog.title);
    SetText(*s.message, dialog.message);
    for (const ToggleRow& row : s.rows) {
        const ConsentDialog::Toggle* toggle = dialog.FindToggle(row.id);
        if (!toggle || !row.description || !row.track || !row.knob || !row.state) continue;
        SetText(*row.description, toggle->Text());
        row.track->color = toggle->isOn ? Theme::Secondary : Theme::Track;
        // The knob keeps (56 - 44) / 2 = 6 units from the track's end: anchored right with -6 when
        // on, left with +6 when off.
        const float inset = (kSwitchSize.y - kKnobSize.y) * 0.5f;
        RectTransform::Of(*row.knob).Place({toggle->isOn ? 1.0f : 0.0f, 0.5f}, kKnobSize, {toggle->isOn ? -inset : inset, 0.0f});
        SetText(*row.state, toggle->isOn ? "On" : "Off");
        row.state->color = toggle->isOn ? Theme::TextOnAccent : Theme::TextMuted;
        // The state word sits on the side the knob has left.
        RectTransform::Of(row.state->gameObject()).Stretch(toggle->isOn ? 8.0f : kKnobSize.x + 4.0f, 0.0f,
                                                           toggle->isOn ? kKnobSize.x + 4.0f : 8.0f, 0.0f);
    }
    // Without a confirm button in the dialog, the one on screen stays disabled.
    const ConsentDialog::Button* confirm = dialog.FindButton(ConsentDialog::kConfirmButton);
    s.confirm->interactable = confirm && confirm->interactable;
    // The layout group places active children only, so hiding this button lets the confirm button
    // take the full width.
    s.close->SetActive(dialog.IsDismissible());
}

} // namespace

bool ConsentOverlay::Sync() {
    OverlayState& s = State();
    const bool wanted = MobileServices::IsConsentDialogShowing();
    // The canvas comes first, so that objects built in this call are filled by Refresh before Sync
    // returns. Capturing `s` by reference works because the state is static.
    const bool appeared = s.canvas.Sync(wanted, [&s](GameObject& root) { Build(s, root); });
    if (wanted) Refresh(s);
    return appeared;
}

bool ConsentOverlay::HandleBack() {
    // With no dialog showing, the back action is left for others to handle.
    if (!MobileServices::IsConsentDialogShowing()) return false;
    MobileServices::DefaultConsentDialog().Dismiss();
    return true;
}

} // namespace pw
