// The start as the window makes it, and the menu as a child sees it again.
//
// BM_WindowStartToFirstFrame/0 and /1: a clean engine to the first room's first
// frame drawn, with the window's background loading on (the pictures under the
// opening cover are handed to the worker thread, not made before the frame):
// cold (no picture cache on disk) and warm (a cache an earlier start filled).
// Counter then_all_pictures_ms: how long after that frame the worker has made
// (and the game thread uploaded) every picture the cover hides; the cover is
// opaque for 0.15 s. Neither that wait nor stopping the worker is timed. Compare BM_StartToFirstFrame (FrameDrawBench.cpp), which
// makes every picture before the first frame.
// BM_MenuFrameDrawn/0 and /1: a drawn frame of the menu at 1920 x 1080 through
// the software renderer, on the first run (the notice for grown-ups over it: two
// translucent full-screen shades) and on any later run (notice accepted). The
// menu never settles (its play button pulses), so this is its idle cost a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <memory>

#include "BenchRoom.h"
#include "platform/io/RasterCache.h"
#include "platform/io/StoredSettings.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlTextureCache.h"

namespace {

// Milliseconds from the first frame until the worker had made every picture under the cover, summed.
double allPicturesMs = 0;

bool WindowStart(benchmark::State& state) {
    bench::StartEngine();
    engine::Sprite::ClearCache();
    if (!bench::LoadRoom(bench::FirstRoomIndex(), 0)) {
        state.SkipWithError("cannot load the first room");
        return false;
    }
    engine::Engine::Frame(bench::kFrame);  // the window's first frame: the scene's first steps
    auto backend = engine::SdlRenderBackend::CreateHeadless(1920, 1080);
    if (!backend) {
        state.SkipWithError("no software renderer");
        return false;
    }
    backend->SetBackgroundLoading(true);
    engine::RenderBackend::SetCurrent(backend.get());
    engine::DrawList list;
    bench::BuildFrame(list);
    backend->Render(list);
    state.PauseTiming();  // the worker finishing (or being stopped) is not the first frame's
    const auto drawn = std::chrono::steady_clock::now();
    while (backend->textures().pending() > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        backend->textures().CollectReady();
    }
    allPicturesMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawn).count();
    engine::Engine::Reset();
    engine::RenderBackend::SetCurrent(nullptr);
    backend.reset();
    state.ResumeTiming();
    return true;
}

void BM_WindowStartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const bool warm = state.range(0) == 1;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "playhouse-bench-window-start";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::RasterCache::Open(dir);
    if (warm) {
        // Filled by a start that draws everything.
        bench::StartEngine();
        engine::Sprite::ClearCache();
        bench::SettleRoom(bench::FirstRoomIndex());
        auto backend = engine::SdlRenderBackend::CreateHeadless(1920, 1080);
        engine::RenderBackend::SetCurrent(backend.get());
        engine::DrawList list;
        bench::BuildFrame(list);
        if (backend) backend->Render(list);
        engine::Engine::Reset();
        engine::RenderBackend::SetCurrent(nullptr);
    }
    allPicturesMs = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            std::filesystem::remove_all(dir, ec);
            state.ResumeTiming();
        }
        if (!WindowStart(state)) break;
    }
    state.counters["then_all_pictures_ms"] = allPicturesMs / static_cast<double>(state.iterations());
    engine::RasterCache::Close();
    std::filesystem::remove_all(dir, ec);
    state.SetLabel(bench::FirstRoomName() + (warm ? ", warm picture cache" : ", cold"));
}
BENCHMARK(BM_WindowStartToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MenuFrameDrawn(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    bench::StartEngine();
    engine::StoredSettings::DeleteAll();
    if (state.range(0) == 1) engine::StoredSettings::SetInt("PolicyOff", 100);  // the notice accepted
    if (!bench::SettleRoom(0)) {
        state.SkipWithError("cannot load the menu");
        return;
    }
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
    state.counters["items"] = static_cast<double>(list.items.size());
    state.SetLabel(state.range(0) == 1 ? "notice accepted" : "first run, notice shown");
    engine::Engine::Reset();
    engine::RenderBackend::SetCurrent(nullptr);
    engine::StoredSettings::DeleteAll();
}
BENCHMARK(BM_MenuFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
