// ItemMover: the room's drag controller. One per room scene.
//
// Works on the scene root's single-touch events (MainScript::OnMouseDown /
// OnMouseMoved / OnMouseEnded), subscribed while enabled:
//  - touch began: picks the draggable item drawn on top under the finger
//    (a circle of radius 0.1 on interactableLayer; with none there, the nearest
//    within TouchTargets::pickReach), lifts it onto the sorting layer
//    "Drag_Layer", and sets selectedItem, stop and CameraController::stop. While
//    stop is set (the last drop still settling) it picks nothing, and a press on
//    an item sets CameraController::stop so that it does not pan the room;
//  - touch moved: the held item follows the finger (height clamped to the
//    camera's y +- MainScript::maxHeightFromCenter), scaled by its height;
//  - touch ended: 0.05 s later the held item is let go and its InteractedWith()
//    runs; CameraController::stop is cleared whether or not an item was held.
//
// The statics are shared with the rest of the game:
//  - selectedItem: the held item, null when nothing is held. Props ignore taps
//    while it is set; the depth sort skips it.
//  - stop: busy flag, true from a pick until the drop of that item has
//    finished. Every drop outcome clears it; no new pick while it is set.
//  - previousPosition: world position of the held item when it was picked up.
// A cancelled touch raises no end event, so the item stays held until the
// next touch ends.
#pragma once

#include <cstdint>

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/physics/Physics2D.h"

namespace game {

class Interactable;

class ItemMover : public engine::Component {
    ENGINE_COMPONENT(ItemMover)
public:
    static inline engine::Ref<ItemMover> instance;  // the current scene's drag controller; set at creation
    // Layers searched for items under the finger (bit mask, one bit per
    // Project layer); should contain "InteractableObject".
    uint32_t interactableLayer = engine::Physics2D::kAllLayers;
    bool isScalingEffectUse = true;  // scale the held item by its height while dragging
    float TopYLimit = 0;             // world units; term of the scaling formula
    float BottomYLimit = -2;         // world units; divisor of the scaling formula (not 0)
    float minScaling = 0.4f;         // scale at the top of the range
    float maxScaling = 1;            // scale at the bottom of the range
    engine::Ref<engine::Camera> myCamera;  // the scene camera, taken on the first frame
    engine::Vector3 location;              // world point (x, y, 0) of the last touch that began
    static inline engine::Ref<engine::GameObject> selectedItem;  // the held item; null when none
    static inline engine::Vector3 previousPosition;              // world position of the held item at its pick
    static inline bool stop = false;                             // busy: from a pick until its drop has finished
    engine::Vector3 offset;         // held item's position minus the finger's world point at the pick
    engine::Vector3 curScreenPoint; // last finger screen point (x, y, 0), pixels
    engine::Vector3 curPosition;    // last target world position of the held item
    float screenMaxHeight = 0;      // MainScript::maxHeightFromCenter, copied on the first frame

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(interactableLayer)
            .FIELD(isScalingEffectUse)
            .FIELD(TopYLimit)
            .FIELD(BottomYLimit)
            .NotZero("it divides the height in the drag's scaling")
            .FIELD(minScaling)
            .FIELD(maxScaling);
        b.ResetStatic(&T::instance).STATIC(selectedItem).STATIC(stop).STATIC(previousPosition);
    }
    bool WantsUpdate() const override { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Pick at a screen position (pixels). Handler of MainScript::OnMouseDown;
    // the generator calls it directly to start dragging an item it handed out.
    void OnTouchBegin(engine::Vector3 mosPos);
    // Scales objectToScale by its world height, as the drag does, if
    // isScalingEffectUse.
    void ChangeMyScaleAccordingToWorld(engine::GameObject* objectToScale);

private:
    void OnTouchMoved();
    void OnTouchEnded();
    // The release: waits 0.05 s, then Release().
    engine::Sequence x();
    // Lets go of the held item (EndAction, then its drop, InteractedWith) if
    // there is one; clears CameraController::stop in every case.
    void Release();
    // Steps 7 to 19 of a pick, on the chosen item.
    void Lift(Interactable& interactable, engine::Camera& camera);
    // Clears selectedItem and stop when the held item was destroyed: its drop can never run.
    static void ForgetLostItem();
    // The item a press at world point `at` takes: among the draggable items under
    // the finger (a circle of radius 0.1) the one with the highest pick score;
    // with none there, the nearest within TouchTargets::pickReach. Null if none.
    Interactable* ItemUnderFinger(engine::Vector3 at) const;
    float ScaleForHeight(float y) const;
    engine::Camera* SceneCamera();

    int pendingReleases_ = 0;  // releases started and still in their 0.05 s wait
};

}  // namespace game
