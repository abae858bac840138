/*
 * Shows the achievements, the leaderboards or one board's scores in a modal panel drawn from what
 * GameServices currently reports. Sync is the entry point: it has the canvas appear or go
 * according to the shown screen, then lets Redraw replace the rows when the canvas is new or the
 * services' revision has moved. Build makes the fixed parts and leaves references to the title and
 * the list in the shared OverlayState, so it has to run before Redraw. The click listeners change
 * nothing here; they call GameServices, and a later Sync picks up the result.
 */
#include "platform/ui/ServicesOverlay.h"

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayCanvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"

namespace pw {
namespace {

constexpr float kRowHeight = 60.0f;
constexpr float kRowGap = 8.0f;

struct OverlayState {
    OverlayCanvas canvas{"ServicesOverlay", ServicesOverlay::kSortingOrder};
    Ref<Text> title;
    Ref<GameObject> list;
    // Revision of the services that the rows on screen were made from; Sync redraws when it
    // differs from the current one.
    std::uint64_t drawnRevision = 0;
};

OverlayState& State() {
    static OverlayState state;
    return state;
}

// Builds the parts that stay the same whichever screen is shown. The title starts empty and the
// list without rows; Redraw fills both through the references stored here.
void Build(OverlayState& s, GameObject& root) {
    s.drawnRevision = 0;
    Image& dim = UIBuilder::CreatePanel(root.transform(), "ServicesDim", Theme::Dim, 0.0f);
    Image& panel = UIBuilder::CreatePanel(dim.transform(), "ServicesPanel", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(panel.gameObject()).Place({0.5f, 0.5f}, {480.0f, 820.0f});
    Text& title = UIBuilder::CreateLabel(panel.transform(), "ServicesTitle", "", Theme::TitleSize, Theme::Text);
    title.bold = true;
    title.autoSize = true;
    title.fontSizeMin = 20;
    RectTransform::Of(title.gameObject()).Place({0.5f, 0.0f}, {420.0f, 56.0f}, {0.0f, Theme::Margin});
    GameObject& list = UIBuilder::CreateNode(panel.transform(), "ServicesList");
    // The insets run left, top, right, bottom. The title ends at 24 + 56 = 80, so 96 leaves a gap
    // of 16 below it; the bottom inset of 84 + 2 * 24 = 132 holds the close button with a margin
    // on either side.
    RectTransform::Of(list).Stretch(Theme::Margin, 96.0f, Theme::Margin, Theme::ButtonHeight + 2 * Theme::Margin);
    s.list = Ref<GameObject>(&list);
    s.title = Ref<Text>(&title);
    Button& close = UIBuilder::CreateButton(panel.transform(), "ServicesOverlayClose", "Close", Theme::Accent, Theme::TextOnAccent);
    RectTransform::Of(close.gameObject()).Place({0.5f, 1.0f}, {260.0f, Theme::ButtonHeight}, {0.0f, -Theme::Margin});
    close.onClick.AddListener([] { GameServices::CloseUI(); });
}

// Row `index` of the list: a full-width strip, the row's text on the left and `state` on the right.
Image& Row(Transform& list, int index, const std::string& name, const std::string& label, const std::string& state, Color stateColor) {
    Image& row = UIBuilder::CreatePanel(list, name, Theme::PanelRaised, Theme::SmallRadius);
    RectTransform& rect = RectTransform::Of(row.gameObject());
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.pivot = {0.5f, 0.0f};
    // Each row starts 68 units below the one before: index 2 covers 136 to 196. Both anchors sit
    // on the list's top edge, so the offsets count downwards from there.
    const float top = static_cast<float>(index) * (kRowHeight + kRowGap);
    rect.SetOffsets({0.0f, top}, {0.0f, top + kRowHeight});
    Text& text = UIBuilder::CreateLabel(row.transform(), "Text", label, Theme::BodySize, Theme::Text, TextAlignment::Left);
    text.autoSize = true;
    text.fontSizeMin = 14;
    RectTransform::Of(text.gameObject()).Stretch(20.0f, 6.0f, 150.0f, 6.0f);
    Text& stateText = UIBuilder::CreateLabel(row.transform(), "State", state, Theme::SmallSize, stateColor, TextAlignment::Right);
    stateText.bold = true;
    // The list is 480 - 2 * 24 = 432 wide, so the label spans 20 to 282 and this text 300 to 412;
    // a change to one inset has to keep the two apart.
    RectTransform::Of(stateText.gameObject()).Stretch(300.0f, 6.0f, 20.0f, 6.0f);
    return row;
}

void FillAchievements(Transform& list) {
    int index = 0;
    for (const auto& a : GameServices::Achievements()) {
        // A locked one on its way shows how far it has come.
        const std::string state = a.unlocked ? "Unlocked" : a.progress > 0 ? std::to_string(a.progress) + "%" : "Locked";
        // The colour follows the same order of cases as the text: unlocked wins over any progress,
        // a progress of 40 gives "40%" in gold, and zero gives a muted "Locked".
        Row(list, index++, "Achievement_" + a.id, a.id, state, a.unlocked ? Theme::Success : a.progress > 0 ? Theme::Gold : Theme::TextMuted);
    }
    if (index == 0) Row(list, 0, "Empty", "No achievements yet", "", Theme::TextMuted);
}

void FillBoards(Transform& list) {
    int index = 0;
    for (const auto& board : GameServices::Leaderboards()) {
        const std::string best = board.scores.empty() ? "-" : std::to_string(board.scores.front());
        Image& row = Row(list, index++, "Leaderboard_" + board.id, board.id, best, Theme::Gold);
        // The listener runs long after this loop's `board` reference has ended, so it captures its
        // own copy of the id.
        const std::string id = board.id;
        row.gameObject().AddComponent<Button>().onClick.AddListener([id] { GameServices::ShowLeaderboard(id); });
    }
    if (index == 0) Row(list, 0, "Empty", "No leaderboards", "", Theme::TextMuted);
}

void FillScores(Transform& list, const std::string& id) {
    int rank = 0;
    for (const auto& board : GameServices::Leaderboards()) {
        // The loop goes through all boards; an id that matches none leaves rank at 0 and ends in
        // the same "No scores yet" row as a board without scores.
        if (board.id != id) continue;
        for (const auto score : board.scores) {
            ++rank;
            const std::string place = std::to_string(rank);
            // Appended, not concatenated: GCC 12 warns falsely of an overlap for a one-letter prefix.
            std::string label = "#";
            label.append(place).append("  You");
            Row(list, rank - 1, "Score_" + place, label, std::to_string(score), Theme::Gold);
        }
    }
    if (rank == 0) Row(list, 0, "Empty", "No scores yet", "", Theme::TextMuted);
}

void Redraw(OverlayState& s) {
    GameObject& list = *s.list;
    // Rows are thrown away and made anew, so a changed state, order or screen needs no matching
    // against the old ones.
    for (const auto& child : list.Children()) GameObject::Destroy(child.get());
    switch (GameServices::ShownScreen()) {
    case GameServices::Screen::Achievements:
        s.title->text = "Achievements";
        FillAchievements(list.transform());
        break;
    case GameServices::Screen::Leaderboards:
        s.title->text = "Leaderboards";
        FillBoards(list.transform());
        break;
    case GameServices::Screen::Leaderboard:
        s.title->text = GameServices::ShownLeaderboard();
        FillScores(list.transform(), GameServices::ShownLeaderboard());
        break;
    case GameServices::Screen::None: break;
    }
    // Noted after the rows are made; without it the next Sync would rebuild them again.
    s.drawnRevision = GameServices::Revision();
}

} // namespace

bool ServicesOverlay::Sync() {
    OverlayState& s = State();
    const bool wanted = GameServices::ShownScreen() != GameServices::Screen::None;
    // Called even when nothing is wanted, because this is also how the canvas learns that it has
    // to go.
    const bool appeared = s.canvas.Sync(wanted, [&s](GameObject& root) { Build(s, root); });
    if (!wanted) return false;
    // A fresh canvas needs its rows whatever the revision is: Build resets drawnRevision to 0,
    // which alone would not force a redraw if the services also stood at 0.
    if (appeared || s.drawnRevision != GameServices::Revision()) Redraw(s);
    return appeared;
}

} // namespace pw
