// CircleCollider2D: a circle around the collider's offset. Under a non-uniform
// scale it stays a circle, of radius times the larger of the two scale factors.
#pragma once

#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
public:
    // Local units.
    float radius() const { return radius_; }
    void SetRadius(float value) { SetShapeValue(radius_, value); }

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        Collider2D::Describe(b);
        b.Field("radius", &T::radius_).Range(0, kMaxSize).OnChange(&T::ShapeEdited);
    }

protected:
    void BuildLocalShape(ColliderShape2D& out) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
