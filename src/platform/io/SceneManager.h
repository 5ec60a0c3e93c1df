// SceneManager: the game's way to change scenes, by name or build index
// (BuildSettings), in single mode: at the end of the frame every scene is
// unloaded (objects moved with GameObject::DontDestroyOnLoad stay), then the
// new one is read and made live.
//
// Install() registers the loader with the Engine; call it after every
// Engine::Reset (the test fixture and the program do). A scene file that
// cannot be read still gives an empty scene of that name, so the game keeps
// running; the errors are logged.
#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/Scene.h"

namespace engine {

// A background load. isDone turns true at the end of the frame that loads the
// scene (never the frame of the request); progress runs from 0 to 1. A request
// made later in the same frame replaces the earlier one, which then reports
// done as well.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }

private:
    friend class SceneManager;
    bool done_ = false;
    float progress_ = 0;
};

class SceneManager {
public:
    static void Install();

    // Loads at the end of this frame. Unknown names or indexes are logged and ignored.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    // Loads at the end of the next frame. Null for an unknown name or index.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // The scene loaded last; null if none.
    static Scene* GetActiveScene();
    static int sceneCountInBuildSettings();
};

}  // namespace engine
