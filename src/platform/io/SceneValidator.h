// SceneValidator: checks the shipped content — every scene listed in
// assets/build.json and every prefab under assets/prefabs/ — for everything the
// loader reports (unreadable files, bad JSON, unknown component types, fields,
// tags and layers, wrong kinds, unresolved or ambiguous references, missing or
// cyclic prefabs, bad overrides), plus the game's own rules.
//
// Rules are checks the game adds about a built scene ("a character has three
// voices"). They run on every scene the validator builds and on every scene
// loaded by SceneLoader, before it goes live. Rules are process-wide: they
// survive Engine::Reset; adding a rule under a name already used replaces it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/io/SceneLoader.h"

namespace engine {

class SceneValidator {
public:
    // Where a rule reports. Messages read
    //   "assets/scenes/Kitchen.json: /objects/3: <message> (rule \"three voices\", at \"Level0/Chef\")".
    // The pointer is the object's own entry in the file, or that of its nearest
    // ancestor written in the file (objects copied from a prefab have none).
    class Reporter {
    public:
        void Error(const std::string& message);  // about the scene as a whole
        void Error(const GameObject& at, const std::string& message);
        size_t errorCount() const { return count_; }

    private:
        friend class SceneValidator;
        Reporter(const Scene& scene, const SceneLoader::PointerMap& pointers, std::vector<std::string>& errors)
            : scene_(scene), pointers_(pointers), errors_(errors) {}
        const Scene& scene_;
        const SceneLoader::PointerMap& pointers_;
        std::vector<std::string>& errors_;
        std::string rule_;
        size_t count_ = 0;
    };
    using Rule = std::function<void(const Scene&, Reporter&)>;

    static void AddRule(const std::string& name, Rule rule);
    static void RemoveRule(const std::string& name);

    // Every error of the content under assetRoot (build.json, its scenes, the
    // prefabs, project.json); empty when all is well. Scenes are built, never made
    // live. Leaves the asset root as it was; the project settings of assetRoot
    // stay loaded (the program validates the same tree it runs).
    static std::vector<std::string> ValidateAll(const std::filesystem::path& assetRoot);

    // Runs the rules over one built scene, appending to errors.
    static void CheckRules(const Scene& scene, const SceneLoader::PointerMap& pointers, std::vector<std::string>& errors);
};

}  // namespace engine
