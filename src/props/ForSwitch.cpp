/*
 * Switches a set of objects on and off with the plug's state. Start applies the authored state,
 * and later a tap either unplugs at once or plugs in, directly or through the mini-game, which
 * ends in PlugMeIn.
 */
#include "props/ForSwitch.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "core/SoundManager.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "props/PropSound.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ForSwitch)

void ForSwitch::OnEnable() {
    MainScript::OnMouseDown.Add(this, [this](Vector3 p) { OnTouchBegin(p); });
    MainScript::OnMouseEnded.Add(this, [this] { OnTouchEnded(); });
}

void ForSwitch::OnDisable() {
    MainScript::OnMouseDown.Remove(this);
    MainScript::OnMouseEnded.Remove(this);
}

void ForSwitch::Start() {
    myCamera = Camera::main();
    if (isPlugged) PlugMeIn();
    else UnPlugMe();
}

void ForSwitch::SetPlugSprite(const SpritePtr& sprite) {
    if (!plug) return;
    if (auto* sr = plug->GetComponent<SpriteRenderer>()) sr->sprite = sprite;
}

void ForSwitch::PlugMeIn() {
    isPlugged = true;
    SetPlugSprite(Pluged);
    for (auto& effect : EffectDueToplug)
        if (GameObject* go = effect.get()) go->SetActive(true);
}

// Leaves isPlugged alone, unlike PlugMeIn; OnTouchBegin clears it after the call, and in Start it
// is already false.
void ForSwitch::UnPlugMe() {
    SetPlugSprite(UnPluged);
    for (auto& effect : EffectDueToplug)
        if (GameObject* go = effect.get()) go->SetActive(false);
}

void ForSwitch::OnTouchBegin(Vector3 screenPosition) {
    if (!myCamera) myCamera = Camera::main();
    if (!myCamera || !plug) return;
    const Vector3 w = myCamera->ScreenToWorldPoint(screenPosition);
    const GameManager& gm = GameManager::Instance();
    if (gm.ForUI || gm.ForMiniGame || ItemMover::selectedItem) return;
    // The point is put at z = 0, so the plug's bounds must span that depth to be hit.
    if (!plug->bounds().Contains({w.x, w.y, 0})) return;
    CameraController::stop = true;
    if (SoundManager::instance && PropSound::EffectsOn()) SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
    if (isPlugged) {
        UnPlugMe();
        isPlugged = false;
        return;
    }
    // With StartOnComplete isPlugged stays false until PlugMeIn is called, so another tap before
    // then starts the game again instead of unplugging.
    if (!StartOnComplete) PlugMeIn();
    if (hasMiniGame) StartMiniGame();
}

void ForSwitch::StartMiniGame() {
    // The first component that accepts the call ends the search; the log line is reached only when
    // there is no object or none of its components answers.
    if (GameObject* game = SMG.get())
        for (const auto& c : game->components())
            if (c->CallMethod("StartThisGame")) return;
    Log::Info("The plug has no wiring game to start in this room yet.");
}

void ForSwitch::OnTouchEnded() {
    const GameManager& gm = GameManager::Instance();
    // CameraController::stop is left as it is while a panel, a mini-game or a held item may still
    // need the camera still.
    if (gm.ForUI || gm.ForMiniGame || ItemMover::selectedItem) return;
    CameraController::stop = false;
}

}  // namespace game
