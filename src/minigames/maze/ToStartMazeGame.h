// ToStartMazeGame: shows one of the room's vent holes, chosen at random; a
// press on it (off the interface, no prompt or game on screen) hides it and
// starts the maze. After every game another hole is shown (maybe the same).
// Holes are authored inactive; the launcher shows the chosen one.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace game {

class PuzzelMiniGame;

class ToStartMazeGame : public engine::Component {
    ENGINE_COMPONENT(ToStartMazeGame)
public:
    std::vector<engine::Ref<engine::GameObject>> Holes;  // each with a box collider
    int selectedNumber = 0;                               // the shown hole
    engine::Ref<PuzzelMiniGame> PM;
    bool isTapped = false;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(Holes)
            .FIELD(selectedNumber)
            .FIELD(PM)
            .FIELD(isTapped);
        b.Method("SelectRandom", &T::SelectRandom);
    }

    void Start() override;
    void Update() override;
    void SelectRandom();
    engine::GameObject* ShownHole() const;
};

}  // namespace game
