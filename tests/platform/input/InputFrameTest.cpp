/*
 * Checks how input reaches components, first through real frames and then through the translation
 * of SDL events. Input is static state shared by the tests, so the fixture resets it before and
 * after each one. The first test pushes events straight into Input and lets FrameLoop deliver
 * them. The others hand SDL events to SdlEventPump and read the queues with no frame in between,
 * so events pile up there.
 */
#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/SdlEventPump.h"
#include "support/RuntimeTest.h"

using namespace pw;

namespace {

// Records what Update saw of the frame's input.
class InputProbe : public ComponentOf<InputProbe> {
public:
    // The two counters add up over frames while touches is overwritten, so a press seen twice
    // shows as 2 but touches tells the last frame's state.
    void Update() override {
        downs += Input::GetMouseButtonDown() ? 1 : 0;
        backs += Input::GetKeyDown(Key::Back) ? 1 : 0;
        touches = Input::TouchCount();
    }
    int downs = 0;
    int backs = 0;
    int touches = 0;
};

} // namespace

class InputFrameTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        RuntimeTest::TearDown();
    }
};

TEST_F(InputFrameTest, EventsPushedBeforeAFrameAreSeenByItsUpdatesOnly) {
    InputProbe& probe = GameObject::Create("Probe").AddComponent<InputProbe>();
    FrameLoop loop([](float dt) { Engine::Instance().Step(dt); }, nullptr);
    Input::Push({0, PointerPhase::Down, {10, 20}});
    Input::PushKey(Key::Back);
    loop.RunFrame(kFrame);
    // Nothing new is pushed here: a press surviving into this frame would raise downs to 2.
    loop.RunFrame(kFrame);
    EXPECT_EQ(probe.downs, 1) << "the press belongs to one frame";
    EXPECT_EQ(probe.backs, 1);
    EXPECT_EQ(probe.touches, 1) << "the pointer stays down after its frame";
    EXPECT_TRUE(Input::PointerEvents().empty());
    Input::Push({0, PointerPhase::Up, {10, 20}});
    loop.RunFrame(kFrame);
    EXPECT_EQ(probe.touches, 0);
}

TEST_F(InputFrameTest, SdlEventsBecomePointersInCanvasUnitsAndTheBackKey) {
    // A 1080 x 1920 output: two pixels a canvas unit; no window, so one point is one pixel.
    const CanvasViewport viewport = CanvasViewport::Fit(kReferenceCanvas, 1080, 1920);
    int focusChanges = 0;
    bool quit = false;
    SdlEventPump pump(nullptr, {[&](bool) { ++focusChanges; }, [&] { quit = true; }, nullptr});

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 200;
    e.button.y = 400;
    pump.Handle(e, viewport);
    // SDL marks mouse events it makes up from touches with this id. Passing them on would report
    // one finger as two pointers.
    e.button.which = SDL_TOUCH_MOUSEID;
    pump.Handle(e, viewport);
    ASSERT_EQ(Input::PointerEvents().size(), 1u) << "mouse copies of touches are dropped";
    EXPECT_EQ(Input::PointerEvents()[0].pointerId, 0);
    // At two pixels a unit, pixel (200, 400) becomes (100, 200).
    EXPECT_EQ(Input::PointerEvents()[0].position, (Vector2{100, 200}));

    for (Sint32 key : {SDLK_BACKSPACE, SDLK_ESCAPE, SDLK_a}) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = key;
        pump.Handle(k, viewport);
    }
    EXPECT_EQ(Input::Keys(), (std::vector<Key>{Key::Back, Key::Back, Key::Other}));

    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pump.Handle(w, viewport);
    SDL_Event q{};
    q.type = SDL_QUIT;
    pump.Handle(q, viewport);
    EXPECT_EQ(focusChanges, 1);
    EXPECT_TRUE(quit);
}

TEST_F(InputFrameTest, FingersGetTheirOwnPointerIdsFromOne) {
    SdlEventPump pump(nullptr, {});
    const CanvasViewport viewport = CanvasViewport::Fit(kReferenceCanvas, 540, 960);
    // Relies on each handled event adding a pointer event, since back() on an empty list is
    // undefined.
    auto finger = [&](Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        pump.Handle(e, viewport);
        return Input::PointerEvents().back().pointerId;
    };
    // Ids depend on arrival, not on SDL's numbers: 70 takes 1 and 0 takes 2. Lifting 70 frees 1
    // for finger 5, leaving fingers 0 and 5 down.
    EXPECT_EQ(finger(SDL_FINGERDOWN, 70), 1);
    EXPECT_EQ(finger(SDL_FINGERDOWN, 0), 2);
    EXPECT_EQ(finger(SDL_FINGERMOTION, 70), 1);
    EXPECT_EQ(finger(SDL_FINGERUP, 70), 1);
    EXPECT_EQ(finger(SDL_FINGERDOWN, 5), 1) << "a freed id is reused";
    EXPECT_EQ(Input::TouchCount(), 2);
}
