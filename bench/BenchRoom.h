// Shared set-up of the benchmarks that run the game's own rooms: the engine as
// the program starts it (project, build list, every component type, the
// per-frame services, a recording audio backend, a 1920 x 1080 screen), and the
// frame's draw list as the program builds it.
#pragma once

#include <string>

#include "GameRegistry.h"
#include "platform/base/AssetPaths.h"
#include "platform/io/BuildSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RedrawDecision.h"
#include "platform/scene/Engine.h"
#include "platform/EngineServices.h"
#include "platform/scene/Project.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/io/SceneLoader.h"
#include "platform/scene/Screen.h"
#include "platform/ui/UiRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "support/RoomBuilder.h"

namespace bench {

constexpr float kFrame = 1.0f / 60;

// A clean engine, set up like the program's.
inline void StartEngine() {
    engine::Engine::Reset();
    engine::ResetEngineServicesForTests();
    engine::Project::Load(engine::AssetPaths::Root() / "project.json");
    engine::BuildSettings::Reset();
    game::RegisterAllComponents();
    engine::InstallEngineServices();
    engine::RecordingAudioBackend::Install();
    engine::Screen::SetSize(1920, 1080);
}

// Build index of the first room: 1 (0 is the main menu), or 0 in a build of one scene.
inline int FirstRoomIndex() { return engine::BuildSettings::sceneCount() > 1 ? 1 : 0; }
// The first room of assets/build.json, whatever it is called today.
inline std::string FirstRoomName() { return engine::BuildSettings::NameOf(FirstRoomIndex()); }

// Loads the scene at build index `index` and runs `frames` frames, so its
// first-frame steps are behind it. Null when the scene cannot be loaded.
inline engine::Scene* LoadRoom(int index, int frames = 10) { return support::RoomBuilder::LoadShipped(index, frames); }

// What the program draws each frame (defined below).
inline void BuildFrame(engine::DrawList& list, int width = 1920, int height = 1080);

// Loads the scene at build index `index` and runs it until it has settled: the
// opening cover has faded and its draw list has stayed the same for half a
// second (what the window would stop drawing), or 10 s at most for a room that
// always moves. Returns the seconds of frame time that took in *settledAfter
// (-1 when it never settled). Null when the scene cannot be loaded.
inline engine::Scene* SettleRoom(int index, double* settledAfter = nullptr) {
    engine::Scene* s = LoadRoom(index);
    if (!s) return nullptr;
    engine::DrawList list;
    engine::RedrawDecision redraw;
    int still = 0, frames = 10;
    for (; frames < 600 && still < 30; ++frames) {
        engine::Engine::Frame(kFrame);
        BuildFrame(list);
        still = redraw.ShouldDraw(list) ? 0 : still + 1;
    }
    if (settledAfter) *settledAfter = still >= 30 ? (frames - 30) * kFrame : -1;
    return s;
}

// What the program draws each frame: the world through the main camera, then the UI.
inline void BuildFrame(engine::DrawList& list, int width, int height) {
    list.Clear();
    list.targetWidth = width;
    list.targetHeight = height;
    if (engine::Camera* cam = engine::Camera::main()) {
        list.clearColor = cam->backgroundColor;
        engine::WorldRenderer::Build(*cam, list);
    }
    engine::UiRenderer::Append(list, width, height);
    list.Sort();
}

}  // namespace bench
