// Loading each scene of assets/build.json, as the program does on a scene
// change: the previous scene unloaded, the file read, every object built, the
// fields loaded, the scene made live (Awake, OnEnable).
//   - cold: the sprite, sound, prefab, animation clip and controller caches are
//     emptied before each load, as after the program starts;
//   - warm: the scene was loaded before, so every asset comes from the caches.
// One benchmark per scene, named BM_SceneLoadCold/<scene> and BM_SceneLoadWarm/<scene>.
// The unloading between loads is not measured.
#include <benchmark/benchmark.h>

#include "BenchRoom.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"

namespace {

void ClearAssetCaches() {
    engine::Sprite::ClearCache();
    engine::AudioClip::ClearCache();
    engine::SceneLoader::ClearPrefabCache();
    engine::AnimationClip::ClearCache();
    engine::AnimatorController::ClearCache();
}

void LoadOrFail(benchmark::State& state, int index) {
    engine::Scene* s = engine::SceneLoader::LoadSceneFile(
        engine::BuildSettings::ScenePath(engine::BuildSettings::NameOf(index)), index);
    if (!s) state.SkipWithError("the scene cannot be loaded");
    benchmark::DoNotOptimize(s);
}

void BM_SceneLoadCold(benchmark::State& state, int index) {
    bench::StartEngine();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::UnloadAllScenes();
        ClearAssetCaches();
        state.ResumeTiming();
        LoadOrFail(state, index);
    }
    engine::Engine::Reset();
}

void BM_SceneLoadWarm(benchmark::State& state, int index) {
    bench::StartEngine();
    LoadOrFail(state, index);  // fills the caches
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::UnloadAllScenes();
        state.ResumeTiming();
        LoadOrFail(state, index);
    }
    engine::Engine::Reset();
}

// One benchmark pair per scene of the build list, registered before main runs.
const bool registered = [] {
    for (int i = 0; i < engine::BuildSettings::sceneCount(); ++i) {
        const std::string name = engine::BuildSettings::NameOf(i);
        benchmark::RegisterBenchmark(("BM_SceneLoadCold/" + name).c_str(), BM_SceneLoadCold, i)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SceneLoadWarm/" + name).c_str(), BM_SceneLoadWarm, i)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
