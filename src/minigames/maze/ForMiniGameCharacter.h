// ForMiniGameCharacter: on the maze's character; its trigger contact with the
// exit (an object named "Finish") ends a running game.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class PuzzelMiniGame;

class ForMiniGameCharacter : public engine::Component {
    ENGINE_COMPONENT(ForMiniGameCharacter)
public:
    engine::Ref<PuzzelMiniGame> PG;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(PG);
    }
    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
