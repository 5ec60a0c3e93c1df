/*
 * Keeps the ordered list of scene names in one static state and answers look-ups between name,
 * index and file path. Read does the parsing and checking and touches no shared state; Load stores
 * its result and logs the errors. The look-ups by name and index go through Scenes, which loads
 * the default file when nothing has been loaded since the start or the last Reset.
 */
#include "platform/io/BuildSettings.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

#include "platform/base/AssetPaths.h"
#include "platform/base/Log.h"
#include "platform/io/SceneLoader.h"

namespace engine {

namespace {
struct BuildState {
    bool loaded = false;
    std::vector<std::string> scenes;
};
BuildState& B() {
    static BuildState s;
    return s;
}
}  // namespace

std::vector<std::string> BuildSettings::Read(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    nlohmann::json doc;
    if (!SceneLoader::ReadJsonFile(file, doc, errors)) return names;
    std::string shown = AssetPaths::Display(file);
    if (!doc.is_object()) {
        errors.push_back(shown + ": expected an object {\"scenes\": [\"MainMenu\", ...]}");
        return names;
    }
    for (auto& [k, v] : doc.items())
        if (k != "scenes") errors.push_back(shown + ": /" + k + ": unknown key \"" + k + "\"");
    auto list = doc.find("scenes");
    if (list == doc.end() || !list->is_array()) {
        errors.push_back(shown + ": /scenes: expected an array of scene names");
        return names;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& n = (*list)[i];
        std::string where = shown + ": /scenes/" + std::to_string(i) + ": ";
        if (!n.is_string() || n.get<std::string>().empty()) {
            errors.push_back(where + "expected a scene name (a non-empty string)");
            continue;
        }
        std::string name = n.get<std::string>();
        // ScenePath builds a file name straight from the scene name, so separators and dot names
        // are refused here to keep that path inside the scenes folder.
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." || name == "..") {
            errors.push_back(where + "a scene name is a file name without folder or extension, like \"Kitchen\"");
            continue;
        }
        if (!seen.insert(name).second) {
            errors.push_back(where + "\"" + name + "\" is listed twice");
            continue;
        }
        // A refused entry leaves no gap, so later names move up: from ["MainMenu", "", "Kitchen"]
        // the error names /scenes/1 and Kitchen gets index 1.
        names.push_back(std::move(name));
    }
    return names;
}

bool BuildSettings::Load(const std::filesystem::path& file) {
    std::vector<std::string> errors;
    B().scenes = Read(file, errors);
    // Set even when reading failed. Otherwise each look-up would read the file again and log the
    // same errors.
    B().loaded = true;
    for (auto& e : errors) Log::Error(e);
    return errors.empty();
}

void BuildSettings::Reset() { B() = BuildState{}; }

const std::vector<std::string>& BuildSettings::Scenes() {
    if (!B().loaded) Load(AssetPaths::Root() / "build.json");
    // The reference points into the static state, so a later Load or Reset changes what its holder
    // sees.
    return B().scenes;
}

int BuildSettings::IndexOf(std::string_view name) {
    const auto& s = Scenes();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == name) return static_cast<int>(i);
    return -1;
}

std::string BuildSettings::NameOf(int buildIndex) {
    const auto& s = Scenes();
    // The sign is tested before the cast to size_t, so the -1 that IndexOf gives for an unlisted
    // name comes back as an empty string.
    return buildIndex >= 0 && buildIndex < static_cast<int>(s.size()) ? s[static_cast<size_t>(buildIndex)] : std::string();
}

std::filesystem::path BuildSettings::ScenePath(std::string_view name) {
    return AssetPaths::Root() / "scenes" / (std::string(name) + ".json");
}

}  // namespace engine
