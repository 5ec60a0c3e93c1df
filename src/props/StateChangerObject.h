// StateChangerObject: a prop that steps through a cycle on every press (a
// monitor's pictures, a toy's animations): the next sprite of
// arrayOfSpritesToChangeWith, or the animation state named after the next clip
// of arrayOfAnimatioinClips, wrapping at the end. Its sound is a one-shot per
// press, or (isLopping) a loop that each press starts or stops.
// It hears presses on its own collider (not those that begin over the user
// interface); a panel or a mini-game blocks them. Enabled again after presses,
// it shows the entry it showed last and resumes its loop.
#pragma once

#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace game {

class StateChangerObject : public engine::Component {
    ENGINE_COMPONENT(StateChangerObject)
public:
    bool isSpriteBased = false;
    std::vector<engine::SpritePtr> arrayOfSpritesToChangeWith;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // own object's, taken on the first frame
    std::vector<engine::AnimationClipPtr> arrayOfAnimatioinClips;
    engine::Ref<engine::Animator> myAnimator;               // own object's, taken on the first frame
    engine::AudioClipPtr tappingSound;
    bool isLopping = false;                                 // the sound is a loop toggled by presses
    engine::Ref<engine::AudioSource> myAudio;               // own object's, made on the first frame if missing
    bool isPlaying = false;                                 // the loop is running
    int touchCount = 0;                                     // index of the next entry
    bool isFirstTime = false;                               // pressed at least once

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(isSpriteBased)
            .FIELD(arrayOfSpritesToChangeWith)
            .FIELD(arrayOfAnimatioinClips)
            .FIELD(tappingSound)
            .FIELD(isLopping)
            .FIELD(touchCount)
            .Range(0, 2147483647);
    }
    bool WantsUpdate() const override { return false; }

    void Start() override;
    void OnEnable() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

    // Entries in the cycle in use (sprites or clips).
    int CycleLength() const;

private:
    void Show(int index);
    void TakeParts();
};

}  // namespace game
