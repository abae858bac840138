/*
 * Times one engine step over a scene of many small objects under one root. Half the load is
 * components with a trivial Update, the other half coroutines that wait for the next frame, so the
 * figure shows the engine's own dispatch cost rather than game work.
 */
#include <benchmark/benchmark.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Task.h"

namespace {

class Spinner final : public pw::ComponentOf<Spinner> {
public:
    float angle = 0.0f;
    void Update() override { angle += 90.0f * 0.016f; }
};

class Waiter final : public pw::ComponentOf<Waiter> {
public:
    int ticks = 0;
    // Never finishes by itself: it counts a tick, then suspends, so the number of running tasks
    // stays constant while the steps are timed.
    pw::Task Loop() {
        for (;;) {
            ++ticks;
            co_await pw::NextFrame{};
        }
    }
};

// The frame cost of a busy screen: 10,000 updating components and 1,000 running frame tasks.
// Goal: under 1 ms a frame.
void BM_FrameWithComponentsAndTasks(benchmark::State& state) {
    // The engine is a shared instance, so it is reset before and after the run to keep objects
    // from one benchmark out of another.
    pw::Engine::Instance().Reset();
    const int components = static_cast<int>(state.range(0));
    const int tasks = static_cast<int>(state.range(1));
    pw::GameObject& root = pw::GameObject::Create("Root");
    for (int i = 0; i < components; ++i) {
        pw::GameObject::Create("Spinner", &root.transform()).AddComponent<Spinner>();
    }
    for (int i = 0; i < tasks; ++i) {
        auto& w = pw::GameObject::Create("Waiter", &root.transform()).AddComponent<Waiter>();
        w.StartCoroutine(w.Loop());
    }
    for (auto _ : state) pw::Engine::Instance().Step(1.0f / 60.0f);
    state.counters["components"] = components;
    state.counters["tasks"] = tasks;
    pw::Engine::Instance().Reset();
}
BENCHMARK(BM_FrameWithComponentsAndTasks)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

} // namespace
