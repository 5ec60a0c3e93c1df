// Project settings: layers, sorting layers (in draw order) and tags, from
// assets/project.json:
//     { "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "InteractableObject"],
//       "sortingLayers": ["Default", "Character_Layer", "Drag_Layer"],
//       "tags": ["Untagged", "MainCamera", "Ground", "Character", ...] }
// A layer's index is its place in "layers" (at most 32); layer 2 ignores raycasts.
// Without a file the defaults above (and the tags "Untagged", "MainCamera") hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Project {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    // Loads the file; on error logs it (file and place), keeps the defaults and returns false.
    static bool Load(const std::filesystem::path& file);
    static void ResetToDefaults();

    static int NameToLayer(std::string_view name);  // -1 if unknown
    static std::string LayerToName(int layer);      // "" if unknown
    // Bit mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    // Place of a sorting layer in draw order (0 draws first); -1 if unknown.
    static int SortingLayerIndex(std::string_view name);
    static const std::vector<std::string>& SortingLayers();

    static bool IsTag(std::string_view tag);
    static const std::vector<std::string>& Tags();
    static const std::vector<std::string>& Layers();
};

}  // namespace engine
