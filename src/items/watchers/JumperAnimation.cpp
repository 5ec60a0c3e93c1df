/*
 * Turns changes in the watched object's child count into animation states; hasChild makes each
 * state play once per change, not every frame.
 */
#include "items/watchers/JumperAnimation.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(JumperAnimation)

void JumperAnimation::PlayState(const AnimationClipPtr& clip) {
    if (ToPlayAnimationOf && clip) ToPlayAnimationOf->Play(clip->name);
}

void JumperAnimation::Update() {
    GameObject* watched = CheckMyChild.get();
    // An unset or destroyed watched object counts as empty.
    const bool holds = watched && watched->childCount() > 0;
    if (!hasChild) {
        if (holds) {
            hasChild = true;
            PlayState(ClipToPlayWorking);
        }
        return;
    }
    if (!holds) {
        hasChild = false;
        PlayState(ClipToPlayIdeal);
    }
}

}  // namespace game
