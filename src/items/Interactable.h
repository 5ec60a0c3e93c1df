// Interactable: what makes a scene object an item the player can pick up and
// drop. The base of characters, garments and thread items, which replace the
// drop logic (InteractedWith) and, for garments, the ground search.
//
// Lifecycle:
//   - Awake: records the local scale and position, puts the object on the layer
//     "InteractableObject".
//   - Start (the first-frame capture, FirstFrameCapture): records the starting
//     parent, rotation, drag flag, point flag, sprite and lowest sorting order;
//     makes the loop-sound source; depth-sorts an item that starts on the ground.
//     A derived class that overrides Start calls FirstFrameCapture itself.
//   - Dropped: the drag controller clears ItemMover::selectedItem, calls EndAction
//     and then InteractedWith, which ends every outcome by clearing ItemMover::stop.
//   - ResetMe: back to the state recorded on the first frame.
//
// The pictures of an item are the SpriteRenderers and SpriteSkins on its object
// and all descendants, inactive ones included, in depth-first order starting
// with the item's own object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/base/Event.h"
#include "platform/render/Sprite.h"

namespace game {

class PlacingObjectData;

// Handler lists without arguments, called in the order the handlers were added.
using OnTocuhStart = engine::Event<>;
using OnTocuhEnded = engine::Event<>;

class Interactable : public engine::Component {
    ENGINE_COMPONENT(Interactable)
public:
    // ---- authored ----
    // Colliders of the placing areas this item may be placed into; compared by identity.
    std::vector<engine::Ref<engine::Collider2D>> arrayOfAreasToCollideWith;
    bool isAllowToDrag = true;             // the drag controller may pick the item up
    bool isCheckDownwards = true;          // dropped on nothing: look below; false: fall to the nearest ground
    bool isAlreadyOnGround = false;        // depth-sorted on the first frame and after a reset
    bool isAllowToChangeAnimation = true;  // picking up restarts the first clip; areas switch it off on their parent
    engine::AnimationClipPtr animationToTrigger;  // its name is played when the item is placed
    engine::AudioClipPtr tappingSound;            // one-shot when picked up (characters play a voice instead)
    std::vector<engine::AudioClipPtr> arrayOfObjectPlacedSounds;  // used when the area has none
    bool isLoopType = false;               // the placement sound loops on myAudioSource
    float ClipVolume = 0.5f;               // volume of myAudioSource, 0..1

    // ---- state ----
    engine::Ref<engine::AudioSource> myAudioSource;  // made on the first frame when isLoopType
    engine::Vector3 originalScale{1, 1, 1};          // local scale at creation
    engine::Vector3 originalPosition;                // local position at creation (parent of that time)
    engine::Quaternion originalRotation;             // local rotation on the first frame

protected:
    engine::Ref<engine::GameObject> initParent;  // parent on the first frame (empty: a root)
    int initSortingOrder = 0;                    // GetLowesetSortingOrder() on the first frame
    bool initAllowToDrag = true;
    bool initChildOfPAO = false;
    engine::SpritePtr initSprite;                // own sprite on the first frame, if setMySpriteOnReset

public:
    // Where the item started (its parent on the first frame); read by checks of the room's state.
    engine::GameObject* startParent() const { return initParent.get(); }

    // ---- authored ----
    bool ChildOfPAO = false;          // rests on a point of a placing area (is that point's child)
    bool setMySpriteOnReset = false;  // ResetMe restores initSprite on the item's own SpriteRenderer
    bool deleteOnReset = false;       // ResetMe destroys the item instead

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(arrayOfAreasToCollideWith)
            .FIELD(isAllowToDrag)
            .FIELD(isCheckDownwards)
            .FIELD(isAlreadyOnGround)
            .FIELD(isAllowToChangeAnimation)
            .FIELD(animationToTrigger)
            .FIELD(tappingSound)
            .FIELD(arrayOfObjectPlacedSounds)
            .FIELD(isLoopType)
            .FIELD(ClipVolume)
            .Range(0, 1)
            .FIELD(ChildOfPAO)
            .FIELD(setMySpriteOnReset)
            .FIELD(deleteOnReset);
        b.METHOD(InteractedWith);
        b.METHOD(DetectNearestGround);
        b.METHOD(ResetMe);
        b.METHOD(StartAction);
        b.METHOD(EndAction);
        b.METHOD(ChangeMySortingOrderAccordingToWorld);
        b.METHOD(PlayLoopSound);
        b.METHOD(StopLoopSound);
    }
    bool WantsUpdate() const override { return false; }

    // ---- drop logic: virtual, in this slot order ----
    // The drop resolution: finds the item a point, an area, the ground or sends
    // it back to its start; always ends with ItemMover::stop false (at once or
    // when its tweens finish). Called 0.05 s after release, and by code that
    // drops an item (resets into an occupied point, generators, characters).
    virtual void InteractedWith();
    // Settles the item on the ground. onGround true: if a "Ground" collider lies
    // within 0.1 of the item, depth-sort at once; otherwise as with false. false:
    // falls over 0.5 s to the y of the nearest "Ground" object straight below
    // (nearer than 100 units); with no such ground the item is reset (ResetMe).
    virtual void DetectNearestGround(bool onGround);

    // ---- what the derived items answer ----
    // A character standing loose (not in the character bar, not on a point):
    // the depth sort orders it like a loose item. Only characters say yes.
    virtual bool IsLooseCharacter() const { return false; }
    // A garment: its box collider is rebuilt on reset to fit its current picture.
    virtual bool RefitsBoxColliderOnReset() const { return false; }

    // ---- touch events ----
    void SubscribeOnTouchDown(const engine::Object* owner, std::function<void()> handler) {
        OnTouchDown.Add(owner, std::move(handler));
    }
    void UnsubscribeOnTouchDown(const engine::Object* owner) { OnTouchDown.Remove(owner); }
    void SubscribeOnTouchEnded(const engine::Object* owner, std::function<void()> handler) {
        OnTouchEnded.Add(owner, std::move(handler));
    }
    void UnsubscribeOnTouchEnded(const engine::Object* owner) { OnTouchEnded.Remove(owner); }
    // Raise OnTouchDown / OnTouchEnded; the drag controller calls them at pick-up and release.
    void StartAction();
    void EndAction();

    // ---- draw order ----
    // Depth sort of this item and every loose item it touches or that stands
    // straight above it: the highest gets the level's minimumSortingOrderForScene
    // as its lowest order, each lower one starts one above the one before. All on
    // the sorting layer "Default". Items on points and characters in the bar keep
    // their orders; the held item is skipped. Runs on drops, resets and first frames.
    void ChangeMySortingOrderAccordingToWorld();
    // Every picture to sortingOrderLayer, orders shifted so the lowest becomes l.
    void ChangeMySortingOrderAccordingToGround(int l, const std::string& sortingOrderLayer);
    // The same, but does nothing while the item is held (ItemMover::selectedItem).
    void ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer);
    // Orders over the pictures; 0 for an item without pictures.
    int GetLowesetSortingOrder() const;
    int GetHighestSortingOrder() const;
    // The pick score: the first picture's order, raised by any picture whose own
    // object carries no Interactable and whose colour alpha is above 0.
    int GetHighestSortingOrderTapping() const;

    // ---- sounds ----
    // Loops one of arrayOfObjectPlacedSounds on myAudioSource; nothing without one.
    void PlayLoopSound();
    // Stops myAudioSource and clears its clip; nothing without one.
    void StopLoopSound();

    // Back to the state of the first frame (or destroyed, with deleteOnReset);
    // an item whose starting point is taken (itself counts) is dropped anew from
    // its starting position. The placing areas the pick switched off take items
    // again. Always ends with ItemMover::stop false.
    void ResetMe();

    // The pick: switches off the collider of every placing area among the item's
    // descendants (inactive ones included), so nothing is dropped onto the held
    // item, and remembers which ones it switched off. Areas that have not had
    // their first frame have no collider reference yet and are passed over.
    void SwitchOffCarriedAreas();

    // The first-frame capture; Start runs it.
    void FirstFrameCapture();

    void Awake() override;
    void Start() override;

protected:
    // Placement sound: one of PODSounds (the area's) drawn uniformly, looped on
    // mySource if isLoop, else a one-shot through the sound manager; with no
    // area sounds, the item's own (looped through PlayLoopSound if isLoopType).
    void PlayARandomPlaceOrItemSound(const std::vector<engine::AudioClipPtr>& PODSounds, bool isLoop,
                                     const engine::Ref<engine::AudioSource>& mySource);
    // Index into the points of the area whose collider is arrayOfAreasToCollideWith[Index]:
    // the point the item rests on, else the nearest free point (first among equals);
    // occupied points count as 100 units away; -1 when point 0 is occupied and
    // nothing beats it. The area has at least one point.
    int FindNearestAvailableChildPointInArea(int Index);

    // ---- pieces of the drop, shared with the derived drops ----
    // Enables the 2D collider of every placing area among the item's active
    // descendants (its own object included), and those the pick switched off.
    void ReenableCarriedAreas();
    enum class PlacePass { Overlap, Downward };
    // Puts the item on point `index` of `area`: sound, parent, scale, rotation,
    // order, the 0.25 s move (world in the overlap pass, local in the downward
    // pass), the reset-on-touch shrink and the animations.
    void PlaceOnPoint(PlacingObjectData& area, int index, PlacePass pass);
    // The item's own Animator, if any, plays the state named after clip.
    void PlayOnOwnAnimator(const engine::AnimationClipPtr& clip);

private:
    friend class DropResolution;  // the drop's own file (DropResolution.cpp) uses the pieces below
    void AreaWithoutPointsTakes(PlacingObjectData& area, bool fall);
    // Completion of a move onto a point.
    void PlacedOnPoint(const engine::Ref<PlacingObjectData>& area, const engine::Ref<engine::GameObject>& point,
                       PlacePass pass);
    void OnDestroy() override;

    // A move or shrink is under way whose end clears ItemMover::stop; if the item
    // is destroyed before, OnDestroy clears it so the room does not freeze.
    bool dropTweenPending_ = false;
    // Area colliders the last pick switched off, until a drop or a reset switches them on.
    std::vector<engine::Ref<engine::Collider2D>> areasOffWhileHeld_;
    void RestoreAreasSwitchedOffByPick();

    OnTocuhStart OnTouchDown;   // raised when the item is picked up
    OnTocuhEnded OnTouchEnded;  // raised when the held item is released
};

}  // namespace game
