/*
 * Draws known shapes, textures, sprites and text through the renderer into an off-screen frame and
 * reads single pixels back. Positions are given in canvas units, 540 by 960, with y growing
 * downwards. Drawing happens between BeginFrame and EndFrame and pixels are read after EndFrame;
 * offscreen targets and clips nest inside that and need their matching ends. Other tests check
 * text measuring and the caches, whose counters show whether a second identical request did any
 * new work.
 */
#include "platform/gfx/SdlRenderer.h"

#include "platform/gfx/PngFile.h"
#include "platform/runtime/Debug.h"
#include "platform/gfx/GfxTestSupport.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

// Opaque, so a frame cleared with it gives blending a known base: a colour at half alpha over it
// comes out at half strength.
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

} // namespace

TEST(SdlRendererTest, ShapesLandWhereTheCanvasSaysAndBlend) {
    OffscreenFrame f;
    SdlRenderer& r = *f.renderer;
    r.BeginFrame(kBlack);
    r.FillRect({10, 10, 100, 50}, kRed);
    // Overlaps the red from x 60 to 110, so there each colour keeps half of 255, rounded to 128.
    r.FillRect({60, 10, 100, 50}, {0, 0, 1, 0.5f});
    // Spans 200..400 by 200..300 with corner circles of radius 40. Pixel (201, 201) is about 55
    // from the corner centre at (240, 240), and (398, 298) about 54 from (360, 260), so both must
    // stay black. The straight left band lies between y 240 and 260.
    r.FillRoundedRect({200, 200, 200, 100}, 40, kBlue);
    r.EndFrame();

    EXPECT_PIXEL(f.Pixel(20, 20), 255, 0, 0);
    EXPECT_PIXEL(f.Pixel(80, 30), 128, 0, 128) << "half-transparent blue over red";
    EXPECT_PIXEL(f.Pixel(150, 30), 0, 0, 128) << "half-transparent blue over black";
    EXPECT_PIXEL(f.Pixel(5, 5), 0, 0, 0);
    EXPECT_PIXEL(f.Pixel(300, 250), 0, 0, 255) << "middle of the rounded panel";
    EXPECT_PIXEL(f.Pixel(201, 201), 0, 0, 0) << "outside the rounded corner";
    EXPECT_PIXEL(f.Pixel(220, 250), 0, 0, 255) << "left band, between the corners";
    EXPECT_PIXEL(f.Pixel(398, 298), 0, 0, 0) << "outside the bottom-right corner";
}

TEST(SdlRendererTest, ClipsNestAsIntersections) {
    OffscreenFrame f;
    SdlRenderer& r = *f.renderer;
    r.BeginFrame(kBlack);
    r.PushClip({0, 0, 100, 100});
    r.PushClip({50, 50, 200, 200});
    // Fills the whole canvas, so only the clip decides what shows: the overlap of the two
    // rectangles, 50..100 on both axes.
    r.FillRect({0, 0, 540, 960}, kRed);
    r.PopClip();
    r.PushClip({300, 300, 10, 10});
    // This clip meets the outermost one but not its direct parent, so the result must stay empty.
    // Checking both (5, 5) and (305, 305) catches a clip that replaces its parent and an empty
    // overlap that is taken as no clip at all.
    r.PushClip({0, 0, 10, 10});
    r.FillRect({0, 0, 540, 960}, kBlue);
    r.PopClip();
    r.PopClip();
    // The pops now equal the four pushes, so the next fill is unclipped.
    r.PopClip();
    r.FillRect({500, 900, 10, 10}, kBlue);
    r.EndFrame();

    EXPECT_PIXEL(f.Pixel(75, 75), 255, 0, 0);
    EXPECT_PIXEL(f.Pixel(25, 25), 0, 0, 0) << "outside the inner clip";
    EXPECT_PIXEL(f.Pixel(150, 75), 0, 0, 0) << "outside the outer clip";
    EXPECT_PIXEL(f.Pixel(5, 5), 0, 0, 0) << "clips that do not meet draw nothing";
    EXPECT_PIXEL(f.Pixel(305, 305), 0, 0, 0);
    EXPECT_PIXEL(f.Pixel(505, 905), 0, 0, 255) << "after the last pop nothing is clipped";
}

TEST(SdlRendererTest, NothingIsDrawnOnTheBarsBesideTheCanvas) {
    // A target wider than the canvas's shape (50 pixels of bar on each side), as a window can be,
    // drawn back squeezed onto the whole canvas: its bars land at canvas x 0..42 and 498..540.
    OffscreenFrame f;
    SdlRenderer& r = *f.renderer;
    r.BeginFrame(kBlack);
    // The target has the canvas's height, so the scale is 1 and the 540-unit canvas sits between
    // two 50-pixel bars. Squeezed by 540/640, each bar becomes about 42 units wide.
    const TextureId wide = r.CreateTarget(640, 960);
    r.BeginOffscreen(wide, {0, 0, 0, 0});
    r.FillRect({-100, 0, 740, 480}, kRed);
    // The upper half is filled without a clip and the lower half under a clip that itself reaches
    // over the bars, because a pushed clip must narrow the canvas area and not replace it.
    r.PushClip({-100, 480, 740, 480});
    r.FillRect({-100, 480, 740, 480}, kBlue);
    r.PopClip();
    r.EndOffscreen();
    r.DrawTexture(wide, {0, 0, 540, 960}, {1, 1, 1, 1});
    r.EndFrame();

    // One height in the plain half and one in the clipped half.
    for (const int y : {240, 720}) {
        EXPECT_PIXEL(f.Pixel(30, y), 0, 0, 0) << "left bar at y " << y;
        EXPECT_PIXEL(f.Pixel(515, y), 0, 0, 0) << "right bar at y " << y;
    }
    EXPECT_PIXEL(f.Pixel(60, 240), 255, 0, 0) << "inside the canvas's left edge";
    EXPECT_PIXEL(f.Pixel(480, 720), 0, 0, 255) << "inside the canvas's right edge, in a clip reaching past it";
}

TEST(SdlRendererTest, OffscreenTargetsDrawTheCanvasSmallAndScaleBackUp) {
    OffscreenFrame f;
    SdlRenderer& r = *f.renderer;
    // A quarter of the canvas in each direction. The 270-unit fill covers 67.5 of the target's 135
    // pixels, and drawing the target over the full canvas enlarges it four times, back to the left
    // half.
    const TextureId target = r.CreateTarget(135, 240);
    ASSERT_NE(target, kNoTexture);
    r.BeginFrame(kBlack);
    // Cleared to transparent, so the part with no drawing lets the frame's black through.
    r.BeginOffscreen(target, {0, 0, 0, 0});
    r.FillRect({0, 0, 270, 960}, kRed);
    r.EndOffscreen();
    r.DrawTexture(target, {0, 0, 540, 960}, {1, 1, 1, 1});
    r.EndFrame();

    EXPECT_PIXEL(f.Pixel(100, 500), 255, 0, 0) << "the left half, drawn at quarter size";
    EXPECT_PIXEL(f.Pixel(400, 500), 0, 0, 0) << "transparent where nothing was drawn";
}

TEST(SdlRendererTest, GeometryDrawsBatchedTrianglesInCanvasUnits) {
    OffscreenFrame f;
    SdlRenderer& r = *f.renderer;
    const std::vector<Vertex> quad{{{100, 100}, kRed, {}}, {{200, 100}, kRed, {}}, {{200, 200}, kRed, {}}, {{100, 200}, kRed, {}},
                                   {{300, 300}, kBlue, {}}, {{320, 300}, kBlue, {}}, {{320, 320}, kBlue, {}}};
    r.BeginFrame(kBlack);
    // Indices count from 0 into the one vertex list: two triangles share an edge to form the
    // square, and 4, 5, 6 form a separate one. The pixel between the shapes checks that nothing
    // joins them.
    r.DrawGeometry(kNoTexture, quad, {0, 1, 2, 0, 2, 3, 4, 5, 6});
    r.EndFrame();
    EXPECT_PIXEL(f.Pixel(150, 150), 255, 0, 0);
    EXPECT_PIXEL(f.Pixel(318, 305), 0, 0, 255);
    EXPECT_PIXEL(f.Pixel(250, 150), 0, 0, 0);
}

TEST(SdlRendererTest, SpritesAreRasterisedOncePerSizeStepAndTinted) {
    TempDir dir;
    WriteTextFile(dir.File("white.svg"), SquareSvg("#ffffff"));
    OffscreenFrame f;
    SdlRenderer& r = *f.renderer;
    const SpriteRef white{dir.File("white.svg")};

    // Sizes are rounded up to a step before the lookup: 100 and 104 both become 112 and share one
    // texture, while 300 becomes 320 and needs its own.
    const TextureId a = r.Sprite(white, {100, 100});
    EXPECT_EQ(r.Sprite(white, {100, 100}), a);
    EXPECT_EQ(r.Sprite(white, {104, 100}), a) << "sizes within one step share a texture";
    EXPECT_EQ(r.SpriteRasterizations(), 1);
    EXPECT_NE(r.Sprite(white, {300, 300}), a);
    EXPECT_EQ(r.SpriteRasterizations(), 2);

    r.BeginFrame(kBlack);
    // The tint multiplies the texture, so white art takes on the tint itself: 1, 0.5, 0 reads back
    // as 255, 128, 0.
    r.DrawTexture(a, {10, 10, 100, 100}, {1, 0.5f, 0, 1});
    r.EndFrame();
    EXPECT_PIXEL(f.Pixel(60, 60), 255, 128, 0);
    EXPECT_PIXEL(f.Pixel(5, 5), 0, 0, 0);
}

TEST(SdlRendererTest, SpriteFlipAndRotationTurnTheArt) {
    TempDir dir;
    // Left half red, right half blue.
    WriteTextFile(dir.File("halves.svg"),
                  "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                  "<rect width='32' height='64' fill='#ff0000'/><rect x='32' width='32' height='64' fill='#0000ff'/></svg>");
    OffscreenFrame f;
    SdlRenderer& r = *f.renderer;
    const TextureId t = r.Sprite({dir.File("halves.svg")}, {128, 128});
    r.BeginFrame(kBlack);
    r.DrawTexture(t, {0, 0, 128, 128}, {1, 1, 1, 1});
    // The arguments after the tint are the angle, the pivot as a fraction of the rectangle, and
    // the horizontal flip.
    r.DrawTexture(t, {200, 0, 128, 128}, {1, 1, 1, 1}, 0.0f, {0.5f, 0.5f}, true);
    // Turned about its middle, the square still covers 0..128 by 200..328, so y 220 is near its
    // top and y 310 near its bottom.
    r.DrawTexture(t, {0, 200, 128, 128}, {1, 1, 1, 1}, 90.0f);
    r.EndFrame();
    EXPECT_PIXEL(f.Pixel(20, 64), 255, 0, 0);
    EXPECT_PIXEL(f.Pixel(220, 64), 0, 0, 255) << "flipped: blue on the left";
    EXPECT_PIXEL(f.Pixel(64, 220), 0, 0, 255) << "a quarter turn counter-clockwise puts the right half at the top";
    EXPECT_PIXEL(f.Pixel(64, 310), 255, 0, 0);
}

TEST(SdlRendererTest, UnreadableSpriteIsReportedOnceAndDrawsNothing) {
    OffscreenFrame f;
    // The capture has to exist before the first lookup, since that is the one which logs. The
    // second lookup gives the same answer without another message, so a sprite missing from every
    // frame does not fill the log.
    LogCapture log;
    const SpriteRef missing{"/nonexistent/art/missing.svg"};
    EXPECT_EQ(f.renderer->Sprite(missing, {50, 50}), kNoTexture);
    EXPECT_EQ(f.renderer->Sprite(missing, {50, 50}), kNoTexture);
    EXPECT_EQ(log.Count("missing.svg"), 1);
    EXPECT_TRUE(log.ContainsError("/nonexistent/art/missing.svg"));
}

TEST(SdlRendererTest, TextMeasuresWrapsAndDrawsInItsColour) {
    OffscreenFrame f;
    SdlRenderer& r = *f.renderer;
    // The arguments are text, size, bold and the width to wrap at, where 0 means no wrapping. This
    // single-line result is the yardstick for the line counts below.
    const Vector2 one = r.MeasureText("Build a vape", 28, false, 0);
    EXPECT_GT(one.x, 100);
    EXPECT_LT(one.y, 45);
    const Vector2 wrapped = r.MeasureText("Build a vape", 28, false, one.x * 0.7f);
    EXPECT_LE(wrapped.x, one.x * 0.7f);
    EXPECT_NEAR(wrapped.y, 2 * one.y, 1.0f) << "two lines";
    EXPECT_NEAR(r.MeasureText("Build\na vape", 28, false, 0).y, 2 * one.y, 1.0f) << "a line break starts a line";
    const Vector2 word = r.MeasureText("Supercalifragilistic", 28, false, 60);
    EXPECT_LE(word.x, 60) << "a word wider than the box is broken";
    EXPECT_GE(word.y, 3 * one.y - 1);
    // A long word of one- and two-byte characters takes as many lines as filling each line in turn
    // character by character does.
    std::string accented;
    // Every third character takes two bytes, so 150 characters make 200 bytes and a break at a
    // plain byte offset could split one.
    for (int i = 0; i < 150; ++i) accented += i % 3 == 0 ? "\xC3\xA9" : "x";
    int lines = 0;
    // Builds the expected line count by measuring ever longer pieces: each line takes characters
    // until the next would pass 60 units, and the following line starts at that character.
    for (std::size_t start = 0, end = 0; start < accented.size(); start = end, ++lines) {
        for (std::size_t next = end; next < accented.size(); end = next) {
            // In this text a byte of 0xC0 or more starts a two-byte character, so the end moves by
            // whole characters.
            next += (static_cast<unsigned char>(accented[next]) >= 0xC0) ? 2 : 1;
            // The end > start test lets the first character of a line in whatever its width;
            // otherwise a character wider than the box would keep the loop from advancing.
            if (end > start && r.MeasureText(accented.substr(start, next - start), 28, false, 0).x > 60) break;
        }
    }
    const Vector2 broken = r.MeasureText(accented, 28, false, 60);
    EXPECT_LE(broken.x, 60);
    EXPECT_NEAR(broken.y, lines * one.y, 1.0f) << lines << " lines";
    EXPECT_GT(r.MeasureText("Build a vape", 28, true, 0).x, one.x) << "bold is wider";
    EXPECT_EQ(r.MeasureText("", 28, false, 0).x, 0.0f);

    TextStyle style;
    style.size = 60;
    style.color = {0, 1, 0, 1};
    style.align = TextAlign::Left;
    style.valign = TextVAlign::Top;
    r.BeginFrame(kBlack);
    r.DrawText("IIIIIIII", {20, 20, 500, 100}, style);
    r.EndFrame();
    int green = 0;
    // Counts strongly green pixels along one row, so the check does not depend on the exact place
    // of each letter.
    for (int x = 20; x < 200; ++x) green += f.Pixel(x, 50)[1] > 200 ? 1 : 0;
    EXPECT_GT(green, 20) << "the strokes of the I's cross the middle row";
    EXPECT_PIXEL(f.Pixel(400, 150), 0, 0, 0);
    // Taken after the first drawing has filled the cache; the identical second frame must not add
    // an entry.
    const std::size_t cached = r.CachedTextLines();
    r.BeginFrame(kBlack);
    r.DrawText("IIIIIIII", {20, 20, 500, 100}, style);
    r.EndFrame();
    EXPECT_EQ(r.CachedTextLines(), cached) << "an unchanged label reuses its rendered line";
}

TEST(SdlRendererTest, FramesSurviveAPngRoundTrip) {
    TempDir dir;
    OffscreenFrame f;
    // Red, green and blue differ, so a swap of channels on the way through the file would change
    // the bytes. PNG is lossless, which allows the exact comparison below.
    f.renderer->BeginFrame({0.2f, 0.4f, 0.6f, 1});
    f.renderer->FillRect({0, 0, 10, 10}, kRed);
    f.renderer->EndFrame();
    RasterImage frame;
    ASSERT_TRUE(f.renderer->ReadPixels(frame.width, frame.height, frame.rgba));
    std::string error;
    ASSERT_TRUE(PngFile::Write(dir.File("frame.png"), frame, &error)) << error;
    RasterImage back;
    ASSERT_TRUE(PngFile::Read(dir.File("frame.png"), back, &error)) << error;
    EXPECT_EQ(back.width, 540);
    EXPECT_EQ(back.height, 960);
    EXPECT_EQ(back.rgba, frame.rgba);
    EXPECT_FALSE(PngFile::Read(dir.File("missing.png"), back, &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
}

TEST(SdlRendererTest, SpriteSizesStepUpSoGrowingArtIsRasterisedAFewTimes) {
    struct Case {
        float pixels;
        int expected;
    };
    // Sizes round up, never down: 17 becomes 32 and 100 becomes 112, while exact steps such as 16
    // and 256 stay. Steps are wider above 256, where 257 goes to 320, and even 0.3 gets 16 pixels.
    for (const Case& c : {Case{0.3f, 16}, Case{16, 16}, Case{17, 32}, Case{100, 112}, Case{256, 256}, Case{257, 320}, Case{1000, 1024}}) {
        EXPECT_EQ(SdlRenderer::QuantizeSpriteSize(c.pixels), c.expected) << c.pixels;
    }
}
