// PolygonCollider2D: a closed outline through `points` (local units, either
// winding, shifted by the offset). A convex outline of up to 8 points is one
// piece; any other simple outline is cut into triangles. A self-crossing
// outline is reported once and replaced by its convex hull.
#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
    ENGINE_COMPONENT(PolygonCollider2D)
public:
    // At least 3 points, not all on one line; fewer make a collider that touches
    // nothing. At most kMaxPoints: a longer outline is refused by the validator and
    // touches nothing in the game (cutting it up costs the square of its length).
    static constexpr size_t kMaxPoints = 1000;
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> value) { SetShapeValue(points_, std::move(value)); }

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        Collider2D::Describe(b);
        b.Field("points", &T::points_).Range(-kMaxSize, kMaxSize).OnChange(&T::ShapeEdited);
    }

    // Convex pieces of a simple outline (counter-clockwise, at most 8 points
    // each). Exposed for tests.
    static bool Decompose(const std::vector<Vector2>& outline, std::vector<ColliderShape2D::Piece>& out);

protected:
    void BuildLocalShape(ColliderShape2D& out) override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
};

}  // namespace engine
