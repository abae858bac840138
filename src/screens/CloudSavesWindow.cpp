/*
 * Builds the cloud saves row for the settings page and the card it opens over a dimmed canvas. The
 * row is made first and handed to the card's build, which adds the listener that shows the card;
 * until then a tap on the row does nothing. The card's three commands go to one UIView_CloudSaves
 * component on the window, which works on the shared save data and writes to the card's gold
 * label. Listeners hold weak references, so they outlive the build without touching its locals.
 */
#include "screens/CloudSavesWindow.h"

#include <utility>

#include "home/UIView_CloudSaves.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"

using pw::Button;
using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::Transform;
using pw::UIBuilder;

namespace {

constexpr float kCardWidth = 480.0f;
// Centred on the card, this leaves (480 - 400) / 2 = 40 units free on either side.
constexpr float kWideButton = 400.0f;

// Takes no taps itself, so a tap on the picture inside the row still counts as a tap on the row.
Image& CloudIcon(Transform& parent, pw::Vector2 anchor, pw::Vector2 size, pw::Vector2 position) {
    Image& cloud = UIBuilder::CreatePanel(parent, "Icon", Theme::Secondary, 0.0f);
    cloud.sprite = {"Art/UI/cloud.svg"};
    cloud.preserveAspect = true;
    cloud.raycastTarget = false;
    RectTransform::Of(cloud.gameObject()).Place(anchor, size, position);
    return cloud;
}

// `y` is the distance from the card's top edge down to the button's top edge.
Button& CardButton(Image& card, const std::string& name, const std::string& label, float y, pw::Color fill, pw::Color ink) {
    Button& button = UIBuilder::CreateButton(card.transform(), name, label, fill, ink);
    RectTransform::Of(button.gameObject()).Place({0.5f, 0.0f}, {kWideButton, Theme::ButtonHeight}, {0.0f, y});
    return button;
}

} // namespace

// The whole row is the button, so a thumb finds it anywhere along the page.
Button& CloudSavesWindow::BuildRow(GameObject& page) {
    Button& row = UIBuilder::CreateButton(page.transform(), "Button_CloudSaves", "Cloud Saves", Theme::Panel, Theme::Text);
    row.gameObject().GetComponent<Image>()->cornerRadius = Theme::PanelRadius;
    RectTransform& rect = RectTransform::Of(row.gameObject());
    // Anchored to both sides of the page's top edge, the row follows the page's width less the
    // margins and spans 608 to 680 units down.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.pivot = {0.5f, 0.0f};
    rect.SetOffsets({Theme::Margin, kRowTop}, {-Theme::Margin, kRowTop + kRowHeight});
    // Relies on the button naming its label "Text"; the result is used without a check.
    Text& label = *row.gameObject().Find("Text")->GetComponent<Text>();
    label.alignment = pw::TextAlignment::Left;
    label.bold = false;
    label.fontSize = label.fontSizeMax = static_cast<int>(Theme::BodySize);
    // Keeps the words between the icon and the pill: the icon ends at 24 + 56 = 80 units from the
    // left, the pill begins 16 + 170 = 186 from the right.
    RectTransform::Of(label.gameObject()).Stretch(96.0f, 0.0f, 200.0f, 0.0f);
    CloudIcon(row.transform(), {0.0f, 0.5f}, {56.0f, 40.0f}, {24.0f, 0.0f});
    // Looks like a button but has no listener; with its raycast off, the tap goes to the row
    // behind it.
    Image& open = UIBuilder::CreatePanel(row.transform(), "Pill", Theme::Accent, 20.0f);
    open.raycastTarget = false;
    RectTransform::Of(open.gameObject()).Place({1.0f, 0.5f}, {170.0f, 48.0f}, {-16.0f, 0.0f});
    Text& openText = UIBuilder::CreateLabel(open.transform(), "Text", "Open", Theme::SmallSize, Theme::TextOnAccent);
    openText.bold = true;
    return row;
}

void CloudSavesWindow::Build(GameObject& canvas, const GameData& data, Button& row) {
    GameObject& window = UIBuilder::CreateNode(canvas.transform(), "Window_CloudSaves");
    pw::UIView& view = window.AddComponent<pw::UIView>([](pw::UIView& v) {
        v.showTransition = {pw::ViewAnimation::Scale, 0.22f, pw::Ease::OutBack, pw::SlideEdge::Bottom};
    });
    UIBuilder::CreatePanel(window.transform(), "Dim", Theme::Dim, 0.0f);
    Image& card = UIBuilder::CreatePanel(window.transform(), "Card", Theme::PanelRaised, Theme::PanelRadius);
    RectTransform::Of(card.gameObject()).Place({0.5f, 0.0f}, {kCardWidth, 640.0f}, {0.0f, 160.0f});

    CloudIcon(card.transform(), {0.5f, 0.0f}, {96.0f, 64.0f}, {0.0f, 24.0f});
    Text& title = UIBuilder::CreateLabel(card.transform(), "Text_CloudSavesTitle", "Cloud Saves", Theme::TitleSize - 4, Theme::Text);
    title.bold = true;
    RectTransform::Of(title.gameObject()).Place({0.5f, 0.0f}, {kWideButton, 52.0f}, {0.0f, 92.0f});
    Text& chosen = UIBuilder::CreateLabel(card.transform(), "Text_CloudSavedGame", "", Theme::BodySize, Theme::Gold);
    // A saved game's name can be of any length, so the label shrinks down to size 16 to fit its
    // width.
    chosen.autoSize = true;
    chosen.fontSizeMin = 16;
    RectTransform::Of(chosen.gameObject()).Place({0.5f, 0.0f}, {kWideButton, 44.0f}, {0.0f, 150.0f});

    // The three commands start 100 units apart; Close hangs from the bottom edge instead, its top
    // at 640 - 24 - 76 = 540, so a taller card moves Close but not the others.
    Button& choose = CardButton(card, "Button_ChooseSavedGame", "Choose Saved Game", 214.0f, Theme::Panel, Theme::Text);
    Button& save = CardButton(card, "Button_SaveToCloud", "Save to Cloud", 314.0f, Theme::Accent, Theme::TextOnAccent);
    Button& load = CardButton(card, "Button_LoadFromCloud", "Load from Cloud", 414.0f, Theme::Secondary, Theme::TextOnAccent);
    Button& close = UIBuilder::CreateButton(card.transform(), "Button_CloseCloudSaves", "Close", Theme::Panel, Theme::Text);
    RectTransform::Of(close.gameObject()).Place({0.5f, 1.0f}, {240.0f, 76.0f}, {0.0f, -24.0f});
    window.SetActive(false);

    UIView_CloudSaves& cloudSaves = window.AddComponent<UIView_CloudSaves>([&](UIView_CloudSaves& c) {
        c.saveManager = data.saves;
        c.Text_SavedGame = pw::Ref<Text>(&chosen);
    });
    const pw::Ref<UIView_CloudSaves> ref(&cloudSaves);
    const pw::Ref<pw::UIView> viewRef(&view);
    // Pairs each button with the method it runs, so a further command needs one more pair here.
    // The method pointer is copied into the listener, as the loop's own variable is gone by the
    // time of a tap.
    for (const auto& [button, command] : {std::pair{&choose, &UIView_CloudSaves::A_ChooseSavedGame},
                                          std::pair{&save, &UIView_CloudSaves::A_SaveToCloud},
                                          std::pair{&load, &UIView_CloudSaves::A_LoadFromCloud}}) {
        button->onClick.AddListener([ref, command = command] {
            if (UIView_CloudSaves* c = ref.Get()) (c->*command)();
        });
    }
    close.onClick.AddListener([viewRef] {
        if (pw::UIView* v = viewRef.Get()) v->Hide();
    });
    row.onClick.AddListener([viewRef] {
        if (pw::UIView* v = viewRef.Get()) v->Show();
    });
}
