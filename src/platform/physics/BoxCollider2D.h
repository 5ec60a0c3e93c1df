// BoxCollider2D: a rectangle centred on the collider's offset.
//
// size (0, 0), the default, means "fit the object's picture": when the
// collider wakes, the fitter installed by the drawing layer (SetFitter) gives
// the picture's local box; without a fitter or a picture the box is 1 x 1.
// So a box collider added at run time fits the picture the object shows then,
// and one authored with a size keeps it.
#pragma once

#include <functional>

#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
public:
    // Local units; (0, 0) = fit the picture when woken.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 value) { SetShapeValue(size_, value); }

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        Collider2D::Describe(b);
        b.Field("size", &T::size_).Range(0, kMaxSize).OnChange(&T::ShapeEdited);
    }

    // Local box (centre and size, in the object's local units) of what the object
    // shows; false if it shows nothing. Installed once by the drawing layer.
    using Fitter = std::function<bool(const GameObject&, Vector2& center, Vector2& size)>;
    static void SetFitter(Fitter fitter);

    void Awake() override;

protected:
    void BuildLocalShape(ColliderShape2D& out) override;

private:
    Vector2 size_;
};

}  // namespace engine
