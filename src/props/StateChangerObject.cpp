/*
 * Steps a prop through sprites or animation states, one entry per press. OnMouseDown handles the
 * sound, shows the entry at touchCount and then advances it, so between presses the count is one
 * ahead of what is visible. OnEnable relies on that to restore the picture and the loop.
 */
#include "props/StateChangerObject.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/ui/EventSystem.h"
#include "props/PropSound.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(StateChangerObject)

void StateChangerObject::TakeParts() {
    // Fills only empty references, so Start, OnEnable and OnMouseDown can each call this in any
    // order.
    if (!mySpriteRenderer) mySpriteRenderer = GetComponent<SpriteRenderer>();
    if (!myAnimator) myAnimator = GetComponent<Animator>();
    if (!myAudio) myAudio = PropSound::SourceOn(gameObject());
}

void StateChangerObject::Start() { TakeParts(); }

int StateChangerObject::CycleLength() const {
    return static_cast<int>(isSpriteBased ? arrayOfSpritesToChangeWith.size() : arrayOfAnimatioinClips.size());
}

void StateChangerObject::Show(int index) {
    // An index outside the cycle leaves the current picture or animation as it is.
    if (index < 0 || index >= CycleLength()) return;
    if (isSpriteBased) {
        if (mySpriteRenderer) mySpriteRenderer->sprite = arrayOfSpritesToChangeWith[static_cast<size_t>(index)];
    } else if (myAnimator && arrayOfAnimatioinClips[static_cast<size_t>(index)]) {
        myAnimator->Play(arrayOfAnimatioinClips[static_cast<size_t>(index)]->name);
    }
}

void StateChangerObject::OnEnable() {
    if (!isFirstTime) return;
    TakeParts();
    if (isPlaying) PropSound::PlayClip(*myAudio, tappingSound);
    else if (myAudio->isActiveAndEnabled()) myAudio->Stop();
    // After a press touchCount is at least 1, so a count of 3 brings back entry 2.
    Show(touchCount - 1);
}

void StateChangerObject::OnMouseDown() {
    const GameManager& gm = GameManager::Instance();
    if (gm.ForUI || gm.ForMiniGame) return;
    // A press on the bar button or the settings button is the interface's only.
    if (EventSystem::IsPointerOverGameObject()) return;
    TakeParts();
    CameraController::stop = true;
    if (tappingSound && !isLopping) {
        if (SoundManager::instance && PropSound::EffectsOn()) SoundManager::instance->PlayEffect(tappingSound);
    } else if (isPlaying) {
        myAudio->Stop();
        isPlaying = false;
    } else {
        PropSound::PlayClip(*myAudio, tappingSound);
        isPlaying = true;
    }
    // Wraps before showing: with three entries, a count of 3 becomes 0, entry 0 is shown and the
    // count ends at 1.
    if (touchCount >= CycleLength() || touchCount < 0) touchCount = 0;
    Show(touchCount);
    isFirstTime = true;
    ++touchCount;
}

void StateChangerObject::OnMouseUp() {
    const GameManager& gm = GameManager::Instance();
    if (gm.ForUI || gm.ForMiniGame) return;
    CameraController::stop = false;
}

}  // namespace game
