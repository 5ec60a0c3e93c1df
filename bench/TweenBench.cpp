// Cost of one frame of tweens: N running tweens (moves, rotations, colours)
// advanced one step. Measures Tween::Advance alone, without the rest of the frame.
#include <benchmark/benchmark.h>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/anim/Tween.h"

using namespace engine;

namespace {

void BM_AdvanceRunningTweens(benchmark::State& state) {
    Engine::Reset();
    Tween::Install();
    const int n = static_cast<int>(state.range(0));
    std::vector<engine::Color> colors(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        GameObject* g = GameObject::Create("Item");
        // Endless, so every tween is still running at every measured step.
        switch (i % 3) {
            case 0: Tween::MoveX(g, 5, 1).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tween::Rotate(g, {0, 0, 360}, 0.5f, RotateMode::FullTurns).SetLoops(-1); break;
            case 2: {
                engine::Color* c = &colors[static_cast<size_t>(i)];
                Tween::Color(g, [c] { return *c; }, [c](engine::Color v) { *c = v; }, {1, 0, 0, 1}, 1)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            }
        }
    }
    Tween::Advance(1.0f / 60, 1.0f / 60);  // first step reads the start values
    for (auto _ : state) Tween::Advance(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
}
BENCHMARK(BM_AdvanceRunningTweens)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

