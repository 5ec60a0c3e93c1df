// Template: an authored reference to a prefab file under assets/prefabs/, for
// components that make copies of it while the game runs (a generator's item, a
// garment's thread, a popup).
//
//     engine::Template cupPrefab;              // a member of the component
//     b.FIELD(cupPrefab);     // in its table; in the scene: "cupPrefab": "prefabs/kitchen/Cup.json"
//     GameObject* cup = cupPrefab.Instantiate(tray);   // at run time: a copy under tray
//
// Loading checks that the name is a prefab file and reads it (its own errors
// are reported with its file, once); a prefab may name itself, or one that
// places it, since nothing is copied while loading. A bad name is reported at
// the field's JSON pointer and leaves the field empty. The dump shows the name.
#pragma once

#include <string>

#include "platform/scene/Fields.h"

namespace engine {

class GameObject;

class Template {
public:
    Template() = default;
    // prefab: the file's name relative to the assets folder ("prefabs/Cup.json").
    explicit Template(std::string prefab) : prefab_(std::move(prefab)) {}

    const std::string& prefab() const { return prefab_; }
    // True when a prefab is named (whether or not it can be read).
    explicit operator bool() const { return !prefab_.empty(); }
    bool operator==(const Template&) const = default;

    // The template object, read on first use and cached until Engine::Reset;
    // null (with a logged error) when none is named or it cannot be read.
    const GameObject* Get() const;
    // A copy under parent, or a root of the active scene when parent is null;
    // its lifecycle runs at once when that scene is live. Null (with a logged
    // error) when there is no template to copy.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    // The same, the copy placed at the world position and rotation before its lifecycle runs.
    GameObject* Instantiate(Vector3 position, Quaternion rotation, GameObject* parent = nullptr) const;

private:
    std::string prefab_;
};

// In scene files: "prefabs/Name.json", or null for none.
template <>
struct FieldTraits<Template> {
    static const char* Kind() { return "template"; }
    static void Load(Template& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const Template& v, json& out);  // the prefab's path, or null
    static void Remap(Template&, const CloneMap&) {}
};

}  // namespace engine
