// Physics2D queries: exact overlaps, masks, triggers, rays, ordering, and
// shapes following their objects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/Project.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The position is set before the collider is added, and the object belongs to the scene, so
// callers never free the returned pointer. Creation order matters to many tests, because results
// at equal distance are expected in that order.
BoxCollider2D* Box(const char* name, Vector2 at, Vector2 size = {1, 1}, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->SetPosition(at);
    auto* b = go->AddComponent<BoxCollider2D>();
    b->SetSize(size);
    return b;
}

CircleCollider2D* Circle(const char* name, Vector2 at, float radius) {
    GameObject* go = GameObject::Create(name);
    go->SetPosition(at);
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    return c;
}

// Keeps the order of the query result, so comparing with a V checks order as well as membership.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject().name);
    return out;
}

std::vector<std::string> Names(const std::vector<RaycastHit2D>& hs) {
    std::vector<std::string> out;
    for (auto& h : hs) out.push_back(h.collider->gameObject().name);
    return out;
}

// Walks its body right and a little up at 1 unit/s, by position, like the maze character.
class Walker : public Component {
    // Needs a Rigidbody2D on the same object, which it looks up again at each fixed step.
    ENGINE_COMPONENT(Walker)
public:
    bool WantsFixedUpdate() const override { return true; }
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody2D>();
        // Scaling by the fixed step makes the path independent of the step count: after 1 s the
        // target has moved by (1, 0.2), after 3 s by (3, 0.6).
        body->MovePosition(body->position() + Vector2{1, 0.2f} * Time::fixedDeltaTime());
    }
};
ENGINE_DEFINE_COMPONENT(Walker)

using V = std::vector<std::string>;
class Physics2DTest : public EngineFixture {};

TEST_F(Physics2DTest, HelloWorld) {
    // A 2 x 1 table at (3, 0); a finger at (3.9, 0.4) touches it, one at (5, 0) does not.
    Box("Table", {3, 0}, {2, 1});
    // The table spans x 2 to 4 and y -0.5 to 0.5, so the first finger is inside it. The second
    // reaches only to x 4.9, well right of the edge at 4.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({3.9f, 0.4f}, 0.1f)), V{"Table"});
    EXPECT_TRUE(Physics2D::OverlapCircleAll({5, 0}, 0.1f).empty());
    // A ray cast down from above hits its top at y = 0.5.
    auto hits = Physics2D::RaycastAll({3, 4}, {0, -1});
    // An assert, not an expect, since the lines below index hits[0]. The distance is 4 - 0.5 =
    // 3.5.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-4f);
}

struct CircleCase {
    const char* what;
    Vector2 center;
    float radius;
    bool hits;
};

TEST_F(Physics2DTest, CircleOverlapTestsTheShapeNotItsBox) {
    // Unit box at the origin (corner at (0.5, 0.5)), a circle of radius 0.5 at (3, 0),
    // a triangle (0,0)-(2,0)-(0,2) at (0, 3), and the same box turned 45 degrees at (6, 0).
    Box("Box", {0, 0});
    Circle("Ball", {3, 0}, 0.5f);
    auto* tri = GameObject::Create("Tri")->AddComponent<PolygonCollider2D>();
    // The points are local to the object. The move on the next line carries the slanted edge to
    // the line x + (y - 3) = 2.
    tri->SetPoints({{0, 0}, {2, 0}, {0, 2}});
    tri->gameObject().SetPosition({0, 3, 0});
    Box("Turned", {6, 0})->gameObject().SetEulerAngles({0, 0, 45});

    // Most misses lie where a bounding-box test would report a hit. At (0.58, 0.58) the corner is
    // 0.08 away on each axis, or 0.113 in a straight line, more than the radius 0.1; at (0.56,
    // 0.56) it is 0.085 and hits. The turned box's tip is at y 0.707, within 0.01 of the probe at
    // 0.7.
    const CircleCase cases[] = {
        {"near the box corner: inside the boxes' overlap, outside the shape", {0.58f, 0.58f}, 0.1f, false},
        {"just reaching the box corner", {0.56f, 0.56f}, 0.1f, true},
        {"inside the box", {0.1f, 0.1f}, 0.05f, true},
        {"off the box edge by 0.01", {0.61f, 0}, 0.1f, false},
        {"near the ball, within its box", {3.45f, 0.45f}, 0.1f, false},
        {"touching the ball", {3.55f, 0}, 0.05f, true},
        {"beyond the triangle's slanted edge", {1.1f, 4.1f}, 0.1f, false},
        {"inside the triangle", {0.5f, 3.5f}, 0.1f, true},
        {"where the unturned box's corner would be", {6.45f, 0.45f}, 0.05f, false},
        {"at the turned box's top tip", {6, 0.7f}, 0.01f, true},
    };
    // Runs parallel to cases: entry i names the collider that case i is about, so a case added or
    // moved above needs the same change here.
    const char* names[] = {"Box", "Box", "Box", "Box", "Ball", "Ball", "Tri", "Tri", "Turned", "Turned"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto found = Names(Physics2D::OverlapCircleAll(cases[i].center, cases[i].radius));
        // Looks for the one named collider instead of comparing the whole list, so a neighbour
        // found by the same probe would not affect the case.
        bool hit = std::find(found.begin(), found.end(), names[i]) != found.end();
        EXPECT_EQ(hit, cases[i].hits) << cases[i].what;
    }
}

// All six boxes lie on the same spot, so only the layer, trigger, enabled or active state can
// explain a difference between the results.
TEST_F(Physics2DTest, QueriesHonourMasksTriggersAndEnabledFlags) {
    int interactable = 6;
    Box("Plain", {0, 0});
    Box("OnInteractable", {0, 0}, {1, 1}, interactable);
    Box("IgnoreRaycast", {0, 0}, {1, 1}, Project::kIgnoreRaycastLayer);
    Box("Trigger", {0, 0})->SetTrigger(true);
    Box("Disabled", {0, 0})->SetEnabled(false);
    Box("Inactive", {0, 0})->gameObject().SetActive(false);

    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)),
              (V{"Plain", "OnInteractable", "IgnoreRaycast", "Trigger"}));
    // A mask holds one bit for each layer: layer 6 becomes 1u << 6 = 64, which leaves out the
    // boxes on layer 0 and on the ignore-raycast layer.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f, 1u << interactable)), V{"OnInteractable"});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f, Physics2D::kDefaultRaycastLayers)),
              (V{"Plain", "OnInteractable", "Trigger"}));
    // Rays skip the ignore-raycast layer unless asked.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 5}, {0, -1})), (V{"Plain", "OnInteractable", "Trigger"}));
    // The third argument is the ray's length. The boxes' tops are at y 0.5, 4.5 below the origin,
    // so a length of 10 reaches them. All four tie at that distance and come back in creation
    // order.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 5}, {0, -1}, 10, Physics2D::kAllLayers)),
              (V{"Plain", "OnInteractable", "IgnoreRaycast", "Trigger"}));
}

TEST_F(Physics2DTest, RayStartingInsideHitsAtDistanceZero) {
    Box("Around", {0, 0}, {2, 2});
    Circle("Ring", {0, 0}, 3);
    Box("Below", {0, -5});
    // The direction has length 2, yet the distance to Below is expected as 4.5 world units (its
    // top is at y -4.5). Distances therefore do not depend on the length of the direction passed
    // in.
    auto hits = Physics2D::RaycastAll({0, 0}, {0, -2});
    ASSERT_EQ(Names(hits), (V{"Around", "Ring", "Below"}));
    // A shape that holds the origin reports the origin itself as the hit point, not the place
    // where the ray leaves it. Around and Ring tie at 0 and so keep their creation order.
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, (Vector2{0, 0}));
    EXPECT_EQ(hits[1].distance, 0);
    EXPECT_NEAR(hits[2].distance, 4.5f, 1e-4f);
}

TEST_F(Physics2DTest, RayHitsNearestFirstWithTiesInCreationOrder) {
    Box("Far", {1, -6});
    // TieB is made before TieA so that sorting by name would give the wrong order. Both tops are
    // at y -2.5; the ray of length 2 further down ends at y -2, past Near's top at -0.5 but short
    // of these.
    Box("TieB", {1, -3});
    Box("TieA", {1, -3});  // same distance, created later
    Box("Near", {1, -1});
    Box("Beside", {5, -2});
    Box("Above", {1, 3});  // behind the origin
    auto hits = Physics2D::RaycastAll({1, 0}, {0, -1});
    EXPECT_EQ(Names(hits), (V{"Near", "TieB", "TieA", "Far"}));
    // A limited ray stops short.
    EXPECT_EQ(Names(Physics2D::RaycastAll({1, 0}, {0, -1}, 2.0f)), V{"Near"});
}

TEST_F(Physics2DTest, OrderIsTheSameOnEveryRun) {
    auto run = [&] {
        // Each run rebuilds everything from a reset engine, with Install called before the boxes
        // are made, so both runs start from the same state.
        Engine::Reset();
        Physics2D::Install();
        for (int i = 0; i < 30; ++i) {
            float x = static_cast<float>((i * 7) % 11) * 0.1f;
            // Rows of six boxes share a y, which gives the ray real ties to order. In the row at y
            // 0, B10 at x 0.4 and B15 at x 0.6 both cover x 0.5 and are hit at the same distance.
            // The remainder of a negative number is negative or zero in C++, so y runs from 0 down
            // to -4.
            Box(("B" + std::to_string(i)).c_str(), {x, static_cast<float>(-i % 5)}, {0.5f, 0.5f});
        }
        return std::make_pair(Names(Physics2D::OverlapCircleAll({0.5f, -2}, 2.0f)),
                              Names(Physics2D::RaycastAll({0.5f, 3}, {0, -1})));
    };
    auto first = run();
    auto second = run();
    // Two empty results would compare equal and prove nothing, so both lists must hold something
    // first.
    EXPECT_FALSE(first.first.empty());
    EXPECT_FALSE(first.second.empty());
    EXPECT_EQ(first, second);
}

TEST_F(Physics2DTest, QueryRightAfterAMoveSeesTheNewPlace) {
    auto* box = Box("Item", {0, 0});
    ASSERT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f).size(), 1u);
    // No frame is stepped between the move and the next query: the query itself has to notice the
    // new position.
    box->gameObject().SetPosition({10, 0, 0});
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f).empty());
    EXPECT_EQ(Physics2D::OverlapCircleAll({10, 0}, 0.1f).size(), 1u);
    // Moving a parent moves the child's collider too.
    GameObject* parent = GameObject::Create("Shelf");
    // The shelf is still at the origin here, so the box stays at (10, 0) in local and world space
    // alike. Moving the shelf to (-4, 2) then puts it at (6, 2).
    box->gameObject().SetParent(parent);
    parent->SetPosition({-4, 2, 0});
    EXPECT_EQ(Physics2D::OverlapCircleAll({6, 2}, 0.1f).size(), 1u);
    EXPECT_NEAR(box->bounds().center.x, 6, 1e-4f);
}

TEST_F(Physics2DTest, ScaleAndSizeChangesRefitTheShape) {
    auto* box = Box("Garment", {0, 0});
    auto* ball = Circle("Ball", {10, 0}, 0.5f);
    // The probe's left edge is at x 0.8. The box ends at 0.5 when unscaled and at 1.0 once its x
    // scale is 2, so the same probe turns from a miss into a hit.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0.9f, 0}, 0.1f).empty());
    box->gameObject().SetLocalScale({2, 1, 1});
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.9f, 0}, 0.1f).size(), 1u);
    EXPECT_NEAR(box->bounds().size().x, 2, 1e-4f);
    // Size and scale multiply: 0.5 x 2 gives a width of 1.
    box->SetSize({0.5f, 1});
    EXPECT_NEAR(box->bounds().size().x, 1, 1e-4f);
    // A circle takes the larger scale factor.
    ball->gameObject().SetLocalScale({1, 3, 1});
    EXPECT_NEAR(ball->bounds().size().x, 3, 1e-4f);
    // Scaled to nothing: nothing is touched, and nothing breaks.
    box->gameObject().SetLocalScale({0, 0, 0});
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0.4f, 0}, 0.1f).empty());
    // Stepping runs the physics with the zero-sized shape still in place, not just the queries.
    StepFrames(3);
}

TEST_F(Physics2DTest, BoundsOfADisabledOrInactiveColliderHoldNoPoint) {
    auto* box = Box("Hole", {2, 3}, {2, 2});
    // The box spans x 1 to 3 and y 2 to 4, so this point is just inside its top right corner.
    EXPECT_TRUE(box->bounds().Contains({2.9f, 3.9f, 0}));
    EXPECT_FALSE(box->bounds().IsEmpty());
    box->gameObject().SetPosition({2, 3, 5});  // depth plays no part
    EXPECT_TRUE(box->bounds().Contains({2.9f, 3.9f, 0}));
    box->SetEnabled(false);
    EXPECT_FALSE(box->bounds().Contains({2.9f, 3.9f, 0}));
    // Empty: not even the object's own position is inside, and the box still says where it is.
    EXPECT_TRUE(box->bounds().IsEmpty());
    EXPECT_FALSE(box->bounds().Contains({2, 3, 0}));
    EXPECT_EQ(box->bounds().center, (Vector3{2, 3, 0}));
    box->SetEnabled(true);
    EXPECT_TRUE(box->bounds().Contains({2, 3, 0}));
    // Deactivating the object must empty the bounds just as disabling the component does, and at
    // once, with no frame stepped in between.
    box->gameObject().SetActive(false);
    EXPECT_TRUE(box->bounds().IsEmpty());
    EXPECT_FALSE(box->bounds().Contains({2, 3, 0}));
}

TEST_F(Physics2DTest, OverlapColliderFindsOthersButNotItself) {
    auto* held = Box("Held", {0, 0}, {2, 2});
    // Its left edge is at x 1.0, exactly Held's right edge, so shared edges count as an overlap.
    // Once Held is turned, its tip reaches x 1.414 and goes well into this box.
    Box("Touching", {1.5f, 0});
    // The nearest corner is (0.75, 0.75). The turned square covers |x| + |y| up to 1.414, and 0.75
    // + 0.75 = 1.5 lies outside that.
    Box("Corner", {1.25f, 1.25f});  // overlaps the square, not the diamond it turns into
    Box("Away", {5, 0});
    auto* area = Box("Area", {0, 0});
    area->SetTrigger(true);
    EXPECT_EQ(Names(Physics2D::OverlapCollider(*held)), (V{"Touching", "Corner", "Area"}));
    held->gameObject().SetEulerAngles({0, 0, 45});
    EXPECT_EQ(Names(Physics2D::OverlapCollider(*held)), (V{"Touching", "Area"}));
    // A disabled collider has no shape to test with, so it finds nothing although its neighbours
    // are still in place.
    held->SetEnabled(false);
    EXPECT_TRUE(Physics2D::OverlapCollider(*held).empty());
}

TEST_F(Physics2DTest, CollidersComeAndGoAtRunTime) {
    GameObject* go = GameObject::Create("Garment");
    auto* first = go->AddComponent<BoxCollider2D>();
    EXPECT_EQ(first->size(), (Vector2{1, 1}));  // no picture to fit: 1 x 1
    // Destroy is deferred to the end of the frame, so for now the object carries two colliders and
    // the probe at x 0.2 lies in both.
    Component::Destroy(first);
    auto* second = go->AddComponent<BoxCollider2D>();
    second->SetSize({3, 1});
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.2f, 0}, 0.1f).size(), 2u);  // the first goes at the end of the frame
    StepFrames(1);
    auto found = Physics2D::OverlapCircleAll({0.2f, 0}, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    // Compares pointers because both colliders sit on the same object, so a name could not tell
    // which one survived.
    EXPECT_EQ(found[0], second);
}

TEST_F(Physics2DTest, NewBoxColliderFitsThePicture) {
    // The fitter is shared by the whole class and fills in center and size through its references;
    // center becomes the collider's offset.
    BoxCollider2D::SetFitter([](const GameObject&, Vector2& center, Vector2& size) {
        center = {0, 0.5f};
        size = {2, 1};
        return true;
    });
    auto* fitted = GameObject::Create("Shirt")->AddComponent<BoxCollider2D>();
    // Cleared straight after the one AddComponent that needs it, so boxes made later are not
    // fitted. The values already given to this collider stay.
    BoxCollider2D::SetFitter(nullptr);
    EXPECT_EQ(fitted->size(), (Vector2{2, 1}));
    EXPECT_EQ(fitted->offset(), (Vector2{0, 0.5f}));
}

TEST_F(Physics2DTest, ConcavePolygonIsExact) {
    // An L: the notch at (1.5, 1.5) is empty.
    auto* l = GameObject::Create("L")->AddComponent<PolygonCollider2D>();
    // If the notch were filled in, an edge would run from (2, 1) to (1, 2) through the first
    // probe, and the ray would stop at y 1.5. The true outline is 0.5 away from that probe, and
    // the ray goes on to the lower arm's top at y 1, a distance of 2.
    l->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(Physics2D::OverlapCircleAll({1.5f, 1.5f}, 0.2f).empty());
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0.5f}, 0.2f).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.5f, 1.5f}, 0.2f).size(), 1u);
    auto hits = Physics2D::RaycastAll({1.5f, 3}, {0, -1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 2, 1e-4f);
}

TEST_F(Physics2DTest, DynamicBodyFallsAndLandsOnAStaticFloor) {
    // With no Rigidbody2D the floor stays where it is. Its top is at -1 + 0.5 = -0.5, so a 1 x 1
    // crate comes to rest with its centre at y 0.
    Box("Floor", {0, -1}, {10, 1});
    GameObject* crate = GameObject::Create("Crate");
    crate->SetPosition({0, 3, 0});
    crate->AddComponent<BoxCollider2D>();
    crate->AddComponent<Rigidbody2D>();
    Step(0.5f);
    float y = crate->position().y;
    // Free fall for 0.5 s covers 0.5 x 9.81 x 0.25 = 1.23. The limit uses 0.2 instead of 0.25,
    // about 0.98, to leave room for stepping in fixed intervals.
    EXPECT_LT(y, 3 - 0.5f * 9.81f * 0.2f);  // it fell
    Step(2.0f);
    EXPECT_NEAR(crate->position().y, 0, 0.05f);  // resting on the floor's top at -0.5
}

TEST_F(Physics2DTest, KinematicBodyMovedByPositionStopsAtAWall) {
    Box("Wall", {2, 0}, {1, 4});
    GameObject* hero = GameObject::Create("Hero");
    hero->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    auto* rb = hero->AddComponent<Rigidbody2D>();
    // Gravity must not pull the hero: the expected y of 0.2 after 1 s comes from Walker alone.
    rb->bodyType = Rigidbody2D::BodyType::Kinematic;
    hero->AddComponent<Walker>();
    Step(1.0f);
    EXPECT_NEAR(hero->position().x, 1.0f, 0.05f);
    EXPECT_NEAR(hero->position().y, 0.2f, 0.05f);
    Step(2.0f);
    // Unblocked, x would be 3 after 3 s in all. The wall's face less the radius stops the centre
    // at 1.25, and 0.02 is slack for the contact.
    EXPECT_LT(hero->position().x, 1.5f - 0.25f + 0.02f);  // held by the wall's face at x 1.5
    EXPECT_GT(hero->position().y, 0.5f);                  // still sliding along it
}

}  // namespace

namespace {

// Outlines no room has (far-away or needle-thin points) must not stop the game: the
// body keeps falling with a finite mass and nothing asserts.
TEST_F(Physics2DTest, DegenerateOutlinesOnABodyNeverStopTheGame) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
    };
    // Each outline breaks a different assumption about a polygon: sane coordinates, a position
    // near the body, an area above zero, and finite numbers.
    std::vector<Case> cases = {
        {"a point far beyond any room", {{0, 888888888888880.0f}, {1, 0}, {0, 1}}},
        {"a needle far from the body", {{50000, 50000}, {50000.001f, 50000}, {50000, 50001}}},
        {"all on one line", {{0, 0}, {1, 1}, {2, 2}}},
        {"not finite", {{0, 0}, {1, 0}, {std::nanf(""), 1}}},
    };
    for (auto& c : cases) {
        GameObject* go = GameObject::Create("Body");
        go->SetPosition({0, 4, 0});
        go->AddComponent<Rigidbody2D>();
        // The body already exists when the outline arrives, so the bad points reach a live body.
        go->AddComponent<PolygonCollider2D>()->SetPoints(c.points);
        Step(0.2f);
        // Checked apart from the height, since minus infinity would pass the less-than test below.
        EXPECT_TRUE(std::isfinite(go->position().y)) << c.name;
        EXPECT_LT(go->position().y, 4.0f) << c.name << ": the body still falls";
        // Removed at once rather than at the end of a frame, so the next case's body does not
        // start on top of this one.
        GameObject::DestroyImmediate(go);
    }
}

}  // namespace

namespace {

// A room as the game builds one: items under a shelf under a wall under the room.
struct Shelf {
    // Members are initialised in the order they are declared, so a parent must stay above its
    // children. In world space the cup starts at (0, 0), the jar at (2, 0) and the stool at (-3,
    // 0).
    GameObject* room = GameObject::Create("Room");
    GameObject* wall = GameObject::Create("Wall", room);
    GameObject* shelf = GameObject::Create("Shelf", wall);
    BoxCollider2D* cup = AddBox("Cup", shelf, {0, 0});
    BoxCollider2D* jar = AddBox("Jar", shelf, {2, 0});
    BoxCollider2D* stool = AddBox("Stool", room, {-3, 0});

    // The place is local to the parent, so it equals the world place only while the ancestors are
    // unmoved.
    static BoxCollider2D* AddBox(const char* name, GameObject* parent, Vector3 local) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetLocalPosition(local);
        auto* b = go->AddComponent<BoxCollider2D>();
        b->SetSize({1, 1});
        return b;
    }
};

}  // namespace

// The sync looks only under objects that moved since the last query: whatever
// moved them (an ancestor several levels up, a new parent, a sibling shuffle,
// a move after the object was queried once), each query sees every collider
// where it is now.
TEST_F(Physics2DTest, QueriesFollowEveryWayAnObjectMoves) {
    struct Case {
        const char* what;
        std::function<void(Shelf&)> move;
        Vector2 probe;
        std::vector<std::string> found;
    };
    // Each probe is the collider's new world place. The wall's quarter turn takes the jar from (2,
    // 0) to (0, 2). The jar put on the stool lands at -3 + 2 = -1.
    const std::vector<Case> cases = {
        {"the room moves: everything under it", [](Shelf& s) { s.room->SetPosition({10, 0, 0}); }, {12, 0}, {"Jar"}},
        {"the wall turns", [](Shelf& s) { s.wall->SetEulerAngles({0, 0, 90}); }, {0, 2}, {"Jar"}},
        {"the shelf is scaled", [](Shelf& s) { s.shelf->SetLocalScale({3, 1, 1}); }, {6, 0}, {"Jar"}},
        {"the jar goes onto the stool, local place kept",
         [](Shelf& s) { s.jar->gameObject().SetParent(&s.stool->gameObject(), false); }, {-1, 0}, {"Jar"}},
        {"the stool goes onto the shelf, world place kept",
         [](Shelf& s) {
             // Raising the shelf first gives the stool a local place of (-3, -5) when it is
             // reparented. Lowering the shelf to y -5 then takes it to (-3, -10).
             s.shelf->SetPosition({0, 5, 0});
             s.stool->gameObject().SetParent(s.shelf, true);
             s.shelf->SetPosition({0, -5, 0});
         },
         {-3, -10}, {"Stool"}},
        {"the shelf moves twice between queries",
         [](Shelf& s) {
             s.shelf->SetPosition({0, 3, 0});
             // This query in the middle consumes the first move, so the second one has to be
             // noticed afresh.
             EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 3}, 0.1f)), (std::vector<std::string>{"Cup"}));
             s.shelf->SetPosition({0, 6, 0});
         },
         {2, 6}, {"Jar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Physics2D::Install();
        // Built after the reset, because its constructor creates the objects in the current scene.
        Shelf s;
        EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f).size(), 1u);  // synced as it stands
        c.move(s);
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll(c.probe, 0.1f)), c.found);
        // The ray starts 50 above the probe and ends 0.5 below it. The limit matters when the wall
        // turns: the ray stops at y 1.5, after meeting the jar but before the cup's top at 0.5.
        EXPECT_EQ(Names(Physics2D::RaycastAll(c.probe + Vector2{0, 50}, {0, -1}, 50.5f)), c.found);
    }
}

// Objects that moved and were then destroyed or deactivated before the next
// query leave nothing behind.
TEST_F(Physics2DTest, MovedThenRemovedObjectsAreGoneFromQueries) {
    Shelf s;
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f).size(), 1u);
    s.cup->gameObject().SetPosition({5, 5, 0});
    // The cup is destroyed while its move is still waiting to be seen by a query, so the next one
    // must cope with a moved object that no longer exists.
    GameObject::DestroyImmediate(&s.cup->gameObject());
    s.jar->gameObject().SetPosition({5, 5, 0});
    s.jar->gameObject().SetActive(false);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({5, 5}, 0.1f).empty());
    // The jar must come back at (5, 5), where it was moved before being deactivated, not at its
    // old place (2, 0).
    s.jar->gameObject().SetActive(true);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({5, 5}, 0.1f)), (std::vector<std::string>{"Jar"}));
}

// A collider's authored values changed in code long after it was made are
// picked up by the next query, with nothing moved.
TEST_F(Physics2DTest, ShapeEditsOnStillCollidersAreSeenAtOnce) {
    Shelf s;
    auto* ball = Circle("Ball", {10, 0}, 0.5f);
    // Lets the new colliders settle for two frames, so the edits below act on shapes that already
    // exist.
    StepFrames(2);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0.9f, 0}, 0.1f).empty());
    // The cup's right edge goes from 0.5 to 1.0, past the probe's left edge at 0.8.
    s.cup->SetSize({2, 1});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.9f, 0}, 0.1f)), (std::vector<std::string>{"Cup"}));
    s.cup->SetOffset({0, 3});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.9f, 3}, 0.1f)), (std::vector<std::string>{"Cup"}));
    ball->SetRadius(2);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({11.9f, 0}, 0.1f)), (std::vector<std::string>{"Ball"}));
    // Becoming a trigger must not drop the stool from overlap queries.
    s.stool->SetTrigger(true);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-3, 0}, 0.1f)), (std::vector<std::string>{"Stool"}));
}
