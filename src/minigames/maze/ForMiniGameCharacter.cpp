/*
 * Turns the character's contact with the exit into the end of the maze game.
 */
#include "minigames/maze/ForMiniGameCharacter.h"

#include "minigames/maze/PuzzelMiniGame.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider2D.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ForMiniGameCharacter)

void ForMiniGameCharacter::OnTriggerEnter2D(Collider2D& other) {
    Log::Info("Col");
    if (other.gameObject().name != "Finish") return;
    Log::Info("fsf");
    PuzzelMiniGame* game = PG.get();
    // GameOver clears isGameStarted first, so a repeated contact with the exit does not end the
    // game twice.
    if (game && game->isGameStarted) {
        Log::Info("jere");
        game->GameOver();
    }
}

}  // namespace game
