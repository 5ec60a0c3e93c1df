// PuzzelMiniGame: the vent maze. A small character stands at the maze's
// entrance; four held direction buttons walk it (speed units a second, both
// axes at once walk diagonally) through the corridors, whose walls stop its
// body. Meeting the exit ("Finish") ends the game; the room then shows another
// vent hole. The back button ends it the same way.
//
// The held direction is cleared at every end, so a button whose release never
// arrived does not walk the next game's character off on its own.
#pragma once

#include "minigames/MiniGameFrame.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

class ToStartMazeGame;

class PuzzelMiniGame : public MiniGameFrame {
    ENGINE_COMPONENT(PuzzelMiniGame)
public:
    engine::Ref<engine::Rigidbody2D> Character;  // with a collider, an animator and a ForMiniGameCharacter
    bool isGameStarted = false;
    float speed = 1;                             // world units per second
    float xPos = 0;                              // the held direction: -1, 0 or +1 on each axis
    float yPos = 0;
    engine::Ref<ToStartMazeGame> SM;

    // The entrance: the character's local position and facing at every start and end.
    static constexpr engine::Vector3 kStartPosition{3.547f, 0.989f, 0};
    static constexpr float kStartFacing = -90;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        DescribeFrame(b);
        b.FIELD(Character)
            .FIELD(isGameStarted)
            .FIELD(speed)
            .FIELD(xPos)
            .FIELD(yPos)
            .FIELD(SM);
        b.Method("MiniGameStarted", &T::MiniGameStarted);
        b.Method("GameOver", &T::GameOver);
        b.Method("UpDownTap", &T::UpDownTap);
        b.Method("RightLeftTap", &T::RightLeftTap);
        b.Method("UpDownUp", &T::UpDownUp);
        b.Method("RightLeftUp", &T::RightLeftUp);
    }

    void Start() override;
    bool WantsUpdate() const override { return false; }
    bool WantsFixedUpdate() const override { return true; }
    void FixedUpdate() override;

    void MiniGameStarted();
    void GameOver();
    void OnBackButton();
    // Direction buttons: press (up y = 1, down y = -1, right x = 1, left x = -1) and release.
    void UpDownTap(int y);
    void RightLeftTap(int x);
    void UpDownUp();
    void RightLeftUp();

private:
    void PutAtEntrance();
    void PlayCharacterState(const char* state);
};

}  // namespace game
