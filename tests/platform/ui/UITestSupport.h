#pragma once

#include <string>
#include <vector>

#include "platform/gfx/Renderer.h"
#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/script/SceneQuery.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "support/RuntimeTest.h"

// A renderer that only writes down what it was asked to draw. Text is measured as half the font size
// per character on one line, so fitting is predictable.
class RecordingRenderer final : public pw::Renderer {
public:
    struct Call {
        std::string kind;  // "rect", "rounded", "texture", "part", "geometry", "text", "push", "pop"
        pw::Rect rect;
        pw::Color color;
        std::string text;
        float size = 0.0f;
    };
    std::vector<Call> calls;
    std::vector<pw::Vertex> lastGeometry;

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Call& c : calls) if (c.kind == "text") out.push_back(c.text);
        return out;
    }

    pw::Vector2 CanvasSize() const override { return {540, 960}; }
    void BeginFrame(pw::Color) override { calls.clear(); }
    void EndFrame() override {}
    pw::TextureId Sprite(const pw::SpriteRef&, pw::Vector2) override { return 7; }
    void DrawTexture(pw::TextureId, const pw::Rect& dst, pw::Color tint, float, pw::Vector2, bool, bool) override {
        calls.push_back({"texture", dst, tint, "", 0});
    }
    void DrawTexturePart(pw::TextureId, const pw::Rect&, const pw::Rect& dst, pw::Color tint) override {
        calls.push_back({"part", dst, tint, "", 0});
    }
    void FillRect(const pw::Rect& r, pw::Color c) override { calls.push_back({"rect", r, c, "", 0}); }
    void FillRoundedRect(const pw::Rect& r, float, pw::Color c) override { calls.push_back({"rounded", r, c, "", 0}); }
    void DrawGeometry(pw::TextureId, const std::vector<pw::Vertex>& v, const std::vector<int>&) override {
        lastGeometry = v;
        calls.push_back({"geometry", {}, v.empty() ? pw::Color{} : v[0].color, "", static_cast<float>(v.size())});
    }
    pw::Vector2 DrawText(std::string_view text, const pw::Rect& box, const pw::TextStyle& style) override {
        calls.push_back({"text", box, style.color, std::string(text), style.size});
        return MeasureText(text, style.size, style.bold, box.w);
    }
    pw::Vector2 MeasureText(std::string_view text, float size, bool, float) override {
        return {static_cast<float>(text.size()) * size * 0.5f, size * 1.2f};
    }
    void PushClip(const pw::Rect& r) override { calls.push_back({"push", r, {}, "", 0}); }
    void PopClip() override { calls.push_back({"pop", {}, {}, "", 0}); }
    pw::TextureId CreateTarget(int, int) override { return 9; }
    void BeginOffscreen(pw::TextureId, pw::Color) override {}
    void EndOffscreen() override {}
    pw::TextureId UploadPixels(pw::TextureId, int, int, const std::uint8_t*) override { return 10; }
    bool ReadPixels(int&, int&, std::vector<std::uint8_t>&) override { return false; }
};

// The runtime with the UI root wired in as the backend wires it: input before the updates, this
// frame's events gone at its end. The helpers act like a player, one frame per pointer event.
class UITest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        pw::Input::Reset();
        pw::NativeDialogs::Reset();
        pw::Engine::Instance().AddFrameHook(pw::FrameStage::BeforeUpdate, [] { pw::UIRoot::ProcessInput(); });
        pw::Engine::Instance().AddFrameHook(pw::FrameStage::EndOfFrame, [] { pw::Input::EndFrame(); });
    }
    void TearDown() override {
        pw::NativeDialogs::Reset();
        pw::Input::Reset();
        RuntimeTest::TearDown();
    }

    void Pointer(pw::PointerPhase phase, pw::Vector2 p, int id = 0) {
        pw::Input::Push(pw::PointerEvent{id, phase, p});
        Frames(1);
    }
    void Press(pw::Vector2 p, int id = 0) { Pointer(pw::PointerPhase::Down, p, id); }
    void Move(pw::Vector2 p, int id = 0) { Pointer(pw::PointerPhase::Move, p, id); }
    void Release(pw::Vector2 p, int id = 0) { Pointer(pw::PointerPhase::Up, p, id); }
    void Tap(pw::Vector2 p) {
        Press(p);
        Release(p);
    }
    void Key(pw::Key key) {
        pw::Input::PushKey(key);
        Frames(1);
    }
    static pw::Vector2 Centre(const pw::GameObject& object) {
        pw::Rect r;
        EXPECT_TRUE(pw::UIRoot::ScreenRectOf(object, r)) << object.name << " has no rectangle on screen";
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    // The first active object of that name, as a play script finds it; null when none is shown.
    static pw::GameObject* Shown(const std::string& name) {
        pw::GameObject* object = pw::SceneQuery::Find(name);
        return object && object->activeInHierarchy() ? object : nullptr;
    }
    static std::string TextOf(const std::string& name) { return Shown(name)->GetComponent<pw::Text>()->text; }
    void TapNamed(const std::string& name) {
        pw::GameObject* object = Shown(name);
        ASSERT_NE(object, nullptr) << name << " is not on screen";
        Tap(Centre(*object));
    }
    // A UI object of a fixed size, its top-left corner at (x, y) of its parent.
    static pw::GameObject& Box(pw::Transform& parent, const std::string& name, float x, float y, float w, float h) {
        pw::GameObject& o = pw::GameObject::Create(name, &parent);
        pw::RectTransform::Of(o).Place({0, 0}, {w, h}, {x, y});
        return o;
    }
};
