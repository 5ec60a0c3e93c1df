// BlinkEffect: a small lamp that blinks (a rack's lights, a sign's bulbs): its
// sprite turns white and fully transparent, then fully opaque, each phase
// lasting a random 0.2 to 1 s. The shortest phase keeps the blinking at most
// about two and a half flashes a second, gentle for young eyes; for the same
// reason one blink chain runs at a time (a second one interleaved with the first
// would make flashes of any length). Put it only on small pictures.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class BlinkEffect : public engine::Component {
    ENGINE_COMPONENT(BlinkEffect)
public:
    static constexpr float kShortestPhase = 0.2f;  // seconds
    static constexpr float kLongestPhase = 1.0f;   // seconds

    bool WantsUpdate() const override { return false; }
    void OnEnable() override { Begin(); }
    void Start() override { Begin(); }
    void OnDisable() override;

private:
    void Begin();
    engine::Sequence blinkEffect();
    engine::SequenceId chain_{};
};

}  // namespace game
