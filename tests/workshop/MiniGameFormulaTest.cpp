/*
 * Checks the arithmetic that turns wrap heights or cotton positions into a quality, and the
 * quality into item values. Most tests call one formula at a time on a game built on the stack
 * with just the fields that formula reads. The last two attach the coil game to scene objects,
 * start it and read the finished coil back from the player's slot.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Data_Vape.h"
#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "core/Item_Wire.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Text.h"
#include "progression/Data_Skill.h"
#include "support/RuntimeTest.h"
#include "workshop/MiniGameManager_CoilTwisting.h"
#include "workshop/MiniGameManager_Cotton.h"

namespace {

std::vector<MiniGameManager_CoilTwisting::Rating> Ratings() {
    return {{"Perfect!", 0.1f, 100.0f, {}}, {"Good", 0.3f, 60.0f, {}}, {"Sloppy", 0.6f, 20.0f, {}}};
}

Data_Skill Skill(int level) {
    Data_Skill skill;
    skill.level = level;
    return skill;
}

// Index 4 must reappear as the coil's wireIndex, and the default coil index 1 resolves to the
// first catalogue coil.
std::shared_ptr<Item_Wire> Wire(int perf, float difficulty, int coilIndex = 1) {
    auto wire = std::make_shared<Item_Wire>();
    wire->name = "test wire";
    wire->index = 4;
    wire->perf_speed = wire->perf_amount = wire->perf_dispers = perf;
    wire->twistDifficulty = difficulty;
    wire->corespondingCoilIndex = coilIndex;
    wire->coilOffset_x = 0.45f;
    return wire;
}

} // namespace

class MiniGameFormulaTest : public RuntimeTest {
protected:
    std::shared_ptr<Data_InventoryManager> Store() {
        auto store = pw::Resources::Load<Data_InventoryManager>("Data/InventoryManager");
        store->Warmup();
        return store;
    }
};

TEST_F(MiniGameFormulaTest, CoilQualityLosesTenPerUnitOfTotalDistanceWithoutClamping) {
    const struct {
        std::vector<float> heights;
        float quality;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, 100.0f},
        {{0.0f, 0.5f, -0.5f, 1.0f}, 80.0f},
        {{0.0f, 5.0f, -5.0f}, 0.0f},
        {{0.0f, 6.0f, -6.0f}, -20.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MiniGameManager_CoilTwisting::GenerateCoilQuality(c.heights), c.quality);
}

// The sign of the offset is dropped and the limit itself is excluded, so exactly 0.1 gets index 1.
// An offset of 0.6 or more is under no limit and still gets the last index, 2.
TEST_F(MiniGameFormulaTest, RatingIsTheTightestThresholdStrictlyAboveTheDistance) {
    MiniGameManager_CoilTwisting game;
    game.ratings = Ratings();
    const struct {
        float offset;
        int index;
    } cases[] = {{0.0f, 0}, {0.05f, 0}, {-0.05f, 0}, {0.1f, 1}, {-0.29f, 1}, {0.3f, 2}, {0.6f, 2}, {4.0f, 2}};
    for (const auto& c : cases) EXPECT_EQ(game.GetRatingIndex(c.offset), c.index) << "offset " << c.offset;
}

// At level 1 the wrap moves at the wire's own difficulty, 3.0. At level 10 that is divided by
// 19.9999, about 0.15, while the two cotton speeds rise from 2 to 3.5 and from 6 to 10.
TEST_F(MiniGameFormulaTest, SkillSlowsTheWrapAndSpeedsTheBundle) {
    MiniGameManager_CoilTwisting twist;
    twist.selected_wire = Wire(10, 3.0f);
    MiniGameManager_Cotton cotton;
    const struct {
        int level;
        float wrap, bundleY, bundleX;
    } cases[] = {{1, 3.0f, 2.0f, 6.0f}, {10, 3.0f / 19.9999f, 3.5f, 10.0f}};
    for (const auto& c : cases) {
        const Data_Skill skill = Skill(c.level);
        twist.AdjustSpeed(&skill);
        cotton.AdjustSpeed(&skill);
        EXPECT_NEAR(twist.speed, c.wrap, 1e-4f) << "level " << c.level;
        EXPECT_NEAR(cotton.yMovementSpeed, c.bundleY, 1e-4f) << "level " << c.level;
        EXPECT_NEAR(cotton.xMovementSpeed, c.bundleX, 1e-4f) << "level " << c.level;
    }
}

// The heights add up to 2, so the quality is 80 and a wire performance of 7 becomes 7 x 0.8 = 5.6.
// Conversion to int cuts the fraction and leaves 5; the cotton count of 6.1 becomes 6 the same
// way.
TEST_F(MiniGameFormulaTest, CoilIsACopyOfTheWiresCatalogueCoilScaledByTheTwist) {
    MiniGameManager_CoilTwisting game;
    game.itemData = Store();
    game.selected_wire = Wire(7, 3.0f);
    game.insertedCoil_HeightsList = {0.0f, 0.5f, -0.5f, 1.0f, 0.0f, 0.0f};
    const auto& catalogue = *game.itemData->allItems.Find("coil")->front();

    const auto coil = game.CreateCoil();
    EXPECT_EQ(coil->name, catalogue.name + " coil");
    // The coil must be an object of its own: writing this twist's name and performance into the
    // catalogue entry would change it for later coils too.
    EXPECT_NE(coil.get(), &catalogue);
    EXPECT_FLOAT_EQ(coil->performance_coilTwist, 80.0f);
    EXPECT_EQ(coil->perf_speed, 5) << "5.6 truncated";
    EXPECT_EQ(coil->finalOptimalCottonCount, 6) << "2.5 + 6 x 0.6 truncated";
    EXPECT_EQ(coil->wireIndex, 4);
    EXPECT_EQ(coil->circleHeights, game.insertedCoil_HeightsList);

    game.selected_wire = Wire(7, 3.0f, 99);
    EXPECT_THROW(game.CreateCoil(), std::out_of_range);
}

// With an optimum of 6 the text counts down from 5 and stops at 0. Each piece still wanted costs
// 10 points: with 3 laid, 2 are left and the part score is 80, while 8 pieces score the same as 5.
TEST_F(MiniGameFormulaTest, CottonPartCountAndOptimalTextFollowThePiecesLaid) {
    // Every piece on the origin: no height, centre at (0, 0), so the quality is (P + 0 + 50) / 3.
    MiniGameManager_Cotton game;
    game.selected_coil = std::make_shared<Item_Coil>();
    game.selected_coil->finalOptimalCottonCount = 6;
    game.Text_OptimalCottonCount = pw::Ref<pw::Text>(&pw::GameObject::Create("Optimal").AddComponent<pw::Text>());
    const struct {
        int pieces;
        float partCount;
        const char* text;
    } cases[] = {{0, 50.0f, "5"}, {3, 80.0f, "2"}, {5, 100.0f, "0"}, {8, 100.0f, "0"}};
    for (const auto& c : cases) {
        // Pieces carry over from the previous row, so the table has to list its counts in rising
        // order.
        while (static_cast<int>(game.CottonObjectsList.size()) < c.pieces) {
            game.CottonObjectsList.emplace_back(&pw::GameObject::Create("Piece"));
        }
        game.RefreshOptimalCottonCountText();
        EXPECT_NEAR(game.GenerateCottonQuality(), (c.partCount + 50.0f) / 3.0f, 1e-3f) << c.pieces << " pieces";
        EXPECT_EQ(game.Text_OptimalCottonCount->text, c.text) << c.pieces << " pieces";
    }
}

// The bounds include the origin, so pieces at heights 0.2 and 0.9 span 0.9 and not 0.7. Height
// earns 40 points per unit, which makes 2.5 units worth 100. Centring adds two halves, each 50
// less 10 per unit of distance from x = -5 and from y = 0: centre (-3, 0.45) gives 30 + 45.5. A
// centre at x = 10 would go below zero and counts as 0.
TEST_F(MiniGameFormulaTest, CottonHeightAndCentringCountTheOriginAsAnExtreme) {
    MiniGameManager_Cotton game;
    game.selected_coil = std::make_shared<Item_Coil>();
    const struct {
        std::vector<pw::Vector3> pieces;
        float quality;
    } cases[] = {
        // Tall enough and centred on the target: full marks.
        {{{-10.0f, -1.25f, 0.0f}, {0.0f, 1.25f, 0.0f}}, 100.0f},
        // Spans 0..0.9 (W 36); centre (-3, 0.45): 30 + 45.5.
        {{{-6.0f, 0.2f, 0.0f}, {-4.0f, 0.9f, 0.0f}}, (100.0f + 36.0f + 75.5f) / 3.0f},
        // Centre (-4, 0.5), 2 units tall: W 80, C 40 + 45.
        {{{-8.0f, -0.5f, 0.0f}, {0.0f, 1.5f, 0.0f}}, (100.0f + 80.0f + 85.0f) / 3.0f},
        // Far off the target: no centring score at all.
        {{{20.0f, -1.0f, 0.0f}, {20.0f, 1.5f, 0.0f}}, (100.0f + 100.0f + 0.0f) / 3.0f},
    };
    for (const auto& c : cases) {
        game.CottonObjectsList.clear();
        for (const auto& p : c.pieces) {
            pw::GameObject& piece = pw::GameObject::Create("Piece");
            piece.transform().SetPosition(p);
            game.CottonObjectsList.emplace_back(&piece);
        }
        EXPECT_NEAR(game.GenerateCottonQuality(), c.quality, 1e-3f);
    }
}

// The first wrap is placed at height 0 without a press, so six wraps take five presses. After the
// start CoilsList already holds two: the fixed wrap and the moving one.
TEST_F(MiniGameFormulaTest, TwistingFixesTheFirstWrapAndPutsTheFinishedCoilInTheSelectedSlot) {
    auto store = Store();
    store->selected_VapeIndex = 0;
    store->selected_SlotKey = "coil_1";
    pw::GameObject& screen = pw::GameObject::Create("Twisting");
    pw::GameObject& parent = pw::GameObject::Create("CoilParent");
    pw::GameObject& wrap = pw::GameObject::Create("Wrap");
    wrap.SetActive(false);
    auto& game = screen.AddComponent<MiniGameManager_CoilTwisting>([&](MiniGameManager_CoilTwisting& g) {
        g.itemData = store;
        g.CoilParent = pw::Ref<pw::GameObject>(&parent);
        g.Template_Coil = pw::Ref<pw::GameObject>(&wrap);
        g.CoilCountTxt = pw::Ref<pw::Text>(&pw::GameObject::Create("Count").AddComponent<pw::Text>());
        g.RatingTxt = pw::Ref<pw::Text>(&pw::GameObject::Create("Rating").AddComponent<pw::Text>());
        g.ratings = Ratings();
        g.maxCoilCount = 6;
        g.selected_wire = Wire(10, 3.0f);
    });

    game.StartMiniGame();
    EXPECT_EQ(game.CoilCountTxt->text, "1/6");
    ASSERT_EQ(game.CoilsList.size(), 2u);
    EXPECT_FLOAT_EQ(game.CoilsList[0]->transform().localPosition.y, 0.0f);
    for (int press = 0; press < 5; ++press) {
        // These frames let the wrap leave the centre line. Stopped at height 0 every time, the
        // coil would keep 100 and the last quality check would fail.
        Frames(7);
        game.PressedToStopCoil();
    }
    EXPECT_EQ(game.CoilCountTxt->text, "6/6");
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_FALSE(game.RatingTxt->gameObject().activeSelf());
    const auto& slot = store->player_vapes[0]->ItemSlots.Find("coil_1")->item;
    const auto coil = std::dynamic_pointer_cast<Item_Coil>(slot);
    ASSERT_NE(coil, nullptr);
    EXPECT_EQ(coil->circleHeights, game.insertedCoil_HeightsList);
    EXPECT_LT(coil->performance_coilTwist, 100.0f) << "moving wraps stopped off the centre line cost quality";

    // Closing has to empty the wrap list, and the next start has to turn the rating text back on
    // after the finished game hid it.
    game.CloseMinigame();
    EXPECT_TRUE(game.CoilsList.empty());
    game.StartMiniGame();
    EXPECT_TRUE(game.RatingTxt->gameObject().activeSelf()) << "a new twist shows its ratings again";
    EXPECT_EQ(game.CoilCountTxt->text, "1/6");
}

// With a maximum of 1 the fixed wrap completes the coil inside StartMiniGame, without a press. Its
// height of 0 gives quality 100, so the wire's performance of 10 passes through unchanged.
TEST_F(MiniGameFormulaTest, OneWrapCoilCompletesAtOnceAndNoWireStartsNothing) {
    auto store = Store();
    store->selected_SlotKey = "coil_2";
    pw::GameObject& wrap = pw::GameObject::Create("Wrap");
    wrap.SetActive(false);
    // Neither text field is set here, so starting and finishing have to work without them.
    auto setup = [&](MiniGameManager_CoilTwisting& g) {
        g.itemData = store;
        g.CoilParent = pw::Ref<pw::GameObject>(&pw::GameObject::Create("CoilParent"));
        g.Template_Coil = pw::Ref<pw::GameObject>(&wrap);
        g.ratings = Ratings();
        g.maxCoilCount = 1;
    };
    auto& empty = pw::GameObject::Create("NoWire").AddComponent<MiniGameManager_CoilTwisting>(setup);
    empty.StartMiniGame();
    EXPECT_TRUE(empty.CoilsList.empty());

    auto& single = pw::GameObject::Create("OneWrap").AddComponent<MiniGameManager_CoilTwisting>(setup);
    single.selected_wire = Wire(10, 3.0f);
    single.StartMiniGame();
    const auto coil =
        std::dynamic_pointer_cast<Item_Coil>(store->player_vapes[0]->ItemSlots.Find("coil_2")->item);
    ASSERT_NE(coil, nullptr);
    EXPECT_FLOAT_EQ(coil->performance_coilTwist, 100.0f);
    EXPECT_EQ(coil->perf_speed, 10);
}
