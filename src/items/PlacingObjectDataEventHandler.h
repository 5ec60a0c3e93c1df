// PlacingObjectDataEventHandler: makes a character play the instrument placed
// next to it. The handler's object has the point as its first child; an
// instrument rests on that point as its first child. Each frame: "PlayGuitar"
// while an item named "Guitar" rests there, "PlayBaja" for one named "Baja";
// once the instrument is taken away, "Ideal Position" once.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"

namespace game {

class PlacingObjectDataEventHandler : public engine::Component {
    ENGINE_COMPONENT(PlacingObjectDataEventHandler)
public:
    engine::Ref<engine::GameObject> character;  // its Animator is driven

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(character).template Carries<engine::Animator>();
    }

    void Update() override;

private:
    // The character is in "Ideal Position", or no instrument has been played yet.
    bool check = true;
};

}  // namespace game
