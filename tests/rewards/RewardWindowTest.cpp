/*
 * Drives the reward window on a bare canvas, from an opened bundle to the grants and slots that
 * result. The tests build a bundle in memory, open it directly or through the player's level, let
 * frames pass until the slots have appeared, and compare them with a full expected list. Rewards
 * are granted on opening, so starting amounts are read before that, or after it where only the
 * bonus is in question. The bonus goes through the ad service, whose static state the fixture
 * resets around each test.
 */
#include <memory>
#include <string>
#include <vector>

#include "modes/Data_Map_Fight.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "RewardTestSupport.h"
#include "support/Screenshot.h"

#include <cmath>
#include <functional>

namespace {

// Compared with SlotView::picture, which holds a sprite's path, so these must match the paths the
// window assigns character for character.
const std::string kCoin = "Art/UI/coin.svg";
const std::string kXP = "Art/Rewards/xp.svg";
const std::string kSkillPoint = "Art/Rewards/skill_point.svg";
const std::string kCollection = "Art/Rewards/collection.svg";

// Sets only the type and the three amounts; title, lists and bonus keep their defaults for the
// test to fill in. Each call makes a new object, so a test can change it without altering a loaded
// asset.
std::shared_ptr<RewardBundle> Bundle(RewardBundle::Type type, int cash, int xp, int skillPoint) {
    auto bundle = std::make_shared<RewardBundle>();
    bundle->type = type;
    bundle->cash = cash;
    bundle->xp = xp;
    bundle->skillPoint = skillPoint;
    return bundle;
}

// Relative luminance as WCAG defines it: each channel, from 0 to 1, is made linear and then
// weighted by how bright it looks. The weights add up to 1, so white gives 1 and black gives 0.
// Alpha is ignored, so a translucent colour has to be blended with its background before it is
// passed in.
double Luminance(pw::Color c) {
    const auto linear = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double Contrast(pw::Color a, pw::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Taking the larger value first makes the order of the arguments irrelevant, and the 0.05
    // keeps the divisor above zero. White and black give (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(RewardWindowTest, ABundleOfCashASkillPointAndAnItemFillsFourSlotsInOrder) {
    auto bundle = Bundle(RewardBundle::Type::other, 50, 0, 1);
    bundle->title = "Duel Won";
    const auto mod = Catalogue("mod", 2);
    bundle->items = {mod};
    const int money = data.player->Money();

    RewardWindow::Open(W(), bundle);
    EXPECT_EQ(data.player->Money(), money + 50) << "granted before the player sees anything";
    EXPECT_EQ(data.skills->player_SkillPoints, 1);
    // This is the highest slot index in use, not a count: four slots run from index 0 to 3.
    EXPECT_EQ(W().maxNeededSlotCount, 3);
    EXPECT_EQ(ShownSlots().size(), 1u) << "the slots appear one after another";
    Reveal();

    // One item takes two slots, first its picture with its name and then the same picture marked
    // as unlocked. With the cash and the skill point that makes 1 + 1 + 2 = 4.
    EXPECT_EQ(ShownSlots(), (std::vector<SlotView>{{kCoin, "", "50"},
                                                   {kSkillPoint, "Skill Point", "1"},
                                                   {mod->icon.path, mod->name, ""},
                                                   {mod->icon.path, "Unlocked", ""}}));
    EXPECT_EQ(W().TitleText->text, "Duel Won");
    EXPECT_EQ(W().Text_bottom->text, "");
    for (const auto& ref : W().List_Slots) EXPECT_FLOAT_EQ(ref->transform().localScale.x, 1.0f) << "grown to full size";
}

TEST_F(RewardWindowTest, GrantedItemsAreCopiesOfTheirOwnNeverTheCatalogueItems) {
    auto bundle = Bundle(RewardBundle::Type::other, 0, 0, 0);
    const auto liquid = Catalogue("liquid", 1);
    // The same item stands twice around a null. Two grants from this list and one from the bonus
    // make the three new entries expected below.
    bundle->items = {liquid, nullptr, liquid};
    bundle->bonusReward.items = {liquid};
    const std::size_t before = Owned("liquid");

    RewardWindow::Open(W(), bundle);
    // Called directly, without an ad, because only the grant itself matters here.
    W().GiveBonusReward();

    const auto& owned = *data.inventory->inventoryItems.Find("liquid");
    ASSERT_EQ(owned.size(), before + 3) << "the unset entry is skipped";
    // Starting at the old size looks at the new entries only. The inner loop compares each with
    // those after it, so two grants of the same item cannot share one object.
    for (std::size_t i = before; i < owned.size(); ++i) {
        EXPECT_NE(owned[i], liquid);
        EXPECT_EQ(owned[i]->name, liquid->name);
        EXPECT_EQ(owned[i]->index, liquid->index);
        for (std::size_t j = i + 1; j < owned.size(); ++j) EXPECT_NE(owned[i], owned[j]);
    }
    owned.back()->name = "changed";
    EXPECT_NE(liquid->name, "changed") << "the catalogue is untouched by what happens to a copy";
}

TEST_F(RewardWindowTest, ALevelBeyondTheListGrantsTheLastBundleAgainWithoutRefreshingIt) {
    const auto second = Bundle(RewardBundle::Type::levelUp, 100, 0, 1);
    const auto last = Bundle(RewardBundle::Type::levelUp, 70, 0, 0);
    // Planted by hand, so that a list rebuilt for the new level could be told from one left alone.
    last->unlocked_items = {Catalogue("tank", 1)};
    // The index is the level, so the list ends at level 3 and level 9 falls back to its last
    // entry. The bundle before it pays a different sum, which would show if the wrong one were
    // picked.
    W().rewards_levelUp = {nullptr, nullptr, second, last};
    const int money = data.player->Money();

    data.skills->player_Level = 9;
    RewardWindow::OpenLevelUp(W());
    EXPECT_EQ(W().currentReward, last);
    EXPECT_EQ(data.player->Money(), money + 70);
    EXPECT_EQ(last->unlocked_items, std::vector<std::shared_ptr<Item>>{Catalogue("tank", 1)}) << "left as it was";
    EXPECT_EQ(W().TitleText->text, "Leveled Up");
    EXPECT_EQ(W().Text_bottom->text, "Level 9");

    W().A_Close();
    data.skills->player_Level = 10;
    RewardWindow::OpenLevelUp(W());
    EXPECT_EQ(data.player->Money(), money + 140) << "each new level pays the last bundle once more";

    // The window's own list is changed here, so the fallback now finds null at the end and must
    // neither pay nor fail.
    W().rewards_levelUp.back() = nullptr;
    data.skills->player_Level = 11;
    RewardWindow::OpenLevelUp(W());
    EXPECT_EQ(data.player->Money(), money + 140) << "with no last bundle nothing happens";
}

TEST_F(RewardWindowTest, ItemsThatALevelUnlocksInTheShopAreListedAndNotGranted) {
    const auto bundle = Bundle(RewardBundle::Type::levelUp, 10, 0, 0);
    // Three nulls put the bundle at index 3, the level reached below.
    W().rewards_levelUp = {nullptr, nullptr, nullptr, bundle};
    std::vector<std::shared_ptr<Item>> expected;
    // The kinds are walked in the order in which the window has to list them, since the
    // comparisons below depend on order. A kind without a list in the catalogue is passed over.
    for (const std::string& kind : data.inventory->Template_itemTypes_strings) {
        if (const auto* list = data.inventory->allItems.Find(kind)) {
            for (const auto& item : *list) {
                if (item->lvlUnlock == 3) expected.push_back(item);
            }
        }
    }
    ASSERT_GE(expected.size(), 2u) << "the catalogue unlocks several kinds at level 3";
    std::vector<std::size_t> before;
    // Runs parallel to expected: before[i] is the number owned of the kind of expected[i]. Two
    // items of one kind simply store the same number twice.
    for (const auto& item : expected) before.push_back(Owned(ToString(item->type)));

    data.skills->player_Level = 3;
    RewardWindow::OpenLevelUp(W());
    Reveal();

    EXPECT_EQ(bundle->unlocked_items, expected);
    std::vector<SlotView> slots{{kCoin, "", "10"}};
    // An item that the shop unlocks takes one slot with its kind as the value, unlike a granted
    // item, which takes two and shows its name.
    for (const auto& item : expected) slots.push_back({item->icon.path, "Unlocked", ToString(item->type)});
    EXPECT_EQ(ShownSlots(), slots);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Owned(ToString(expected[i]->type)), before[i]);
}

TEST_F(RewardWindowTest, CollectiblesRecipesAndMapsFillTheirSlotsAndAreGranted) {
    auto bundle = Bundle(RewardBundle::Type::claimCollection, 0, 5, 0);
    bundle->title = "Meadow Walk";
    const auto pearl = pw::Resources::Load<Collectible>("Collectibles/Collectible_CloudPearl");
    const auto recipe = pw::Resources::Load<Recipe>("Collectibles/Recipes/Recipe_2_RiverBank");
    const auto lounge = pw::Resources::Load<Data_Map>("Maps/Fight/Map_Fight_2_Lounge");
    // A map left at its defaults comes before the real one, so that the index it uses up can be
    // seen.
    const auto nowhere = std::make_shared<Data_Map>();
    bundle->collectibles = {pearl};
    bundle->recipes = {recipe};
    bundle->maps = {nowhere, lounge};
    const int xp = data.skills->player_XP;
    // Capturing starts before the window opens, because the slots write their log lines while they
    // are being displayed.
    pw::LogCapture log;

    RewardWindow::Open(W(), bundle);
    Reveal();

    EXPECT_EQ(W().TitleText->text, "Claimed Meadow Walk");
    EXPECT_EQ(data.skills->player_XP, xp + 5);
    EXPECT_TRUE(data.collectibles->CheckIfPlayerHas_Collectible(pearl));
    EXPECT_EQ(data.collectibles->playerRecipes.back(), recipe);
    EXPECT_TRUE(lounge->unlocked);
    EXPECT_EQ(W().maxNeededSlotCount, 4) << "a map of no kind takes an index and fills nothing";
    std::vector<SlotView> slots{{kXP, "", "5"}, {pearl->icon.path, "Collectible", ""}, {kCollection, "Unlocked", "Collection"}};
    slots.push_back({lounge->mapIcon.path, "Unlocked", "New Duel"});
    EXPECT_EQ(ShownSlots(), slots);
    // The indices are 0 for the XP, 1 for the collectible, 2 for the recipe, 3 for the map of no
    // kind and 4 for the lounge. ShownSlots leaves out the inactive slot 3, so its fourth entry is
    // the slot at index 4.
    EXPECT_EQ(W().List_Slots[4]->gameObject().name, "Slot_4") << "each slot keeps its index";
    EXPECT_TRUE(log.Contains("DisplaySlot: recipe"));
    // Both maps are logged, although only the second fills a slot.
    EXPECT_EQ(log.Count("DisplaySlot: map"), 2);
}

TEST_F(RewardWindowTest, AnEmptyBundleShowsNoSlotsAndNoBonus) {
    // Drops the events sent during set-up, so that the list compared at the end holds only what
    // opening the window sent.
    pw::UIEventBus::ClearSent();
    RewardWindow::Open(W(), Bundle(RewardBundle::Type::other, 0, 0, 0));
    Reveal();
    EXPECT_TRUE(ShownSlots().empty());
    EXPECT_EQ(W().maxNeededSlotCount, -1);
    EXPECT_EQ(Bonus(), (SlotView{"", "?", "No Bonus"}));
    EXPECT_FALSE(W().BonusButton()->interactable);
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"Refresh_PlayerInfo"});
}

TEST_F(RewardWindowTest, WithoutAnAdTheBonusCannotBeAskedFor) {
    // Has to come before the window opens, because the bonus slot's text is already expected to
    // reflect it right after Open.
    pw::RewardedAds::SetReady(false);
    auto bundle = Bundle(RewardBundle::Type::other, 10, 0, 0);
    bundle->bonusReward.cash = 500;
    RewardWindow::Open(W(), bundle);
    EXPECT_EQ(Bonus(), (SlotView{"", "?", "Ad Unavailable"}));
    EXPECT_FALSE(W().BonusButton()->interactable);
    // Called past the disabled button, so ShowRewardedAd itself has to refuse when no ad is ready.
    W().ShowRewardedAd();
    EXPECT_FALSE(pw::RewardedAds::IsShowing());
    EXPECT_EQ(pw::RewardedAds::OnCompleted().Count(), 0u) << "nothing subscribed for an ad never shown";
}

TEST_F(RewardWindowTest, ARecipeBonusIsGrantedAfterTheAdIsWatchedToTheEnd) {
    auto bundle = Bundle(RewardBundle::Type::other, 20, 0, 0);
    const auto recipe = pw::Resources::Load<Recipe>("Collectibles/Recipes/Recipe_3_NightOut");
    bundle->bonusReward.recipes = {recipe};
    RewardWindow::Open(W(), bundle);
    Reveal();
    EXPECT_EQ(Bonus(), (SlotView{"", "?", "Get Bonus"}));

    pw::LogCapture log;
    TapNamed("Button_Bonus");
    ASSERT_TRUE(pw::RewardedAds::IsShowing());
    // The ad is on screen but has not been watched yet, so the recipe must not have been granted.
    EXPECT_TRUE(data.collectibles->playerRecipes.empty());
    Frames(static_cast<int>(pw::RewardedAds::kDefaultCountdownSeconds * 60) + 5);
    TapNamed("AdCloseButton");

    EXPECT_EQ(data.collectibles->playerRecipes, std::vector<std::shared_ptr<Recipe>>{recipe});
    EXPECT_EQ(Bonus(), (SlotView{kCollection, "", "New Collection"}));
    EXPECT_TRUE(log.Contains("DisplaySlot: recipe"));
    EXPECT_EQ(pw::RewardedAds::OnCompleted().Count(), 0u) << "unsubscribed after the answer";
    EXPECT_EQ(pw::RewardedAds::OnSkipped().Count(), 0u);
    EXPECT_FALSE(W().BonusButton()->interactable) << "one bonus per reward";
    // Goes past the disabled button to the grant itself. A second call must add nothing, so the
    // count stays at 1.
    W().GiveBonusReward();
    EXPECT_EQ(data.collectibles->playerRecipes.size(), 1u);
}

TEST_F(RewardWindowTest, ASkippedAdGrantsNothingAndSaysWhy) {
    auto bundle = Bundle(RewardBundle::Type::other, 20, 0, 0);
    bundle->bonusReward.cash = 300;
    RewardWindow::Open(W(), bundle);
    // Read after opening, when the 20 cash has been paid, so a change from here on could only come
    // from the bonus of 300.
    const int money = data.player->Money();
    TapNamed("Button_Bonus");
    // Thirty frames in, the ad is left through its skip button instead of being watched to the
    // end.
    Frames(30);
    TapNamed("AdSkipButton");

    EXPECT_EQ(data.player->Money(), money);
    ASSERT_TRUE(pw::NativeDialogs::HasAlert());
    EXPECT_EQ(pw::NativeDialogs::CurrentAlert()->title, "Ad Skipped");
    EXPECT_EQ(pw::NativeDialogs::CurrentAlert()->message, "Sorry we can't reward you because you skipped the ad.");
    EXPECT_EQ(pw::RewardedAds::OnSkipped().Count(), 0u);
    TapNamed("AlertButton0");
    EXPECT_FALSE(pw::NativeDialogs::HasAlert());
    EXPECT_TRUE(W().BonusButton()->interactable) << "the bonus may still be watched for";
}

TEST_F(RewardWindowTest, AWindowClosedDuringTheAdNoLongerListensForIt) {
    auto bundle = Bundle(RewardBundle::Type::other, 0, 0, 0);
    bundle->bonusReward.cash = 300;
    RewardWindow::Open(W(), bundle);
    const int money = data.player->Money();
    W().ShowRewardedAd();
    EXPECT_EQ(pw::RewardedAds::OnCompleted().Count(), 1u);
    // Hiding the window has to remove its subscription while the ad runs on. When the ad then
    // finishes and is closed, nothing is left listening that would pay the 300.
    W().gameObject().SetActive(false);
    EXPECT_EQ(pw::RewardedAds::OnCompleted().Count(), 0u);
    Frames(static_cast<int>(pw::RewardedAds::kDefaultCountdownSeconds * 60) + 5);
    ASSERT_TRUE(pw::RewardedAds::Close());
    EXPECT_EQ(data.player->Money(), money);
}

TEST_F(RewardWindowTest, ClosingWhileTheXPReachesFurtherShowsTheNextLevelAndEachLevelPaysOnce) {
    const auto level2 = Bundle(RewardBundle::Type::levelUp, 100, 0, 1);
    const auto level3 = Bundle(RewardBundle::Type::levelUp, 200, 0, 1);
    const auto level4 = Bundle(RewardBundle::Type::levelUp, 400, 0, 2);
    // Each level pays a different sum. Paid once each, they give 100 + 200 + 400 = 700 cash and 1
    // + 1 + 2 = 4 skill points, the totals checked at the end.
    W().rewards_levelUp = {nullptr, nullptr, level2, level3, level4};
    const int money = data.player->Money();
    // The XP is set past the threshold of level 4 while the level itself stays behind, so one
    // check leaves several levels due.
    data.skills->player_XP = data.skills->GetXPFromLevel(4) + 1;
    ASSERT_EQ(data.skills->GetLevelFromXP(data.skills->player_XP), 4);

    data.skills->CheckForLevelUP();
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(W().Text_bottom->text, "Level 2");
    // A repeated level-up event and a window hidden and shown again could each run the grant for
    // level 2 a second time.
    pw::UIEventBus::Send("Call_LevelUp");
    W().gameObject().SetActive(false);
    W().gameObject().SetActive(true);
    EXPECT_EQ(data.player->Money(), money + 100) << "a second event and a re-shown window pay nothing more";
    Reveal();

    TapNamed("Button_CloseReward");
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(W().Text_bottom->text, "Level 3");
    EXPECT_EQ(W().currentReward, level3);
    Reveal();
    // The shop's items come from the shipped catalogue, so their number is read from the bundle.
    // With two of them, 2 + 2 = 4 slots would show.
    EXPECT_EQ(ShownSlots().size(), 2 + level3->unlocked_items.size()) << "cash, the skill point and the shop's new items";
    TapNamed("Button_CloseReward");
    EXPECT_EQ(W().Text_bottom->text, "Level 4");
    Reveal();
    TapNamed("Button_CloseReward");
    // The last close gets thirty frames to take the window away. After the earlier closes it had
    // to be showing the next level at once.
    Frames(30);

    EXPECT_FALSE(WindowShown()) << "no level left: the window goes";
    EXPECT_EQ(data.skills->player_Level, 4);
    EXPECT_EQ(data.player->Money(), money + 700);
    EXPECT_EQ(data.skills->player_SkillPoints, 4);
}

TEST_F(RewardWindowTest, TheBonusSlotSaysWhatItOffersAndItsTextReadsOnItsColourInEveryState) {
    // One state of the bonus slot: whether an ad is ready and how much the bonus holds, whether
    // the ad is then watched, and the caption and value expected afterwards. The name marks
    // failures and goes into the screenshot's file name.
    struct Case {
        const char* name;
        bool adReady;
        int bonusCash;
        bool watch;
        const char* caption;
        const char* value;
    };
    const Case cases[] = {
        {"offered", true, 150, false, "Watch an ad for a bonus", "Get Bonus"},
        {"no-ad", false, 150, false, "No ad to watch right now", "Ad Unavailable"},
        {"no-bonus", true, 0, false, "This reward has no bonus", "No Bonus"},
        {"paid", true, 150, true, "Bonus collected!", "150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every row, because the false of the row without an ad would otherwise carry over
        // to the rows after it.
        pw::RewardedAds::SetReady(c.adReady);
        auto bundle = Bundle(RewardBundle::Type::other, 10, 0, 0);
        bundle->bonusReward.cash = c.bonusCash;
        RewardWindow::Open(W(), bundle);
        Reveal();
        // The paid row starts out exactly like the offered one and differs only in going through
        // the ad.
        if (c.watch) {
            TapNamed("Button_Bonus");
            Frames(static_cast<int>(pw::RewardedAds::kDefaultCountdownSeconds * 60) + 5);
            TapNamed("AdCloseButton");
        }
        EXPECT_EQ(TextOf("Text_BonusCaption"), c.caption);
        Slot_Generic& slot = *W().BonusReward.Get();
        EXPECT_EQ(slot.text_value->text, c.value);
        // The slot's fill as drawn: its colour under the button's tint, over the card.
        const pw::Color fill = slot.gameObject().GetComponent<pw::Image>()->color;
        const pw::Color tint = W().BonusButton()->Tint();
        // The tint multiplies the fill's colour and its alpha, and the result is blended over the
        // card, which is taken as opaque. With a fill of 0.8, a tint of 0.5, a combined alpha of
        // 0.5 and a card of 0.2, a channel becomes 0.8 * 0.5 * 0.5 + 0.2 * 0.5 = 0.3.
        const float a = fill.a * tint.a;
        const pw::Color card = pw::Theme::Panel;
        const pw::Color drawn{fill.r * tint.r * a + card.r * (1 - a), fill.g * tint.g * a + card.g * (1 - a),
                              fill.b * tint.b * a + card.b * (1 - a), 1};
        // 4.5 is the lowest contrast WCAG accepts at level AA for text of normal size.
        EXPECT_GE(Contrast(slot.text_value->color, drawn), 4.5);
        SaveScreenshot(std::string("reward_bonus_") + c.name + ".png");
        // Closed before the next row opens its own bundle, so that no state is read from a window
        // still showing the row before.
        W().A_Close();
        Frames(2);
    }
}
