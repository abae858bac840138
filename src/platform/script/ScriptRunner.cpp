/*
 * Plays the commands of a script across the frames of the running game. BeforeFrame starts
 * commands until one needs frames, then StepAction pushes that frame's share of input or counts
 * down its time; AfterFrame ends the script or saves a screenshot once the frame is drawn. The
 * phase carries a command from one frame to the next, and Idle means the next command may start. A
 * failed lookup or expectation goes through Fail, which keeps the message and finishes the script.
 * BeforeFrame and AfterFrame must be called in turn, once a frame.
 */
#include "platform/script/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "platform/gfx/Camera.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/gfx/PngFile.h"
#include "platform/input/Input.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/script/SceneQuery.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITree.h"

namespace pw {
namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }
std::string Bool(bool b) { return b ? "true" : "false"; }

// Streams print six significant digits and no padding zeros, so 0.5 reads "0.5" in a message.
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The whole canvas, which the main camera's view fills.
constexpr Rect kCanvas{0.0f, 0.0f, Canvas::kReferenceSize.x, Canvas::kReferenceSize.y};

// Rectangles that merely touch share a part of no width or height, which does not count as
// showing.
bool Shows(const Rect& r) { return r.w > 0.0f && r.h > 0.0f; }
Vector2 Middle(const Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }
std::string Point(Vector2 p) {
    std::ostringstream out;
    out << '(' << std::lround(p.x) << ", " << std::lround(p.y) << ')';
    return out.str();
}

bool UnderCanvas(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return true;
    }
    return false;
}

// Remaining time counts down by whole frames; half a frame of slack keeps 1 s at 60 fps 60 frames.
bool TimeLeft(double remaining, float frameSeconds) { return remaining > frameSeconds * 0.5; }

} // namespace

ScriptRunner::ScriptRunner(Script script, ScriptHost host) : script_(std::move(script)), host_(std::move(host)) {
    // Only events sent from here on count.
    eventCursor_ = UIEventBus::Sent().size();
    openedCursor_ = Application::OpenedUrls().size();
}

// Needs a started command, as the message quotes its line and source: `smoke.pw:12: tap Play: no
// object named 'Play' is loaded`. Setting finished_ keeps BeforeFrame from starting or stepping
// anything more.
void ScriptRunner::Fail(const std::string& what) {
    failure_ = script_.Origin() + ":" + std::to_string(current_->line) + ": " + current_->source + ": " + what;
    finished_ = true;
    phase_ = Phase::Idle;
}

GameObject* ScriptRunner::Require(const std::string& name) {
    GameObject* object = SceneQuery::Find(name);
    if (!object) Fail("no object named '" + name + "' is loaded");
    return object;
}

// Points are taken as written, without a check against the canvas; names go through Locate, whose
// problem becomes the script's failure.
bool ScriptRunner::Resolve(const ScriptTarget& target, Vector2& out) {
    if (target.IsPoint()) {
        out = target.point;
        return true;
    }
    const std::string problem = Locate(target.name, out);
    if (!problem.empty()) Fail(problem);
    return problem.empty();
}

// Returns the problem instead of calling Fail, since it is static and also serves callers without
// a runner. Controls are tried first, then world objects under the camera.
std::string ScriptRunner::Locate(const std::string& name, Vector2& out) {
    GameObject* object = SceneQuery::Find(name);
    if (!object) return "no object named '" + name + "' is loaded";
    if (!object->activeInHierarchy()) return "'" + name + "' is not active";
    // A player taps what shows: the part of the target on the canvas (and inside the scroll views
    // around a control), at its middle.
    Rect shown;
    if (UIRoot::ScreenRectOf(*object, shown)) {
        out = Middle(shown);
        return "";
    }
    UINode node;
    if (object->GetComponent<RectTransform>() && UITree::Find(*object, node)) {
        // No visible part was found, so the control's full rectangle tells why. If it overlaps the
        // canvas, something around it hides it; one starting at x 600 on a canvas 540 wide is off
        // the screen.
        const bool onCanvas = Shows(IntersectRects(node.rect, kCanvas));
        return "'" + name + "' is " + (onCanvas ? "scrolled out of view" : "off the screen") + " at " + Point(Middle(node.rect));
    }
    // Without this stop a canvas object that has no node would be projected through the camera
    // like a world object and get a meaningless point.
    if (UnderCanvas(*object)) return "'" + name + "' is not shown on screen";
    const Camera* camera = Camera::main();
    if (!camera) return "'" + name + "' is a world object, but the screen has no camera";
    // The camera's view fills the canvas. A world object takes taps on its collider, so it is tapped
    // in the middle of the collider's part on the canvas, if that lands on it (a turned box's corner
    // may leave it out).
    const Vector3 centre = camera->WorldToScreenPoint(object->transform().position());
    const std::string offScreen = "'" + name + "' is off the screen at " + Point({centre.x, centre.y});
    const Collider2D* collider = object->GetComponent<Collider2D>();
    Vector2 min;
    Vector2 max;
    if (collider && collider->enabled()) Physics2D::Instance().Sync();
    // With no usable collider bounds the aim is the object's own position, which must lie on the
    // canvas.
    if (!collider || !collider->enabled() || !collider->Bounds(min, max)) {
        out = {centre.x, centre.y};
        return kCanvas.Contains(out) ? "" : offScreen;
    }
    const Vector3 a = camera->WorldToScreenPoint({min.x, min.y, 0.0f});
    const Vector3 b = camera->WorldToScreenPoint({max.x, max.y, 0.0f});
    // Projection can swap which corner has the smaller coordinate, as canvas y grows downwards.
    // Corners at (100, 300) and (180, 220) become x 100, y 220, width 80, height 80.
    const Rect bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    const Rect visible = IntersectRects(bounds, kCanvas);
    if (!Shows(visible)) return offScreen;
    // Bounds from x 500 to 620 on a canvas 540 wide show from 500 to 540, so the aim is x 520. It
    // is taken back to the world to test it against the collider's real shape.
    out = Middle(visible);
    const Vector3 world = camera->ScreenToWorldPoint({out.x, out.y, 0.0f});
    if (collider->OverlapPoint({world.x, world.y})) return "";
    return "'" + name + "' is partly off the screen at " + Point({centre.x, centre.y}) + ", and the middle of what shows misses it";
}

// The cursor moves on a match alone. With events A, B, C and the cursor at 0, expecting B skips A
// and leaves the cursor at 2, so a later `expect event A` needs a new A. Without skipOthers,
// expecting B would fail at A.
void ScriptRunner::ExpectNext(const std::vector<std::string>& list, std::size_t& cursor, bool skipOthers, const char* what,
                              const char* none, const std::string& wanted) {
    for (std::size_t i = cursor; i < list.size(); ++i) {
        if (list[i] == wanted) {
            cursor = i + 1;
            return;
        }
        if (!skipOthers) break;
    }
    std::string seen;
    // Lists everything from the cursor on, not just the entry that failed to match.
    for (std::size_t i = cursor; i < list.size(); ++i) seen += (seen.empty() ? "" : ", ") + Quote(list[i]);
    Fail(std::string("expected ") + what + " " + Quote(wanted) + ", found " + (seen.empty() ? none : seen));
}

void ScriptRunner::Expect(const ScriptCommand& cmd) {
    // Handled before Require, because these two expectations carry no object name.
    if (cmd.op == ScriptOp::ExpectEvent) return ExpectNext(UIEventBus::Sent(), eventCursor_, true, "event", "no events", cmd.text);
    if (cmd.op == ScriptOp::ExpectOpened) {
        return ExpectNext(Application::OpenedUrls(), openedCursor_, false, "opened", "nothing opened", cmd.text);
    }
    GameObject* object = Require(cmd.target.name);
    if (!object) return;
    switch (cmd.op) {
    case ScriptOp::ExpectActive:
        if (object->activeInHierarchy() != cmd.flag) {
            Fail("expected active " + Bool(cmd.flag) + ", found " + Bool(object->activeInHierarchy()));
        }
        break;
    case ScriptOp::ExpectText: {
        const Text* text = object->GetComponent<Text>();
        // The object's own label wins; otherwise one below it is used, so a button can be named
        // for the caption it holds.
        if (!text) text = object->GetComponentInChildren<Text>(true);
        if (!text) Fail("expected text " + Quote(cmd.text) + ", found no text label on '" + cmd.target.name + "'");
        else if (text->text != cmd.text) Fail("expected text " + Quote(cmd.text) + ", found " + Quote(text->text));
        break;
    }
    case ScriptOp::ExpectInteractable: {
        bool found = false;
        if (const Button* b = object->GetComponent<Button>()) found = b->interactable;
        else if (const Slider* s = object->GetComponent<Slider>()) found = s->interactable;
        else {
            Fail("expected interactable " + Bool(cmd.flag) + ", found no button or slider on '" + cmd.target.name + "'");
            break;
        }
        if (found != cmd.flag) Fail("expected interactable " + Bool(cmd.flag) + ", found " + Bool(found));
        break;
    }
    case ScriptOp::ExpectValue: {
        double value = 0.0;
        // The slider is asked first, so an object that also has an image reports the slider's
        // value.
        if (const Slider* s = object->GetComponent<Slider>()) value = s->value();
        else if (const Image* i = object->GetComponent<Image>()) value = i->fillAmount;
        else {
            Fail("expected value " + Number(cmd.number) + ", found no slider, bar or image on '" + cmd.target.name + "'");
            break;
        }
        // The tolerance grows with the expected number but never drops below 0.0001: 0.5 allows
        // 0.0001, 200 allows 0.02.
        if (std::fabs(value - cmd.number) > 1e-4 * std::max(1.0, std::fabs(cmd.number))) {
            Fail("expected value " + Number(cmd.number) + ", found " + Number(value));
        }
        break;
    }
    default:
        break;
    }
}

// Prepares a command and sets the phase that plays it. A command that leaves the phase Idle, such
// as an expectation or a focus change, is done on return, and the next may start before the same
// frame.
void ScriptRunner::Start(const ScriptCommand& cmd) {
    // Points into the runner's own script, whose commands must stay unchanged while it plays; Fail
    // and StepAction read through it later.
    current_ = &cmd;
    switch (cmd.op) {
    case ScriptOp::Tap:
    case ScriptOp::Press:
    case ScriptOp::Hold:
        if (!Resolve(cmd.target, from_)) return;
        to_ = from_;
        phase_ = Phase::Down;
        remaining_ = cmd.op == ScriptOp::Hold ? cmd.seconds : 0.0;
        break;
    case ScriptOp::Drag:
        from_ = cmd.target.point;
        to_ = cmd.to;
        // remaining_ counts down while duration_ keeps the full time, which StepAction needs to
        // work out how far the drag has come.
        duration_ = remaining_ = cmd.seconds;
        phase_ = Phase::Down;
        break;
    case ScriptOp::Release:
        if (!pressed_) {
            Fail("no pointer is pressed");
            return;
        }
        // StepAction lifts the pointer at to_, so it is set to where the pointer was last pushed.
        from_ = to_ = pressedAt_;
        phase_ = Phase::Up;
        break;
    case ScriptOp::Wait:
        remaining_ = cmd.seconds;
        phase_ = Phase::Waiting;
        break;
    case ScriptOp::Frames:
        framesLeft_ = cmd.count;
        phase_ = Phase::Frames;
        break;
    case ScriptOp::KeyBack:
        Input::PushKey(Key::Back);
        // The key is already pushed; waiting one frame lets the game run with it before the next
        // command starts.
        framesLeft_ = 1;
        phase_ = Phase::Frames;
        break;
    case ScriptOp::FocusLose:
    case ScriptOp::FocusGain:
        if (!host_.setFocus) Fail("this run cannot change focus");
        else host_.setFocus(cmd.op == ScriptOp::FocusGain);
        break;
    case ScriptOp::Screenshot:
        if (!host_.readFrame) {
            Fail("this run draws nothing, so there is nothing to take a picture of");
            return;
        }
        shotPath_ = cmd.text;
        // Asked before the frame is drawn; AfterFrame reads the pixels. A host may leave this
        // request out, but not readFrame.
        if (host_.captureNextFrame) host_.captureNextFrame();
        phase_ = Phase::Shot;
        break;
    case ScriptOp::Quit:
        quit_ = true;
        finished_ = true;
        Application::Quit();
        break;
    default:
        Expect(cmd);
        break;
    }
}

// Plays one frame's share of the current command. A tap takes two frames, Down in the first and Up
// in the second, so the game sees them apart.
void ScriptRunner::StepAction(float frameSeconds) {
    switch (phase_) {
    case Phase::Down:
        Input::Push({0, PointerPhase::Down, from_});
        // Set for taps, holds and drags as well; after `press` it stays true until `release` plays
        // its Up.
        pressed_ = true;
        pressedAt_ = from_;
        if (current_->op == ScriptOp::Press) phase_ = Phase::Idle;
        else if (current_->op == ScriptOp::Drag) phase_ = Phase::Dragging;
        else if (current_->op == ScriptOp::Hold && TimeLeft(remaining_, frameSeconds)) phase_ = Phase::Holding;
        else phase_ = Phase::Up;
        break;
    case Phase::Holding:
        remaining_ -= frameSeconds;
        if (!TimeLeft(remaining_, frameSeconds)) phase_ = Phase::Up;
        break;
    case Phase::Dragging: {
        remaining_ -= frameSeconds;
        const bool last = !TimeLeft(remaining_, frameSeconds);
        // `drag 0 0 90 0 0.05` at 60 fps moves to about x 30, 60 and 90 in the three frames after
        // Down, then lifts. The last step is exactly 1, so the pointer ends on the target despite
        // rounding, and a drag of 0 seconds never divides by zero.
        const float t = last || duration_ <= 0.0 ? 1.0f : static_cast<float>(1.0 - remaining_ / duration_);
        pressedAt_ = from_ + (to_ - from_) * t;
        Input::Push({0, PointerPhase::Move, pressedAt_});
        if (last) phase_ = Phase::Up;
        break;
    }
    case Phase::Up:
        Input::Push({0, PointerPhase::Up, to_});
        pressed_ = false;
        phase_ = Phase::Idle;
        break;
    case Phase::Waiting:
        remaining_ -= frameSeconds;
        if (!TimeLeft(remaining_, frameSeconds)) phase_ = Phase::Idle;
        break;
    case Phase::Frames:
        // The frame in which the command starts counts too, so `frames 3` covers this frame and
        // two more.
        if (--framesLeft_ <= 0) phase_ = Phase::Idle;
        break;
    case Phase::Shot:
    case Phase::Idle:
        break;
    }
}

void ScriptRunner::BeforeFrame(float frameSeconds) {
    // Commands that take no time run now; the first one that needs frames gets this frame.
    while (!finished_ && phase_ == Phase::Idle) {
        const auto& commands = script_.Commands();
        if (next_ >= commands.size()) {
            finished_ = true;
            return;
        }
        Start(commands[next_++]);
        // A wait of less than half a frame, or `frames 0` below, takes no frame at all; left in
        // its phase it would use up this one.
        if (phase_ == Phase::Waiting && !TimeLeft(remaining_, frameSeconds)) phase_ = Phase::Idle;
        if (phase_ == Phase::Frames && framesLeft_ <= 0) phase_ = Phase::Idle;
    }
    // The loop also ends when a command failed or quit, and then no input may follow.
    if (!finished_) StepAction(frameSeconds);
}

void ScriptRunner::AfterFrame() {
    // A script whose last command just took its last frame ends here, not a frame later.
    if (phase_ == Phase::Idle && next_ >= script_.Commands().size()) finished_ = true;
    if (phase_ != Phase::Shot) return;
    // Cleared first, so the command is over whether or not the picture can be saved.
    phase_ = Phase::Idle;
    RasterImage image;
    if (!host_.readFrame(image)) {
        Fail("the frame's pixels could not be read");
        return;
    }
    std::error_code ec;
    const std::filesystem::path path(shotPath_);
    // A bare file name has no folder to create. The error code is not looked at; the write below
    // reports its own failure.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::string error;
    if (!PngFile::Write(shotPath_, image, &error)) {
        Fail(error);
        return;
    }
    Debug::Log("Screenshot " + shotPath_ + " (" + std::to_string(image.width) + "x" + std::to_string(image.height) + ")");
    // The check at the top saw the Shot phase and passed over it, so a script ending in a
    // screenshot is finished here.
    if (next_ >= script_.Commands().size()) finished_ = true;
}

} // namespace pw
