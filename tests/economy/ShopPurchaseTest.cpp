/*
 * Follows purchases from the shop entry through the dialog to the wallet, the inventory and the
 * save, and covers packs and XP boosts as well. The item tests set prices on the shared catalogue
 * item and balances on the player, open the dialog on that item and click Buy, then compare
 * balances, owned copies and the page on show. Boosts go without the dialog: the tests click an
 * offer or call BuyXPBoost directly, and read a refusal from the native alert.
 */
#include <memory>
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "core/XPBoost.h"
#include "displays/ItemFactsPanel.h"
#include "economy/UIView_BuyConfirmation.h"
#include "guidance/UIBlink.h"
#include "modes/Data_MapDataManager.h"
#include "persistence/SaveManager.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/Data_Collectibles.h"

namespace {

// What a purchase may change: the balances, the owned items of one kind and the page on show.
struct Wallet {
    int money;
    int premium;
    std::size_t owned;
};

} // namespace

class ShopPurchaseTest : public ShopTest {
protected:
    // Opens the dialog on the entry of `item` as a tap would; the item's kind must be on show.
    void OpenDialog(const std::shared_ptr<Item>& item) {
        // Entries are matched by pointer. An item that is not listed gets no click, and the check
        // below then fails.
        for (Slot_ShopItem* entry : Entries()) {
            if (entry->GetItem() == item) entry->button->Click();
        }
        // A fatal assertion leaves only this helper, so the calling test carries on after a
        // failure here.
        ASSERT_EQ(page.dialog->itemSlot->GetItem(), item);
    }
    Wallet Now(const std::string& kind) const { return {data.player->Money(), data.player->PremiumCoins(), Owned(kind).size()}; }
    // Takes an index into IAPBlink: the tests expect 0 to blink when coins are short, and 1 to 3
    // when premium coins are.
    bool Blinking(int blink) const { return page.shop->IAPBlink[blink]->currentlyUpdating; }
};

TEST_F(ShopPurchaseTest, AnAffordablePurchaseAddsAnOwnedCopyAndCharges) {
    BuildPage();
    const auto mod = Catalogue("mod", 1);
    mod->price = 100;
    // Exactly the price, so a balance equal to the cost must be enough and end at 0.
    data.player->SetMoney(100);
    // Drops events sent while the page was built, so the list compared below holds only what
    // follows.
    pw::UIEventBus::ClearSent();
    OpenDialog(mod);
    EXPECT_EQ(page.dialog->Text_cost->text, "100");
    Click("Button_Buy");

    EXPECT_EQ(data.player->Money(), 0);
    ASSERT_EQ(Owned("mod").size(), 1u);
    const auto bought = Owned("mod").front();
    EXPECT_NE(bought, mod) << "the player owns a copy, never the catalogue item";
    EXPECT_EQ(bought->index, mod->index);
    EXPECT_FALSE(bought->inserted);
    // The whole list is compared, so an extra or repeated event fails too.
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"Refresh_PlayerInfo"});
    EXPECT_TRUE(Named("ScrollView_Default").activeSelf()) << "the list of the kind is shown again";

    OpenDialog(mod);
    // Set after the dialog opened on an empty balance: the purchase must go by the balance at the
    // moment of the click.
    data.player->SetMoney(200);
    Click("Button_Buy");
    ASSERT_EQ(Owned("mod").size(), 2u);
    EXPECT_NE(Owned("mod")[0], Owned("mod")[1]) << "every purchase is its own copy";
}

// Short of money the shop turns to the packs and blinks the right ones; nothing else changes.
TEST_F(ShopPurchaseTest, AnUnaffordablePurchaseOnlyTurnsThePage) {
    BuildPage();
    const auto mod = Catalogue("mod", 1);
    mod->price = 100;
    // One coin short, the highest balance that must still be refused.
    data.player->SetMoney(99);
    OpenDialog(mod);
    Click("Button_Buy");
    EXPECT_EQ(Now("mod").money, 99);
    EXPECT_EQ(Now("mod").owned, 0u);
    EXPECT_TRUE(Named("ScrollView_Custom").activeSelf());
    EXPECT_FALSE(Named("ScrollView_Default").activeSelf());
    EXPECT_TRUE(Blinking(0));
    EXPECT_FALSE(Blinking(1) || Blinking(2) || Blinking(3));
    EXPECT_EQ(page.shop->IAPTexts[0]->text, "$0.99");
    EXPECT_EQ(page.shop->IAPTexts[2]->text, "$5.99");
    EXPECT_EQ(page.shop->IAPTexts[3]->text, "$0.99");

    Click("Tab_mod");
    EXPECT_FALSE(Blinking(0)) << "leaving the packs stops their highlights";
    // Lets the stopped blink settle before the glow's alpha is read.
    Frames(2);
    EXPECT_EQ(Named("Pack_coins_1").FindDeep("Glow")->GetComponent<pw::Image>()->color.a, 0.0f);
}

TEST_F(ShopPurchaseTest, BothPricesSetMeansPremiumOnly) {
    BuildPage();
    const auto mod = Catalogue("mod", 6);  // 6000 coins and 40 premium coins
    // Raises the level so that the lock does not get in the way; the tab click after it makes the
    // entries pick up the new level.
    data.skills->player_Level = 30;
    Click("Tab_mod");
    data.player->SetMoney(100000);
    // One premium coin short, while the coins would cover the 6000 price sixteen times over.
    data.player->SetPremiumCoins(39);
    OpenDialog(mod);
    EXPECT_EQ(page.dialog->Text_cost->text, "40");
    Click("Button_Buy");
    EXPECT_EQ(Now("mod").owned, 0u) << "plenty of coins do not pay a premium price";
    EXPECT_TRUE(Blinking(1) && Blinking(2) && Blinking(3));
    EXPECT_FALSE(Blinking(0));

    data.player->SetPremiumCoins(40);
    // The refusal left the packs on show, so the mods have to be brought back before an entry can
    // be clicked.
    Click("Tab_mod");
    OpenDialog(mod);
    Click("Button_Buy");
    EXPECT_EQ(data.player->PremiumCoins(), 0);
    EXPECT_EQ(data.player->Money(), 100000);
    EXPECT_EQ(Now("mod").owned, 1u);
}

// The entry, the dialog and the purchase all take the price the badge promises: the full price less
// the discount, to the nearest coin (halves up), never below one coin; the full price stands struck
// out beside it.
TEST_F(ShopPurchaseTest, ADiscountedItemIsSoldAtTheDiscountedPrice) {
    BuildPage();
    struct Case {
        int price;
        int premium;
        int discount;
        // The expected charge, in premium coins when premium is set and in coins otherwise.
        int charged;
        std::string left;
    };
    // Examples of the rounding: 13 at 20% off is 10.4 and costs 10, 7 at 50% off is 3.5 and costs
    // 4, 1 at 20% off is 0.8 and costs 1. The text is what remains of 1000 coins or 100 premium
    // coins, so 40 premium at 20% off costs 32 and leaves 68.
    const std::vector<Case> cases{
        {600, 0, 20, 480, "520 coins"},       {110, 0, 20, 88, "912 coins"}, {13, 0, 20, 10, "990 coins"},
        {18, 0, 20, 14, "986 coins"},         {7, 0, 50, 4, "996 coins"},    {1, 0, 20, 1, "999 coins"},
        {0, 40, 20, 32, "68 premium coins"}, {250, 0, 0, 250, "750 coins"},
    };
    const auto mod = Catalogue("mod", 1);
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.price) + "/" + std::to_string(c.premium) + " at -" + std::to_string(c.discount) + "%";
        mod->price = c.price;
        mod->price_premium = c.premium;
        mod->discount = c.discount;
        // Balances are reset for each case, so the remaining amounts do not depend on earlier
        // purchases. The owned copies are not reset and grow by one per case.
        data.player->SetMoney(1000);
        data.player->SetPremiumCoins(100);
        // Redraws the entry from the prices just written to the catalogue item, and shows the list
        // again for the next click.
        Click("Tab_mod");
        const bool discounted = c.discount != 0;
        const int full = c.premium > 0 ? c.premium : c.price;
        // A price that rounds back to itself has nothing to strike out.
        const bool struck = c.charged != full;
        for (const Slot_ShopItem* entry : Entries()) {
            if (entry->GetItem() != mod) continue;
            EXPECT_EQ(entry->Specs->Text_Price->text, std::to_string(c.charged)) << what;
            EXPECT_EQ(entry->text_FullPrice->gameObject().activeSelf(), struck) << what;
            // The badge follows the discount and not the rounded price: 1 coin at 20% off carries
            // a badge but has no struck-out price.
            EXPECT_EQ(entry->Discount_Obj->activeSelf(), discounted) << what;
            if (discounted) EXPECT_EQ(entry->text_Discount->text, "-" + std::to_string(c.discount) + "% available") << what;
            if (struck) EXPECT_EQ(entry->text_FullPrice->text, std::to_string(full)) << what;
        }
        OpenDialog(mod);
        EXPECT_EQ(page.dialog->Text_cost->text, std::to_string(c.charged)) << what;
        EXPECT_EQ(page.dialog->Text_fullCost->gameObject().activeSelf(), struck) << what;
        EXPECT_EQ(page.dialog->Text_remaining->text, c.left) << what;
        Click("Button_Buy");
        // Exactly one balance moves per case; the other must stay at its starting value.
        EXPECT_EQ(data.player->Money(), c.premium > 0 ? 1000 : 1000 - c.charged) << what;
        EXPECT_EQ(data.player->PremiumCoins(), c.premium > 0 ? 100 - c.charged : 100) << what;
    }
    // One copy per case, so a refused or doubled purchase would show in the total.
    EXPECT_EQ(Owned("mod").size(), cases.size());
}

// Deals can change under an open dialog (a new day's discounts, a reload): Buy then charges nothing,
// shows the price that holds, and the next Buy charges that.
TEST_F(ShopPurchaseTest, APriceThatChangesUnderTheOpenDialogIsShownBeforeAnythingIsCharged) {
    BuildPage();
    const auto mod = Catalogue("mod", 1);
    // 250 at 20% off gives the 200 that the dialog shows first.
    mod->price = 250;
    mod->discount = 20;
    data.player->SetMoney(1000);
    Click("Tab_mod");
    OpenDialog(mod);
    ASSERT_EQ(page.dialog->Text_cost->text, "200");
    // Changed on the data alone, so the dialog still shows 200 when Buy is clicked.
    mod->discount = 0;
    Click("Button_Buy");
    EXPECT_EQ(data.player->Money(), 1000);
    EXPECT_TRUE(Owned("mod").empty());
    // The first click only brings the dialog up to date: it now reads 250, with 750 of the 1000
    // coins remaining after the purchase.
    EXPECT_EQ(page.dialog->Text_cost->text, "250");
    EXPECT_FALSE(page.dialog->Text_fullCost->gameObject().activeSelf());
    EXPECT_EQ(page.dialog->Text_remaining->text, "750 coins");
    Click("Button_Buy");
    EXPECT_EQ(data.player->Money(), 750);
    EXPECT_EQ(Owned("mod").size(), 1u);
}

TEST_F(ShopPurchaseTest, ClosingTheDialogBuysNothing) {
    BuildPage();
    OpenDialog(Catalogue("mod", 1));
    Click("Button_Close");
    // Gives the dialog time to finish closing before its active flag is read.
    Frames(20);
    EXPECT_FALSE(page.dialog->gameObject().activeSelf());
    EXPECT_EQ(Now("mod").owned, 0u);
    EXPECT_EQ(data.player->Money(), 1000);
}

// A pack bought on the pack page lands in the wallet through the store's sheet.
TEST_F(ShopPurchaseTest, APackBoughtOnThePackPageIsGranted) {
    BuildPage();
    Click("Tab_Coins");
    Click("Button_Pack_vcoins_2");
    ASSERT_TRUE(pw::NativeDialogs::HasAlert());
    // Clicking the pack only raises the sheet; this answer completes the purchase.
    pw::NativeDialogs::Answer(pw::InAppStore::kBuyButton);
    EXPECT_EQ(data.player->PremiumCoins(), 2010);
    Click("Button_Pack_coins_1");
    pw::NativeDialogs::Answer(pw::InAppStore::kBuyButton);
    // The wallet starts with 1000 coins, so this pack added 300, and the premium pack before it
    // added no coins.
    EXPECT_EQ(data.player->Money(), 1300);
}

// What the player bought is in the save the next run loads.
TEST_F(ShopPurchaseTest, APurchaseSurvivesARestart) {
    BuildPage();
    Click("Tab_battery");
    const auto battery = Catalogue("battery", 1);
    OpenDialog(battery);
    Click("Button_Buy");
    ASSERT_EQ(Owned("battery").size(), 1u);
    // Noted before the restart, to be compared with what the new run loads.
    const int money = data.player->Money();
    data.saves->PressedSave();

    // A new run: fresh assets, warmed up, then the save.
    pw::Engine::Instance().Reset();
    // Without dropping the loaded assets, the load below could hand back objects that already hold
    // the battery, and the test would pass without reading a save.
    pw::Resources::UnloadAll();
    GameData next = GameData::Load();
    next.inventory->Warmup();
    next.skills->LoadResources_allSkills();
    next.maps->Warmup();
    next.collectibles->Warmup();
    next.player->Warmup();
    // Comes after the warm-ups, which could otherwise reset what the save has just restored.
    next.saves->PressedLoad();
    // Read through the new data, because the fixture's Owned looks at the data of the first run.
    const auto& owned = *next.inventory->inventoryItems.Find("battery");
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned.front()->index, battery->index);
    EXPECT_EQ(next.player->Money(), money);
}

class XPBoostPurchaseTest : public ShopPurchaseTest {
protected:
    // Builds a boost by hand, so a test can choose its prices freely. As with items, a premium
    // price above 0 is the one that counts.
    std::shared_ptr<XPBoost> Boost(int price, int premium) {
        auto boost = std::make_shared<XPBoost>();
        boost->name = "Test boost";
        boost->price = price;
        boost->price_premium = premium;
        boost->boostAmount = 100;
        boost->durationInSec = 600;
        return boost;
    }
    // Joins title and message, so one comparison covers both; an empty string means no alert is
    // up.
    std::string AlertMessage() const {
        const pw::NativeAlert* alert = pw::NativeDialogs::CurrentAlert();
        return alert ? alert->title + " / " + alert->message : "";
    }
};

TEST_F(XPBoostPurchaseTest, RefusalsChargeNothing) {
    StartClock();
    BuildPage();
    struct Case {
        const char* what;
        // Written to skills->xpBoost before the attempt: 0 means no boost is owned, anything else
        // must block the purchase.
        int ownedBoost;
        int money;
        int premium;
        std::shared_ptr<XPBoost> boost;
        std::string alert;
    };
    // Each row leaves a single reason to refuse. 9 coins against 10 and 4 premium against 5 are
    // one short, and in the last row 100000 coins do not help because the premium price of 5
    // applies.
    const std::vector<Case> cases{
        {"a boost is owned", 100, 1000, 1000, Boost(10, 0), "Can't buy / You already own a boost that isn't expired"},
        {"coins short", 0, 9, 1000, Boost(10, 0), "Can't buy / insufficient funds"},
        {"premium short", 0, 1000, 4, Boost(0, 5), "Can't buy / insufficient funds"},
        {"premium price ignores coins", 0, 100000, 0, Boost(10, 5), "Can't buy / insufficient funds"},
    };
    for (const Case& c : cases) {
        // Three rows expect the same text, so an alert left over from one row could make the next
        // pass wrongly.
        pw::NativeDialogs::Reset();
        data.skills->xpBoost = c.ownedBoost;
        data.player->SetMoney(c.money);
        data.player->SetPremiumCoins(c.premium);
        page.shop->BuyXPBoost(c.boost);
        EXPECT_EQ(AlertMessage(), c.alert) << c.what;
        EXPECT_EQ(data.player->Money(), c.money) << c.what;
        EXPECT_EQ(data.player->PremiumCoins(), c.premium) << c.what;
        EXPECT_EQ(data.skills->xpBoost, c.ownedBoost) << c.what;
    }
}

TEST_F(XPBoostPurchaseTest, WithoutTheClockNoBoostIsSold) {
    // The clock is not started here. 1000 coins cover the price of 10 and no boost is owned, so
    // the missing clock is the only reason left to refuse.
    BuildPage();
    page.shop->BuyXPBoost(Boost(10, 0));
    EXPECT_EQ(AlertMessage(), "No Connection / Please connect to the internet");
    EXPECT_EQ(data.player->Money(), 1000);
    EXPECT_EQ(data.skills->xpBoost, 0);
}

TEST_F(XPBoostPurchaseTest, ABoughtBoostIsChargedAndStartedNotKept) {
    StartClock();
    BuildPage();
    Click("Tab_Boosts");
    EXPECT_TRUE(page.boostPage->activeSelf());
    EXPECT_FALSE(Named("ScrollView_Default").activeSelf());
    // Loaded by path to compare against, as the first boost button is expected to sell this asset.
    const auto offer = pw::Resources::Load<XPBoost>("Shop/XPBoosts/XPBoost_1_Hour");
    Click("Button_Boost_1");
    EXPECT_FALSE(pw::NativeDialogs::HasAlert());
    EXPECT_EQ(data.player->Money(), 1000 - offer->price);
    EXPECT_EQ(data.skills->xpBoost, offer->boostAmount);
    EXPECT_TRUE(badge.boostCountdown->eventSetupCompleted) << "the level badge runs the boost's countdown";
    // A boost is an Item as well, but it takes effect through skills->xpBoost, so no kind may gain
    // an owned copy.
    for (const auto& [kind, list] : data.inventory->inventoryItems) EXPECT_TRUE(list.empty()) << kind;

    // Shows that a boost bought through the page counts as owned, the state RefusalsChargeNothing
    // sets by hand.
    Click("Button_Boost_2");
    EXPECT_EQ(AlertMessage(), "Can't buy / You already own a boost that isn't expired");
}
