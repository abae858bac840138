/*
 * Checks when the shop draws its discounts and how it arms the date of the next change, with and
 * without a running clock. The tests prepare the clock and any stored date before the page is
 * built, then read the discounts on the catalogue, the date in the time data and the badges on the
 * entries.
 */
#include <string>

#include "platform/runtime/Resources.h"
#include "platform/ui/Text.h"
#include "screens/ShopPageSettings.h"
#include "ShopTestSupport.h"
#include "time/TimeEvent.h"

// The clock of the fixture: 1 March 2024 is day 61 of the year, at 10:00:00.
constexpr double kNow = 61 * 86400.0 + 10 * 3600.0;

class ShopDiscountTest : public ShopTest {
protected:
    int Discounted() const {
        int n = 0;
        for (const auto& [kind, list] : data.inventory->allItems) {
            for (const auto& item : list) n += item->discount != 0;
        }
        return n;
    }
    // Read from the settings asset, so the expected dates follow the content.
    int Period() const { return pw::Resources::Load<ShopPageSettings>("Shop/ShopPage")->discountPeriodSeconds; }
};

// A first visit has no date: discounts are drawn at once and the next change is a period away.
TEST_F(ShopDiscountTest, TheFirstVisitDrawsDiscountsAndArmsTheNextChange) {
    StartClock();
    BuildPage();
    EXPECT_GT(Discounted(), 0) << "with the fixed seed some items are discounted";
    // Each discounted item has one bonus record, so the two counts must agree.
    EXPECT_EQ(data.inventory->allItems_BonusInfo.size(), static_cast<std::size_t>(Discounted()));
    EXPECT_NEAR(data.time->nextDiscountDate, kNow + Period(), 0.5) << "the page's first frames took a moment";
    EXPECT_TRUE(page.discountCountdown->task_UpdateRemainingTime_Offline.IsRunning());
    for (const Slot_ShopItem* entry : Entries()) {
        EXPECT_EQ(entry->Discount_Obj->activeSelf(), entry->GetItem()->discount != 0) << entry->GetItem()->name;
    }

    const auto before = data.inventory->allItems_BonusInfo;
    page.Opened();
    EXPECT_EQ(data.inventory->allItems_BonusInfo.size(), before.size()) << "a second visit draws nothing";
    EXPECT_NEAR(data.time->nextDiscountDate, kNow + Period(), 0.5) << "the page's first frames took a moment";
}

// A stored date counts down; when it is reached the discounts change and the next change is armed.
TEST_F(ShopDiscountTest, AStoredDateCountsDownThenTheCountdownRearms) {
    StartClock();
    data.time->nextDiscountDate = kNow + 3;
    BuildPage();
    EXPECT_EQ(Discounted(), 0) << "nothing is due before the stored date";
    EXPECT_DOUBLE_EQ(data.time->nextDiscountDate, kNow + 3);
    Frames(3, 0.5f);
    // Three half-second frames use 1.5 of the 3 seconds, and the rest shows as one whole second.
    EXPECT_EQ(Named("Text_DiscountCountdown").GetComponent<pw::Text>()->text, "00:00:01");
    EXPECT_EQ(Discounted(), 0);

    // Five more frames bring the total to 4 seconds, past the stored date.
    Frames(5, 0.5f);
    EXPECT_GT(Discounted(), 0);
    const double rearmed = data.time->nextDiscountDate;
    // The slack of one second covers the frame in which the expiry is noticed, as time moves in
    // half-second steps.
    EXPECT_NEAR(rearmed, kNow + 3.5 + Period(), 1.0);
    EXPECT_TRUE(page.discountCountdown->task_UpdateRemainingTime_Offline.IsRunning()) << "the next change counts down";
    EXPECT_FALSE(page.discountCountdown->eventStartCalled);
    for (const Slot_ShopItem* entry : Entries()) {
        EXPECT_EQ(entry->Discount_Obj->activeSelf(), entry->GetItem()->discount != 0) << "the list shows the new badges";
    }
}

TEST_F(ShopDiscountTest, WithoutTheClockNothingChangesUntilItIsThere) {
    BuildPage();
    EXPECT_EQ(Discounted(), 0);
    EXPECT_EQ(data.time->nextDiscountDate, 0.0);
    StartClock();
    // Opened runs again now that the clock exists, and this visit behaves like a first one.
    page.Opened();
    EXPECT_GT(Discounted(), 0);
    EXPECT_NEAR(data.time->nextDiscountDate, kNow + Period(), 0.5) << "the page's first frames took a moment";
}
