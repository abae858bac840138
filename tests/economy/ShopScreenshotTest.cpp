/*
 * Drives the shop page through button clicks into the states worth looking at and saves a picture
 * of each, with one light check per test that the state was reached. SetUp adds a backdrop, a
 * panel frame, a running clock and level 3 to the shared shop fixture. Each test then builds the
 * page, sets discounts or money, clicks, and steps frames before the shot.
 */
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Theme.h"
#include "ShopTestSupport.h"
#include "support/Screenshot.h"

// The shop as the software renderer draws it, written to the build folder for a person to look at.
class ShopScreenshotTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        pw::GameObject& backdrop = Box(canvas->transform(), "Backdrop", 0, 0, 540, 960);
        backdrop.AddComponent<pw::Image>().color = pw::Theme::Background;
        // The badge and the shop body joined the canvas earlier, so the backdrop has to be moved
        // in front of them in the child order.
        backdrop.transform().SetSiblingIndex(0);
        pw::Image& frame = body->AddComponent<pw::Image>();
        frame.color = pw::Theme::Panel;
        frame.cornerRadius = pw::Theme::PanelRadius;
        StartClock();
        data.skills->player_Level = 3;
    }

    void Shot(const std::string& file) { SaveScreenshot(file); }
};

TEST_F(ShopScreenshotTest, ShopList) {
    BuildPage();
    Catalogue("tank", 1)->discount = 20;
    Catalogue("tank", 3)->discount = 20;
    Click("Tab_tank");
    Frames(3);
    Shot("shop_list.png");
    EXPECT_FALSE(Entries().empty());
}

TEST_F(ShopScreenshotTest, PurchaseDialog) {
    BuildPage();
    Catalogue("mod", 2)->discount = 20;
    Click("Tab_mod");
    // Entries() has already left out the list's slot 0, so index 1 is the second item shown.
    Entries()[1]->button->Click();
    Frames(20);
    Shot("shop_purchase_dialog.png");
    EXPECT_TRUE(page.dialog->gameObject().activeSelf());
}

TEST_F(ShopScreenshotTest, CoinPacksAndBoosts) {
    BuildPage();
    data.player->SetMoney(10);
    Entries()[0]->button->Click();
    Click("Button_Buy");
    Frames(12);
    Shot("shop_coin_packs.png");
    Click("Tab_Boosts");
    Frames(3);
    Shot("shop_boosts.png");
    EXPECT_TRUE(page.boostPage->activeSelf());
}

TEST_F(ShopScreenshotTest, SpendConfirmation) {
    BuildPage();
    data.player->SetMoney(400);
    Click("Tab_Boosts");
    Click("Button_Boost_1");
    Frames(20);
    Shot("shop_spend_confirmation.png");
    EXPECT_TRUE(Named("Window_SpendConfirmation").activeSelf());
}
