// StateDump: the whole game state as JSON, for headless runs, bug reports and
// end-to-end tests.
//
//     { "frame": 120, "time": 2.0,
//       "scenes": [ { "name": "Kitchen", "buildIndex": 2, "objects": [
//           { "path": "Level0/Table", "activeSelf": true, "activeInHierarchy": true,
//             "localPosition": [x, y, z], "position": [...], "localRotation": [ex, ey, ez],
//             "rotation": [...], "localScale": [...], "tag": "Untagged", "layer": "Default",
//             "components": [ { "type": "Camera", "enabled": true, "fields": { ... } } ] }, ... ] },
//         ..., the persistent scene "DontDestroyOnLoad" last ],
//       "statics": { "ItemMover": { ... }, ... } }
//
// Objects are listed in tree order (roots in order, depth first); keys are
// sorted; transform numbers are rounded to 1e-4 (so float noise of a rotation
// does not show) and fields are dumped by their FieldInfo::dump. The same
// state always gives byte-identical text.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class StateDump {
public:
    // A class's statics, dumped under its name (component classes declare theirs
    // in their table instead: TypeBuilder::Static). Registration is process-wide and
    // survives Engine::Reset (register once at start-up, next to the class's
    // static reset); registering a name again replaces the function.
    static void RegisterStatics(const std::string& name, std::function<nlohmann::json()> dump);
    static void UnregisterStatics(const std::string& name);

    static nlohmann::json Capture();
    // Capture() as text: two-space indentation, a final newline.
    static std::string ToText();
    // Writes ToText() to path (through a temporary file, then a rename). False
    // with a logged error if it cannot be written.
    static bool WriteStateDump(const std::filesystem::path& path);
};

}  // namespace engine
