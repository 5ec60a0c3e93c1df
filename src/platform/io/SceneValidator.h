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
    //
    // A warning is content that works but lets the player down (an item too small
    // for a child's finger): it reads the same with "warning: " before the
    // message, never fails validation, and is logged as a warning when a scene loads.
    class Reporter {
    public:
        void Error(const std::string& message);  // about the scene as a whole
        void Error(const GameObject& at, const std::string& message);
        void Warning(const GameObject& at, const std::string& message);
        size_t errorCount() const { return count_; }

    private:
        friend class SceneValidator;
        Reporter(const Scene& scene, const SceneLoader::PointerMap& pointers, std::vector<std::string>& errors,
                 std::vector<std::string>* warnings)
            : scene_(scene), pointers_(pointers), errors_(errors), warnings_(warnings) {}
        std::string Where(const GameObject& at) const;  // "file: /pointer: "
        const Scene& scene_;
        const SceneLoader::PointerMap& pointers_;
        std::vector<std::string>& errors_;
        std::vector<std::string>* warnings_;  // null: warnings go to the log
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
    // The rules' warnings are appended to *warnings when it is given.
    static std::vector<std::string> ValidateAll(const std::filesystem::path& assetRoot,
                                                std::vector<std::string>* warnings = nullptr);

    // Runs the rules over one built scene, appending to errors (and warnings to
    // *warnings; without it they are logged as warnings).
    static void CheckRules(const Scene& scene, const SceneLoader::PointerMap& pointers, std::vector<std::string>& errors,
                           std::vector<std::string>* warnings = nullptr);
};

}  // namespace engine
