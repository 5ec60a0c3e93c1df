// ActionHandler: makes an object pickable by the TouchController, which calls
// these callbacks for the press that picked it. Code sets the callbacks at run
// time; one that is not set does nothing.
//
// The names are the game's own; they hide the engine's press-on-collider hooks
// of the same names (Component::OnMouseDown ...), which this component leaves
// as they are.
#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace game {

class ActionHandler : public engine::Component {
    ENGINE_COMPONENT(ActionHandler)
public:
    bool isDragable = false;               // OnMouseDrag is called while the press is held
    std::function<void()> OnMouseDown;     // the press picked this object
    std::function<void()> OnMouseDrag;     // each frame the press is held after that, if isDragable
    std::function<void()> OnMouseUp;       // the press was released

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(isDragable);
    }
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
