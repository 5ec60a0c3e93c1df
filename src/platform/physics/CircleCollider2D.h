// CircleCollider2D: a circle around the collider's offset. Under a non-uniform
// scale it stays a circle, of radius times the larger of the two scale factors.
#pragma once

#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
public:
    CircleCollider2D() : Collider2D(ShapeKind::Circle) {}
    float radius = 0.5f;  // local units

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        Collider2D::Describe(b);
        b.FIELD(radius).Range(0, kMaxSize).OnChange(&T::ShapeEdited);
    }

protected:
    bool ShapeValuesChanged() const final { return radius != builtRadius_; }
    void BuildLocalShape(ColliderShape2D& out) override;

private:
    friend struct Physics2DInternals;
    float builtRadius_ = 0;
};

}  // namespace engine
