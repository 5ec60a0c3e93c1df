/*
 * Copies the positions of a chain of points into the line on the same object, once in Start and
 * then every frame.
 */
#include "items/clothing/ThreadRenderer.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace game {

ENGINE_DEFINE_COMPONENT(ThreadRenderer)

void ThreadRenderer::Start() {
    myThreadRenderer = GetComponent<engine::LineRenderer>();
    length = static_cast<int>(arrayOfThreadPoints.size());
    if (!myThreadRenderer) {
        engine::Log::Error("ThreadRenderer on \"" + gameObject().Path() + "\": no LineRenderer on its object");
        return;
    }
    myThreadRenderer->SetPositionCount(length);
    Follow();
}

void ThreadRenderer::Update() { Follow(); }

void ThreadRenderer::Follow() {
    engine::LineRenderer* line = myThreadRenderer.get();
    if (!line) return;
    // The length dates from Start, so points added later are not drawn and the array must not
    // shrink. An unset point keeps its last drawn position.
    const int n = std::min(length, line->positionCount());
    for (int i = 0; i < n; ++i)
        if (const engine::GameObject* point = arrayOfThreadPoints[static_cast<size_t>(i)].get())
            line->SetPosition(i, point->position());
}

}  // namespace game
