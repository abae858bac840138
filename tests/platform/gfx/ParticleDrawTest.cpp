#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/PngFile.h"
#include "platform/gfx/WorldRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/gfx/GfxTestSupport.h"
#include "support/RuntimeTest.h"

using namespace pw;

namespace {

// Records what a drawable asks of the renderer.
class RecordingRenderer final : public Renderer {
public:
    struct Call {
        std::string what;
        TextureId texture = kNoTexture;
        Rect rect;
        // Filled only by DrawGeometry; other calls leave both counts at 0.
        std::size_t vertices = 0;
        std::size_t indices = 0;
    };
    std::vector<Call> calls;
    std::vector<Vertex> lastVertices;
    // A copy of the uploaded bytes, so it stays readable after the caller has reused its own
    // buffer.
    std::vector<std::uint8_t> pixels;
    int pixelsWidth = 0;
    Rect lastSource;

    // The last uploaded picture's pixel at (x, y), as r, g, b, a.
    std::array<int, 4> PixelAt(int x, int y) const {
        // Rows are stored top down with four bytes a pixel: in a picture 68 wide, (34, 60) starts
        // at (60 * 68 + 34) * 4 = 16456. Nothing is bounds-checked, so a picture must have been
        // uploaded and the point must lie inside it.
        const std::size_t i = (static_cast<std::size_t>(y) * pixelsWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    Vector2 CanvasSize() const override { return kReferenceCanvas; }
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    TextureId Sprite(const SpriteRef&, Vector2) override { return kNoTexture; }
    void DrawTexture(TextureId texture, const Rect& dst, Color, float, Vector2, bool, bool) override {
        Record("DrawTexture", texture, dst);
    }
    void DrawTexturePart(TextureId texture, const Rect& srcUv, const Rect& dst, Color) override {
        Record("DrawTexturePart", texture, dst);
        lastSource = srcUv;
    }
    void FillRect(const Rect&, Color) override { Record("FillRect"); }
    void FillRoundedRect(const Rect&, float, Color) override { Record("FillRoundedRect"); }
    void DrawGeometry(TextureId texture, const std::vector<Vertex>& v, const std::vector<int>& i) override {
        // Indices must refer to the vertices passed in the same call; a real renderer would read
        // past the array otherwise.
        for (const int index : i) EXPECT_LT(static_cast<std::size_t>(index), v.size());
        lastVertices = v;
        calls.push_back({"DrawGeometry", texture, {}, v.size(), i.size()});
    }
    Vector2 DrawText(std::string_view, const Rect&, const TextStyle&) override { return {}; }
    Vector2 MeasureText(std::string_view, float, bool, float) override { return {}; }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    TextureId CreateTarget(int width, int height) override {
        Record("CreateTarget", ++lastTexture, {0, 0, static_cast<float>(width), static_cast<float>(height)});
        return lastTexture;
    }
    void BeginOffscreen(TextureId target, Color) override { Record("BeginOffscreen", target); }
    void EndOffscreen() override { Record("EndOffscreen"); }
    TextureId UploadPixels(TextureId texture, int width, int height, const std::uint8_t* rgba) override {
        // As in a real renderer, kNoTexture asks for a new texture and another id is filled again
        // and returned. The test that later frames reuse the picture depends on this.
        if (texture == kNoTexture) texture = ++lastTexture;
        Record("UploadPixels", texture, {0, 0, static_cast<float>(width), static_cast<float>(height)});
        pixels.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
        pixelsWidth = width;
        return texture;
    }
    bool ReadPixels(int&, int&, std::vector<std::uint8_t>&) override { return false; }

    // Names only, in call order, so a test can compare the whole course of a draw in one
    // expectation.
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what);
        return out;
    }

private:
    void Record(std::string what, TextureId texture = kNoTexture, Rect rect = {}) {
        calls.push_back({std::move(what), texture, rect, 0, 0});
    }

    // Raised before use, so the first id handed out is 101.
    TextureId lastTexture = 100;
};

} // namespace

class ParticleDrawTest : public RuntimeTest {
protected:
    // The main camera over a blue sky; a size of 4.8 gives 100 canvas units per world unit.
    Camera& MakeCamera(Vector3 position, float size) {
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().localPosition = position;
        return eye.AddComponent<Camera>([&](Camera& c) {
            // The size is half the view's height in world units: 960 / (2 * 4.8) = 100 canvas
            // units per world unit.
            c.orthographicSize = size;
            c.backgroundColor = {0.2f, 0.3f, 0.5f, 1};
        });
    }
    ParticleSystem& MakeCloud(Vector3 position) {
        GameObject& go = GameObject::Create("Cloud");
        go.transform().localPosition = position;
        return go.AddComponent<ParticleSystem>([](ParticleSystem& ps) {
            ps.startSpeed = 1.5f;
            ps.startLifetime = 6.0f;
            ps.startSize = 1.2f;
            ps.startColor = {1, 1, 1, 0.6f};
            // With a lifetime of 6 seconds, this rate settles at about 360 live particles.
            ps.rateOverTime = 60.0f;
            ps.coneAngle = 20.0f;
            ps.shapeRadius = 0.2f;
            ps.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
            // These factors multiply startSize: a puff is born 1.2 * 0.5 = 0.6 units across and
            // ends at 1.2 * 2.5 = 3 units.
            ps.sizeOverLifetime.keys = {{0.0f, 0.5f}, {1.0f, 2.5f}};
        });
    }
};

TEST_F(ParticleDrawTest, OneEighthSizePictureUploadedThenItsCloudyPartScaledUp) {
    Camera& camera = MakeCamera({0, 0, -10}, 4.8f);
    ParticleSystem& cloud = MakeCloud({0, 0, 0});
    // No frame is run after this, so the particles are drawn at age 0, at their birth size and
    // full opacity.
    cloud.Emit(30);
    RecordingRenderer r;
    cloud.Draw(r, camera);
    EXPECT_EQ(r.Sequence(), (std::vector<std::string>{"UploadPixels", "DrawTexturePart"}));
    const TextureId layer = r.calls[0].texture;
    EXPECT_NE(layer, kNoTexture);
    // An eighth of 540 by 960 is 67.5 by 120, and the width is rounded up to 68.
    EXPECT_EQ(r.calls[0].rect, (Rect{0, 0, 68, 120}));
    EXPECT_EQ(r.calls[1].texture, layer);
    // Only around the cloud, which sits at the centre, and in the same place on the canvas as in
    // the picture.
    const Rect drawn = r.calls[1].rect;
    EXPECT_TRUE(drawn.Contains({270, 480}));
    // Puff centres within 0.2 units plus a radius of 0.3 reach 0.5 units from the middle, about
    // 100 canvas units across. The bound of 200 leaves room for a margin but rules out drawing the
    // full canvas.
    EXPECT_LT(drawn.w, 200.0f);
    EXPECT_LT(drawn.h, 200.0f);
    // The source rectangle is in fractions of the picture, so scaling it by the canvas size must
    // give the destination back.
    EXPECT_FLOAT_EQ(r.lastSource.x * 540.0f, drawn.x);
    EXPECT_FLOAT_EQ(r.lastSource.h * 960.0f, drawn.h);
    // Fresh particles sit within 0.2 units of the emitter at the canvas centre and are 0.6 units
    // (60 canvas units, 7.5 pixels of the picture) across: the middle is cloud, the corners sky.
    EXPECT_GT(r.PixelAt(34, 60)[3], 100);
    // 30 picture pixels above the middle are 240 canvas units, well outside the cloud.
    EXPECT_EQ(r.PixelAt(34, 30)[3], 0);
    EXPECT_EQ(r.PixelAt(0, 0)[3], 0);

    r.calls.clear();
    cloud.Draw(r, camera);
    EXPECT_EQ(r.Sequence(), (std::vector<std::string>{"UploadPixels", "DrawTexturePart"}));
    EXPECT_EQ(r.calls[0].texture, layer) << "later frames fill the same picture again";

    cloud.drawScale = 0.5f;
    r.calls.clear();
    cloud.Draw(r, camera);
    // The scale applies to both sides, 540 * 0.5 by 960 * 0.5, so a changed drawScale takes effect
    // on the next draw.
    EXPECT_EQ(r.calls[0].rect, (Rect{0, 0, 270, 480}));
}

TEST_F(ParticleDrawTest, TheCloudTakesTheMaterialsColourOrItsParticlesAndIsLitFromAbove) {
    Camera& camera = MakeCamera({0, 0, -10}, 4.8f);
    ParticleSystem& cloud = MakeCloud({0, 0, 0});
    cloud.startColor = {0.1f, 0.1f, 0.9f, 0.9f};
    // At birth the puffs are 3 * 0.5 = 1.5 units across, or 18.75 picture pixels. The probes 6
    // pixels above and below the middle therefore still fall inside them.
    cloud.startSize = 3.0f;
    cloud.shapeRadius = 0.0f;
    // Red against the particles' blue, so comparing the two channels tells which colour was used.
    cloud.materialColor = {0.9f, 0.2f, 0.2f, 0.5f};
    struct Case {
        bool usesParticleColor;
        bool redder;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        cloud.materialUsesParticleColor = c.usesParticleColor;
        // Drops the first case's particles, so both cases draw exactly the 40 emitted next.
        cloud.Clear();
        cloud.Emit(40);
        RecordingRenderer r;
        cloud.Draw(r, camera);
        ASSERT_FALSE(r.pixels.empty());
        const auto middle = r.PixelAt(34, 60);
        EXPECT_EQ(middle[0] > middle[2], c.redder) << "particle colour used: " << c.usesParticleColor;
        // An opacity of 0.5 is 127.5 out of 255, rounded up to 128.
        EXPECT_LE(middle[3], 128) << "the material's opacity caps the cloud's";
        EXPECT_GT(middle[3], 60);
        // Light comes from above: the top of the puff is brighter than its belly.
        const auto top = r.PixelAt(34, 54), belly = r.PixelAt(34, 66);
        // Picture rows run downwards, so row 54 is above row 66. Summing the channels compares
        // brightness whatever the hue.
        EXPECT_GT(top[0] + top[1] + top[2], belly[0] + belly[1] + belly[2]);
    }
}

TEST_F(ParticleDrawTest, NothingIsDrawnForAnEmptyOrOffscreenCloud) {
    Camera& camera = MakeCamera({0, 0, -10}, 4.8f);
    ParticleSystem& cloud = MakeCloud({0, 0, 0});
    RecordingRenderer r;
    cloud.Draw(r, camera);
    // An empty cloud must not even upload a blank picture.
    EXPECT_TRUE(r.calls.empty());
    // 40 units are 4000 canvas units, while the view ends 2.7 units from its centre. The move
    // comes before Emit so that the particles are born out there.
    cloud.transform().localPosition = {40, 0, 0};
    cloud.Emit(10);
    cloud.Draw(r, camera);
    EXPECT_TRUE(r.calls.empty()) << "puffs beyond the view are culled";
}

TEST_F(ParticleDrawTest, ScreenshotOfACloudShowsSoftPuffsOverTheBackground) {
    MakeCamera({2, 0, -10}, 4.8f);
    ParticleSystem& cloud = MakeCloud({0, 0, 0});
    cloud.Play();
    // 150 frames of 1/30 second make 5 seconds, short of the 6 second lifetime, so about 300
    // particles are alive and the floor of 200 has slack.
    Frames(150, 1.0f / 30.0f);
    ASSERT_GT(cloud.particleCount(), 200);

    OffscreenFrame f;
    Color background;
    ASSERT_TRUE(WorldRenderer::Background(background));
    f.renderer->BeginFrame(background);
    WorldRenderer::Draw(*f.renderer);
    f.renderer->EndFrame();

    // The cloud streams right from the emitter, 2 units left of the view centre.
    const auto inCloud = f.Pixel(270 - 100, 480);
    // The sky's red is 0.2 * 255 = 51, so the cloud has to add more than 60 to it.
    EXPECT_GT(inCloud[0], 51 + 60) << "the cloud lightens the background where it is dense";
    // Straight above the previous probe by 4.2 units, beyond the cloud's spread, so the plain sky
    // of 51, 77, 128 must show.
    EXPECT_PIXEL(f.Pixel(270 - 100, 60), 51, 77, 128);
    EXPECT_PIXEL(f.Pixel(520, 940), 51, 77, 128);

    pw::RasterImage image;
    ASSERT_TRUE(f.renderer->ReadPixels(image.width, image.height, image.rgba));
    const std::string folder = PUFFWORKS_BINARY_DIR "/screenshots";
    // Succeeds as well when the folder is left from an earlier run.
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(PngFile::Write(folder + "/particle_cloud.png", image, &error)) << error;
}
