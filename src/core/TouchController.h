// TouchController: a pointer selector for objects that carry an ActionHandler,
// independent of the drag controller (it shares no state with ItemMover).
//
// Each frame it reads the engine's primary pointer itself:
//  - pressed (not over and with nothing selected in the user interface): picks
//    the object drawn on top under the pointer, remembers it in SelectedItem,
//    calls its ActionHandler's OnMouseDown and logs "Object Selected <name>",
//    or logs "Nothing Selected " when there is none;
//  - held: OnMouseDrag of the remembered object, if it isDragable;
//  - released: OnMouseUp of the remembered object, then forgets it.
// Pick: the colliders within 0.1 world units of the pointer (all layers but the
// ignore-raycast one); each scores the highest sorting order among the sprites
// and skinned meshes of its object and descendants, inactive ones included;
// the highest score wins, the first in query order among equals, and a score of
// 0 or below (or an object with no pictures) is never picked. An object picked
// without an ActionHandler is remembered and logged, and has no callbacks.
#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace game {

class TouchController : public engine::Component {
    ENGINE_COMPONENT(TouchController)
public:
    static inline engine::Ref<TouchController> instance;  // set at creation
    engine::Ref<engine::Camera> myCamera;                 // the scene camera, taken on the first frame
    engine::Ref<engine::GameObject> SelectedItem;         // picked by the current press; null between presses

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.ResetStatic(&T::instance);
    }

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;

    // The object drawn on top at a world point (z ignored); null if none.
    static engine::GameObject* Pick(engine::Vector3 worldPoint);
};

}  // namespace game
