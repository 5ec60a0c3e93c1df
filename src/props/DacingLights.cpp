/*
 * Recolours the object's sprite once when Begin runs, then again after each wait of the endless
 * chain that Begin starts.
 */
#include "props/DacingLights.h"

#include "platform/base/Random.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(DacingLights)

void DacingLights::SetRandomColour() {
    if (ColorToChange.empty()) return;
    auto* sr = GetComponent<SpriteRenderer>();
    if (!sr) return;
    // The index has to stay below size(), so this relies on the integer Range leaving out its
    // upper bound.
    sr->color = ColorToChange[static_cast<size_t>(Random::Range(0, static_cast<int>(ColorToChange.size())))];
}

void DacingLights::Begin() {
    SetRandomColour();
    StartSequence(Change());
}

Sequence DacingLights::Change() {
    // One chain: each pass waits, recolours and goes round again.
    for (;;) {
        co_await Wait(Random::Range(0.5f, 1.0f));
        SetRandomColour();
    }
}

}  // namespace game
