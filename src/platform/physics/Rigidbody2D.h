// Rigidbody2D: puts its object (and the colliders on it and its descendants)
// under the simulation. Stepped by Physics2D in the physics phase.
//
// Body types:
//  - Dynamic: falls with gravity (times gravityScale), is pushed by contacts,
//    and writes its pose back to its object after every step.
//  - Kinematic: moves only as told (MovePosition, SetVelocity), ignores gravity
//    and is not pushed around, yet it is stopped by non-trigger colliders: a
//    character walking a maze slides along the walls instead of passing them.
//    (Under the hood it is a heavy body without gravity whose velocity is set
//    back to the commanded one every step.)
//  - Static: never moves by itself; moved only by moving its object.
// Setting the object's position or rotation from code teleports the body;
// its velocity is kept.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/base/Math.h"

class b2Body;

namespace engine {

class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D)
public:
    enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };
    friend constexpr int EnumValueCount(BodyType) { return 3; }  // a file may give only these (Fields.h)

    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;   // times the world's gravity (0, -9.81); Dynamic only
    float mass = 0;           // kg; 0 = from the colliders' areas (density 1)
    bool freezeRotation = false;  // contacts never turn the body

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(bodyType)
            .FIELD(gravityScale)
            .FIELD(mass)
            .FIELD(freezeRotation);
    }
    bool WantsUpdate() const override { return false; }

    // World units per second. On a Kinematic body, the velocity it keeps
    // moving at (walls still stop it).
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Moves the body to the world position during the next physics step, as
    // if it travelled there in that step: walls stop a Dynamic or Kinematic
    // body on the way, and trigger contacts along the way begin. The last call
    // before a step wins. A Static body is placed there at once.
    void MovePosition(Vector2 position);
    // Where the body is (its object's world x, y).
    Vector2 position() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody2D() override;

private:
    friend class Physics2D;
    friend struct Physics2DInternals;
    b2Body* body_ = nullptr;
    bool registered_ = false;
    uint64_t syncedVersion_ = 0;
    BodyType builtType_ = BodyType::Dynamic;
    float builtGravity_ = 1;
    float builtMass_ = 0;
    bool builtFreeze_ = false;
    bool massDirty_ = true;
    Vector2 velocity_;          // the commanded or last read velocity
    bool hasMove_ = false;
    Vector2 moveTarget_;
};

}  // namespace engine
