// The drop of one item (Interactable::InteractedWith) and its depth sort
// (ChangeMySortingOrderAccordingToWorld) as the room holds more items: N = 10,
// 100, 1000 loose items on a floor (bench/ItemRoom.h). Each drop meets the same
// neighbours whatever N is, so the cost should hardly grow with N. The item is
// put back between iterations (not measured).
#include <benchmark/benchmark.h>

#include "ItemRoom.h"

namespace {

// Dropped on the floor where it stands: the ground is seen, the item depth-sorted.
void BM_DropOnFloor(benchmark::State& state) {
    bench::ItemRoom room(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        room.probe->InteractedWith();
        state.PauseTiming();
        room.ResetProbe();
        state.ResumeTiming();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_DropOnFloor)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Dropped onto the table's placing area: the nearest free point takes it (the
// move onto the point starts; it is cut short by the reset).
void BM_DropOnArea(benchmark::State& state) {
    bench::ItemRoom room(static_cast<int>(state.range(0)));
    const engine::Vector3 overArea = room.tableArea->gameObject().position();
    for (auto _ : state) {
        state.PauseTiming();
        room.probe->gameObject().SetPosition(overArea);
        state.ResumeTiming();
        room.probe->InteractedWith();
        state.PauseTiming();
        room.ResetProbe();
        state.ResumeTiming();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_DropOnArea)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The depth sort alone, the item standing among its neighbours.
void BM_DepthSort(benchmark::State& state) {
    bench::ItemRoom room(static_cast<int>(state.range(0)));
    for (auto _ : state) room.probe->ChangeMySortingOrderAccordingToWorld();
    engine::Engine::Reset();
}
BENCHMARK(BM_DepthSort)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
