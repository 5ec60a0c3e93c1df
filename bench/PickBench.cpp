// Picking an item up (ItemMover::OnTouchBegin at the item's place on screen)
// as the room holds more items: N = 10, 100, 1000 loose items on a floor
// (bench/ItemRoom.h). The pick should cost about the same whatever N is. The
// held state is released and the item put back between iterations (not measured).
#include <benchmark/benchmark.h>

#include "ItemRoom.h"

namespace {

void BM_Pick(benchmark::State& state) {
    bench::ItemRoom room(static_cast<int>(state.range(0)));
    const engine::Vector3 finger = room.camera->WorldToScreenPoint(room.probeHome);
    for (auto _ : state) {
        room.mover->OnTouchBegin(finger);
        state.PauseTiming();
        if (game::ItemMover::selectedItem.get() != &room.probe->gameObject())
            state.SkipWithError("the pick did not take the probe item");
        room.ResetProbe();
        state.ResumeTiming();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_Pick)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A touch on the empty floor: the search under the finger finds nothing to lift.
void BM_PickNothing(benchmark::State& state) {
    bench::ItemRoom room(static_cast<int>(state.range(0)));
    const engine::Vector3 finger = room.camera->WorldToScreenPoint({room.probeHome.x + 2, 2, 0});
    for (auto _ : state) room.mover->OnTouchBegin(finger);
    engine::Engine::Reset();
}
BENCHMARK(BM_PickNothing)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
