// What must hold after every frame of play, whatever the child does.
#include <cmath>

#include "app/Monkey.h"
#include "core/CameraController.h"
#include "platform/Engine.h"

namespace app {

using namespace engine;

namespace {

constexpr double kStuckSeconds = 3.0;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string FiniteTransforms(double, const Monkey&) {
    std::string broken;
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        if (!broken.empty()) return;
        if (!Finite(g.position()) || !Finite(g.lossyScale()))
            broken = "\"" + g.Path() + "\" has a position or scale that is not a finite number";
        for (auto& c : g.children()) walk(*c);
    };
    for (Scene* s : Engine::Scenes())
        for (auto& r : s->roots()) walk(*r);
    return broken;
}

// A flag that blocks the room must come down once the touches have ended.
Invariant NotStuck(const char* name, const bool& flag) {
    return [name, &flag](double t, const Monkey& m) -> std::string {
        if (!flag || m.touching() || t - m.lastTouchEnded() <= kStuckSeconds) return {};
        return std::string(name) + " still set " + std::to_string(t - m.lastTouchEnded()) +
               " s after the last touch ended";
    };
}

}  // namespace

std::vector<Invariant> RoomInvariants() {
    std::vector<Invariant> checks;
    checks.push_back(FiniteTransforms);
    checks.push_back(NotStuck("CameraController.stop", game::CameraController::stop));
    return checks;
}

}  // namespace app
