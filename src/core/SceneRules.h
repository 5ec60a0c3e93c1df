// Helpers for the scene rules the game adds to the validator.
#pragma once

#include "platform/scene/Scene.h"

namespace game {

// Calls fn on every component of type T in the scene, inactive objects included, in tree order.
template <class T, class Fn>
void ForEachInScene(const engine::Scene& scene, Fn&& fn) {
    for (const auto& root : scene.roots())
        for (T* c : root->GetComponentsInChildren<T>(true)) fn(*c);
}

}  // namespace game
