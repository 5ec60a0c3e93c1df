// Engine internals shared by GameObject, Component, Scene and Engine. Not for game code.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {

class EngineCore {
public:
    static bool Live(const GameObject& go);
    // Awake / OnEnable of one object's components (not its children).
    static void ActivateComponents(GameObject& go);
    // OnDisable of one object's components; stops their sequences and delayed calls.
    static void DeactivateComponents(GameObject& go);
    static void AwakeAndEnable(Component& c);
    static void StopTimersOf(Component& c);
    // OnDisable / OnDestroy over a subtree about to be deleted.
    static void NotifyDestroyTree(GameObject& go);
    static void NotifyDestroy(Component& c);
    static Scene& SceneForNewRoot();
    // The tree changed shape: an object was attached or moved among its siblings,
    // a component added, a scene added, removed or made live. The frame's lists
    // of components to update are made anew from the tree at its next use.
    static void HierarchyChanged();
};

}  // namespace engine
