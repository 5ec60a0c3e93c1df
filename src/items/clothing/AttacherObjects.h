// AttacherObjects: an item tied by a drawn thread to a fixed point of the room
// (a hanger on the clothes line's peg, the telephone's receiver). The thread
// is a copy of ThreadPrefab (a ThreadRenderer and its line): its first point
// sits at startingStaticPoint, its last point follows endingMovingPoint (on
// the item) every frame. The item goes only into its own areas; dropped
// anywhere else it slides back home (ResetAttacherObject).
//
// Each thread item owns one copy, made at its first enabling and parented
// where the item lives (so it is hidden when the item's shelf or room is);
// disabling the item hides the copy, enabling shows it again with its first
// point re-anchored; destroying the item destroys it.
#pragma once

#include <string>

#include "items/Interactable.h"
#include "items/clothing/ThreadRenderer.h"
#include "platform/anim/Tween.h"
#include "platform/base/Math.h"

namespace game {

class AttacherObjects : public Interactable {
    ENGINE_COMPONENT(AttacherObjects)
public:
    // ---- authored ----
    engine::Ref<engine::GameObject> startingStaticPoint;  // where the thread is tied
    engine::Ref<engine::GameObject> endingMovingPoint;    // where it meets the item
    engine::Ref<engine::GameObject> ThreadPrefab;         // template: ThreadRenderer + LineRenderer, tag "Thread"
    std::string threadMaterial;                           // the line's material; empty keeps the template's
    engine::Color threadColor = engine::Color::white();
    float threadWidth = 0.08f;                            // world units, both ends

private:
    engine::Ref<ThreadRenderer> threadUsing;
    engine::Ref<engine::GameObject> endPoint;
    engine::Vector3 initialPosition;

public:
    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        Interactable::Describe(b);
        b.FIELD(startingStaticPoint)
            .FIELD(endingMovingPoint)
            .FIELD(ThreadPrefab)
            .FIELD(threadMaterial)
            .FIELD(threadColor)
            .FIELD(threadWidth);
        b.Method("ResetAttacherObject", &T::ResetAttacherObject);
    }
    bool WantsUpdate() const override { return true; }

    void InteractedWith() override;
    // Back home: sorted as it started, under its starting parent, sliding to
    // its starting local position over 0.25 s.
    void ResetAttacherObject();
    // The thread this item draws (null before its first enabling).
    ThreadRenderer* thread() const { return threadUsing.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void MakeThread();
    // The thread's end keeps up with the item through the move's every step.
    void FollowWhileMoving(engine::TweenRef move);
    void OnDestroy() override;
};

}  // namespace game
