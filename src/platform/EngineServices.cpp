#include "platform/EngineServices.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FollowWorldObject.h"
#include "platform/input/Input.h"
#include "platform/input/PointerColliderEvents.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Project.h"
#include "platform/io/SceneManager.h"
#include "platform/scene/Screen.h"
#include "platform/anim/Tween.h"

namespace engine {

void InstallEngineServices() {
    Input::InstallHook();
    EventSystem::Install();
    Physics2D::Install();
    // Presses on colliders read this frame's input; one that begins over the
    // interface (or a shown advert) is the interface's alone.
    PointerColliderEvents::SetPressBlocker([] { return EventSystem::IsPointerOverGameObject(); });
    PointerColliderEvents::Install();
    Tween::Install();
    SceneManager::Install();
    Animator::Install();
    AudioSource::InstallHook();
    FollowWorldObject::InstallHook();
}

void ResetEngineServicesForTests() {
    Input::ResetForTests();
    Screen::ResetForTests();
    Project::ResetToDefaults();
}

}  // namespace engine
