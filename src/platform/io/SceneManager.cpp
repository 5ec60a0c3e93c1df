/*
 * Turns requests to load a scene, by name or build index, into requests held by the Engine, and
 * supplies the loader the Engine calls to carry them out. The public methods check the name or
 * index against BuildSettings first, so a bad one is logged and requests nothing. Background loads
 * also put their operation in a shared pending list, which a late-frame hook sets to half progress
 * and the loader later marks done and empties.
 */
#include "platform/io/SceneManager.h"

#include <vector>

#include "platform/io/BuildSettings.h"
#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "platform/io/SceneLoader.h"

namespace engine {

namespace {
struct ManagerState {
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    // Install runs again after each Engine::Reset; this flag keeps it from adding the reset
    // callback a second time. The loader and the hook are set on every call.
    bool resetRegistered = false;
};
ManagerState& M() {
    static ManagerState s;
    return s;
}

Scene* LoadRequested(const Engine::LoadRequest& r) {
    // A non-empty name wins over the index. LoadScene("Kitchen") arrives as {"Kitchen", -1} and
    // has its index looked up; LoadScene(2) arrives with no name and has its name looked up.
    int index = r.name.empty() ? r.buildIndex : BuildSettings::IndexOf(r.name);
    std::string name = r.name.empty() ? BuildSettings::NameOf(r.buildIndex) : r.name;
    Scene* scene = nullptr;
    if (!name.empty()) scene = SceneLoader::LoadSceneFile(BuildSettings::ScenePath(name), index);
    if (!scene) {
        // Something to run in: an empty scene under the requested name.
        scene = Engine::AddScene(std::make_unique<Scene>(name.empty() ? "Missing" : name, index));
        scene->GoLive();
    }
    return scene;
}
}  // namespace

void SceneManager::Install() {
    if (!M().resetRegistered) {
        M().resetRegistered = true;
        // Operations dropped here are not marked done, so a caller still holding one sees isDone()
        // stay false.
        Engine::RegisterStaticReset([] { M().pending.clear(); });
    }
    Engine::SetSceneLoader([](const Engine::LoadRequest& r) {
        Scene* s = LoadRequested(r);
        // Whichever load runs, even a plain LoadScene, finishes the whole list, so an operation
        // whose request was replaced does not wait forever.
        for (auto& op : M().pending) {
            op->progress_ = 1;
            op->done_ = true;
        }
        M().pending.clear();
        return s;
    });
    // A background load waits out the frame of its request: half way after it.
    Engine::AddHook(FramePhase::LateFrame, [] {
        for (auto& op : M().pending) op->progress_ = 0.5f;
    });
}

void SceneManager::LoadScene(std::string_view name) {
    if (BuildSettings::IndexOf(name) < 0) {
        Log::Error("LoadScene: no scene \"" + std::string(name) + "\" in build.json");
        return;
    }
    Engine::RequestSceneLoad({std::string(name), -1, false});
}

void SceneManager::LoadScene(int buildIndex) {
    if (BuildSettings::NameOf(buildIndex).empty()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex) + " in build.json (it lists " +
                   std::to_string(BuildSettings::sceneCount()) + ")");
        return;
    }
    Engine::RequestSceneLoad({std::string(), buildIndex, false});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (BuildSettings::IndexOf(name) < 0) {
        Log::Error("LoadSceneAsync: no scene \"" + std::string(name) + "\" in build.json");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The list shares ownership, so the loader can finish the operation even if the caller has let
    // go of it.
    M().pending.push_back(op);
    Engine::RequestSceneLoad({std::string(name), -1, true});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (BuildSettings::NameOf(buildIndex).empty()) {
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex) + " in build.json");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    M().pending.push_back(op);
    Engine::RequestSceneLoad({std::string(), buildIndex, true});
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::ActiveScene(); }

int SceneManager::sceneCountInBuildSettings() { return BuildSettings::sceneCount(); }

}  // namespace engine
