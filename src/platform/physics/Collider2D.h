// Collider2D: the base of the 2D collider shapes (box, circle, polygon).
//
// A collider takes part in physics while it is enabled on an active object:
// it is found by the Physics2D queries, it blocks rigid bodies unless it is a
// trigger, and it makes trigger contacts. A disabled collider, or one on an
// inactive object, is invisible to all of them.
//
// The shape is authored in the object's local units and follows the object's
// world transform: position, rotation about z and lossy scale (a scale change
// refits the shape; a rotation about x or y shows as the projected outline).
// The physics world picks up a moved object by itself before every query and
// every step, so game code just moves objects.
//
// A collider without a Rigidbody2D on its object or an ancestor is static: it
// blocks bodies but is never moved by the simulation.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/base/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

// A collider's outline as convex pieces and at most one circle. Used in the
// object's local units (what the shapes build) and in world units (what the
// queries test). Pieces run counter-clockwise in world units.
struct ColliderShape2D {
    static constexpr int kMaxPieceVertices = 8;
    struct Piece {
        std::array<Vector2, kMaxPieceVertices> points{};
        int count = 0;
    };
    std::vector<Piece> pieces;
    bool hasCircle = false;
    Vector2 circleCenter;
    float circleRadius = 0;

    void Clear() {
        pieces.clear();
        hasCircle = false;
        circleRadius = 0;
    }
    bool operator==(const ColliderShape2D& o) const;
};

class Collider2D : public Component {
    // The physics world's own state of the collider. Declared first, so the
    // authored values and the sync flags below lie next to the derived shape
    // values in memory: the world checks those of every collider on every query.
    ColliderShape2D local_;       // in local units
    ColliderShape2D world_;       // in world units, as of the last sync
    ColliderShape2D bodyShape_;   // in the frame of the body holding the fixtures
    Vector2 worldMin_, worldMax_; // world box of world_
    int proxy_ = -1;              // query tree proxy
    b2Body* ownBody_ = nullptr;   // static body of a collider without a Rigidbody2D
    b2Body* fixtureBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    Rigidbody2D* body_ = nullptr; // attached rigidbody at the last sync
    std::vector<uint64_t> partners_;  // serials of colliders in trigger contact, sorted

public:
    ~Collider2D() override;

    // Largest size, radius, offset or point coordinate a file may give a shape,
    // in local units. With the loader's bound on object scales it keeps every
    // world shape far below what Box2D's mass computation can take.
    static constexpr float kMaxSize = 10000;

    // The table's change hook of the shape fields: an animation (or a copy, or
    // a file) that sets one brings the physics world up to date at once. Code
    // that assigns a shape value directly is found by the next query's sync.
    void ShapeEdited();

    // A trigger blocks nothing; it reports overlaps as trigger contacts and is
    // found by every query.
    bool isTrigger = false;
    // Centre of the shape relative to the object's pivot, in local units.
    Vector2 offset;

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(isTrigger).OnChange(&T::ShapeEdited).FIELD(offset).Range(-kMaxSize, kMaxSize).OnChange(&T::ShapeEdited);
    }
    bool WantsUpdate() const override { return false; }

    // World box around the shape as it stands now (z centre and extent 0, so a
    // 2D point (x, y, 0) can be tested with Bounds::Contains). A disabled
    // collider, or one on an inactive object, has an empty box
    // (Bounds::Empty, IsEmpty() true) centred on the object's world (x, y):
    // it contains no point at all, not even that one.
    Bounds bounds() const;
    // Whether the world point lies inside the shape (edges included). False when
    // disabled or inactive.
    bool OverlapPoint(Vector2 point) const;
    // The collider's layer: its object's.
    int layer() const { return gameObject().layer; }
    // The enabled Rigidbody2D that moves this collider (on its object or an
    // ancestor); null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // True while the collider takes part in physics (enabled on an active object).
    bool registered() const { return registered_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Box and circle colliders say so, so the physics world can check their shape
    // values without a virtual call on every query (it checks every collider).
    enum class ShapeKind : uint8_t { Box, Circle, Other };
    explicit Collider2D(ShapeKind kind = ShapeKind::Other) : shapeKind_(kind) {}

    // True when the authored shape values (size, radius, points) differ from
    // those the last BuildLocalShape used.
    virtual bool ShapeValuesChanged() const = 0;
    // The outline in the object's local units, offset included; remembers the
    // values it used for ShapeValuesChanged.
    virtual void BuildLocalShape(ColliderShape2D& out) = 0;

private:
    friend class Physics2D;
    friend struct Physics2DInternals;
    friend class Rigidbody2D;

    const ShapeKind shapeKind_;
    bool registered_ = false;
    bool shapeBuilt_ = false;     // local shape made at least once
    bool needsAttach_ = true;     // look up the body again at the next sync
    bool contactDirty_ = false;   // queued for the next trigger pass
    uint64_t syncedVersion_ = 0;  // the object's transformVersion at the last sync
    Vector2 syncedOffset_;
    bool syncedTrigger_ = false;
};

}  // namespace engine
