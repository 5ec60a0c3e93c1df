// DacingLights: a coloured light (the gym's disco lamps, a rack's status lamp)
// whose sprite takes a colour of ColorToChange, drawn at random, every 0.5 to
// 1 s. Each enable and the first frame set a colour at once and start a colour
// chain of their own, so a light lit from the scene start runs two chains (it
// changes about twice as often as one switched on later). Chains end when the
// object is hidden. An empty list leaves the colour alone.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace game {

class DacingLights : public engine::Component {
    ENGINE_COMPONENT(DacingLights)
public:
    std::vector<engine::Color> ColorToChange;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(ColorToChange).NonEmpty();
    }
    bool WantsUpdate() const override { return false; }

    void OnEnable() override { Begin(); }
    void Start() override { Begin(); }

private:
    void Begin();
    void SetRandomColour();
    engine::Sequence Change();
};

}  // namespace game
