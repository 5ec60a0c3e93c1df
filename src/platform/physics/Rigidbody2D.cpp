/*
 * Ties the component to Physics2D while it is enabled and passes velocities on to its Box2D body.
 * SetVelocity reaches an existing body at once, whereas MovePosition on a body that is not Static
 * only stores a target for a later step.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/physics/Physics2D.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Rigidbody2D)

Rigidbody2D::~Rigidbody2D() { Physics2D::Unregister(*this); }

void Rigidbody2D::OnEnable() { Physics2D::Register(*this); }

void Rigidbody2D::OnDisable() { Physics2D::Unregister(*this); }

Vector2 Rigidbody2D::velocity() const {
    // A Kinematic body reports its commanded velocity, even while a wall holds it back.
    if (body_ && bodyType == BodyType::Dynamic) {
        b2Vec2 v = body_->GetLinearVelocity();
        return {v.x, v.y};
    }
    return bodyType == BodyType::Static ? Vector2{} : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (body_ && bodyType != BodyType::Static) {
        body_->SetLinearVelocity({v.x, v.y});
        body_->SetAwake(true);
    }
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (bodyType == BodyType::Static) {
        Vector3 wp = gameObject().position();
        gameObject().SetPosition({p.x, p.y, wp.z});
        return;
    }
    hasMove_ = true;
    moveTarget_ = p;
}

Vector2 Rigidbody2D::position() const { return gameObject().position().xy(); }

}  // namespace engine
