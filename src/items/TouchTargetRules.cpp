/*
 * Warns about scene objects that are too small for a child's finger. For each root it gathers
 * items, tap areas and character hands, works out the world size of each one's collider, adds the
 * reach that kind of target is given, and compares the narrower side with TouchTargets::minimum.
 * Objects without a supported collider are passed over.
 */
#include "items/TouchTargetRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "core/TouchTargets.h"
#include "items/Interactable.h"
#include "items/held/ForHandItemTapped.h"
#include "platform/io/SceneValidator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace game {

using engine::GameObject;
using engine::SceneValidator;
using engine::Vector2;

namespace {

constexpr float kRounding = 1e-3f;  // world units: a target this close to the minimum meets it

// The world size (width, height) of the collider on `go`, from its authored shape
// and the object's world scale; nothing when the object has no collider.
std::optional<Vector2> ColliderSize(const GameObject& go) {
    // Mirrored objects have a negative scale, so only its magnitude counts. Rotation is not taken
    // into account.
    const engine::Vector3 s = go.lossyScale();
    const float sx = std::fabs(s.x), sy = std::fabs(s.y);
    // The first kind found decides, in the order box, circle, polygon; further colliders on the
    // object are not measured.
    if (auto* box = go.GetComponent<engine::BoxCollider2D>()) {
        Vector2 size = box->size();
        // Only a size of zero on both axes means unset; a box with one zero side is measured as
        // authored.
        if (size.x == 0 && size.y == 0) {
            // Fitted to the picture when it wakes: the picture's own size, else 1 x 1.
            const auto* sr = go.GetComponent<engine::SpriteRenderer>();
            size = sr && sr->sprite ? sr->sprite->size() : Vector2{1, 1};
        }
        return Vector2{std::fabs(size.x) * sx, std::fabs(size.y) * sy};
    }
    if (auto* circle = go.GetComponent<engine::CircleCollider2D>()) {
        // A circle stays round and follows the larger scale: radius 0.5 at scale (2, -3) gives 2 *
        // 0.5 * 3 = 3 across.
        const float d = 2 * std::fabs(circle->radius()) * std::max(sx, sy);
        return Vector2{d, d};
    }
    if (auto* polygon = go.GetComponent<engine::PolygonCollider2D>()) {
        // A polygon without points has size zero, which is still checked, unlike the empty result
        // for no collider.
        if (polygon->points().empty()) return Vector2{0, 0};
        Vector2 lo = polygon->points().front(), hi = lo;
        for (const Vector2& p : polygon->points()) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // Uses the bounding box: points (0, 0), (2, 0) and (0, 1) at scale 3 give 6 x 3.
        return Vector2{(hi.x - lo.x) * sx, (hi.y - lo.y) * sy};
    }
    return std::nullopt;
}

std::string Units(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

void CheckTarget(const GameObject& go, const char* what, float reach, SceneValidator::Reporter& r) {
    const std::optional<Vector2> size = ColliderSize(go);
    if (!size) return;
    // Reach counts on both sides: a 0.4 x 1.0 collider with a reach of 0.1 is 0.4 + 0.2 = 0.6
    // across.
    const float across = std::min(size->x, size->y) + 2 * reach;
    if (across + kRounding >= TouchTargets::minimum) return;
    r.Warning(go, std::string(what) + " is a touch target of " + Units(across) + " world units across (collider " +
                      Units(size->x) + " x " + Units(size->y) + " plus " + Units(reach) +
                      " of reach on each side); a child's finger needs " + Units(TouchTargets::minimum) +
                      " (0.9 cm on a phone): make the collider at least " +
                      Units(TouchTargets::minimum - 2 * reach) + " across");
}

void CheckTouchTargets(const engine::Scene& scene, SceneValidator::Reporter& r) {
    for (const auto& root : scene.roots()) {
        for (Interactable* item : root->GetComponentsInChildren<Interactable>(true))
            CheckTarget(item->gameObject(), "this item", TouchTargets::pickReach, r);
        // A hand prop hears a press inside its box only: no reach beyond it.
        for (ForHandItemTapped* prop : root->GetComponentsInChildren<ForHandItemTapped>(true))
            CheckTarget(prop->gameObject(), "this tap area", 0, r);
        // A named std::function, since the lambda has to call itself to walk down the tree. Hands
        // are found by exact object name, so renaming one takes it out of this check.
        std::function<void(const GameObject&)> hands = [&](const GameObject& g) {
            if (g.name == "PlacingObjectForLeftHand" || g.name == "PlacingObjectForRightHand")
                CheckTarget(g, "this hand", TouchTargets::dropReach, r);
            for (const auto& c : g.children()) hands(*c);
        };
        hands(*root);
    }
}

}  // namespace

void RegisterTouchTargetRules() { SceneValidator::AddRule("touch targets", CheckTouchTargets); }

}  // namespace game
