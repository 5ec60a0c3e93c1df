// SceneLoader: builds scenes and prefab instances from the JSON scene files
// under assets/ (the format is described in docs/scene-format.md).
//
// Reading happens in two passes: every object (and prefab instance) is built
// first, then the authored fields are loaded, so a reference may point at an
// object that comes later in the file. The scene goes live (Awake, OnEnable)
// only after both passes, so those hooks see the loaded values.
//
// Errors never stop a load: each one is "file: /json/pointer: message", all of
// them are collected, and the scene keeps what could be read. The Load* and
// InstantiatePrefab functions also log every error (Log::Error).
//
// Prefabs (files under assets/prefabs/) are read once and kept as templates in
// a cache that is cleared by Engine::Reset and ClearPrefabCache. Placing one
// copies the template (GameObject::Instantiate), so references inside the
// prefab point into each instance.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Scene.h"

namespace engine {

class SceneLoader {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 8u << 20;  // larger scene or prefab files are refused
    static constexpr int kMaxObjectDepth = 64;                  // object nesting levels (children of children ...)
    static constexpr int kMaxJsonDepth = 256;                   // JSON nesting of any kind
    static constexpr float kMaxScale = 1000;                    // largest scale factor an object may have
    // Objects one scene (or one template) may build, copies of templates included;
    // the rest is left out with an error. Object levels count across template files.
    static constexpr size_t kMaxObjects = 100000;

    // Reads a scene file, adds the scene to the engine (last, so it becomes the
    // active scene) and makes it live. The scene is named after the file
    // ("Kitchen" for assets/scenes/Kitchen.json). Null only when the file cannot
    // be read or is not JSON. Errors are logged and, if errors is given, appended.
    static Scene* LoadSceneFile(const std::filesystem::path& path, int buildIndex = -1,
                                std::vector<std::string>* errors = nullptr);
    // Same from text; "name" is both the scene's name and the file name in messages.
    static Scene* LoadSceneFromString(const std::string& text, const std::string& name,
                                      std::vector<std::string>* errors = nullptr);

    // A copy of the prefab ("prefabs/Character.json", relative to the assets
    // folder) under parent, or a root of the active scene if parent is null; its
    // lifecycle runs at once if the scene is live. Null (with a logged error) if
    // the prefab cannot be read.
    static GameObject* InstantiatePrefab(const std::string& prefab, GameObject* parent = nullptr);
    // The same, placed at a world position and rotation before the copy's
    // creation step (GameObject::Instantiate with a position and rotation).
    static GameObject* InstantiatePrefab(const std::string& prefab, Vector3 position, Quaternion rotation,
                                         GameObject* parent = nullptr);

    // ---- building blocks for the validator and tools ----
    // JSON pointers of the objects written in the file (prefab instances by
    // their placement; objects copied from a prefab are absent).
    using PointerMap = std::unordered_map<const GameObject*, std::string>;
    // Builds a scene without adding it to the engine and without making it live.
    // shownName names the file in messages. Null only for unreadable text.
    static std::unique_ptr<Scene> BuildScene(const std::string& text, const std::string& shownName,
                                             const std::string& sceneName, int buildIndex,
                                             std::vector<std::string>& errors, PointerMap* pointers = nullptr);
    static std::unique_ptr<Scene> BuildSceneFile(const std::filesystem::path& path, int buildIndex,
                                                 std::vector<std::string>& errors, PointerMap* pointers = nullptr);
    // The cached template of a prefab (read on first use); null if it cannot be
    // read. Errors inside the prefab file are reported by the first call only.
    static const GameObject* LoadPrefab(const std::string& prefab, std::vector<std::string>& errors);
    static void ClearPrefabCache();
    // Whether a template field may name this prefab: it can be read (and is now
    // cached, its own errors appended once), or it is being read right now (the
    // prefab names itself or one that places it). False with the problem.
    static bool CheckTemplate(const std::string& prefab, std::string& problem, std::vector<std::string>& errors);

    // A field renamed in the files: fields written oldKey on a component of
    // typeName are read as newKey (process-wide, like the component registry).
    static void AddFieldAlias(const std::string& typeName, const std::string& oldKey, const std::string& newKey);

    // Reads a JSON file within the size and depth bounds; false with an error
    // ("file: message") if it cannot be read or parsed.
    static bool ReadJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::vector<std::string>& errors);
    static bool ParseJson(const std::string& text, const std::string& shownName, nlohmann::json& out,
                          std::vector<std::string>& errors);
};

}  // namespace engine
