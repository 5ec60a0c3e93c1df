// CharacterManager: a character — an item (Interactable) with an animated,
// skinned body, two hands that hold items, two grip points for exercise props,
// a wardrobe of dresses and shoes (one of each worn), expression objects and
// voices.
//
// Hand k is the placing area whose object is arrayOfHands[k]; its first child
// is its point, and the item held in hand k is that point's first child. "The
// character's areas" are the placing areas on the character's object and its
// active descendants; enabling or disabling them means the 2D collider of each
// such area's object.
//
// Lifecycle:
//   - Awake: records the local scale, puts the object on "InteractableObject"
//     (no originalPosition: a character returns to the bar or its pick-up
//     position, never to where the scene put it).
//   - OnEnable: outside the bar, replays the pose it had (MyClipOnDisable).
//   - Start: the item's first-frame capture, the hands by name (AutoGetParts),
//     the worn dress and shoes, and a drop for a character the scene put on
//     the ground (isAlreadyOnGround).
//   - Dropped (InteractedWith): onto a point, onto an area without points, onto
//     the ground it overlaps, down to the ground below, or ResetMyCharacter.
//     Every outcome ends with ItemMover::stop false, at once or when its move
//     completes.
//
// The controller of the character's Animator has at least one clip; the first
// is the idle pose. Its clips call ChangeLeftHandSorting / ChangeRightHandSorting
// / ResetMyAnimatorEventValues as animation events.
#pragma once

#include <string>
#include <vector>

#include "items/Interactable.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/GameObject.h"

namespace game {

class PlacingObjectData;

class CharacterManager : public Interactable {
    ENGINE_COMPONENT(CharacterManager)
public:
    // ---- authored ----
    // Voices; the drag controller plays one of the first three at a pick. At least three.
    std::vector<engine::AudioClipPtr> CharacterVoices;
    // Stands in the character bar. Cleared by every drop, set when the bar takes
    // the character back. While set: the depth sort leaves its orders alone,
    // garments do not change them, and the enable step plays nothing.
    bool isInCharacterBar = true;
    bool willChangeDress = true;  // garments may change this character's dress and shoes
    std::vector<engine::Ref<engine::GameObject>> arrayOfDress;  // the active one is worn
    std::vector<engine::Ref<engine::GameObject>> arrayOfShoes;  // the active one is worn
    // Expression objects. Nothing in the game switches them; scenes and clips may.
    engine::Ref<engine::GameObject> Smile;
    engine::Ref<engine::GameObject> Sad;
    engine::Ref<engine::GameObject> Surprize;
    engine::Ref<engine::GameObject> Normal;
    bool AutoGetParts = false;  // Start finds the hands by name ("PlacingObjectForLeftHand"/"...RightHand")
    // [0] the left-hand placing area, [1] the right-hand one.
    std::vector<engine::Ref<engine::GameObject>> arrayOfHands = std::vector<engine::Ref<engine::GameObject>>(2);
    // [0] the left grip point, [1] the right one; an exercise rod hangs its handles there.
    std::vector<engine::Ref<engine::GameObject>> arrayOfPointsForExercise =
        std::vector<engine::Ref<engine::GameObject>>(2);

private:
    bool stopRecursion = false;       // ResetMyCharacter retries the drop once only
    bool stopAnimationEvent = false;  // one arm-order event acts until ResetMyAnimatorEventValues

public:
    // Index of the worn dress / shoes, -1 for none; recomputed on the first
    // frame (and left at its value when nothing is active).
    int currentDressNumber = -1;
    int currentShoesNumber = -1;

private:
    // Name of the clip of the current pose; replayed when the character is
    // enabled outside the bar. Empty until the first pick or placement.
    std::string MyClipOnDisable;

public:
    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        Interactable::Describe(b);
        b.FIELD(CharacterVoices)
            .FIELD(isInCharacterBar)
            .FIELD(willChangeDress)
            .FIELD(arrayOfDress)
            .FIELD(arrayOfShoes)
            .FIELD(Smile)
            .FIELD(Sad)
            .FIELD(Surprize)
            .FIELD(Normal)
            .FIELD(AutoGetParts)
            .FIELD(arrayOfHands)
            .FIELD(arrayOfPointsForExercise)
            .FIELD(currentDressNumber)
            .FIELD(currentShoesNumber);
        b.METHOD(ResetMyCharacter);
        b.METHOD(ChangeLeftHandSorting);
        b.METHOD(ChangeRightHandSorting);
        b.METHOD(ResetMyAnimatorEventValues);
        b.METHOD(GetActiveDressNumber);
        b.METHOD(GetActiveShoesNumber);
        b.METHOD(ChangeMyDressTo);
        b.METHOD(ChangeMyShoesTo);
    }

    // MyClipOnDisable = the clip's name (nothing for a null clip). The drag
    // controller calls it with the first clip at a pick; an area that drives
    // the character calls it with the first clip when it is emptied.
    void SetMyAnimationName(const engine::AnimationClipPtr& anim);
    // The pose replayed by the enable step; empty before the first pick or placement.
    const std::string& myClipOnDisable() const { return MyClipOnDisable; }

    // currentDressNumber / currentShoesNumber = the last active entry; unchanged
    // when none is active.
    void GetActiveDressNumber();
    void GetActiveShoesNumber();
    // Deactivate every entry, then activate entry index (out of range: none).
    // They do not write the numbers; the caller does.
    void ChangeMyDressTo(int index);
    void ChangeMyShoesTo(int index);

    // The character's drop; see the lifecycle above. Called 0.05 s after the
    // player lets go, by the lift, by the first frame (isAlreadyOnGround) and
    // once more by ResetMyCharacter.
    void InteractedWith() override;

    // The item's ground search stays in its slot; nothing calls it on a character.
    using Interactable::DetectNearestGround;

    // Nothing below took the character: picked up at y <= -5.14 (in the bar),
    // it goes to the nearest free standing point of the bar; otherwise it is put
    // back at its pick-up position and dropped once more from there (once: a
    // drop that again finds nothing leaves it there). Ends at bar scale with
    // ItemMover::stop false.
    void ResetMyCharacter();

    // Animation events: the arm "SpriteMeshes/LeftArm_2" (or RightArm_2) is drawn
    // in front of everything (orderNumber 1: highest order + 1) or behind it
    // (any other value: lowest order - 1). Both share one guard: after either
    // acted, neither acts until ResetMyAnimatorEventValues.
    void ChangeLeftHandSorting(int orderNumber);
    void ChangeRightHandSorting(int orderNumber);
    void ResetMyAnimatorEventValues();

    bool IsLooseCharacter() const override { return !isInCharacterBar && !ChildOfPAO; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    // Selects the character's own ground search beside the item's (which keeps its slot).
    struct OwnSearch {};
    // onGround true: a "Ground" collider within 0.1 takes the character as its
    // child at once; otherwise (and with false) it falls over 0.5 s to the
    // nearest ground object below (nearer than 100), or ResetMyCharacter.
    void DetectNearestGround(bool onGround, OwnSearch);
    enum class Pass { Overlap, Downward };
    // Tries area `area` (entry Index of arrayOfAreasToCollideWith); true if it took the character.
    bool TryToPlace(PlacingObjectData& area, int Index, Pass pass);
    void SetAreasEnabled(bool on);
    void ReleaseHandItems();
    void SetArmOrder(const char* armName, int orderNumber);
    void OnDestroy() override;
    engine::Ref<engine::GameObject> HandPoint(size_t hand) const;

    // A drop move is under way whose end clears ItemMover::stop; a character
    // destroyed before that clears it itself.
    int pendingMoves_ = 0;
    // The last drop began with this character's own pick (its OnTouchDown), so
    // ItemMover::previousPosition is its pick-up position. Drops started by
    // code (first frame, lift) reset from where they began instead.
    bool droppedFromFinger_ = false;
    engine::Vector3 resetPosition_;
};

}  // namespace game
