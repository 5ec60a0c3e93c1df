/*
 * Holds a prefab by file name only, makes copies of it on request, and reads and writes the name
 * as a JSON field. Loading a field checks the name through SceneLoader but keeps just the string.
 * Get and Instantiate pass that string to SceneLoader on each call, so a Template holds no pointer
 * to what was loaded.
 */
#include "platform/io/Template.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/io/SceneLoader.h"
#include "platform/scene/GameObject.h"

namespace engine {

const GameObject* Template::Get() const {
    if (prefab_.empty()) return nullptr;
    std::vector<std::string> errors;
    const GameObject* t = SceneLoader::LoadPrefab(prefab_, errors);
    for (const std::string& e : errors) Log::Error(e);
    return t;
}

namespace {
bool Named(const std::string& prefab) {
    if (prefab.empty()) Log::Error("a template with no prefab named cannot be copied");
    return !prefab.empty();
}
}  // namespace

GameObject* Template::Instantiate(GameObject* parent) const {
    return Named(prefab_) ? SceneLoader::InstantiatePrefab(prefab_, parent) : nullptr;
}

GameObject* Template::Instantiate(Vector3 position, Quaternion rotation, GameObject* parent) const {
    return Named(prefab_) ? SceneLoader::InstantiatePrefab(prefab_, position, rotation, parent) : nullptr;
}

void FieldTraits<Template>::Dump(const Template& v, json& out) { out = v ? json(v.prefab()) : json(nullptr); }

void FieldTraits<Template>::Load(Template& v, const json& j, FieldLoadContext& ctx) {
    if (j.is_null()) {
        v = Template();
        return;
    }
    const std::string kWanted = "expected a prefab file name, like \"prefabs/Cup.json\", or null";
    if (!j.is_string()) {
        ctx.Fail(kWanted);
        return;
    }
    const std::string name = j.get<std::string>();
    // The prefix has 8 characters and the suffix 5, so a length of 13 leaves no name between them:
    // "prefabs/.json" is refused, "prefabs/a.json" (14) passes.
    if (name.rfind("prefabs/", 0) != 0 || name.size() <= 13 || name.compare(name.size() - 5, 5, ".json") != 0) {
        ctx.Fail(kWanted + ", not \"" + name + "\"");
        return;
    }
    std::string problem;
    std::vector<std::string> elsewhere;  // errors inside the prefab's own file
    const bool ok = SceneLoader::CheckTemplate(name, problem, elsewhere);
    // Passed on whether or not the check succeeds; only a false result keeps v from being set.
    for (const std::string& e : elsewhere) ctx.ErrorElsewhere(e);
    if (!ok) {
        ctx.Fail(problem);
        return;
    }
    v = Template(name);
}

}  // namespace engine
