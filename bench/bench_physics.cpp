// One physics step (Simulate + DispatchContacts) of a level-sized scene: 100 colliders, of
// which 20 are dynamic bodies being thrown about, 10 are moved by code every step and 10 are
// trigger zones the bodies pass through.
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

// A step is 0.02 s of game time; physics should take a sliver of a 16.7 ms frame.
constexpr double kStepBudgetNs = 20000.0;

struct TriggerCounter : pw::Component {
    int hits = 0;
    void OnTriggerEnter(pw::Collider&) override { ++hits; }
    void OnTriggerExit(pw::Collider&) override { ++hits; }
};

class Scene {
public:
    Scene() {
        pw::Log::SetEcho(false);
        // 60 static boxes: a floor of tiles and walls around it.
        for (int i = 0; i < 50; ++i) Box({float(i % 10) * 4 - 18, -0.5f, float(i / 10) * 4 - 8}, {4, 1, 4}, false);
        for (int i = 0; i < 10; ++i) Box({i < 5 ? -21.0f : 21.0f, 2, float(i % 5) * 4 - 8}, {1, 4, 4}, false);
        // 10 trigger zones over the floor.
        for (int i = 0; i < 10; ++i)
            Box({float(i) * 4 - 18, 1, 0}, {3, 2, 3}, true)->gameObject()->AddComponent<TriggerCounter>();
        // 10 solid blocks moved by code (like doors and lifts), no body.
        for (int i = 0; i < 10; ++i) movers_.push_back(Box({float(i) * 4 - 18, 1, 6}, {1, 1, 1}, false)->transform());
        // 20 dynamic balls.
        for (int i = 0; i < 20; ++i) {
            pw::GameObject* go = runtime_.CreateObject("ball");
            go->transform()->SetPosition({float(i % 10) * 4 - 18, 2 + float(i / 10), -4});
            go->AddComponent<pw::SphereCollider>(0.5f);
            balls_.push_back(go->AddComponent<pw::Rigidbody>());
        }
        for (int i = 0; i < 100; ++i) Step();
    }

    void Step() {
        ++step_;
        float phase = float(step_) * 0.02f;
        for (size_t i = 0; i < movers_.size(); ++i)
            movers_[i]->SetPosition({float(i) * 4 - 18, 1 + 0.5f * std::sin(phase + float(i)), 6});
        // Game code throws a few balls every step, so bodies never settle.
        pw::Rigidbody* b = balls_[size_t(step_) % balls_.size()];
        if (b->velocity().SqrMagnitude() < 1.0f)
            b->SetVelocity({pw::Random::Float(-3, 3), pw::Random::Float(3, 6), pw::Random::Float(-3, 3)});
        runtime_.physics().Simulate(pw::Runtime::kFixedStep);
        runtime_.physics().DispatchContacts();
    }

    pw::PhysicsWorld& physics() { return runtime_.physics(); }

private:
    pw::BoxCollider* Box(const pw::Vec3& pos, const pw::Vec3& size, bool trigger) {
        pw::GameObject* go = runtime_.CreateObject("box");
        go->transform()->SetPosition(pos);
        auto* box = go->AddComponent<pw::BoxCollider>(size);
        box->SetTrigger(trigger);
        return box;
    }

    pw::FrameLoop runtime_;
    std::vector<pw::Transform*> movers_;
    std::vector<pw::Rigidbody*> balls_;
    int step_ = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    Scene scene;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.Step();
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["colliders"] = double(scene.physics().colliderCount());
    state.counters["step_us"] = ns / double(state.iterations()) / 1000.0;
    state.counters["budget_share"] = ns / double(state.iterations()) / kStepBudgetNs;
}
BENCHMARK(BM_PhysicsStep);

}  // namespace

BENCHMARK_MAIN();
