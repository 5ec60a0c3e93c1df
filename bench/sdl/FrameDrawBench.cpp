// One frame of the first room of the build with its pixels: the engine frame,
// the draw list, and the software renderer drawing it at 1920 x 1080 (SDL's
// dummy video driver, no window). The room runs 10 frames and is drawn once
// before measuring, so the pictures are already rasterized in the texture cache.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchRoom.h"
#include "platform/render/RenderBackend.h"
#include "platform/sdl/SdlRenderBackend.h"

namespace {

void BM_FirstRoomFrameDrawn(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    bench::StartEngine();
    if (!bench::LoadRoom(bench::FirstRoomIndex())) {
        state.SkipWithError(("cannot load the first room \"" + bench::FirstRoomName() + "\"").c_str());
        return;
    }
    state.SetLabel(bench::FirstRoomName());
    auto backend = engine::SdlRenderBackend::CreateHeadless(1920, 1080);
    if (!backend) {
        state.SkipWithError("no software renderer");
        return;
    }
    engine::RenderBackend::SetCurrent(backend.get());
    engine::DrawList list;
    bench::BuildFrame(list);
    backend->Render(list);
    for (auto _ : state) {
        engine::Engine::Frame(bench::kFrame);
        bench::BuildFrame(list);
        backend->Render(list);
    }
    engine::Engine::Reset();  // the scene goes before the backend it draws through
    engine::RenderBackend::SetCurrent(nullptr);
}
BENCHMARK(BM_FirstRoomFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
