// IkChain: bends a chain of bones so that its tip reaches a target object
// (a character's arm toward a handle, a part dragged by the player).
//
// bones run from the root to the tip; each is a descendant of the one before
// it, and the last one is the end point that should touch the target (it is
// not rotated itself). Every bone but the last turns about its parent's z axis,
// so the bones keep their lengths and the chain stays in the xy plane: a
// two-bone chain (three entries) is solved exactly, keeping the side its
// middle joint bends to; longer chains by cyclic coordinate descent. A target
// out of reach gets the chain stretched straight toward it.
//
// Solved every frame in the Animation phase, after the animators (installed by
// Animator::Install), so it bends the pose the clips just wrote. Only chains
// enabled on an active object are solved.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace engine {

class IkChain : public Component {
    ENGINE_COMPONENT(IkChain)
public:
    std::vector<Ref<GameObject>> bones;  // root to tip, at least two
    Ref<GameObject> target;              // no target: the chain is left alone
    float weight = 1;                    // 0 keeps the pose as it was, 1 reaches fully; blends the bones' turns
    int iterations = 12;                 // passes over the chain per frame at most
    static constexpr int kMaxIterations = 100;  // the most a file may ask for (each costs a pass every frame)
    float tolerance = 0.001f;            // world units: close enough, stop early

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(bones)
            .FIELD(target)
            .FIELD(weight)
            .Range(0, 1)
            .FIELD(iterations)
            .Range(0, kMaxIterations)
            .FIELD(tolerance);
    }
    bool WantsUpdate() const override { return false; }

    // Bends the chain toward the target now. A chain that is not one line of
    // descendants logs a warning (once) and is left alone.
    void Solve();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Solves every enabled chain (the Animation hook).
    static void SolveAll();

private:
    bool ChainValid();
    std::vector<Quaternion> before_;  // reused scratch: local rotations before solving
    int listIndex_ = -1;
    bool warned_ = false;
};

}  // namespace engine
