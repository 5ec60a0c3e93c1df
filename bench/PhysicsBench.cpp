// Cost of the physics queries the drag and drop make (a circle of radius 0.1
// under the finger, a ray straight down) as the room holds more colliders.
#include <benchmark/benchmark.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Engine.h"
#include "platform/physics/Physics2D.h"

using namespace engine;

namespace {

// N unit boxes on a grid of 1.5 units, 20 to a row, under one parent like a room.
void MakeRoom(int n) {
    Engine::Reset();
    Physics2D::Install();
    GameObject* room = GameObject::Create("Room");
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("Item" + std::to_string(i), room);
        go->SetLocalPosition({static_cast<float>(i % 20) * 1.5f, static_cast<float>(i / 20) * 1.5f, 0});
        go->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    }
    Physics2D::SyncTransforms();
}

void BM_OverlapCircle(benchmark::State& state) {
    MakeRoom(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics2D::OverlapCircleAll({x, 0.2f}, 0.1f));
        x = x > 28 ? 0 : x + 0.37f;
    }
    Engine::Reset();
}
BENCHMARK(BM_OverlapCircle)->Arg(10)->Arg(100)->Arg(1000);

void BM_RaycastDown(benchmark::State& state) {
    MakeRoom(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics2D::RaycastAll({x, 80}, {0, -1}));
        x = x > 28 ? 0 : x + 0.37f;
    }
    Engine::Reset();
}
BENCHMARK(BM_RaycastDown)->Arg(10)->Arg(100)->Arg(1000);

// A query right after one item moved: the sync finds and refits just that one.
void BM_OverlapAfterMove(benchmark::State& state) {
    MakeRoom(static_cast<int>(state.range(0)));
    GameObject* held = GameObject::FindByPath("Room/Item0");
    float x = 0;
    for (auto _ : state) {
        held->SetLocalPosition({x, 0, 0});
        benchmark::DoNotOptimize(Physics2D::OverlapCircleAll({x, 0.2f}, 0.1f));
        x = x > 28 ? 0 : x + 0.37f;
    }
    Engine::Reset();
}
BENCHMARK(BM_OverlapAfterMove)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

