/*
 * An endless coroutine switches the sprite's alpha between 0 and 1, waiting a random time after
 * each switch.
 */
#include "props/BlinkEffect.h"

#include "platform/base/Random.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(BlinkEffect)

void BlinkEffect::Begin() {
    // OnEnable and Start both come here, so the second call must find the chain running; OnDisable
    // clears it for the next enable.
    if (chain_) return;
    chain_ = StartSequence(blinkEffect());
}

void BlinkEffect::OnDisable() {
    StopSequence(chain_);
    chain_ = {};
}

Sequence BlinkEffect::blinkEffect() {
    for (;;) {
        if (auto* sr = GetComponent<SpriteRenderer>()) sr->color = Color{1, 1, 1, 0};
        co_await Wait(Random::Range(kShortestPhase, kLongestPhase));
        if (auto* sr = GetComponent<SpriteRenderer>()) sr->color = Color{1, 1, 1, 1};
        co_await Wait(Random::Range(kShortestPhase, kLongestPhase));
    }
}

}  // namespace game
