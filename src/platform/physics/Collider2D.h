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
// The physics world learns of every change as it is made: the transform lists
// a moved object (GameObject::TakeMovedObjects), and the shape values are only
// written through the setters here (and the field table's change hook, for a
// file, a template copy or an animation), which mark the collider for the next
// query or step. Nothing is polled, so game code just moves objects and calls
// the setters.
//
// A collider without a Rigidbody2D on its object or an ancestor is static: it
// blocks bodies but is never moved by the simulation.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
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
    // The physics world's own state of the collider.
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

    // Marks the collider for the physics world's next sync (every query and
    // step begins with one): its shape is rebuilt and its fixtures and contacts
    // worked out again. The setters call it, and the field table calls it after a
    // file, a template copy or an animation set a shape field.
    void ShapeEdited();

    // A trigger blocks nothing; it reports overlaps as trigger contacts and is
    // found by every query.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);
    // Centre of the shape relative to the object's pivot, in local units.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value);

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.Field("isTrigger", &T::isTrigger_).OnChange(&T::ShapeEdited);
        b.Field("offset", &T::offset_).Range(-kMaxSize, kMaxSize).OnChange(&T::ShapeEdited);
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
    Collider2D() = default;

    // The outline in the object's local units, offset included.
    virtual void BuildLocalShape(ColliderShape2D& out) = 0;

    // Sets a shape value of a subclass: nothing when it already has the value,
    // else the new value and ShapeEdited.
    template <class V>
    void SetShapeValue(V& member, V value) {
        if (member == value) return;
        member = std::move(value);
        ShapeEdited();
    }

private:
    friend class Physics2D;
    friend struct Physics2DInternals;
    friend class Rigidbody2D;

    bool isTrigger_ = false;
    Vector2 offset_;
    bool registered_ = false;
    bool shapeDirty_ = true;      // the local shape is to be built (again) at the next sync
    bool syncDirty_ = true;       // the next sync redoes the collider whatever its transform did
    bool inDirtyList_ = false;    // listed for the physics world's next sync
    bool contactDirty_ = false;   // queued for the next trigger pass
    uint64_t syncedVersion_ = 0;  // the object's transformVersion at the last sync
};

}  // namespace engine
