// What must hold after every frame of play, whatever the child does.
#include <cmath>
#include <set>
#include <unordered_map>

#include "app/Monkey.h"
#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "items/characters/CharacterBarController.h"
#include "items/characters/CharacterManager.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "platform/scene/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/anim/Tween.h"

namespace app {

using namespace engine;
using game::Interactable;
using game::ItemMover;
using game::PlacingObjectData;

namespace {

// Game time, not real time; a flag still set at exactly this age passes.
constexpr double kStuckSeconds = 3.0;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Visits parents before their children in every loaded scene, inactive objects included. The
// callback must not add or remove objects, since the child lists are being iterated.
template <class F>
void ForEachObject(F&& f) {
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        f(g);
        for (auto& c : g.children()) walk(*c);
    };
    for (Scene* s : Engine::Scenes())
        for (auto& r : s->roots()) walk(*r);
}

std::string FiniteTransforms(double, const Monkey&) {
    std::string broken;
    ForEachObject([&](GameObject& g) {
        // The walk can't stop early, so the test for an empty message keeps the first object
        // found.
        if (broken.empty() && (!Finite(g.position()) || !Finite(g.lossyScale())))
            broken = "\"" + g.Path() + "\" has a position or scale that is not a finite number";
    });
    return broken;
}

// A flag that blocks the room must come down once the touches have ended.
Invariant NotStuck(const char* name, const bool& flag) {
    // The flag is held by reference and read afresh on each call, so it must outlive the check.
    // The name is kept as a bare pointer and needs the same lifetime.
    return [name, &flag](double t, const Monkey& m) -> std::string {
        // If the last touch ended at 10.0 s, a flag still set at 13.1 s fails, unless a finger is
        // down again. Before the first touch ends, the count runs from time 0.
        if (!flag || m.touching() || t - m.lastTouchEnded() <= kStuckSeconds) return {};
        return std::string(name) + " still set " + std::to_string(t - m.lastTouchEnded()) +
               " s after the last touch ended";
    };
}

// Every item keeps existing (unless it is one that a reset removes), and once the room
// is at rest each one is somewhere a child would expect: on a point (one item a point),
// in an area, standing on a ground (under the ground or its parent), back where it
// started, held, or — a character — on a standing point of the bar.
class ItemsAccountedFor {
public:
    std::string operator()(double, const Monkey&) {
        // A scene change (a door, the back key, the loading scene) takes its items with it.
        Scene* active = Engine::ActiveScene();
        GameObject* marker = active && active->rootCount() ? active->GetRoot(0) : nullptr;
        if (sceneMarker_.get() != marker) {
            known_.clear();
            sceneMarker_ = marker;
        }
        std::vector<Interactable*> items;
        ForEachObject([&](GameObject& g) {
            for (auto* i : g.GetComponents<Interactable>()) items.push_back(i);
        });
        for (Interactable* i : items)
            if (known_.emplace(i->handleIndex(), Known{Ref<Interactable>(i), i->gameObject().Path(), i->deleteOnReset}).second)
                continue;
        for (auto& [id, k] : known_) {
            if (!k.item && !k.mayVanish) return "the item \"" + k.path + "\" was destroyed";
            if (k.item) k.mayVanish = k.item->deleteOnReset;
        }
        std::erase_if(known_, [](auto& e) { return !e.second.item; });
        if (ItemMover::stop || ItemMover::selectedItem) return {};

        std::set<const GameObject*> points, areas, grounds, barPoints;
        ForEachObject([&](GameObject& g) {
            if (auto* a = g.GetComponent<PlacingObjectData>()) {
                areas.insert(&g);
                for (auto& p : a->arrayOfPoints)
                    if (p) points.insert(p.get());
            }
            if (auto* bar = g.GetComponent<game::CharacterBarController>())
                for (auto& p : bar->arrayOfStandingPoints)
                    if (p) barPoints.insert(p.get());
            if (g.tag == "Ground") {
                grounds.insert(&g);  // characters settle under the ground itself
                if (g.parent()) grounds.insert(g.parent());
            }
        });
        std::unordered_map<const GameObject*, int> perPoint;
        Bounds world = LevelBounds();
        for (Interactable* i : items) {
            GameObject& go = i->gameObject();
            // An item of a scene that loaded at the end of this frame has not had its first frame yet.
            if (!go.activeInHierarchy() || Tween::IsTweening(&go) || !i->started()) continue;
            const GameObject* parent = go.parent();
            auto* character = dynamic_cast<game::CharacterManager*>(i);
            bool inBar = character && character->isInCharacterBar && parent && barPoints.count(parent);
            bool onPoint = parent && (points.count(parent) || inBar);
            if (onPoint && ++perPoint[parent] > 1) return "two items rest on the point \"" + parent->Path() + "\"";
            bool placed = onPoint || (parent && (areas.count(parent) || grounds.count(parent))) ||
                          parent == i->startParent();
            if (!placed) return "the item \"" + go.Path() + "\" rests under \"" + (parent ? parent->Path() : "(no parent)") +
                                "\", which is no point, area, ground or its start";
            // An item in a character's hand belongs where its holder is: a character at the
            // room's edge holds its cup a little past it. The holder is what must be inside.
            const GameObject* where = &go;
            bool holderInBar = false;
            for (const GameObject* up = parent; up; up = up->parent())
                if (auto* holder = up->GetComponent<game::CharacterManager>()) {
                    where = up;
                    holderInBar = holder->isInCharacterBar;
                    break;
                }
            Vector3 p = where->position();
            if (!inBar && !holderInBar && world.extents.x > 0 &&
                (p.x < world.min().x - 0.5f || p.x > world.max().x + 0.5f || p.y < world.min().y - 4.0f ||
                 p.y > world.max().y + 0.5f))
                return where == &go ? "the item \"" + go.Path() + "\" rests outside its level, at (" + std::to_string(p.x) +
                                          ", " + std::to_string(p.y) + ")"
                                    : "the character \"" + where->Path() + "\" holding \"" + go.Path() +
                                          "\" stands outside its level, at (" + std::to_string(p.x) + ", " +
                                          std::to_string(p.y) + ")";
        }
        return {};
    }

private:
    static Bounds LevelBounds() {
        game::MainScript* root = game::MainScript::instance.get();
        int level = game::GameManager::Instance().SelectedLevel;
        if (!root || level < 0 || level >= static_cast<int>(root->bgTransform.size()) || !root->bgTransform[static_cast<size_t>(level)])
            return {};
        auto* sprite = root->bgTransform[static_cast<size_t>(level)]->GetComponent<SpriteRenderer>();
        return sprite ? sprite->bounds() : Bounds{};
    }
    struct Known {
        Ref<Interactable> item;
        std::string path;
        bool mayVanish;
    };
    std::unordered_map<uint32_t, Known> known_;
    Ref<GameObject> sceneMarker_;  // the first root of the scene the items belong to
};

}  // namespace

// The order matters for reports, since the run stops at the first broken check. Each call makes a
// fresh list, whose item check remembers nothing from an earlier run.
std::vector<Invariant> RoomInvariants() {
    std::vector<Invariant> checks;
    checks.push_back(FiniteTransforms);
    checks.push_back(NotStuck("CameraController.stop", game::CameraController::stop));
    checks.push_back(NotStuck("ItemMover.stop", ItemMover::stop));
    checks.push_back(ItemsAccountedFor());
    return checks;
}

}  // namespace app
