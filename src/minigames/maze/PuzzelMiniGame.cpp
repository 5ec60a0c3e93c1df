/*
 * Walks the maze character from held direction buttons. The tap and release methods only store a
 * direction per axis in xPos and yPos, and FixedUpdate turns it into movement and facing. The exit
 * contact and the back button share GameOver, which resets the character and has the launcher show
 * a hole again.
 */
#include "minigames/maze/PuzzelMiniGame.h"

#include <cmath>

#include "core/GameManager.h"
#include "minigames/maze/ToStartMazeGame.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Time.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(PuzzelMiniGame)

void PuzzelMiniGame::Start() {
    isGameStarted = false;
    ListenToBackButton([this] { OnBackButton(); });
}

// Used at both start and end; the velocity is cleared so that no motion from the last walk carries
// over.
void PuzzelMiniGame::PutAtEntrance() {
    if (Rigidbody2D* body = Character.get()) {
        body->gameObject().SetLocalPosition(kStartPosition);
        body->gameObject().SetLocalEulerAngles({0, 0, kStartFacing});
        body->SetVelocity({0, 0});
    }
}

void PuzzelMiniGame::PlayCharacterState(const char* state) {
    if (Rigidbody2D* body = Character.get())
        if (auto* anim = body->GetComponent<Animator>()) anim->Play(state);
}

void PuzzelMiniGame::MiniGameStarted() {
    PutAtEntrance();
    isGameStarted = true;
    OpenFrame();
    PlayButtonClick();
}

void PuzzelMiniGame::FixedUpdate() {
    if (!isGameStarted) return;
    Rigidbody2D* body = Character.get();
    if (!body) return;
    const Vector2 here = body->position();
    const float length = std::sqrt(xPos * xPos + yPos * yPos);
    // Skipping zero length avoids a division by zero. Dividing by the length keeps diagonals at
    // normal speed: with speed 1 and a step of 0.02 s, (1, 1) moves about 0.014 on each axis.
    if (length > 0) {
        // Towards (x + xPos, y + yPos) by at most speed x step.
        const float step = std::min(speed * Time::fixedDeltaTime(), length);
        body->MovePosition({here.x + xPos / length * step, here.y + yPos / length * step});
    }
    // NAN means no direction is held, and the character keeps its last facing. The x axis is
    // tested first, so a diagonal walk faces left or right.
    float facing = NAN;
    if (xPos == 1) facing = -90;
    else if (xPos == -1) facing = 90;
    else if (yPos == 1) facing = 0;
    else if (yPos == -1) facing = 180;
    if (!std::isnan(facing)) body->gameObject().SetLocalEulerAngles({0, 0, facing});
}

// Sets just the y axis, so a held left or right button goes on counting and the two combine.
void PuzzelMiniGame::UpDownTap(int y) {
    if (!isGameStarted) return;
    PlayButtonClick();
    yPos = static_cast<float>(y);
    PlayCharacterState("MazeCharacterWalk");
}

void PuzzelMiniGame::RightLeftTap(int x) {
    if (!isGameStarted) return;
    PlayButtonClick();
    xPos = static_cast<float>(x);
    PlayCharacterState("MazeCharacterWalk");
}

void PuzzelMiniGame::UpDownUp() {
    if (!isGameStarted) return;
    PlayButtonClick();
    yPos = 0;
    PlayCharacterState("MazeCharacterIdeal");
}

void PuzzelMiniGame::RightLeftUp() {
    if (!isGameStarted) return;
    PlayButtonClick();
    xPos = 0;
    PlayCharacterState("MazeCharacterIdeal");
}

void PuzzelMiniGame::GameOver() {
    // Stopped first, so the direction buttons hidden with the overlay let go silently.
    isGameStarted = false;
    xPos = 0;
    yPos = 0;
    PlayCharacterState("MazeCharacterIdeal");
    PutAtEntrance();
    if (GameObject* popup = Popup.get()) popup->SetActive(false);
    if (ToStartMazeGame* launcher = SM.get()) launcher->SelectRandom();
    CloseFrame();
}

void PuzzelMiniGame::OnBackButton() {
    // A press outside a running game is ignored, so GameOver does not draw another hole for it.
    if (!isGameStarted) return;
    SetBackButtonInteractable(false);
    PlayButtonClick();
    GameOver();
}

}  // namespace game
