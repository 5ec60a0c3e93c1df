// Clothes: a garment dropped by the laundry game. It falls under its own
// physics; meeting the cart ("Cart") it is caught: the game counts it once and
// the garment goes. Meeting the sink below ("ClothDestroy") it just goes.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class ClothesMiniGame;

class Clothes : public engine::Component {
    ENGINE_COMPONENT(Clothes)
public:
    int clothesNumber = 0;              // 1-based place of its template in ClothesMiniGame::Clothes
    engine::Ref<ClothesMiniGame> CM;    // set when the garment is made
    bool caught = false;                // already counted: a second contact before it goes counts nothing

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(clothesNumber).FIELD(CM);
    }
    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
