// PlacingObjectData: a placing area — a seat, shelf, hook, tray or a
// character's hand — where dropped items are put (Interactable::InteractedWith).
//
// The area's object carries a 2D collider (the area collider, made a trigger on
// the first frame); items list the area colliders they may go to. A point is an
// entry of arrayOfPoints; an item rests on a point by being its child (local
// position (0, 0, 0)); a free point has no child. An area without points keeps
// items loose as its direct children. A disabled component makes the drop
// ignore the area.
//
// Lifecycle: OnEnable collects the points (isAutoGet), refreshes the sorting
// order to place from the references, and starts the parent's clip if the
// first point is occupied; Start takes the collider and makes the loop source;
// Update returns the parent to its first clip once the first point empties.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/base/Event.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"

namespace game {

class Interactable;

// Handler list with one argument objectPlacingPoint: the point the item was placed on.
using ObjectPlacedTo = engine::Event<engine::GameObject*>;

class PlacingObjectData : public engine::Component {
    ENGINE_COMPONENT(PlacingObjectData)
public:
    // ---- authored ----
    bool isTouchedObjectReset = false;  // an item placed on a point is shrunk away and reset at once
    bool isManualMode = false;          // the order to place is sortingOrderOfPlacingObject as authored
    engine::Ref<engine::SpriteRenderer> objectForReference_SP;  // placed items draw one order above it
    engine::Ref<engine::SpriteSkin> objectForReference_SMI;     // same; wins over objectForReference_SP
    int sortingOrderOfPlacingObject = 0;       // recomputed from the references unless isManualMode
    std::string sortingLayerNameOfPlacingObject;  // likewise, from the references' layer names
    bool isAutoGet = false;                    // the points are the direct children, taken on every enable
    std::vector<engine::Ref<engine::GameObject>> arrayOfPoints;  // in order: ties go to the earlier point
    bool ResetHandItemsOnPlace = false;        // a character placed here lets go of what it holds
    bool SetMeAfterPlacing = false;            // the placed item gets its order when its move ends
    bool UseAnimattorOfParent = false;         // MyParent plays clipToPlay while point 0 is occupied
    engine::Ref<engine::Animator> MyParent;    // its object carries an Interactable, normally a character
    engine::AnimationClipPtr clipToPlay;       // its name is played on placement (MyParent or the item)
    std::vector<engine::AudioClipPtr> arrayOfObjectPlacedSounds;  // one drawn uniformly per placement
    bool isLoopType = false;                   // the placement sound loops on myAudioSource
    float ClipVolume = 0.5f;                   // volume of myAudioSource, 0..1

private:
    ObjectPlacedTo OnObjectPlaced;  // raised when a placement on a point has completed

public:
    // ---- state ----
    engine::Ref<engine::AudioSource> myAudioSource;  // made on the first frame when isLoopType
    engine::Ref<engine::Collider2D> myCollider2D;    // the area collider, taken on the first frame
    bool ForOnceTimeCalling = true;  // false while MyParent runs clipToPlay and its return is due

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(isTouchedObjectReset)
            .FIELD(isManualMode)
            .FIELD(objectForReference_SP)
            .FIELD(objectForReference_SMI)
            .FIELD(sortingOrderOfPlacingObject)
            .FIELD(sortingLayerNameOfPlacingObject)
            .FIELD(isAutoGet)
            .FIELD(arrayOfPoints)
            .FIELD(ResetHandItemsOnPlace)
            .FIELD(SetMeAfterPlacing)
            .FIELD(UseAnimattorOfParent)
            .FIELD(MyParent)
            .template Carries<Interactable>()
            .FIELD(clipToPlay)
            .FIELD(arrayOfObjectPlacedSounds)
            .FIELD(isLoopType)
            .FIELD(ClipVolume)
            .Range(0, 1);
        b.METHOD(StopLoopSound);
    }

    // The sorting order the lowest picture of a placed item gets. Unless
    // isManualMode, recomputed on every read (and stored in
    // sortingOrderOfPlacingObject): the sprite reference's order + 1, then the
    // skinned reference's order + 1; unchanged when neither is set.
    int getSortingOrderToPlace();
    // The same pattern for the layer name (the references' names, no offset).
    // The drop always uses "Default"; nothing in the game reads this.
    std::string getSortingLayerNameToPlace();

    void SubscribeOnObjectPlaced(const engine::Object* owner, std::function<void(engine::GameObject*)> handler) {
        OnObjectPlaced.Add(owner, std::move(handler));
    }
    void UnsubscribeOnObjectPlaced(const engine::Object* owner) { OnObjectPlaced.Remove(owner); }
    // Raises OnObjectPlaced with the point.
    void PlayObjectPlacedEvent(engine::GameObject* pointObject);
    // Stops myAudioSource and clears its clip; nothing without one.
    void StopLoopSound();

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void RefreshFromReferences();
};

}  // namespace game
