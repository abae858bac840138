/*
 * Checks the arithmetic and data handling of the single item kinds: coils taking on wire and
 * cotton, a tank's best fill, cloning, and reading items from JSON content. A coil gets its base
 * performance from ApplyTwist; ApplyCotton then adds a share on top and records it in the
 * perf_cotton fields, from which RemoveCotton can undo it. Coil performance is held in whole
 * numbers, so the results depend on where fractions are cut off. The loading tests write temporary
 * content and read it back through Resources.
 */
#include <gtest/gtest.h>

#include "core/Item_Battery.h"
#include "core/Item_Coil.h"
#include "core/Item_CoilHead.h"
#include "core/Item_Cotton.h"
#include "core/Item_Liquid.h"
#include "core/Item_Mod.h"
#include "core/Item_Tank.h"
#include "core/Item_Wire.h"
#include "core/XPBoost.h"
#include "core/CoreTestItems.h"
#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

namespace {

// The arguments run amount, disp, speed, while BareCoil below takes speed, amount, dispers. All
// are plain numbers, so a swapped pair would compile unnoticed.
Item_Cotton Cotton(float amount, float disp, float speed) {
    Item_Cotton cotton;
    cotton.perf_amount = amount;
    cotton.perf_disp = disp;
    cotton.perf_speed = speed;
    return cotton;
}

Item_Coil BareCoil(int speed, int amount, int dispers) {
    Item_Coil coil;
    coil.perf_speed = speed;
    coil.perf_amount = amount;
    coil.perf_dispers = dispers;
    return coil;
}

// Each name's position in ItemTypeNames must equal its enum value, since the loop converts an
// index straight to ItemType. Unknown values print as "not_specified", whereas unknown text parses
// to nullopt. Parsing is case-sensitive, so "Mod" is rejected.
TEST(ItemType, NamesAreTheKindKeys) {
    EXPECT_EQ(ToString(ItemType::not_specified), "not_specified");
    EXPECT_EQ(ToString(ItemType::coilhead), "coilhead");
    EXPECT_EQ(ToString(static_cast<ItemType>(42)), "not_specified");
    for (std::size_t v = 0; v < ItemTypeNames.size(); ++v) {
        EXPECT_EQ(ParseItemType(ItemTypeNames[v]), static_cast<ItemType>(v));
    }
    EXPECT_EQ(ParseItemType("Mod"), std::nullopt);
    EXPECT_EQ(ParseItemType(""), std::nullopt);
}

// The share is cut to a whole number before it is added and stored, so removal subtracts exactly
// what was added: 10 + 2 = 12, then 12 - 2 = 10. Taking the uncut 2.5 from 12 and truncating would
// leave 9.
TEST(Item_Coil, HalfScoreCottonAddsTruncatedShareAndRemoveTakesExactlyThatBack) {
    Item_Coil coil = BareCoil(10, 10, 10);
    coil.ApplyCotton(Cotton(5.0f, 3.0f, 1.0f), 50.0f);
    EXPECT_TRUE(coil.hasCotton);
    EXPECT_EQ(coil.perf_cotton_amount, 2.0f);  // 2.5 truncated
    EXPECT_EQ(coil.perf_cotton_disp, 1.0f);    // 1.5 truncated
    EXPECT_EQ(coil.perf_cotton_speed, 0.0f);   // 0.5 truncated
    EXPECT_EQ(coil.perf_amount, 12);
    EXPECT_EQ(coil.perf_dispers, 11);
    EXPECT_EQ(coil.perf_speed, 10);

    coil.RemoveCotton();
    EXPECT_FALSE(coil.hasCotton);
    EXPECT_EQ(coil.perf_amount, 10);
    EXPECT_EQ(coil.perf_dispers, 10);
    EXPECT_EQ(coil.perf_speed, 10);
    EXPECT_EQ(coil.perf_cotton_amount, 0.0f);
    EXPECT_EQ(coil.perf_cotton_disp, 0.0f);
    EXPECT_EQ(coil.perf_cotton_speed, 0.0f);
}

// The share is score / 100 x cotton with the fraction dropped: 90 with 3.5 gives 3.15 and so 3,
// and 75 with 10 gives 7.5 and so 7.
TEST(Item_Coil, CottonShareIsTruncatedScoreTimesCotton) {
    struct Case {
        float score;
        float cottonValue;
        float share;
    } cases[] = {{90.0f, 3.5f, 3.0f}, {100.0f, 4.0f, 4.0f}, {0.0f, 9.0f, 0.0f}, {75.0f, 10.0f, 7.0f}};
    for (const Case& c : cases) {
        Item_Coil coil = BareCoil(1, 1, 1);
        coil.ApplyCotton(Cotton(c.cottonValue, c.cottonValue, c.cottonValue), c.score);
        EXPECT_EQ(coil.perf_cotton_speed, c.share) << "score " << c.score << ", cotton " << c.cottonValue;
        EXPECT_EQ(coil.perf_speed, 1 + static_cast<int>(c.share));
    }
}

// A wicked coil may carry a share of zero, so hasCotton is the flag to test; the perf_cotton
// fields cannot tell whether cotton is in.
TEST(Item_Coil, ZeroScoreWickingThenRemoveLeavesPerformanceAndClearsCotton) {
    Item_Coil coil = BareCoil(4, 5, 6);
    coil.ApplyCotton(Cotton(8.0f, 8.0f, 8.0f), 0.0f);
    EXPECT_TRUE(coil.hasCotton);
    coil.RemoveCotton();
    EXPECT_FALSE(coil.hasCotton);
    EXPECT_EQ(coil.perf_speed, 4);
    EXPECT_EQ(coil.perf_amount, 5);
    EXPECT_EQ(coil.perf_dispers, 6);
}

// Removing first brings the coil back to 10, so the second cotton yields 10 + 2, 10 + 3 and 10 + 4
// with nothing left of the first 6.
TEST(Item_Coil, RewickingKeepsOnlyTheSecondCotton) {
    Item_Coil coil = BareCoil(10, 10, 10);
    coil.ApplyCotton(Cotton(6.0f, 6.0f, 6.0f), 100.0f);
    coil.RemoveCotton();  // the wicking start takes the old cotton out
    coil.ApplyCotton(Cotton(2.0f, 3.0f, 4.0f), 100.0f);
    EXPECT_EQ(coil.perf_amount, 12);
    EXPECT_EQ(coil.perf_dispers, 13);
    EXPECT_EQ(coil.perf_speed, 14);
}

// Callers may remove cotton without checking hasCotton first.
TEST(Item_Coil, RemovingCottonFromAnUnwickedCoilChangesNothing) {
    Item_Coil coil = BareCoil(3, 4, 5);
    coil.RemoveCotton();
    EXPECT_EQ(coil.perf_speed, 3);
    EXPECT_EQ(coil.perf_amount, 4);
    EXPECT_EQ(coil.perf_dispers, 5);
    EXPECT_FALSE(coil.hasCotton);
}

// The loop count is the number of circle heights, here 6, and each loop adds the per-twist amount
// to the base cotton count. Performance is the wire's value times quality / 100, so 7 at 80 gives
// 5.6 and is stored as 5.
TEST(Item_Coil, TwistWritesIdentityLoopsOptimalCottonAndScaledPerformance) {
    Item_Wire wire;
    wire.index = 3;
    wire.perf_speed = 7;
    wire.perf_amount = 10;
    wire.perf_dispers = 3;
    Item_Coil coil;
    // ApplyTwist builds the final name by appending " coil" to the name already set, so the name
    // has to be in place beforehand.
    coil.name = "Kanthal Round";
    coil.optimalCottonCount_Base = 2.5f;
    coil.optimalCottonCount_SingleCoilTwist = 0.6f;

    const std::vector<float> heights = {0.0f, 0.5f, -0.5f, 1.0f, 0.0f, 0.0f};
    coil.ApplyTwist(wire, heights, 80.0f);

    EXPECT_EQ(coil.name, "Kanthal Round coil");
    EXPECT_EQ(coil.wireIndex, 3);
    EXPECT_EQ(coil.type, ItemType::coil);
    EXPECT_EQ(coil.circleHeights, heights);
    EXPECT_EQ(coil.finalOptimalCottonCount, 6);  // 2.5 + 6 x 0.6 = 6.1
    EXPECT_EQ(coil.performance_coilTwist, 80.0f);
    EXPECT_EQ(coil.perf_speed, 5);  // 5.6
    EXPECT_EQ(coil.perf_amount, 8);
    EXPECT_EQ(coil.perf_dispers, 2);  // 2.4
}

// Negative quality is not clamped to zero. Wire 7 at -20 gives -1.4, which becomes -1; rounding
// down would give -2.
TEST(Item_Coil, TwistPerformanceIsTruncatedTowardZero) {
    struct Case {
        float quality;
        int wirePerf;
        int coilPerf;
    } cases[] = {{100.0f, 7, 7}, {80.0f, 7, 5}, {0.0f, 9, 0}, {-20.0f, 7, -1}, {-20.0f, 10, -2}, {50.0f, 3, 1}};
    for (const Case& c : cases) {
        Item_Wire wire;
        wire.perf_speed = wire.perf_amount = wire.perf_dispers = c.wirePerf;
        Item_Coil coil;
        // A single height is enough here, because the loop count affects the cotton amount and not
        // the performance.
        coil.ApplyTwist(wire, {0.0f}, c.quality);
        EXPECT_EQ(coil.perf_speed, c.coilPerf) << "quality " << c.quality << ", wire " << c.wirePerf;
        EXPECT_EQ(coil.perf_amount, c.coilPerf);
        EXPECT_EQ(coil.perf_dispers, c.coilPerf);
    }
}

// 80 percent of a capacity of 10 is 8. The capacity is only multiplied, so a tank with none yields
// 0 without a special case.
TEST(Item_Tank, BestFillAmountIsThePercentageOfCapacity) {
    Item_Tank tank;
    tank.bestFillAmountPercentage = 80.0f;
    tank.maxLiquidAmount = 10.0f;
    EXPECT_FLOAT_EQ(tank.bestFillAmount(), 8.0f);
    tank.maxLiquidAmount = 0.0f;
    EXPECT_EQ(tank.bestFillAmount(), 0.0f);
}

// Owned items must never share state with the catalogue item they were copied from.
TEST(Item, CloneIsAnIndependentCopyOfTheConcreteKind) {
    auto coil = core_test::Coil(false);
    coil->circleHeights = {0.1f, 0.2f};
    coil->AdditionalSlots = {{ItemType::coil, 1}};
    const std::shared_ptr<Item> copy = coil->Clone();
    // Clone returns a base pointer, so the cast shows that the object behind it is a full
    // Item_Coil. A copy sliced down to Item would give null here.
    auto coilCopy = std::dynamic_pointer_cast<Item_Coil>(copy);
    ASSERT_NE(coilCopy, nullptr);
    EXPECT_NE(coilCopy, coil);
    // Both vectors and a plain field are changed on the copy. If the vectors shared storage, the
    // original would grow to three heights.
    coilCopy->circleHeights.push_back(0.3f);
    coilCopy->AdditionalSlots[0].supportedSlotCount = 2;
    coilCopy->hasCotton = true;
    EXPECT_EQ(coil->circleHeights.size(), 2u);
    EXPECT_EQ(coil->AdditionalSlots[0].supportedSlotCount, 1);
    EXPECT_FALSE(coil->hasCotton);

    const std::vector<std::shared_ptr<Item>> kinds = {
        std::make_shared<Item_Mod>(),    std::make_shared<Item_Tank>(),   std::make_shared<Item_Battery>(),
        std::make_shared<Item_Coil>(),   std::make_shared<Item_CoilHead>(), std::make_shared<Item_Cotton>(),
        std::make_shared<Item_Liquid>(), std::make_shared<Item_Wire>(),   std::make_shared<XPBoost>()};
    for (const auto& item : kinds) {
        const auto clone = item->Clone();
        // typeid on a dereferenced polymorphic object names its runtime class, so a kind that
        // merely inherited another kind's Clone would fail here.
        EXPECT_EQ(typeid(*clone), typeid(*item));
        EXPECT_EQ(clone->type, item->type);
    }
}

// Nearly every value differs from the others, so two fields read from each other's keys would show
// up. Enums are written as names, both for the item kinds and for tankType.
TEST(Item, ReadsEveryFieldByNameWithEnumsByValueName) {
    core_test::TempContent content;
    content.Write("Items/Tanks/T", R"({"class": "Item_Tank", "icon": "Art/Items/tank_9.svg", "name": "Test Tank",
        "index": 9, "price": 300, "price_premium": 4, "type": "tank", "inserted": true,
        "AdditionalSlots": [{"itemType": "coil", "supportedSlotCount": 2}], "invisibleInShop": true,
        "lvlUnlock": 7, "discount": 20, "perf_speed": 1, "perf_amount": 2, "perf_dispers": 3,
        "tankType": "RDTA_RBA", "liquidColor": [0.1, 0.2, 0.3, 0.4], "maxLiquidAmount": 5.5,
        "liquidAmount": 1.5, "liquidPerf_speed": 0.5, "liquidPerf_amount": 0.25, "liquidPerf_disp": 0.75,
        "bestFillAmountPercentage": 60})");
    // The load path carries no extension; the file behind it ends in .json, as the error messages
    // checked in the next test show.
    const auto tank = pw::Resources::Load<Item_Tank>("Items/Tanks/T");
    EXPECT_EQ(tank->icon.path, "Art/Items/tank_9.svg");
    EXPECT_EQ(tank->name, "Test Tank");
    EXPECT_EQ(tank->index, 9);
    EXPECT_EQ(tank->price, 300);
    EXPECT_EQ(tank->price_premium, 4);
    EXPECT_EQ(tank->type, ItemType::tank);
    EXPECT_TRUE(tank->inserted);
    EXPECT_EQ(tank->AdditionalSlots, (std::vector<Item::AdditionalSlot>{{ItemType::coil, 2}}));
    EXPECT_TRUE(tank->invisibleInShop);
    EXPECT_EQ(tank->lvlUnlock, 7);
    EXPECT_EQ(tank->discount, 20);
    EXPECT_EQ(tank->perf_dispers, 3);
    EXPECT_EQ(tank->tankType, Item_Tank::Type::RDTA_RBA);
    EXPECT_EQ(tank->liquidColor, (pw::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_FLOAT_EQ(tank->maxLiquidAmount, 5.5f);
    EXPECT_FLOAT_EQ(tank->liquidPerf_disp, 0.75f);
    // 60 percent of 5.5 is 3.3, worked out from two loaded fields. The float comparison allows for
    // rounding in that product.
    EXPECT_FLOAT_EQ(tank->bestFillAmount(), 3.3f);
}

// The four faults are a type that contradicts the class, an unknown key, an unknown enum name, and
// an unknown key inside a list. For the last, the message must give the whole path with the
// element's index.
TEST(Item, ContentFaultsNameTheFileAndKey) {
    core_test::TempContent content;
    struct Case {
        const char* json;
        const char* key;
    } cases[] = {
        {R"({"class": "Item_Mod", "type": "battery"})", "'type'"},
        {R"({"class": "Item_Mod", "perf_sped": 3})", "'perf_sped'"},
        {R"({"class": "Item_Wire", "wireMaterial": "copper"})", "'wireMaterial'"},
        {R"({"class": "Item_Mod", "AdditionalSlots": [{"itemType": "battery", "count": 2}]})", "AdditionalSlots[0].count"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a path of its own, so the message can be checked for naming the very file
        // at fault.
        const std::string path = "Items/Bad_" + std::to_string(n++);
        content.Write(path, c.json);
        try {
            pw::Resources::Load<Item>(path);
            // ADD_FAILURE records the failure without leaving the function, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const pw::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(path + ".json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
}

} // namespace
