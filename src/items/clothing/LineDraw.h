// LineDraw: a two-point line from a fixed start (StartingPoint, read on the
// first frame) to a moving end (EndingPoint, followed every frame): a phone's
// cord, a lamp's string. A line with fewer than two positions gets two.
#pragma once

#include "platform/render/LineRenderer.h"
#include "platform/scene/Component.h"

namespace game {

class LineDraw : public engine::Component {
    ENGINE_COMPONENT(LineDraw)
public:
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::GameObject> StartingPoint;
    engine::Ref<engine::GameObject> EndingPoint;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(line).FIELD(StartingPoint).FIELD(EndingPoint);
    }

    void Start() override;
    void Update() override;
};

}  // namespace game
