/*
 * Owns a tree of objects through its roots and drives its start, lookup and teardown. GoLive
 * activates the components of active objects once, while DestroyAll, also run by the destructor,
 * empties the root list from the back. Component code may change the tree during activation, so
 * the walk works on Ref snapshots and rechecks them.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/EngineCore.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

void Scene::GoLive() {
    if (live_) return;
    // Set before the walk, so a nested GoLive call returns at once.
    live_ = true;
    EngineCore::HierarchyChanged();
    std::vector<Ref<GameObject>> roots;
    for (auto& r : roots_) roots.emplace_back(r.get());
    // Depth first: an object's components, then its children.
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        if (!g->activeInHierarchy()) return;
        Ref<GameObject> alive(g);
        EngineCore::ActivateComponents(*g);
        if (!alive) return;
        std::vector<Ref<GameObject>> kids;
        for (auto& c : g->children()) kids.emplace_back(c.get());
        // Skips a child that was destroyed or moved to another parent since the snapshot.
        for (auto& k : kids)
            if (GameObject* c = k.get(); c && c->parent() == g) walk(c);
    };
    for (auto& r : roots)
        if (GameObject* g = r.get()) walk(g);
}

GameObject* Scene::CreateRoot(std::string name) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    raw->AttachTo(nullptr, this, std::move(go));
    return raw;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "Root/Child/Leaf" splits into "Root" and "Child/Leaf"; without a slash the rest is empty.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Roots may share a name, so a failed search below one goes on to the next.
    for (auto& r : roots_)
        if (r->name == first)
            if (GameObject* g = r->Find(rest)) return g;
    return nullptr;
}

void Scene::DestroyAll() {
    while (!roots_.empty()) {
        GameObject* last = roots_.back().get();
        GameObject::DestroyImmediate(last);
        // A root whose destroy was already under way (destroying_ set) is removed here.
        if (!roots_.empty() && roots_.back().get() == last) roots_.pop_back();
    }
}

}  // namespace engine
