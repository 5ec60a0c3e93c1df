// BuildSettings: the scenes of the game in build order, from assets/build.json:
//     { "scenes": ["MainMenu", "Station", "Kitchen", "Laundry", "ServerRoom", "Loading"] }
// Index 0 is the main menu, 1 the first room; "Loading" is the loading scene.
// A scene named N is the file assets/scenes/N.json.
//
// The list is read on first use from AssetPaths::Root(), or by Load.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BuildSettings {
public:
    // Reads the list; on error logs it (file and place) and keeps what was valid.
    static bool Load(const std::filesystem::path& file);
    // Forgets the list; the next lookup reads AssetPaths::Root()/build.json.
    static void Reset();

    static const std::vector<std::string>& Scenes();
    static int sceneCount() { return static_cast<int>(Scenes().size()); }
    static int IndexOf(std::string_view name);  // -1 if not listed
    static std::string NameOf(int buildIndex);   // "" if out of range
    // assets/scenes/<name>.json under the current asset root.
    static std::filesystem::path ScenePath(std::string_view name);

    // Parses a build.json file without touching the current list: the scene
    // names, with every problem appended to errors ("file: /scenes/2: ...").
    static std::vector<std::string> Read(const std::filesystem::path& file, std::vector<std::string>& errors);
};

}  // namespace engine
