// One frame of the first room of the build (build index 1 of assets/build.json,
// named from the build list so it follows the game), with everything a frame
// does but the pixels: the engine frame (physics, input, updates, timers,
// tweens, animation, destruction) and the frame's draw list, built and sorted.
// The room is settled before measuring (BenchRoom.h: SettleRoom): its first-frame
// steps are done and the opening cover has faded, so what is measured is the room
// as the child plays in it. `items` counts the draw list's items, `settled_s`
// the frame time the room took to settle.
#include <benchmark/benchmark.h>

#include "BenchRoom.h"
#include "ItemRoom.h"
#include "platform/base/Log.h"

namespace {

bool StartFirstRoom(benchmark::State& state) {
    bench::StartEngine();
    double settled = 0;
    if (!bench::SettleRoom(bench::FirstRoomIndex(), &settled)) {
        state.SkipWithError(("cannot load the first room \"" + bench::FirstRoomName() + "\"").c_str());
        return false;
    }
    state.SetLabel(bench::FirstRoomName());
    engine::DrawList list;
    bench::BuildFrame(list);
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["settled_s"] = settled;
    return true;
}

// The engine frame alone.
void BM_FirstRoomEngineFrame(benchmark::State& state) {
    if (!StartFirstRoom(state)) return;
    for (auto _ : state) engine::Engine::Frame(bench::kFrame);
    engine::Engine::Reset();
}
BENCHMARK(BM_FirstRoomEngineFrame)->Unit(benchmark::kMicrosecond);

// The engine frame and the draw list of the world and the UI.
void BM_FirstRoomFrame(benchmark::State& state) {
    if (!StartFirstRoom(state)) return;
    engine::DrawList list;
    for (auto _ : state) {
        engine::Engine::Frame(bench::kFrame);
        bench::BuildFrame(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_FirstRoomFrame)->Unit(benchmark::kMicrosecond);

// The draw list alone, the room standing still.
void BM_FirstRoomDrawList(benchmark::State& state) {
    if (!StartFirstRoom(state)) return;
    engine::DrawList list;
    for (auto _ : state) {
        bench::BuildFrame(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_FirstRoomDrawList)->Unit(benchmark::kMicrosecond);

// An idle engine frame (nothing touched, nothing moving) of a room of N loose
// items (bench/ItemRoom.h): what a still room costs per frame as it fills.
void BM_IdleRoomFrame(benchmark::State& state) {
    bench::ItemRoom room(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::Engine::Frame(bench::kFrame);
    engine::Engine::Reset();
}
BENCHMARK(BM_IdleRoomFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
