/*
 * Checks an asset tree by loading its parts through the loaders and collecting their errors as
 * text, then runs the registered rules over each scene that could be built. ValidateAll points the
 * process-wide asset root at the tree, loads project settings, prefabs and scenes in that order,
 * and puts the old root back at the end. Rules sit in one map by name and report through a
 * Reporter, which adds the file, the object's place and the rule's name to each message.
 */
#include "platform/io/SceneValidator.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/base/AssetPaths.h"
#include "platform/io/BuildSettings.h"
#include "platform/base/Log.h"
#include "platform/scene/Project.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Never destroyed: rules may be added by statics of the game.
std::map<std::string, SceneValidator::Rule>& Rules() {
    // Made on the first call, so a static in another source file can add a rule whatever the order
    // of initialization.
    static auto* rules = new std::map<std::string, SceneValidator::Rule>;
    return *rules;
}
}  // namespace

void SceneValidator::Reporter::Error(const std::string& message) {
    ++count_;
    errors_.push_back(scene_.sourcePath + ": " + message + " (rule \"" + rule_ + "\")");
}

// Climbs from the object to the first ancestor with an entry. If Chef is /objects/3 and its child
// Hat came from a prefab, a message about Hat points to /objects/3. With no entry up to the root,
// only the file is named.
std::string SceneValidator::Reporter::Where(const GameObject& at) const {
    std::string pointer;
    for (const GameObject* g = &at; g; g = g->parent())
        if (auto it = pointers_.find(g); it != pointers_.end()) {
            pointer = it->second;
            break;
        }
    return scene_.sourcePath + ": " + (pointer.empty() ? "" : pointer + ": ");
}

void SceneValidator::Reporter::Error(const GameObject& at, const std::string& message) {
    ++count_;
    errors_.push_back(Where(at) + message + " (rule \"" + rule_ + "\", at \"" + at.Path() + "\")");
}

// Leaves count_ alone, so errorCount() covers errors only.
void SceneValidator::Reporter::Warning(const GameObject& at, const std::string& message) {
    std::string line = Where(at) + "warning: " + message + " (rule \"" + rule_ + "\", at \"" + at.Path() + "\")";
    if (warnings_) warnings_->push_back(std::move(line));
    else Log::Warning(line);
}

void SceneValidator::AddRule(const std::string& name, Rule rule) { Rules()[name] = std::move(rule); }

void SceneValidator::RemoveRule(const std::string& name) { Rules().erase(name); }

void SceneValidator::CheckRules(const Scene& scene, const SceneLoader::PointerMap& pointers,
                                std::vector<std::string>& errors, std::vector<std::string>* warnings) {
    // One Reporter serves all rules, so errorCount() keeps adding up from rule to rule. rule_ has
    // to be set before each call because the messages quote it.
    Reporter r(scene, pointers, errors, warnings);
    for (auto& [name, rule] : Rules()) {
        r.rule_ = name;
        rule(scene, r);
    }
}

std::vector<std::string> SceneValidator::ValidateAll(const fs::path& assetRoot, std::vector<std::string>* warnings) {
    std::vector<std::string> errors;
    fs::path oldRoot = AssetPaths::Root();
    AssetPaths::SetRoot(assetRoot);
    SceneLoader::ClearPrefabCache();

    // Project settings first: tags and layers decide what the scenes may name.
    std::error_code ec;
    fs::path projectFile = assetRoot / "project.json";
    if (fs::exists(projectFile, ec)) {
        // The errors of Project::Load are taken from the log, so its lines are captured and those
        // at error level join the list.
        LogCapture capture;
        Project::Load(projectFile);
        for (auto& line : capture.lines)
            if (line.level == LogLevel::Error) errors.push_back(line.text);
    } else {
        errors.push_back(AssetPaths::Display(projectFile) + ": missing (layers, sorting layers and tags)");
        // Without this, settings loaded earlier for another tree would decide which tags and
        // layers are accepted.
        Project::ResetToDefaults();
    }

    // Every prefab, in name order, so each prefab's own errors are reported once.
    std::vector<std::string> prefabs;
    fs::path prefabDir = assetRoot / "prefabs";
    // A missing prefab folder is no error here; it just gives an empty list.
    if (fs::is_directory(prefabDir, ec))
        for (auto it = fs::recursive_directory_iterator(prefabDir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json")
                prefabs.push_back(fs::relative(it->path(), assetRoot, ec).generic_string());
    // Directory iteration has no fixed order; sorting keeps the error list the same from run to
    // run.
    std::sort(prefabs.begin(), prefabs.end());
    for (const std::string& p : prefabs) SceneLoader::LoadPrefab(p, errors);

    fs::path buildFile = assetRoot / "build.json";
    std::vector<std::string> scenes = BuildSettings::Read(buildFile, errors);
    for (size_t i = 0; i < scenes.size(); ++i) {
        fs::path file = assetRoot / "scenes" / (scenes[i] + ".json");
        if (!fs::exists(file, ec)) {
            // The number is the entry's place in the list, counted from 0. The loop goes on, so
            // one missing file does not hide errors in later scenes.
            errors.push_back(AssetPaths::Display(buildFile) + ": /scenes/" + std::to_string(i) + ": no scene file " +
                             AssetPaths::Display(file));
            continue;
        }
        // Keyed by object address, so each scene needs a fresh map that is used only while that
        // scene exists.
        SceneLoader::PointerMap pointers;
        std::unique_ptr<Scene> scene = SceneLoader::BuildSceneFile(file, static_cast<int>(i), errors, &pointers);
        if (scene) CheckRules(*scene, pointers, errors, warnings);
    }

    // Prefabs read from this tree must not be served once the old root is back.
    SceneLoader::ClearPrefabCache();
    AssetPaths::SetRoot(oldRoot);
    return errors;
}

}  // namespace engine
