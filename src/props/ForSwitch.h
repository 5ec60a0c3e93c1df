// ForSwitch: the plug of the server rack. A tap on the plug pulls it out
// (the rack's lights go dark) or plugs it in (they light up); a plug with a
// mini-game also opens the wiring game when it goes in, and a StartOnComplete
// plug waits for that game to call PlugMeIn before it powers anything.
// Listens to the scene root's touch events while enabled. Taps while a panel or
// a mini-game is up, or while an item is held, do nothing.
//
// The mini-game link: SMG names the object that carries the wiring game; the
// plug asks its components to "StartThisGame" (the game declares that
// operation). While the room has no such game the plug only logs it.
#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace game {

class ForSwitch : public engine::Component {
    ENGINE_COMPONENT(ForSwitch)
public:
    std::vector<engine::Ref<engine::GameObject>> EffectDueToplug;  // shown while plugged in
    engine::Ref<engine::Collider2D> plug;  // tap area; its object's sprite is swapped
    engine::SpritePtr Pluged;
    engine::SpritePtr UnPluged;
    engine::Ref<engine::Camera> myCamera;  // the scene camera, taken on the first frame
    bool isPlugged = false;                // authored: the state applied on the first frame
    bool hasMiniGame = false;              // plugging in opens the wiring game
    engine::Ref<engine::GameObject> SMG;   // the object carrying the wiring game
    bool StartOnComplete = false;          // only the finished mini-game powers the effects

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(EffectDueToplug)
            .FIELD(plug)
            .FIELD(Pluged)
            .FIELD(UnPluged)
            .FIELD(isPlugged)
            .FIELD(hasMiniGame)
            .FIELD(SMG)
            .FIELD(StartOnComplete);
        b.Method("PlugMeIn", &T::PlugMeIn);
    }
    bool WantsUpdate() const override { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Plugs in: the plug's picture and every object of EffectDueToplug shown.
    // The wiring game calls it on every completed path.
    void PlugMeIn();

private:
    void UnPlugMe();
    void OnTouchBegin(engine::Vector3 screenPosition);
    void OnTouchEnded();
    void StartMiniGame();
    void SetPlugSprite(const engine::SpritePtr& sprite);
};

}  // namespace game
