/*
 * Adds the frame hooks of the engine's services and resets service state for tests.
 * EventSystem::Install adds a hook on each call, so a second install without Engine::Reset in
 * between would run its step twice a frame.
 */
#include "platform/EngineServices.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Project.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Tween.h"

namespace engine {

void InstallEngineServices() {
    Input::InstallHook();
    EventSystem::Install();
    Physics2D::Install();  // its pointer-on-collider step reads this frame's input
    Tween::Install();
    SceneManager::Install();
    Animator::Install();
    AudioSource::InstallHook();
}

void ResetEngineServicesForTests() {
    Input::ResetForTests();
    Screen::ResetForTests();
    Project::ResetToDefaults();
}

}  // namespace engine
