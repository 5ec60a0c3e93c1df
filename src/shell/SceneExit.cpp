#include "shell/SceneExit.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "platform/io/SceneManager.h"
#include "platform/scene/Time.h"

namespace game {

void SceneExit::PrepareToLeave() {
    GameManager& g = GameManager::Instance();
    g.ForUI = false;
    g.ForMiniGame = false;
    g.HandlingInstrumentSounds = false;
    // A drag or a pan cut short by the scene change must not block the next room.
    ItemMover::stop = false;
    CameraController::stop = false;
    engine::Time::SetTimeScale(1);
}

void SceneExit::LoadNow(int buildIndex) {
    PrepareToLeave();
    engine::SceneManager::LoadScene(buildIndex);
}

void SceneExit::LoadNow(std::string_view sceneName) {
    PrepareToLeave();
    engine::SceneManager::LoadScene(sceneName);
}

void SceneExit::LoadAsync(std::string_view sceneName) {
    PrepareToLeave();
    engine::SceneManager::LoadSceneAsync(sceneName);
}

}  // namespace game
