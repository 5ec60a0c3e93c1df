// GameObject: a node of a scene — name, tag, layer, active flag, parent and
// ordered children, a transform (local position, rotation, scale; world values
// derived), and its components.
//
// Ownership: a scene owns its root objects, an object owns its children and
// its components. Everything else holds Ref<> handles.
//
// Lifecycle, as components see it (only while the object's scene is live,
// that is, not while a scene file is still being built):
//   - Awake once, when the object is first active in the hierarchy;
//   - OnEnable / OnDisable whenever "enabled and active in hierarchy" changes;
//   - Start once, before the first Update (at the start of the next frame's
//     update phase);
//   - OnDestroy when destroyed, if it was ever awake.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Fields.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"

namespace engine {

class Component;
class Scene;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // index into the project's layers; 2 = ignore raycasts

    // ---- creation and destruction ----
    // A new active object at the origin, a root of the active scene or a child
    // of parent (local values zero).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Deep copy of a template (object, children, components with their authored
    // fields). Handles that point inside the copied subtree point at the copies;
    // those that point outside stay. The copy keeps the original's local values
    // and is placed under parent (a root of the active scene if null); with
    // worldPositionStays it keeps the original's world position and rotation
    // instead, already when its Awake runs. Null if the copy's own Awake or
    // OnEnable destroyed it.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                                   bool worldPositionStays = false);
    // The same copy placed at a world position and rotation (under parent, a
    // root of the active scene if null). The placement is made before the
    // copy's creation step: its Awake and OnEnable already see it there, and
    // nothing ever sees it at the original's place. A copy of an inactive
    // template is made inactive (activeSelf false, no Awake yet); SetActive(true)
    // on it then runs its Awake and OnEnable as for any object.
    static GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                   GameObject* parent = nullptr);
    // Destroyed at the end of the frame.
    static void Destroy(GameObject* go);
    static void DestroyImmediate(GameObject* go);
    // Moves a root object to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* go);
    bool destroyPending() const { return destroyPending_; }

    // ---- activity ----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // ---- hierarchy ----
    GameObject* parent() const { return parent_; }
    // Keeps the world position, rotation and (as far as a skew-free box can) scale
    // unless worldPositionStays is false.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // "a/b/c" below this object (direct child names, '/' separated); null if absent.
    // Inactive children are found too.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
    GameObject* root();
    Scene* scene() const { return scene_; }
    // Path from the scene root: "Level0/Kitchen/Table".
    std::string Path() const;
    // Among all live scenes, by path ("Root/Child"); the first scene that has it.
    static GameObject* FindByPath(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindAllWithTag(std::string_view tag);

    // ---- transform ----
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; TransformChanged(); }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); TransformChanged(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    void SetLocalScale(Vector3 s) { localScale_ = s; TransformChanged(); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    // Product of the scales up the chain (exact without rotations, an approximation with them).
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    // Bumped on every change of this object's or an ancestor's transform or parent;
    // lets caches (physics shapes, draw lists) know when to refresh.
    uint64_t transformVersion() const;
    // Appends to `out` every object whose own transform, parent or sibling place
    // changed since the previous call, each once (as handles: one destroyed since
    // reads as empty), and starts a new list. A change of an object stands for
    // its whole subtree. The physics world takes the list before each query and
    // step, so it refreshes only what moved; there is one list for the process.
    static void TakeMovedObjects(std::vector<Ref<GameObject>>& out);

    // ---- components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDying(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDying(c.get())) out.push_back(t);
        return out;
    }
    // GetComponentsInChildren appending to a vector the caller reuses.
    template <class T>
    void CollectComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        CollectInChildren<T>(out, includeInactive);
    }
    // This object first, then its descendants depth first. Inactive ones only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then up the parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class Scene;
    friend class Component;
    friend class EngineCore;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDying(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    static bool ComponentDying(const Component* c);
    static GameObject* InstantiatePlaced(const GameObject& original, GameObject* parent, const Vector3* worldPosition,
                                         const Quaternion* worldRotation);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& map,
                                                 std::vector<std::pair<const Component*, Component*>>& comps);
    void TransformChanged();
    void RefreshActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* s);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(GameObject* newParent, Scene* sceneIfRoot, std::unique_ptr<GameObject> self);

    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = {1, 1, 1};
    mutable uint64_t ownVersion_ = 1;
    bool inMovedList_ = false;  // listed for the next TakeMovedObjects
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when attached to a scene
    bool destroyPending_ = false;
    bool destroying_ = false;
};

}  // namespace engine
