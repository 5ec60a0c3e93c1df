#include "props/SwitcherObject.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "props/PropSound.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(SwitcherObject)

void SwitcherObject::Start() {
    if (isAlreadyOn) touchCount = false;
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetTrigger(true);
    audioSourceObject = PropSound::SourceOn(gameObject());
}

AudioSource* SwitcherObject::Source() {
    if (!audioSourceObject) audioSourceObject = PropSound::SourceOn(gameObject());
    return audioSourceObject.get();
}

void SwitcherObject::OnEnable() {
    if (!isTapped) return;
    AudioSource* source = Source();
    if (touchCount) {
        PropSound::StopClip(*source);
        for (auto& ps : arrayOfParticleSystems)
            if (ps) ps->Stop();
    } else {
        // The loop clip is still set on the source; a one-shot switch has none and stays quiet.
        if (source->clip) PropSound::PlayClip(*source, source->clip);
        // Only a particle switch's taps start its systems, so only it starts them again.
        if (isParticleSystemBased)
            for (auto& ps : arrayOfParticleSystems)
                if (ps) ps->Play();
    }
}

void SwitcherObject::Update() {
    if (Input::GetMouseButtonDown(0)) {
        // A press on the bar button or the settings button belongs to the interface only.
        if (!EventSystem::IsPointerOverGameObject()) {
            if (Camera* camera = Camera::main()) {
                const Vector3 w = camera->ScreenToWorldPoint(Input::mousePosition());
                Tapped({w.x, w.y, 0});
            }
        }
    }
    if (Input::GetMouseButtonUp(0)) Up();
}

void SwitcherObject::Up() {
    if (!GameManager::Instance().ForUI && !GameManager::Instance().ForMiniGame) CameraController::stop = false;
}

void SwitcherObject::Tapped(Vector3 position) {
    const GameManager& gm = GameManager::Instance();
    if (gm.ForUI || gm.ForMiniGame || ItemMover::selectedItem) return;
    auto* box = GetComponent<BoxCollider2D>();
    if (!box || !box->bounds().Contains(position)) return;
    CameraController::stop = true;
    // A one-burst particle tap leaves the switch off, and does not count as a toggle.
    const bool burst = isParticleSystemBased && touchCount && !isParticleLoopBased;
    Toggle();
    if (!burst) isTapped = true;
}

void SwitcherObject::CustomCallFromOthers() { Toggle(); }

void SwitcherObject::Toggle() {
    AudioSource* source = Source();
    if (!isParticleSystemBased) {
        if (isParticleLoopBased) {
            if (touchCount) PropSound::PlayClip(*source, tappingSound);
            else PropSound::StopClip(*source);
        } else {
            PropSound::PlayOnce(*source, tappingSound);
        }
        for (auto& target : arrayOfToTurnOn)
            if (GameObject* go = target.get()) go->SetActive(!go->activeSelf());
        touchCount = !touchCount;
        return;
    }
    if (touchCount) {
        PropSound::PlayClip(*source, tappingSound);
        for (auto& ps : arrayOfParticleSystems)
            if (ps) ps->Play();
        if (isParticleLoopBased) {
            touchCount = false;
        } else {
            const ParticleSystem* first = arrayOfParticleSystems.empty() ? nullptr : arrayOfParticleSystems[0].get();
            // A new burst restarts the wait, so the sound lasts for the last one.
            StopSequence(burstSequence_);
            burstSequence_ = StartSequence(TurnOffSoundAfterTime(first ? first->main().duration : 0.0f));
        }
        return;
    }
    PropSound::StopClip(*source);
    for (auto& ps : arrayOfParticleSystems)
        if (ps) ps->Stop();
    touchCount = true;
}

Sequence SwitcherObject::TurnOffSoundAfterTime(float seconds) {
    co_await Wait(seconds);
    burstSequence_ = {};
    if (AudioSource* source = audioSourceObject.get()) PropSound::StopClip(*source);
}

}  // namespace game
