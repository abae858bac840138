/*
 * Lays out two kinds of item facts panel and hands the created labels, icons and slots to the
 * panel component, which fills them later. The full panel stacks a name and price, a row of three
 * performance chips and a number of text lines, all at fixed heights measured down from the top.
 * The simple panel swaps between a hint and the selected item's content through the panel's open
 * and close events. Fields start hidden, so unused ones leave no empty labels on screen.
 */
#include "screens/FactsPanelBuilder.h"

#include <string>

#include "displays/FactField_Text.h"
#include "displays/FactsManager.h"
#include "displays/ItemFactsPanel.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "screens/ItemListBuilder.h"
#include "workshop/ItemSlotUI.h"

using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;

namespace {

// These heights form bands with gaps of 14: the name runs from 16 to 62, the chips from 76 to 126,
// and the lines start at 140. Changing one band means moving those below it.
constexpr float kPad = 20.0f;
constexpr float kNameHeight = 46.0f;
constexpr float kChipTop = 76.0f;
constexpr float kChipHeight = 50.0f;
constexpr float kLinesTop = 140.0f;
constexpr float kLineHeight = 32.0f;

// Creates an empty label that stays on one line: with wrapping off, a long text shrinks, down to
// size 14, instead of breaking into the row below.
Text& Label(pw::Transform& parent, const std::string& name, float size, pw::Color color, pw::TextAlignment alignment) {
    Text& label = UIBuilder::CreateLabel(parent, name, "", size, color, alignment);
    label.autoSize = true;
    label.fontSizeMin = 14;
    label.wrap = false;
    return label;
}

// Places a picture at the left edge, centred in height and 10 units in. A 34 unit icon therefore
// ends at 44, and callers start their text beyond that. It ignores touches so they reach whatever
// lies behind.
Image& Icon(pw::Transform& parent, const std::string& name, pw::Vector2 size) {
    Image& icon = UIBuilder::CreatePanel(parent, name, {1, 1, 1, 1}, 0.0f);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    RectTransform::Of(icon.gameObject()).Place({0, 0.5f}, size, {10, 0});
    return icon;
}

// A field's root sits hidden until a line uses it.
FactField_Text& Field(GameObject& root) {
    FactField_Text& field = root.AddComponent<FactField_Text>();
    field.parent = pw::Ref<GameObject>(&root);
    root.SetActive(false);
    return field;
}

// Builds one of three equal columns. The anchors split the row into thirds and the offsets cut 5
// units from each inner edge, so neighbours stand 10 apart while the outer edges stay flush. In a
// row 600 wide the chips span 0 to 195, 205 to 395 and 405 to 600.
pw::Ref<FactField_Text> PerfChip(pw::Transform& row, const std::string& name, int column) {
    Image& chip = UIBuilder::CreatePanel(row, name, Theme::Track, Theme::SmallRadius);
    RectTransform& rect = RectTransform::Of(chip.gameObject());
    rect.SetAnchors({column / 3.0f, 0}, {(column + 1) / 3.0f, 1});
    rect.SetOffsets({column == 0 ? 0.0f : 5.0f, 0}, {column == 2 ? 0.0f : -5.0f, 0});
    FactField_Text& field = Field(chip.gameObject());
    Image& icon = Icon(chip.transform(), "Icon", {34, 34});
    // The icon has its own switch besides the chip's, so showing the field does not by itself show
    // an icon that has no picture yet.
    icon.gameObject().SetActive(false);
    Text& value = Label(chip.transform(), "Value", Theme::BodySize, Theme::Text, pw::TextAlignment::Left);
    value.bold = true;
    RectTransform::Of(value.gameObject()).Stretch(52, 4, 8, 4);
    field.TitleImage = pw::Ref<Image>(&icon);
    field.ValueTxt = pw::Ref<Text>(&value);
    return pw::Ref<FactField_Text>(&field);
}

// Builds a full-width row with the title at the left and the value at the right. Row 2 spans 204
// to 236, directly below row 1, and its object is named "SpecLine3" because names count from 1.
pw::Ref<FactField_Text> Line(pw::Transform& parent, int row) {
    GameObject& root = UIBuilder::CreateNode(parent, "SpecLine" + std::to_string(row + 1));
    RectTransform& rect = RectTransform::Of(root);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetOffsets({kPad, kLinesTop + row * kLineHeight}, {-kPad, kLinesTop + (row + 1) * kLineHeight});
    FactField_Text& field = Field(root);
    Text& title = Label(root.transform(), "Title", Theme::SmallSize + 2, Theme::TextMuted, pw::TextAlignment::Left);
    Text& value = Label(root.transform(), "Value", Theme::SmallSize + 2, Theme::Text, pw::TextAlignment::Right);
    value.bold = true;
    Image& icon = Icon(root.transform(), "Icon", {26, 26});
    icon.gameObject().SetActive(false);
    field.TitleTxt = pw::Ref<Text>(&title);
    field.ValueTxt = pw::Ref<Text>(&value);
    field.TitleImage = pw::Ref<Image>(&icon);
    return pw::Ref<FactField_Text>(&field);
}

} // namespace

// Gives the height a caller must reserve for Build with the same number of lines: 4 lines need 140
// + 128 + 14 = 282, where the last 14 is the bottom margin.
float FactsPanelBuilder::Height(int textLines) { return kLinesTop + textLines * kLineHeight + 14.0f; }

void FactsPanelBuilder::Build(GameObject& root, ItemFactsPanel& panel, int textLines) {
    pw::Transform& parent = root.transform();

    GameObject& name = UIBuilder::CreateNode(parent, "SpecName");
    RectTransform::Of(name).SetAnchors({0, 0}, {1, 0});
    // The name stops 190 units before the right edge. The price pill takes up 180 there, its width
    // of 160 plus the margin of 20, which leaves a gap of 10.
    RectTransform::Of(name).SetOffsets({kPad, 16}, {-190, 16 + kNameHeight});
    FactField_Text& nameField = Field(name);
    Text& title = Label(name.transform(), "Title", Theme::TitleSize - 6, Theme::Text, pw::TextAlignment::Left);
    title.bold = true;
    nameField.TitleTxt = pw::Ref<Text>(&title);
    panel.FactField_Name = pw::Ref<FactField_Text>(&nameField);

    Image& pill = UIBuilder::CreatePanel(parent, "Price", Theme::Track, Theme::ButtonRadius);
    RectTransform::Of(pill.gameObject()).Place({1, 0}, {160, 46}, {-kPad, 16});
    Image& coin = Icon(pill.transform(), "Icon", {34, 34});
    coin.sprite = {"Art/UI/coin.svg"};
    Text& price = Label(pill.transform(), "Text_Price", Theme::BodySize, Theme::Gold, pw::TextAlignment::Right);
    price.bold = true;
    RectTransform::Of(price.gameObject()).Stretch(50, 4, 16, 4);
    panel.Text_Price = pw::Ref<Text>(&price);
    panel.image_price = pw::Ref<Image>(&coin);
    // Both coin pictures are handed over so the panel can change the icon in the pill, which
    // starts with the ordinary coin.
    panel.icon_coin = {"Art/UI/coin.svg"};
    panel.icon_pcoin = {"Art/UI/premium_coin.svg"};

    GameObject& chips = UIBuilder::CreateNode(parent, "Performance");
    RectTransform::Of(chips).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(chips).SetOffsets({kPad, kChipTop}, {-kPad, kChipTop + kChipHeight});
    panel.FactField_Perf_Speed = PerfChip(chips.transform(), "Speed", 0);
    panel.FactField_Perf_Amount = PerfChip(chips.transform(), "Amount", 1);
    panel.FactField_Perf_Disp = PerfChip(chips.transform(), "Dispersion", 2);
    panel.icon_speed = {"Art/UI/perf_speed.svg"};
    panel.icon_amount = {"Art/UI/perf_amount.svg"};
    panel.icon_disp = {"Art/UI/perf_dispersion.svg"};

    // The list is emptied first so that it holds exactly the lines built here, in order from top
    // to bottom.
    panel.FactFields_Text.clear();
    for (int i = 0; i < textLines; ++i) panel.FactFields_Text.push_back(Line(parent, i));
}

// The hint and the content fill the same area, so only one of them may be active at a time; the
// listeners at the end keep it that way.
void FactsPanelBuilder::BuildSimple(GameObject& root, FactsManager& panel, const std::string& hint, int groups) {
    pw::Transform& parent = root.transform();
    Text& hintLabel = Label(parent, "Text_SpecHint", Theme::BodySize, Theme::TextMuted, pw::TextAlignment::Center);
    hintLabel.text = hint;
    hintLabel.wrap = true;
    RectTransform::Of(hintLabel.gameObject()).Stretch(kPad, 8, kPad, 8);

    GameObject& content = UIBuilder::CreateNode(parent, "SpecContent");
    RectTransform::Of(content).Stretch(0, 0, 0, 0);
    Image& disc = UIBuilder::CreatePanel(content.transform(), "Image_SelectedBack", Theme::Track, Theme::SmallRadius);
    disc.raycastTarget = false;
    RectTransform::Of(disc.gameObject()).Place({0, 0.5f}, {88, 88}, {kPad - 4, 0});
    Image& picture = UIBuilder::CreatePanel(disc.transform(), "Image_Selected", {1, 1, 1, 1}, 0.0f);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // Room below the picture for a battery's charge.
    RectTransform::Of(picture.gameObject()).Place({0.5f, 0.5f}, {62, 62}, {0, -10});
    // The charge label is given the disc's own width of 88 and sits on the disc, so it is hidden
    // and shown along with the content.
    Text& charge = ItemListBuilder::BuildChargeLabel(disc.transform(), 88);
    ItemSlotUI& selected = disc.gameObject().AddComponent<ItemSlotUI>([&](ItemSlotUI& u) {
        u.image = pw::Ref<Image>(&picture);
        u.text_charge = pw::Ref<Text>(&charge);
    });
    panel.ItemSlot_DisplaySelected = pw::Ref<ItemSlotUI>(&selected);

    // The disc ends at 104, so the text starts 20 units to its right. Titles get the next 90
    // units, and values take the rest up to the right margin.
    constexpr float kLeft = 124.0f;
    panel.SpecsFields.clear();
    for (int i = 0; i < groups; ++i) {
        // Groups are 38 apart, a line of 32 and a gap of 6: the third starts at 14 + 76 = 90 and
        // ends at 122.
        const float top = 14.0f + static_cast<float>(i) * (kLineHeight + 6.0f);
        FactsManager::SpecGroup group;
        group.name = "Group" + std::to_string(i + 1);
        Text& title = Label(content.transform(), "Text_SpecTitle" + std::to_string(i + 1), Theme::SmallSize + 2, Theme::TextMuted,
                            pw::TextAlignment::Left);
        RectTransform::Of(title.gameObject()).SetAnchors({0, 0}, {0, 0});
        RectTransform::Of(title.gameObject()).SetOffsets({kLeft, top}, {kLeft + 90, top + kLineHeight});
        Text& value = Label(content.transform(), "Text_SpecValue" + std::to_string(i + 1), Theme::SmallSize + 2, Theme::Text,
                            pw::TextAlignment::Left);
        value.bold = true;
        RectTransform::Of(value.gameObject()).SetAnchors({0, 0}, {1, 0});
        RectTransform::Of(value.gameObject()).SetOffsets({kLeft + 90, top}, {-kPad, top + kLineHeight});
        group.TitleTxt = pw::Ref<Text>(&title);
        group.ValueTxt = pw::Ref<Text>(&value);
        // The group is hidden once both labels are set and before it is copied into the list. The
        // copy's Refs name the same labels, so the panel can still reach them.
        group.Disactivate();
        panel.SpecsFields.push_back(group);
    }

    const pw::Ref<GameObject> contentRef(&content);
    const pw::Ref<GameObject> hintRef(&hintLabel.gameObject());
    // The Refs are captured by value because the listeners stay on the panel after this method
    // returns, and each is checked in case its object has gone.
    const auto show = [contentRef, hintRef](bool open) {
        if (GameObject* c = contentRef.Get()) c->SetActive(open);
        if (GameObject* h = hintRef.Get()) h->SetActive(!open);
    };
    panel.Events_open.AddListener([show] { show(true); });
    panel.Events_close.AddListener([show] { show(false); });
    // Sets the starting view by hand, since no event has fired yet: the hint is visible and the
    // content hidden.
    show(false);
}
