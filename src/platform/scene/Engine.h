// Engine: the scenes, the frame, and the hooks the services plug into.
//
// One frame, in this order, on one thread:
//   1. physics: fixed 0.02 s steps on accumulated scaled time; each step runs
//      FixedUpdate (tree order), then the Physics hooks (Box2D step, trigger contacts);
//   2. Input hooks: the backend's events become this frame's touch state;
//   3. Start of every enabled component that has not had one;
//   4. Update of every enabled component on an active object, in tree order
//      (scenes in load order, roots in order, depth first, components in order);
//   5. due timed sequences and delayed calls; then the Tweens hooks; then Animation;
//   6. LateFrame hooks; end-of-frame destruction; pending scene loads; the Render hooks.
// A hook registered for a phase runs in registration order within it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/Sequence.h"

namespace engine {

class Component;

enum class FramePhase { Physics, Input, Tweens, Animation, LateFrame, Render, Count };

class Engine {
public:
    // Runs one frame of dt seconds (before the time scale). realDt is the wall-clock
    // time since the last frame; a headless run passes dt.
    static void Frame(float dt, float realDt);
    static void Frame(float dt) { Frame(dt, dt); }

    // Hooks that services install (physics, input, tweens, animation, drawing).
    // Returns an id for RemoveHook.
    static int AddHook(FramePhase phase, std::function<void()> fn);
    static void RemoveHook(int id);

    // ---- scenes ----
    static std::vector<Scene*> Scenes();  // live and building scenes, load order; DDOL scene excluded
    static Scene* ActiveScene();          // the last one loaded; null if none
    static Scene& PersistentScene();      // objects that survive scene loads
    static Scene* AddScene(std::unique_ptr<Scene> scene);  // takes ownership, appends
    // Unloads every scene but the persistent one, now.
    static void UnloadAllScenes();
    static void UnloadScene(Scene* s);

    // A scene load requested during the frame happens at its end (single mode:
    // the other scenes are unloaded first). The loader is installed by the
    // scene-file layer; the request names a scene or a build index.
    struct LoadRequest {
        std::string name;
        int buildIndex = -1;
        bool async = false;
    };
    using SceneLoader = std::function<Scene*(const LoadRequest&)>;
    static void SetSceneLoader(SceneLoader loader);
    static void RequestSceneLoad(const LoadRequest& r);
    static bool SceneLoadPending();

    // ---- reset for tests ----
    // Destroys all scenes (the persistent one too), clears hooks, timers, time,
    // and runs every registered static reset.
    static void Reset();
    static void RegisterStaticReset(std::function<void()> reset);

    // Internal bookkeeping used by GameObject / Component.
    static void ScheduleStart(Component* c);
    static void QueueDestroy(Object* o);
};

}  // namespace engine
