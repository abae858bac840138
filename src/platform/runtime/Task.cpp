/*
 * Joins C++ coroutines to the frame scheduler. A TaskState owns the coroutine frame, and its
 * promise points back without owning. Each co_await that suspends stores a predicate in the
 * state's ready field, which the scheduler polls to decide when to resume.
 */
#include "platform/runtime/Task.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/TaskScheduler.h"
#include "platform/runtime/Time.h"

namespace pw {

TaskState::~TaskState() {
    // A null handle means the scheduler has already destroyed the finished frame; otherwise this
    // frees a task that never reached its end.
    if (coroutine) coroutine.destroy();
}

Task Task::promise_type::get_return_object() {
    auto shared = std::make_shared<TaskState>();
    shared->coroutine = std::coroutine_handle<promise_type>::from_promise(*this);
    state = shared.get();
    return Task(std::move(shared));
}

std::suspend_always Task::promise_type::final_suspend() noexcept {
    state->done = true;
    state->ready = nullptr;
    return {};
}

void Task::promise_type::unhandled_exception() {
    // Rethrowing recovers the exception's type for the log, and the error ends this task without
    // passing through resume into the scheduler.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("frame task: ") + e.what());
    } catch (...) {
        Debug::LogError("frame task: unknown error");
    }
    state->done = true;
}

bool Task::await_suspend(std::coroutine_handle<promise_type> parent) {
    TaskState* parentState = parent.promise().state;
    TaskScheduler::Instance().Start(state_, parentState->owner);
    // Start has already run the child's first step. If that finished it, returning false lets the
    // parent continue at once instead of losing a frame.
    if (state_->done) return false;
    auto child = state_;
    parentState->child = child;
    // A stopped child counts as finished too, or the parent would wait forever.
    parentState->ready = [child] { return child->done || child->stopped; };
    return true;
}

bool TaskHandle::IsRunning() const {
    const auto s = state_.lock();
    return s && !s->done && !s->stopped;
}

void TaskHandle::Stop() {
    if (const auto s = state_.lock()) s->stopped = true;
}

void NextFrame::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    // The frame is captured on suspension: a task awaiting in frame 7 becomes ready in frame 8.
    const auto frame = Time::FrameCount();
    h.promise().state->ready = [frame] { return Time::FrameCount() > frame; };
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    const double until = Time::TimeSinceStart() + seconds;
    h.promise().state->ready = [until] { return Time::TimeSinceStart() >= until; };
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    const double until = Time::UnscaledTimeSinceStart() + seconds;
    h.promise().state->ready = [until] { return Time::UnscaledTimeSinceStart() >= until; };
}

void WaitUntil::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    const auto frame = Time::FrameCount();
    // The frame test comes first, so the predicate isn't called during the frame that began the
    // wait.
    h.promise().state->ready = [frame, predicate = predicate] { return Time::FrameCount() > frame && predicate(); };
}

} // namespace pw
