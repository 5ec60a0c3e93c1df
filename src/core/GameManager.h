// GameManager: the process-wide game state every touch handler consults.
// Not a scene component: one plain object, made on first use, never replaced,
// so its flags survive scene loads.
#pragma once

namespace game {

class GameManager {
public:
    static GameManager& Instance();

    bool ForUI = false;                     // a prompt, the settings panel or a ride holds the screen
    bool HandlingInstrumentSounds = false;  // the settings panel is open
    bool ForMiniGame = false;               // a mini-game (or the lift's level change) owns the screen
    bool ForLift = false;                   // the lift accepts taps
    int SelectedLevel = 0;                  // current level: index into the scene root's per-level lists

    // Tests only: back to the defaults (the object itself stays).
    static void ResetForTests();

private:
    GameManager() = default;
};

}  // namespace game
