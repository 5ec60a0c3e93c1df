#include "app/Monkey.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Project.h"
#include "platform/scene/Screen.h"
#include "platform/ui/RectTransform.h"
#include "props/ElevatorHandling.h"

namespace app {

using namespace engine;
using Verb = ScriptCommand::Verb;

namespace {
// splitmix64's finalizer: neighbouring seeds land far apart on the stream, so seed
// N + 1 is not seed N shifted by one draw (which a plain seed * step + offset start is).
uint64_t MixSeed(uint64_t z) {
    z += 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

Monkey::Monkey(uint64_t seed, int w, int h) : state_(MixSeed(seed)), width_(w), height_(h) {}

uint64_t Monkey::Next() {
    // splitmix64: the monkey's own stream, so the game's random source stays the game's.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    // Each xor-shift and odd multiplication can be undone modulo 2^64, so different states give
    // different values. The code relies on unsigned wrap-around.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, the precision of a double, and scales them to 0 up to just under 1. With
// lo 0.4 and hi 1.6, a draw in the middle gives 1.0.
double Monkey::Uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }
// A count of zero or less gives 0 without using a draw, which avoids a modulo by zero. 0 is no
// valid index into an empty list, so callers test for empty first.
int Monkey::Pick(int count) { return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(count)); }

// Braces evaluate left to right, so x is drawn before y and a seed repeats the same points.
Vector2 Monkey::RandomPoint() {
    return {static_cast<float>(Uniform(0, width_)), static_cast<float>(Uniform(0, height_))};
}

// A point on a random item (or character) collider, in script coordinates (top-left origin).
Vector2 Monkey::PointOnItem(bool characters) {
    Camera* cam = Camera::main();
    int layer = Project::NameToLayer("InteractableObject");
    std::vector<Vector3> centers;
    if (cam) {
        std::function<void(GameObject&)> walk = [&](GameObject& g) {
            // An inactive object ends the walk for its whole subtree.
            if (!g.activeInHierarchy()) return;
            bool isCharacter = g.tag == "Character";
            if (g.layer == layer && isCharacter == characters)
                if (auto* c = g.GetComponent<Collider2D>(); c && c->enabled()) centers.push_back(c->bounds().center);
            for (auto& ch : g.children()) walk(*ch);
        };
        for (Scene* s : Engine::Scenes())
            for (auto& r : s->roots()) walk(*r);
    }
    // Also covers a missing camera, since nothing is collected then; below this line cam is not
    // null.
    if (centers.empty()) return RandomPoint();
    Vector3 s = cam->WorldToScreenPoint(centers[static_cast<size_t>(Pick(static_cast<int>(centers.size())))]);
    // Screen y grows upwards and script y downwards: at height 1080, a screen y of 200 becomes
    // 880.
    return {s.x, static_cast<float>(height_) - s.y};
}

// Picks the centre of a random active button. When there is none it returns false and leaves out
// untouched, and the caller uses a random point.
bool Monkey::PointOnButton(Vector2& out) {
    std::vector<UiRect> rects;
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        if (g.GetComponent<Button>())
            if (auto* rt = g.GetComponent<RectTransform>()) rects.push_back(rt->ScreenRect(width_, height_));
        for (auto& ch : g.children()) walk(*ch);
    };
    for (Scene* s : Engine::Scenes())
        for (auto& r : s->roots()) walk(*r);
    if (rects.empty()) return false;
    const UiRect& r = rects[static_cast<size_t>(Pick(static_cast<int>(rects.size())))];
    out = {r.x + r.width * 0.5f, static_cast<float>(height_) - (r.y + r.height * 0.5f)};
    return true;
}

// The screen points (script coordinates) of the lifts' up and down buttons and of their cabs'
// first points, for the active lifts whose button or cab is on screen.
Monkey::LiftTargets Monkey::OnScreenLiftTargets() const {
    LiftTargets t;
    Camera* cam = Camera::main();
    if (!cam) return t;
    auto onScreen = [&](Vector3 world, std::vector<Vector2>& into) {
        const Vector3 s = cam->WorldToScreenPoint(world);
        if (s.x >= 0 && s.x <= static_cast<float>(width_) && s.y >= 0 && s.y <= static_cast<float>(height_))
            into.push_back({s.x, static_cast<float>(height_) - s.y});
    };
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        if (auto* lift = g.GetComponent<game::ElevatorHandling>()) {
            for (const Ref<Collider2D>& button : {lift->UpButton, lift->DownButton})
                if (button && button->gameObject().activeInHierarchy()) onScreen(button->bounds().center, t.buttons);
            if (!lift->arrayOfAreaUnderConsidration.empty())
                if (Collider2D* cab = lift->arrayOfAreaUnderConsidration[0].get(); cab && cab->gameObject().childCount() > 0)
                    onScreen(cab->gameObject().GetChild(0)->position() + Vector3{0, 1.5f, 0}, t.cabs);
        }
        for (auto& ch : g.children()) walk(*ch);
    };
    for (Scene* s : Engine::Scenes())
        for (auto& r : s->roots()) walk(*r);
    return t;
}

void Monkey::Push(double t, Verb verb, Vector2 p, int finger, bool hasPos) {
    ScriptCommand c{};
    c.verb = verb;
    c.time = t;
    // Planned in the game's pixels, sent and written as the window's (a script's), on a
    // grid that the script's six decimals hold exactly, so the replay sends the very same
    // positions: whole pixels, or 1/64 of one where a window pixel spans several of the game's.
    Vector2 w = Screen::GameToWindow(p);
    const float grid = Screen::letterboxed() ? 64.0f : 1.0f;
    c.position = {std::round(w.x * grid) / grid, std::round(w.y * grid) / grid};
    c.hasPosition = hasPos;
    c.finger = finger;
    planned_.push_back(c);
}

void Monkey::PlanGesture(double t) {
    planned_.erase(planned_.begin(), planned_.begin() + static_cast<long>(next_));
    next_ = 0;
    auto dragPath = [&](double start, Vector2 from, Vector2 to, double duration, int finger) {
        Push(start, Verb::Down, from, finger);
        int steps = 2 + Pick(12);
        for (int i = 1; i <= steps; ++i) {
            float k = static_cast<float>(i) / static_cast<float>(steps);
            Vector2 p = from + (to - from) * k;
            Push(start + duration * k, Verb::Move, p, finger);
        }
        return start + duration;
    };
    auto edgePoint = [&] {
        // Past the left or right edge, or below the bottom.
        switch (Pick(3)) {
            case 0: return Vector2{static_cast<float>(width_ + Uniform(1, 200)), static_cast<float>(Uniform(0, height_))};
            case 1: return Vector2{static_cast<float>(-Uniform(1, 200)), static_cast<float>(Uniform(0, height_))};
            default: return Vector2{static_cast<float>(Uniform(0, width_)), static_cast<float>(height_ + Uniform(1, 100))};
        }
    };
    double end = t;
    // Where a lift's button shows, one gesture in eight taps it: rides happen under the monkey.
    if (const LiftTargets lift = OnScreenLiftTargets(); !lift.buttons.empty() && Pick(8) == 0) {
        Push(t, Verb::Tap, lift.buttons[static_cast<size_t>(Pick(static_cast<int>(lift.buttons.size())))]);
        std::stable_sort(planned_.begin(), planned_.end(), [](auto& x, auto& y) { return x.time < y.time; });
        planEnd_ = t + 0.02 + Uniform(0.02, 0.35);
        return;
    }
    int kind = Pick(100);
    if (kind < 12) {  // tap
        Vector2 p = Pick(2) ? PointOnItem(false) : RandomPoint();
        Push(t, Verb::Tap, p);
        end = t + 0.02;
    } else if (kind < 20) {  // long press
        Vector2 p = PointOnItem(Pick(3) == 0);
        Push(t, Verb::Down, p);
        end = t + Uniform(0.4, 1.6);
        Push(end, Verb::Up, p);
    } else if (kind < 70) {  // drag from an item, a character or empty space
        int from = Pick(10);
        Vector2 a = from < 5 ? PointOnItem(false) : from < 8 ? PointOnItem(true) : RandomPoint();
        Vector2 b = Pick(7) == 0 ? edgePoint() : RandomPoint();
        // A character now and then carried into a lift's cab, so that rides have riders.
        if (from >= 5 && from < 8)
            if (const LiftTargets lift = OnScreenLiftTargets(); !lift.cabs.empty() && Pick(3) == 0)
                b = lift.cabs[static_cast<size_t>(Pick(static_cast<int>(lift.cabs.size())))];
        end = dragPath(t, a, b, Uniform(0.1, 1.5), 0);
        Push(end, Verb::Up, b);
    } else if (kind < 78) {  // two fingers
        Vector2 a = PointOnItem(false), b = RandomPoint();
        double d = Uniform(0.3, 1.2);
        double second = t + Uniform(0.02, d * 0.5);
        Vector2 c = RandomPoint(), e = RandomPoint();
        double secondEnd = dragPath(second, c, e, Uniform(0.05, d), 1);
        Push(secondEnd, Verb::Up, e, 1);
        end = dragPath(t, a, b, d, 0);
        Push(end, Verb::Up, b);
        end = std::max(end, secondEnd);
    } else if (kind < 84) {  // a touch the system cancels
        Vector2 a = PointOnItem(Pick(2) == 0), b = RandomPoint();
        end = dragPath(t, a, b, Uniform(0.05, 0.8), 0);
        Push(end, Verb::Cancel, {}, 0, false);
    } else if (kind < 88) {  // back key
        Push(t, Verb::KeyBack, {}, 0, false);
        end = t;
    } else {  // a button of the room (the bar button among them)
        Vector2 p;
        if (!PointOnButton(p)) p = RandomPoint();
        Push(t, Verb::Tap, p);
        end = t + 0.02;
    }
    std::stable_sort(planned_.begin(), planned_.end(), [](auto& x, auto& y) { return x.time < y.time; });
    planEnd_ = end + Uniform(0.02, 0.35);
}

void Monkey::Feed(double t) {
    if (next_ >= planned_.size() && t >= planEnd_) PlanGesture(t);
    auto flip = Input::FromWindowPixel;  // as the replay will send it
    while (next_ < planned_.size() && planned_[next_].time <= t + 1e-9) {
        ScriptCommand c = planned_[next_++];
        // Recorded at the frame it was sent, as a script replays it (within the player's 1e-6 s).
        c.time = std::round(t * 1e6) / 1e6;
        switch (c.verb) {
            case Verb::Down: Input::FingerDown(c.finger, flip(c.position)); ++fingersDown_; break;
            case Verb::Move: Input::FingerMove(c.finger, flip(c.position)); break;
            case Verb::Up:
                Input::FingerUp(c.finger, flip(c.position));
                if (fingersDown_ > 0) --fingersDown_;
                lastTouchEnded_ = t;
                break;
            case Verb::Tap:
                Input::FingerDown(c.finger, flip(c.position));
                Input::FingerUp(c.finger, flip(c.position));
                lastTouchEnded_ = t;
                break;
            case Verb::Cancel:
                Input::FingerCancel(c.finger);
                if (fingersDown_ > 0) --fingersDown_;
                lastTouchEnded_ = t;
                break;
            case Verb::KeyBack: Input::BackKey(); break;
            default: break;
        }
        sent_.push_back(c);
    }
}

bool Monkey::WriteReplay(const std::string& path, const std::string& header) const {
    std::ofstream out(path);
    if (!out) return false;
    // The header must be a single line, because only its start gets the comment mark.
    out << "# " << header << "\n";
    for (auto& c : sent_) out << InputScript::Format(c) << "\n";
    return static_cast<bool>(out);
}

}  // namespace app
