// ObjectGenerator: a prop that hands out the items placed in it beforehand (a
// fruit basket, a box of tools). Each press on its collider hands out the next
// item of arrayOfObjectsHolding: detached, shown, made draggable and either
// dropped at instantiationPoint or put under the finger and picked up by the
// drag controller in the same press (isObjectPickWhenClick). With
// isGenerateInfinite the list starts over, taking the first item back from
// wherever it is; without, the generator hands out its second child once more
// and then only plays its sound.
// Presses that begin over the user interface, while a panel is up or an item is
// held are ignored (a running mini-game does not block it).
#pragma once

#include <vector>

#include "items/Interactable.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace game {

class ObjectGenerator : public engine::Component {
    ENGINE_COMPONENT(ObjectGenerator)
public:
    std::vector<engine::Ref<engine::GameObject>> arrayOfObjectsHolding;  // each carries an Interactable
    bool isObjectToHideAutoAtStart = false;
    int currentIndexToActive = 0;                    // the next item to hand out
    engine::Ref<engine::GameObject> instantiationPoint;
    bool isGenerateInfinite = true;
    bool isObjectPickWhenClick = false;
    engine::AudioClipPtr tappingSound;              // optional

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(arrayOfObjectsHolding)
            .template Carries<Interactable>()
            .FIELD(isObjectToHideAutoAtStart)
            .FIELD(currentIndexToActive)
            .FIELD(instantiationPoint)
            .FIELD(isGenerateInfinite)
            .FIELD(isObjectPickWhenClick)
            .FIELD(tappingSound);
    }
    bool WantsUpdate() const override { return false; }

    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    // Detaches, shows and frees the item for dragging.
    static Interactable* Release(engine::GameObject& item);
    // Drops the item from the output point.
    void DropAtOutput(engine::GameObject& item, Interactable& interactable);
};

}  // namespace game
