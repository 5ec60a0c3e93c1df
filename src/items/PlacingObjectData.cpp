/*
 * Keeps a placing area ready for drops and keeps its parent's animation in step with the first
 * point. The sorting getters store what they compute in the authored fields, so a later call with
 * no reference set returns the last stored value. ForOnceTimeCalling links the enable step to the
 * per-frame one: false means the parent runs the area's clip and a return is due, and Update sets
 * it back to true when it handles that return.
 */
#include "items/PlacingObjectData.h"

#include "items/characters/CharacterManager.h"
#include "items/Interactable.h"
#include "platform/base/Log.h"

namespace game {

ENGINE_DEFINE_COMPONENT(PlacingObjectData)

namespace {

// An empty list or an unset first entry counts as free; later points are never looked at.
bool FirstPointOccupied(const std::vector<engine::Ref<engine::GameObject>>& points) {
    return !points.empty() && points[0] && points[0]->childCount() > 0;
}

void SetParentAllowsAnimationChange(engine::Animator& parent, bool allow) {
    if (auto* item = parent.gameObject().GetComponent<Interactable>()) item->isAllowToChangeAnimation = allow;
}

}  // namespace

// The skinned reference is read last and so wins: with a sprite at order 4 and a skin at order 7,
// the field becomes 5, then 8, and 8 is returned.
int PlacingObjectData::getSortingOrderToPlace() {
    if (isManualMode) return sortingOrderOfPlacingObject;
    if (const engine::SpriteRenderer* sp = objectForReference_SP.get()) sortingOrderOfPlacingObject = sp->sortingOrder + 1;
    if (const engine::SpriteSkin* smi = objectForReference_SMI.get()) sortingOrderOfPlacingObject = smi->sortingOrder + 1;
    return sortingOrderOfPlacingObject;
}

std::string PlacingObjectData::getSortingLayerNameToPlace() {
    if (isManualMode) return sortingLayerNameOfPlacingObject;
    if (const engine::SpriteRenderer* sp = objectForReference_SP.get()) sortingLayerNameOfPlacingObject = sp->sortingLayerName;
    if (const engine::SpriteSkin* smi = objectForReference_SMI.get()) sortingLayerNameOfPlacingObject = smi->sortingLayerName;
    return sortingLayerNameOfPlacingObject;
}

// Calls both getters for what they store, not for what they return.
void PlacingObjectData::RefreshFromReferences() {
    getSortingOrderToPlace();
    getSortingLayerNameToPlace();
}

void PlacingObjectData::PlayObjectPlacedEvent(engine::GameObject* pointObject) { OnObjectPlaced.Raise(pointObject); }

void PlacingObjectData::StopLoopSound() {
    engine::AudioSource* source = myAudioSource.get();
    if (!source) return;
    source->Stop();
    source->clip = nullptr;
}

void PlacingObjectData::OnEnable() {
    engine::GameObject& go = gameObject();
    if (isAutoGet) {
        // Cleared first because this runs on every enable; otherwise the same children would be
        // listed again.
        arrayOfPoints.clear();
        arrayOfPoints.reserve(go.childCount());
        for (const auto& child : go.children()) arrayOfPoints.emplace_back(child.get());
    }
    if (!isManualMode) RefreshFromReferences();
    if (UseAnimattorOfParent && FirstPointOccupied(arrayOfPoints)) {
        engine::Log::Info("here");
        ForOnceTimeCalling = false;
        if (engine::Animator* parent = MyParent.get()) {
            // Keeps a pick-up of the parent from restarting its first clip while the area's clip
            // plays.
            SetParentAllowsAnimationChange(*parent, false);
            if (clipToPlay) parent->Play(clipToPlay->name);
        }
    }
}

void PlacingObjectData::Start() {
    engine::GameObject& go = gameObject();
    myCollider2D = go.GetComponent<engine::Collider2D>();
    if (myCollider2D) {
        // As a trigger the collider still reports overlaps but does not push other bodies.
        myCollider2D->SetTrigger(true);
    } else {
        engine::Log::Error("PlacingObjectData on \"" + go.Path() +
                           "\" has no 2D collider on its object: nothing can be dropped onto it");
    }
    ForOnceTimeCalling = true;
    if (isLoopType) {
        auto* source = go.AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->volume = ClipVolume;
        myAudioSource = source;
    }
}

void PlacingObjectData::Update() {
    if (!UseAnimattorOfParent || ForOnceTimeCalling || FirstPointOccupied(arrayOfPoints)) return;
    engine::Log::Info("Calling From Placing Area");
    // Set before the checks below, so a parent without a usable clip is tried once and not on
    // every frame.
    ForOnceTimeCalling = true;
    engine::Animator* parent = MyParent.get();
    if (!parent) return;
    // Comes before the clip check, so the parent gets its permission back even when there is no
    // first clip to play.
    SetParentAllowsAnimationChange(*parent, true);
    if (!parent->controller || parent->controller->clips().empty() || !parent->controller->clips()[0]) return;
    const engine::AnimationClipPtr& first = parent->controller->clips()[0];
    parent->Play(first->name);
    // A character parent resumes this pose when it is shown again.
    if (auto* character = parent->gameObject().GetComponent<CharacterManager>()) character->SetMyAnimationName(first);
}

}  // namespace game
