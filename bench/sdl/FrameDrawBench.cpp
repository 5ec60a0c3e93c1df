// Frames of the build's rooms with their pixels: the engine frame, the draw
// list, and the software renderer drawing it at 1920 x 1080 (SDL's dummy video
// driver, no window). Each room is settled first (BenchRoom.h: SettleRoom, the
// opening cover gone) and drawn once before measuring, so its pictures are
// already rasterized in the texture cache; every measured frame draws, as a
// window does while something moves.
//
// BM_RoomFrameDrawn/<name>: one per scene of assets/build.json.
// BM_FirstRoomFrameDrawn: the same for the first room (build index 1).
// BM_StartToFirstFrame/0 and /1: from a clean engine to the first frame that
// shows the first room (1 s of frames in: its opening cover, which hides
// everything and so lets nothing under it be made, has gone): loading the scene,
// making the renderer, rasterizing (cold) or reading from the picture cache
// (warm) and uploading every picture, drawing (no window, no process start).
// StartBench.cpp has the window's way (the first frame, the cover's).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchRoom.h"
#include "platform/io/RasterCache.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlRenderBackend.h"

namespace {

// The software renderer at 1920 x 1080, made the program's current backend; null (and the benchmark skipped) if SDL cannot.
std::unique_ptr<engine::SdlRenderBackend> MakeBackend(benchmark::State& state) {
    auto backend = engine::SdlRenderBackend::CreateHeadless(1920, 1080);
    if (!backend) state.SkipWithError("no software renderer");
    engine::RenderBackend::SetCurrent(backend.get());
    return backend;
}

void RoomFrameDrawn(benchmark::State& state, int index) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    bench::StartEngine();
    const std::string name = engine::BuildSettings::NameOf(index);
    double settled = 0;
    if (!bench::SettleRoom(index, &settled)) {
        state.SkipWithError(("cannot load the room \"" + name + "\"").c_str());
        return;
    }
    state.SetLabel(name);
    auto backend = MakeBackend(state);
    if (!backend) return;
    engine::DrawList list;
    bench::BuildFrame(list);
    backend->Render(list);
    for (auto _ : state) {
        engine::Engine::Frame(bench::kFrame);
        bench::BuildFrame(list);
        backend->Render(list);
    }
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["settled_s"] = settled;
    engine::Engine::Reset();  // the scene goes before the backend it draws through
    engine::RenderBackend::SetCurrent(nullptr);
}

void BM_FirstRoomFrameDrawn(benchmark::State& state) {
    RoomFrameDrawn(state, bench::FirstRoomIndex());
}
BENCHMARK(BM_FirstRoomFrameDrawn)->Unit(benchmark::kMillisecond);

// One benchmark per room of the build list, named after the room.
const int kRoomsRegistered = [] {
    engine::BuildSettings::Load(engine::AssetPaths::Root() / "build.json");
    for (int i = 0; i < engine::BuildSettings::sceneCount(); ++i)
        benchmark::RegisterBenchmark(("BM_RoomFrameDrawn/" + engine::BuildSettings::NameOf(i)).c_str(),
                                     [i](benchmark::State& state) { RoomFrameDrawn(state, i); })
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

// One start: a clean engine to the first room's first frame drawn. False if it could not.
bool StartOnce(benchmark::State& state) {
    bench::StartEngine();
    engine::Sprite::ClearCache();
    if (!bench::LoadRoom(bench::FirstRoomIndex(), 60)) {
        state.SkipWithError("cannot load the first room");
        return false;
    }
    auto backend = MakeBackend(state);
    if (!backend) return false;
    engine::DrawList list;
    bench::BuildFrame(list);
    backend->Render(list);
    engine::Engine::Reset();
    engine::RenderBackend::SetCurrent(nullptr);
    return true;
}

// Arg 0: cold (no picture cache on disk, every SVG rasterized); 1: warm (the
// rasterized pictures read from a picture cache a first start filled).
void BM_StartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const bool warm = state.range(0) == 1;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "playhouse-bench-pictures";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (warm) {
        engine::RasterCache::Open(dir);
        if (!StartOnce(state)) return;  // fills the cache
    } else {
        engine::RasterCache::Close();
    }
    for (auto _ : state)
        if (!StartOnce(state)) break;
    engine::RasterCache::Close();
    std::filesystem::remove_all(dir, ec);
    state.SetLabel(bench::FirstRoomName() + (warm ? ", warm picture cache" : ", cold"));
}
BENCHMARK(BM_StartToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
