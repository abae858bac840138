/*
 * Builds the home screen's interface in code and wires it together. The helpers in the unnamed
 * namespace create one piece each and return plain structs of pointers, so that HomeShell::Build
 * can connect the pieces later. Build lays out the page area, the two bars and the overlay canvas,
 * fills the pages, registers the windows with one C_UISystem, and then attaches listeners to
 * buttons, window events and named messages. The order matters: later builders take objects made
 * by earlier ones, and later siblings on a canvas stand over earlier ones. Listeners that outlive
 * Build mostly hold pw::Ref handles and test them before use.
 */
#include "screens/HomeShell.h"

#include "screens/ChargerPage.h"
#include "screens/CloudSavesWindow.h"
#include "screens/CollectionsPage.h"
#include "screens/CommunityLinks.h"
#include "screens/GaragePage.h"
#include "screens/InventoryPage.h"
#include "screens/MapSelectionPage.h"
#include "screens/RepBadgePage.h"
#include "screens/RewardWindow.h"
#include "screens/ShopPage.h"
#include "screens/SkillsPage.h"
#include "screens/SpinPage.h"
#include "screens/TutorialPage.h"
#include "screens/WorkshopScreen.h"

#include "progression/RepUI.h"
#include "time/TimeEvent.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/BasicSceneManager.h"
#include "economy/SpinManager.h"
#include "guidance/Data_HelpEntries.h"
#include "guidance/Data_WarningWindow.h"
#include "guidance/DeactivateSelf.h"
#include "guidance/MoveTowards.h"
#include "guidance/MoveTowards2.h"
#include "guidance/UIBlink.h"
#include "guidance/UIGridLayoutSizeSetter.h"
#include "guidance/UIView_HelpMe.h"
#include "guidance/UIView_Warning.h"
#include "home/C_GameEvent.h"
#include "home/C_GameEventListener.h"
#include "home/C_UICanvas.h"
#include "home/C_UISystem.h"
#include "home/C_UIWindow.h"
#include "home/DisplayStat.h"
#include "home/UIView_MainVapeSpecs.h"
#include "home/UIView_NavigationBar.h"
#include "home/UIView_Settings.h"
#include "notifications/Notification_v2.h"
#include "rewards/UIView_Collectibles.h"
#include "rewards/UIView_Reward.h"
#include "services/IAPManager.h"
#include "services/ServicesManager.h"
#include "platform/runtime/Application.h"
#include "time/DailyEventTimer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountUp.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/MessageBand.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWiring.h"

namespace {

using pw::Button;
using pw::Color;
using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::Transform;
using pw::UIBuilder;
using pw::Vector2;
using HelpType = UIView_HelpMe::HelpType;

// Canvas_Home is created without a sorting order of its own; this value puts the help, warning,
// banner and pop-up canvas above it.
constexpr int kOverlaySortingOrder = 10;
constexpr float kPillHeight = 60.0f;
constexpr float kPillWidth = 134.0f;

// Turns a short art name into a sprite path, so "coin" loads "Art/UI/coin.svg". The icon starts
// centred in its parent; callers that want it elsewhere call Place on it afterwards. A white tint
// is passed for art that should keep its own colours, such as the coins.
Image& Icon(Transform& parent, const std::string& name, const std::string& art, Vector2 size, Color tint = Theme::Text) {
    Image& icon = UIBuilder::CreatePanel(parent, name, tint, 0.0f);
    icon.sprite = {"Art/UI/" + art + ".svg"};
    icon.preserveAspect = true;
    // An icon mostly sits on a button, so it must let the tap through to that button.
    icon.raycastTarget = false;
    RectTransform::Of(icon.gameObject()).Place({0.5f, 0.5f}, size);
    return icon;
}

// The anchor is a fraction of the parent with y = 0 at the top and y = 1 at the bottom, and
// positive y moves down. That is why things pinned to a bottom or right edge get negative
// positions throughout, while those at the top or left get positive ones.
void Place(GameObject& object, Vector2 anchor, Vector2 size, Vector2 position = {}) {
    RectTransform::Of(object).Place(anchor, size, position);
}

// A coin count in a rounded pill: the coin on the left, the number beside it.
Text& MoneyPill(Transform& parent, const std::string& name, const std::string& art, const std::string& label, float x) {
    // The corner radius is half the height, 30 of 60, which makes both ends full half circles.
    // Changing kPillHeight keeps that shape.
    Image& pill = UIBuilder::CreatePanel(parent, name, Theme::Track, kPillHeight * 0.5f);
    Place(pill.gameObject(), {0, 0.5f}, {kPillWidth, kPillHeight}, {x, 0});
    Image& coin = Icon(pill.transform(), "Icon", art, {50, 50}, {1, 1, 1, 1});
    Place(coin.gameObject(), {0, 0.5f}, {50, 50}, {6, 0});
    Text& count = UIBuilder::CreateLabel(pill.transform(), label, "0", Theme::BodySize, Theme::Text, pw::TextAlignment::Left);
    count.bold = true;
    // Large sums shrink the number, down to size 16, to fit the fixed pill width. The text starts
    // at 64 because the coin takes up 6 to 56.
    count.autoSize = true;
    count.fontSizeMin = 16;
    RectTransform::Of(count.gameObject()).Stretch(64, 4, 14, 4);
    return count;
}

// The parts of the top bar that are still needed after it is built: the two counts get their
// values, the button its listeners, and the empty slot the level badge.
struct TopBar {
    Text* coins = nullptr;
    Text* premiumCoins = nullptr;
    Button* help = nullptr;
    GameObject* levelSlot = nullptr;
};

TopBar BuildTopBar(Transform& canvas) {
    Image& bar = UIBuilder::CreatePanel(canvas, "TopBar", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(bar.gameObject()).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(bar.gameObject()).pivot = {0.5f, 0};
    // The panel ends 20 short of kTopBarHeight. The page area in Build starts at kEdge +
    // kTopBarHeight - 8, so 12 units stay free between the bar and the pages; change the two
    // together.
    RectTransform::Of(bar.gameObject()).SetOffsets({HomeShell::kEdge, HomeShell::kEdge}, {-HomeShell::kEdge, HomeShell::kEdge + HomeShell::kTopBarHeight - 20});
    TopBar top;
    // The row is laid out by hand with gaps of 8: the first pill covers 14 to 148, the second 156
    // to 290, and the level slot starts at 298 and ends at 428. A wider pill means moving
    // everything to its right.
    top.coins = &MoneyPill(bar.transform(), "Pill_Coins", "coin", "Text_Coins", 14);
    top.premiumCoins = &MoneyPill(bar.transform(), "Pill_PremiumCoins", "premium_coin", "Text_PremiumCoins", 156);
    // The level badge sits between the money and the help button.
    top.levelSlot = &UIBuilder::CreateNode(bar.transform(), "Slot_Level");
    Place(*top.levelSlot, {0, 0.5f}, {130, 64}, {298, 0});
    Button& help = UIBuilder::CreateButton(bar.transform(), "Button_Help", "", Theme::Secondary);
    GameObject& helpObject = help.gameObject();
    Place(helpObject, {1, 0.5f}, {64, 64}, {-16, 0});
    // Half of the 64 unit side, so the square button becomes a circle.
    helpObject.GetComponent<Image>()->cornerRadius = 32;
    Icon(helpObject.transform(), "Icon", "help", {36, 36}, Theme::TextOnAccent);
    top.help = &help;
    return top;
}

// One navigation tab with the parts that change colour. It is a small bundle of raw pointers that
// gets copied into window listeners, so the tab must live as long as those windows; both sit under
// Canvas_Home.
struct NavButton {
    Button* button = nullptr;
    Image* background = nullptr;
    // A soft light behind the icon that help highlights blink; selecting a tab leaves it alone.
    Image* glow = nullptr;
    Image* icon = nullptr;
    Text* label = nullptr;

    // Colours the tab for the shown or hidden state of its page. It is const because only the
    // objects pointed at change, which lets listeners call it on their captured copy.
    void Select(bool selected) const {
        background->color = selected ? Theme::PanelRaised : Theme::Panel;
        icon->color = selected ? Theme::Accent : Theme::TextMuted;
        label->color = selected ? Theme::Accent : Theme::TextMuted;
    }
};

NavButton BuildNavButton(Transform& bar, const std::string& page, const std::string& art) {
    Button& button = UIBuilder::CreateButton(bar, "Button_Nav_" + page, page, Theme::Panel, Theme::TextMuted);
    // The initialisers follow the field order: button, background, then glow, icon and label,
    // which stay null until the lines below fill them. A new field in NavButton must keep this
    // order in step.
    NavButton nav{&button, button.gameObject().GetComponent<Image>(), nullptr, nullptr, nullptr};
    // The glow starts fully transparent and is made before the icon, so the icon is drawn over it.
    // It shows only when a help highlight gives it a visible colour.
    nav.glow = &UIBuilder::CreatePanel(button.transform(), "Glow", WithAlpha(Theme::Accent, 0.0f), Theme::ButtonRadius);
    nav.glow->raycastTarget = false;
    RectTransform::Of(nav.glow->gameObject()).Stretch(4, 4, 4, 4);
    nav.icon = &Icon(button.transform(), "Icon", art, {44, 44}, Theme::TextMuted);
    Place(nav.icon->gameObject(), {0.5f, 0}, {44, 44}, {0, 14});
    // CreateButton puts its label in a child named "Text", even when the label is empty. Several
    // places here rely on that name to restyle or hand over the label.
    nav.label = button.gameObject().Find("Text")->GetComponent<Text>();
    // Both values are set so that automatic sizing cannot enlarge the label past the small size
    // again.
    nav.label->fontSize = nav.label->fontSizeMax = static_cast<int>(Theme::SmallSize);
    RectTransform::Of(nav.label->gameObject()).SetAnchors({0, 1}, {1, 1});
    // A strip 30 high that ends 8 above the tab's bottom edge; the icon above it takes 14 to 58
    // from the top.
    RectTransform::Of(nav.label->gameObject()).SetOffsets({4, -38}, {-4, -8});
    return nav;
}

// Creates one window in the page area, named "Window_" plus its type. With an empty title no
// heading is made, so the content may use the full height; Home and Inventory do this. The caller
// must also add the window to the C_UISystem list in Build, since creating it here does not
// register it.
C_UIWindow& Page(Transform& pages, C_UICanvas& canvas, const std::string& type, const std::string& title, bool canGoBackFrom) {
    GameObject& page = UIBuilder::CreateNode(pages, "Window_" + type);
    C_UIWindow& window = page.AddComponent<C_UIWindow>([&](C_UIWindow& w) {
        w.type = type;
        w.canGoBackFrom = canGoBackFrom;
        w.parentCanvas = pw::Ref<C_UICanvas>(&canvas);
    });
    if (!title.empty()) {
        Text& heading = UIBuilder::CreateLabel(page.transform(), "Text_PageTitle", title, Theme::TitleSize, Theme::Text);
        heading.bold = true;
        RectTransform::Of(heading.gameObject()).SetAnchors({0, 0}, {1, 0});
        RectTransform::Of(heading.gameObject()).SetOffsets({Theme::Margin, 8}, {-Theme::Margin, 64});
    }
    // Windows start switched off, Home included. Opening one is the work of the C_UISystem, whose
    // open and close events drive the redraws and tab colours wired in Build.
    page.SetActive(false);
    return window;
}

// The page body below a title: a raised rounded frame that later content fills.
Image& PageFrame(Transform& page, const std::string& name) {
    Image& frame = UIBuilder::CreatePanel(page, name, Theme::Panel, Theme::PanelRadius);
    // The heading from Page ends at 64, so a frame that starts at 80 clears it by 16. Use this
    // only on pages with a title, or the top 80 units stay empty.
    RectTransform::Of(frame.gameObject()).Stretch(Theme::Margin - 8, 80, Theme::Margin - 8, 12);
    return frame;
}

// What Build needs from the settings page to attach behaviour. BuildSettingsPage only lays things
// out; apart from the drawer's own movement settings, none of these controls does anything until
// Build wires it.
struct SettingsPage {
    Button* privacy = nullptr;
    Button* about = nullptr;
    Button* reset = nullptr;
    MoveTowards* aboutDrawer = nullptr;
    Button* closeAbout = nullptr;
    Text* version = nullptr;
    GameObject* syncIndicator = nullptr;
    Button* dailyEvent = nullptr;
    Text* dailyLabel = nullptr;
    Button* achievements = nullptr;
    Button* leaderboards = nullptr;
    Button* cloudSaves = nullptr;
};

// A square button with a large picture above its caption. The picture is pinned 22 below the top
// edge and the caption to the bottom edge, so both keep their distance when the grid changes the
// tile's size.
Button& SettingsTile(Transform& grid, const std::string& name, const std::string& label, const std::string& art, Color fill, Color ink) {
    Button& tile = UIBuilder::CreateButton(grid, name, label, fill, ink);
    tile.gameObject().GetComponent<Image>()->cornerRadius = Theme::PanelRadius;
    Image& icon = Icon(tile.transform(), "Icon", art, {64, 64}, ink);
    Place(icon.gameObject(), {0.5f, 0}, {64, 64}, {0, 22});
    Text& text = *tile.gameObject().Find("Text")->GetComponent<Text>();
    text.fontSize = text.fontSizeMax = static_cast<int>(Theme::SmallSize + 2);
    RectTransform::Of(text.gameObject()).SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(text.gameObject()).SetOffsets({6, -44}, {-6, -12});
    return tile;
}

// Stacks the page from top to bottom at fixed offsets: tiles 88 to 260, clock 280 to 352, daily
// event 368 to 488, game services 504 to 592. A taller row needs every row below it moved by the
// same amount.
SettingsPage BuildSettingsPage(GameObject& page) {
    SettingsPage settings;
    GameObject& grid = UIBuilder::CreateNode(page.transform(), "Grid_Settings");
    RectTransform::Of(grid).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(grid).SetOffsets({Theme::Margin, 88}, {-Theme::Margin, 260});
    pw::GridLayoutGroup& layout = grid.AddComponent<pw::GridLayoutGroup>();
    layout.spacing = {16, 16};
    layout.constraint = pw::GridConstraint::FixedColumnCount;
    // This count and columnCount in the size setter below describe the same grid and must agree.
    // If one says 3 and the other 4, the tiles are sized for a different row than the one they are
    // placed in.
    layout.constraintCount = 3;
    layout.childAlignment = pw::LayoutAlign::Center;
    settings.privacy = &SettingsTile(grid.transform(), "Button_Privacy", "Privacy", "privacy", Theme::PanelRaised, Theme::Text);
    settings.about = &SettingsTile(grid.transform(), "Button_About", "About", "about", Theme::PanelRaised, Theme::Text);
    settings.reset = &SettingsTile(grid.transform(), "Button_ResetPreferences", "Reset", "reset", Theme::Danger, Theme::Text);
    grid.AddComponent<UIGridLayoutSizeSetter>([&](UIGridLayoutSizeSetter& s) {
        s.Grid = pw::Ref<pw::GridLayoutGroup>(&layout);
        s.SetSizeByColumnCount = true;
        s.columnCount = 3;
        // The grid's own rectangle is the width the tiles are measured against, so they follow the
        // page margins set above.
        s.Content = pw::Ref<RectTransform>(&RectTransform::Of(grid));
    });

    // The clock row: whether the game clock is set, so timed features can run.
    Image& clock = UIBuilder::CreatePanel(page.transform(), "Panel_Clock", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(clock.gameObject()).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(clock.gameObject()).SetOffsets({Theme::Margin, 280}, {-Theme::Margin, 352});
    Text& clockLabel = UIBuilder::CreateLabel(clock.transform(), "Text_Clock", "Game clock", Theme::BodySize, Theme::Text,
                                              pw::TextAlignment::Left);
    RectTransform::Of(clockLabel.gameObject()).Stretch(24, 0, 200, 0);
    Image& synced = UIBuilder::CreatePanel(clock.transform(), "Indicator_TimeSync", Theme::Success, 18);
    Place(synced.gameObject(), {1, 0.5f}, {170, 40}, {-16, 0});
    Text& syncedText = UIBuilder::CreateLabel(synced.transform(), "Text", "Synced", Theme::SmallSize, Theme::TextOnAccent);
    syncedText.bold = true;
    // Hidden until UIView_Settings, attached in Build, checks the clock. That happens when the
    // page opens and when the "TimeSyncCompleted" message arrives.
    synced.gameObject().SetActive(false);
    settings.syncIndicator = &synced.gameObject();

    // The daily event: open between two times of day; its button leads to the shop.
    Image& daily = UIBuilder::CreatePanel(page.transform(), "Panel_DailyEvent", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(daily.gameObject()).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(daily.gameObject()).SetOffsets({Theme::Margin, 368}, {-Theme::Margin, 488});
    Text& dailyTitle = UIBuilder::CreateLabel(daily.transform(), "Text_DailyEventTitle", "Cloud Hour", Theme::BodySize, Theme::Accent,
                                              pw::TextAlignment::Left);
    dailyTitle.bold = true;
    RectTransform::Of(dailyTitle.gameObject()).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(dailyTitle.gameObject()).SetOffsets({24, 14}, {-24, 50});
    Text& dailyLabel = UIBuilder::CreateLabel(daily.transform(), "Text_DailyEvent", "", Theme::SmallSize, Theme::TextMuted,
                                              pw::TextAlignment::Left);
    // The timer writes a text of varying length here, so it may shrink to size 12 rather than
    // leave its line.
    dailyLabel.autoSize = true;
    dailyLabel.fontSizeMin = 12;
    RectTransform::Of(dailyLabel.gameObject()).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(dailyLabel.gameObject()).SetOffsets({24, 56}, {-24, 108});
    Button& dailyButton = UIBuilder::CreateButton(daily.transform(), "Button_DailyEvent", "Shop", Theme::Secondary, Theme::TextOnAccent);
    Place(dailyButton.gameObject(), {1, 0}, {140, 64}, {-16, 12});
    // Closed until the first check of the time of day says otherwise.
    dailyButton.interactable = false;
    settings.dailyEvent = &dailyButton;
    settings.dailyLabel = &dailyLabel;

    // The game services: what the player has achieved and the best runs.
    Image& services = UIBuilder::CreatePanel(page.transform(), "Panel_GameServices", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(services.gameObject()).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(services.gameObject()).SetOffsets({Theme::Margin, 504}, {-Theme::Margin, 592});
    pw::HorizontalLayoutGroup& servicesRow = services.gameObject().AddComponent<pw::HorizontalLayoutGroup>();
    servicesRow.expandChildWidth = true;
    servicesRow.spacing = 12;
    servicesRow.padding = {12, 12, 12, 12};
    settings.achievements = &UIBuilder::CreateButton(services.transform(), "Button_Achievements", "Achievements", Theme::PanelRaised, Theme::Text);
    settings.leaderboards = &UIBuilder::CreateButton(services.transform(), "Button_Leaderboards", "Leaderboards", Theme::PanelRaised, Theme::Text);

    // Left empty here; Build adds a DisplayStat to this label, which fills it in. The drawer's own
    // version line further down is written directly instead.
    Text& version = UIBuilder::CreateLabel(page.transform(), "Text_GameVersion", "", Theme::SmallSize, Theme::TextMuted);
    settings.version = &version;
    RectTransform::Of(version.gameObject()).SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(version.gameObject()).SetOffsets({Theme::Margin, -34}, {-Theme::Margin, -2});

    // Only the row with its button is made here. The window it opens belongs on the canvas, above
    // the pages, so Build creates that near its end and hands it this button.
    settings.cloudSaves = &CloudSavesWindow::BuildRow(page);

    // The about drawer waits below the page and slides up over it.
    Image& drawer = UIBuilder::CreatePanel(page.transform(), "Panel_About", Theme::PanelRaised, Theme::PanelRadius);
    // The height grows with the community links, which Build adds later between the version line
    // and the close button. The texts are pinned to the top and the close button to the bottom, so
    // the extra height opens up exactly between them.
    Place(drawer.gameObject(), {0.5f, 1}, {500, 360 + CommunityLinks::kHeight}, {0, -12});
    Text& name = UIBuilder::CreateLabel(drawer.transform(), "Text_AboutTitle", "Puffworks", Theme::TitleSize, Theme::Text);
    name.bold = true;
    Place(name.gameObject(), {0.5f, 0}, {440, 56}, {0, 28});
    Text& about = UIBuilder::CreateLabel(drawer.transform(), "Text_AboutInfo", "Build vapes from parts and blow clouds with them.",
                                         Theme::BodySize, Theme::TextMuted);
    Place(about.gameObject(), {0.5f, 0}, {440, 90}, {0, 92});
    Text& drawerVersion = UIBuilder::CreateLabel(drawer.transform(), "Text_AboutVersion", "Game Version: " + pw::Application::Version(),
                                                 Theme::SmallSize, Theme::TextMuted);
    Place(drawerVersion.gameObject(), {0.5f, 0}, {440, 32}, {0, 190});
    Button& close = UIBuilder::CreateButton(drawer.transform(), "Button_CloseAbout", "Close", Theme::Accent);
    Place(close.gameObject(), {0.5f, 1}, {240, 76}, {0, -28});
    settings.closeAbout = &close;
    settings.aboutDrawer = &drawer.gameObject().AddComponent<MoveTowards>([](MoveTowards& m) {
        // Measured from the page's bottom edge, like the resting position of -12 above. The drawer
        // is 360 plus the links high and starts 420 plus the links down, so its top edge waits 60
        // below the page. Keep this offset larger than the height, or the drawer peeks out while
        // closed.
        m.startPosition = {0, 420 + CommunityLinks::kHeight};
        m.speed = 2400;
        m.optimise = true;
        m.forceStart = true;
    });
    drawer.gameObject().SetActive(false);
    return settings;
}

// The two overlay services that the pages call. The warning comes as a pair because its content
// component and the view that shows and hides it are separate, and callers must use both.
struct Overlay {
    UIView_HelpMe* help = nullptr;
    UIView_Warning* warning = nullptr;
    pw::UIView* warningView = nullptr;
};

// A modal card on a dimmed screen; the dim can stop above the navigation bar so highlighted tabs
// stay in reach.
Image& Card(GameObject& view, float dimBottom, Vector2 size, float y) {
    Image& dim = UIBuilder::CreatePanel(view.transform(), "Dim", Theme::Dim, 0);
    // The help card passes the height of the navigation bar plus the edge, which leaves the tabs
    // undimmed; the warning passes 0 and covers the full screen.
    RectTransform::Of(dim.gameObject()).Stretch(0, 0, 0, dimBottom);
    Image& card = UIBuilder::CreatePanel(view.transform(), "Card", Theme::PanelRaised, Theme::PanelRadius);
    Place(card.gameObject(), {0.5f, 0}, size, {0, y});
    return card;
}

// Adds an empty, centred text line to a card. The text is supplied later by the component that
// owns the card, so it may shrink to size 14 to fit the space given.
Text& CardText(Image& card, const std::string& name, float size, Color color, float y, float height, bool bold) {
    Text& label = UIBuilder::CreateLabel(card.transform(), name, "", size, color);
    label.bold = bold;
    label.autoSize = true;
    label.fontSizeMin = 14;
    // The width comes from the card's size, so the card must already be placed, as Card does. A
    // card 480 wide gives a text 424 wide, with 28 free on each side.
    Place(label.gameObject(), {0.5f, 0}, {card.gameObject().GetComponent<RectTransform>()->sizeDelta.x - 56, height}, {0, y});
    return label;
}

// The authored entries, with the shop tab to blink where the help sends the player shopping.
std::vector<UIView_HelpMe::Data_HelpMe> HelpEntries(const NavButton& shop, UIView_HelpMe& help) {
    // This is a copy of the authored list. The highlight added below refers to objects of this
    // screen, so it must go into the copy and not into the loaded resource.
    std::vector<UIView_HelpMe::Data_HelpMe> entries = pw::Resources::Load<Data_HelpEntries>("Guidance/HelpMe")->entries;
    const auto visitShopEntry = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.type == HelpType::visitShop; });
    // Without a shop entry there is nothing to highlight, and the help works with its texts alone.
    if (visitShopEntry == entries.end()) return entries;
    UIView_HelpMe::Data_HelpMe& visitShop = *visitShopEntry;
    auto highlight = std::make_shared<UIView_HelpMe::Highlight>();
    highlight->Object = pw::Ref<Image>(shop.glow);
    highlight->Color = WithAlpha(Theme::Accent, 0.6f);
    highlight->Speed = 1.5f;
    // While the help is open the player can press the blinking tab itself. The callback below then
    // closes the help, so it does not stay over the shop that the same press opens.
    highlight->ObjectButton = pw::Ref<Button>(shop.button);
    pw::Ref<UIView_HelpMe> helpRef(&help);
    highlight->HighlightPressedCallback.AddListener([helpRef] {
        if (UIView_HelpMe* h = helpRef.Get()) h->CloseWindow();
    });
    visitShop.Highlights.push_back(highlight);
    return entries;
}

// Builds what appears above every page: help card, warning, reset banner and item pop-up. It needs
// the shop tab for the help highlight, so the navigation bar must exist first. The components for
// help, banner and pop-up sit on the canvas rather than on their windows, because those windows
// are inactive while hidden and the canvas stays active.
Overlay BuildOverlay(const NavButton& shop, BasicSceneManager& sceneManager) {
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas_Overlay", kOverlaySortingOrder);
    Overlay overlay;

    GameObject& helpObject = UIBuilder::CreateNode(canvas.transform(), "Window_HelpMe");
    pw::UIView& helpView = helpObject.AddComponent<pw::UIView>();
    Image& helpCard = Card(helpObject, HomeShell::kNavBarHeight + HomeShell::kEdge, {480, 470}, 200);
    // One picture sits in the middle, two share it.
    GameObject& pictures = UIBuilder::CreateNode(helpCard.transform(), "Pictures_Help");
    Place(pictures, {0.5f, 0}, {240, 96}, {0, 34});
    pw::HorizontalLayoutGroup& picturesRow = pictures.AddComponent<pw::HorizontalLayoutGroup>();
    picturesRow.spacing = 24;
    picturesRow.childAlignment = pw::LayoutAlign::Center;
    Image& picture = Icon(pictures.transform(), "Image_Help1", "nav_shop", {96, 96}, Theme::Accent);
    Image& picture2 = Icon(pictures.transform(), "Image_Help2", "nav_shop", {96, 96}, Theme::Secondary);
    Text& helpTitle = CardText(helpCard, "Text_HelpTitle", Theme::TitleSize - 4, Theme::Text, 144, 52, true);
    Text& helpInfo = CardText(helpCard, "Text_HelpInfo", Theme::BodySize, Theme::TextMuted, 204, 130, false);
    Button& helpOk = UIBuilder::CreateButton(helpCard.transform(), "Button_HelpOk", "Got it", Theme::Accent);
    Place(helpOk.gameObject(), {0.5f, 1}, {240, 80}, {0, -30});
    Button& helpClose = UIBuilder::CreateButton(helpCard.transform(), "Button_CloseHelp", "", Theme::Panel);
    Place(helpClose.gameObject(), {1, 0}, {56, 56}, {-14, 14});
    helpClose.gameObject().GetComponent<Image>()->cornerRadius = 28;
    Icon(helpClose.transform(), "Icon", "close", {30, 30}, Theme::TextMuted);
    helpObject.SetActive(false);

    overlay.help = &canvas.AddComponent<UIView_HelpMe>([&](UIView_HelpMe& h) {
        h.Window_HelpMe = pw::Ref<pw::UIView>(&helpView);
        h.Text_Title = pw::Ref<Text>(&helpTitle);
        h.Text_Info = pw::Ref<Text>(&helpInfo);
        h.Image_1 = pw::Ref<Image>(&picture);
        h.Image_2 = pw::Ref<Image>(&picture2);
    });
    // Set after the component exists, because the highlight's callback needs a handle to that very
    // component.
    overlay.help->data_list = HelpEntries(shop, *overlay.help);
    // The handle is captured by value, and Get gives null once the component is gone. Capturing
    // the local overlay by reference would leave the listener pointing at a variable that ends
    // with this function.
    const pw::Ref<UIView_HelpMe> help(overlay.help);
    for (Button* closer : {&helpOk, &helpClose}) {
        closer->onClick.AddListener([help] {
            if (UIView_HelpMe* h = help.Get()) h->CloseWindow();
        });
    }

    GameObject& warningObject = UIBuilder::CreateNode(canvas.transform(), "Window_Warning");
    pw::UIView& warningView = warningObject.AddComponent<pw::UIView>([](pw::UIView& v) {
        v.showTransition = {pw::ViewAnimation::Scale, 0.22f, pw::Ease::OutBack, pw::SlideEdge::Bottom};
    });
    Image& warningCard = Card(warningObject, 0, {480, 420}, 250);
    Text& warningTitle = CardText(warningCard, "Text_WarningTitle", Theme::TitleSize - 4, Theme::Text, 36, 56, true);
    Text& warningText = CardText(warningCard, "Text_WarningText", Theme::BodySize, Theme::TextMuted, 104, 150, false);
    Button& cancel = UIBuilder::CreateButton(warningCard.transform(), "Button_Cancel", "", Theme::Panel, Theme::Text);
    // Two buttons of 200 with margins of 28 leave a gap of 24 on the 480 wide card. Cancel is on
    // the left, the red confirm on the right.
    Place(cancel.gameObject(), {0, 1}, {200, 80}, {28, -30});
    Button& confirm = UIBuilder::CreateButton(warningCard.transform(), "Button_Confirm", "", Theme::Danger, Theme::Text);
    Place(confirm.gameObject(), {1, 1}, {200, 80}, {-28, -30});
    warningObject.SetActive(false);
    overlay.warningView = &warningView;
    // The button captions are empty above because each warning brings its own texts;
    // DisplayWarning is called with that data before the view is shown.
    overlay.warning = &warningObject.AddComponent<UIView_Warning>([&](UIView_Warning& w) {
        w.Button_Confirm = pw::Ref<GameObject>(&confirm.gameObject());
        w.Button_Cancel = pw::Ref<GameObject>(&cancel.gameObject());
        w.Text_Title = pw::Ref<Text>(&warningTitle);
        w.Text_Warning = pw::Ref<Text>(&warningText);
        w.Text_CancelButton = pw::Ref<Text>(cancel.gameObject().Find("Text")->GetComponent<Text>());
        w.Text_ConfirmButton = pw::Ref<Text>(confirm.gameObject().Find("Text")->GetComponent<Text>());
    });
    const pw::Ref<UIView_Warning> warning(overlay.warning);
    const pw::Ref<pw::UIView> warningViewRef(&warningView);
    // One closure serves the cancel button and the back action, so both ways out do the same: tell
    // the warning it was cancelled, then hide the view.
    const auto cancelWarning = [warning, warningViewRef] {
        if (UIView_Warning* w = warning.Get()) w->A_Cancel();
        if (pw::UIView* v = warningViewRef.Get()) v->Hide();
    };
    cancel.onClick.AddListener(cancelWarning);
    // Backing out of the warning is its cancel.
    warningView.onBackAction.AddListener(cancelWarning);
    confirm.onClick.AddListener([warning, warningViewRef] {
        // The confirmation is handled first and the view hidden after it. Hiding is left to this
        // listener, as the warning component has no handle to the view.
        if (UIView_Warning* w = warning.Get()) w->A_Confirm();
        if (pw::UIView* v = warningViewRef.Get()) v->Hide();
    });

    // Resetting the preferences raises a game event; the banner that answers it shows for a moment.
    auto resetEvent = pw::Resources::Load<C_GameEvent>("GameEvents/PreferencesReset");
    pw::Ref<BasicSceneManager> manager(&sceneManager);
    // Whatever the event's name says, the listener attached here resets the preferences. The reset
    // comes before the event, so the banner appears only after the call has returned.
    overlay.warning->events_confirm_DeleteItem.AddListener([manager, resetEvent] {
        if (BasicSceneManager* m = manager.Get()) m->ResetPreferences();
        resetEvent->Invoke();
    });
    Image& banner = UIBuilder::CreatePanel(canvas.transform(), "Banner_PreferencesReset", Theme::Success, Theme::ButtonRadius);
    // It stops over the page title, where no control sits, and lets taps through like every banner.
    banner.raycastTarget = false;
    // At 120 above the top edge and 72 high, the banner's lower edge is still 48 outside the
    // screen. It slides from there to MovePos, just under the top bar.
    Place(banner.gameObject(), {0.5f, 0}, {380, 72}, {0, -120});
    Text& bannerText = UIBuilder::CreateLabel(banner.transform(), "Text", "Preferences reset", Theme::BodySize, Theme::TextOnAccent);
    bannerText.bold = true;
    MoveTowards2& bannerMove = canvas.AddComponent<MoveTowards2>([&](MoveTowards2& m) {
        m.content = pw::Ref<RectTransform>(&RectTransform::Of(banner.gameObject()));
        m.MovePos = {0, HomeShell::kTopBarHeight + 8};
        m.disableWhileForward = true;
    });
    banner.gameObject().SetActive(false);
    // The listener holds the same event object that the confirmation raises; this shared object is
    // the only link between the reset and the banner.
    C_GameEventListener& listener = canvas.AddComponent<C_GameEventListener>([&](C_GameEventListener& l) { l.Event = resetEvent; });
    pw::Ref<MoveTowards2> bannerRef(&bannerMove);
    listener.Response.AddListener([bannerRef] {
        if (MoveTowards2* b = bannerRef.Get()) b->Move();
    });

    // The item pop-up is a short banner: it fades in wherever the page leaves a free band, lets
    // taps through and goes after a moment.
    GameObject& popup = UIBuilder::CreateNode(canvas.transform(), "Window_Notification");
    // The starting place is 8 above the navigation bar. MessageBand, added below, looks after
    // finding a free band on the page.
    Place(popup, {0.5f, 1}, {500, 76}, {0, -(HomeShell::kNavBarHeight + HomeShell::kEdge + 8)});
    pw::UIView& popupView = popup.AddComponent<pw::UIView>([](pw::UIView& v) {
        v.showTransition = {pw::ViewAnimation::Fade, 0.15f, pw::Ease::OutCubic, pw::SlideEdge::Bottom};
        v.hideTransition = {pw::ViewAnimation::Fade, 0.2f, pw::Ease::InQuad, pw::SlideEdge::Bottom};
        v.autoHideSeconds = 1.5f;
        // The pop-up leaves by itself after 1.5 seconds, so the back action should go to the page
        // or window beneath and not be spent on it.
        v.closeOnBack = false;
    });
    popup.AddComponent<pw::MessageBand>();
    Image& popupCard = UIBuilder::CreatePanel(popup.transform(), "Card", Theme::PanelRaised, Theme::PanelRadius);
    Image& popupIcon = Icon(popupCard.transform(), "Image_NotificationIcon", "coin", {56, 56}, {1, 1, 1, 1});
    Place(popupIcon.gameObject(), {0, 0.5f}, {56, 56}, {14, 0});
    Text& popupTitle = UIBuilder::CreateLabel(popupCard.transform(), "Text_NotificationTitle", "", Theme::SmallSize, Theme::Accent,
                                              pw::TextAlignment::Left);
    popupTitle.bold = true;
    // The icon covers 14 to 70, so both lines start at 84. In the card's height of 76 the title
    // takes 6 to 34 and the description 32 to 70.
    RectTransform::Of(popupTitle.gameObject()).Stretch(84, 6, 18, 42);
    Text& popupText = UIBuilder::CreateLabel(popupCard.transform(), "Text_NotificationDescription", "", Theme::BodySize, Theme::Text,
                                             pw::TextAlignment::Left);
    popupText.autoSize = true;
    popupText.fontSizeMin = 16;
    RectTransform::Of(popupText.gameObject()).Stretch(84, 32, 18, 6);
    popup.SetActive(false);
    Notification_v2& notifications = canvas.AddComponent<Notification_v2>([&](Notification_v2& n) {
        n.icon = pw::Ref<Image>(&popupIcon);
        n.Text_Title = pw::Ref<Text>(&popupTitle);
        n.Text_Description = pw::Ref<Text>(&popupText);
        n.NotifUIView = pw::Ref<pw::UIView>(&popupView);
    });
    pw::Ref<Notification_v2> notificationsRef(&notifications);
    // The view can hide itself through its timer, so the component learns from this event that its
    // pop-up has gone.
    popupView.onHidden.AddListener([notificationsRef] {
        if (Notification_v2* n = notificationsRef.Get()) n->Closed();
    });
    return overlay;
}

} // namespace

// Runs once per home screen, and everything it makes is reached afterwards through listeners and
// components. Some steps depend on earlier ones: the overlay needs the shop tab, the garage needs
// the help component, the shop and skills pages need the level badge, and the window list needs
// every page. Move a block only after checking what it takes from the blocks above.
void HomeShell::Build(const GameData& data, BasicSceneManager& sceneManager) {
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas_Home");
    Image& background = UIBuilder::CreatePanel(canvas.transform(), "Background", Theme::Background, 0);
    background.raycastTarget = true;

    GameObject& pagesObject = UIBuilder::CreateNode(canvas.transform(), "Canvas_Pages");
    // Leaves 12 units free under the top bar and 4 above the navigation bar. The bars are created
    // after this node, so they are drawn over anything that reaches beyond the page area.
    RectTransform::Of(pagesObject).Stretch(0, kEdge + kTopBarHeight - 8, 0, kNavBarHeight + kEdge + 4);
    C_UICanvas& pages = pagesObject.AddComponent<C_UICanvas>();
    // Of the pages created here, Home alone passes false for canGoBackFrom: it is where going back
    // ends.
    C_UIWindow& home = Page(pagesObject.transform(), pages, "Home", "", false);
    C_UIWindow& shop = Page(pagesObject.transform(), pages, "Shop", "Shop", true);
    Image& shopPanel = PageFrame(shop.transform(), "Panel_Shop");
    C_UIWindow& skills = Page(pagesObject.transform(), pages, "Skills", "Skills", true);
    Image& skillsPanel = PageFrame(skills.transform(), "Panel_Skills");
    C_UIWindow& settingsWindow = Page(pagesObject.transform(), pages, "Settings", "Settings", true);
    const SettingsPage settings = BuildSettingsPage(settingsWindow.gameObject());

    const TopBar top = BuildTopBar(canvas.transform());

    Image& navBar = UIBuilder::CreatePanel(canvas.transform(), "NavBar", Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(navBar.gameObject()).SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(navBar.gameObject()).SetOffsets({kEdge, -(kNavBarHeight + kEdge)}, {-kEdge, -kEdge});
    pw::HorizontalLayoutGroup& navLayout = navBar.gameObject().AddComponent<pw::HorizontalLayoutGroup>();
    navLayout.expandChildWidth = true;
    navLayout.spacing = 6;
    navLayout.padding = {8, 8, 8, 8};
    const NavButton navHome = BuildNavButton(navBar.transform(), "Home", "nav_home");
    const NavButton navShop = BuildNavButton(navBar.transform(), "Shop", "nav_shop");
    const NavButton navSkills = BuildNavButton(navBar.transform(), "Skills", "nav_skills");
    const NavButton navSettings = BuildNavButton(navBar.transform(), "Settings", "nav_settings");

    const Overlay overlay = BuildOverlay(navShop, sceneManager);
    const GaragePage::Built garage = GaragePage::Build(home.transform(), pagesObject.transform(), pages, data, overlay.help);
    // The vape or its parts may change on other pages, so the garage is drawn anew at each opening
    // rather than once here.
    home.Events_open.AddListener(garage.redraw);
    // The vape inventory: every slot of the selected vape with the parts that fit it, for equipping,
    // taking out and deleting; reached from the garage.
    C_UIWindow& inventory = Page(pagesObject.transform(), pages, "Inventory", "", true);
    GameObject& inventoryBody = UIBuilder::CreateNode(inventory.transform(), "Panel_Inventory");
    RectTransform::Of(inventoryBody).Stretch(0, 0, 0, 0);
    // Build returns handles to the page's parts, and Refresh fills them on each opening. The
    // listener keeps its own copy of the handles, since this local variable ends with the
    // function.
    const InventoryPage::Parts inventoryParts = InventoryPage::Build(inventoryBody.transform(), data);
    const auto refreshInventory = [inventoryParts] { InventoryPage::Refresh(inventoryParts); };
    inventory.Events_open.AddListener(refreshInventory);
    Button& openInventory = UIBuilder::CreateButton(home.transform(), "Button_OpenInventory", "Parts", Theme::Secondary,
                                                   Theme::TextOnAccent);
    Place(openInventory.gameObject(), {1, 0}, {112, 52}, {-28, 14});

    // The charger for the selected vape's batteries, reached from the home page.
    C_UIWindow& chargerWindow = Page(pagesObject.transform(), pages, "Charger", "Charger", true);
    ChargerPage::Build(PageFrame(chargerWindow.transform(), "Panel_Charger").transform(), canvas.transform(), data, chargerWindow);
    Button& openCharger = UIBuilder::CreateButton(home.transform(), "Button_OpenCharger", "Charge", Theme::Secondary,
                                                 Theme::TextOnAccent);
    // The right half of the button row: the Parts button covers 28 to 140 from the right edge and
    // this one 148 to 260. On the left, Spin covers 28 to 140 and Collections 146 to 262. All
    // share the top offset 14 and height 52, so check both halves before widening one.
    Place(openCharger.gameObject(), {1, 0}, {112, 52}, {-148, 14});

    // The map list, opened by the garage's gate once the selected vape works.
    C_UIWindow& mapSelection = Page(pagesObject.transform(), pages, "MapSelection", "Maps", true);
    MapSelectionPage::Build(PageFrame(mapSelection.transform(), "Panel_Maps").transform(), data, mapSelection);

    // The daily spin, reached from the home page.
    C_UIWindow& spin = Page(pagesObject.transform(), pages, "Spin", "Daily Spin", true);
    const SpinPage spinPage = SpinPage::Build(PageFrame(spin.transform(), "Panel_SpinFrame").transform(), data);
    // The spin is set up at every opening, so the page follows the state at that moment and not
    // the one when the screen was built.
    spin.Events_open.AddListener([manager = spinPage.manager] {
        if (SpinManager* m = manager.Get()) m->SetUp();
    });
    Button& openSpin = UIBuilder::CreateButton(home.transform(), "Button_OpenSpin", "Spin", Theme::Gold, Theme::TextOnAccent);
    Place(openSpin.gameObject(), {0, 0}, {112, 52}, {28, 14});
    // The workshop, where wire becomes coils and coils get their cotton: in the garage's lower left
    // corner, clear of the row of buttons above and of the vape pictures.
    Button& openWorkshop = UIBuilder::CreateButton(home.transform(), "Button_OpenWorkshop", "Workshop", Theme::Gold, Theme::TextOnAccent);
    Place(openWorkshop.gameObject(), {0, 0}, {150, 56}, {28, 224});
    // The workshop is a scene of its own, not a window. The button therefore bypasses the
    // C_UISystem, and the workshop is missing from the window list below on purpose.
    openWorkshop.onClick.AddListener([] { pw::SceneManager::LoadScene(WorkshopScreen::kBuildIndex); });

    // The player's collections, reached from the home page; a claim pays in the reward window.
    C_UIWindow& collectionsWindow = Page(pagesObject.transform(), pages, "Collections", "Collections", true);
    const CollectionsPage collections =
        CollectionsPage::Build(PageFrame(collectionsWindow.transform(), "Panel_Collections").transform(), data);
    collectionsWindow.Events_open.AddListener([collections] { collections.Refresh(); });
    Button& openCollections = UIBuilder::CreateButton(home.transform(), "Button_OpenCollections", "Collections",
                                                     Theme::Secondary, Theme::TextOnAccent);
    Place(openCollections.gameObject(), {0, 0}, {116, 52}, {146, 14});

    // Built before the shop and the skills page because both take its level component. It sits in
    // the slot that the top bar left free for it.
    const RepBadgePage badge = RepBadgePage::Build(top.levelSlot->transform(), data);
    ShopPage::Build(shopPanel.transform(), data, badge.level.Get(), &shop);
    SkillsPage::Build(skillsPanel.transform(), data, badge.level.Get(), &skills);

    C_UISystem& system = GameObject::Create("UISystem").AddComponent<C_UISystem>([&](C_UISystem& s) {
        // Each window that SwitchWindows may show belongs in this list, including the item list
        // window that the garage built itself. A new page has to be added here as well as created
        // above.
        for (C_UIWindow* w : {&home, &shop, &skills, &settingsWindow, &inventory, garage.itemsWindow, &mapSelection,
                              &chargerWindow, &spin, &collectionsWindow}) {
            s.assignOnly_Windows.emplace_back(w);
        }
        // Names the window the system starts with. The navigation highlight is not set here; it
        // follows from the window's open event.
        s.currentWindow = pw::Ref<C_UIWindow>(&home);
    });
    navBar.gameObject().AddComponent<UIView_NavigationBar>([&](UIView_NavigationBar& n) {
        for (const NavButton* nav : {&navHome, &navShop, &navSkills, &navSettings}) n.navButtons.emplace_back(nav->button);
    });
    const pw::Ref<C_UISystem> systemRef(&system);
    const pw::Ref<C_UIWindow> inventoryRef(&inventory);
    const pw::Ref<C_UIWindow> spinRef(&spin);
    // The pattern of the page buttons: the listener holds handles to the system and the target
    // window and switches only if both still exist. If either is gone, the press does nothing.
    openSpin.onClick.AddListener([systemRef, spinRef] {
        if (C_UISystem* s = systemRef.Get(); s && spinRef) s->SwitchWindows(*spinRef.Get());
    });
    openInventory.onClick.AddListener([systemRef, inventoryRef] {
        if (C_UISystem* s = systemRef.Get(); s && inventoryRef) s->SwitchWindows(*inventoryRef.Get());
    });
    openCollections.onClick.AddListener([systemRef, collectionsRef = pw::Ref<C_UIWindow>(&collectionsWindow)] {
        if (C_UISystem* s = systemRef.Get(); s && collectionsRef) s->SwitchWindows(*collectionsRef.Get());
    });
    const pw::Ref<C_UIWindow> chargerRef(&chargerWindow);
    openCharger.onClick.AddListener([systemRef, chargerRef] {
        if (C_UISystem* s = systemRef.Get(); s && chargerRef) s->SwitchWindows(*chargerRef.Get());
    });
    for (const auto& [window, nav] : {std::pair{&home, navHome}, std::pair{&shop, navShop}, std::pair{&skills, navSkills},
                                      std::pair{&settingsWindow, navSettings}}) {
        // A named copy is needed because the pairs live in a temporary list that ends with the
        // loop, and because C++17 does not let a lambda capture a structured binding. The
        // listeners below then carry the tab by value.
        const NavButton tab = nav;
        // The colours follow the window's events and not the tab's press, so the right tab also
        // lights up when a page is opened another way, as the daily event button does with the
        // shop.
        window->Events_open.AddListener([tab] { tab.Select(true); });
        window->Events_close.AddListener([tab] { tab.Select(false); });
        const pw::Ref<C_UIWindow> target(window);
        // A tab of the page already shown does nothing, so the history holds each visit once.
        tab.button->onClick.AddListener([systemRef, target] {
            C_UISystem* s = systemRef.Get();
            C_UIWindow* w = target.Get();
            if (s && w && s->currentWindow.Get() != w) s->SwitchWindows(*w);
        });
        // All four tabs start unselected; the first open event, normally from Home, lights one.
        tab.Select(false);
    }

    // Prepares a money label and returns a handle to its DisplayStat. Which amount appears is not
    // decided here but by the method that refreshMoney calls on it: DisplayCash for one label,
    // DisplayPremiumCurrency for the other.
    const auto stat = [&](Text& label) {
        label.gameObject().AddComponent<pw::CountUp>().label = pw::Ref<Text>(&label);
        return pw::Ref<DisplayStat>(&label.gameObject().AddComponent<DisplayStat>([&](DisplayStat& d) {
            d.SpecDisplay = pw::Ref<Text>(&label);
            d.data_player = data.player;
        }));
    };
    const pw::Ref<DisplayStat> coins = stat(*top.coins);
    const pw::Ref<DisplayStat> premiumCoins = stat(*top.premiumCoins);
    const auto refreshMoney = [coins, premiumCoins] {
        if (DisplayStat* c = coins.Get()) c->DisplayCash();
        if (DisplayStat* p = premiumCoins.Get()) p->DisplayPremiumCurrency();
    };
    // Coming back from a map the money is already known: show it from the first frame, not only once
    // the home window has opened.
    refreshMoney();
    home.Events_open.AddListener(refreshMoney);
    // These are messages addressed by name, so the sender needs no pointer to this screen. The
    // spelling has to match the sender's exactly. The component added here is fetched again below
    // for two more messages, so this line must stay ahead of those.
    canvas.AddComponent<pw::UIWiring>().Call("Refresh_PlayerInfo", refreshMoney).Call("LoadSuccessful", refreshMoney);
    const pw::Ref<C_UIWindow> mapSelectionRef(&mapSelection);
    // The map list has no button of its own in this function; it opens through this message.
    canvas.GetComponent<pw::UIWiring>()->Call("Open_MapSelection", [systemRef, mapSelectionRef] {
        if (C_UISystem* s = systemRef.Get(); s && mapSelectionRef) s->SwitchWindows(*mapSelectionRef.Get());
    });

    // The help button glows until the player first asks for help in this run.
    UIBlink& helpGlow = top.help->gameObject().AddComponent<UIBlink>([&](UIBlink& b) {
        b.ImageToBlink = pw::Ref<Image>(top.help->gameObject().GetComponent<Image>());
        b.HighlightColor = {0.70f, 0.96f, 0.92f, 1.0f};
        b.blinkSpeed = 1.2f;
    });
    const pw::Ref<UIBlink> glow(&helpGlow);
    // Two listeners share this flag, and each lambda stores copies of what it captures. A plain
    // bool would be copied too, and the click could never tell the open listener to stop. Each
    // call of Build starts with a new flag set to false.
    const auto askedForHelp = std::make_shared<bool>(false);
    home.Events_open.AddListener([glow, askedForHelp] {
        UIBlink* g = glow.Get();
        // Home opens many times in one visit, so the glow starts again on every return until the
        // flag is set.
        if (g && !*askedForHelp) g->StartHighlight();
    });
    // Whatever page is open, the help is about the selected vape's next step.
    const pw::Ref<UIView_MainVapeSpecs> status(garage.status);
    top.help->onClick.AddListener([glow, status, askedForHelp] {
        *askedForHelp = true;
        if (UIBlink* g = glow.Get()) g->StopHighlight();
        if (UIView_MainVapeSpecs* s = status.Get()) s->A_HelpForSelectedVape();
    });

    const pw::Ref<UIView_Warning> warning(overlay.warning);
    const pw::Ref<pw::UIView> warningView(overlay.warningView);
    const auto resetWarning = pw::Resources::Load<Data_WarningWindow>("Guidance/Warning_ResetPreferences");
    settings.reset->onClick.AddListener([warning, warningView, resetWarning] {
        UIView_Warning* w = warning.Get();
        pw::UIView* v = warningView.Get();
        // The component supplies the texts and the view makes them visible, so one without the
        // other is useless: either nothing happens or both steps do, texts first.
        if (!w || !v) return;
        w->DisplayWarning(resetWarning);
        v->Show();
    });
    pw::Ref<BasicSceneManager> manager(&sceneManager);
    settings.privacy->onClick.AddListener([manager] {
        if (BasicSceneManager* m = manager.Get()) m->ShowPrivacyConsent();
    });
    // The version line in the drawer covers 190 to 222, so 230 puts the links 8 below it. The
    // drawer's height already includes CommunityLinks::kHeight.
    CommunityLinks::Build(settings.aboutDrawer->gameObject().transform(), 230, manager);
    settings.version->gameObject()
        .AddComponent<DisplayStat>([&](DisplayStat& d) { d.SpecDisplay = pw::Ref<Text>(settings.version); })
        .Display_GameVersion();
    UIView_Settings& settingsView = settingsWindow.gameObject().AddComponent<UIView_Settings>([&](UIView_Settings& v) {
        v.Indicator_TimeSyncComplete = pw::Ref<GameObject>(settings.syncIndicator);
    });
    const pw::Ref<UIView_Settings> settingsRef(&settingsView);
    const auto recheckClock = [settingsRef] {
        if (UIView_Settings* v = settingsRef.Get()) v->Recheck_TimeSyncIndicator();
    };
    // The page checks when it opens, and the message below covers the case where the clock is set
    // while the page is already in view.
    settingsWindow.Events_open.AddListener(recheckClock);
    canvas.GetComponent<pw::UIWiring>()->Call("TimeSyncCompleted", recheckClock);

    settings.dailyEvent->gameObject().AddComponent<DailyEventTimer>([&](DailyEventTimer& t) {
        t.timerButton = pw::Ref<Button>(settings.dailyEvent);
        t.timeLabel = pw::Ref<Text>(settings.dailyLabel);
        // The event is open for two hours in the evening, from 18:00 to 20:00. The timer gets the
        // button and the label, while the press is handled by the separate listener below.
        t.StartTime = "18:00:00";
        t.EndTime = "20:00:00";
    });
    const pw::Ref<C_UIWindow> shopRef(&shop);
    settings.dailyEvent->onClick.AddListener([systemRef, shopRef] {
        if (C_UISystem* s = systemRef.Get(); s && shopRef) s->SwitchWindows(*shopRef.Get());
    });

    ServicesManager& services = canvas.AddComponent<ServicesManager>([&](ServicesManager& m) {
        m.playerData = data.player;
        // The store is looked up once, among what already hangs under the canvas, so this must
        // come after the page that holds it. The argument true includes inactive objects, which is
        // needed because Page leaves its windows switched off.
        m.store = pw::Ref<IAPManager>(canvas.GetComponentInChildren<IAPManager>(true));
    });
    const pw::Ref<ServicesManager> servicesRef(&services);
    settings.achievements->onClick.AddListener([servicesRef] {
        if (ServicesManager* m = servicesRef.Get()) m->ShowAchievementsUI();
    });
    settings.leaderboards->onClick.AddListener([servicesRef] {
        if (ServicesManager* m = servicesRef.Get()) m->ShowLeaderboards();
    });

    const pw::Ref<MoveTowards> drawer(settings.aboutDrawer);
    settings.about->onClick.AddListener([drawer] {
        if (MoveTowards* d = drawer.Get()) d->MoveForward();
    });
    settings.closeAbout->onClick.AddListener([drawer] {
        if (MoveTowards* d = drawer.Get()) d->MoveBackward();
    });

    // Comes after the pages and bars so that the window stands over them; the button was made
    // earlier with the settings page.
    CloudSavesWindow::Build(canvas, data, *settings.cloudSaves);

    // The tutorial's cloud stands over the pages and under the reward window.
    TutorialPage::Build(canvas, data, system);

    // Level-ups and claimed collections open the reward window above every page.
    const pw::Ref<UIView_Reward> reward = RewardWindow::Build(canvas, data);
    // The collections page is built long before the reward window, which has to come late to stand
    // on top. The link between them can therefore only be made here, once both exist.
    if (UIView_Collectibles* view = collections.view.Get()) view->ui_reward = reward;
    // A reward may bring a collection (a level's, or the next one a claim grants): the page shows it
    // once the window has gone.
    if (UIView_Reward* window = reward.Get()) {
        window->gameObject().GetComponent<pw::UIView>()->onHidden.AddListener([collections] { collections.Refresh(); });
    }
}
