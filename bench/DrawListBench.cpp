// Building and sorting the world's draw list as a room fills with sprites.
#include <benchmark/benchmark.h>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"

using namespace engine;

static void BM_BuildDrawList(benchmark::State& state) {
    Engine::Reset();
    Screen::SetSize(1920, 1080);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 6;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = "bench/item.svg";
    sprite->pixelWidth = sprite->pixelHeight = 100;
    const int n = static_cast<int>(state.range(0));
    // Items in groups of ten under parents, spread over the visible room, with mixed orders.
    GameObject* group = nullptr;
    for (int i = 0; i < n; ++i) {
        // True at i = 0, so group is set before the first item is parented to it.
        if (i % 10 == 0) {
            group = GameObject::Create("Group");
            // Groups fill a grid of 20 columns (x -10 to 9) and 10 rows (y -5 to 4): i = 230 is
            // group 23, at (-7, -4). From i = 2000 the grid starts over, so 10000 items lie five
            // groups deep.
            group->SetPosition({static_cast<float>((i / 10) % 20) - 10, static_cast<float>((i / 200) % 10) - 5, 0});
        }
        GameObject* go = GameObject::Create("Item", group);
        go->SetLocalPosition({0.1f * (i % 10), 0.05f * (i % 7), 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        // 7919 leaves 19 modulo 50, which shares no factor with 50, so any 50 items in a row get
        // 50 different orders, out of sequence: 0, 19, 38, 7.
        sr->sortingOrder = (i * 7919) % 50;
        sr->sortingLayerName = i % 5 == 0 ? "Character_Layer" : "Default";
    }
    DrawList list;
    for (auto _ : state) {
        WorldRenderer::BuildMain(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    // Counts sprites, not builds, so the rates at 100 and 10000 items compare directly.
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
}
BENCHMARK(BM_BuildDrawList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

