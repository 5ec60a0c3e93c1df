// CellDoorHandler: a cell's sliding gate with its green and red lights. A tap
// on the unlocked tap area (OpenState) locks the cell: the gate slides shut,
// the green light goes off and the red one comes on when the gate arrives; the
// items on the points of the cell's areas can no longer be picked up and
// nothing can be dropped there, from the start of the slide. A tap on the
// locked tap area (CloseState) unlocks it; the items come free when the gate
// has fully opened and the green light comes on. Taps while the gate slides
// are ignored. One tap toggles once, chosen by the state at the start of the
// tap, even where the two tap areas overlap.
#pragma once

#include <vector>

#include "platform/anim/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "props/ContainerTouch.h"

namespace game {

class CellDoorHandler : public engine::Component {
    ENGINE_COMPONENT(CellDoorHandler)
public:
    // ---- authored ----
    engine::Ref<engine::Collider2D> OpenState;
    engine::Ref<engine::Collider2D> CloseState;
    std::vector<engine::Ref<engine::Collider2D>> AreaToEffect;
    engine::Ref<engine::GameObject> Gate;
    engine::Ref<engine::GameObject> GreenLight;
    engine::Ref<engine::GameObject> Redight;
    bool isOpen = true;
    // ---- state ----
    bool working = false;
    engine::Ref<engine::Camera> myCamera;
    // ---- authored ----
    engine::AudioClipPtr OpenSound;
    engine::AudioClipPtr CloseSound;
    // ---- state ----
    bool isFirst = false;

    static constexpr float kClosedX = 1.55f;   // gate's local x when shut
    static constexpr float kOpenX = -1.37f;    // gate's local x when open
    static constexpr float kSlideSeconds = 0.5f;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(OpenState)
            .FIELD(CloseState)
            .FIELD(AreaToEffect)
            .FIELD(Gate)
            .FIELD(GreenLight)
            .FIELD(Redight)
            .FIELD(isOpen)
            .FIELD(OpenSound)
            .FIELD(CloseSound);
    }
    bool WantsUpdate() const override { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    bool locked() const { return locked_; }

private:
    void LockCell();
    void UnlockCell();
    void SetItems(bool free);
    void OnTouchBegin(engine::Vector3 screenPosition);
    void OnTouchEnded();

    ContainerTouch touch_;
    engine::TweenRef slide_;
    bool locked_ = false;
};

}  // namespace game
