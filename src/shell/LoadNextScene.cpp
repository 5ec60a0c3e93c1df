/*
 * Finds the Button on its own object at start and routes its click to clickMe, which records the
 * level before handing the index to Loading.
 */
#include "shell/LoadNextScene.h"

#include "core/GameManager.h"
#include "shell/ShellSounds.h"
#include "shell/Loading.h"

namespace game {

ENGINE_DEFINE_COMPONENT(LoadNextScene)

void LoadNextScene::Start() {
    myButton = GetComponent<engine::Button>();
    if (engine::Button* b = myButton.get()) b->onClick.AddListener(this, [this] { clickMe(); });
}

void LoadNextScene::clickMe() {
    if (IsSetting) GameManager::Instance().SelectedLevel = SceneToLoad;
    ShellSounds::Select();
    Loading::LoadingScene(SceneToLoad);
}

}  // namespace game
