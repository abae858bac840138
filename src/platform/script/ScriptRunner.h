#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/script/Script.h"
#include "platform/script/ScriptHost.h"

namespace pw {

class GameObject;

// Plays a script against the live game, a frame at a time. The backend calls BeforeFrame before the
// frame's step (pointer and key input of the commands land in that frame) and AfterFrame once the
// frame is drawn. Expectations are checked between frames; the first failure stops the script.
class ScriptRunner final {
public:
    ScriptRunner(Script script, ScriptHost host);

    // `frameSeconds` is the unscaled duration of the frame about to run.
    void BeforeFrame(float frameSeconds);
    void AfterFrame();

    bool Finished() const { return finished_; }
    bool Failed() const { return !failure_.empty(); }
    // "<file>:<line>: <command>: <what was expected and what was found>".
    const std::string& Failure() const { return failure_; }
    // Whether the script ended with a quit command (not just by running out of lines).
    bool Quit() const { return quit_; }

    // Where a tap on the named object lands on the canvas (the middle of what shows of a control, or
    // of a world object's collider under the camera), or why it cannot land, such as its being off
    // the screen: empty when it can. A driver outside the game (a browser's touches) aims with it.
    static std::string Locate(const std::string& name, Vector2& out);

    // Events from this place in the UI event bus's list on count for `expect event`, so a script
    // played in pieces (a browser's touches between them) expects what the touches caused.
    std::size_t EventCursor() const { return eventCursor_; }
    void CountEventsFrom(std::size_t cursor) { eventCursor_ = cursor; }

private:
    enum class Phase { Idle, Down, Holding, Dragging, Up, Waiting, Frames, Shot };

    void Start(const ScriptCommand& cmd);
    bool Resolve(const ScriptTarget& target, Vector2& out);
    void Expect(const ScriptCommand& cmd);
    // `wanted` next in `list` from `cursor` (or anywhere after it with `skipOthers`); the cursor then
    // moves past it. `none` names an empty rest in the failure.
    void ExpectNext(const std::vector<std::string>& list, std::size_t& cursor, bool skipOthers, const char* what,
                    const char* none, const std::string& wanted);
    void Fail(const std::string& what);
    GameObject* Require(const std::string& name);
    void StepAction(float frameSeconds);

    Script script_;
    ScriptHost host_;
    std::size_t next_ = 0;
    const ScriptCommand* current_ = nullptr;
    Phase phase_ = Phase::Idle;
    Vector2 from_;
    Vector2 to_;
    Vector2 pressedAt_;
    bool pressed_ = false;
    double remaining_ = 0.0;
    double duration_ = 0.0;
    long long framesLeft_ = 0;
    std::string shotPath_;
    std::size_t eventCursor_ = 0;
    std::size_t openedCursor_ = 0;
    bool finished_ = false;
    bool quit_ = false;
    std::string failure_;
};

} // namespace pw
