/*
 * Implements the scene-tree node. Ownership travels as a unique_ptr between a scene's root list, a
 * parent's child list and, during a move, a local variable; creating, cloning and re-parenting all
 * go through AttachTo, which links the object, records the move and then refreshes the active
 * state, where component hooks may run. Local transform values are stored, while world values are
 * computed by walking up the parents on demand. A change stamps the object from a process-wide
 * counter and lists it for TakeMovedObjects. Hooks may destroy objects, so code that goes on after
 * them checks Ref handles.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/EngineCore.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
// Shared by all objects, so a new stamp is larger than those handed out before; transformVersion
// relies on this when it takes a maximum up the chain.
uint64_t g_transformCounter = 1;

// The local scale that, after the local rotation, comes closest to the wanted
// local matrix: each axis keeps its length and its mirroring. Exact whenever a
// box without skew can match (uniform parents, or axes a quarter turn apart
// from a stretched parent's).
Vector3 ScaleKeepingAxes(const Matrix4x4& local, Quaternion localRotation) {
    Quaternion undo = localRotation.Inverse();
    Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float out[3];
    for (int i = 0; i < 3; ++i) {
        // Where the matrix sends axis i, turned back by the rotation. Example: x goes to (0,-2,0)
        // and the rotation turns x to y; undoing it gives (-2,0,0), so the scale on x is -2.
        Vector3 a = undo * local.MultiplyVector(axes[i]);
        float along = i == 0 ? a.x : (i == 1 ? a.y : a.z);
        // The full length is used, not the part along the axis: a skewed (3,4,0) for x gives 5,
        // not 3.
        out[i] = along < 0 ? -a.Length() : a.Length();
    }
    return {out[0], out[1], out[2]};
}

std::vector<Ref<GameObject>>& MovedObjects() {
    static std::vector<Ref<GameObject>> moved;
    static bool registered = [] {
        Engine::RegisterStaticReset([] {
            // Emptied through TakeMovedObjects, not by a plain clear, because objects still alive
            // need inMovedList_ turned off; otherwise TransformChanged would not list them again.
            std::vector<Ref<GameObject>> dropped;
            GameObject::TakeMovedObjects(dropped);
        });
        return true;
    }();
    (void)registered;
    return moved;
}
}  // namespace

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Children go before this object's own components, and components go last added first.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::ComponentDying(const Component* c) { return c->destroying_; }

GameObject* GameObject::Create(std::string n, GameObject* parent) {
    auto go = std::make_unique<GameObject>(std::move(n));
    GameObject* raw = go.get();
    if (parent) raw->AttachTo(parent, nullptr, std::move(go));
    else raw->AttachTo(nullptr, &EngineCore::SceneForNewRoot(), std::move(go));
    return raw;
}

// First pass of a copy: builds the objects and fresh components, and records original-to-copy
// pairs in map and comps. Component fields are left to InstantiatePlaced, since a handle may point
// at a part of the tree that is not cloned yet.
std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject& src, CloneMap& map,
                                                  std::vector<std::pair<const Component*, Component*>>& comps) {
    auto dst = std::make_unique<GameObject>(src.name);
    dst->tag = src.tag;
    dst->layer = src.layer;
    // Written directly: the copy has no scene yet, so there are no hooks to run.
    dst->activeSelf_ = src.activeSelf_;
    dst->localPosition_ = src.localPosition_;
    dst->localRotation_ = src.localRotation_;
    dst->localScale_ = src.localScale_;
    map[&src] = dst.get();
    for (auto& c : src.components_) {
        if (c->destroying_) continue;
        std::unique_ptr<Component> copy = c->Type().create();
        copy->enabled_ = c->enabled_;
        copy->gameObject_ = dst.get();
        map[c.get()] = copy.get();
        comps.emplace_back(c.get(), copy.get());
        dst->components_.push_back(std::move(copy));
    }
    for (auto& ch : src.children_) {
        if (ch->destroying_) continue;
        auto chCopy = CloneTree(*ch, map, comps);
        // Linked without AttachTo, so children are not listed as moved one by one; attaching the
        // top of the copy stands for the subtree.
        chCopy->parent_ = dst.get();
        dst->children_.push_back(std::move(chCopy));
    }
    return dst;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    if (!worldPositionStays) return InstantiatePlaced(original, parent, nullptr, nullptr);
    // Position and rotation are carried over but not scale: under a parent scaled by 2, a copy
    // with local scale 1 appears at 2.
    Vector3 wp = original.position();
    Quaternion wr = original.rotation();
    return InstantiatePlaced(original, parent, &wp, &wr);
}

GameObject* GameObject::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                    GameObject* parent) {
    return InstantiatePlaced(original, parent, &position, &rotation);
}

GameObject* GameObject::InstantiatePlaced(const GameObject& original, GameObject* parent, const Vector3* worldPosition,
                                          const Quaternion* worldRotation) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> comps;
    std::unique_ptr<GameObject> copy = CloneTree(original, map, comps);
    // Runs once map holds the whole tree, so handles between any two copied parts can be
    // redirected.
    for (auto& [src, dst] : comps)
        for (const FieldInfo& f : src->Type().fields) f.copy(*src, *dst, map);
    GameObject* raw = copy.get();
    // Placed before attaching, so Awake and OnEnable see the copy where it ends up.
    if (worldPosition) raw->localPosition_ = parent ? parent->InverseTransformPoint(*worldPosition) : *worldPosition;
    if (worldRotation) {
        Quaternion wr = worldRotation->Normalized();
        raw->localRotation_ = parent ? (parent->rotation().Inverse() * wr).Normalized() : wr;
    }
    // Attaching may run hooks that destroy the copy, which would leave raw dangling; the handle
    // reads as null instead.
    Ref<GameObject> alive(raw);
    if (parent) raw->AttachTo(parent, nullptr, std::move(copy));
    else raw->AttachTo(nullptr, &EngineCore::SceneForNewRoot(), std::move(copy));
    return alive.get();  // null if the copy's own Awake / OnEnable destroyed it
}

void GameObject::Destroy(GameObject* go) {
    if (!go || go->destroyPending_ || go->destroying_) return;
    // Keeps the object from being queued twice. It stays in the tree meanwhile, and Find still
    // returns it.
    go->destroyPending_ = true;
    Engine::QueueDestroy(go);
}

void GameObject::DestroyImmediate(GameObject* go) {
    if (!go || go->destroying_) return;
    // Set before the hooks run, so a nested DestroyImmediate on the same object returns at once
    // and Find skips it.
    go->destroying_ = true;
    Ref<GameObject> alive(go);
    EngineCore::NotifyDestroyTree(*go);
    if (!alive) return;  // a destroy hook already removed it
    // Taken out of its owner's list first, so the destructor runs on an object that list no longer
    // holds.
    std::unique_ptr<GameObject> self = go->DetachFromOwner();
    self.reset();
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects; moving the root of \"" + go->Path() + "\"");
        go = go->root();
    }
    Scene& persistent = Engine::PersistentScene();
    if (go->scene_ == &persistent) return;
    // Must come before AttachTo, because the list to search is found through the current scene_.
    std::unique_ptr<GameObject> self = go->DetachFromOwner();
    go->AttachTo(nullptr, &persistent, std::move(self));
}

// ---------------------------------------------------------------- activity

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // Under an inactive parent this changes just the stored flag; the object becomes active when
    // the parent's own refresh reaches it.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && scene_ != nullptr;
    // Descendants depend on this result and their own flags, so if it is unchanged the walk can
    // stop here.
    if (now == activeInHierarchy_) return;
    // Stored before the hooks, so they read the new state and a nested refresh compares against
    // it.
    activeInHierarchy_ = now;
    Ref<GameObject> self(this);
    if (EngineCore::Live(*this)) {
        if (now) EngineCore::ActivateComponents(*this);
        else EngineCore::DeactivateComponents(*this);
    }
    if (!self) return;
    // Children may be added or removed by the hooks; walk by handle.
    std::vector<Ref<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& c : children_) kids.emplace_back(c.get());
    // A child that a hook destroyed or moved elsewhere is skipped. The member is passed, not now,
    // because a hook may have toggled this object again.
    for (auto& k : kids)
        if (GameObject* c = k.get(); c && c->parent_ == this) c->RefreshActiveInHierarchy(activeInHierarchy_);
}

// ---------------------------------------------------------------- hierarchy

GameObject* GameObject::GetChild(size_t index) const {
    assert(index < children_.size() && "GetChild: index out of range; check childCount() first");
    // Where asserts are compiled out, a bad index gives null.
    return index < children_.size() ? children_[index].get() : nullptr;
}

size_t GameObject::GetSiblingIndex() const {
    // Roots have no parent, so their siblings are the scene's roots; a parentless object must
    // therefore be in a scene.
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    size_t cur = GetSiblingIndex();
    // An index past the end means last place. The index is the final position: in [A,B,C], moving
    // A to 2 erases it to [B,C], then inserts it to give [B,C,A].
    if (index >= list.size()) index = list.size() - 1;
    if (cur == index) return;
    auto self = std::move(list[cur]);
    list.erase(list.begin() + static_cast<long>(cur));
    list.insert(list.begin() + static_cast<long>(index), std::move(self));
    EngineCore::HierarchyChanged();
    TransformChanged();
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(list.size() - 1);
}

GameObject* GameObject::Find(std::string_view path) const {
    // An empty path returns this object itself, which FindByPath relies on when the path is just a
    // root's name.
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty and "." parts are skipped, so "a//b/." finds the same object as "a/b".
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        // The first child with the name is followed, without backtracking: if two children are
        // called A and just the second has a B, "A/B" gives null.
        for (auto& c : cur->children_)
            if (c->name == part && !c->destroying_) { next = c.get(); break; }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name + "/" + p;
    return p;
}

GameObject* GameObject::FindByPath(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    std::vector<Scene*> scenes = Engine::Scenes();
    // Appended last, so a match in the other scenes wins.
    scenes.push_back(&Engine::PersistentScene());
    for (Scene* s : scenes)
        for (auto& r : s->roots())
            if (r->name == first && !r->destroying_)
                if (GameObject* g = r->Find(rest)) return g;
    return nullptr;
}

namespace {
void CollectTag(GameObject* g, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
    // Nothing below an inactive object is active in the hierarchy, so the whole branch can be
    // dropped.
    if (!g->activeInHierarchy()) return;
    if (g->tag == tag) {
        out.push_back(g);
        if (firstOnly) return;
    }
    for (auto& c : g->children()) {
        CollectTag(c.get(), tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : Engine::Scenes())
        for (auto& r : s->roots()) {
            CollectTag(r.get(), tag, out, true);
            if (!out.empty()) return out.front();
        }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : Engine::Scenes())
        for (auto& r : s->roots()) CollectTag(r.get(), tag, out, false);
    return out;
}

// Hands ownership to the caller, who must keep the result or the object is deleted. parent_ and
// scene_ keep their old values until AttachTo.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) {
            auto self = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            return self;
        }
    assert(false && "object not found under its own parent");
    return nullptr;
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

// Expects the object to be out of its old list already, with self owning it. Exactly one of
// newParent and sceneIfRoot is used.
void GameObject::AttachTo(GameObject* newParent, Scene* sceneIfRoot, std::unique_ptr<GameObject> self) {
    assert(self.get() == this);
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        // Moves within one scene skip the walk over the subtree.
        if (scene_ != newParent->scene_) SetSceneRecursive(newParent->scene_);
    } else {
        parent_ = nullptr;
        sceneIfRoot->roots_.push_back(std::move(self));
        if (scene_ != sceneIfRoot) SetSceneRecursive(sceneIfRoot);
    }
    EngineCore::HierarchyChanged();
    TransformChanged();
    // Kept last because hooks run here and may destroy this object; no member is touched
    // afterwards.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Prevents a cycle. IsChildOf counts the object itself, so parenting it to itself is refused
    // too.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: \"" + newParent->Path() + "\" is inside \"" + Path() + "\"; the parent is left unchanged");
        return;
    }
    // World values depend on the old parents, so they are read before parent_ changes.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Matrix4x4 world = localToWorldMatrix();
    Scene* sceneForRoot = scene_ ? scene_ : &EngineCore::SceneForNewRoot();
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (worldPositionStays) {
        // Set the local values before re-attaching so enable hooks see the final place.
        if (newParent) {
            localPosition_ = newParent->InverseTransformPoint(wp);
            localRotation_ = (newParent->rotation().Inverse() * wr).Normalized();
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
        }
        // Needs the new localRotation_ set above. Example without rotations: world scale 1 under a
        // parent scaled by 2 gives local scale 0.5.
        localScale_ = ScaleKeepingAxes(newParent ? newParent->worldToLocalMatrix() * world : world, localRotation_);
    }
    AttachTo(newParent, newParent ? nullptr : sceneForRoot, std::move(self));
}

// ---------------------------------------------------------------- transform

void GameObject::TransformChanged() {
    ownVersion_ = ++g_transformCounter;
    // The flag keeps an object to one entry however often it changes between two takes.
    if (!inMovedList_) {
        inMovedList_ = true;
        MovedObjects().emplace_back(this);
    }
}

void GameObject::TakeMovedObjects(std::vector<Ref<GameObject>>& out) {
    for (Ref<GameObject>& r : MovedObjects())
        if (GameObject* g = r.get()) {
            // Cleared so that the next change lists the object again. Entries whose object is gone
            // are dropped.
            g->inMovedList_ = false;
            out.push_back(std::move(r));
        }
    MovedObjects().clear();
}

uint64_t GameObject::transformVersion() const {
    uint64_t v = 0;
    // With own stamp 5 and parent stamp 9 the result is 9; a later change here takes a fresh,
    // higher stamp. Re-parenting stamps too, so the result rises even under a parent with older
    // stamps.
    for (const GameObject* g = this; g; g = g->parent_) v = std::max(v, g->ownVersion_);
    return v;
}

Matrix4x4 GameObject::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 GameObject::position() const {
    if (!parent_) return localPosition_;
    // The object's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    return parent_->localToWorldMatrix().MultiplyPoint(localPosition_);
}

Quaternion GameObject::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

Vector3 GameObject::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void GameObject::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    TransformChanged();
}

void GameObject::SetRotation(Quaternion q) {
    // Solves parent * local = q for local; normalizing keeps rounding errors from building up.
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
    TransformChanged();
}

// ---------------------------------------------------------------- components

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    EngineCore::HierarchyChanged();
    // On an inactive object, or in a scene that is not live, the component is just stored and its
    // Awake does not run here.
    if (activeInHierarchy_ && EngineCore::Live(*this)) EngineCore::AwakeAndEnable(*raw);
    return raw;
}

}  // namespace engine
