// Physics2D: the 2D physics world (Box2D underneath): queries, the fixed step,
// trigger contacts.
//
// Queries see every enabled collider on an active object, triggers included.
// Before each query and each step the world picks up every object that moved,
// was scaled or had its collider changed since the last look, so a query right
// after SetPosition or a collider setter sees the change. It is told of those
// changes (the transform's list of moved objects, Collider2D::ShapeEdited), and
// does not look at the colliders that were not changed.
//
// Result order (deterministic, the same on every run):
//  - overlaps: by collider creation order (Object::serial(), oldest first);
//  - rays: nearest first; equal distances by creation order.
//
// Overlaps are exact: the shapes themselves are tested, not their boxes.
// Touching counts as overlapping.
//
// Stepping (installed by Install in the Physics phase, once per fixed step of
// Time::fixedDeltaTime()): rigid bodies move, then trigger contacts are worked
// out and delivered. A trigger contact is a pair of colliders that overlap
// where at least one is a trigger, whatever moves them (a falling body, a
// MovePosition, code moving the object, two still triggers placed
// overlapping). OnTriggerEnter2D reaches every live component (enabled or
// not) of both objects (an inactive object hears nothing)
// once when the pair starts to overlap, after the step; OnTriggerExit2D once
// when they part (after the step), or at once when either collider is
// disabled, deactivated or destroyed (while both are still alive). Within a
// step, exits come before enters, each in creation order of the pair.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/base/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;      // where the ray enters the shape (its origin when it starts inside)
    Vector2 normal;     // the shape's outward normal there (minus the direction when inside)
    float distance = 0; // from the origin along the ray, world units
};

class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Every layer but the ignore-raycast one (Project::kIgnoreRaycastLayer).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kGravityY = -9.81f;

    // Installs the physics step (Physics phase). Call once after every
    // Engine::Reset. (Presses on colliders are input's: PointerColliderEvents.)
    static void Install();

    // Colliders overlapping the circle, on the layers of the mask.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask = kAllLayers);
    // Colliders containing the point.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = kAllLayers);
    // Colliders overlapping the given one (itself excluded); empty when it is
    // disabled or inactive.
    static std::vector<Collider2D*> OverlapCollider(Collider2D& collider, uint32_t layerMask = kAllLayers);
    // Every collider the ray meets within distance, nearest first. A collider
    // the ray starts inside is hit at distance 0. direction need not be unit
    // length but must not be zero.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                uint32_t layerMask = kDefaultRaycastLayers);

    // Pushes moved objects and changed colliders to the world now. Queries and
    // steps do it themselves.
    static void SyncTransforms();
    // One physics step of dt seconds and its trigger contacts. The installed
    // hook calls it with Time::fixedDeltaTime().
    static void Step(float dt);

    // Exactness helper, exposed for tests: whether two colliders overlap now.
    static bool Overlaps(Collider2D& a, Collider2D& b);

    // Internal: called by the components.
    static void Register(Collider2D& c);
    static void Unregister(Collider2D& c);
    static void Register(Rigidbody2D& rb);
    static void Unregister(Rigidbody2D& rb);
    static void SyncCollider(Collider2D& c);
    // Lists a changed collider for the next sync.
    static void MarkDirty(Collider2D& c);
};

}  // namespace engine
