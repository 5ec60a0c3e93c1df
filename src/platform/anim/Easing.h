// Easing curves for tweens: each maps a tween's progress p in [0, 1] to the
// share of the way from the start value to the end value.
//
// Contract of every curve: Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1 exactly.
// Between the ends a curve may leave [0, 1]: the Back curves overshoot (about
// 10 % past the end for OutBack), the Elastic curves ring around the end.
// "In" curves start slow, "Out" curves end slow, "InOut" curves do both and
// pass through 0.5 at p = 0.5; for every family Out(p) == 1 - In(1 - p).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    struct Entry {
        Ease ease;
        std::string_view name;  // the enum value's own spelling: "OutQuad"
    };

    // Progress p outside [0, 1] is clamped first.
    static float Evaluate(Ease ease, float p);

    // Every curve with its name, in enum order.
    static std::span<const Entry> All();
    static std::string_view Name(Ease ease);
    // Looks a curve up by its name as All() spells it (case-sensitive, as in
    // scene files); empty if there is none.
    static std::optional<Ease> FromName(std::string_view name);
};

}  // namespace engine
