/*
 * Builds the skill page's node tree in code, adds the components that run it, and ties them
 * together with listeners. The free helpers make the cards and the level-up window; Build then
 * hands their labels, slots and buttons to one UIView_Skills and one UI_SkillManager, which share
 * data.skills and the label for unspent points. After that, control comes in through button
 * clicks, named game events and the page window's open event. These end in Refresh, in Opened,
 * which adds the level-up check, or in a single method of the view.
 */
#include "screens/SkillsPage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "guidance/UIBlink.h"
#include "home/C_UIWindow.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIWiring.h"
#include "progression/Data_Skill.h"
#include "progression/RepUI.h"
#include "progression/SkillSlot.h"
#include "progression/UIView_Skills.h"
#include "progression/UI_SkillManager.h"
#include "progression/Window_LevelUp.h"

using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::TextAlignment;
using pw::Theme;
using pw::UIBuilder;

namespace {

// Positions on this page count downwards from the parent's top edge. A negative offset on an
// element anchored at the right or bottom moves it inwards.
constexpr float kPad = 16.0f;
constexpr float kGap = 12.0f;
constexpr float kCardHeight = 186.0f;

// A full-width strip `height` high, `top` below the parent's top edge.
void Band(GameObject& object, float top, float height, float inset = kPad) {
    // Both anchors lie on the top edge, so the width follows the parent while the height is fixed.
    // Band(object, 16, 112) covers y 16 to 128 and stays 16 clear of each side.
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.pivot = {0.5f, 0};
    rect.SetOffsets({inset, top}, {-inset, top + height});
}

// Auto-sizing lets a long text shrink to fit its box, but not below 12, so a long skill name stays
// inside its card.
Text& Label(pw::Transform& parent, const std::string& name, const std::string& text, float size, pw::Color color,
            TextAlignment alignment, bool bold = false) {
    Text& label = UIBuilder::CreateLabel(parent, name, text, size, color, alignment);
    label.bold = bold;
    label.autoSize = true;
    label.fontSizeMin = 12;
    return label;
}

// Pictures ignore touches, so a tap on one goes to whatever lies behind it. The size set here is
// set again by the callers, which follow up with Place to give the position as well.
Image& Icon(pw::Transform& parent, const std::string& name, const std::string& art, pw::Vector2 size, pw::Color tint) {
    Image& icon = UIBuilder::CreatePanel(parent, name, tint, 0.0f);
    icon.sprite = {art};
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    RectTransform::Of(icon.gameObject()).sizeDelta = size;
    return icon;
}

// Plain pointers, used while Build runs. Build turns them into Refs before a listener or a
// component keeps them.
struct Card {
    SkillSlot* slot = nullptr;
    pw::Button* levelUp = nullptr;
};

// One skill: its picture on a soft disc, its name, its level and the button that spends a point.
Card BuildSkillCard(pw::Transform& grid, const std::shared_ptr<Data_Skill>& skill) {
    // The card's node name comes from the skill's type, not its display name, so renaming a skill
    // leaves the node name as it is.
    const std::string key(Data_Skill::SkillTypeName(skill->type));
    Image& card = UIBuilder::CreatePanel(grid, "SkillSlot_" + key, Theme::PanelRaised, Theme::PanelRadius - 6);

    Image& disc = UIBuilder::CreatePanel(card.transform(), "Image_LogoBack", Theme::Track, 48);
    RectTransform::Of(disc.gameObject()).Place({0.5f, 0}, {88, 88}, {0, 10});
    Image& logo = Icon(disc.transform(), "skill_logo", skill->GetSprite().path, {78, 78}, {1, 1, 1, 1});
    RectTransform::Of(logo.gameObject()).Place({0.5f, 0.5f}, {78, 78});

    Text& name = Label(card.transform(), "skill_name", skill->name, 26, Theme::Text, TextAlignment::Center, true);
    Band(name.gameObject(), 100, 30, 10);

    Image& levelPill = UIBuilder::CreatePanel(card.transform(), "Panel_Level", Theme::Track, 20);
    // Anchored to the card's bottom left corner. In a card 186 high the pill covers y 134 to 174,
    // just under the name, which ends at 130.
    RectTransform::Of(levelPill.gameObject()).Place({0, 1}, {124, 40}, {14, -12});
    Text& caption = Label(levelPill.transform(), "Text_LevelCaption", "Level", Theme::SmallSize - 2, Theme::TextMuted,
                          TextAlignment::Left);
    RectTransform::Of(caption.gameObject()).Stretch(14, 4, 44, 4);
    // The number written here is the level at build time. The slot gets a reference to this label,
    // so that it can be rewritten later.
    Text& level = Label(levelPill.transform(), "sill_level", std::to_string(skill->level), 26, Theme::Gold,
                        TextAlignment::Right, true);
    RectTransform::Of(level.gameObject()).Stretch(60, 2, 14, 2);

    pw::Button& plus = UIBuilder::CreateButton(card.transform(), "Button_LevelUp", "+", Theme::Accent, Theme::TextOnAccent);
    RectTransform::Of(plus.gameObject()).Place({1, 1}, {56, 48}, {-14, -8});
    plus.gameObject().GetComponent<Image>()->cornerRadius = 18;
    // This relies on CreateButton naming its label child "Text"; the result is used without a
    // check, so the two names have to stay in step.
    Text* plusText = plus.gameObject().Find("Text")->GetComponent<Text>();
    // The upper limit for auto-sizing is raised together with the size, since a lower limit would
    // hold the plus sign below 36.
    plusText->fontSize = plusText->fontSizeMax = 36;

    SkillSlot& slot = card.gameObject().AddComponent<SkillSlot>([&](SkillSlot& s) {
        s.skill = skill;
        s.skill_logo = pw::Ref<Image>(&logo);
        s.skill_name = pw::Ref<Text>(&name);
        s.sill_level = pw::Ref<Text>(&level);
        s.button_levelUp = pw::Ref<pw::Button>(&plus);
    });
    return {&slot, &plus};
}

// Cell `index` of two columns of cards kCardHeight high, kGap apart.
void PlaceInGrid(GameObject& card, int index) {
    // Integer division gives the row and the remainder the column. Index 3 is column 1, row 1: its
    // top is 1 * (186 + 12) = 198 and it spans the right half of the width.
    const float column = static_cast<float>(index % 2);
    const float top = static_cast<float>(index / 2) * (kCardHeight + kGap);
    RectTransform& rect = RectTransform::Of(card);
    rect.SetAnchors({column * 0.5f, 0}, {(column + 1) * 0.5f, 0});
    rect.pivot = {0.5f, 0};
    // Each column gives up half the gap on its inner side: the left card ends 6 before the middle
    // and the right one starts 6 after it, which makes 12 between them. The outer edges stay flush
    // with the grid.
    rect.SetOffsets({column == 0 ? 0 : kGap * 0.5f, top}, {column == 0 ? -kGap * 0.5f : 0, top + kCardHeight});
}

// Skills in the order of their types, whatever the order of their files.
std::vector<std::shared_ptr<Data_Skill>> SkillsInTypeOrder() {
    // The order of this list decides the grid cells and the order of SkillsPage::slots and
    // levelUpButtons, so changing the order of the type values moves cards and changes what an
    // index into those vectors means. Skills of equal type keep the order they were loaded in.
    std::vector<std::shared_ptr<Data_Skill>> skills = pw::Resources::LoadAll<Data_Skill>("Skills");
    std::stable_sort(skills.begin(), skills.end(), [](const auto& a, const auto& b) { return a->type < b->type; });
    return skills;
}

// The window that greets a new level above the page.
Window_LevelUp& BuildLevelUpWindow(pw::Transform& page, const GameData& data) {
    Image& dim = UIBuilder::CreatePanel(page, "Window_LevelUp", Theme::Dim, Theme::PanelRadius);
    // The dimmed panel takes touches itself, so the cards and buttons beneath it can't be pressed
    // while the window is up.
    dim.raycastTarget = true;
    Image& card = UIBuilder::CreatePanel(dim.transform(), "Panel_LevelUp", Theme::Panel, Theme::PanelRadius);
    // The card is 360 high and its parts are stacked by hand: ribbon 0 to 84, star 96 to 184,
    // level from 190, caption down to 270, button 276 to 340. A change to one height means moving
    // those below it.
    RectTransform::Of(card.gameObject()).Place({0.5f, 0.5f}, {420, 360});
    Image& ribbon = UIBuilder::CreatePanel(card.transform(), "Image_Ribbon", Theme::Accent, Theme::PanelRadius);
    Band(ribbon.gameObject(), 0, 84, 0);
    Text& title = Label(ribbon.transform(), "Text_Title", "Level Up!", Theme::TitleSize, Theme::TextOnAccent,
                        TextAlignment::Center, true);
    RectTransform::Of(title.gameObject()).Stretch(12, 8, 12, 8);
    Image& star = Icon(card.transform(), "Image_Star", "Art/UI/nav_skills.svg", {88, 88}, Theme::Gold);
    RectTransform::Of(star.gameObject()).Place({0.5f, 0}, {88, 88}, {0, 96});
    Text& level = Label(card.transform(), "Text_Level", "", Theme::TitleSize, Theme::Text, TextAlignment::Center, true);
    Band(level.gameObject(), 190, 48);
    Text& gained = Label(card.transform(), "Text_SkillPointsGained", "New skill points to spend", Theme::BodySize - 4,
                         Theme::TextMuted, TextAlignment::Center);
    Band(gained.gameObject(), 236, 34);
    pw::Button& ok = UIBuilder::CreateButton(card.transform(), "Button_CloseLevelUp", "Great!", Theme::Secondary,
                                             Theme::TextOnAccent);
    RectTransform::Of(ok.gameObject()).Place({0.5f, 1}, {220, 64}, {0, -20});

    // The window component sits on the dimmed panel, not on the card, so switching its object on
    // or off takes the dimming along.
    Window_LevelUp& window = dim.gameObject().AddComponent<Window_LevelUp>([&](Window_LevelUp& w) {
        w.type = "LevelUp";
        w.SkillManager = data.skills;
        w.Text_Level = pw::Ref<Text>(&level);
        w.Text_SkillPointsGained = pw::Ref<Text>(&gained);
    });
    const pw::Ref<Window_LevelUp> windowRef(&window);
    // The listener holds a Ref and looks the window up at each click, so a click after the window
    // is gone does nothing.
    ok.onClick.AddListener([windowRef] {
        if (Window_LevelUp* w = windowRef.Get()) w->CloseWindow();
    });
    // Hidden once everything is connected. The manager gets the window in Build, and Opened asks
    // the manager whether a level-up is pending.
    dim.gameObject().SetActive(false);
    return window;
}

} // namespace

SkillsPage SkillsPage::Build(pw::Transform& parent, const GameData& data, RepUI* levelDisplay, C_UIWindow* pageWindow) {
    GameObject& root = UIBuilder::CreateNode(parent, "SkillsPage");
    SkillsPage page;

    // Experience: the bar of the current level and the running boost.
    Image& xpCard = UIBuilder::CreatePanel(root.transform(), "Panel_XP", Theme::PanelRaised, Theme::PanelRadius - 6);
    // This card covers y 16 to 128. The heights 112 and 76 come back as plain numbers in the
    // offsets of the points card and the grid below, so they have to be changed together.
    Band(xpCard.gameObject(), kPad, 112);
    Text& xpTitle = Label(xpCard.transform(), "Text_XPTitle", "Experience", Theme::BodySize, Theme::Text, TextAlignment::Left, true);
    Band(xpTitle.gameObject(), 12, 36, 20);
    Text& xpHint = Label(xpCard.transform(), "Text_XPHint", "Win duels, races and flights to level up", Theme::SmallSize - 2,
                         Theme::TextMuted, TextAlignment::Left);
    Band(xpHint.gameObject(), 80, 24, 20);
    GameObject& barObject = UIBuilder::CreateNode(xpCard.transform(), "XpBar");
    Band(barObject, 54, 20, 20);
    pw::Slider& bar = barObject.AddComponent<pw::Slider>();
    bar.fillColor = Theme::Secondary;
    Image& boost = UIBuilder::CreatePanel(xpCard.transform(), "XPBoostObj", Theme::Gold, 18);
    RectTransform::Of(boost.gameObject()).Place({1, 0}, {176, 36}, {-16, 12});
    Text& boostCaption = Label(boost.transform(), "Text_XPBoostCaption", "XP Boost", Theme::SmallSize - 2, Theme::TextOnAccent,
                               TextAlignment::Left);
    RectTransform::Of(boostCaption.gameObject()).Stretch(14, 4, 70, 4);
    Text& boostText = Label(boost.transform(), "XPBoostText", "", Theme::SmallSize, Theme::TextOnAccent, TextAlignment::Right, true);
    RectTransform::Of(boostText.gameObject()).Stretch(96, 2, 14, 2);
    // The boost badge starts hidden; the view is given both the object and its text.
    boost.gameObject().SetActive(false);

    // Unspent points: the badge blinks while there are points to spend.
    Image& pointsCard = UIBuilder::CreatePanel(root.transform(), "Panel_SkillPoints", Theme::PanelRaised, Theme::PanelRadius - 6);
    Band(pointsCard.gameObject(), kPad + 112 + 12, 76);
    Image& pointsIcon = Icon(pointsCard.transform(), "Image_SkillPointsIcon", "Art/UI/nav_skills.svg", {44, 44}, Theme::Gold);
    RectTransform::Of(pointsIcon.gameObject()).Place({0, 0.5f}, {44, 44}, {20, 0});
    Text& pointsTitle = Label(pointsCard.transform(), "Text_SkillPointsTitle", "Skill Points", Theme::BodySize, Theme::Text,
                              TextAlignment::Left, true);
    RectTransform::Of(pointsTitle.gameObject()).Stretch(78, 8, 120, 8);
    Image& pointsBadge = UIBuilder::CreatePanel(pointsCard.transform(), "SkillpointNotification", Theme::Accent, 26);
    RectTransform::Of(pointsBadge.gameObject()).Place({1, 0.5f}, {88, 52}, {-16, 0});
    Text& points = Label(pointsBadge.transform(), "SkillPointsTxt", "0", 30, Theme::TextOnAccent, TextAlignment::Center, true);
    RectTransform::Of(points.gameObject()).Stretch(6, 4, 6, 4);
    UIBlink& blink = pointsBadge.gameObject().AddComponent<UIBlink>([&](UIBlink& b) {
        b.ImageToBlink = pw::Ref<Image>(&pointsBadge);
        b.HighlightColor = Theme::Gold;
        b.blinkSpeed = 1.6f;
    });

    // The skills, two by two, sharing the width whatever it is.
    GameObject& gridObject = UIBuilder::CreateNode(root.transform(), "Grid_Skills");
    // The grid starts at 16 + 112 + 12 + 76 + 12 = 228, below both cards, and runs to 16 above the
    // page's bottom edge.
    RectTransform::Of(gridObject).Stretch(kPad, kPad + 112 + 12 + 76 + 12, kPad, kPad);
    std::vector<Card> cards;
    for (const auto& skill : SkillsInTypeOrder()) {
        const Card card = BuildSkillCard(gridObject.transform(), skill);
        // The count before the push is the card's index, so the first card lands in cell 0.
        PlaceInGrid(card.slot->gameObject(), static_cast<int>(cards.size()));
        cards.push_back(card);
    }

    // Built after the cards so that it comes to lie on top of them.
    Window_LevelUp& levelUp = BuildLevelUpWindow(root.transform(), data);

    UIView_Skills& view = root.AddComponent<UIView_Skills>([&](UIView_Skills& v) {
        v.skillData = data.skills;
        v.LevelDisplay = pw::Ref<RepUI>(levelDisplay);
        // The view's slots keep the order of the cards, the same order page.slots gets below.
        for (const Card& card : cards) v.SkillSlots.emplace_back(card.slot);
        v.SkillpointNotification = pw::Ref<UIBlink>(&blink);
        v.XpBar = pw::Ref<pw::Slider>(&bar);
        v.SkillPointsTxt = pw::Ref<Text>(&points);
        v.XPBoostObj = pw::Ref<GameObject>(&boost.gameObject());
        v.XPBoostText = pw::Ref<Text>(&boostText);
    });
    UI_SkillManager& manager = root.AddComponent<UI_SkillManager>([&](UI_SkillManager& m) {
        m.skillData = data.skills;
        m.Skills_UIWindow = pw::Ref<GameObject>(&root);
        // The view and the manager write to the same label, so a change to its format has to suit
        // both.
        m.SkillPointsTxt = pw::Ref<Text>(&points);
        m.Window_LevelUp = pw::Ref<C_UIWindow>(&levelUp);
    });

    // These references have to be set before the listeners below are made, because each listener
    // takes its own copy of them.
    page.view = pw::Ref<UIView_Skills>(&view);
    page.manager = pw::Ref<UI_SkillManager>(&manager);
    page.levelUpWindow = pw::Ref<Window_LevelUp>(&levelUp);
    for (const Card& card : cards) {
        const pw::Ref<SkillSlot> slotRef(card.slot);
        // A press goes to the view together with the slot it belongs to. Both are looked up at
        // click time, and if either is gone the press is dropped.
        card.levelUp->onClick.AddListener([viewRef = page.view, slotRef] {
            UIView_Skills* v = viewRef.Get();
            SkillSlot* s = slotRef.Get();
            if (v && s) v->Pressed_LevelUpSkill(*s);
        });
        page.slots.push_back(slotRef);
        page.levelUpButtons.emplace_back(card.levelUp);
    }

    // A change of level refreshes the bar and the points, a change of experience just the bar.
    // These calls bind to the view directly, while a finished load goes through the full Refresh.
    pw::UIWiring& wiring = root.AddComponent<pw::UIWiring>();
    wiring.Call("Refresh_XP", view, &UIView_Skills::Refresh_XPBar);
    wiring.Call("Refresh_Level", view, &UIView_Skills::Refresh_XPBar);
    wiring.Call("Refresh_Level", view, &UIView_Skills::Refresh_SkillPoints);
    wiring.Call("LoadSuccessful", [page] { page.Refresh(); });

    // The page is captured by value, so this has to come after slots and buttons are filled in;
    // later changes to the returned struct don't reach the listeners. Without a page window,
    // calling Opened is left to the caller.
    if (pageWindow) pageWindow->Events_open.AddListener([page] { page.Opened(); });
    // Refresh and not Opened: building the page fills its displays but doesn't bring up the
    // level-up window.
    page.Refresh();
    return page;
}

// The displays come first, so the page under the level-up window already shows current values when
// the window appears.
void SkillsPage::Opened() const {
    Refresh();
    if (UI_SkillManager* m = manager.Get()) m->CheckIfLeveledUp();
}

// Does nothing once the view is gone, so listeners that outlive the page can still call it. It is
// const because it changes the view behind the Ref, not the struct.
void SkillsPage::Refresh() const {
    if (UIView_Skills* v = view.Get()) {
        v->OpenWindow();
        v->Refresh_XPBar();
        v->Refresh_XPDisplay();
        v->Refresh_XPBoost();
        v->Refresh_SkillSlots();
    }
}
