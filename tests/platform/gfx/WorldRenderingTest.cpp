/*
 * Checks the path from world positions to pixels: the camera turns world units into canvas points,
 * the world renderer puts the drawables in order, and sprites are drawn in that order, later ones
 * covering earlier ones. The helpers build a tagged camera and sprites in the test's scene. The
 * sort axis is set through Application and applies to later sorts.
 */
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/gfx/WorldRenderer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/gfx/GfxTestSupport.h"
#include "support/RuntimeTest.h"
#include "support/TempDir.h"

using namespace pw;

class WorldRenderingTest : public RuntimeTest {
protected:
    // The size is half the visible height in world units, so the 960-unit canvas shows 960 / (2 *
    // size) canvas units per world unit.
    Camera& MakeCamera(Vector3 position, float size) {
        GameObject& go = GameObject::Create("Main Camera");
        go.tag = "MainCamera";
        go.transform().localPosition = position;
        Camera& camera = go.AddComponent<Camera>();
        camera.orthographicSize = size;
        return camera;
    }
    SpriteRenderer& MakeSprite(const std::string& name, Vector3 position, int order = 0) {
        GameObject& go = GameObject::Create(name);
        go.transform().localPosition = position;
        SpriteRenderer& s = go.AddComponent<SpriteRenderer>();
        s.sortingOrder = order;
        return s;
    }
    static std::vector<std::string> Names(const std::vector<WorldDrawable*>& drawables) {
        std::vector<std::string> names;
        for (const WorldDrawable* d : drawables) names.push_back(d->gameObject().name);
        return names;
    }
};

TEST_F(WorldRenderingTest, CameraMapsWorldToCanvasAndBack) {
    // A size of 8 gives 60 canvas units per world unit. One unit right and up of the camera is
    // therefore (270 + 60, 480 - 60), and the left edge lies 270 / 60 = 4.5 units from the centre.
    Camera& camera = MakeCamera({10, -4, -10}, 8);
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 60.0f);
    const Vector3 centre = camera.WorldToScreenPoint({10, -4, 0});
    EXPECT_FLOAT_EQ(centre.x, 270);
    EXPECT_FLOAT_EQ(centre.y, 480);
    const Vector3 upRight = camera.WorldToScreenPoint({11, -3, 0});
    EXPECT_FLOAT_EQ(upRight.x, 330);
    EXPECT_FLOAT_EQ(upRight.y, 420) << "world up is screen up";
    const Vector3 topLeft = camera.ScreenToWorldPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 10 - 4.5f);
    EXPECT_FLOAT_EQ(topLeft.y, -4 + 8);
    const Vector3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint({123, 456, 0}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
}

TEST_F(WorldRenderingTest, MainCameraPrefersTheTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = GameObject::Create("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &other);
    Camera& tagged = MakeCamera({}, 5);
    EXPECT_EQ(Camera::main(), &tagged);
    // An inactive tagged camera is passed over, and the untagged one serves again.
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &other);
}

TEST_F(WorldRenderingTest, SortingOrderThenTheTransparencyAxis) {
    MakeSprite("Low", {0, -2, 0});
    MakeSprite("High", {0, 3, 0});
    MakeSprite("Front", {0, 10, 0}, 1);
    // Its depth of 5 differs from the others' 0, so it comes first under the default axis, while
    // its height puts it between High and Low under the second. Front has the greatest height but
    // a higher order, so it stays last in both.
    MakeSprite("Mid", {0, 1, 5});
    EXPECT_EQ(Names(WorldRenderer::SortedDrawables()), (std::vector<std::string>{"Mid", "Low", "High", "Front"}))
        << "the default axis (0,0,1) sorts by depth; equal depths keep hierarchy order";

    Application::SetTransparencySortAxis({0, 1, 0});
    EXPECT_EQ(Names(WorldRenderer::SortedDrawables()), (std::vector<std::string>{"High", "Mid", "Low", "Front"}))
        << "with (0,1,0) higher sprites are drawn first, behind lower ones; the order still comes first";
}

TEST_F(WorldRenderingTest, SpritesDrawAtTheirProjectedPlaceBehindLowerOnes) {
    TempDir dir;
    WriteTextFile(dir.File("red.svg"), SquareSvg("#ff0000"));
    WriteTextFile(dir.File("blue.svg"), SquareSvg("#0000ff"));
    MakeCamera({0, 0, -10}, 4.8f);  // 100 canvas units per world unit
    Application::SetTransparencySortAxis({0, 1, 0});
    SpriteRenderer& lower = MakeSprite("Lower", {0, 0, 0});
    lower.sprite = {dir.File("red.svg")};
    // At 100 canvas units per world unit this sprite is centred at (320, 430) and, scaled by 2,
    // covers 220..420 by 330..530. The lower one covers 220..320 by 430..530, so (270, 480) lies
    // in both and (380, 360) only in this one.
    SpriteRenderer& upper = MakeSprite("Upper", {0.5f, 0.5f, 0});
    upper.sprite = {dir.File("blue.svg")};
    upper.gameObject().transform().localScale = {2, 2, 1};
    Frames(1);

    OffscreenFrame f;
    f.renderer->BeginFrame({0, 0, 0, 1});
    WorldRenderer::Draw(*f.renderer);
    f.renderer->EndFrame();
    EXPECT_PIXEL(f.Pixel(270, 480), 255, 0, 0) << "the lower sprite is in front where they overlap";
    EXPECT_PIXEL(f.Pixel(380, 360), 0, 0, 255) << "the scaled upper sprite reaches 1 unit from its centre";
    // Ten units left of both sprites; the next point lies just past the scaled sprite's top right
    // corner.
    EXPECT_PIXEL(f.Pixel(270 - 60, 480), 0, 0, 0);
    EXPECT_PIXEL(f.Pixel(270 + 160, 480 - 160), 0, 0, 0);
}
