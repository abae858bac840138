/*
 * Checks the reward containers and the slot that displays one. Containers are built with a value
 * and read back directly for their type and text, while the slot is wired to a plain icon and
 * label on a canvas and read before and after it receives a container.
 */
#include <gtest/gtest.h>

#include "core/Item_Liquid.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "rewards/RewardContainerSlot.h"
#include "rewards/RewardContainer_Coin.h"
#include "rewards/RewardContainer_Item.h"
#include "rewards/RewardContainer_PremiumCoins.h"
#include "rewards/RewardContainer_XP.h"
#include "support/RuntimeTest.h"

class RewardContainerTest : public RuntimeTest {};

TEST_F(RewardContainerTest, EachKindCreatedWithAValueShowsItAsItsText) {
    const RewardContainer_XP xp(120);
    const RewardContainer_Coin coins(300);
    const RewardContainer_PremiumCoins premium(5);
    EXPECT_EQ(xp.type, RewardContainer_Base::Type::xp);
    EXPECT_EQ(xp.valueTxt, "120");
    EXPECT_EQ(coins.type, RewardContainer_Base::Type::coin);
    EXPECT_EQ(coins.coins, 300);
    EXPECT_EQ(premium.type, RewardContainer_Base::Type::pcoin);
    EXPECT_EQ(premium.valueTxt, "5");

    auto liquid = std::make_shared<Item_Liquid>();
    liquid->name = "Berry Cloud";
    liquid->icon = {"Art/Items/liquid_2.svg"};
    RewardContainer_Item item(liquid);
    EXPECT_EQ(item.type, RewardContainer_Base::Type::item);
    EXPECT_EQ(item.valueTxt, "Berry Cloud");
    EXPECT_EQ(item.icon, liquid->icon);
    // With the item gone, Set() has no name to take, so a text planted by hand shows whether it
    // gets overwritten.
    item.item = nullptr;
    item.valueTxt = "kept";
    item.Set();
    EXPECT_EQ(item.valueTxt, "kept") << "without an item nothing is re-derived";
}

TEST_F(RewardContainerTest, TheSlotShowsTheEntryItIsGivenAndNothingBefore) {
    pw::GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
    pw::Image& icon = pw::UIBuilder::CreatePanel(canvas.transform(), "Icon");
    pw::Text& value = pw::UIBuilder::CreateLabel(canvas.transform(), "Value", "untouched");
    RewardContainerSlot& slot = canvas.AddComponent<RewardContainerSlot>([&](RewardContainerSlot& s) {
        s.icon = pw::Ref<pw::Image>(&icon);
        s.value = pw::Ref<pw::Text>(&value);
    });
    // Displaying before an entry has been assigned must leave the label's starting text alone.
    slot.Display();
    EXPECT_EQ(value.text, "untouched");
    auto coins = std::make_shared<RewardContainer_Coin>(250);
    coins->icon = {"Art/UI/coin.svg"};
    // No second Display() follows, so Asign by itself has to bring both the text and the sprite
    // path to the screen.
    slot.Asign(coins);
    EXPECT_EQ(value.text, "250");
    EXPECT_EQ(icon.sprite.path, "Art/UI/coin.svg");
}
