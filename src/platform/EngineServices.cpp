#include "platform/EngineServices.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Project.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Tween.h"

namespace engine {

void InstallEngineServices() {
    Input::InstallHook();
    EventSystem::Install();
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
