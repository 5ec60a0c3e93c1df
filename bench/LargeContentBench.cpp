// Large content: loading time must grow with the size of the input, not its
// square. Each benchmark runs at N and 10 N; the time per item should stay flat.
//   BM_BuildFlatScene/N      a scene of N sibling objects, built (parse, objects, no fields)
//   BM_ResolveReferences/N   N siblings and one component naming each of them by path
//   BM_ReadBuildList/N       build.json with N scene names (duplicates checked)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BenchRoom.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/SceneLoader.h"

namespace {

std::string FlatScene(int n, bool withReferences) {
    std::string s = R"({"name": "Big", "objects": [)";
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + std::string(R"({"name": "o)") + std::to_string(i) + "\"}";
    if (withReferences) {
        s += R"(, {"name": "Chain", "components": [{"type": "IkChain", "bones": [)";
        for (int i = 0; i < n; ++i) s += (i ? ", " : "") + std::string("\"o") + std::to_string(i) + "\"";
        s += "]}]}";
    }
    return s + "]}";
}

void Build(benchmark::State& state, bool withReferences) {
    bench::StartEngine();
    const int n = static_cast<int>(state.range(0));
    const std::string text = FlatScene(n, withReferences);
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto scene = engine::SceneLoader::BuildScene(text, "Big.json", "Big", -1, errors);
        if (!scene || !errors.empty()) state.SkipWithError(errors.empty() ? "no scene" : errors[0].c_str());
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    engine::Engine::Reset();
}

void BM_BuildFlatScene(benchmark::State& state) { Build(state, false); }
void BM_ResolveReferences(benchmark::State& state) { Build(state, true); }

void BM_ReadBuildList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("playhouse_build_" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(file);
        out << R"({"scenes": [)";
        for (int i = 0; i < n; ++i) out << (i ? ", " : "") << "\"Scene" << i << "\"";
        out << "]}";
    }
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto names = engine::BuildSettings::Read(file, errors);
        if (static_cast<int>(names.size()) != n) state.SkipWithError("names lost");
        benchmark::DoNotOptimize(names);
    }
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(file);
}

}  // namespace

BENCHMARK(BM_BuildFlatScene)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolveReferences)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBuildList)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
