#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/Data_InventoryManager.h"
#include "core/Data_Vape.h"
#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/script/SceneQuery.h"
#include "platform/services/GameServices.h"
#include "platform/services/MobileServices.h"
#include "platform/storage/FileArea.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UITestSupport.h"
#include "screens/WorkshopCottonCanvas.h"
#include "support/TempDir.h"
#include "workshop/MiniGameManager_Cotton.h"
#include "workshop/UIView_MinigameCompleted.h"

using pw::GameObject;

namespace {

// Canvas points of the cotton screen: the pack, the control that enters the dragging stage, and the
// lane where pieces are laid, in bundle units (1.6 world units each, the camera on (0, -1.65) at
// 960 / 18.6 canvas units a world unit).
constexpr pw::Vector2 kPack{119, 824};
constexpr pw::Vector2 kDragStage{376, 870};
constexpr float kUnit = 960.0f / 18.6f;

pw::Vector2 Lane(float x, float y) { return {270.0f + kUnit * 1.6f * x, 480.0f - kUnit * 1.6f * y}; }
// Where a piece at bundle point (x, y) stands once the bundle waits right of the coil at x = -3.
pw::Vector2 Waiting(float x, float y) { return {270.0f + kUnit * (x - 3.0f + 5.15f), 480.0f - kUnit * y}; }

class CottonWickingTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The player has answered the consent dialog, so the game services run.
        pw::MobileServices::Initialize();
        pw::FileArea::SetPersistentDataPath(dir.Path());
        pw::GameServices::Reset();
        data.inventory = pw::Resources::Load<Data_InventoryManager>("Data/InventoryManager");
        data.inventory->Warmup();
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        eye.AddComponent<pw::Camera>();
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas_Workshop");
        result = &GameObject::Create("Result").AddComponent<UIView_MinigameCompleted>();
        cottonCanvas = WorkshopCottonCanvas::Build(canvas.transform(), data, *result, [this] { ++chosenAgain; }, [] {});
        game = cottonCanvas.game;
    }

    // A straight coil of the first catalogue kind in the first vape's first coil slot, except for the
    // wraps named, and a pack of `uses` pieces in the inventory.
    void Stock(const std::vector<float>& heights, int uses, bool begin = true) {
        auto coil = std::dynamic_pointer_cast<Item_Coil>(data.inventory->allItems.Find("coil")->front()->Clone());
        coil->circleHeights = heights;
        coil->finalOptimalCottonCount = 6;
        coil->performance_coilTwist = 80.0f;
        coil->perf_amount = coil->perf_dispers = coil->perf_speed = 10;
        data.inventory->selected_VapeIndex = 0;
        data.inventory->selected_SlotKey = "coil_1";
        ASSERT_TRUE(data.inventory->AddItem_VapeItemSlots(coil, "coil_1", 0));
        this->coil = coil;
        cotton = std::make_shared<Item_Cotton>();
        cotton->index = 1;
        cotton->ammount = uses;
        cotton->perf_amount = 5.0f;
        cotton->perf_disp = 4.0f;
        cotton->perf_speed = 3.0f;
        cotton->XPForComplete = 15.0f;
        data.inventory->AddItem_Inventory(cotton);
        if (!begin) return;
        Begin();
        Frames(1);
    }
    // Starts the wicking of the stocked coil with the stocked pack, as the workshop does.
    void Begin() {
        game->StartMiniGame(cotton, coil);
        cottonCanvas.show();
    }
    pw::Vector3 BundleAt() const { return pw::SceneQuery::Find("CottonParent")->transform().position(); }
    // Runs frames until the bundle passes `value` on the axis, at most two seconds.
    void WaitFor(bool vertical, float value) {
        for (int i = 0; i < 120; ++i) {
            const pw::Vector3 at = BundleAt();
            if (std::fabs((vertical ? at.y : at.x) - value) < 0.04f) return;
            Frames(1);
        }
        ADD_FAILURE() << "the bundle never reached " << value;
    }
    // A piece pulled off the pack and let go at a canvas point.
    void Lay(pw::Vector2 at) {
        Press(kPack);
        Move((kPack + at) * 0.5f);
        Move(at);
        Release(at);
    }
    void DragBundle(pw::Vector2 from, float worldDx) {
        Press(from);
        for (int i = 1; i <= 8; ++i) Move({from.x + kUnit * worldDx * static_cast<float>(i) / 8.0f, from.y});
        Release({from.x + kUnit * worldDx, from.y});
    }
    int PiecesAlive() const {
        GameObject* bundle = pw::SceneQuery::Find("CottonParent");
        return bundle ? bundle->transform().childCount() : -1;
    }
    const std::shared_ptr<Item>& SlotItem() const { return data.inventory->player_vapes[0]->ItemSlots.Find("coil_1")->item; }

    TempDir dir;
    GameData data;
    UIView_MinigameCompleted* result = nullptr;
    WorkshopCottonCanvas::Built cottonCanvas;
    MiniGameManager_Cotton* game = nullptr;
    std::shared_ptr<Item_Coil> coil;
    std::shared_ptr<Item_Cotton> cotton;
    int chosenAgain = 0;
};

// The four corners of the lane, its top and bottom middle and its centre: as tall and as long as the
// lane lets a bundle be.
const std::vector<pw::Vector2> kFullBundle{{-2.5f, 1.25f}, {2.5f, 1.25f}, {-2.5f, -1.25f}, {2.5f, -1.25f},
                                           {0.0f, 1.25f},  {0.0f, -1.25f}, {0.0f, 0.0f}};

TEST_F(CottonWickingTest, ACarefulBundleCentredInAStraightCoilTopsTheRatingAndAHastyOneDoesNot) {
    const struct {
        const char* what;
        std::vector<pw::Vector2> pieces;
        float worldDx;
        float low, high;
        bool amazing;
    } cases[] = {
        {"careful", kFullBundle, -4.5f, 97.0f, 100.0f, true},
        // Three pieces in a row, pushed only halfway in.
        {"hasty", {{-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}}, -2.0f, 40.0f, 60.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(pw::GameServices::FilePath());
        pw::GameServices::Reset();
        Stock({0, 0, 0, 0, 0, 0}, 20);
        for (const auto& p : c.pieces) Lay(Lane(p.x, p.y));
        EXPECT_EQ(PiecesAlive(), static_cast<int>(c.pieces.size())) << "every piece was laid";
        Tap(kDragStage);
        const pw::Vector2 grip = Waiting(c.pieces.back().x, c.pieces.back().y);
        DragBundle(grip, c.worldDx);
        ASSERT_TRUE(coil->hasCotton) << "the bundle was put down and scored";
        const float q = coil->performance_coilTwist;  // unchanged by wicking
        EXPECT_FLOAT_EQ(q, 80.0f);
        ASSERT_EQ(SlotItem(), coil) << "the wicked coil is where it was";
        const float score = game->GenerateCottonQuality();
        EXPECT_GE(score, c.low);
        EXPECT_LE(score, c.high);
        // The cotton's share, scaled by the score and truncated, is added to the coil's own values.
        EXPECT_EQ(coil->perf_amount, 10 + static_cast<int>(score / 100.0f * 5.0f));
        EXPECT_EQ(coil->perf_dispers, 10 + static_cast<int>(score / 100.0f * 4.0f));
        EXPECT_EQ(coil->perf_speed, 10 + static_cast<int>(score / 100.0f * 3.0f));
        EXPECT_EQ(result->displayedType, ItemType::cotton);
        EXPECT_EQ(pw::GameServices::IsUnlocked("Amazing Cotton"), c.amazing);
        EXPECT_TRUE(pw::GameServices::IsUnlocked("First Cotton"));
        data.inventory->DeleteItem_VapeSlot("coil_1", 0);
    }
}

TEST_F(CottonWickingTest, ALaidPieceTouchingAWrapEndsTheAttemptDestroyingEveryPieceAndLeavingTheCoilAsItWas) {
    // The last wrap was twisted high: its lower arc hangs into the bundle's way.
    Stock({0, 0, 0, 0, 0, 0.6f}, 20);
    for (const auto& p : kFullBundle) Lay(Lane(p.x, p.y));
    ASSERT_EQ(PiecesAlive(), 7);
    Tap(kDragStage);
    DragBundle(Waiting(0.0f, 0.0f), -4.5f);
    Frames(1);
    EXPECT_NE(Shown("Window_GameOver"), nullptr);
    EXPECT_EQ(PiecesAlive(), 0) << "the first piece goes with the others";
    EXPECT_EQ(SlotItem(), coil) << "the coil stays in its slot";
    EXPECT_FALSE(coil->hasCotton);
    EXPECT_EQ(coil->perf_amount, 10);
    EXPECT_EQ(cotton->ammount, 13) << "the pieces used stay spent";
    EXPECT_TRUE(data.inventory->IsInInventory(cotton));

    Tap(Centre(*Shown("Button_TryAgain")));
    EXPECT_EQ(chosenAgain, 1);
    EXPECT_EQ(Shown("Window_GameOver"), nullptr);
    EXPECT_EQ(Shown("Content_CottonMinigame"), nullptr) << "nothing of the failed attempt stays usable";
}

TEST_F(CottonWickingTest, ThePackGoesWithItsLastPieceAndPiecesLetGoOutsideTheLaneAreLost) {
    Stock({0, 0, 0, 0, 0, 0}, 3);
    // Let go over the hint, far from the lane: the piece is gone, and so is its use.
    Lay({270, 200});
    EXPECT_EQ(PiecesAlive(), 0);
    EXPECT_EQ(cotton->ammount, 2);
    // A second finger on the pack while a piece is carried takes nothing.
    Press(kPack);
    Press(kPack, 1);
    Release(kPack, 1);
    // Carried, the piece shows whether it may be laid where it is.
    const auto tint = [this] {
        GameObject* bundle = pw::SceneQuery::Find("CottonParent");
        return bundle->transform().GetChild(bundle->transform().childCount() - 1)->gameObject().GetComponent<pw::SpriteRenderer>()->color;
    };
    Move({270, 200});
    Frames(1);
    EXPECT_EQ(tint().g, pw::Theme::Danger.g) << "over the hint it may not";
    Move(Lane(-1.0f, 0.0f));
    Frames(1);
    EXPECT_NE(tint().g, pw::Theme::Danger.g) << "in the lane it may";
    EXPECT_LT(tint().r, 1.0f) << "and is tinted so while carried";
    Release(Lane(-1.0f, 0.0f));
    EXPECT_EQ(tint().r, 1.0f) << "laid, it is white";
    EXPECT_EQ(cotton->ammount, 1);
    EXPECT_EQ(PiecesAlive(), 1);
    Lay(Lane(1.0f, 0.0f));
    EXPECT_EQ(cotton->ammount, 0);
    EXPECT_FALSE(data.inventory->IsInInventory(cotton)) << "the empty pack left the inventory";
    Lay(Lane(0.0f, 0.0f));
    EXPECT_EQ(PiecesAlive(), 2) << "an empty pack gives nothing";

    Tap(kDragStage);
    DragBundle(Waiting(1.0f, 0.0f), -4.5f);
    EXPECT_TRUE(coil->hasCotton);
    EXPECT_FALSE(data.inventory->IsInInventory(cotton));
}

TEST_F(CottonWickingTest, ALevelTimedPushStoppedInTheCoilIsScoredWhereItStops) {
    Stock({0, 0, 0, 0, 0, 0}, 20);
    for (const auto& p : kFullBundle) Lay(Lane(p.x, p.y));
    Tap(Centre(*Shown("Button_StartVerticalMovement")));
    ASSERT_NE(Shown("Content_Movement"), nullptr);
    WaitFor(true, 0.0f);
    Tap(Centre(*Shown("Button_StartHorizontalMovement")));
    WaitFor(false, -7.5f);
    Tap(Centre(*Shown("Button_StopMovement")));
    ASSERT_TRUE(coil->hasCotton);
    EXPECT_GE(game->GenerateCottonQuality(), 95.0f);
    EXPECT_EQ(Shown("Content_Movement"), nullptr) << "no stage control stays beside the result";
}

TEST_F(CottonWickingTest, ACoilTakenOutToBeWickedIsBackWhereItCameFromForTheWholeRun) {
    const struct {
        const char* what;
        bool slotTaken;
        bool inSlot;
    } cases[] = {{"its slot free", false, true}, {"its slot filled since", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stock({0, 0, 0, 0, 0, 0}, 20, false);
        data.inventory->DeleteItem_VapeSlot("coil_1", 0);
        auto other = std::dynamic_pointer_cast<Item_Coil>(coil->Clone());
        if (c.slotTaken) ASSERT_TRUE(data.inventory->AddItem_VapeItemSlots(other, "coil_1", 0));
        Begin();
        EXPECT_EQ(SlotItem() == coil, c.inSlot);
        EXPECT_EQ(data.inventory->IsInInventory(coil), !c.inSlot);
        data.inventory->DeleteItem_VapeSlot("coil_1", 0);
        if (!c.inSlot) data.inventory->DeleteItem_Inventory(coil);
    }
}

TEST_F(CottonWickingTest, AFailedRewickingKeepsTheCottonTheCoilHad) {
    Stock({0, 0, 0, 0, 0, 0.6f}, 20, false);
    Item_Cotton old;
    old.perf_amount = 8.0f;
    coil->ApplyCotton(old, 100.0f);
    Begin();
    for (const auto& p : kFullBundle) Lay(Lane(p.x, p.y));
    Tap(kDragStage);
    DragBundle(Waiting(0.0f, 0.0f), -4.5f);
    ASSERT_NE(Shown("Window_GameOver"), nullptr);
    EXPECT_TRUE(coil->hasCotton);
    EXPECT_EQ(coil->perf_amount, 18);
    EXPECT_FLOAT_EQ(coil->perf_cotton_amount, 8.0f);
}

} // namespace
