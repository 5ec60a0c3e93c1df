/*
 * Turns JSON scene and prefab documents into object trees in two passes. The first creates objects
 * and attaches components, queueing field values and overrides; the second works through that
 * queue once the whole tree exists, so a field may refer to an object written later. A prefab is
 * built once into a private scene of templates and copied where it is placed; a prefab that places
 * another leads back into the same builder. Problems are collected as text while the build goes on
 * around the faulty part, so a scene with errors still goes live, but text that cannot be read or
 * parsed gives no scene.
 */
#include "platform/io/SceneLoader.h"

#include <algorithm>
#include <map>
#include <cassert>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/AssetPaths.h"
#include "platform/base/FileReader.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/Project.h"
#include "platform/io/SceneValidator.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// One cached result for a prefab file, good or bad. A failure is kept too, so a missing or broken
// file is examined once and later placements just repeat the stored text until the cache is
// cleared.
struct PrefabEntry {
    GameObject* root = nullptr;  // the template; null if the prefab could not be read
    std::string failure;         // why, as told at every placement
    int height = 0;              // object levels of the template, those of the templates it places included
    size_t objects = 0;          // objects in the template
};

// A template being read: its file key, its name, and how many object levels of
// the files placing it lie above its root (nesting counts across files).
struct Loading {
    std::string key;
    std::string name;
    int levelsAbove = 0;
};

struct LoaderState {
    std::unique_ptr<Scene> templates;  // holds every template; never in the engine, never live
    std::unordered_map<std::string, PrefabEntry> cache;  // by resolved file path
    // Works as a stack: GetPrefab pushes before it builds a template and pops afterwards. A file
    // that is already on it is being placed inside itself.
    std::vector<Loading> loading;  // templates being read, outermost first
    bool resetRegistered = false;
};

// Never destroyed: templates must not outlive the handle table at exit.
LoaderState& L() {
    static LoaderState* s = new LoaderState;
    if (!s->resetRegistered) {
        // Set before registering, and needed because this function runs at every access while the
        // reset may be registered only once.
        s->resetRegistered = true;
        Engine::RegisterStaticReset([] { SceneLoader::ClearPrefabCache(); });
    }
    return *s;
}

std::string Esc(const std::string& key) { return FieldLoadContext::EscapeKey(key); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A number that stays finite as a float (1e39 is a finite double but no float).
bool IsFiniteFloat(const json& j) {
    // Both tests are needed: the first refuses a double that is infinite already, the second one
    // that becomes infinite when narrowed to float.
    return j.is_number() && std::isfinite(j.get<double>()) && std::isfinite(static_cast<float>(j.get<double>()));
}

bool Has(const std::vector<std::string_view>& list, std::string_view k) {
    return std::find(list.begin(), list.end(), k) != list.end();
}

const std::vector<std::string_view> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                                   "scale", "components", "children", "prefab", "overrides"};
const std::vector<std::string_view> kOverrideKeys = {"path", "active", "tag", "layer", "position",
                                                     "rotation", "scale", "component", "fields"};

// Children by (parent, name), built once a file's objects all exist, so resolving
// a path costs one look-up a step however many siblings there are. Parent null:
// the scene's roots. Holds the first match in child order and how many share the name.
class NameIndex {
public:
    struct Entry {
        GameObject* first = nullptr;
        int count = 0;
    };
    void Add(const GameObject* parent, const std::vector<std::unique_ptr<GameObject>>& children) {
        for (auto& c : children) AddOne(parent, *c);
    }
    void AddOne(const GameObject* parent, GameObject& child) {
        // An object waiting to be destroyed is left out with its whole subtree, matching the
        // search through children in Walk, which passes over such objects too.
        if (child.destroyPending()) return;
        Entry& e = map_[Key{parent, child.name}];
        // Only the first object of a name is kept, but all are counted, so Walk can return the
        // same object as a plain search and still report the ambiguity.
        if (!e.first) e.first = &child;
        ++e.count;
        // Recurses through Add, so one call covers the object and everything below it.
        Add(&child, child.children());
    }
    const Entry* Find(const GameObject* parent, std::string_view name) const {
        auto it = map_.find(Key{parent, std::string(name)});
        return it == map_.end() ? nullptr : &it->second;
    }

private:
    struct Key {
        // The parent is part of the key, so objects called Handle under two different cups are
        // separate entries and do not count as ambiguous.
        const GameObject* parent;
        std::string name;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.name) ^ (std::hash<const void*>()(k.parent) * 0x9E3779B97F4A7C15ull);
        }
    };
    std::unordered_map<Key, Entry, Hash> map_;
};

// Walks "a/b/c" from start (or from the scene's roots if start is null), through
// index when given (it must cover start's subtree), else through the children.
// Sets problem when a step matches more than one object (the first is taken).
GameObject* Walk(const Scene* scene, GameObject* start, std::string_view path, std::string& problem,
                 const NameIndex* index = nullptr) {
    GameObject* cur = start;
    std::string walked;
    bool first = true;
    // The test on first makes the loop run once for an empty path. With a start object that path
    // means the object itself; without one there is nothing to name and the result is null.
    while (!path.empty() || first) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Starting from the scene's roots, an empty first part fails, so both "" and "/Table" find
        // nothing. Starting from an object, a leading slash is skipped like any other empty part.
        if (first && !cur && part.empty()) return nullptr;
        first = false;
        // Empty parts and dots take no step: "a//b/./c" leads to the same object as "a/b/c".
        if (part.empty() || part == ".") continue;
        GameObject* next = nullptr;
        int matches = 0;
        if (index) {
            if (const NameIndex::Entry* e = index->Find(cur, part)) {
                next = e->first;
                matches = e->count;
            }
        } else {
            const std::vector<std::unique_ptr<GameObject>>& list = cur ? cur->children() : scene->roots();
            for (auto& c : list)
                if (c->name == part && !c->destroyPending()) {
                    if (!next) next = c.get();
                    ++matches;
                }
        }
        if (!next) return nullptr;
        // Only the first ambiguous step is described. With two objects named Cup under Table, the
        // path "Table/Cup/Handle" reports 2 objects named "Cup" under "Table", and the walk goes
        // on into the first Cup. The walked text is extended afterwards because the message needs
        // the parent's path.
        if (matches > 1 && problem.empty())
            problem = "the path is ambiguous: " + std::to_string(matches) + " objects are named " +
                      Quoted(std::string(part)) + (walked.empty() ? " at the top" : " under " + Quoted(walked)) +
                      "; give siblings different names";
        walked += (walked.empty() ? "" : "/") + std::string(part);
        cur = next;
    }
    return cur;
}

// The levels of a template tree (1 for a lone object) and how many objects it has.
void Measure(const GameObject& g, int depth, int& height, size_t& objects) {
    // Called with depth 1 for the root. Copies of other templates are already part of this tree,
    // so their levels and objects are counted without special treatment.
    height = std::max(height, depth);
    ++objects;
    for (auto& c : g.children()) Measure(*c, depth + 1, height, objects);
}

// Object levels written in a file's JSON (through "children" only), capped at limit + 1.
int JsonHeight(const json& j, int limit) {
    // The limit also bounds the recursion: with limit 2, a chain of five nested objects gives 3,
    // which is enough to show that it is too deep. Values that are not objects count as no level.
    if (limit < 0 || !j.is_object()) return 0;
    int below = 0;
    if (auto ch = j.find("children"); ch != j.end() && ch->is_array())
        for (auto& c : *ch) below = std::max(below, JsonHeight(c, limit - 1));
    return 1 + below;
}

GameObject* CopyInto(const GameObject& tmpl, GameObject* parent, Scene& scene) {
    if (parent) return GameObject::Instantiate(tmpl, parent);
    // Instantiate places parentless copies in the active scene; go through a
    // holder so the copy lands among this scene's roots, in order.
    GameObject* holder = scene.CreateRoot("prefab placement");
    GameObject* copy = GameObject::Instantiate(tmpl, holder);
    // The copy is moved out before the holder is destroyed, so that destroying the holder cannot
    // take the copy with it.
    copy->SetParent(nullptr, false);
    GameObject::DestroyImmediate(holder);
    return copy;
}

// Declared ahead because the two call each other: Builder::PlacePrefab asks for a template, and
// GetPrefab makes a new Builder to read it.
const PrefabEntry* GetPrefab(const std::string& name, int levelsAbove, std::string& problem,
                             std::vector<std::string>& errors);

// (type name, old key) -> new key. Never destroyed: filled by registration at start-up.
std::map<std::pair<std::string, std::string>, std::string>& FieldAliases() {
    static auto* m = new std::map<std::pair<std::string, std::string>, std::string>;
    return *m;
}

const std::string* FieldAlias(const std::string& type, const std::string& key) {
    auto& m = FieldAliases();
    // Skips building a key of two strings for each unknown field when no alias is registered.
    if (m.empty()) return nullptr;
    auto it = m.find({type, key});
    return it == m.end() ? nullptr : &it->second;
}

// Builds one file's objects into a scene (a scene file, or a prefab file into
// the template scene) and then loads their fields.
class Builder final : public FieldLoadContext {
public:
    // The builder keeps references to the error list and the target scene, so both must outlive
    // it. One builder serves one document: BuildObject for its roots first, then RunPending once.
    Builder(std::string shownName, std::vector<std::string>& errs, Scene& target, bool prefab)
        : shown(std::move(shownName)), errors(errs), scene(target), prefabMode(prefab) {}

    std::string shown;
    std::vector<std::string>& errors;
    Scene& scene;
    bool prefabMode;
    GameObject* base = nullptr;  // prefab mode: the prefab's root, where its paths start
    // When the caller wants it, receives the JSON pointer of each object written in a scene file.
    // Of a placed prefab only the root is entered, since the objects below it have no place in
    // this document.
    SceneLoader::PointerMap* pointers = nullptr;
    // Prefab mode: object levels above this template's root in the files being read
    // that place it (a template is built on its own, complete; this only bounds the chain).
    int levelsAbove = 0;
    // Compared with the object cap before anything is made. A placed template adds all its objects
    // at once, so many small placements cannot slip past the cap.
    size_t built = 0;     // objects made so far (copies of templates included)

    GameObject* ResolveObject(const std::string& path) override {
        std::string problem;
        // Paths in a prefab start at its own root and those in a scene at the scene's roots. A
        // prefab whose root could not be built resolves nothing. An ambiguous path is reported but
        // still yields the first match, so loading goes on.
        GameObject* go = prefabMode ? (base ? Walk(&scene, base, path, problem, index.get()) : nullptr)
                                    : Walk(&scene, nullptr, path, problem, index.get());
        if (go && !problem.empty()) Fail("\"" + path + "\": " + problem);
        return go;
    }
    void Error(const std::string& ptr, const std::string& message) override {
        // Gives lines like "Kitchen.json: /objects/2/tag: message"; with an empty pointer the
        // middle part is dropped.
        errors.push_back(shown + ": " + (ptr.empty() ? std::string() : ptr + ": ") + message);
    }
    void ErrorElsewhere(const std::string& line) override { errors.push_back(line); }
    std::string AssetRoot() const override { return AssetPaths::Root().string(); }

    // ---- pass 1 ----
    GameObject* BuildObject(const json& j, GameObject* parent, const std::string& ptr, int depth) {
        // A root has depth 1. Returning null here, or in the checks below, leaves out the object
        // with everything written under it, while its siblings are still built.
        if (depth > SceneLoader::kMaxObjectDepth) {
            Error(ptr, "objects nest deeper than " + std::to_string(SceneLoader::kMaxObjectDepth) +
                           " levels; flatten the tree");
            return nullptr;
        }
        if (built >= SceneLoader::kMaxObjects) {
            // The flag keeps this to one message per document, however many objects follow after
            // the cap is reached.
            if (!capReported)
                Error(ptr, "more than " + std::to_string(SceneLoader::kMaxObjects) +
                               " objects; this object and those after it are left out");
            capReported = true;
            return nullptr;
        }
        if (!j.is_object()) {
            Error(ptr, "expected an object {\"name\": ..., \"components\": [...], \"children\": [...]}");
            return nullptr;
        }
        for (auto& [k, v] : j.items())
            if (!Has(kObjectKeys, k)) Error(ptr + "/" + Esc(k), "unknown key " + Quoted(k));

        std::string name = "GameObject";
        bool named = false;
        if (auto n = j.find("name"); n != j.end()) {
            if (!n->is_string() || n->get<std::string>().empty()) {
                Error(ptr + "/name", "expected a name (a non-empty string)");
            } else {
                name = n->get<std::string>();
                named = true;
                if (name.find('/') != std::string::npos)
                    Error(ptr + "/name", "a name cannot contain '/' (it separates the parts of a path)");
            }
        }

        GameObject* go = nullptr;
        auto prefab = j.find("prefab");
        if (prefab != j.end()) {
            // The prefab is placed before the object's own keys are applied, so a tag, position or
            // component written beside "prefab" is put on top of what the template brought.
            go = PlacePrefab(*prefab, parent, ptr + "/prefab", depth);
            if (go && named) go->name = name;
            if (!go && capReported) return nullptr;  // no stand-in past the object cap
            // A prefab that cannot be placed is replaced by a plain object, so that its children,
            // its components and the paths leading to it still work and one bad file does not
            // cause a string of further errors.
            if (!go) go = NewObject(named ? name : PlaceholderName(*prefab), parent);
        } else {
            go = NewObject(name, parent);
            if (auto o = j.find("overrides"); o != j.end())
                Error(ptr + "/overrides", "overrides apply to prefab instances only (add \"prefab\")");
        }
        if (pointers && !prefabMode) (*pointers)[go] = ptr;
        ApplyCommon(j, go, ptr);

        if (auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array()) Error(ptr + "/components", "expected an array of components");
            else
                for (size_t i = 0; i < cs->size(); ++i)
                    AddComponent((*cs)[i], go, ptr + "/components/" + std::to_string(i));
        }
        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array()) Error(ptr + "/children", "expected an array of objects");
            else
                for (size_t i = 0; i < ch->size(); ++i)
                    BuildObject((*ch)[i], go, ptr + "/children/" + std::to_string(i), depth + 1);
        }
        // Queued after this object's own components and those of its children, so in the second
        // pass an override has the last word over them. Its path may also lead to children that
        // this file added to the instance.
        if (prefab != j.end())
            if (auto o = j.find("overrides"); o != j.end()) pending.push_back({Pending::Override, go, nullptr, &*o, ptr + "/overrides"});
        return go;
    }

    // ---- pass 2 ----
    void RunPending() {
        // Every object exists now and none is made or renamed from here on.
        index = std::make_unique<NameIndex>();
        // Scenes index every root. A template shares its scene with other templates, so only its
        // own tree is entered; Walk starts at the base and never looks for anything above it.
        if (!prefabMode) index->Add(nullptr, scene.roots());
        else if (base) index->AddOne(base->parent(), *base);  // this template only, not the others
        for (size_t i = 0; i < pending.size(); ++i) {
            Pending& p = pending[i];
            // The queue runs in the order in which pass one filled it; entries that write the same
            // value depend on that order.
            if (p.kind == Pending::Fields) LoadFields(*p.comp, *p.j, p.pointer, true);
            else ApplyOverrides(p.go, *p.j, p.pointer);
        }
        pending.clear();
        // Runs last because a list and its partner may be written by different queue entries, and
        // comparing them earlier would report lengths that a later override still changes.
        CheckListLengths();
    }

private:
    // One piece of work for the second pass: Fields uses comp, Override uses go. The pointer j
    // leads into the parsed document, so that document must stay alive and unchanged until
    // RunPending has finished.
    struct Pending {
        enum Kind { Fields, Override } kind;
        GameObject* go;
        Component* comp;
        const json* j;
        std::string pointer;
    };
    std::vector<Pending> pending;
    std::unique_ptr<NameIndex> index;  // from the start of pass 2
    bool capReported = false;

    GameObject* NewObject(const std::string& name, GameObject* parent) {
        ++built;
        return parent ? GameObject::Create(name, parent) : scene.CreateRoot(name);
    }

    static std::string PlaceholderName(const json& prefab) {
        if (prefab.is_string()) {
            std::string stem = fs::path(prefab.get<std::string>()).stem().string();
            if (!stem.empty()) return stem;
        }
        return "GameObject";
    }

    GameObject* PlacePrefab(const json& pj, GameObject* parent, const std::string& ptr, int depth) {
        if (!pj.is_string()) {
            Error(ptr, "expected a prefab file name, like \"prefabs/Character.json\"");
            return nullptr;
        }
        std::string problem;
        // With levelsAbove 3 and depth 2, the copy's root has 3 + 2 - 1 = 4 levels above it.
        const PrefabEntry* tmpl = GetPrefab(pj.get<std::string>(), levelsAbove + depth - 1, problem, errors);
        // (levelsAbove + depth - 1: the levels above the placed copy's root, through every file being read)
        if (!tmpl || !tmpl->root) {
            Error(ptr, problem);
            return nullptr;
        }
        // At depth 5, a template 3 levels high reaches level 5 - 1 + 3 = 7. The levels above this
        // file are not added here, because the file's own full height is measured and tested when
        // it is placed in turn.
        int levels = depth - 1 + tmpl->height;  // the template's height counts the templates it places
        if (levels > SceneLoader::kMaxObjectDepth) {
            Error(ptr, "placing " + Quoted(pj.get<std::string>()) + " here nests objects " + std::to_string(levels) +
                           " levels deep (its " + std::to_string(tmpl->height) + " levels below " +
                           std::to_string(levels - tmpl->height) + "), more than " +
                           std::to_string(SceneLoader::kMaxObjectDepth) + "; flatten the tree");
            return nullptr;
        }
        // A template is placed whole or not at all, so its full object count must fit under the
        // cap.
        if (built + tmpl->objects > SceneLoader::kMaxObjects) {
            if (!capReported)
                Error(ptr, "placing " + Quoted(pj.get<std::string>()) + " (" + std::to_string(tmpl->objects) +
                               " objects) would make more than " + std::to_string(SceneLoader::kMaxObjects) +
                               " objects; this placement and those after it are left out");
            capReported = true;
            return nullptr;
        }
        built += tmpl->objects;
        return CopyInto(*tmpl->root, parent, scene);
    }

    bool ReadVector(const json& j, Vector3& v, const std::string& ptr) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) {
            Error(ptr, "expected [x, y] or [x, y, z]");
            return false;
        }
        // Starts from the values passed in, so [x, y] keeps the old z: a position of (1, 2, 5)
        // with [3, 4] becomes (3, 4, 5). v is written only at the end, so one bad element leaves
        // it unchanged.
        float f[3] = {v.x, v.y, v.z};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!IsFiniteFloat(j[i])) {
                Error(ptr + "/" + std::to_string(i), "expected a finite number");
                return false;
            }
            f[i] = static_cast<float>(j[i].get<double>());
        }
        v = {f[0], f[1], f[2]};
        return true;
    }

    // tag, layer, active and the local transform; shared by objects and overrides.
    void ApplyCommon(const json& j, GameObject* go, const std::string& ptr) {
        // Each key is optional and checked on its own, so one bad value does not stop the others.
        // A key that is absent leaves the object as it is, which is how an override changes only
        // what it names.
        if (auto t = j.find("tag"); t != j.end()) {
            if (!t->is_string()) {
                Error(ptr + "/tag", "expected a tag name (a string)");
            } else {
                go->tag = t->get<std::string>();
                // An unknown tag is reported but stays on the object, whereas an unknown layer
                // below leaves the previous one in place.
                if (!Project::IsTag(go->tag)) Error(ptr + "/tag", "unknown tag " + Quoted(go->tag) + " (add it to project.json)");
            }
        }
        if (auto l = j.find("layer"); l != j.end()) {
            int layer = l->is_string() ? Project::NameToLayer(l->get<std::string>()) : -1;
            if (!l->is_string()) Error(ptr + "/layer", "expected a layer name (a string)");
            else if (layer < 0) Error(ptr + "/layer", "unknown layer " + Quoted(l->get<std::string>()) + " (add it to project.json)");
            else go->layer = layer;
        }
        if (auto a = j.find("active"); a != j.end()) {
            if (!a->is_boolean()) Error(ptr + "/active", "expected true or false");
            else go->SetActive(a->get<bool>());
        }
        if (auto p = j.find("position"); p != j.end()) {
            Vector3 v = go->localPosition();
            if (ReadVector(*p, v, ptr + "/position")) go->SetLocalPosition(v);
        }
        if (auto r = j.find("rotation"); r != j.end()) {
            // One number turns about z: 90 is read as [0, 0, 90]. An array must have exactly three
            // entries here, although ReadVector alone would accept two.
            if (IsFiniteFloat(*r)) {
                go->SetLocalRotation(Quaternion::Euler(0, 0, r->get<float>()));
            } else if (r->is_array() && r->size() == 3) {
                Vector3 e;
                if (ReadVector(*r, e, ptr + "/rotation")) go->SetLocalRotation(Quaternion::Euler(e));
            } else {
                Error(ptr + "/rotation", "expected Euler degrees [x, y, z] (or one number, about z)");
            }
        }
        if (auto s = j.find("scale"); s != j.end()) {
            Vector3 v = go->localScale();
            if (ReadVector(*s, v, ptr + "/scale")) {
                // Compares absolute values, so a negative factor is allowed within the same bound,
                // and the bound itself still passes. If one axis is too large, the whole scale is
                // left as it was.
                const float m = SceneLoader::kMaxScale;
                if (std::abs(v.x) > m || std::abs(v.y) > m || std::abs(v.z) > m)
                    Error(ptr + "/scale", "a scale factor above " + std::to_string(static_cast<int>(m)) +
                                              " is out of what physics and drawing can take");
                else go->SetLocalScale(v);
            }
        }
    }

    void AddComponent(const json& cj, GameObject* go, const std::string& ptr) {
        if (!cj.is_object()) {
            Error(ptr, "expected a component {\"type\": \"...\", ...}");
            return;
        }
        auto t = cj.find("type");
        if (t == cj.end() || !t->is_string()) {
            Error(t == cj.end() ? ptr : ptr + "/type", "a component needs a \"type\" (a string)");
            return;
        }
        const ComponentType* type = ComponentRegistry::Find(t->get<std::string>());
        if (!type) {
            Error(ptr + "/type", "unknown component type " + Quoted(t->get<std::string>()));
            return;
        }
        // Attached at once but filled later: by the second pass every component in the file
        // exists, so a field that refers to another one does not depend on the order of writing.
        Component* c = go->AttachComponent(type->create());
        pending.push_back({Pending::Fields, go, c, &cj, ptr});
    }

    // The fields of a component object; skipType for the component's own entry
    // (its "type" key), not for override "fields".
    void LoadFields(Component& c, const json& j, const std::string& ptr, bool skipType) {
        for (auto& [k, v] : j.items()) {
            if (skipType && k == "type") continue;
            std::string fieldPtr = ptr + "/" + Esc(k);
            // Handled before the field table for every component type, so this key never reaches a
            // field's own loader.
            if (k == "enabled") {
                // The object is not live yet: only the flag changes, no OnEnable / OnDisable.
                if (!v.is_boolean()) Error(fieldPtr, "expected true or false");
                else c.SetEnabled(v.get<bool>());
                continue;
            }
            const FieldInfo* f = c.Type().FindField(k);
            // The alias is tried only after the current name has failed, so a real field wins over
            // an alias with the same key.
            if (!f)
                if (const std::string* renamed = FieldAlias(c.Type().name, k)) f = c.Type().FindField(*renamed);
            if (!f) {
                std::string known;
                for (auto& fi : c.Type().fields) known += (known.empty() ? "" : ", ") + fi.name;
                Error(fieldPtr, "unknown field " + Quoted(k) + " of " + c.Type().name +
                                    (known.empty() ? " (it has no authored fields)" : " (fields: " + known + ")"));
                continue;
            }
            // Gives the context the place of the value being read, so that problems found inside
            // the field's loader can be reported there. It is cleared after the loop, when no
            // value is being read.
            pointer = fieldPtr;
            f->load(c, v, *this);
            WrittenFieldsOf(c, ptr).fields[k] = fieldPtr;
        }
        pointer.clear();
    }

    // Fields this file wrote, per component, for the checks across fields.
    struct WrittenFields {
        // Records the place of each value as well as its name, so a failed check can point at the
        // exact spot in the file.
        Component* component;
        std::string entry;  // pointer of the component's entry (or of the override's "fields")
        std::unordered_map<std::string, std::string> fields;  // field name -> pointer of its value
    };
    std::vector<WrittenFields> written;
    std::unordered_map<const Component*, size_t> writtenIndex;

    WrittenFields& WrittenFieldsOf(Component& c, const std::string& entry) {
        // The map holds positions in the vector, not addresses, because push_back may move the
        // elements. For the same reason the returned reference is good only until the next call. A
        // component written from several entries keeps the pointer of the first.
        auto [it, fresh] = writtenIndex.try_emplace(&c, written.size());
        if (fresh) written.push_back({&c, entry, {}});
        return written[it->second];
    }

    // Lists that must have as many entries as another list of the same
    // component, checked once all of the file's fields are read. Only where the
    // file wrote at least one of the two (a prefab copy was checked in its own file).
    void CheckListLengths() {
        for (const WrittenFields& w : written) {
            const ComponentType& type = w.component->Type();
            for (const FieldInfo& f : type.fields) {
                if (f.sameLengthAs.empty()) continue;
                const FieldInfo* other = type.FindField(f.sameLengthAs);
                if (!other || !other->listSize || !f.listSize) continue;
                auto mine = w.fields.find(f.name), theirs = w.fields.find(other->name);
                // A pair that this file did not touch is passed over, so a prefab's own mistake is
                // not reported again for each copy of it.
                if (mine == w.fields.end() && theirs == w.fields.end()) continue;
                // The sizes come from the component itself, not from the JSON, so a list written
                // here is also compared with a partner that came from the template.
                const size_t n = f.listSize(*w.component), m = other->listSize(*w.component);
                // With 3 entries in the other list, 2 here is an error; 0 is an error as well
                // unless the field allows an empty list.
                if (n == m || (n == 0 && f.emptyPasses)) continue;
                // Points at this list if the file wrote it. Otherwise the file wrote only the
                // partner, and the place is put together from the component's entry and the
                // field's name.
                const std::string at = mine != w.fields.end() ? mine->second : w.entry + "/" + Esc(f.name);
                Error(at, f.name + " must have as many entries as " + other->name + " (" + std::to_string(m) + ")" +
                              (f.emptyPasses ? " or none" : "") + ", it has " + std::to_string(n));
            }
        }
        written.clear();
        writtenIndex.clear();
    }

    void ApplyOverrides(GameObject* instance, const json& list, const std::string& ptr) {
        if (!list.is_array()) {
            Error(ptr, "expected an array of overrides");
            return;
        }
        // Entries are applied in the order of the array, so where two set the same value the later
        // one wins. A bad entry is skipped and the rest still apply.
        for (size_t i = 0; i < list.size(); ++i) {
            const json& o = list[i];
            std::string op = ptr + "/" + std::to_string(i);
            if (!o.is_object()) {
                Error(op, "expected an override {\"path\": ..., ...}");
                continue;
            }
            for (auto& [k, v] : o.items())
                if (!Has(kOverrideKeys, k)) Error(op + "/" + Esc(k), "unknown key " + Quoted(k) + " in an override");
            // Without "path" this stays empty, and Walk then returns the instance's root.
            std::string path;
            if (auto p = o.find("path"); p != o.end()) {
                if (!p->is_string()) {
                    Error(op + "/path", "expected a path inside the instance (\"\" for its root)");
                    continue;
                }
                path = p->get<std::string>();
            }
            std::string problem;
            GameObject* target = Walk(&scene, instance, path, problem, index.get());
            if (!target) {
                Error(op + "/path", "no object at " + Quoted(path) + " in the instance " + Quoted(instance->name));
                continue;
            }
            if (!problem.empty()) Error(op + "/path", problem);
            ApplyCommon(o, target, op);
            auto comp = o.find("component");
            auto fields = o.find("fields");
            if (comp == o.end()) {
                if (fields != o.end()) Error(op + "/fields", "\"fields\" needs a \"component\" to apply to");
                continue;
            }
            if (!comp->is_string()) {
                Error(op + "/component", "expected a component type name");
                continue;
            }
            Component* c = nullptr;
            // Takes the first component with that type name, so a second one of the same type on
            // the object cannot be reached by an override.
            for (auto& cc : target->components())
                if (cc->Type().name == comp->get<std::string>()) {
                    c = cc.get();
                    break;
                }
            if (!c) {
                Error(op + "/component", "no component " + Quoted(comp->get<std::string>()) + " on " +
                                             Quoted(path.empty() ? instance->name : path) + " in the instance");
                continue;
            }
            if (fields == o.end()) continue;
            if (!fields->is_object()) {
                Error(op + "/fields", "expected an object of field values");
                continue;
            }
            // Here "type" is not skipped: the component has already been chosen by "component", so
            // a "type" key is looked up like any field.
            LoadFields(*c, *fields, op + "/fields", false);
        }
    }
};

const PrefabEntry* GetPrefab(const std::string& name, int levelsAbove, std::string& problem,
                             std::vector<std::string>& errors) {
    LoaderState& st = L();
    fs::path file = AssetPaths::Resolve(name);
    if (file.empty()) {
        problem = "prefab " + Quoted(name) + " must be a path inside the assets folder, like \"prefabs/Character.json\"";
        return nullptr;
    }
    // The normalized path is the identity of a prefab, so "prefabs/Cup.json" and
    // "prefabs/./Cup.json" share one template and cannot hide a cycle from the check below.
    std::string key = file.lexically_normal().string();
    // Has to come before reading, because a template enters the cache only when it is finished;
    // without this check, two prefabs placing each other would recurse. If A places B and B places
    // A, the text is "prefab cycle: A -> B -> A".
    for (size_t i = 0; i < st.loading.size(); ++i)
        if (st.loading[i].key == key) {
            problem = "prefab cycle: ";
            for (size_t k = i; k < st.loading.size(); ++k) problem += st.loading[k].name + " -> ";
            problem += name;
            return nullptr;
        }
    if (auto it = st.cache.find(key); it != st.cache.end()) {
        // Empty for a good template. For a failed one, every placement gets the stored reason, and
        // the entry returned has no root.
        problem = it->second.failure;
        return &it->second;
    }
    // Templates placing templates: nesting counts across files. These refusals are
    // not cached, as the same template placed less deep elsewhere is fine.
    if (st.loading.size() >= static_cast<size_t>(SceneLoader::kMaxObjectDepth)) {
        problem = "prefab " + Quoted(name) + " is placed through more than " +
                  std::to_string(SceneLoader::kMaxObjectDepth) + " template files (" + st.loading.front().name +
                  " -> ... -> " + st.loading.back().name + "); flatten the tree";
        return nullptr;
    }
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        PrefabEntry& e = st.cache[key];
        e.failure = "no prefab file " + Quoted(name) + " (looked for " + AssetPaths::Display(file) + ")";
        problem = e.failure;
        return nullptr;
    }
    json doc;
    std::vector<std::string> readErrors;
    if (!SceneLoader::ReadJsonFile(file, doc, readErrors)) {
        // The detailed read errors are reported this once; the cache keeps only the short text for
        // later placements.
        errors.insert(errors.end(), readErrors.begin(), readErrors.end());
        PrefabEntry& e = st.cache[key];
        e.failure = "prefab " + Quoted(name) + " cannot be read";
        problem = e.failure;
        return nullptr;
    }
    // Tested on the JSON before anything is built: 3 levels above plus a file 4 levels high makes
    // 7. Levels that come from prefabs placed inside are not seen here; they are tested when those
    // are placed.
    if (int height = JsonHeight(doc, SceneLoader::kMaxObjectDepth); levelsAbove + height > SceneLoader::kMaxObjectDepth) {
        problem = "placing prefab " + Quoted(name) + " here nests objects more than " +
                  std::to_string(SceneLoader::kMaxObjectDepth) + " levels deep (" + std::to_string(levelsAbove) +
                  " levels above it, counted through the files placing it); flatten the tree";
        return nullptr;
    }
    if (!st.templates) st.templates = std::make_unique<Scene>("Prefabs");
    // Stays on the stack through both passes, as fields loaded in the second may ask for templates
    // too. CheckTemplate relies on this to recognize a prefab that refers to itself.
    st.loading.push_back({key, name, levelsAbove});
    Builder b(AssetPaths::Display(file), errors, *st.templates, true);
    b.levelsAbove = levelsAbove;
    GameObject* root = b.BuildObject(doc, nullptr, "", 1);
    // Must be set before RunPending, which indexes the tree from this object and resolves the
    // prefab's paths against it.
    b.base = root;
    b.RunPending();
    st.loading.pop_back();
    // Entered only now, when the template is complete, so no nested read can find and copy a
    // half-built one. Entries of an unordered_map do not move when it grows, so the address
    // returned stays good until the cache is cleared.
    PrefabEntry& e = st.cache[key];
    e.root = root;
    if (root) Measure(*root, 1, e.height, e.objects);
    else e.failure = "prefab " + Quoted(name) + " has no usable root object";
    problem = e.failure;
    return &e;
}

void Report(const std::vector<std::string>& errs, std::vector<std::string>* out) {
    for (const std::string& e : errs) Log::Error(e);
    if (out) out->insert(out->end(), errs.begin(), errs.end());
}

Scene* GoLive(std::unique_ptr<Scene> scene, const SceneLoader::PointerMap& pointers, std::vector<std::string>& errs) {
    // The rules are checked on the finished tree before the engine gets it. What they find is
    // added to the errors but does not keep the scene from going live. After AddScene the raw
    // pointer is only a view, since ownership has moved to the engine.
    SceneValidator::CheckRules(*scene, pointers, errs);
    Scene* raw = Engine::AddScene(std::move(scene));
    raw->GoLive();
    return raw;
}

}  // namespace

bool SceneLoader::ParseJson(const std::string& text, const std::string& shownName, json& out,
                            std::vector<std::string>& errors) {
    std::string error;
    if (FileReader::ParseJson(text, shownName, out, &error, kMaxJsonDepth)) return true;
    errors.push_back(error);
    return false;
}

bool SceneLoader::ReadJsonFile(const fs::path& path, json& out, std::vector<std::string>& errors) {
    std::string text, error;
    if (!FileReader::Read(path, kMaxFileBytes, text, &error)) {
        errors.push_back(error);
        // Leaves a JSON null, so no content from an earlier use of the variable remains after a
        // failed read.
        out = nullptr;
        return false;
    }
    return ParseJson(text, AssetPaths::Display(path), out, errors);
}

std::unique_ptr<Scene> SceneLoader::BuildScene(const std::string& text, const std::string& shownName,
                                               const std::string& sceneName, int buildIndex,
                                               std::vector<std::string>& errors, PointerMap* pointers) {
    // Checked here as well as in the file reader, because this text may come straight from a
    // string. The shift turns bytes into MiB for the message.
    if (text.size() > kMaxFileBytes) {
        errors.push_back(shownName + ": more than the " + std::to_string(kMaxFileBytes >> 20) + " MiB a scene may have");
        return nullptr;
    }
    json doc;
    if (!ParseJson(text, shownName, doc, errors)) return nullptr;
    auto scene = std::make_unique<Scene>(sceneName, buildIndex);
    scene->sourcePath = shownName;
    Builder b(shownName, errors, *scene, false);
    b.pointers = pointers;
    if (!doc.is_object()) {
        b.Error("", "a scene file is an object {\"name\": ..., \"objects\": [...]}");
        // Returns an empty scene, not null: null is kept for text that is too large or does not
        // parse, and the callers that load a scene still put this one live.
        return scene;
    }
    for (auto& [k, v] : doc.items())
        if (k != "name" && k != "objects") b.Error("/" + Esc(k), "unknown key " + Quoted(k));
    if (auto n = doc.find("name"); n != doc.end()) {
        if (!n->is_string()) b.Error("/name", "expected the scene's name (a string)");
        else if (n->get<std::string>() != sceneName)
            b.Error("/name", "the scene is called " + Quoted(n->get<std::string>()) + " but is loaded as " +
                                 Quoted(sceneName) + "; name the file after the scene");
    }
    if (auto objs = doc.find("objects"); objs != doc.end()) {
        if (!objs->is_array()) b.Error("/objects", "expected an array of objects");
        else
            for (size_t i = 0; i < objs->size(); ++i) b.BuildObject((*objs)[i], nullptr, "/objects/" + std::to_string(i), 1);
    }
    // Called once after all roots are built, so an object near the top may refer to one at the
    // end. The document is a local of this function and is still alive here, as the queued
    // pointers require.
    b.RunPending();
    return scene;
}

std::unique_ptr<Scene> SceneLoader::BuildSceneFile(const fs::path& path, int buildIndex, std::vector<std::string>& errors,
                                                   PointerMap* pointers) {
    std::string text, error;
    if (!FileReader::Read(path, kMaxFileBytes, text, &error)) {
        errors.push_back(error);
        return nullptr;
    }
    // The scene's name is the file's stem, so "scenes/Kitchen.json" is loaded as "Kitchen" and its
    // "name" key is compared with that.
    return BuildScene(text, AssetPaths::Display(path), path.stem().string(), buildIndex, errors, pointers);
}

Scene* SceneLoader::LoadSceneFile(const fs::path& path, int buildIndex, std::vector<std::string>* errors) {
    std::vector<std::string> errs;
    PointerMap pointers;
    std::unique_ptr<Scene> scene = BuildSceneFile(path, buildIndex, errs, &pointers);
    // Null only when no scene could be built at all. Otherwise the scene goes live, and the errors
    // are reported afterwards so that those from the rule checks are included.
    Scene* raw = scene ? GoLive(std::move(scene), pointers, errs) : nullptr;
    Report(errs, errors);
    return raw;
}

Scene* SceneLoader::LoadSceneFromString(const std::string& text, const std::string& name, std::vector<std::string>* errors) {
    std::vector<std::string> errs;
    PointerMap pointers;
    // The name serves both as the label in error lines and as the scene's name; the index -1 is
    // the one BuildSettings gives for a scene that is not listed.
    std::unique_ptr<Scene> scene = BuildScene(text, name, name, -1, errs, &pointers);
    Scene* raw = scene ? GoLive(std::move(scene), pointers, errs) : nullptr;
    Report(errs, errors);
    return raw;
}

const GameObject* SceneLoader::LoadPrefab(const std::string& prefab, std::vector<std::string>& errors) {
    std::string problem;
    // No levels above, since the prefab is not being placed in another file. The template returned
    // belongs to the cache and is valid until ClearPrefabCache; callers copy it and do not change
    // it.
    const PrefabEntry* e = GetPrefab(prefab, 0, problem, errors);
    const GameObject* t = e ? e->root : nullptr;
    if (!t && !problem.empty()) errors.push_back(problem);
    return t;
}

GameObject* SceneLoader::InstantiatePrefab(const std::string& prefab, GameObject* parent) {
    std::vector<std::string> errs;
    const GameObject* t = LoadPrefab(prefab, errs);
    Report(errs, nullptr);
    // Errors have already been logged by now, so a caller only has to deal with null. A template
    // whose root was built is still instantiated even if some of its fields had errors.
    if (!t) return nullptr;
    return GameObject::Instantiate(*t, parent);
}

GameObject* SceneLoader::InstantiatePrefab(const std::string& prefab, Vector3 position, Quaternion rotation,
                                           GameObject* parent) {
    std::vector<std::string> errs;
    const GameObject* t = LoadPrefab(prefab, errs);
    Report(errs, nullptr);
    if (!t) return nullptr;
    return GameObject::Instantiate(*t, position, rotation, parent);
}

void SceneLoader::AddFieldAlias(const std::string& typeName, const std::string& oldKey, const std::string& newKey) {
    // Registering the same type and old key again replaces the earlier target. LoadFields consults
    // the table as it reads, so an alias has no effect on files loaded before it was added.
    FieldAliases()[{typeName, oldKey}] = newKey;
}

bool SceneLoader::CheckTemplate(const std::string& prefab, std::string& problem, std::vector<std::string>& errors) {
    fs::path file = AssetPaths::Resolve(prefab);
    if (!file.empty()) {
        // Being read right now: a prefab naming itself, or one that places it.
        // Nothing is copied while loading, so that is no cycle.
        const std::string key = file.lexically_normal().string();
        for (const auto& being : L().loading)
            if (being.key == key) return true;
    }
    // Read on its own, not placed: its levels start again at the top.
    const PrefabEntry* e = GetPrefab(prefab, 0, problem, errors);
    return e && e->root;
}

void SceneLoader::ClearPrefabCache() {
    LoaderState& st = L();
    assert(st.loading.empty() && "ClearPrefabCache called while a prefab is being read");
    // The entries hold plain pointers into the template scene, so they are dropped before the
    // scene that owns those objects. Pointers obtained from LoadPrefab end here too.
    st.cache.clear();
    st.templates.reset();
}

}  // namespace engine
