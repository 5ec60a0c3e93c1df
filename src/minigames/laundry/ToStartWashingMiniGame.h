// ToStartWashingMiniGame: makes one of the laundry's washing machines, chosen
// at random, the place to press for the catching game. The chosen machine's
// own behaviour is switched off (it neither opens nor closes) and its box
// collider is the press area; a press there, with nothing held and no prompt
// or game on screen, starts the game. 1 s after the room starts and after
// every game another machine is chosen (maybe the same one).
#pragma once

#include <vector>

#include "minigames/laundry/ClothesMiniGame.h"
#include "props/WashingMachine.h"

namespace game {

class ToStartWashingMiniGame : public engine::Component {
    ENGINE_COMPONENT(ToStartWashingMiniGame)
public:
    std::vector<engine::Ref<WashingMachine>> allMachines;     // candidate machines, each with its own box collider
    int randomSelected = 0;                                    // index of the chosen machine
    engine::Ref<ClothesMiniGame> CM;
    bool isTapped = false;                                     // the press that started the game is down
    bool hasChosen = false;                                    // a machine was chosen (none in the room's first second)

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(allMachines)
            .FIELD(randomSelected)
            .FIELD(CM)
            .FIELD(isTapped)
            .FIELD(hasChosen);
        b.Method("ToSelectMachine", &T::ToSelectMachine);
    }
    bool WantsUpdate() const override { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Gives the last chosen machine its behaviour back and chooses another.
    void ToSelectMachine();
    // MainScript's touch events (screen pixels).
    void OnTouchBegin(engine::Vector3 screenPosition);
    void OnTouchEnded();

    WashingMachine* ChosenMachine() const;
};

}  // namespace game
