/*
 * Keeps one process-wide set of layer, sorting-layer and tag names and answers lookups by linear
 * search, so matching is case-sensitive and the first of two equal names wins. Load resets that
 * state, reads the file into a copy and installs the copy only when each list has passed its
 * checks. A failed load therefore leaves the defaults, not the settings of an earlier successful
 * load.
 */
#include "platform/scene/Project.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/base/AssetPaths.h"
#include "platform/base/FileReader.h"
#include "platform/base/Log.h"

namespace engine {

namespace {
struct ProjectState {
    std::vector<std::string> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "InteractableObject"};
    std::vector<std::string> sortingLayers{"Default", "Character_Layer", "Drag_Layer"};
    std::vector<std::string> tags{"Untagged", "MainCamera"};
};
// The state is built on the first call, so it does not depend on the initialization order of other
// files' globals.
ProjectState& P() {
    static ProjectState s;
    return s;
}

// A missing key counts as success and leaves out as it was; a present list replaces it whole, even
// when empty.
bool ReadList(const nlohmann::json& j, const char* key, std::vector<std::string>& out, const std::string& file,
              size_t maxCount) {
    if (!j.contains(key)) return true;
    const auto& a = j[key];
    if (!a.is_array() || a.size() > maxCount) {
        Log::Error(file + ": /" + key + ": expected an array of at most " + std::to_string(maxCount) + " names");
        return false;
    }
    // Names gather here first, so a bad entry halfway through leaves out untouched.
    std::vector<std::string> tmp;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i].is_string()) {
            Log::Error(file + ": /" + key + "/" + std::to_string(i) + ": expected a name (a string)");
            return false;
        }
        tmp.push_back(a[i].get<std::string>());
    }
    out = std::move(tmp);
    return true;
}
}  // namespace

bool Project::Load(const std::filesystem::path& file) {
    ResetToDefaults();
    std::string shown = AssetPaths::Display(file);
    nlohmann::json j;
    std::string error;
    if (!FileReader::ReadJson(file, j, &error, shown)) {
        Log::Error(error + "; using the default layers");
        return false;
    }
    if (!j.is_object()) {
        Log::Error(shown + ": not a JSON object; using the default layers");
        return false;
    }
    ProjectState next = P();
    // The checks stop at the first bad list, so only that one is logged. The limit of 32 layers
    // gives each index its own bit in GetMask's result.
    bool ok = ReadList(j, "layers", next.layers, shown, 32) && ReadList(j, "sortingLayers", next.sortingLayers, shown, 64) &&
              ReadList(j, "tags", next.tags, shown, 1000);
    if (!ok) return false;
    for (const char* t : {"Untagged", "MainCamera"})
        if (std::find(next.tags.begin(), next.tags.end(), t) == next.tags.end()) next.tags.push_back(t);
    P() = std::move(next);
    return true;
}

void Project::ResetToDefaults() { P() = ProjectState{}; }

int Project::NameToLayer(std::string_view name) {
    // An empty name marks an unused slot; without this test the default list would answer 3 for
    // it.
    if (name.empty()) return -1;
    auto& l = P().layers;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Project::LayerToName(int layer) {
    auto& l = P().layers;
    return layer >= 0 && layer < static_cast<int>(l.size()) ? l[static_cast<size_t>(layer)] : std::string();
}

uint32_t Project::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    // Skipping -1 and anything past 31 keeps the shift defined. With the defaults, "Default" (0)
    // and "Water" (4) give 1 | 16 = 17.
    for (auto n : names)
        if (int i = NameToLayer(n); i >= 0 && i < 32) m |= 1u << i;
    return m;
}

int Project::SortingLayerIndex(std::string_view name) {
    auto& s = P().sortingLayers;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == name) return static_cast<int>(i);
    return -1;
}

// The reference is to the live list, whose elements are replaced by a later Load or
// ResetToDefaults.
const std::vector<std::string>& Project::SortingLayers() { return P().sortingLayers; }
bool Project::IsTag(std::string_view tag) {
    for (auto& t : P().tags)
        if (t == tag) return true;
    return false;
}
const std::vector<std::string>& Project::Tags() { return P().tags; }
const std::vector<std::string>& Project::Layers() { return P().layers; }

}  // namespace engine
