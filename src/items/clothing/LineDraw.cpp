/*
 * Fixes a line's first position once, then moves its second every frame; an unset reference just
 * leaves the matching position alone.
 */
#include "items/clothing/LineDraw.h"

namespace game {

ENGINE_DEFINE_COMPONENT(LineDraw)

void LineDraw::Start() {
    engine::LineRenderer* l = line.get();
    if (!l) return;
    if (l->positionCount() < 2) l->SetPositionCount(2);
    if (const engine::GameObject* start = StartingPoint.get()) l->SetPosition(0, start->position());
    // Places the end at once rather than an update later.
    Update();
}

void LineDraw::Update() {
    engine::LineRenderer* l = line.get();
    const engine::GameObject* end = EndingPoint.get();
    if (!l || !end || l->positionCount() < 2) return;
    l->SetPosition(1, end->position());
}

}  // namespace game
