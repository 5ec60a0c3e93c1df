/*
 * Turns a tween's progress into an eased share and maps curves to their names and back. Evaluate
 * settles the two ends itself and passes what lies strictly between them to Curve, which picks a
 * formula, partly built from the Pow and Bounce helpers. Names come from one constant table that
 * All exposes whole and that Name and FromName search from opposite sides. Nothing here changes at
 * run time, so calls need no order.
 */
#include "platform/anim/Easing.h"

#include <array>
#include <cmath>

#include "platform/base/Math.h"

namespace engine {

namespace {

// Overshoot of the Back curves: OutBack peaks about 10 % past the end.
constexpr float kBack = 1.70158f;
// The InOut form halves its curve, which would halve the dip too; the larger constant, about
// 2.595, brings it back to roughly 10 %.
constexpr float kBackInOut = kBack * 1.525f;

float PowIn(float p, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= p;
    return r;
}
float PowOut(float p, int n) { return 1 - PowIn(1 - p, n); }
// Two half-size copies meet at 0.5, the second turned by half a circle. With n = 2, p = 0.25 gives
// 0.5 * 0.25 = 0.125 and p = 0.75 gives 1 - 0.125 = 0.875.
float PowInOut(float p, int n) {
    return p < 0.5f ? 0.5f * PowIn(2 * p, n) : 1 - 0.5f * PowIn(2 - 2 * p, n);
}

float BounceOut(float p) {
    // Four parabolic hops of falling height; 7.5625 = 2.75^2 makes the first
    // hop reach exactly 1 at p = 1 / 2.75.
    constexpr float k = 7.5625f, d = 2.75f;
    if (p < 1 / d) return k * p * p;
    if (p < 2 / d) {
        // Centres the second hop on its lowest point. Its edges lie 0.5 / 2.75 away, where k * p *
        // p is 0.25, so with the 0.75 added it meets its neighbours at 1; the later hops work the
        // same way with 0.0625 and 0.015625.
        p -= 1.5f / d;
        return k * p * p + 0.75f;
    }
    if (p < 2.5f / d) {
        p -= 2.25f / d;
        return k * p * p + 0.9375f;
    }
    p -= 2.625f / d;
    return k * p * p + 0.984375f;
}

// Expects p strictly between 0 and 1: some formulas miss the exact ends, and the Circ roots would
// turn to NaN for p above 1.
float Curve(Ease e, float p) {
    switch (e) {
        case Ease::Linear: return p;
        case Ease::InSine: return 1 - std::cos(p * kPi / 2);
        case Ease::OutSine: return std::sin(p * kPi / 2);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(p * kPi));
        case Ease::InQuad: return PowIn(p, 2);
        case Ease::OutQuad: return PowOut(p, 2);
        case Ease::InOutQuad: return PowInOut(p, 2);
        case Ease::InCubic: return PowIn(p, 3);
        case Ease::OutCubic: return PowOut(p, 3);
        case Ease::InOutCubic: return PowInOut(p, 3);
        case Ease::InQuart: return PowIn(p, 4);
        case Ease::OutQuart: return PowOut(p, 4);
        case Ease::InOutQuart: return PowInOut(p, 4);
        case Ease::InQuint: return PowIn(p, 5);
        case Ease::OutQuint: return PowOut(p, 5);
        case Ease::InOutQuint: return PowInOut(p, 5);
        case Ease::InExpo: return std::exp2(10 * p - 10);
        case Ease::OutExpo: return 1 - std::exp2(-10 * p);
        case Ease::InOutExpo:
            return p < 0.5f ? 0.5f * std::exp2(20 * p - 10) : 1 - 0.5f * std::exp2(10 - 20 * p);
        case Ease::InCirc: return 1 - std::sqrt(1 - p * p);
        case Ease::OutCirc: return std::sqrt(1 - (1 - p) * (1 - p));
        case Ease::InOutCirc: {
            // Folds the second half back onto the first, so p = 0.25 and p = 0.75 both give q =
            // 0.5; h is then mirrored to 1 - h for the second half.
            float q = p < 0.5f ? 2 * p : 2 - 2 * p;
            float h = 0.5f * (1 - std::sqrt(1 - q * q));
            return p < 0.5f ? h : 1 - h;
        }
        case Ease::InBack: return p * p * ((kBack + 1) * p - kBack);
        case Ease::OutBack: {
            float q = 1 - p;
            return 1 - q * q * ((kBack + 1) * q - kBack);
        }
        case Ease::InOutBack: {
            float q = p < 0.5f ? 2 * p : 2 - 2 * p;
            float h = 0.5f * q * q * ((kBackInOut + 1) * q - kBackInOut);
            return p < 0.5f ? h : 1 - h;
        }
        case Ease::InElastic:
            // Rings three times with period 0.3 of the duration, growing as 2^(10p).
            return -std::exp2(10 * p - 10) * std::sin((10 * p - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            // The 0.75 shift puts the sine at -1 when p is 0, so the curve sets out from 1 - 1 =
            // 0.
            return 1 + std::exp2(-10 * p) * std::sin((10 * p - 0.75f) * (2 * kPi / 3));
        case Ease::InOutElastic: {
            // Both halves share this sine. At p = 0.5 it is -1, which makes either branch 0.5, so
            // they join without a jump.
            float s = std::sin((20 * p - 11.125f) * (2 * kPi / 4.5f));
            return p < 0.5f ? -0.5f * std::exp2(20 * p - 10) * s : 1 + 0.5f * std::exp2(10 - 20 * p) * s;
        }
        case Ease::InBounce: return 1 - BounceOut(1 - p);
        case Ease::OutBounce: return BounceOut(p);
        case Ease::InOutBounce:
            return p < 0.5f ? 0.5f * (1 - BounceOut(1 - 2 * p)) : 0.5f * (1 + BounceOut(2 * p - 1));
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return p;
}

// The size must follow the enum: surplus entries fail to compile, but missing ones would leave
// nameless Linear entries at the end.
constexpr std::array<Easing::Entry, 31> kEntries{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float Easing::Evaluate(Ease ease, float p) {
    // The ends are pinned so that every curve lands exactly, whatever the
    // rounding of its formula (the Expo and Elastic ones are off by 2^-10 otherwise).
    if (!(p > 0)) return 0;  // also catches NaN
    if (p >= 1) return 1;
    // The result isn't clamped, since Back and Elastic need to leave [0, 1].
    return Curve(ease, p);
}

std::span<const Easing::Entry> Easing::All() { return kEntries; }

std::string_view Easing::Name(Ease ease) {
    for (const Entry& e : kEntries)
        if (e.ease == ease) return e.name;
    // A value missing from the table is named after the curve that Curve falls back to.
    return "Linear";
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    for (const Entry& e : kEntries)
        if (e.name == name) return e.ease;
    return std::nullopt;
}

}  // namespace engine
