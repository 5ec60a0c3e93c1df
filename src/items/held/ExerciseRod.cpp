/*
 * Puts a rod's two handles into the hands of the character seated on it and brings them home
 * afterwards. Update switches between the two states by HasChild: SetInHands runs once on seating,
 * ResetHandles once on leaving. The return relies on the positions and sorting that Start
 * recorded.
 */
#include "items/held/ExerciseRod.h"

#include "items/characters/CharacterManager.h"
#include "platform/anim/Tween.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ExerciseRod)

void ExerciseRod::RecordPictures(GameObject* handle) {
    if (!handle) return;
    for (SpriteRenderer* r : handle->GetComponentsInChildren<SpriteRenderer>(true))
        pictures_.push_back({Ref<Component>(r), r->sortingLayerName, r->sortingOrder});
    for (SpriteSkin* r : handle->GetComponentsInChildren<SpriteSkin>(true))
        pictures_.push_back({Ref<Component>(r), r->sortingLayerName, r->sortingOrder});
}

void ExerciseRod::RestorePictures() {
    for (Picture& p : pictures_)
        if (auto* r = dynamic_cast<Renderer*>(p.renderer.get())) {
            r->sortingLayerName = p.layer;
            r->sortingOrder = p.order;
        }
}

void ExerciseRod::Start() {
    HasChild = false;
    if (RightHandler) rightStart_ = RightHandler->position();
    if (LeftHandler) leftStart_ = LeftHandler->position();
    // Emptied first, so running Start again does not record the pictures twice.
    pictures_.clear();
    RecordPictures(RightHandler.get());
    RecordPictures(LeftHandler.get());
}

// Looks exactly two levels down: the rod's first child is the seat, and that seat's first child
// the character. Both grips must be set, since SetInHands reads entries 0 and 1 without checking
// the size.
CharacterManager* ExerciseRod::SeatedCharacter() const {
    if (gameObject().childCount() == 0) return nullptr;
    GameObject* point = gameObject().GetChild(0);
    if (point->childCount() == 0) return nullptr;
    auto* character = point->GetChild(0)->GetComponent<CharacterManager>();
    if (!character || character->arrayOfPointsForExercise.size() < 2 || !character->arrayOfPointsForExercise[0] ||
        !character->arrayOfPointsForExercise[1])
        return nullptr;
    return character;
}

void ExerciseRod::Update() {
    if (!HasChild) {
        if (CharacterManager* character = SeatedCharacter()) {
            CM = character;
            HasChild = true;
            SetInHands();
        }
        if (!HasChild) return;
    }
    // Taken off (or gone): the handles come home.
    const bool pointEmpty = gameObject().childCount() == 0 || gameObject().GetChild(0)->childCount() == 0;
    if (pointEmpty || !CM) {
        // Keeps the world position, so the handle starts its way home from the hand instead of
        // jumping. This must precede ResetHandles, which moves it to a world position.
        if (RightHandler) RightHandler->SetParent(&gameObject(), true);
        if (LeftHandler) LeftHandler->SetParent(&gameObject(), true);
        HasChild = false;
        CM = nullptr;
        ResetHandles();
    }
}

void ExerciseRod::SetInHands() {
    if (!CM) return;
    GameObject* leftGrip = CM->arrayOfPointsForExercise[0].get();
    GameObject* rightGrip = CM->arrayOfPointsForExercise[1].get();
    if (LeftHandler && leftGrip) {
        LeftHandler->SetParent(leftGrip, true);
        LeftHandler->SetLocalPosition({LeftOffset.x, LeftOffset.y, 0});
    }
    if (RightHandler && rightGrip) {
        RightHandler->SetParent(rightGrip, true);
        RightHandler->SetLocalPosition({RightOffset.x, RightOffset.y, 0});
    }
}

void ExerciseRod::ResetHandles() {
    auto* box = GetComponent<BoxCollider2D>();
    // Off while the handles travel; the left handle's rotation turns it back on.
    if (box) box->SetEnabled(false);
    RestorePictures();
    if (GameObject* right = RightHandler.get()) {
        // Ends an earlier return still running, which would otherwise compete with the new one.
        Tween::Kill(right);
        Tween::Move(right, rightStart_, 0.5f);
        Tween::Rotate(right, {0, 0, 0}, 0.5f);
    }
    GameObject* left = LeftHandler.get();
    if (!left) {
        if (box) box->SetEnabled(true);
        return;
    }
    Tween::Kill(left);
    Tween::Move(left, leftStart_, 0.5f);
    Ref<BoxCollider2D> collider = box;
    // At 1 second this outlasts the half-second moves, so the collider comes back only once both
    // handles are home.
    Tween::Rotate(left, {0, 0, 0}, 1.0f).OnComplete([collider] {
        if (collider) collider->SetEnabled(true);
    });
}

}  // namespace game
