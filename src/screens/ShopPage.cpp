/*
 * Builds the shop page: two rows of tabs over three pages (the item list, the XP boosts and the
 * coin packs), two confirmation dialogs and the countdown to the next discounts. The parts share
 * one UIView_ShopInventory, which receives references to the list, the dialogs and the purchase
 * manager; tab clicks, boost buttons and the countdown call into it. Because of that the pages and
 * dialogs are created before it, and the packs, boosts and tabs after it. The helper functions
 * build one piece each and return what the caller still has to connect. Build returns a ShopPage
 * of references, whose Opened resets the page to its first tab and sets up the discounts.
 */
#include "screens/ShopPage.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/XPBoost.h"
#include "displays/FactField_Text.h"
#include "displays/ShopFactsPanel.h"
#include "economy/ShopPrice.h"
#include "economy/Shopfront.h"
#include "economy/Slot_ShopItem.h"
#include "economy/UIView_BuyConfirmation.h"
#include "economy/UIView_ShopInventory.h"
#include "economy/UIView_SpendConfirmation.h"
#include "guidance/UIBlink.h"
#include "home/C_UIWindow.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "progression/RepUI.h"
#include "screens/ShopPageSettings.h"
#include "screens/ShopTabStrip.h"
#include "services/Data_CoinPacks.h"
#include "services/IAPManager.h"
#include "time/TimeEvent.h"

using pw::Button;
using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::TextAlignment;
using pw::Theme;
using pw::UIBuilder;

namespace {

constexpr float kPad = 14.0f;
constexpr float kTabHeight = 44.0f;
constexpr float kTabGap = 8.0f;
// Below the two tab rows, at 14 to 58 and 66 to 110, another 8 is left free: 14 + 88 + 8 + 8 =
// 118.
constexpr float kCountdownTop = kPad + 2 * kTabHeight + kTabGap + 8.0f;
// The countdown row is 30 high and ends at 148; the body starts 8 below it, at 156.
constexpr float kBodyTop = kCountdownTop + 38.0f;
// Height of a list row and also of the entry in the purchase dialog, whose price row is placed by
// a fixed number below it.
constexpr float kCardHeight = 176.0f;
constexpr float kCardGap = 12.0f;
// Number of fact lines made for each entry; ShopFactsPanel gets exactly this many text fields.
constexpr int kKindLines = 3;
// Every tab reads at this one size; the labels are sized so that the longest fits its tab.
constexpr int kTabFontSize = 19;
constexpr float kTabLabelInset = 6.0f;
// Splits the kinds over the tab rows: four in the first, the other three in the second, where
// Boosts and Coins join them to make five.
constexpr std::size_t kKindsInFirstRow = 4;
constexpr const char* kCoinArt = "Art/UI/coin.svg";
constexpr const char* kPremiumArt = "Art/UI/premium_coin.svg";

// The kinds the shop sells, in tab order. Coils are not sold: they come from twisting wire.
constexpr std::array<std::pair<ItemType, const char*>, 7> kKinds{{
    {ItemType::mod, "Mods"},
    {ItemType::tank, "Tanks"},
    {ItemType::battery, "Batteries"},
    {ItemType::coilhead, "Heads"},
    {ItemType::wire, "Wires"},
    {ItemType::cotton, "Cotton"},
    {ItemType::liquid, "Liquids"},
}};

// Spans the parent's width at a fixed distance from its top. The right offset is negative because
// it is measured from the right edge: top 20, height 42 and inset 24 give the corners (24, 20) and
// (-24, 62).
void Band(GameObject& object, float top, float height, float inset = kPad) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.pivot = {0.5f, 0};
    rect.SetOffsets({inset, top}, {-inset, top + height});
}

// A label of one line: with wrapping off, a long text shrinks from `size` down to 12 instead of
// breaking.
Text& Label(pw::Transform& parent, const std::string& name, const std::string& text, float size, pw::Color color,
            TextAlignment alignment, bool bold = false) {
    Text& label = UIBuilder::CreateLabel(parent, name, text, size, color, alignment);
    label.bold = bold;
    label.autoSize = true;
    label.fontSizeMin = 12;
    label.fontSizeMax = static_cast<int>(size);
    label.wrap = false;
    return label;
}

// A full price that a discount has replaced: muted and struck out, hidden until a discount applies.
Text& StruckPrice(pw::Transform& parent, const std::string& name, float size) {
    Text& label = Label(parent, name, "", size, Theme::TextMuted, TextAlignment::Right, true);
    label.strikethrough = true;
    label.gameObject().SetActive(false);
    return label;
}

// A caption on the left of a dialog's row and its value on the right; returns the value.
Text& DialogRow(pw::Transform& panel, const std::string& name, const std::string& caption, float top, float size, pw::Color color) {
    // `name` gives both objects their names: "cost" makes "Text_costCaption" for the caption and
    // "Text_cost" for the value.
    Text& title = Label(panel, "Text_" + name + "Caption", caption, 24, Theme::TextMuted, TextAlignment::Left);
    RectTransform::Of(title.gameObject()).Place({0, 0}, {150, 40}, {28, top});
    Text& value = Label(panel, "Text_" + name, "", size, color, TextAlignment::Right, true);
    RectTransform::Of(value.gameObject()).Place({1, 0}, {220, 40}, {-28, top});
    return value;
}

// The two answers at the foot of a dialog, left then right.
struct Answers {
    Button& left;
    Button& right;
};

// Returns references to both buttons, because the listeners are added later, once the dialog
// component exists.
Answers DialogButtons(pw::Transform& panel, const std::string& leftName, const std::string& leftLabel,
                                          const std::string& rightName, const std::string& rightLabel) {
    GameObject& buttons = UIBuilder::CreateNode(panel, "Buttons");
    RectTransform::Of(buttons).SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(buttons).pivot = {0.5f, 1};
    // Measured up from the panel's bottom edge: the row ends 24 above it and is one button high.
    RectTransform::Of(buttons).SetOffsets({24, -24 - Theme::ButtonHeight}, {-24, -24});
    auto& row = buttons.AddComponent<pw::HorizontalLayoutGroup>();
    row.spacing = 16;
    // Both buttons share the width evenly, whatever the length of their labels.
    row.expandChildWidth = true;
    Button& left = UIBuilder::CreateButton(buttons.transform(), leftName, leftLabel, Theme::PanelRaised, Theme::Text);
    Button& right = UIBuilder::CreateButton(buttons.transform(), rightName, rightLabel);
    return {left, right};
}

// `art` may be empty when a component sets the picture later, as for the item picture and the
// performance icons. Raycasts are off so that a touch on the icon reaches the button under it.
Image& Icon(pw::Transform& parent, const std::string& name, const std::string& art) {
    Image& icon = UIBuilder::CreatePanel(parent, name, {1, 1, 1, 1}, 0.0f);
    icon.sprite = {art};
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    return icon;
}

void Place(GameObject& object, pw::Vector2 anchor, pw::Vector2 size, pw::Vector2 position = {}) {
    RectTransform::Of(object).Place(anchor, size, position);
}

// A line of the facts panel: a muted title on the left, the value on the right.
FactField_Text& KindLine(pw::Transform& parent, int index) {
    GameObject& row = UIBuilder::CreateNode(parent, "SpecLine" + std::to_string(index));
    // The lines follow each other at 25, so the three start at 84, 109 and 134.
    Band(row, 84.0f + 25.0f * static_cast<float>(index), 24, 0);
    Text& title = Label(row.transform(), "Title", "", 19, Theme::TextMuted, TextAlignment::Left);
    RectTransform::Of(title.gameObject()).Stretch(0, 0, 90, 0);
    Text& value = Label(row.transform(), "Value", "", 19, Theme::Text, TextAlignment::Right, true);
    RectTransform::Of(value.gameObject()).Stretch(150, 0, 0, 0);
    auto& field = row.AddComponent<FactField_Text>([&](FactField_Text& f) {
        // The field is given its own row as `parent`, so it can reach the whole line, title and
        // value together. The row starts hidden.
        f.parent = pw::Ref<GameObject>(&row);
        f.TitleTxt = pw::Ref<Text>(&title);
        f.ValueTxt = pw::Ref<Text>(&value);
    });
    row.SetActive(false);
    return field;
}

// One of the three performance values: its picture and the number.
FactField_Text& PerfField(pw::Transform& parent, const std::string& name, float x) {
    GameObject& field = UIBuilder::CreateNode(parent, name);
    // At 66 wide, the three fields placed at 0, 72 and 144 keep a gap of 6.
    Place(field, {0, 0}, {66, 28}, {x, 50});
    Image& icon = Icon(field.transform(), "Icon", "");
    Place(icon.gameObject(), {0, 0.5f}, {24, 24});
    Text& value = Label(field.transform(), "Value", "", 22, Theme::Text, TextAlignment::Left, true);
    RectTransform::Of(value.gameObject()).Stretch(30, 0, 0, 0);
    // TitleTxt is not set here: the picture takes the place of a written title.
    auto& fact = field.AddComponent<FactField_Text>([&](FactField_Text& f) {
        f.parent = pw::Ref<GameObject>(&field);
        f.ValueTxt = pw::Ref<Text>(&value);
        f.TitleImage = pw::Ref<Image>(&icon);
    });
    field.SetActive(false);
    return fact;
}

// An entry of the shop: a card with the picture, the name, the facts and the price, a discount badge
// and a lock over it. The list's template and the purchase dialog's entry are both built here.
Slot_ShopItem& BuildEntry(pw::Transform& parent, const std::string& name, const GameData& data, bool lockable) {
    // The whole card is the button. Its pictures and panels take no raycasts, so they do not
    // swallow a tap meant for it. With `lockable` false, as in the purchase dialog, the entry gets
    // neither the skill data nor the lock.
    Button& card = UIBuilder::CreateButton(parent, name, "", Theme::PanelRaised, Theme::Text);
    card.gameObject().GetComponent<Image>()->cornerRadius = Theme::ButtonRadius;
    pw::Transform& root = card.transform();

    Image& well = UIBuilder::CreatePanel(root, "IconWell", Theme::Track, Theme::SmallRadius + 6);
    well.raycastTarget = false;
    // The well of 128 sits in the middle of the card's height: 24 + 128 + 24 = 176.
    Place(well.gameObject(), {0, 0}, {128, 128}, {14, 24});
    Image& icon = Icon(well.transform(), "Image_Item", "");
    RectTransform::Of(icon.gameObject()).Stretch(10, 10, 10, 10);

    GameObject& specsObject = UIBuilder::CreateNode(root, "Specs");
    // The facts begin at 156, which is the well's right edge at 14 + 128 = 142 and a gap of 14.
    RectTransform::Of(specsObject).Stretch(156, 12, 14, 12);
    pw::Transform& specs = specsObject.transform();
    Text& title = Label(specs, "Text_Title", "", 26, Theme::Text, TextAlignment::Left, true);
    Band(title.gameObject(), 0, 34, 0);
    // Keeps the anchors Band has set but pulls the right edge in by 118. The price and its coin
    // take up to 84 + 28 = 112 from that side, so a long title stops before them.
    RectTransform::Of(title.gameObject()).SetOffsets({0, 0}, {-118, 34});

    auto& panel = specsObject.AddComponent<ShopFactsPanel>([&](ShopFactsPanel& p) {
        // Adds the lines from top to bottom, so the order in FactFields_Text is the order on the
        // card.
        for (int i = 0; i < kKindLines; ++i) p.FactFields_Text.emplace_back(&KindLine(specs, i));
        p.FactField_Perf_Speed = pw::Ref<FactField_Text>(&PerfField(specs, "Perf_Speed", 0));
        p.FactField_Perf_Amount = pw::Ref<FactField_Text>(&PerfField(specs, "Perf_Amount", 72));
        p.FactField_Perf_Disp = pw::Ref<FactField_Text>(&PerfField(specs, "Perf_Disp", 144));
        p.icon_speed = {"Art/UI/perf_speed.svg"};
        p.icon_amount = {"Art/UI/perf_amount.svg"};
        p.icon_disp = {"Art/UI/perf_dispersion.svg"};
        p.icon_coin = {kCoinArt};
        p.icon_pcoin = {kPremiumArt};
        Image& priceIcon = Icon(specs, "Image_Price", kCoinArt);
        // The price text is 80 wide at the right edge, so the coin at 84 stands 4 to its left.
        Place(priceIcon.gameObject(), {1, 0}, {28, 28}, {-84, 3});
        Text& price = Label(specs, "Text_Price", "", 27, Theme::Gold, TextAlignment::Right, true);
        Place(price.gameObject(), {1, 0}, {80, 34});
        p.Text_Price = pw::Ref<Text>(&price);
        p.image_price = pw::Ref<Image>(&priceIcon);
    });
    Text& fullPrice = StruckPrice(specs, "Text_FullPrice", 20);
    // Directly under the price, whose box is 34 high.
    Place(fullPrice.gameObject(), {1, 0}, {80, 24}, {0, 34});

    Image& badge = UIBuilder::CreatePanel(root, "Discount", Theme::Danger, 14);
    badge.raycastTarget = false;
    // The badge spans 138 to 166 and so lies over the lower edge of the picture's well, which ends
    // at 152.
    Place(badge.gameObject(), {0, 0}, {136, 28}, {10, 138});
    Text& badgeText = Label(badge.transform(), "Text_Discount", "", 16, Theme::Text, TextAlignment::Center, true);
    RectTransform::Of(badgeText.gameObject()).Stretch(6, 2, 6, 2);
    badge.gameObject().SetActive(false);

    Slot_ShopItem& slot = card.gameObject().AddComponent<Slot_ShopItem>([&](Slot_ShopItem& s) {
        // The dialog's entry leaves skillData unset, as it has no lock to show.
        if (lockable) s.skillData = data.skills;
        s.text_Title = pw::Ref<Text>(&title);
        s.itemDisplay = pw::Ref<Image>(&icon);
        s.button = pw::Ref<Button>(&card);
        s.Specs = pw::Ref<ItemFactsPanel>(&panel);
        s.Discount_Obj = pw::Ref<GameObject>(&badge.gameObject());
        s.text_Discount = pw::Ref<Text>(&badgeText);
        s.text_FullPrice = pw::Ref<Text>(&fullPrice);
    });
    // Lock and LockTxt stay unset on this path.
    if (!lockable) return slot;

    // Created after the other children so that it draws over them. It takes no raycasts, so a tap
    // on a locked card still reaches the card's button.
    Image& lock = UIBuilder::CreatePanel(root, "Lock", pw::WithAlpha(Theme::Background, 0.72f), Theme::ButtonRadius);
    lock.raycastTarget = false;
    RectTransform::Of(lock.gameObject()).Stretch();
    Image& padlock = Icon(lock.transform(), "Image_Lock", "Art/Shop/lock.svg");
    // Centred over the picture's well: 52 + 26 = 78, and the well's middle is at 14 + 64 = 78. The
    // lock text below it has the well's full width.
    Place(padlock.gameObject(), {0, 0}, {52, 52}, {52, 42});
    Text& lockText = Label(lock.transform(), "Text_Lock", "", 26, Theme::Text, TextAlignment::Center, true);
    Place(lockText.gameObject(), {0, 0}, {128, 34}, {14, 100});
    lock.gameObject().SetActive(false);
    slot.Lock = pw::Ref<GameObject>(&lock.gameObject());
    slot.LockTxt = pw::Ref<Text>(&lockText);
    return slot;
}

// A vertical scroll view filling the page body; returns the content that holds the rows.
RectTransform& ScrollPage(pw::Transform& parent, const std::string& name, float rowHeight, GameObject*& pageOut) {
    // The content is the return value and the page comes back through `pageOut`, because callers
    // need both: one to put rows in, the other to show and hide.
    GameObject& page = UIBuilder::CreateNode(parent, name);
    RectTransform::Of(page).Stretch(kPad, kBodyTop, kPad, kPad);
    auto& scroll = page.AddComponent<pw::ScrollRect>();
    GameObject& content = UIBuilder::CreateNode(page.transform(), "Content");
    RectTransform& rect = RectTransform::Of(content);
    rect.SetAnchors({0, 0}, {1, 0});
    // With anchors and pivot on the top edge the content grows downward, so added rows leave the
    // first one in place.
    rect.pivot = {0.5f, 0};
    rect.SetOffsets({0, 0}, {0, rowHeight});
    auto& grid = content.AddComponent<pw::GridLayoutGroup>();
    grid.constraint = pw::GridConstraint::FixedColumnCount;
    grid.constraintCount = 1;
    // The width is read from the page once, here, so the Stretch above has to come first. The grid
    // does not follow a later change of width by itself.
    grid.cellSize = {RectTransform::Of(page).CanvasRect().w, rowHeight};
    grid.spacing = {0, kCardGap};
    grid.fitContent = true;
    scroll.content = pw::Ref<RectTransform>(&rect);
    pageOut = &page;
    return rect;
}

// Uses the largest unit that divides the time without a remainder: 86400 gives "1 day", 93600
// gives "26 hours" and 5400 gives "90 min". Seconds beyond a full minute are dropped, so 90 reads
// "1 min"; 0 divides evenly and reads "0 days".
std::string DurationText(int seconds) {
    if (seconds % 86400 == 0) return std::to_string(seconds / 86400) + (seconds == 86400 ? " day" : " days");
    if (seconds % 3600 == 0) return std::to_string(seconds / 3600) + (seconds == 3600 ? " hour" : " hours");
    return std::to_string(seconds / 60) + " min";
}

// `number` counts from 1 and only serves to name the card and its button.
void BuildBoostOffer(pw::Transform& content, int number, const std::shared_ptr<XPBoost>& boost, UIView_ShopInventory& shop) {
    Image& card = UIBuilder::CreatePanel(content, "Offer_Boost_" + std::to_string(number), Theme::PanelRaised, Theme::ButtonRadius);
    Image& well = UIBuilder::CreatePanel(card.transform(), "IconWell", Theme::Track, Theme::SmallRadius + 6);
    Place(well.gameObject(), {0, 0.5f}, {96, 96}, {14, 0});
    Image& icon = Icon(well.transform(), "Image_Boost", boost->icon.path);
    RectTransform::Of(icon.gameObject()).Stretch(10, 10, 10, 10);
    Text& name = Label(card.transform(), "Text_Name", boost->name, 28, Theme::Text, TextAlignment::TopLeft, true);
    Place(name.gameObject(), {0, 0}, {220, 36}, {126, 18});
    Text& what = Label(card.transform(), "Text_Boost", "+" + std::to_string(boost->boostAmount) + "% XP for " + DurationText(boost->durationInSec),
                       20, Theme::Secondary, TextAlignment::TopLeft);
    Place(what.gameObject(), {0, 0}, {230, 28}, {126, 58});
    // The label is written once, at build time, with the price ShopPrice reports as charged;
    // nothing here updates it later.
    Button& buy = UIBuilder::CreateButton(card.transform(), "Button_Boost_" + std::to_string(number), std::to_string(ShopPrice::Charged(*boost)));
    Place(buy.gameObject(), {1, 0.5f}, {132, 60}, {-14, 0});
    Text& label = *buy.gameObject().Find("Text")->GetComponent<Text>();
    // Starts at 44 to clear the coin, which ends at 12 + 30 = 42.
    RectTransform::Of(label.gameObject()).Stretch(44, 0, 10, 0);
    label.bold = true;
    Image& coin = Icon(buy.transform(), "Image_Price", ShopPrice::Premium(*boost) ? kPremiumArt : kCoinArt);
    Place(coin.gameObject(), {0, 0.5f}, {30, 30}, {12, 0});
    // The boost is held by a shared pointer, so it lives as long as the button's listener does.
    // The shop is held by a Ref and tested on each click.
    buy.onClick.AddListener([shop = pw::Ref<UIView_ShopInventory>(&shop), boost] {
        if (shop) shop->BuyXPBoost(boost);
    });
}

// Plain pointers into the card just built, which the object tree owns; Build turns them into Refs
// right away.
struct PackCard {
    Text* price = nullptr;
    UIBlink* blink = nullptr;
};

PackCard BuildPackCard(pw::Transform& grid, const std::string& productId, const Data_CoinPacks& packs,
                       IAPManager& iap) {
    const Data_CoinPacks::Pack* pack = packs.Find(productId);
    // A product without pack data stops the building of the page with an error that names the
    // product, before anything of its card is created.
    if (!pack) throw pw::DataError("Shop/CoinPacks has no pack for the product '" + productId + "'");
    Image& card = UIBuilder::CreatePanel(grid, "Pack_" + productId, Theme::PanelRaised, Theme::ButtonRadius);
    // The highlight glows on the card's rim.
    Image& glow = UIBuilder::CreatePanel(card.transform(), "Glow", pw::WithAlpha(Theme::Gold, 0.0f), Theme::ButtonRadius);
    glow.raycastTarget = false;
    RectTransform::Of(glow.gameObject()).Stretch();
    // Covers the glow except for a rim 5 wide, so a blink shows as a frame around the card.
    Image& face = UIBuilder::CreatePanel(card.transform(), "Face", Theme::PanelRaised, Theme::ButtonRadius - 4);
    face.raycastTarget = false;
    RectTransform::Of(face.gameObject()).Stretch(5, 5, 5, 5);
    Image& art = Icon(card.transform(), "Image_Pack", pack->icon.path);
    Place(art.gameObject(), {0.5f, 0}, {76, 76}, {0, 8});
    const bool premium = pack->currency == Data_CoinPacks::Currency::PremiumCoins;
    Text& amount = Label(card.transform(), "Text_Amount", std::to_string(pack->amount), 30, premium ? Theme::Secondary : Theme::Gold,
                         TextAlignment::Center, true);
    Place(amount.gameObject(), {0.5f, 0}, {110, 32}, {16, 82});
    Image& currency = Icon(card.transform(), "Image_Currency", premium ? kPremiumArt : kCoinArt);
    Place(currency.gameObject(), {0.5f, 0}, {26, 26}, {-44, 85});
    // The label starts empty; it is returned as `price` and filled through the shop's IAPTexts.
    Button& buy = UIBuilder::CreateButton(card.transform(), "Button_Pack_" + productId, "");
    RectTransform& buyRect = RectTransform::Of(buy.gameObject());
    buyRect.SetAnchors({0, 1}, {1, 1});
    buyRect.pivot = {0.5f, 1};
    // The button is 46 high and ends 10 above the card's bottom edge.
    buyRect.SetOffsets({14, -56}, {-14, -10});
    Text& price = *buy.gameObject().Find("Text")->GetComponent<Text>();
    price.bold = true;
    buy.onClick.AddListener([iap = pw::Ref<IAPManager>(&iap), productId] {
        if (iap) iap->BuyProductID(productId);
    });
    // The blink works on the glow, which starts fully transparent, so the card shows no highlight
    // until a blink raises it.
    UIBlink& blink = card.gameObject().AddComponent<UIBlink>([&](UIBlink& b) {
        b.ImageToBlink = pw::Ref<Image>(&glow);
        b.HighlightColor = Theme::Gold;
        b.blinkSpeed = 2.5f;
    });
    return {&price, &blink};
}

} // namespace

// `levelDisplay` and `pageWindow` may be null: the shop then has no level display to update, or
// nothing here calls Opened when the page appears.
ShopPage ShopPage::Build(pw::Transform& parent, const GameData& data, RepUI* levelDisplay, C_UIWindow* pageWindow) {
    ShopPage page;
    const auto settings = pw::Resources::Load<ShopPageSettings>("Shop/ShopPage");
    const auto packs = pw::Resources::Load<Data_CoinPacks>("Shop/CoinPacks");
    GameObject& root = UIBuilder::CreateNode(parent, "ShopPage");

    // Comes early because the pack buttons, the restore button and the shop all keep a reference
    // to it.
    IAPManager& iap = root.AddComponent<IAPManager>([&](IAPManager& c) {
        c.playerData = data.player;
        c.coinPacks = packs;
    });

    // The slot template waits hidden; the list copies it.
    GameObject& templates = UIBuilder::CreateNode(root.transform(), "Templates");
    // Hiding the holder leaves the template itself switched on, so a copy placed in the list does
    // not need to be activated.
    templates.SetActive(false);
    Slot_ShopItem& entryTemplate = BuildEntry(templates.transform(), "ShopItem", data, true);

    GameObject* listPage = nullptr;
    RectTransform& listContent = ScrollPage(root.transform(), "ScrollView_Default", kCardHeight, listPage);
    GameObject* boostPage = nullptr;
    RectTransform& boostContent = ScrollPage(root.transform(), "Page_Boosts", 128.0f, boostPage);
    // Only the item list starts visible; the boost page and, further down, the pack page are
    // switched off.
    boostPage->SetActive(false);

    GameObject& packPage = UIBuilder::CreateNode(root.transform(), "ScrollView_Custom");
    // Fills the same body area as the other pages, but has no scroll view in spite of its name:
    // the four packs have to fit.
    RectTransform::Of(packPage).Stretch(kPad, kBodyTop, kPad, kPad);
    Text& packHeading = Label(packPage.transform(), "Text_PacksTitle", "Top up your wallet", 26, Theme::Text, TextAlignment::Left, true);
    Band(packHeading.gameObject(), 0, 32, 4);
    GameObject& packGrid = UIBuilder::CreateNode(packPage.transform(), "Grid_Packs");
    // Leaves 40 at the top for the heading and 56 at the bottom for the restore button.
    RectTransform::Of(packGrid).Stretch(0, 40, 0, 56);
    auto& grid = packGrid.AddComponent<pw::GridLayoutGroup>();
    grid.constraint = pw::GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.spacing = {12, 10};
    // Two columns and their gap of 12 fill the page's width. Four packs make two rows, 2 * 164 +
    // 10 = 338 high.
    grid.cellSize = {(RectTransform::Of(packPage).CanvasRect().w - 12) / 2, 164};
    Button& restore = UIBuilder::CreateButton(packPage.transform(), "Button_RestorePurchases", "Restore Purchases", Theme::Panel, Theme::TextMuted);
    RectTransform::Of(restore.gameObject()).SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(restore.gameObject()).pivot = {0.5f, 1};
    RectTransform::Of(restore.gameObject()).SetOffsets({90, -48}, {-90, -2});
    restore.onClick.AddListener([iap = pw::Ref<IAPManager>(&iap)] {
        if (iap) iap->RestorePurchases();
    });

    // The dim is the window's root and the panel its child, so showing or hiding the dim takes the
    // dialog with it.
    Image& dim = UIBuilder::CreatePanel(root.transform(), "Window_BuyConfirmation", Theme::Dim, Theme::PanelRadius);
    RectTransform::Of(dim.gameObject()).Stretch();
    Image& dialogPanel = UIBuilder::CreatePanel(dim.transform(), "Panel_BuyConfirmation", Theme::Panel, Theme::PanelRadius);
    Place(dialogPanel.gameObject(), {0.5f, 0.5f}, {460, 470});
    Text& dialogTitle = Label(dialogPanel.transform(), "Text_DialogTitle", "Buy this item?", 32, Theme::Text, TextAlignment::Center, true);
    Band(dialogTitle.gameObject(), 20, 42, 24);
    Slot_ShopItem& dialogEntry = BuildEntry(dialogPanel.transform(), "ShopItem_Selected", data, false);
    // The entry ends at 76 + 176 = 252; the price row follows at 266.
    Band(dialogEntry.gameObject(), 76, kCardHeight, 16);
    Text& cost = DialogRow(dialogPanel.transform(), "cost", "Price", 266, 34, Theme::Gold);
    // Narrows the value DialogRow made from 220 to 110, so that the struck full price fits beside
    // it. The price then reaches 138 from the right edge and the full price begins at 146.
    RectTransform::Of(cost.gameObject()).Place({1, 0}, {110, 40}, {-28, 266});
    Text& fullCost = StruckPrice(dialogPanel.transform(), "Text_fullCost", 24);
    Place(fullCost.gameObject(), {1, 0}, {100, 40}, {-146, 266});
    Text& remaining = DialogRow(dialogPanel.transform(), "remaining", "Left after", 310, 24, Theme::Text);
    const auto [close, buy] = DialogButtons(dialogPanel.transform(), "Button_Close", "Close", "Button_Buy", "Buy");
    dim.gameObject().AddComponent<pw::UIView>([](pw::UIView& v) {
        v.viewName = "BuyConfirmation";
        v.showTransition = {pw::ViewAnimation::Scale, 0.18f};
    });
    UIView_BuyConfirmation& dialog = dim.gameObject().AddComponent<UIView_BuyConfirmation>([&](UIView_BuyConfirmation& d) {
        d.playerData = data.player;
        d.itemData = data.inventory;
        d.Text_cost = pw::Ref<Text>(&cost);
        d.itemSlot = pw::Ref<Slot_ShopItem>(&dialogEntry);
        d.Text_fullCost = pw::Ref<Text>(&fullCost);
        d.Text_remaining = pw::Ref<Text>(&remaining);
    });
    dim.gameObject().SetActive(false);

    // The question before a large one-tap purchase; it draws over the purchase dialog.
    Image& askDim = UIBuilder::CreatePanel(root.transform(), "Window_SpendConfirmation", Theme::Dim, Theme::PanelRadius);
    RectTransform::Of(askDim.gameObject()).Stretch();
    Image& askPanel = UIBuilder::CreatePanel(askDim.transform(), "Panel_SpendConfirmation", Theme::Panel, Theme::PanelRadius);
    Place(askPanel.gameObject(), {0.5f, 0.5f}, {460, 330});
    Text& askTitle = Label(askPanel.transform(), "Text_SpendTitle", "Are you sure?", 32, Theme::Text, TextAlignment::Center, true);
    Band(askTitle.gameObject(), 20, 42, 24);
    Text& askItem = Label(askPanel.transform(), "Text_SpendItem", "", 26, Theme::Secondary, TextAlignment::Center, true);
    Band(askItem.gameObject(), 66, 36, 24);
    Text& askPrice = DialogRow(askPanel.transform(), "SpendPrice", "Price", 116, 26, Theme::Gold);
    Text& askLeft = DialogRow(askPanel.transform(), "SpendRemaining", "Left after", 160, 26, Theme::Text);
    const auto [no, yes] = DialogButtons(askPanel.transform(), "Button_SpendNo", "No", "Button_SpendYes", "Yes");
    pw::UIView& askView = askDim.gameObject().AddComponent<pw::UIView>([](pw::UIView& v) {
        v.viewName = "SpendConfirmation";
        v.showTransition = {pw::ViewAnimation::Scale, 0.18f};
    });
    UIView_SpendConfirmation& ask = askDim.gameObject().AddComponent<UIView_SpendConfirmation>([&](UIView_SpendConfirmation& a) {
        a.playerData = data.player;
        a.Text_Item = pw::Ref<Text>(&askItem);
        a.Text_Price = pw::Ref<Text>(&askPrice);
        a.Text_Remaining = pw::Ref<Text>(&askLeft);
    });
    const pw::Ref<UIView_SpendConfirmation> askRef(&ask);
    // Backing out counts as No, so the open question is answered instead of just disappearing.
    askView.onBackAction.AddListener([askRef] {
        if (askRef) askRef->A_No();
    });
    no.onClick.AddListener([askRef] {
        if (askRef) askRef->A_No();
    });
    yes.onClick.AddListener([askRef] {
        if (askRef) askRef->A_Yes();
    });
    askDim.gameObject().SetActive(false);

    GameObject& countdownRow = UIBuilder::CreateNode(root.transform(), "Countdown_Discounts");
    Band(countdownRow, kCountdownTop, 30);
    Text& dealsCaption = Label(countdownRow.transform(), "Text_DealsCaption", "Deals change in", 21, Theme::TextMuted, TextAlignment::Right);
    RectTransform::Of(dealsCaption.gameObject()).Stretch(0, 0, 130, 0);
    Text& dealsTime = Label(countdownRow.transform(), "Text_DiscountCountdown", "", 21, Theme::Accent, TextAlignment::Left, true);
    RectTransform::Of(dealsTime.gameObject()).SetAnchors({1, 0}, {1, 1});
    // The time takes the last 122 of the row and the caption stops at 130, which leaves 8 between
    // them.
    RectTransform::Of(dealsTime.gameObject()).SetOffsets({-122, 0}, {0, 0});
    TimeEvent& countdown = countdownRow.AddComponent<TimeEvent>([&](TimeEvent& t) { t.Text_timeRemaining = pw::Ref<Text>(&dealsTime); });

    UIView_ShopInventory& shop = root.AddComponent<UIView_ShopInventory>([&](UIView_ShopInventory& s) {
        s.itemData = data.inventory;
        s.Template_ItemSlot = pw::Ref<GameObject>(&entryTemplate.gameObject());
        s.Parent_ItemSlotsContent = pw::Ref<RectTransform>(&listContent);
        // Taken from the page that ScrollPage handed back, as the scroll view sits there and not
        // on the content.
        s.scrollRect = pw::Ref<pw::ScrollRect>(listPage->GetComponent<pw::ScrollRect>());
        s.Script_BuyConfirmation = pw::Ref<UIView_BuyConfirmation>(&dialog);
        s.playerData = data.player;
        if (levelDisplay) s.LevelDisplay = pw::Ref<RepUI>(levelDisplay);
        s.nextDiscount = pw::Ref<TimeEvent>(&countdown);
        s.timeDataManager = data.time;
        s.ScrollView_Default = pw::Ref<GameObject>(listPage);
        s.ScrollView_Custom = pw::Ref<GameObject>(&packPage);
        s.iapManager = pw::Ref<IAPManager>(&iap);
        s.Script_SpendConfirmation = askRef;
    });
    // Shop and dialog refer to each other. The dialog has to exist first to be put into the shop's
    // setup, so its own link is set afterwards.
    dialog.script_shopInventory = pw::Ref<UIView_ShopInventory>(&shop);

    // The packs in the order of the price texts: the three premium packs, then the coin pack.
    const std::array<const std::string*, 4> packIds{&IAPManager::kProductIDConsumable_1, &IAPManager::kProductIDConsumable_2,
                                                    &IAPManager::kProductIDConsumable_3, &IAPManager::kProductIDConsumable_4};
    for (std::size_t i = 0; i < packIds.size(); ++i) {
        const PackCard card = BuildPackCard(packGrid.transform(), *packIds[i], *packs, iap);
        shop.IAPTexts[i] = pw::Ref<Text>(card.price);
        // Blink 0 is the coin pack's, 1 to 3 the premium packs'.
        shop.IAPBlink[(i + 1) % packIds.size()] = pw::Ref<UIBlink>(card.blink);
    }
    packPage.SetActive(false);

    int offer = 0;
    for (const auto& boost : settings->boostOffers) BuildBoostOffer(boostContent.transform(), ++offer, boost, shop);

    // Copies the blink references, so it has to come after the loop that fills them.
    Shopfront& front = root.AddComponent<Shopfront>([&](Shopfront& f) {
        for (const auto& blink : shop.IAPBlink) f.BlinkScripts.push_back(blink);
    });

    // Tabs: two rows, the kinds first, then the boosts and the coin packs.
    ShopTabStrip& strip = root.AddComponent<ShopTabStrip>();
    const pw::Ref<UIView_ShopInventory> shopRef(&shop);
    const pw::Ref<GameObject> boostRef(boostPage);
    const pw::Ref<ShopTabStrip> stripRef(&strip);
    const pw::Ref<Shopfront> frontRef(&front);
    std::array<GameObject*, 2> rows{};
    for (int r = 0; r < 2; ++r) {
        rows[r] = &UIBuilder::CreateNode(root.transform(), "Tabs_" + std::to_string(r + 1));
        // Puts the rows at 14 and at 14 + 44 + 8 = 66.
        Band(*rows[r], kPad + static_cast<float>(r) * (kTabHeight + kTabGap), kTabHeight);
        auto& layout = rows[r]->AddComponent<pw::HorizontalLayoutGroup>();
        layout.spacing = 6;
        layout.expandChildWidth = true;
    }
    // Creates a tab and records it twice, in the strip and in page.tabs, in the order of the
    // calls. The first call makes the tab that Opened clicks. The caller adds the click listener.
    auto addTab = [&](GameObject& rowObject, const std::string& name, const std::string& text, GameObject& shows, ItemType kind) -> Button& {
        Button& tab = UIBuilder::CreateButton(rowObject.transform(), name, text, Theme::PanelRaised, Theme::Text);
        Text& label = *tab.gameObject().Find("Text")->GetComponent<Text>();
        label.fontSize = kTabFontSize;
        // Switches automatic sizing off, since it would give short and long labels different
        // sizes.
        label.autoSize = false;
        label.wrap = false;
        RectTransform::Of(label.gameObject()).Stretch(kTabLabelInset, 4, kTabLabelInset, 4);
        label.bold = true;
        strip.tabs.push_back({pw::Ref<Image>(tab.gameObject().GetComponent<Image>()), pw::Ref<Text>(&label), pw::Ref<GameObject>(&shows), kind});
        page.tabs.emplace_back(&tab);
        return tab;
    };
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        const ItemType kind = kKinds[k].first;
        // The first four kinds, 0 to 3, go into the upper row and the rest into the lower one.
        Button& tab = addTab(*rows[k < kKindsInFirstRow ? 0 : 1], "Tab_" + ToString(kind), kKinds[k].second, *listPage, kind);
        tab.onClick.AddListener([shopRef, boostRef, stripRef, frontRef, kind, store = data.inventory] {
            const auto* list = store->allItems.Find(ToString(kind));
            // Leaves before anything changes, so a tap on a kind without items keeps the current
            // page. The check also makes the front() below valid.
            if (!shopRef || !list || list->empty()) return;
            if (frontRef) frontRef->DisableAll();
            // The shop is given the item list and the pack page but not the boost page, so each
            // tab has to switch that one itself.
            if (boostRef) boostRef->SetActive(false);
            // Remembered for the countdown, which shows this kind again after new discounts are
            // drawn.
            if (stripRef) stripRef->shownKind = kind;
            shopRef->DisplayAllItems(list->front());
        });
    }
    // Boosts and Coins belong to no item kind, and their listeners leave shownKind as the last
    // kind tab set it.
    Button& boostTab = addTab(*rows[1], "Tab_Boosts", "Boosts", *boostPage, ItemType::not_specified);
    boostTab.onClick.AddListener([shopRef, boostRef, frontRef] {
        if (!shopRef || !boostRef) return;
        if (frontRef) frontRef->DisableAll();
        // The shop has no display call for boosts, so this tab hides both of the shop's pages by
        // hand before it shows its own.
        if (shopRef->ScrollView_Default) shopRef->ScrollView_Default->SetActive(false);
        if (shopRef->ScrollView_Custom) shopRef->ScrollView_Custom->SetActive(false);
        boostRef->SetActive(true);
    });
    Button& coinTab = addTab(*rows[1], "Tab_Coins", "Coins", packPage, ItemType::not_specified);
    coinTab.onClick.AddListener([shopRef, boostRef, frontRef] {
        if (!shopRef) return;
        if (frontRef) frontRef->DisableAll();
        if (boostRef) boostRef->SetActive(false);
        // Here the shop switches between its own two pages; only the boost page had to be hidden
        // first.
        shopRef->DisplayCustomStage();
    });
    // The front gets the rows as a whole, not the single tabs.
    front.PrimaryButtons = {pw::Ref<GameObject>(rows[0]), pw::Ref<GameObject>(rows[1])};

    // The discount countdown: its date is kept for restarts; when it runs out the discounts are drawn
    // again, the next change is set a period ahead, and the list shows the new badges.
    countdown.callback_eventSetupComplete.AddListener([shopRef] {
        if (shopRef) shopRef->SaveNextDiscountDate();
    });
    const pw::Ref<TimeEvent> countdownRef(&countdown);
    countdown.eventCallbacks.AddListener([shopRef, countdownRef, stripRef, store = data.inventory, period = settings->discountPeriodSeconds] {
        // Comes first, so the list shown again at the end already carries the new discounts.
        store->GenerateDiscounts();
        if (countdownRef) {
            // The new period is set and both flags cleared before the check, so that
            // TryCheckingTime starts a fresh countdown instead of treating this one as already
            // handled.
            countdownRef->waitTime_inSeconds = period;
            countdownRef->eventStartCalled = false;
            countdownRef->eventSetupCompleted = false;
            countdownRef->TryCheckingTime();
        }
        // Redraws only while the item list is showing. DisplayAllItems would otherwise take a
        // player on the packs or boosts back to the items.
        if (!shopRef || !stripRef || !shopRef->ScrollView_Default || !shopRef->ScrollView_Default->activeSelf()) return;
        // Looks the list up again and skips a kind that is missing or empty, as front() needs an
        // item.
        if (const auto* list = store->allItems.Find(ToString(stripRef->shownKind)); list && !list->empty()) {
            shopRef->DisplayAllItems(list->front());
        }
    });

    // Shared by the Close button and the back action, so both ways out do the same.
    const auto closeDialog = [d = pw::Ref<UIView_BuyConfirmation>(&dialog)] {
        if (d) d->CloseWindow();
    };
    close.onClick.AddListener(closeDialog);
    // Backing out of the dialog is its Close, so the list it came from is shown again.
    dim.gameObject().GetComponent<pw::UIView>()->onBackAction.AddListener(closeDialog);
    buy.onClick.AddListener([d = pw::Ref<UIView_BuyConfirmation>(&dialog)] {
        if (d) d->Buy();
    });

    // Built before the tabs, the dialogs still have to draw over everything on the page.
    dim.transform().SetAsLastSibling();
    // Goes last, after the purchase dialog, so the question lies over the dialog when both are
    // open.
    askDim.transform().SetAsLastSibling();

    page.shop = shopRef;
    page.dialog = pw::Ref<UIView_BuyConfirmation>(&dialog);
    page.iap = pw::Ref<IAPManager>(&iap);
    page.front = frontRef;
    page.discountCountdown = countdownRef;
    page.tabStrip = stripRef;
    page.boostPage = boostRef;
    // The listener keeps its own copy of `page`, so it has to be added once the fields are filled;
    // a field set later would be missing from the copy. The copy holds references, not the objects
    // themselves.
    if (pageWindow) pageWindow->Events_open.AddListener([page] { page.Opened(); });
    return page;
}

// Does nothing once the shop is gone.
void ShopPage::Opened() const {
    if (!shop) return;
    // Clicks the first tab, Mods, so its listener does the switching and each visit starts from
    // the same page. If that kind has no items, the listener returns early and the page shown
    // before stays.
    if (!tabs.empty() && tabs.front()) tabs.front()->Click();
    shop->SetUp_Discounts();
}
