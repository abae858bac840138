#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace pw {

class Component;
class TaskScheduler;

// What a suspended frame task waits for. Checked once per frame, after LateUpdate.
struct TaskState {
    std::coroutine_handle<> coroutine;
    std::weak_ptr<Component> owner;
    std::function<bool()> ready;
    std::shared_ptr<TaskState> child;
    bool done = false;
    bool stopped = false;

    ~TaskState();
};

// A frame task: a coroutine that runs its first step at once when started and then resumes on
// later frames. `co_await` one of the awaitables below, or another Task (which then runs to its end
// while this one waits).
class Task final {
public:
    struct promise_type {
        // Owned by the TaskState, which owns this frame; a shared_ptr here would keep both alive forever.
        TaskState* state = nullptr;
        Task get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();
    };

    Task() = default;
    explicit Task(std::shared_ptr<TaskState> state) : state_(std::move(state)) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    const std::shared_ptr<TaskState>& State() const { return state_; }

    // Awaiting a task starts it as a child of the awaiting task's owner.
    bool await_ready() const noexcept { return !state_ || state_->done; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<TaskState> state_;
};

// Handle of a running task, for stopping it. Reads as not running once the task ended or stopped.
class TaskHandle final {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<TaskState> state_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time (it stands still while the game is paused).
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};

// Waits real seconds, ignoring the time scale (UI animation while paused).
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};

// Waits until the predicate holds; it is first checked on the next frame.
// With GCC 12, name the awaitable when its predicate captures something with a destructor
// (`WaitUntil wait{[p] {...}}; co_await wait;`): that compiler destroys temporaries of a co_await
// expression twice.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};

} // namespace pw
