/*
 * The first copy to wake survives scene loads; a later copy destroys its own object and leaves
 * instance untouched.
 */
#include "core/BgSoundController.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(BgSoundController)

void BgSoundController::Awake() {
    if (instance && instance.get() != this) {
        GameObject::DestroyImmediate(&gameObject());
        return;
    }
    instance = this;
    GameObject::DontDestroyOnLoad(&gameObject());
}

}  // namespace game
