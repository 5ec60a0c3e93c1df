/*
 * On a press, changes the sorting layer of every "Thread" object that has a LineRenderer, leaving
 * its sortingOrder unchanged.
 */
#include "items/clothing/ThreadHandler.h"

#include "platform/render/LineRenderer.h"

namespace game {

ENGINE_DEFINE_COMPONENT(ThreadHandler)

void ThreadHandler::OnMouseDown() {
    for (engine::GameObject* thread : engine::GameObject::FindAllWithTag("Thread"))
        if (auto* line = thread->GetComponent<engine::LineRenderer>()) line->sortingLayerName = "Drag_Layer";
}

}  // namespace game
