/*
 * Runs small text scripts against a live scene and checks what they did, how they fail and how
 * long they take. A script is parsed whole, handed to a runner, and advanced by a headless backend
 * one frame at a time until it finishes or the frame limit is reached. Taps turn names into canvas
 * points, for controls through their layout and for world objects through the camera, and reach
 * the scene as pointer input. The last tests stop at parsing and loading, where mistakes must
 * surface before any command runs.
 */
#include "platform/script/ScriptRunner.h"

#include <fstream>
#include <functional>

#include "platform/gfx/Camera.h"
#include "platform/gfx/PngFile.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/Input.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/script/SceneQuery.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIBuilder.h"
#include "support/RuntimeTest.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

// Counts taps on a world object: the script's world taps land where the camera shows it.
class TapCounter : public ComponentOf<TapCounter> {
public:
    // Acts only in the frame the pointer goes down, so a held press counts once. The canvas point
    // is taken back into the world and must lie less than half a unit from this object on both
    // axes. A main camera must exist whenever the pointer goes down.
    void Update() override {
        if (!Input::GetMouseButtonDown()) return;
        const Vector3 world = Camera::main()->ScreenToWorldPoint({Input::PointerPosition().x, Input::PointerPosition().y, 0});
        const Vector3 me = transform().position();
        if (std::fabs(world.x - me.x) < 0.5f && std::fabs(world.y - me.y) < 0.5f) ++taps;
    }
    int taps = 0;
};

} // namespace

// A small screen: a "Play" button that counts its clicks into a label and sends an event, a bar, a
// hidden panel and a world object under a camera.
class ScriptRunnerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Input is shared by the whole process, so a press left by an earlier test must not reach
        // this one; TearDown clears it again.
        Input::Reset();
        GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
        Button& play = UIBuilder::CreateButton(canvas.transform(), "Play", "Play");
        RectTransform::Of(play.gameObject()).Place({0.5f, 0.5f}, {240, 90}, {0, 200});
        Text& label = UIBuilder::CreateLabel(canvas.transform(), "Count", "0");
        RectTransform::Of(label.gameObject()).Place({0.5f, 0.0f}, {300, 60}, {0, 80});
        // The label is captured by reference, so it must live as long as the button can be
        // clicked. Its text has to stay a whole number, because stoi throws on anything else.
        play.onClick.AddListener([&label] {
            label.text = std::to_string(std::stoi(label.text) + 1);
            UIEventBus::Send("Played");
        });
        GameObject& bar = UIBuilder::CreateNode(canvas.transform(), "Bar");
        RectTransform::Of(bar).Place({0.5f, 0.0f}, {400, 30}, {0, 160});
        // 0.25 has an exact binary form, so a script can compare the value with the text "0.25".
        bar.AddComponent<Slider>().SetValue(0.25f);
        UIBuilder::CreateNode(canvas.transform(), "Hidden").SetActive(false);
        Button& locked = UIBuilder::CreateButton(canvas.transform(), "Locked", "Locked");
        RectTransform::Of(locked.gameObject()).Place({0.5f, 1.0f}, {240, 90}, {0, -20});
        locked.interactable = false;

        GameObject& camera = GameObject::Create("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>();
        GameObject& puff = GameObject::Create("Puff");
        // The default camera shows 96 canvas units per world unit, which puts this object at (270
        // + 192, 480 + 288) = (462, 768).
        puff.transform().localPosition = {2, -3, 0};
        counter = &puff.AddComponent<TapCounter>();
    }
    void TearDown() override {
        Input::Reset();
        RuntimeTest::TearDown();
    }

    // Runs the script to its end (at most `maxFrames`) in a headless backend that draws.
    std::unique_ptr<ScriptRunner> Play(const std::string& text, int maxFrames = 1000) {
        Script script;
        std::string error;
        EXPECT_TRUE(Script::Parse(text, "test.pw", script, &error)) << error;
        // Destroys the previous backend before the next is built; assigning alone would construct
        // the new one while the old still existed.
        backend.reset();
        // The backend supplies the frame time and the callback steps the engine with it, so scene
        // and script advance together.
        backend = std::make_unique<HeadlessBackend>([](float dt) { Engine::Instance().Step(dt); }, true);
        EXPECT_TRUE(backend->IsReady(&error)) << error;
        auto runner = std::make_unique<ScriptRunner>(script, backend->Loop().MakeScriptHost([this](bool f) { focus.push_back(f); }));
        backend->Loop().SetScript(runner.get());
        // A script that never ends stops at the limit with Finished still false. The frame counter
        // keeps adding up over several calls to Play within a test.
        for (int i = 0; i < maxFrames && !runner->Finished(); ++i) {
            backend->RunFrame();
            ++frames;
        }
        // The loop holds only a plain pointer, and the runner passes to the caller while the
        // backend stays in the fixture, so the link is cut before returning.
        backend->Loop().SetScript(nullptr);
        return runner;
    }

    std::unique_ptr<HeadlessBackend> backend;
    TapCounter* counter = nullptr;
    // Focus changes in the order the script caused them: false for lost, true for gained.
    std::vector<bool> focus;
    int frames = 0;
};

TEST_F(ScriptRunnerTest, TapsAButtonByNameAndChecksWhatChanged) {
    TempDir dir;
    const std::string shot = dir.File("shots/home.png");
    // The second tap reaches the same button by its path, so the label counts to 2 and Played is
    // sent twice. Hidden can be found by name although it is inactive.
    auto runner = Play("# a comment line\n"
                       "expect text Count \"0\"\n"
                       "tap Play\n"
                       "tap Canvas/Play   # by path\n"
                       "expect text Count \"2\"\n"
                       "expect event Played\n"
                       "expect event Played\n"
                       "expect active Hidden false\n"
                       "expect active Play true\n"
                       "expect interactable Locked false\n"
                       "expect value Bar 0.25\n"
                       "tap Puff\n"
                       "focus lose\n"
                       "focus gain\n"
                       "screenshot " + shot + "\n");
    EXPECT_FALSE(runner->Failed()) << runner->Failure();
    EXPECT_TRUE(runner->Finished());
    EXPECT_FALSE(runner->Quit());
    EXPECT_EQ(counter->taps, 1) << "a world object is tapped through the camera";
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    RasterImage image;
    std::string error;
    ASSERT_TRUE(PngFile::Read(shot, image, &error)) << error;
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
}

TEST_F(ScriptRunnerTest, FailedExpectationsSayWhereWhatWasExpectedAndWhatWasFound) {
    struct Case {
        std::string script;
        std::string message;
    };
    // The cases share one scene. The first taps Play once and stops at its failed second line,
    // which is why it finds "1". That tap also sent Played, yet a later case reports no events, so
    // every run begins with an empty event record.
    const std::vector<Case> cases{
        {"tap Play\nexpect text Count \"5\"\ntap Play\n", "test.pw:2: expect text Count \"5\": expected text \"5\", found \"1\""},
        {"expect active Hidden true\n", "test.pw:1: expect active Hidden true: expected active true, found false"},
        {"expect value Bar 0.5\n", "expected value 0.5, found 0.25"},
        {"expect event Played\n", "expected event \"Played\", found no events"},
        {"expect opened https://a.example\n", "expected opened \"https://a.example\", found nothing opened"},
        {"tap Nowhere\n", "test.pw:1: tap Nowhere: no object named 'Nowhere' is loaded"},
        {"tap Hidden\n", "'Hidden' is not active"},
        {"expect interactable Count true\n", "found no button or slider on 'Count'"},
        {"release\n", "no pointer is pressed"},
    };
    for (const Case& c : cases) {
        auto runner = Play(c.script);
        EXPECT_TRUE(runner->Failed()) << c.script;
        // Only a part of the message is matched, so a case may leave out the position and the
        // command text.
        EXPECT_NE(runner->Failure().find(c.message), std::string::npos) << runner->Failure();
    }
}

TEST_F(ScriptRunnerTest, TimedCommandsTakeTheirFramesAtTheFixedFrameTime) {
    // The fixed rate is 60 frames a second: half a second of holding is 30 frames and a quarter
    // second of dragging 15, each with one more frame for the press and one for the release.
    auto runner = Play("wait 1\nframes 10\nhold Play 0.5\ndrag 10 10 100 100 0.25\nkey back\n");
    EXPECT_FALSE(runner->Failed()) << runner->Failure();
    // wait 60 + frames 10 + hold (down, 30 held, up) + drag (down, 15 moves, up) + key 1
    EXPECT_EQ(frames, 60 + 10 + 32 + 17 + 1);
    EXPECT_EQ(Input::TouchCount(), 0) << "every press is released";
}

TEST_F(ScriptRunnerTest, PressAndReleaseSpanTheWaitBetweenThem) {
    // The click is counted on release, so the label still reads "0" after the wait. The last line
    // would fail if it ran, which shows that quit ends the script.
    auto runner = Play("press Play\nwait 0.2\nexpect text Count \"0\"\nrelease\nexpect text Count \"1\"\nquit\nexpect text Count \"9\"\n");
    EXPECT_FALSE(runner->Failed()) << runner->Failure();
    EXPECT_TRUE(runner->Quit()) << "lines after quit do not run";
    EXPECT_TRUE(Application::IsQuitting());
}

// A tap lands only where a player could tap: on what shows of its target on the canvas, in the
// middle of it; a target wholly off the canvas or scrolled out of its view is refused with where it is.
TEST_F(ScriptRunnerTest, TargetsAreTappedWhereTheyShowAndRefusedOffTheScreen) {
    GameObject& puff = counter->gameObject();
    // The collider gives the object bounds, from which the visible part and its middle can be
    // worked out.
    puff.AddComponent<BoxCollider2D>();
    GameObject& play = *SceneQuery::Find("Play");
    GameObject& view = UIBuilder::CreateNode(play.transform().parent()->gameObject().transform(), "View");
    RectTransform::Of(view).Place({0.5f, 0.5f}, {200, 200});
    view.AddComponent<ScrollRect>();
    // The offset runs down the canvas, so the row's centre is at 480 + 300 = 780 while the view
    // ends at 580. The row is on the canvas but outside its scroll view, which is a different
    // refusal.
    RectTransform::Of(UIBuilder::CreateNode(view.transform(), "Row")).Place({0.5f, 0.5f}, {100, 50}, {0, 300});
    // Returns an action for the table to run later. Position and turn are copied into it because
    // the arguments are gone by then; the object is held by reference.
    const auto world = [&puff](Vector3 at, float turn = 0.0f) {
        return [&puff, at, turn] {
            puff.transform().localPosition = at;
            puff.transform().SetLocalEulerAngles({0, 0, turn});
        };
    };
    const auto control = [&play](Vector2 at) { return [&play, at] { RectTransform::Of(play).Place({0.5f, 0.5f}, {240, 90}, at); }; };
    struct Case {
        const char* what;
        std::string target;
        std::function<void()> place;
        std::string problem;  // none: tapped at `tap`
        Vector2 tap;
    };
    // The camera shows 96 canvas units a world unit, its centre at the canvas's (270, 480); the puff
    // is a box a world unit wide.
    const std::vector<Case> cases{
        {"world object on the screen", "Puff", world({2, -3, 0}), "", {462, 768}},
        {"world object off the left edge", "Puff", world({-3.5f, 0, 0}), "'Puff' is off the screen at (-66, 480)", {}},
        {"world object off the right edge", "Puff", world({3.5f, 0, 0}), "'Puff' is off the screen at (606, 480)", {}},
        {"world object off the top edge", "Puff", world({0, 5.6f, 0}), "'Puff' is off the screen at (270, -58)", {}},
        {"world object off the bottom edge", "Puff", world({0, -5.6f, 0}), "'Puff' is off the screen at (270, 1018)", {}},
        {"world object partly on the screen", "Puff", world({3, 0, 0}), "", {525, 480}},
        {"turned world object with a corner of its bounds on the screen", "Puff", world({3.3125f, 5.5f, 0}, 45),
         "'Puff' is partly off the screen at (588, -48), and the middle of what shows misses it", {}},
        {"control off the right edge", "Play", control({400, 0}), "'Play' is off the screen at (670, 480)", {}},
        {"control partly on the screen", "Play", control({300, 0}), "", {495, 480}},
        {"control scrolled out of its view", "Row", [] {}, "'Row' is scrolled out of view at (270, 780)", {}},
    };
    // The physics world's boxes carry a thin skin, which widens their bounds by about a canvas unit.
    constexpr float kSkin = 1.0f;
    for (const Case& c : cases) {
        // No frame runs between the move and Locate, so Locate has to work from the position just
        // set and not from that of the last frame.
        c.place();
        Vector2 tap;
        EXPECT_EQ(ScriptRunner::Locate(c.target, tap), c.problem) << c.what;
        if (c.problem.empty()) {
            EXPECT_NEAR(tap.x, c.tap.x, kSkin) << c.what;
            EXPECT_NEAR(tap.y, c.tap.y, kSkin) << c.what;
        }
    }
}

TEST(ScriptParseTest, MistakesAreReportedWithTheirLineBeforeAnythingRuns) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases{
        {"tap\n", "a.pw:1: use: tap NAME or tap X Y"},
        {"frames 1\njump 3\n", "a.pw:2: unknown command 'jump'"},
        {"wait -1\n", "SECONDS must be a number of 0 or more, not '-1'"},
        {"wait soon\n", "not 'soon'"},
        {"frames 2.5\n", "use: frames N"},
        {"drag 1 2 3 4\n", "use: drag X1 Y1 X2 Y2 SECONDS"},
        {"tap 10 y\n", "Y must be a number, not 'y'"},
        {"expect active A yes\n", "expected true or false, not 'yes'"},
        {"expect colour A red\n", "unknown expectation 'colour'"},
        {"expect text A \"open\n", "a.pw:1: a quoted text is not closed"},
        {"key home\n", "use: key back"},
        {"focus away\n", "use: focus lose or focus gain"},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(Script::Parse(c.text, "a.pw", script, &error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "for " << c.text << " got: " << error;
    }
    Script script;
    std::string error;
    ASSERT_TRUE(Script::Parse("  # only comments\n\ntap \"Big Button\"  # quoted\nexpect text T \"say \\\"hi\\\"\"\r\n", "a.pw",
                              script, &error)) << error;
    ASSERT_EQ(script.Commands().size(), 2u);
    EXPECT_EQ(script.Commands()[0].target.name, "Big Button");
    EXPECT_EQ(script.Commands()[0].line, 3);
    EXPECT_EQ(script.Commands()[1].text, "say \"hi\"");
    EXPECT_FALSE(Script::Load("/nonexistent/x.pw", script, &error));
    EXPECT_NE(error.find("/nonexistent/x.pw"), std::string::npos);
}

TEST(ScriptLoadTest, OnlyAFileOfUtf8TextWithinTheLimitsLoads) {
    TempDir dir;
    const auto file = [&dir](const std::string& name, const std::string& text) {
        // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end
        // of this statement, so the file is complete before its path is returned.
        std::ofstream(dir.File(name), std::ios::binary) << text;
        return dir.File(name);
    };
    struct Case {
        std::string what;
        std::string path;
        // Empty when the script loads, with `commands` commands.
        std::string message;
        std::size_t commands = 0;
    };
    // The files are written while this table is built, before the first load. The size limit is
    // inclusive: exactly kMaxBytes of newlines load as zero commands, and one byte more fails. The
    // endless device never reaches an end, so reading has to stop at the limit. The NUL case
    // passes its length, 15, since a plain literal would end at the NUL, and the byte-order mark
    // is a separate literal so that the "f" after it is not read as a hex digit.
    const std::vector<Case> cases{
        {"an endless device", "/dev/zero", "the script /dev/zero is larger than 1048576 bytes"},
        {"a file over the limit", file("big.pw", std::string(Script::kMaxBytes + 1, '\n')), "big.pw is larger than 1048576 bytes"},
        {"a file at the limit", file("full.pw", std::string(Script::kMaxBytes, '\n')), ""},
        {"a folder", dir.Path(), "the script " + dir.Path() + " is a folder, not a file"},
        {"a byte-order mark", file("bom.pw", "\xEF\xBB\xBF" "frames 2\nquit\n"), "", 2},
        {"UTF-8 text", file("utf8.pw", "tap \"Caf\xC3\xA9\"\n"), "", 1},
        {"Latin-1 text", file("latin1.pw", "frames 1\ntap \"Caf\xE9\"\n"), "latin1.pw:2: the line is not UTF-8 text"},
        {"a NUL byte", file("nul.pw", std::string("frames 1\nquit\0\n", 15)), "nul.pw:2: the line holds a NUL byte"},
        {"a line over the limit", file("long.pw", "tap \"" + std::string(Script::kMaxLineBytes, 'x') + "\"\n"),
         "long.pw:1: the line is longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        const bool loaded = Script::Load(c.path, script, &error);
        if (c.message.empty()) {
            EXPECT_TRUE(loaded) << c.what << ": " << error;
            EXPECT_EQ(script.Commands().size(), c.commands) << c.what;
        } else {
            EXPECT_FALSE(loaded) << c.what;
            EXPECT_NE(error.find(c.message), std::string::npos) << c.what << " got: " << error;
        }
    }
    Script script;
    std::string error;
    // The table checked only the number of commands; loading again shows that the first one was
    // read as a frames command.
    ASSERT_TRUE(Script::Load(dir.File("bom.pw"), script, &error)) << error;
    EXPECT_EQ(script.Commands()[0].op, ScriptOp::Frames) << "the mark is not part of the first command";
}
