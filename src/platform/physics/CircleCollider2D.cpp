/*
 * Builds a local outline of one circle and no pieces, taking a negative radius as positive.
 */
#include "platform/physics/CircleCollider2D.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(CircleCollider2D)

void CircleCollider2D::BuildLocalShape(ColliderShape2D& out) {
    out.Clear();
    out.hasCircle = true;
    out.circleCenter = offset();
    out.circleRadius = std::fabs(radius_);
}

}  // namespace engine
