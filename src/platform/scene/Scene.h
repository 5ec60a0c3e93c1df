// Scene: a named tree of root objects, loaded from a scene file or built in code.
//
// The engine keeps the loaded scenes in load order, plus one scene that
// survives scene loads ("DontDestroyOnLoad"). Objects of a scene that is still
// being built get no lifecycle calls; Go Live() once it is complete calls Awake
// and OnEnable over the whole tree, roots in order, depth first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Where the scene came from ("assets/scenes/Kitchen.json"), for error messages.
    std::string sourcePath;

    bool live() const { return live_; }
    void GoLive();

    size_t rootCount() const { return roots_.size(); }
    GameObject* GetRoot(size_t i) const { return roots_[i].get(); }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // A new root object. Lifecycle runs at once if the scene is live.
    GameObject* CreateRoot(std::string name);
    // "Root/Child/Leaf"; null if absent.
    GameObject* Find(std::string_view path) const;

    // Destroys every object now (OnDisable, OnDestroy), roots in reverse order.
    void DestroyAll();

private:
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
