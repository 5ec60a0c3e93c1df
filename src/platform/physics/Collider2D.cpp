/*
 * Keeps a collider in step with the physics world: enabling registers it, disabling or destroying
 * unregisters it, and edits only mark it for a later sync. Reading bounds asks for that sync
 * first, so a change made just before is included. While unregistered, bounds is empty and
 * OverlapPoint is false.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

void Collider2D::ShapeEdited() {
    shapeDirty_ = true;
    Physics2D::MarkDirty(*this);
}

void Collider2D::SetTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    Physics2D::MarkDirty(*this);  // the outline stays; the fixtures and contacts change
}

void Collider2D::SetOffset(Vector2 value) { SetShapeValue(offset_, value); }

bool ColliderShape2D::operator==(const ColliderShape2D& o) const {
    if (pieces.size() != o.pieces.size() || hasCircle != o.hasCircle) return false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].count != o.pieces[i].count) return false;
        for (int k = 0; k < pieces[i].count; ++k)
            if (pieces[i].points[static_cast<size_t>(k)] != o.pieces[i].points[static_cast<size_t>(k)]) return false;
    }
    // Clear leaves circleCenter as it was, so the circle's values are compared only when there is
    // a circle.
    return !hasCircle || (circleCenter == o.circleCenter && circleRadius == o.circleRadius);
}

Collider2D::~Collider2D() { Physics2D::Unregister(*this); }

void Collider2D::OnEnable() { Physics2D::Register(*this); }

void Collider2D::OnDisable() { Physics2D::Unregister(*this); }

Bounds Collider2D::bounds() const {
    if (!registered_) {
        Vector3 p = gameObject().position();
        return Bounds::Empty({p.x, p.y, 0});
    }
    Physics2D::SyncCollider(const_cast<Collider2D&>(*this));
    Bounds b;
    b.SetMinMax({worldMin_.x, worldMin_.y, 0}, {worldMax_.x, worldMax_.y, 0});
    return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!registered_) return false;
    // All layers are asked for, so the collider's own layer cannot hide it from the query.
    for (Collider2D* c : Physics2D::OverlapPointAll(point, Physics2D::kAllLayers))
        if (c == this) return true;
    return false;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Starts at the collider's own object, so the nearest enabled body wins; a disabled one is
    // passed over and the walk goes on upwards.
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (Rigidbody2D* rb = g->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

}  // namespace engine
