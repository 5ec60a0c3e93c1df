// SceneExit: the one way every road out of a room leaves it (doors, the back
// key, home, the loading scene, the scene buttons).
//
// Just before the load it puts the process-wide state back to "free": no
// interface or mini-game holds the screen, the settings panel is not open, and
// time runs at normal speed. A pause or a flag carried over would freeze the
// next room or block its touches (and stop the loading scene's own waits).
#pragma once

#include <string_view>

namespace game {

class SceneExit {
public:
    // Clears ForUI, ForMiniGame, HandlingInstrumentSounds and the drag and
    // camera stop flags; time scale 1.
    static void PrepareToLeave();
    // PrepareToLeave, then the load at the end of this frame.
    static void LoadNow(int buildIndex);
    static void LoadNow(std::string_view sceneName);
    // PrepareToLeave, then a background load.
    static void LoadAsync(std::string_view sceneName);
};

}  // namespace game
