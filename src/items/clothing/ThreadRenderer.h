// ThreadRenderer: draws the LineRenderer on its object through a chain of
// points (arrayOfThreadPoints, first to last), following them every frame.
// Sits on the thread template that thread items (AttacherObjects) copy.
#pragma once

#include <vector>

#include "platform/render/LineRenderer.h"
#include "platform/scene/Component.h"

namespace game {

class ThreadRenderer : public engine::Component {
    ENGINE_COMPONENT(ThreadRenderer)
public:
    std::vector<engine::Ref<engine::GameObject>> arrayOfThreadPoints;  // at least two

private:
    engine::Ref<engine::LineRenderer> myThreadRenderer;
    int length = 0;

public:
    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(arrayOfThreadPoints);
    }

    engine::LineRenderer* line() const { return myThreadRenderer.get(); }
    // Puts the line through the points as they stand now (every frame, and
    // when the thread item moves its end after this frame's step).
    void Follow();

    void Start() override;
    void Update() override;
};

}  // namespace game
