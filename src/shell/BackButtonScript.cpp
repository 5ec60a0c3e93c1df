#include "shell/BackButtonScript.h"

#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "shell/SceneExit.h"
#include "shell/SettingPopup.h"

namespace game {

ENGINE_DEFINE_COMPONENT(BackButtonScript)

void BackButtonScript::Update() {
    if (!engine::Input::backKeyDown()) return;
    // The settings panel takes the key for itself this frame, wherever it sits in the tree.
    if (SettingPopup::BackKeyClosesPanel()) return;
    GoBack();
}

void BackButtonScript::GoBack() {
    const GameManager& g = GameManager::Instance();
    if (stop || g.ForUI || g.ForMiniGame) return;
    stop = true;
    SceneExit::LoadAsync(goToSceneName);
}

}  // namespace game
