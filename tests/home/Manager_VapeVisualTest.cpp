/*
 * Checks how a vape's picture is laid out from its items, using one mod image, one tank image and
 * a label under a 300 by 400 root. The fixture's first vape has a mod and a tank, the second a
 * tank alone. Each test records the authored rectangles before the first RepresentVape call, since
 * that call moves and resizes the images, and compares the result with them.
 */
#include "home/Data_SpritePivots.h"
#include "home/HomeTestVapes.h"
#include "home/Manager_VapeVisual.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/RuntimeTest.h"

namespace {

using core_test::Mod;
using core_test::Tank;
using home_test::Put;

// A picture with a mod and a tank image, the mod's attachment point at its top centre and the tank
// held at its bottom centre.
class Manager_VapeVisualTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        store = home_test::Store(2);
        pw::GameObject& root = pw::GameObject::Create("Picture");
        pw::RectTransform::Of(root).Place({0, 0}, {300, 400});
        mod = &pw::GameObject::Create("Mod", &root.transform()).AddComponent<pw::Image>();
        // The mod is authored 100 wide and 120 high; the width is what the item's sizeX overrides
        // later, while the height stays.
        pw::RectTransform::Of(mod->gameObject()).Place({0.5f, 0.5f}, {100, 120}, {0, 60});
        tank = &pw::GameObject::Create("Tank", &root.transform()).AddComponent<pw::Image>();
        // Authored off the mod's centre line on purpose: the x offset of 20 must vanish when the
        // tank is attached and come back when it stands alone.
        pw::RectTransform::Of(tank->gameObject()).Place({0.5f, 0.5f}, {60, 100}, {20, -120});
        label = &pw::GameObject::Create("Text", &root.transform()).AddComponent<pw::Text>();
        auto pivots = std::make_shared<Data_SpritePivots>();
        // The keys are the icon paths without number and extension. A y of 0 is the top edge and 1
        // the bottom, so the mod is held at its top and the tank at its bottom.
        pivots->pivots = {{"Art/Items/mod_", {0.5f, 0.0f}}, {"Art/Items/tank_", {0.5f, 1.0f}}};
        visual = &root.AddComponent<Manager_VapeVisual>([&](Manager_VapeVisual& v) {
            v.Slots = {{"Mod", ItemType::mod, "mod_1", true, pw::Ref<pw::Image>(mod), {}},
                       {"Tank", ItemType::tank, "tank_1", true, pw::Ref<pw::Image>(tank), {}}};
            v.itemData = store;
            v.text = pw::Ref<pw::Text>(label);
            v.spritePivots = pivots;
        });
        auto wide = Mod(1);
        wide->icon = {"Art/Items/mod_1.svg"};
        wide->sizeX = 140;
        auto small = Tank(ItemType::coilhead, 1);
        small->icon = {"Art/Items/tank_1.svg"};
        Put(*store->player_vapes[0], "mod_1", wide);
        Put(*store->player_vapes[0], "tank_1", small);
        auto onlyTank = Tank(ItemType::coilhead, 1);
        onlyTank->icon = {"Art/Items/tank_2.svg"};
        Put(*store->player_vapes[1], "tank_1", onlyTank);
    }

    pw::Rect RectOf(pw::Image* image) const { return pw::RectTransform::Of(image->gameObject()).CanvasRect(); }

    std::shared_ptr<Data_InventoryManager> store;
    pw::Image* mod = nullptr;
    pw::Image* tank = nullptr;
    pw::Text* label = nullptr;
    Manager_VapeVisual* visual = nullptr;
};

TEST_F(Manager_VapeVisualTest, TankSitsOnTheModWhichIsAsWideAsItsItemSays) {
    // Taken before drawing, because afterwards the authored width of 100 is gone from the image.
    const pw::Rect authoredMod = RectOf(mod);
    visual->RepresentVape(*store->player_vapes[0]);
    const pw::Rect m = RectOf(mod);
    const pw::Rect t = RectOf(tank);
    EXPECT_EQ(mod->sprite.path, "Art/Items/mod_1.svg");
    EXPECT_FLOAT_EQ(m.w, 140.0f);
    EXPECT_FLOAT_EQ(m.h, 120.0f);
    // Growing from 100 to 140 adds 20 on each side, so the centre keeps its x.
    EXPECT_FLOAT_EQ(m.x + m.w * 0.5f, authoredMod.x + authoredMod.w * 0.5f) << "the mod grows to both sides";
    EXPECT_NEAR(t.x + t.w * 0.5f, m.x + m.w * 0.5f, 0.01f);
    // Canvas y runs downwards here: y plus height is the tank's lower edge, and the mod's y is its
    // upper one.
    EXPECT_NEAR(t.y + t.h, m.y, 0.01f) << "the tank's bottom rests on the mod's top";
    EXPECT_EQ(label->text, "");

    // Redrawing the same picture places everything exactly as before.
    visual->RepresentVape(*store->player_vapes[0]);
    EXPECT_FLOAT_EQ(RectOf(mod).y, m.y);
    EXPECT_FLOAT_EQ(RectOf(tank).y, t.y);
}

TEST_F(Manager_VapeVisualTest, ATankWithoutAModStaysAtItsOwnPlaceAndTheModIsHidden) {
    const pw::Rect authoredTank = RectOf(tank);
    // The full vape is drawn first so that the tank has really been moved; only then does the
    // second draw prove that it returns to its authored place.
    visual->RepresentVape(*store->player_vapes[0]);
    visual->RepresentVape(*store->player_vapes[1]);
    EXPECT_FALSE(mod->sprite.IsSet());
    EXPECT_FALSE(mod->enabled());
    EXPECT_TRUE(tank->enabled());
    EXPECT_EQ(tank->sprite.path, "Art/Items/tank_2.svg");
    const pw::Rect t = RectOf(tank);
    EXPECT_FLOAT_EQ(t.x, authoredTank.x);
    EXPECT_FLOAT_EQ(t.y, authoredTank.y);
    EXPECT_EQ(label->text, "");

    // The temporary vape lives until the end of this statement, which covers the whole call.
    visual->RepresentVape(*std::make_shared<Data_Vape>("empty", store->Template_vapeSlots));
    EXPECT_EQ(label->text, "Empty Slot");
    EXPECT_FALSE(tank->enabled());
}

} // namespace
