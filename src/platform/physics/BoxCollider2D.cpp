/*
 * Gives the collider a four-cornered outline, and on waking replaces a zero size through the
 * setters, so that the shape is marked for rebuilding.
 */
#include "platform/physics/BoxCollider2D.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(BoxCollider2D)

namespace {
BoxCollider2D::Fitter& TheFitter() {
    static BoxCollider2D::Fitter f;
    return f;
}
}  // namespace

void BoxCollider2D::SetFitter(Fitter fitter) { TheFitter() = std::move(fitter); }

void BoxCollider2D::Awake() {
    if (size_ != Vector2{}) return;
    Vector2 center, fitted;
    // A fitted box without two positive sides is rejected, and the fallback leaves the offset
    // alone.
    if (TheFitter() && TheFitter()(gameObject(), center, fitted) && fitted.x > 0 && fitted.y > 0) {
        SetSize(fitted);
        SetOffset(center);
    } else {
        SetSize({1, 1});
    }
}

void BoxCollider2D::BuildLocalShape(ColliderShape2D& out) {
    out.Clear();
    const Vector2 offset = this->offset();
    // fabs keeps the corners counter-clockwise for a negative size: (2, -4) gives h = (1, 2).
    Vector2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    ColliderShape2D::Piece p;
    p.count = 4;
    p.points[0] = offset + Vector2{-h.x, -h.y};
    p.points[1] = offset + Vector2{h.x, -h.y};
    p.points[2] = offset + Vector2{h.x, h.y};
    p.points[3] = offset + Vector2{-h.x, h.y};
    out.pieces.push_back(p);
}

}  // namespace engine
