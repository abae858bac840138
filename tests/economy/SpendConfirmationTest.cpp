/*
 * Buys the one-hour boost once per row of a case table and checks whether the spend question
 * appears, what it says, and what the chosen answer does to the coins and the boost. The money is
 * worked out from the price loaded with the offer, so the rows describe proportions and not
 * amounts. The window is checked before the answer is given, and the balance after it.
 */
#include <cctype>
#include <ostream>
#include <string>

#include "core/XPBoost.h"
#include "economy/UIView_SpendConfirmation.h"
#include "platform/input/Input.h"
#include "platform/runtime/Resources.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/Text.h"
#include "ShopTestSupport.h"

namespace {

// None is for the rows where no question is expected, so there is nothing to answer.
enum class Answer { None, Yes, No, Back };

struct AskCase {
    const char* what;
    // The player's coins, as a multiple of the boost's price plus a few.
    int timesPrice;
    // Added after the multiplication to step just off a boundary. If the price were 100, 5 and -1
    // would give 499 coins, of which 100 is slightly more than a fifth.
    int plus;
    // False covers both a purchase made at once and one refused for lack of coins; bought tells
    // the two apart.
    bool asks;
    Answer answer;
    bool bought;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's words instead
// of its raw bytes.
void PrintTo(const AskCase& c, std::ostream* os) { *os << c.what; }

} // namespace

// A boost is bought with one tap: above a fifth of the player's coins it asks first, with the item,
// the price and what will be left; No and the back key keep the coins.
class SpendConfirmationTest : public ShopTest, public ::testing::WithParamInterface<AskCase> {};

TEST_P(SpendConfirmationTest, ABoostTakingMoreThanAFifthAsksFirst) {
    const AskCase& c = GetParam();
    StartClock();
    BuildPage();
    const auto offer = pw::Resources::Load<XPBoost>("Shop/XPBoosts/XPBoost_1_Hour");
    const int money = offer->price * c.timesPrice + c.plus;
    data.player->SetMoney(money);
    Click("Tab_Boosts");
    Click("Button_Boost_1");
    Frames(15);
    pw::GameObject& window = Named("Window_SpendConfirmation");
    EXPECT_EQ(window.activeSelf(), c.asks);
    if (c.asks) {
        EXPECT_EQ(page.shop->Script_SpendConfirmation->Text_Item->text, offer->name);
        EXPECT_EQ(page.shop->Script_SpendConfirmation->Text_Price->text, std::to_string(offer->price) + " coins");
        EXPECT_EQ(page.shop->Script_SpendConfirmation->Text_Remaining->text, std::to_string(money - offer->price) + " coins");
        EXPECT_EQ(data.player->Money(), money) << "nothing is charged while the question stands";
        EXPECT_EQ(data.skills->xpBoost, 0);
    }
    switch (c.answer) {
    case Answer::Yes: Click("Button_SpendYes"); break;
    case Answer::No: Click("Button_SpendNo"); break;
    case Answer::Back: Key(pw::Key::Back); break;
    case Answer::None: break;
    }
    Frames(15);
    EXPECT_FALSE(window.activeSelf());
    EXPECT_EQ(data.player->Money(), c.bought ? money - offer->price : money);
    EXPECT_EQ(data.skills->xpBoost, c.bought ? offer->boostAmount : 0);
    EXPECT_EQ(page.shop->Script_SpendConfirmation->Asking(), false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpendConfirmationTest,
    ::testing::Values(AskCase{"a fifth exactly: bought at once", 5, 0, false, Answer::None, true},
                      AskCase{"well below a fifth: bought at once", 9, 0, false, Answer::None, true},
                      AskCase{"just above a fifth, Yes", 5, -1, true, Answer::Yes, true},
                      AskCase{"above a fifth, No", 2, 0, true, Answer::No, false},
                      AskCase{"above a fifth, back", 2, 0, true, Answer::Back, false},
                      AskCase{"all of the coins, Yes", 1, 0, true, Answer::Yes, true},
                      AskCase{"too few coins: refused, not asked", 1, -1, false, Answer::None, false}),
    [](const ::testing::TestParamInfo<AskCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and no two
        // may be equal. "just above a fifth, Yes" becomes "justaboveafifthYes", so rows must still
        // differ once spaces and punctuation are gone.
        std::string name;
        for (const char* p = info.param.what; *p; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        }
        return name;
    });
