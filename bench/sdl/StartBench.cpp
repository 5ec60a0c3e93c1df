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
// BM_MenuFrameDrawn/N/P: a drawn frame of the menu at 1920 x 1080 through the
// software renderer, on the first run (N 0: the notice for grown-ups and the
// advert choice over it, translucent full-screen shades) or a later one (N 1),
// drawn whole (P 0) or only where it changed (P 1, as the window does). The menu
// never settles (its play button pulses), so this is its idle cost a frame;
// counter drawn_share: the part of the screen a frame redraws.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <memory>
#include <string>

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

// Arg 0: 0 the first run (the notice and the advert choice over the menu), 1 a
// later run (both decided); arg 1: 1 with partial redraw, as the window draws in
// software (only the box around what changed: the pulsing button).
void BM_MenuFrameDrawn(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const bool decided = state.range(0) == 1, partial = state.range(1) == 1;
    bench::StartEngine();
    engine::StoredSettings::DeleteAll();
    if (decided) {
        engine::StoredSettings::SetInt("PolicyOff", 100);
        engine::StoredSettings::SetInt("ConsentSet", 0);
    }
    if (!bench::SettleRoom(0)) {
        state.SkipWithError("cannot load the menu");
        return;
    }
    auto backend = engine::SdlRenderBackend::CreateHeadless(1920, 1080);
    if (!backend) {
        state.SkipWithError("no software renderer");
        return;
    }
    if (partial) backend->SetPartialRedraw(nullptr);
    engine::RenderBackend::SetCurrent(backend.get());
    engine::DrawList list;
    bench::BuildFrame(list);
    backend->Render(list);
    double boxPixels = 0;
    for (auto _ : state) {
        engine::Engine::Frame(bench::kFrame);
        bench::BuildFrame(list);
        backend->Render(list);
        int x, y, w, h;
        backend->LastDrawnBox(x, y, w, h);
        boxPixels += double(w) * h;
    }
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["drawn_share"] = boxPixels / (1920.0 * 1080.0) / static_cast<double>(state.iterations());
    state.SetLabel(std::string(decided ? "later run" : "first run, notice shown") + (partial ? ", partial" : ", whole"));
    engine::Engine::Reset();
    engine::RenderBackend::SetCurrent(nullptr);
    engine::StoredSettings::DeleteAll();
}
BENCHMARK(BM_MenuFrameDrawn)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
