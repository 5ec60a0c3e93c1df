// Every way a collider or its object changes reaches the physics world as it is
// made: the world only looks at the objects that moved and the colliders whose
// setters (or the field table's change hook) told it, never at the rest. Each
// edit below is made from inside a frame, in a component's per-frame step, the
// way game code makes it, and the query that follows in the same step (or a
// later one, for what the step or the animation does) must see it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/io/SceneLoader.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

// Makes its edit in its first per-frame step; `framesLater` steps after that
// it makes its query and keeps what it saw.
class EditThenLook : public Component {
    ENGINE_COMPONENT(EditThenLook)
public:
    std::function<void()> edit;
    std::function<std::string()> look;
    int framesLater = 0;
    std::string seen = "(not looked)";

    void Update() override {
        if (step_ == 0 && edit) edit();
        if (step_ == framesLater && look) seen = look();
        ++step_;
    }

private:
    int step_ = 0;
};
ENGINE_DEFINE_COMPONENT(EditThenLook)

// Notes the trigger contacts its object begins.
class ContactLog : public Component {
    ENGINE_COMPONENT(ContactLog)
public:
    std::string entered;
    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter2D(Collider2D& other) override { entered += other.gameObject().name + " "; }
};
ENGINE_DEFINE_COMPONENT(ContactLog)

std::string Names(const std::vector<Collider2D*>& cs) {
    std::string out;
    for (auto* c : cs) out += (out.empty() ? "" : " ") + c->gameObject().name;
    return out;
}

std::string Names(const std::vector<RaycastHit2D>& hs) {
    std::string out;
    for (auto& h : hs) out += (out.empty() ? "" : " ") + h.collider->gameObject().name;
    return out;
}

std::string At(Vector2 p) { return Names(Physics2D::OverlapCircleAll(p, 0.05f)); }

// A still room: its colliders are synced and settled before any edit.
//   Room
//     Cup   (0, 0)    box 1 x 1
//     Jar   (0.6, 0)  box 1 x 1, overlapping the cup (neither a trigger)
//     Ball  (5, 0)    circle radius 0.5
//     Tri   (10, 0)   polygon (-0.5, -0.5) (0.5, -0.5) (0, 0.5)
//     Rock  (20, 3)   circle radius 0.25 with a dynamic body, over
//     Floor (20, 0)   box 4 x 0.5, a trigger (the rock falls through it)
//     Filler0..99     unit boxes far below: colliders nothing edits
struct Room {
    GameObject* room = GameObject::Create("Room");
    BoxCollider2D* cup = Box("Cup", {0, 0});
    BoxCollider2D* jar = Box("Jar", {0.6f, 0});
    CircleCollider2D* ball = nullptr;
    PolygonCollider2D* tri = nullptr;
    GameObject* rock = nullptr;
    BoxCollider2D* floor = Box("Floor", {20, 0}, {4, 0.5f});
    ContactLog* cupContacts = nullptr;

    Room() {
        ball = GameObject::Create("Ball", room)->AddComponent<CircleCollider2D>();
        ball->gameObject().SetLocalPosition({5, 0, 0});
        tri = GameObject::Create("Tri", room)->AddComponent<PolygonCollider2D>();
        tri->gameObject().SetLocalPosition({10, 0, 0});
        rock = GameObject::Create("Rock", room);
        rock->SetLocalPosition({20, 3, 0});
        rock->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        rock->AddComponent<Rigidbody2D>();
        floor->SetTrigger(true);
        cupContacts = cup->gameObject().AddComponent<ContactLog>();
        for (int i = 0; i < 100; ++i) Box("Filler" + std::to_string(i), {static_cast<float>(i) * 2, -50});
    }

    BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size = {1, 1}) {
        GameObject* go = GameObject::Create(name, room);
        go->SetLocalPosition({at.x, at.y, 0});
        auto* b = go->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        return b;
    }
};

struct Edit {
    const char* what;
    std::function<void(Room&)> edit;
    std::function<std::string(Room&)> look;
    std::string expected;
    int framesLater = 0;  // 0: the query right after the edit, in the same step
};

const char* kGrowController = R"({"states": [
  {"clip": {"name": "Still", "length": 1, "curves": []}},
  {"clip": {"name": "Grow", "length": 0.1, "curves": [
    {"path": "", "property": "CircleCollider2D.radius", "keys": [[0, 0.5], [0.1, 3]]}]}}
]})";

class ColliderEditsTest : public SceneFixture {};

TEST_F(ColliderEditsTest, QueriesSeeEveryEditMadeInsideAFrame) {
    const std::vector<Edit> edits = {
        {"box size", [](Room& r) { r.cup->SetSize({3, 1}); }, [](Room&) { return At({-1.4f, 0}); }, "Cup"},
        {"box offset: found at the new place, not the old",
         [](Room& r) { r.cup->SetOffset({0, 2}); },
         [](Room&) { return At({0, 2}) + "|" + At({-0.4f, 0}); }, "Cup|"},
        {"circle radius", [](Room& r) { r.ball->SetRadius(2); }, [](Room&) { return At({6.9f, 0}); }, "Ball"},
        {"polygon points",
         [](Room& r) { r.tri->SetPoints({{0, 0}, {4, 0}, {0, 4}}); },
         [](Room&) { return At({11, 2.5f}) + "|" + At({9.6f, -0.4f}); }, "Tri|"},
        {"object moved: the ray finds it", [](Room& r) { r.cup->gameObject().SetPosition({30, 0, 0}); },
         [](Room&) { return Names(Physics2D::RaycastAll({30, 10}, {0, -1}, 20)); }, "Cup"},
        {"parent scaled: every child refits",
         [](Room& r) { r.room->SetLocalScale({2, 1, 1}); },
         [](Room&) { return At({10.9f, 0}) + "|" + At({20.4f, 0}); }, "Ball|Tri"},
        {"disabled", [](Room& r) { r.ball->SetEnabled(false); }, [](Room&) { return At({5, 0}); }, ""},
        {"object deactivated", [](Room& r) { r.ball->gameObject().SetActive(false); },
         [](Room&) { return At({5, 0}); }, ""},
        {"resized while disabled, then enabled",
         [](Room& r) {
             r.ball->SetEnabled(false);
             EXPECT_EQ(At({5, 0}), "");
             r.ball->SetRadius(2);
             r.ball->SetEnabled(true);
         },
         [](Room&) { return At({6.9f, 0}); }, "Ball"},
        {"made a trigger: the overlap with the jar begins at the next step",
         [](Room& r) { r.cup->SetTrigger(true); }, [](Room& r) { return r.cupContacts->entered; }, "Jar ", 3},
        {"made solid: the falling rock lands on the floor instead of falling through",
         [](Room& r) { r.floor->SetTrigger(false); },
         [](Room& r) { return r.rock->position().y > 0 ? std::string("on the floor") : std::string("fell through"); },
         "on the floor", 120},
        {"a scene loaded in the frame: its box as its file sizes it",
         [](Room&) {
             SceneLoader::LoadSceneFromString(R"({"name": "Shelf", "objects": [{"name": "Shelf", "position": [40, 0],
                 "components": [{"type": "BoxCollider2D", "size": [4, 1], "offset": [0, 1]}]}]})",
                                              "Shelf");
         },
         [](Room&) { return At({41.9f, 1.4f}) + "|" + At({40, -0.4f}); }, "Shelf|"},
        {"a copy of a resized collider has the new size",
         [](Room& r) {
             r.cup->SetSize({3, 1});
             GameObject::Instantiate(r.cup->gameObject(), Vector3{50, 0, 0}, Quaternion::identity(), r.room)->name =
                 "Copy";
         },
         [](Room&) { return At({51.4f, 0}); }, "Copy"},
        {"animation grows the ball's radius",
         [](Room& r) {
             auto* animator = r.ball->gameObject().AddComponent<Animator>();
             animator->controller = AnimatorController::FromJson(json::parse(kGrowController), "grow");
             animator->Play("Grow");
         },
         [](Room&) { return At({7.9f, 0}); }, "Ball", 12},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        SceneFixture::SetUp();  // a clean engine with its per-frame services, animation among them
        Room room;
        StepFrames(3);
        ASSERT_EQ(At({0.3f, 0}), "Cup Jar");
        ASSERT_EQ(room.cupContacts->entered, "");
        auto* probe = GameObject::Create("Probe")->AddComponent<EditThenLook>();
        probe->edit = [&] { e.edit(room); };
        probe->look = [&] { return e.look(room); };
        probe->framesLater = e.framesLater;
        StepFrames(e.framesLater + 1);
        EXPECT_EQ(probe->seen, e.expected);
    }
}

}  // namespace
