/*
 * Turns taps in a room into opening, closing and leaving through a door. Taps come from
 * MainScript's mouse-down event while the component is enabled, become a world point and are
 * tested against the picture now in view. Opening reveals the next button, whose click runs
 * GoToNextScene and then the delayed Leave. Whether the door is open is not stored apart but read
 * from the closed picture's active flag.
 */
#include "shell/DoorScripts.h"

#include "core/GameManager.h"
#include "core/MainScript.h"
#include "core/SplashController.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/SceneExit.h"
#include "shell/ShellSounds.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(DoorScripts)

namespace {
// The picture's bounds hold the world point (x, y), edges included.
bool Hit(const Ref<GameObject>& picture, Vector3 world) {
    GameObject* go = picture.get();
    auto* sprite = go ? go->GetComponent<SpriteRenderer>() : nullptr;
    // A missing picture, or one without a sprite, can't be hit.
    if (!sprite) return false;
    Bounds b = sprite->bounds();
    return world.x >= b.min().x && world.x <= b.max().x && world.y >= b.min().y && world.y <= b.max().y;
}
}  // namespace

void DoorScripts::OnEnable() { MainScript::OnMouseDown.Add(this, [this](Vector3 p) { OnTouchBegin(p); }); }

void DoorScripts::OnDisable() { MainScript::OnMouseDown.RemoveAll(this); }

void DoorScripts::Start() {
    if (Button* b = nextButton.get()) b->onClick.AddListener(this, [this] { GoToNextScene(); });
    // Brings the pictures and the button into agreement, whatever state the scene was saved in;
    // closingSound is asked for here as well.
    lockTheDoor();
}

bool DoorScripts::isOpen() const {
    GameObject* closed = closeDoor.get();
    // Without a closed picture the door counts as not open.
    return closed && !closed->activeSelf();
}

void DoorScripts::lockTheDoor() {
    ShellSounds::Play(closingSound);
    if (GameObject* g = closeDoor.get()) g->SetActive(true);
    if (GameObject* g = openDoor.get()) g->SetActive(false);
    if (Button* b = nextButton.get()) b->gameObject().SetActive(false);
}

void DoorScripts::openTheDoor() {
    ShellSounds::Play(openingSound);
    if (GameObject* g = closeDoor.get()) g->SetActive(false);
    if (GameObject* g = openDoor.get()) g->SetActive(true);
    if (Button* b = nextButton.get()) b->gameObject().SetActive(true);
}

void DoorScripts::OnTouchBegin(Vector3 position) {
    const GameManager& g = GameManager::Instance();
    if (g.ForUI || g.ForMiniGame || stop) return;
    Camera* cam = Camera::main();
    GameObject* closed = closeDoor.get();
    if (!cam || !closed) return;
    Vector3 world = cam->ScreenToWorldPoint(position);
    world.z = 0;
    if (closed->activeSelf()) {
        if (Hit(closeDoor, world)) openTheDoor();
    } else if (Hit(openDoor, world)) {
        lockTheDoor();
    }
}

void DoorScripts::GoToNextScene() {
    GameManager& g = GameManager::Instance();
    if (stop || g.ForUI || g.ForMiniGame) return;
    // Set before the wait, so a second click during the two seconds can't start another Leave.
    // OnTouchBegin checks it too, so a tap can't shut the door meanwhile.
    stop = true;
    // The room is leaving: nothing else may take the screen (or pause it) now.
    g.ForUI = true;
    ShellSounds::Click();
    if (SplashController* splash = SplashController::instance.get()) splash->CloseSplash();
    StartSequence(Leave());
}

Sequence DoorScripts::Leave() {
    co_await WaitReal(2);
    SceneExit::LoadAsync(nextSceneName);
}

}  // namespace game
