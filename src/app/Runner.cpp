#include "app/Runner.h"

#include "app/Monkey.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "GameRegistry.h"
#include "platform/services/AdsSdk.h"
#include "platform/services/Application.h"
#include "platform/base/AssetPaths.h"
#include "platform/audio/AudioBackend.h"
#include "platform/io/BuildSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RedrawDecision.h"
#include "platform/scene/Engine.h"
#include "platform/EngineServices.h"
#include "platform/input/InputScript.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/RendererChoice.h"
#include "platform/services/WindowLoop.h"
#include "platform/base/Log.h"
#include "platform/scene/Project.h"
#include "platform/base/Random.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/io/RasterCache.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/io/SceneValidator.h"
#include "platform/scene/Screen.h"
#include "platform/io/StateDump.h"
#include "platform/io/StoredSettings.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"

namespace app {

using namespace engine;

namespace {

// When the process reached the game's code (static initialisation): the start's
// timing line measures from here.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

double MsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}

// Everything a frame draws: the world through the main camera, then the UI and the overlays.
void BuildFrame(DrawList& list, int width, int height) {
    // The caller reuses one list from frame to frame, so the previous frame's content has to go
    // first.
    list.Clear();
    list.targetWidth = width;
    list.targetHeight = height;
    // Without a main camera the world is left out, but the UI is still drawn.
    if (Camera* cam = Camera::main()) {
        list.clearColor = cam->backgroundColor;
        WorldRenderer::Build(*cam, list);
    }
    UiRenderer::Append(list, width, height);
    // Sorting comes last, when both the world and the UI are in the list.
    list.Sort();
}

bool StartScene(const Options& o) {
    std::string scene = o.scene;
    if (scene.empty()) {
        if (BuildSettings::sceneCount() == 0) {
            Log::Error(AssetPaths::Display(AssetPaths::Root() / "build.json") + ": lists no scene to start");
            return false;
        }
        SceneManager::LoadScene(0);
        return true;
    }
    if (scene.size() > 5 && scene.compare(scene.size() - 5, 5, ".json") == 0) {
        // A scene file outside the build (test fixtures, work in progress), loaded now.
        std::vector<std::string> errors;
        Scene* s = SceneLoader::LoadSceneFile(scene, -1, &errors);
        for (auto& e : errors) Log::Error(e);
        return s != nullptr;
    }
    bool numeric = scene.find_first_not_of("0123456789") == std::string::npos;
    if (numeric) {
        // The command line has checked that the number fits an int.
        long long index = std::strtoll(scene.c_str(), nullptr, 10);
        if (index >= BuildSettings::sceneCount()) {
            Log::Error("--scene " + scene + ": the build has " + std::to_string(BuildSettings::sceneCount()) + " scenes");
            return false;
        }
        SceneManager::LoadScene(static_cast<int>(index));
    } else {
        std::error_code ec;
        if (BuildSettings::IndexOf(scene) < 0 && !std::filesystem::exists(BuildSettings::ScenePath(scene), ec)) {
            Log::Error("--scene " + scene + ": no such scene in " + AssetPaths::Display(AssetPaths::Root() / "scenes"));
            return false;
        }
        SceneManager::LoadScene(scene);
    }
    return true;
}

bool WriteDump(const std::string& file) {
    if (!StateDump::WriteStateDump(file)) {
        Log::Error("cannot write the state dump to " + file);
        return false;
    }
    return true;
}

void SetUpProcess(const Options& o) {
    Random::Seed(o.seed);
    if (!o.dataDir.empty()) StoredSettings::Open(o.dataDir);
    else if (!o.headless) StoredSettings::Open(StoredSettings::DefaultFolder());
    // A headless run without --data-dir keeps its settings in memory: tests never touch the player's.
    if (o.offline) Application::OverrideInternetReachability(NetworkReachability::NotReachable);
    Project::Load(AssetPaths::Root() / "project.json");
    BuildSettings::Load(AssetPaths::Root() / "build.json");
    game::RegisterAllComponents();
    InstallEngineServices();
    // No advertising traffic ever leaves the machine: the local stand-in network serves test adverts.
    static LocalAdNetwork adNetwork;
    adNetwork.Install();
    AdsSdk::SetCurrent(&adNetwork);
    // The game is laid out at the nearest supported size (letterboxed in a window).
    Screen::SetWindowSize(o.width, o.height);
}

int RunHeadless(const Options& o) {
    SdlSystem::UseDummyVideo();
    RecordingAudioBackend::Install();
    const double dt = o.fixedDt.value_or(1.0 / 60.0);

    std::vector<ScriptCommand> commands;
    if (!o.script.empty()) {
        std::vector<std::string> errors;
        if (!InputScript::Load(o.script, commands, errors)) {
            for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
            return 2;
        }
    }
    ScriptPlayer player(commands);
    std::vector<std::string> pendingShots, pendingDumps;
    player.onScreenshot = [&](const std::string& f) { pendingShots.push_back(f); };
    player.onDump = [&](const std::string& f) { pendingDumps.push_back(f); };

    long long frames;
    if (o.frames) frames = *o.frames;
    else if (o.seconds) frames = static_cast<long long>(*o.seconds / dt + 0.5);
    else frames = static_cast<long long>((player.lastTime() + 1.0) / dt + 0.5);

    if (!StartScene(o)) return 1;
    std::unique_ptr<SdlRenderBackend> renderer;  // made on the first screenshot
    DrawList list;
    auto shoot = [&](const std::string& file) {
        if (!renderer) {
            // A screenshot is of the window: the room letterboxed when --size is an odd shape.
            renderer = SdlRenderBackend::CreateHeadless(o.width, o.height);
            if (renderer) renderer->Letterbox(o.width, o.height);
        }
        if (!renderer) {
            Log::Error("no software renderer: cannot write " + file);
            return false;
        }
        RenderBackend::SetCurrent(renderer.get());
        BuildFrame(list, Screen::width(), Screen::height());
        renderer->Render(list);
        if (!renderer->SavePng(file)) {
            Log::Error("cannot write the screenshot " + file);
            return false;
        }
        return true;
    };

    bool ok = true;
    // The scene load asked above happens at the end of frame 0; frame time starts with it.
    Engine::Frame(0);
    double elapsed = 0;
    for (long long i = 0; i < frames && !Application::quitRequested(); ++i) {
        player.Advance(elapsed);
        Engine::Frame(static_cast<float>(dt));
        elapsed += dt;
        for (auto& f : pendingShots) ok = shoot(f) && ok;
        for (auto& f : pendingDumps) ok = WriteDump(f) && ok;
        pendingShots.clear();
        pendingDumps.clear();
    }
    if (!o.screenshot.empty()) ok = shoot(o.screenshot) && ok;
    if (!o.dump.empty()) ok = WriteDump(o.dump) && ok;
    return ok ? 0 : 1;
}

// Seeded random play with the room's invariants checked after every frame.
int RunMonkey(const Options& o) {
    RecordingAudioBackend::Install();
    const double dt = o.fixedDt.value_or(1.0 / 60.0);
    const double seconds = o.seconds.value_or(60.0);
    const long long frames = o.frames ? *o.frames : static_cast<long long>(seconds / dt + 0.5);
    if (!StartScene(o)) return 1;
    Monkey monkey(o.seed, Screen::width(), Screen::height());  // plays inside the laid-out game
    std::vector<Invariant> checks = RoomInvariants();
    Engine::Frame(0);
    double elapsed = 0;
    for (long long frame = 1; frame <= frames; ++frame) {
        monkey.Feed(elapsed);
        Engine::Frame(static_cast<float>(dt));
        elapsed += dt;
        for (auto& check : checks) {
            std::string broken = check(elapsed, monkey);
            if (broken.empty()) continue;
            std::string out = o.monkeyOut.empty() ? "monkey-seed" + std::to_string(o.seed) + ".txt" : o.monkeyOut;
            std::string replay = ReplayCommand(o, out);
            std::string header = "monkey seed " + std::to_string(o.seed) + ", scene " + o.scene + ", frame " +
                                 std::to_string(frame) + ": " + broken + "\n# replay with: " + replay;
            bool written = monkey.WriteReplay(out, header);
            std::fprintf(stderr, "monkey: seed %llu, frame %lld (%.3f s): invariant broken: %s\n", o.seed, frame, elapsed,
                         broken.c_str());
            if (written) std::fprintf(stderr, "monkey: replay with: %s\n", replay.c_str());
            return 3;
        }
    }
    if (!o.monkeyOut.empty())
        monkey.WriteReplay(o.monkeyOut, "monkey seed " + std::to_string(o.seed) + ": clean run\n# replay with: " +
                                            ReplayCommand(o, o.monkeyOut));
    if (!o.dump.empty()) WriteDump(o.dump);
    std::printf("monkey: seed %llu, %lld frames (%.1f s of play): every invariant held\n", o.seed, frames, elapsed);
    return 0;
}

// The window's run, one frame at a time: a loop calls Frame() on the desktop,
// the browser calls it once per animation frame (it must return to the page
// between frames, or nothing would be drawn and no touch would arrive).
struct WindowRun {
    const Options& o;
    SdlWindow window;
    std::unique_ptr<SdlRenderBackend> renderer;
    DrawList list;
    RedrawDecision redraw;  // a frame that would show the same pixels is not drawn
    WindowLoop loop{{o.frames, o.seconds}};
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    double windowReadyMs = 0;  // the start's stages, for its timing line
    bool firstShown = false;

    explicit WindowRun(const Options& options) : o(options) {}

    bool Open() {
        // Rasterized pictures are kept between runs; headless runs never touch the player's cache.
        if (const char* dir = std::getenv("PLAYHOUSE_CACHE_DIR"); dir && *dir) RasterCache::Open(dir);
        else if (auto folder = RasterCache::DefaultFolder(); !folder.empty()) RasterCache::Open(folder);
        const RendererKind kind = RendererChoice::Resolve(RendererChoice::Parse(o.renderer),
                                                          StoredSettings::GetString(RendererChoice::kSettingKey));
        if (!window.Open("Playhouse", o.width, o.height, !o.sizeGiven, kind)) return false;
        AudioBackend::SetCurrent(std::make_unique<SdlAudioBackend>());
        renderer = std::make_unique<SdlRenderBackend>(window.renderer());
        renderer->SetBackgroundLoading(true);  // what the opening cover hides loads meanwhile
        renderer->SetPartialRedraw(window.window());  // software: a frame redraws only what changed
        RenderBackend::SetCurrent(renderer.get());
        windowReadyMs = MsSinceStart();
#ifndef __EMSCRIPTEN__
        // Links open in the player's browser, without a shell; only the addresses the game allows.
        Application::SetUrlOpener(Application::OpenWithXdgOpen);
#endif
        if (!StartScene(o)) return false;
        // With a fixed frame time the run steps as a headless one does: the scene
        // load frame first, then frames of exactly that time, whatever the clock says
        // (the browser check replays input scripts frame by frame against headless runs).
        if (o.fixedDt) Engine::Frame(0);
        last = Clock::now();
        return true;
    }

    // One frame; false once the run is over (window closed, --frames or --seconds reached).
    // `wait`: seconds to wait before the next frame.
    bool Frame(double& wait) {
        wait = 0;
        if (loop.finished()) return false;
        if (!window.PollEvents()) return false;
        // Minimized or hidden: time stands still and the sound pauses; the loop
        // sleeps until the window has something to say.
        loop.SetVisible(!window.minimized() && !window.hidden());
        if (!loop.visible()) {
#ifndef __EMSCRIPTEN__
            window.WaitForEvent(250);
#endif
            redraw.Invalidate();  // shown again: whatever was on the screen is gone
            renderer->RedrawAll();
            last = Clock::now();
            return true;
        }
        auto now = Clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        last = now;
        if (o.fixedDt) real = static_cast<float>(*o.fixedDt);
        Engine::Frame(real, real);
        loop.CountFrame(real);
        SdlSystem::KeepScreenAwake(Application::keepScreenAwake());
        BuildFrame(list, Screen::width(), Screen::height());
        if (window.TakeRedrawRequest()) redraw.Invalidate(), renderer->RedrawAll();
        renderer->CollectLoaded();  // pictures loaded behind the cover, uploaded even on frames not drawn
        if (redraw.ShouldDraw(list, window.TakeInput())) {
            renderer->Render(list);
            renderer->Present();
            if (!firstShown) {
                firstShown = true;
                char line[160];
                std::snprintf(line, sizeof line, "start: first frame on the screen after %.0f ms (window and renderer ready at %.0f ms)",
                              MsSinceStart(), windowReadyMs);
                Log::Info(line);
            }
        }
        wait = WindowLoop::WaitBeforeNextFrame(std::chrono::duration<double>(Clock::now() - now).count(),
                                               window.refreshRate());
        return !loop.finished();
    }

    void Finish() {
        Application::NotifyQuitting();
        if (!o.dump.empty()) WriteDump(o.dump);
        Engine::Reset();  // scenes go before the backends they play and draw through
        RenderBackend::SetCurrent(nullptr);
        AudioBackend::SetCurrent(nullptr);
    }
};

#ifdef __EMSCRIPTEN__
WindowRun* pageRun = nullptr;
// The page's run stops before this frame (frames counted as WindowLoop does); -1: it runs freely.
long long pageHoldAt = -1;

void PageFrame(void* run) {
    // Held: no frame runs, and the browser's events wait in SDL's queue for the next one.
    if (pageHoldAt >= 0 && static_cast<WindowRun*>(run)->loop.framesRun() >= pageHoldAt) return;
    double wait = 0;
    if (!static_cast<WindowRun*>(run)->Frame(wait)) {
        emscripten_cancel_main_loop();
        static_cast<WindowRun*>(run)->Finish();
    }
}
#endif

int RunWindow(const Options& o) {
#ifdef __EMSCRIPTEN__
    // The page's run lives as long as the page: control goes back to the browser
    // here for good (the main loop never returns, so nothing after it tears the
    // game down), and the browser calls PageFrame at its own frame rate.
    static Options options;
    options = o;
    auto* run = new WindowRun(options);
    if (!run->Open()) return 1;
    pageRun = run;
    emscripten_set_main_loop_arg(PageFrame, run, 0, 1);
    return 0;
#else
    WindowRun run(o);
    if (!run.Open()) return 1;
    double wait = 0;
    while (run.Frame(wait)) {
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    run.Finish();
    return 0;
#endif
}

}  // namespace

#ifdef __EMSCRIPTEN__
// What the page (and the browser check) may ask the running game.
extern "C" {
// Frames run so far: -1 until the run has started (its first scene loaded), then 0
// until the first frame is on the screen.
EMSCRIPTEN_KEEPALIVE double playhouse_frames() {
    return pageRun ? static_cast<double>(pageRun->loop.framesRun()) : -1;
}
// Runs frames up to `frame` frames in all, then holds until asked again; a negative
// frame (or not a number) lets the run go on freely. May be called before the run
// starts (from the page's onRuntimeInitialized), so that not even the first frame runs unasked.
EMSCRIPTEN_KEEPALIVE void playhouse_hold(double frame) {
    constexpr double kNever = 1e15;  // frames: far beyond any run
    pageHoldAt = !(frame >= 0) ? -1 : static_cast<long long>(frame < kNever ? frame : kNever);
}
// The state dump (as --dump writes it), as text; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* playhouse_dump() {
    static std::string text;
    text = StateDump::ToText();
    return text.c_str();
}
}
#endif

int Run(const Options& o) {
    if (o.validate) {
        Project::Load(AssetPaths::Root() / "project.json");
        game::RegisterAllComponents();
        std::vector<std::string> warnings;
        std::vector<std::string> errors = SceneValidator::ValidateAll(AssetPaths::Root(), &warnings);
        for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        for (auto& w : warnings) std::fprintf(stderr, "%s\n", w.c_str());
        if (errors.empty())
            std::printf("all scenes and templates are valid%s\n",
                        warnings.empty() ? "" : (" (" + std::to_string(warnings.size()) + " warnings)").c_str());
        return errors.empty() ? 0 : 1;
    }
    SetUpProcess(o);
    int code = o.monkey ? RunMonkey(o) : o.headless ? RunHeadless(o) : RunWindow(o);
    Engine::Reset();
    SdlSystem::Quit();
    return code;
}

}  // namespace app
