// Physics2D internals. Sections:
//   1. state (the Box2D world for simulation, our own query tree)
//   2. geometry (world shapes, exact overlap, ray tests)
//   3. sync (objects -> world)
//   4. queries
//   5. step and trigger contacts
//
// Two structures, on purpose: the Box2D world only simulates (bodies and the
// non-trigger fixtures that block them), while every registered collider,
// trigger or not, has a proxy in a separate b2DynamicTree holding its exact
// world box. Queries and trigger contacts use the tree and our own exact
// tests on the world shapes, so they see triggers, static-static pairs and
// degenerate (scaled to zero) shapes that Box2D would not report.
#include "platform/physics/Physics2D.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <map>
#include <memory>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Time.h"

namespace engine {

// ================================================================ 1. state

namespace {

// Added to the summed radii in ElementsOverlap, so shapes that merely share an edge count as
// overlapping. A gap of 0.000005 is a touch, one of 0.00002 is not.
constexpr float kTouchTolerance = 1e-5f;      // distances this small count as touching
// Compared per coordinate in OutlinesClose. It absorbs the rounding of taking world points back
// into the body's frame, which would otherwise rebuild the fixtures of an object that only moved.
constexpr float kBodyShapeTolerance = 1e-4f;  // body-frame outlines closer than this are the same
constexpr float kKinematicMass = 1e5f;        // heavy enough not to be pushed around
constexpr float kFriction = 0.4f;
constexpr float kMinFixtureEdge = 0.006f;     // Box2D welds points closer than half its linear slop

using PairKey = std::pair<uint64_t, uint64_t>;  // serials, lower first

// One overlapping pair with at least one trigger in it. The flag stays false until Deliver starts
// sending the enter message, and an exit is queued only for a pair whose flag is set, so no
// component hears of an exit from a pair that was never announced.
struct PairState {
    Ref<Collider2D> a, b;  // a has the lower serial
    bool announced = false;
};

// A message waiting to be sent. It holds Refs because a handler run for an earlier event may
// destroy either collider, and Deliver checks them again just before use.
struct TriggerEvent {
    bool enter;
    PairKey key;
    Ref<Collider2D> a, b;
};

// The lists, the tree's user data and the fixtures' user data hold plain pointers, so a collider
// or body has to be unregistered before it is destroyed.
struct State {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, Physics2D::kGravityY));
    std::unique_ptr<b2DynamicTree> tree = std::make_unique<b2DynamicTree>();
    std::vector<Collider2D*> colliders;  // registered
    std::vector<Rigidbody2D*> bodies;    // registered, in registration order
    // Mirrored in partners_ of both colliders, which hold each other's serials. Code that adds or
    // erases a pair must update both lists too, or the next TriggerPass compares against a wrong
    // past.
    std::map<PairKey, PairState> pairs;
    // Colliders whose contacts the next TriggerPass checks again. The flag contactDirty_ on the
    // collider keeps it from being listed twice.
    std::vector<Ref<Collider2D>> contactDirty;
    std::vector<Ref<Collider2D>> dirtyScratch;
    // Colliders whose values changed since the last sync (Collider2D::ShapeEdited,
    // a trigger flag set, a body come or gone): the only ones the sync looks at
    // besides those under moved objects.
    std::vector<Ref<Collider2D>> edited;
    std::vector<Ref<Collider2D>> editedScratch;
    std::vector<Collider2D*> candidates;
    std::vector<TriggerEvent> events;
    // A box holding every registered collider: grown by every sync, so it may be
    // larger than they are now (an unlimited ray only needs to get past them all);
    // made anew when a collider goes.
    Vector2 worldMin, worldMax;
    bool boundsEmpty = true;   // nothing has grown the box yet
    bool boundsStale = false;  // a collider went: make the box anew at the next sync
    std::vector<Ref<GameObject>> moved;        // scratch of SyncAll
    std::vector<Collider2D*> movedColliders;   // scratch of SyncAll
};

// Built on first use, and held by pointer so that Reset can swap in a whole new State. A reference
// taken from St() before a Reset dangles after it.
std::unique_ptr<State>& StatePtr() {
    static std::unique_ptr<State> s = std::make_unique<State>();
    return s;
}
State& St() { return *StatePtr(); }
bool g_resetRegistered = false;

// Gives the same key whichever way round the two are passed: serials 7 and 3 make {3, 7} in both
// orders.
PairKey KeyOf(const Collider2D& a, const Collider2D& b) {
    return a.serial() < b.serial() ? PairKey{a.serial(), b.serial()} : PairKey{b.serial(), a.serial()};
}

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(b2Vec2 v) { return {v.x, v.y}; }

// ================================================================ 2. geometry

float PieceArea(const ColliderShape2D::Piece& p) {
    // Shoelace sum, positive for counterclockwise points and zero for fewer than three. For the
    // unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, which halve to an area of
    // 1.
    float a = 0;
    for (int i = 0; i < p.count; ++i) {
        const Vector2& u = p.points[static_cast<size_t>(i)];
        const Vector2& v = p.points[static_cast<size_t>((i + 1) % p.count)];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Local outline -> world: every point through the matrix; the circle's radius
// scales with the larger of the projected x and y axes.
void TransformShape(const ColliderShape2D& local, const Matrix4x4& m, ColliderShape2D& out) {
    out.pieces.resize(local.pieces.size());
    for (size_t i = 0; i < local.pieces.size(); ++i) {
        const auto& src = local.pieces[i];
        auto& dst = out.pieces[i];
        dst.count = src.count;
        for (int k = 0; k < src.count; ++k)
            dst.points[static_cast<size_t>(k)] = m.MultiplyPoint(Vector3(src.points[static_cast<size_t>(k)])).xy();
        // A negative scale turns the outline clockwise. RayShape takes its outward normals from
        // counterclockwise order and FixtureWorthy refuses a negative area, so the order is
        // restored here.
        if (PieceArea(dst) < 0) std::reverse(dst.points.begin(), dst.points.begin() + dst.count);  // mirrored
    }
    out.hasCircle = local.hasCircle;
    if (local.hasCircle) {
        out.circleCenter = m.MultiplyPoint(Vector3(local.circleCenter)).xy();
        // The first two matrix rows are the images of the x and y axes. A circle stays a circle
        // under uneven scale: with scale (2, 3) a radius of 1 becomes 3, not an ellipse.
        float sx = Vector2{m.m[0][0], m.m[0][1]}.Length();
        float sy = Vector2{m.m[1][0], m.m[1][1]}.Length();
        out.circleRadius = local.circleRadius * std::max(sx, sy);
    }
}

void ShapeBox(const ColliderShape2D& s, Vector2& mn, Vector2& mx) {
    mn = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    mx = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    auto grow = [&](Vector2 p, float r) {
        mn = {std::min(mn.x, p.x - r), std::min(mn.y, p.y - r)};
        mx = {std::max(mx.x, p.x + r), std::max(mx.y, p.y + r)};
    };
    for (const auto& p : s.pieces)
        for (int k = 0; k < p.count; ++k) grow(p.points[static_cast<size_t>(k)], 0);
    if (s.hasCircle) grow(s.circleCenter, s.circleRadius);
    // With nothing to grow it the box is still inside out, which the tree could not use. An empty
    // shape gets a box of zero size at the world origin instead.
    if (mn.x > mx.x) mn = mx = {};  // no outline
}

// One convex element for GJK: a piece, or a circle as its centre plus a radius.
struct Element {
    b2Vec2 v[ColliderShape2D::kMaxPieceVertices];
    int count = 0;
    float radius = 0;
};

// Hands each convex element to f until f returns true, the circle last. One Element is refilled
// for each call, so f must not keep a reference to it.
template <class F>
void ForEachElement(const ColliderShape2D& s, F&& f) {
    Element e;
    for (const auto& p : s.pieces) {
        if (p.count == 0) continue;
        e.count = p.count;
        e.radius = 0;
        for (int k = 0; k < p.count; ++k) e.v[k] = B2(p.points[static_cast<size_t>(k)]);
        if (f(e)) return;
    }
    if (s.hasCircle) {
        e.count = 1;
        e.v[0] = B2(s.circleCenter);
        e.radius = s.circleRadius;
        f(e);
    }
}

// GJK measures the gap between the bare points, and the radii are taken off afterwards. Circles of
// radius 1 at (0,0) and radius 2 at (3,0) are 3 apart, and 3 <= 1 + 2 + tolerance, so they touch.
// The transforms are identity because the points are already in world space.
bool ElementsOverlap(const Element& a, const Element& b) {
    b2DistanceInput in;
    in.proxyA.Set(a.v, a.count, 0);
    in.proxyB.Set(b.v, b.count, 0);
    in.transformA.SetIdentity();
    in.transformB.SetIdentity();
    in.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as its starting simplex, so the count has to say that there is
    // none.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance <= a.radius + b.radius + kTouchTolerance;
}

bool ShapeOverlapsElement(const ColliderShape2D& s, const Element& other) {
    bool hit = false;
    // The assignment is also the return value: it records the result and stops the walk at the
    // first overlap.
    ForEachElement(s, [&](const Element& e) { return hit = ElementsOverlap(e, other); });
    return hit;
}

bool ShapesOverlap(const ColliderShape2D& a, const ColliderShape2D& b) {
    bool hit = false;
    ForEachElement(a, [&](const Element& e) { return hit = ShapeOverlapsElement(b, e); });
    return hit;
}

bool ShapeContains(const ColliderShape2D& s, Vector2 p) {
    // A point is an element of radius zero, so the touch tolerance applies and a point on the
    // outline counts as contained.
    Element pt;
    pt.count = 1;
    pt.v[0] = B2(p);
    return ShapeOverlapsElement(s, pt);
}

// Ray against one shape. d is unit length. False on a miss; t = 0 when the
// origin is inside.
bool RayShape(const ColliderShape2D& s, Vector2 o, Vector2 d, float maxLen, float& tOut, Vector2& nOut) {
    bool any = false;
    // Starting at maxLen with a <= test lets a hit exactly at the end of the ray count, while
    // anything farther is refused. After that only an equal or nearer hit replaces the best one.
    float best = maxLen;
    auto take = [&](float t, Vector2 n) {
        if (t <= best) {
            best = t;
            nOut = n;
            any = true;
        }
    };
    for (const auto& p : s.pieces) {
        if (p.count < 3 || PieceArea(p) <= 1e-9f) continue;  // no inside to enter
        // Clips the ray against the half-plane of each edge: lower is the last entry so far, upper
        // the first exit. For the box (0,0)-(1,1) and a ray from (-2, 0.5) along +x, the left edge
        // gives lower = 2 and the right edge upper = 3, so the hit is at 2 with normal (-1, 0).
        float lower = 0, upper = maxLen;
        int index = -1;
        bool miss = false;
        Vector2 entering;
        for (int i = 0; i < p.count && !miss; ++i) {
            Vector2 a = p.points[static_cast<size_t>(i)], b = p.points[static_cast<size_t>((i + 1) % p.count)];
            Vector2 e = b - a;
            // The right-hand side of an edge is outside because the points run counterclockwise.
            Vector2 n{e.y, -e.x};
            float len = n.Length();
            if (len <= 0) continue;
            n = n / len;
            float num = Vector2::Dot(n, a - o), den = Vector2::Dot(n, d);
            if (den == 0) {
                // The ray runs parallel to this edge and starts beyond it, so it can never get
                // inside.
                if (num < 0) miss = true;
            } else if (den < 0) {
                float t = num / den;
                // Strictly greater than the initial 0, so an origin inside the piece, or just on
                // the edge it enters by, leaves index at -1. That case is reported below as a hit
                // at distance 0 facing back along the ray.
                if (t > lower) { lower = t; index = i; entering = n; }
            } else {
                float t = num / den;
                if (t < upper) upper = t;
            }
            if (upper < lower) miss = true;
        }
        if (miss) continue;
        if (index < 0) take(0, -d);
        else take(lower, entering);
    }
    if (s.hasCircle) {
        Vector2 m = o - s.circleCenter;
        // Solves |m + d*t| = radius; since d has unit length, the factor of t squared is 1. For a
        // circle of radius 1 at (5,0) and a ray from (0,0) along +x, b = -5, c = 24 and disc = 1,
        // so the near crossing is at t = 5 - 1 = 4.
        float b = Vector2::Dot(m, d);
        float c = Vector2::Dot(m, m) - s.circleRadius * s.circleRadius;
        if (c <= 0) {
            take(0, -d);
        } else {
            float disc = b * b - c;
            if (disc >= 0) {
                float t = -b - std::sqrt(disc);
                // A negative t means the circle lies behind the origin.
                if (t >= 0 && t <= maxLen) {
                    Vector2 n = o + d * t - s.circleCenter;
                    float l = n.Length();
                    take(t, l > 0 ? n / l : -d);
                }
            }
        }
    }
    // On a miss this is just maxLen and the normal is left as it was, so callers may read them
    // only when the result is true.
    tOut = best;
    return any;
}

b2AABB ToAabb(Vector2 mn, Vector2 mx) {
    b2AABB a;
    a.lowerBound = B2(mn);
    a.upperBound = B2(mx);
    return a;
}

// The object's pose for Box2D: world (x, y) and the angle of its x axis.
void PoseOf(const Matrix4x4& m, b2Vec2& p, float& angle) {
    p = {m.m[3][0], m.m[3][1]};
    // Scale and mirroring do not fit into a Box2D pose. AttachFixtures puts them into the fixture
    // points instead, by converting the finished world outline.
    angle = std::atan2(m.m[0][1], m.m[0][0]);
}

void SortBySerial(std::vector<Collider2D*>& v) {
    // The tree reports proxies in an order that depends on its layout. Sorting makes results
    // repeatable, and the merge in TriggerPass relies on it.
    std::sort(v.begin(), v.end(), [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
}

bool OutlinesClose(const ColliderShape2D& a, const ColliderShape2D& b) {
    // Points are compared index by index, so the same outline listed from another starting corner
    // counts as different. That costs a rebuild and nothing more.
    if (a.pieces.size() != b.pieces.size() || a.hasCircle != b.hasCircle) return false;
    auto close = [](Vector2 u, Vector2 v) {
        return std::fabs(u.x - v.x) <= kBodyShapeTolerance && std::fabs(u.y - v.y) <= kBodyShapeTolerance;
    };
    for (size_t i = 0; i < a.pieces.size(); ++i) {
        if (a.pieces[i].count != b.pieces[i].count) return false;
        for (int k = 0; k < a.pieces[i].count; ++k)
            if (!close(a.pieces[i].points[static_cast<size_t>(k)], b.pieces[i].points[static_cast<size_t>(k)])) return false;
    }
    if (a.hasCircle && (!close(a.circleCenter, b.circleCenter) ||
                        std::fabs(a.circleRadius - b.circleRadius) > kBodyShapeTolerance))
        return false;
    return true;
}

// Outlines farther out than this are no part of a room; Box2D's hull and mass
// arithmetic loses its precision (and asserts) long before float does.
constexpr float kMaxShapeCoordinate = 1.0e5f;

bool FixtureWorthy(const ColliderShape2D::Piece& p) {
    if (p.count < 3) return false;
    for (int i = 0; i < p.count; ++i) {
        const Vector2& v = p.points[static_cast<size_t>(i)];
        // The finite test must be explicit: every comparison with NaN is false, so the limit, area
        // and distance checks would all let a NaN point pass.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::fabs(v.x) > kMaxShapeCoordinate ||
            std::fabs(v.y) > kMaxShapeCoordinate)
            return false;
    }
    // Refuses slivers too thin for Box2D. A square with sides of 0.003 has an area of 0.000009 and
    // is dropped.
    if (PieceArea(p) < 1e-5f) return false;
    // Compares every pair of points, not just neighbours, because welding can join any two that
    // lie close together.
    for (int i = 0; i < p.count; ++i)
        for (int k = i + 1; k < p.count; ++k)
            if (Vector2::Distance(p.points[static_cast<size_t>(i)], p.points[static_cast<size_t>(k)]) < kMinFixtureEdge)
                return false;
    return true;
}

// Sends a trigger message to every live component (enabled or not) of the
// collider's object, unless the object is inactive.
void SendTrigger(Collider2D& self, Collider2D& other, bool enter) {
    if (!self.gameObject().activeInHierarchy()) return;
    // The components are listed before the first call, as a handler may add, remove or destroy
    // some. Both the component and the other collider are looked up again before each call for the
    // same reason.
    std::vector<Ref<Component>> comps;
    for (Component* c : self.gameObject().GetComponents<Component>()) comps.emplace_back(c);
    Ref<Collider2D> otherRef(&other);
    for (auto& r : comps) {
        Component* c = r.get();
        Collider2D* o = otherRef.get();
        if (!c || !o) continue;
        if (enter) c->OnTriggerEnter2D(*o);
        else c->OnTriggerExit2D(*o);
    }
}

void Deliver(std::vector<TriggerEvent> events) {
    // Exits go out before enters, each group in its queued order: enter A, exit B, enter C is sent
    // as B, A, C. A component that counts its contacts therefore sees the old ones leave first.
    std::stable_partition(events.begin(), events.end(), [](const TriggerEvent& e) { return !e.enter; });
    for (auto& e : events) {
        if (e.enter) {
            // An earlier handler may have unregistered one of the two, which erases the pair, so
            // the enter is checked against the current pairs. The flag is set before sending: if
            // the handler itself ends the contact, EndPairsOf then queues the matching exit. Exit
            // events need no lookup, since their pair was erased when they were queued.
            auto it = St().pairs.find(e.key);
            if (it == St().pairs.end() || it->second.announced) continue;  // parted or disabled meanwhile
            it->second.announced = true;
        }
        // Both sides are told. Each line checks both Refs afresh, because the first handler may
        // have destroyed either collider.
        if (Collider2D* a = e.a.get(); a && e.b) SendTrigger(*a, *e.b.get(), e.enter);
        if (Collider2D* b = e.b.get(); b && e.a) SendTrigger(*b, *e.a.get(), e.enter);
    }
}

}  // namespace

// ================================================================ 3. sync

struct Physics2DInternals {
    static void AddPartner(Collider2D& c, uint64_t serial) {
        // partners_ is kept in ascending order without duplicates, which TriggerPass needs for its
        // merge.
        auto it = std::lower_bound(c.partners_.begin(), c.partners_.end(), serial);
        if (it == c.partners_.end() || *it != serial) c.partners_.insert(it, serial);
    }
    static void RemovePartner(Collider2D& c, uint64_t serial) {
        auto it = std::lower_bound(c.partners_.begin(), c.partners_.end(), serial);
        if (it != c.partners_.end() && *it == serial) c.partners_.erase(it);
    }

    // Lists the collider for the next sync, which redoes it whatever its transform did.
    static void MarkEdited(Collider2D& c) {
        c.syncDirty_ = true;
        // inDirtyList_ keeps a collider from being listed twice between syncs. An unregistered one
        // is not listed, since Register syncs it anyway.
        if (!c.registered_ || c.inDirtyList_) return;
        c.inDirtyList_ = true;
        St().edited.emplace_back(&c);
    }

    static void MarkContactDirty(Collider2D& c) {
        if (c.contactDirty_) return;
        c.contactDirty_ = true;
        St().contactDirty.emplace_back(&c);
    }

    static const ColliderShape2D& World(const Collider2D& c) { return c.world_; }
    static b2AABB Box(const Collider2D& c) { return ToAabb(c.worldMin_, c.worldMax_); }
    static bool Registered(const Collider2D& c) { return c.registered_; }

    static void DestroyFixtures(Collider2D& c) {
        // Fixtures are destroyed through the body that made them, so that body must still exist
        // here. Callers that destroy a body detach its colliders first.
        if (c.fixtureBody_)
            for (b2Fixture* f : c.fixtures_) c.fixtureBody_->DestroyFixture(f);
        c.fixtures_.clear();
        c.fixtureBody_ = nullptr;
        c.bodyShape_.Clear();
        // The Rigidbody2D lost part of its mass; ApplyMass works it out again before the next
        // step.
        if (c.body_) c.body_->massDirty_ = true;
    }

    static void DestroyOwnBody(Collider2D& c) {
        if (!c.ownBody_) return;
        // Box2D destroys a body's fixtures along with it, so these pointers are dropped, not
        // destroyed a second time. Fixtures that sit on a Rigidbody2D's body are left alone.
        if (c.fixtureBody_ == c.ownBody_) {
            c.fixtures_.clear();  // go with the body
            c.fixtureBody_ = nullptr;
            c.bodyShape_.Clear();
        }
        St().world->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }

    // The nearest body going up from the collider's own object wins, so a collider below a child
    // body belongs to the child and not to a body further up. Bodies without a live b2Body are
    // passed over.
    static Rigidbody2D* FindBody(const Collider2D& c) {
        for (const GameObject* g = &c.gameObject(); g; g = g->parent())
            if (Rigidbody2D* rb = g->GetComponent<Rigidbody2D>(); rb && rb->registered_ && rb->body_) return rb;
        return nullptr;
    }

    // Fixtures of a non-trigger collider on the body that holds it: its
    // Rigidbody2D's, or a static body of its own placed at the object's pose.
    // Rebuilt only when the outline in the body's frame changes, so moving an
    // object just moves its body.
    static void AttachFixtures(Collider2D& c, const Matrix4x4& m) {
        Rigidbody2D* rb = FindBody(c);
        // The fixtures must go before body_ changes, because DestroyFixtures marks the old
        // Rigidbody2D for a new mass through it.
        if (rb != c.body_) {
            DestroyFixtures(c);
            c.body_ = rb;
        }
        b2Body* target;
        if (rb) {
            DestroyOwnBody(c);
            target = rb->body_;
        } else {
            b2Vec2 p;
            float angle;
            PoseOf(m, p, angle);
            if (!c.ownBody_) {
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position = p;
                def.angle = angle;
                c.ownBody_ = St().world->CreateBody(&def);
            } else if (c.ownBody_->GetPosition() != p || c.ownBody_->GetAngle() != angle) {
                c.ownBody_->SetTransform(p, angle);
            }
            target = c.ownBody_;
        }
        // The body was still chosen and placed above, so body_ stays right for a trigger, and
        // clearing the flag later only needs the fixtures built.
        if (c.isTrigger_) {  // blocks nothing: no fixtures
            DestroyFixtures(c);
            return;
        }
        // The world outline in the body's frame.
        const b2Transform& xf = target->GetTransform();
        // b2MulT undoes the body's pose. With the body at (10,0) and no rotation, world point
        // (11,1) becomes (1,1). Move the object by 5 and both shift, the local point stays (1,1),
        // and no fixture is rebuilt.
        ColliderShape2D local;
        local.pieces.resize(c.world_.pieces.size());
        for (size_t i = 0; i < c.world_.pieces.size(); ++i) {
            local.pieces[i].count = c.world_.pieces[i].count;
            for (int k = 0; k < c.world_.pieces[i].count; ++k)
                local.pieces[i].points[static_cast<size_t>(k)] =
                    V2(b2MulT(xf, B2(c.world_.pieces[i].points[static_cast<size_t>(k)])));
        }
        local.hasCircle = c.world_.hasCircle;
        if (local.hasCircle) {
            local.circleCenter = V2(b2MulT(xf, B2(c.world_.circleCenter)));
            local.circleRadius = c.world_.circleRadius;
        }
        // bodyShape_ is not refreshed on this return. It stays the outline the fixtures were built
        // from, so many tiny changes add up and cause a rebuild once they exceed the tolerance.
        if (c.fixtureBody_ == target && OutlinesClose(local, c.bodyShape_) && !c.fixtures_.empty()) return;
        DestroyFixtures(c);
        b2FixtureDef def;
        def.density = 1;
        def.friction = FrictionOf(rb);
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        for (const auto& piece : local.pieces) {
            // A piece left out here does not block anything, but it remains in world_ and is still
            // seen by queries and trigger tests.
            if (!FixtureWorthy(piece)) continue;
            b2Vec2 v[ColliderShape2D::kMaxPieceVertices];
            for (int k = 0; k < piece.count; ++k) v[k] = B2(piece.points[static_cast<size_t>(k)]);
            // CreateFixture clones the shape, so this local may go out of scope right after.
            b2PolygonShape shape;
            shape.Set(v, piece.count);
            def.shape = &shape;
            c.fixtures_.push_back(target->CreateFixture(&def));
        }
        if (local.hasCircle && local.circleRadius > kMinFixtureEdge) {
            b2CircleShape shape;
            shape.m_p = B2(local.circleCenter);
            shape.m_radius = local.circleRadius;
            def.shape = &shape;
            c.fixtures_.push_back(target->CreateFixture(&def));
        }
        c.fixtureBody_ = target;
        c.bodyShape_ = std::move(local);
        // New fixtures change the body's mass and centre, so ApplyMass has to run again.
        if (rb) rb->massDirty_ = true;
    }

    // A Kinematic body slides along walls instead of sticking to them.
    static float FrictionOf(const Rigidbody2D* rb) {
        // Box2D combines two frictions as the root of their product, so zero on this side makes
        // the contact frictionless whatever the wall has.
        return rb && rb->bodyType == Rigidbody2D::BodyType::Kinematic ? 0.0f : kFriction;
    }

    static void SyncCollider(Collider2D& c) {
        if (!c.registered_) return;
        GameObject& go = c.gameObject();
        uint64_t v = go.transformVersion();
        // Nothing to do unless the collider was marked, its own values changed or its transform
        // did. This also makes repeated calls in one sync cheap.
        if (!c.syncDirty_ && !c.shapeDirty_ && v == c.syncedVersion_) return;
        // The local outline is rebuilt only when the collider's values changed; a plain move just
        // transforms the stored one again.
        if (c.shapeDirty_) {
            c.BuildLocalShape(c.local_);
            c.shapeDirty_ = false;
        }
        Matrix4x4 m = go.localToWorldMatrix();
        TransformShape(c.local_, m, c.world_);
        // Kept from before ShapeBox overwrites it: MoveProxy takes the displacement and stretches
        // the stored box in that direction, so steady movement needs fewer tree updates.
        Vector2 oldMin = c.worldMin_;
        ShapeBox(c.world_, c.worldMin_, c.worldMax_);
        State& s = St();
        GrowBounds(s, c);
        // The tree pads the boxes it is given, so a query may report near misses. Callers
        // therefore follow it with an exact shape test.
        if (c.proxy_ < 0) c.proxy_ = s.tree->CreateProxy(Box(c), &c);
        else s.tree->MoveProxy(c.proxy_, Box(c), B2(c.worldMin_ - oldMin));
        c.syncedVersion_ = v;
        c.syncDirty_ = false;
        AttachFixtures(c, m);
        // Whatever caused this sync may have begun or ended contacts, so TriggerPass has to look
        // at this collider again.
        MarkContactDirty(c);
    }

    static void ApplyMass(Rigidbody2D& rb) {
        if (!rb.massDirty_ || !rb.body_) return;
        rb.massDirty_ = false;
        b2Body* b = rb.body_;
        // The flag is already cleared for a static body. SyncBody sets it again when the type
        // changes, so the mass is not forgotten.
        if (b->GetType() != b2_dynamicBody) return;
        // Mass from the fixtures, summed here rather than by ResetMassData, which asserts
        // when rounding leaves a sliver of a shape with no rotational inertia.
        b2MassData md{};
        float inertiaAtOrigin = 0;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2MassData m;
            f->GetShape()->ComputeMass(&m, f->GetDensity());
            md.mass += m.mass;
            md.center += m.mass * m.center;
            inertiaAtOrigin += m.I;
        }
        if (md.mass > 0) {
            md.center *= 1.0f / md.mass;
            // Parallel axis theorem: ComputeMass gives inertia about the body's origin, this moves
            // it to the centre of mass. A unit square of mass 1 centred at (3,0) has 9 + 1/6 about
            // the origin and 1/6 about its own centre.
            md.I = inertiaAtOrigin - md.mass * b2Dot(md.center, md.center);
        }
        float want = rb.bodyType == Rigidbody2D::BodyType::Kinematic ? kKinematicMass : rb.mass;
        // A mass of zero or less means the mass of the fixtures at density 1, or 1 if there are
        // none. Otherwise the inertia is scaled along with the mass: fixtures weighing 4 with a
        // wanted mass of 2 give k = 0.5.
        if (want <= 0) want = md.mass > 0 ? md.mass : 1.0f;
        float k = md.mass > 0 ? want / md.mass : 1;
        md.mass = want;
        // No fixtures, or inertia lost to rounding: something finite and positive.
        md.I = std::isfinite(md.I) && md.I > 0 ? md.I * k : want;
        if (!std::isfinite(md.center.x) || !std::isfinite(md.center.y)) md.center.SetZero();
        // SetMassData takes the inertia about the body's origin and takes the centre's share
        // back off; far from the origin that round trip can lose a small inertia entirely.
        float shift = md.mass * b2Dot(md.center, md.center);
        // Tests whether the inertia survives the addition in float. With mass 1 and the centre
        // 1000 away, shift is 1000000 and an inertia of 0.01 vanishes beside it, so it is raised
        // to 10. The negated form also catches NaN.
        if (!((md.I + shift) - shift > 0)) md.I = std::max(md.I, shift * 1e-5f);
        if (!((md.I + shift) - shift > 0)) {
            md.center.SetZero();
            shift = 0;
        }
        md.I += shift;
        b->SetMassData(&md);
    }

    static void SyncBody(Rigidbody2D& rb) {
        GameObject& go = rb.gameObject();
        uint64_t v = go.transformVersion();
        bool kinematic = rb.bodyType == Rigidbody2D::BodyType::Kinematic;
        // Kinematic maps to a dynamic Box2D body, since Box2D's own kinematic bodies do not
        // collide with static ones and would pass through walls. No gravity, fixed rotation and a
        // very large mass give it its kinematic behaviour.
        b2BodyType type = rb.bodyType == Rigidbody2D::BodyType::Static ? b2_staticBody : b2_dynamicBody;
        float gravity = kinematic ? 0.0f : rb.gravityScale;
        bool fixedRotation = rb.freezeRotation || kinematic;
        if (!rb.body_) {
            Matrix4x4 m = go.localToWorldMatrix();
            b2BodyDef def;
            def.type = type;
            PoseOf(m, def.position, def.angle);
            def.gravityScale = gravity;
            def.fixedRotation = fixedRotation;
            // Carries on with the velocity that Unregister saved, or one set while there was no
            // body.
            def.linearVelocity = B2(rb.velocity_);
            rb.body_ = St().world->CreateBody(&def);
            rb.syncedVersion_ = v;
            rb.massDirty_ = true;
        } else {
            if (rb.body_->GetType() != type) { rb.body_->SetType(type); rb.massDirty_ = true; }
            if (rb.body_->GetGravityScale() != gravity) rb.body_->SetGravityScale(gravity);
            if (rb.body_->IsFixedRotation() != fixedRotation) rb.body_->SetFixedRotation(fixedRotation);
            // The transform was changed by something other than Step, which records the version
            // after its own writes. The body is placed there directly and woken, as a sleeping one
            // would hang where it was put even with nothing beneath it.
            if (v != rb.syncedVersion_) {
                b2Vec2 p;
                float angle;
                PoseOf(go.localToWorldMatrix(), p, angle);
                rb.body_->SetTransform(p, angle);
                rb.body_->SetAwake(true);
                rb.syncedVersion_ = v;
            }
        }
        // Friction depends on the body type, and AttachFixtures leaves fixtures alone while their
        // outline matches, so the existing ones are updated here.
        if (rb.builtType_ != rb.bodyType)
            for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) f->SetFriction(FrictionOf(&rb));
        if (rb.builtType_ != rb.bodyType || rb.builtMass_ != rb.mass) rb.massDirty_ = true;
        rb.builtType_ = rb.bodyType;
        rb.builtMass_ = rb.mass;
    }

    static void DetachColliders(Rigidbody2D& rb) {
        // The colliders' transforms have not changed, so they must be marked by hand or the next
        // sync would pass them over and leave them without fixtures.
        for (Collider2D* c : St().colliders)
            if (c->body_ == &rb) {
                DestroyFixtures(*c);
                c->body_ = nullptr;
                MarkEdited(*c);
            }
    }

    // Brings every registered collider up to date. Only two lists are looked at:
    // the objects that moved since the last sync (the objects' own list,
    // GameObject::TakeMovedObjects), and the colliders whose values were set
    // (MarkEdited). A room standing still costs nothing per collider.
    static void SyncAll() {
        State& s = St();
        // Bodies come first because AttachFixtures expresses outlines in the body's frame. Against
        // a body still at its old pose, each moved collider would look reshaped and be rebuilt.
        for (Rigidbody2D* rb : s.bodies) SyncBody(*rb);
        s.moved.clear();
        GameObject::TakeMovedObjects(s.moved);
        for (const Ref<GameObject>& r : s.moved) {
            GameObject* g = r.get();
            if (!g) continue;
            s.movedColliders.clear();
            // Moving an object carries everything below it. A collider reached through two moved
            // ancestors is synced once, because the second call finds its version up to date.
            g->CollectComponentsInChildren(s.movedColliders, true);
            for (Collider2D* c : s.movedColliders) SyncCollider(*c);
        }
        if (!s.edited.empty()) {
            // Swapped out before the loop, so a collider marked meanwhile lands in the other
            // vector and does not disturb the one being walked.
            std::swap(s.edited, s.editedScratch);
            for (const Ref<Collider2D>& r : s.editedScratch)
                if (Collider2D* c = r.get()) {
                    c->inDirtyList_ = false;
                    SyncCollider(*c);
                }
            s.editedScratch.clear();
        }
        if (!s.boundsStale) return;
        s.boundsStale = false;
        s.boundsEmpty = true;
        for (Collider2D* c : s.colliders) GrowBounds(s, *c);
    }

    static void GrowBounds(State& s, const Collider2D& c) {
        // The first box replaces the stored one. Merging it would always pull in the point (0,0)
        // that the fields start with.
        if (s.boundsEmpty) {
            s.worldMin = c.worldMin_;
            s.worldMax = c.worldMax_;
            s.boundsEmpty = false;
            return;
        }
        s.worldMin = {std::min(s.worldMin.x, c.worldMin_.x), std::min(s.worldMin.y, c.worldMin_.y)};
        s.worldMax = {std::max(s.worldMax.x, c.worldMax_.x), std::max(s.worldMax.y, c.worldMax_.y)};
    }

    // ---- trigger contacts

    static void EndPairsOf(Collider2D& c, std::vector<TriggerEvent>& out) {
        State& s = St();
        // Takes the whole list away, since all of this collider's pairs end here. The exits are
        // only collected for the caller, because a handler run inside the loop could change the
        // pairs under it.
        std::vector<uint64_t> partners = std::move(c.partners_);
        c.partners_.clear();
        for (uint64_t other : partners) {
            PairKey key = c.serial() < other ? PairKey{c.serial(), other} : PairKey{other, c.serial()};
            auto it = s.pairs.find(key);
            if (it == s.pairs.end()) continue;
            // Copied because the erase destroys the entry, while its Refs and flag are still
            // needed.
            PairState pair = it->second;
            s.pairs.erase(it);
            Collider2D* o = pair.a.get() == &c ? pair.b.get() : pair.a.get();
            if (o) RemovePartner(*o, c.serial());
            if (pair.announced) out.push_back({false, key, pair.a, pair.b});
        }
    }

    static void TriggerPass() {
        State& s = St();
        if (s.contactDirty.empty()) return;
        std::swap(s.dirtyScratch, s.contactDirty);
        s.contactDirty.clear();
        // Processing in serial order makes the order of events repeatable. Destroyed colliders
        // sort as 0 to the front and are skipped.
        std::sort(s.dirtyScratch.begin(), s.dirtyScratch.end(), [](const Ref<Collider2D>& a, const Ref<Collider2D>& b) {
            const Collider2D* x = a.get();
            const Collider2D* y = b.get();
            return (x ? x->serial() : 0) < (y ? y->serial() : 0);
        });
        std::vector<TriggerEvent> events;
        std::vector<Collider2D*>& now = s.candidates;
        for (auto& r : s.dirtyScratch) {
            Collider2D* c = r.get();
            if (!c) continue;
            c->contactDirty_ = false;
            if (!c->registered_) continue;
            now.clear();
            struct Q {
                Collider2D* self;
                std::vector<Collider2D*>* out;
                bool QueryCallback(int32 id) {
                    auto* o = static_cast<Collider2D*>(St().tree->GetUserData(id));
                    // Two solid colliders make no pair; at least one must be a trigger. When both
                    // partners are on the dirty list, the one handled first enters the pair in
                    // both partner lists, so the second finds it already there and no event is
                    // doubled.
                    if (o != self && (self->isTrigger_ || o->isTrigger_) && ShapesOverlap(self->world_, o->world_))
                        out->push_back(o);
                    return true;
                }
            } q{c, &now};
            s.tree->Query(&q, Box(*c));
            SortBySerial(now);
            // Diff against the pairs it had.
            std::vector<uint64_t> old = c->partners_;
            size_t i = 0, j = 0;
            while (i < now.size() || j < old.size()) {
                // Merges two ascending lists, with UINT64_MAX standing for one that has run out.
                // Had {2, 5}, has {5, 9}: 2 is smaller on the old side and ends, 5 matches and
                // stays, 9 is smaller on the new side and begins.
                uint64_t ns = i < now.size() ? now[i]->serial() : UINT64_MAX;
                uint64_t os = j < old.size() ? old[j] : UINT64_MAX;
                if (ns == os) { ++i; ++j; continue; }
                if (ns < os) {  // begins
                    Collider2D* o = now[i++];
                    PairKey key = KeyOf(*c, *o);
                    bool cFirst = c->serial() < o->serial();
                    s.pairs[key] = PairState{cFirst ? Ref<Collider2D>(c) : Ref<Collider2D>(o),
                                             cFirst ? Ref<Collider2D>(o) : Ref<Collider2D>(c), false};
                    AddPartner(*c, o->serial());
                    AddPartner(*o, c->serial());
                    events.push_back({true, key, s.pairs[key].a, s.pairs[key].b});
                } else {  // ends
                    ++j;
                    PairKey key = c->serial() < os ? PairKey{c->serial(), os} : PairKey{os, c->serial()};
                    auto it = s.pairs.find(key);
                    if (it == s.pairs.end()) continue;
                    PairState pair = it->second;
                    s.pairs.erase(it);
                    RemovePartner(*c, os);
                    Collider2D* o = pair.a.get() == c ? pair.b.get() : pair.a.get();
                    if (o) RemovePartner(*o, c->serial());
                    if (pair.announced) events.push_back({false, key, pair.a, pair.b});
                }
            }
        }
        s.dirtyScratch.clear();
        // Handlers run only after every pair and partner list is up to date, so what they query,
        // unregister or destroy meets a consistent state. The events are held locally because a
        // handler can cause another Deliver.
        Deliver(std::move(events));
    }

    static void Reset() {
        State& s = St();
        // Pointers are dropped without destroying anything one by one: proxies, fixtures and
        // bodies all go with the old State. No exit messages are sent.
        for (Collider2D* c : s.colliders) {
            c->registered_ = false;
            c->proxy_ = -1;
            c->fixtures_.clear();
            c->fixtureBody_ = nullptr;
            c->ownBody_ = nullptr;
            c->body_ = nullptr;
            c->partners_.clear();
            c->contactDirty_ = false;
            c->syncDirty_ = true;
        }
        // A flag left set would keep the collider out of the new State's list, and later edits to
        // it would go unnoticed.
        for (Ref<Collider2D>& r : s.edited)
            if (Collider2D* c = r.get()) c->inDirtyList_ = false;
        for (Rigidbody2D* rb : s.bodies) {
            rb->registered_ = false;
            rb->body_ = nullptr;
        }
        // The old State dies in this assignment, so s must not be used after it.
        StatePtr() = std::make_unique<State>();
    }
};

// ================================================================ registration

void Physics2D::Register(Collider2D& c) {
    if (c.registered_) return;
    c.registered_ = true;
    c.syncDirty_ = true;
    c.syncedVersion_ = 0;
    St().colliders.push_back(&c);
    // Synced at once, so the collider has its proxy and any fixtures without waiting for the next
    // SyncAll.
    Physics2DInternals::SyncCollider(c);
}

void Physics2D::Unregister(Collider2D& c) {
    if (!c.registered_) return;
    State& s = St();
    c.registered_ = false;
    std::erase(s.colliders, &c);
    // The removed collider may have been the one at the edge, and a box can only be shrunk by
    // rebuilding it.
    s.boundsStale = true;
    if (c.proxy_ >= 0) s.tree->DestroyProxy(c.proxy_);
    c.proxy_ = -1;
    Physics2DInternals::DestroyFixtures(c);
    Physics2DInternals::DestroyOwnBody(c);
    c.body_ = nullptr;
    c.syncDirty_ = true;
    c.syncedVersion_ = 0;
    // Exits are sent last, when the collider is already out of the lists, the tree and the world,
    // so a handler's query no longer finds it. These handlers run inside this call.
    std::vector<TriggerEvent> exits;
    Physics2DInternals::EndPairsOf(c, exits);
    if (!exits.empty()) Deliver(std::move(exits));
}

void Physics2D::Register(Rigidbody2D& rb) {
    if (rb.registered_) return;
    rb.registered_ = true;
    St().bodies.push_back(&rb);
    // The b2Body has to exist before the colliders look for it, since FindBody passes over a
    // Rigidbody2D without one. The colliders below are then marked, because their transforms did
    // not change.
    Physics2DInternals::SyncBody(rb);
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>()) Physics2DInternals::MarkEdited(*c);
}

void Physics2D::Unregister(Rigidbody2D& rb) {
    if (!rb.registered_) return;
    State& s = St();
    rb.registered_ = false;
    std::erase(s.bodies, &rb);
    // Must come before DestroyBody, while the fixtures can still be taken off the body.
    Physics2DInternals::DetachColliders(rb);
    if (rb.body_) {
        rb.velocity_ = V2(rb.body_->GetLinearVelocity());
        s.world->DestroyBody(rb.body_);
    }
    rb.body_ = nullptr;
    // Its colliders become static (or join a body further up) at the next sync.
}

void Physics2D::SyncCollider(Collider2D& c) {
    if (!c.registered_) return;
    // A collider's body may have moved too.
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (Rigidbody2D* rb = g->GetComponent<Rigidbody2D>(); rb && rb->registered_) Physics2DInternals::SyncBody(*rb);
    Physics2DInternals::SyncCollider(c);
}

void Physics2D::MarkDirty(Collider2D& c) { Physics2DInternals::MarkEdited(c); }

void Physics2D::SyncTransforms() { Physics2DInternals::SyncAll(); }

void Physics2D::Install() {
    // The reset callback is registered once however often this runs, while the physics hook is
    // added on each call.
    if (!g_resetRegistered) {
        g_resetRegistered = true;
        Engine::RegisterStaticReset([] { Physics2DInternals::Reset(); });
    }
    Engine::AddHook(FramePhase::Physics, [] { Step(Time::fixedDeltaTime()); });
}

// ================================================================ 4. queries

namespace {

template <class Test>
std::vector<Collider2D*> QueryBox(Vector2 mn, Vector2 mx, uint32_t mask, Test&& test) {
    std::vector<Collider2D*> out;
    struct Q {
        std::vector<Collider2D*>* out;
        uint32_t mask;
        Test* test;
        bool QueryCallback(int32 id) {
            auto* c = static_cast<Collider2D*>(St().tree->GetUserData(id));
            int layer = c->layer();
            // The range test comes before the shift, which is undefined for 32 and up. Layer 3 is
            // matched by bit value 8. The exact shape test is last, being the costliest.
            if (layer >= 0 && layer < 32 && (mask & (1u << layer)) && (*test)(*c)) out->push_back(c);
            return true;
        }
    } q{&out, mask, &test};
    St().tree->Query(&q, ToAabb(mn, mx));
    SortBySerial(out);
    return out;
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask) {
    SyncTransforms();
    // A negative radius acts as 0, which makes this a point query.
    radius = std::max(0.0f, radius);
    Element circle;
    circle.count = 1;
    circle.v[0] = B2(center);
    circle.radius = radius;
    Vector2 r{radius, radius};
    return QueryBox(center - r, center + r, layerMask, [&](Collider2D& c) {
        return ShapeOverlapsElement(Physics2DInternals::World(c), circle);
    });
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
    SyncTransforms();
    return QueryBox(point, point, layerMask,
                    [&](Collider2D& c) { return ShapeContains(Physics2DInternals::World(c), point); });
}

std::vector<Collider2D*> Physics2D::OverlapCollider(Collider2D& collider, uint32_t layerMask) {
    SyncTransforms();
    // An unregistered collider is not kept in sync, so its stored world outline may be out of
    // date.
    if (!Physics2DInternals::Registered(collider)) return {};
    const ColliderShape2D& shape = Physics2DInternals::World(collider);
    b2AABB box = Physics2DInternals::Box(collider);
    return QueryBox(V2(box.lowerBound), V2(box.upperBound), layerMask, [&](Collider2D& c) {
        return &c != &collider && ShapesOverlap(shape, Physics2DInternals::World(c));
    });
}

bool Physics2D::Overlaps(Collider2D& a, Collider2D& b) {
    SyncTransforms();
    if (!Physics2DInternals::Registered(a) || !Physics2DInternals::Registered(b)) return false;
    return ShapesOverlap(Physics2DInternals::World(a), Physics2DInternals::World(b));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    float len = direction.Length();
    assert(len > 0 && "RaycastAll: the direction is zero; pass the way the ray points, e.g. (0, -1)");
    // Written as negations so that NaN is refused as well. Where asserts are compiled out, a zero
    // direction gives an empty result.
    if (!(len > 0) || !(distance >= 0)) return hits;
    SyncTransforms();
    State& s = St();
    if (s.colliders.empty()) return hits;
    Vector2 d = direction / len;
    // An unlimited ray ends past the farthest corner of everything there is.
    float reach = 0;
    // Keeps the end point finite when the distance is infinite. With colliders spanning (0,0) to
    // (4,3) and an origin at (0,0), the farthest corner is 5 away and the ray ends at 6.
    for (Vector2 corner : {s.worldMin, s.worldMax, Vector2{s.worldMin.x, s.worldMax.y}, Vector2{s.worldMax.x, s.worldMin.y}})
        reach = std::max(reach, Vector2::Distance(origin, corner));
    float maxLen = std::min(distance, reach + 1.0f);
    // Colliders holding the origin: the tree's ray cast misses those whose box
    // the segment leaves at once, so they are looked up separately.
    std::vector<Collider2D*> inside = QueryBox(origin, origin, layerMask, [&](Collider2D& c) {
        return ShapeContains(Physics2DInternals::World(c), origin);
    });
    for (Collider2D* c : inside) hits.push_back({c, origin, -d, 0});
    struct R {
        std::vector<RaycastHit2D>* hits;
        const std::vector<Collider2D*>* inside;
        uint32_t mask;
        Vector2 o, d;
        float maxLen;
        float RayCastCallback(const b2RayCastInput& input, int32 id) {
            auto* c = static_cast<Collider2D*>(St().tree->GetUserData(id));
            int layer = c->layer();
            if (layer < 0 || layer >= 32 || !(mask & (1u << layer))) return input.maxFraction;
            // Already reported at distance 0; without this check the collider would appear twice.
            if (std::find(inside->begin(), inside->end(), c) != inside->end()) return input.maxFraction;
            float t;
            Vector2 n;
            if (RayShape(Physics2DInternals::World(*c), o, d, maxLen, t, n)) hits->push_back({c, o + d * t, n, t});
            return input.maxFraction;  // keep going: every hit is wanted
        }
    } r{&hits, &inside, layerMask, origin, d, maxLen};
    b2RayCastInput input;
    input.p1 = B2(origin);
    // The tree's ray cast asserts on a segment of zero length, so a distance of 0 still gets a
    // short one. RayShape goes on using the real maxLen, so the extra length adds no hits.
    input.p2 = B2(origin + d * std::max(maxLen, 1e-3f));
    input.maxFraction = 1;
    s.tree->RayCast(&r, input);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        // Hits at equal distance are ordered by serial, so the result does not depend on the
        // tree's layout.
        return a.collider->serial() < b.collider->serial();
    });
    return hits;
}

// ================================================================ 5. step

void Physics2D::Step(float dt) {
    // Refuses zero, negative and NaN, since the move velocities below are divided by dt.
    if (!(dt > 0)) return;
    State& s = St();
    Physics2DInternals::SyncAll();
    using BT = Rigidbody2D::BodyType;
    std::vector<b2Vec2> keep(s.bodies.size());
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        Rigidbody2D& rb = *s.bodies[i];
        b2Body* b = rb.body_;
        if (!b) continue;
        Physics2DInternals::ApplyMass(rb);
        // Saved before a pending move overwrites it, and given back after the step.
        keep[i] = b->GetLinearVelocity();
        // The velocity that reaches the target in exactly one step: from (1,0) to (2,0) with dt =
        // 0.02 that is 50 per second. Going by velocity lets walls stop the body on the way, which
        // setting its position would not.
        b2Vec2 toTarget = B2((rb.moveTarget_ - V2(b->GetPosition())) / dt);
        if (rb.bodyType == BT::Dynamic && rb.hasMove_) {
            b->SetLinearVelocity(toTarget);
            b->SetAwake(true);
        } else if (rb.bodyType == BT::Kinematic) {
            // Set anew on every step, so pushes from collisions never build up in a Kinematic
            // body. The same reset follows the step below.
            b->SetLinearVelocity(rb.hasMove_ ? toTarget : B2(rb.velocity_));
            b->SetAngularVelocity(0);
            if (rb.hasMove_ || rb.velocity_ != Vector2{}) b->SetAwake(true);
        }
    }
    // 8 velocity and 3 position iterations.
    s.world->Step(dt, 8, 3);
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        Rigidbody2D& rb = *s.bodies[i];
        b2Body* b = rb.body_;
        if (!b) continue;
        if (rb.bodyType == BT::Dynamic) {
            // A move lasts one step and leaves no momentum: the body returns to the velocity it
            // had before, not the 50 per second used to reach the target.
            if (rb.hasMove_) b->SetLinearVelocity(keep[i]);
            rb.velocity_ = V2(b->GetLinearVelocity());
        } else if (rb.bodyType == BT::Kinematic) {
            b->SetLinearVelocity(B2(rb.velocity_));
        }
        rb.hasMove_ = false;
        // Static and sleeping bodies have not been moved by the step, so there is nothing to write
        // back.
        if (b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
        GameObject& go = rb.gameObject();
        Vector3 wp = go.position();
        b2Vec2 p = b->GetPosition();
        // Writes only on a real difference, so a body that stayed put does not mark its object as
        // moved. Box2D has no z, so the object keeps its own.
        if (p.x != wp.x || p.y != wp.y) go.SetPosition({p.x, p.y, wp.z});
        if (!b->IsFixedRotation()) {
            b2Vec2 unused;
            float angle;
            PoseOf(go.localToWorldMatrix(), unused, angle);
            // The body's angle keeps counting past a full turn while atan2 stays within half a
            // turn either way. The remainder removes whole turns: 7 against 0.717 differs by about
            // 0, so the object is left alone.
            float delta = std::remainder(b->GetAngle() - angle, 2 * kPi);
            if (std::fabs(delta) > 1e-6f) {
                Vector3 e = go.eulerAngles();
                go.SetEulerAngles({e.x, e.y, b->GetAngle() * kRad2Deg});
            }
        }
        // Records the write just made, or the next SyncBody would take it for an outside change
        // and place and wake the body again.
        rb.syncedVersion_ = go.transformVersion();
    }
    // Brings outlines, boxes and bounds to the new poses, so that the contacts are judged where
    // things ended up. Handlers run after the loops over s.bodies, so they may register or destroy
    // bodies without upsetting them.
    Physics2DInternals::SyncAll();
    Physics2DInternals::TriggerPass();
}

}  // namespace engine
