/*
 * Shows the cloud saves' pending selection as a list of rows and passes the player's choice back.
 * OverlayCanvas creates and hides the canvas; Build makes the fixed parts once per canvas, and
 * Redraw replaces the rows and texts. The button handlers call CloudSaves or open an alert and
 * leave the list alone: Sync compares CloudSaves::Revision with the revision last drawn and
 * redraws when they differ. Sync must therefore keep being called while a selection is pending.
 */
#include "platform/ui/SavedGamesOverlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/services/CloudSaves.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayCanvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"

namespace pw {
namespace {

// Rows a thumb hits without trouble on the 540 x 960 canvas.
constexpr float kRowHeight = 112.0f;
constexpr float kRowGap = 16.0f;
constexpr float kDeleteWidth = 132.0f;
constexpr float kButtonWidth = 444.0f;
// The hint and the two buttons below the list.
constexpr float kFooterHeight = 2 * Theme::ButtonHeight + 3 * Theme::Margin + 48.0f;

struct OverlayState {
    OverlayCanvas canvas{"SavedGamesOverlay", SavedGamesOverlay::kSortingOrder};
    Ref<Text> title;
    Ref<GameObject> list;
    Ref<Button> create;
    Ref<Text> hint;
    std::uint64_t drawnRevision = 0;
};

OverlayState& State() {
    static OverlayState state;
    return state;
}

// Asks first and deletes in the alert's callback. The name is captured by value because the row it
// came from may be gone by the time the player answers.
void ConfirmDelete(const std::string& name) {
    NativeDialogs::ShowAlert("Delete Saved Game?", "\"" + name + "\" is removed from the cloud for good.", {"Keep", "Delete"},
                             [name](int answer) {
                                 // Answers are indices into the button list: 0 is Keep, 1 is
                                 // Delete.
                                 if (answer != 1) return;
                                 if (!CloudSaves::Delete(name)) Debug::LogError("Cloud saves: '" + name + "' could not be deleted");
                             });
}

// Leaves the selection open: the new game still has to be chosen from its row. A failure is both
// logged and shown to the player with the reason.
void CreateGame() {
    std::string error;
    if (const auto name = CloudSaves::Create(&error)) {
        Debug::Log("Cloud saves: created '" + *name + "'");
        return;
    }
    Debug::LogError("Cloud saves: no new saved game: " + error);
    NativeDialogs::ShowAlert("No New Saved Game", "A new saved game could not be made (" + error + ").", {"OK"}, nullptr);
}

void Build(OverlayState& s, GameObject& root) {
    // A canvas rebuilt while the selection stays open is not reported as appearing, so zero here
    // lets a nonzero revision trigger the redraw that fills it.
    s.drawnRevision = 0;
    Image& dim = UIBuilder::CreatePanel(root.transform(), "SavedGamesDim", Theme::Dim, 0.0f);
    Image& panel = UIBuilder::CreatePanel(dim.transform(), "SavedGamesPanel", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(panel.gameObject()).Place({0.5f, 0.5f}, {492.0f, 840.0f});
    Image& cloud = UIBuilder::CreatePanel(panel.transform(), "SavedGamesIcon", Theme::Secondary, 0.0f);
    cloud.sprite = {"Art/UI/cloud.svg"};
    cloud.preserveAspect = true;
    cloud.raycastTarget = false;
    RectTransform::Of(cloud.gameObject()).Place({0.5f, 0.0f}, {96.0f, 64.0f}, {0.0f, 20.0f});
    Text& title = UIBuilder::CreateLabel(panel.transform(), "SavedGamesTitle", "", Theme::TitleSize, Theme::Text);
    title.bold = true;
    title.autoSize = true;
    title.fontSizeMin = 20;
    RectTransform::Of(title.gameObject()).Place({0.5f, 0.0f}, {440.0f, 56.0f}, {0.0f, 88.0f});
    GameObject& list = UIBuilder::CreateNode(panel.transform(), "SavedGamesList");
    RectTransform::Of(list).Stretch(Theme::Margin, 164.0f, Theme::Margin, kFooterHeight);
    s.list = Ref<GameObject>(&list);
    s.title = Ref<Text>(&title);

    Text& hint = UIBuilder::CreateLabel(panel.transform(), "SavedGamesHint", "", Theme::SmallSize, Theme::TextMuted);
    hint.autoSize = true;
    hint.fontSizeMin = 14;
    // The footer, counted from the panel's bottom: margin, Cancel, margin, New, margin, then 48
    // for the hint, which is 32 high with 8 free above and below.
    RectTransform::Of(hint.gameObject()).Place({0.5f, 1.0f}, {440.0f, 32.0f}, {0.0f, -(kFooterHeight - 40.0f)});
    s.hint = Ref<Text>(&hint);
    Button& create = UIBuilder::CreateButton(panel.transform(), "SavedGamesNew", "New Saved Game", Theme::Secondary, Theme::TextOnAccent);
    RectTransform::Of(create.gameObject()).Place({0.5f, 1.0f}, {kButtonWidth, Theme::ButtonHeight}, {0.0f, -(2 * Theme::Margin + Theme::ButtonHeight)});
    create.onClick.AddListener(CreateGame);
    s.create = Ref<Button>(&create);
    Button& cancel = UIBuilder::CreateButton(panel.transform(), "SavedGamesCancel", "Cancel", Theme::PanelRaised, Theme::Text);
    RectTransform::Of(cancel.gameObject()).Place({0.5f, 1.0f}, {kButtonWidth, Theme::ButtonHeight}, {0.0f, -Theme::Margin});
    cancel.onClick.AddListener([] { CloudSaves::CancelSelection(); });
}

// One saved game: the whole row chooses it; its delete button sits at the right end.
void Row(Transform& list, int index, const std::string& name, bool allowDelete) {
    Image& row = UIBuilder::CreatePanel(list, "SavedGame_" + name, Theme::PanelRaised, Theme::ButtonRadius);
    RectTransform& rect = RectTransform::Of(row.gameObject());
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.pivot = {0.5f, 0.0f};
    // Row 2 starts at 2 * (112 + 16) = 256 and ends at 368.
    const float top = static_cast<float>(index) * (kRowHeight + kRowGap);
    rect.SetOffsets({0.0f, top}, {0.0f, top + kRowHeight});
    row.gameObject().AddComponent<Button>().onClick.AddListener([name] { CloudSaves::AnswerSelection(name); });
    // The delete button takes 132 plus its 16 from the edge, so 164 leaves 16 between text and
    // button.
    const float textRight = allowDelete ? kDeleteWidth + 32.0f : 24.0f;
    Text& label = UIBuilder::CreateLabel(row.transform(), "Text", name, Theme::BodySize, Theme::Text, TextAlignment::Left);
    label.bold = true;
    label.autoSize = true;
    label.fontSizeMin = 16;
    // On a row 112 high these insets put the name at 14 to 56, and those of the state line put it
    // at 60 to 98.
    RectTransform::Of(label.gameObject()).Stretch(24.0f, 14.0f, textRight, 56.0f);
    const bool saved = CloudSaves::HasData(name);
    Text& state = UIBuilder::CreateLabel(row.transform(), "State", saved ? "Saved game" : "Empty", Theme::SmallSize,
                                         saved ? Theme::Secondary : Theme::TextMuted, TextAlignment::Left);
    RectTransform::Of(state.gameObject()).Stretch(24.0f, 60.0f, textRight, 14.0f);
    if (!allowDelete) return;
    Button& remove = UIBuilder::CreateButton(row.transform(), "DeleteSavedGame_" + name, "Delete", Theme::Danger, Theme::Text);
    RectTransform::Of(remove.gameObject()).Place({1.0f, 0.5f}, {kDeleteWidth, 76.0f}, {-16.0f, 0.0f});
    remove.onClick.AddListener([name] { ConfirmDelete(name); });
}

// Rebuilds the rows instead of updating them, which keeps positions, names and captured handlers
// in step with the list.
void Redraw(OverlayState& s, const CloudSaves::Selection& selection) {
    GameObject& list = *s.list;
    for (const auto& child : list.Children()) GameObject::Destroy(child.get());
    s.title->text = selection.title;
    const std::vector<std::string> games = CloudSaves::List();
    // A negative limit counts as 0, so shown stays between 0 and the number of games and is a
    // valid bound for the index below.
    const int shown = std::min(static_cast<int>(games.size()), std::max(selection.maxDisplayed, 0));
    for (int i = 0; i < shown; ++i) Row(list.transform(), i, games[static_cast<std::size_t>(i)], selection.allowDelete);
    if (shown == 0) {
        Text& empty = UIBuilder::CreateLabel(list.transform(), "SavedGamesEmpty", "No saved games yet", Theme::BodySize, Theme::TextMuted);
        RectTransform::Of(empty.gameObject()).Place({0.5f, 0.0f}, {440.0f, kRowHeight});
    }
    // A new saved game beyond the list's room would be one the player could never see or choose.
    const bool room = static_cast<int>(games.size()) < selection.maxDisplayed;
    // Two different states: the button is hidden when the selection forbids creating, and present
    // but not interactable when the list is full.
    s.create->gameObject().SetActive(selection.allowCreate);
    s.create->interactable = room;
    const std::string all = std::to_string(games.size());
    // With a limit of 3, two games read "2 of 3 saved games", three add the request to delete one
    // if creating is allowed, and five start with "3 of 5 saved games shown".
    std::string count = static_cast<int>(games.size()) > shown
                            ? std::to_string(shown) + " of " + all + " saved games shown"
                            : all + " of " + std::to_string(selection.maxDisplayed) + " saved games";
    if (selection.allowCreate && !room) count += ": delete one to make room";
    s.hint->text = count;
    s.drawnRevision = CloudSaves::Revision();
}

} // namespace

bool SavedGamesOverlay::Sync() {
    OverlayState& s = State();
    const CloudSaves::Selection* selection = CloudSaves::PendingSelection();
    const bool appeared = s.canvas.Sync(selection != nullptr, [&s](GameObject& root) { Build(s, root); });
    if (!selection) return false;
    // Appearing forces a redraw even at an unchanged revision, because a new selection can bring
    // another title or other limits.
    if (appeared || s.drawnRevision != CloudSaves::Revision()) Redraw(s, *selection);
    return appeared;
}

} // namespace pw
