// Trigger contacts: begin once, end once, for every way two colliders come to
// overlap (falling, moved by position, moved by code, placed overlapping).
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

// Writes "<object> enter <other>" / "<object> exit <other>".
class ContactLog : public Component {
    ENGINE_COMPONENT(ContactLog)
public:
    void OnTriggerEnter2D(Collider2D& other) override { Say("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Say("exit", other); }
    void Say(const char* what, Collider2D& other) {
        if (g_log) g_log->push_back(gameObject().name + " " + what + " " + other.gameObject().name);
    }
};
ENGINE_DEFINE_COMPONENT(ContactLog)

// Destroys its own object when a contact begins (the garment caught by the cart).
class DestroyOnEnter : public Component {
    ENGINE_COMPONENT(DestroyOnEnter)
public:
    void OnTriggerEnter2D(Collider2D&) override { GameObject::Destroy(&gameObject()); }
};
ENGINE_DEFINE_COMPONENT(DestroyOnEnter)

class MoveRight : public Component {
    ENGINE_COMPONENT(MoveRight)
public:
    bool WantsFixedUpdate() const override { return true; }
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        rb->MovePosition(rb->position() + Vector2{2, 0} * Time::fixedDeltaTime());
    }
};
ENGINE_DEFINE_COMPONENT(MoveRight)

using V = std::vector<std::string>;
constexpr int kOneStep = 2;  // two 1/60 s frames hold at least one 0.02 s physics step

class TriggerContactTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        g_log = nullptr;
        EngineFixture::TearDown();
    }
    V Take() { return std::exchange(log, {}); }

    template <class C = BoxCollider2D>
    C* Make(const char* name, Vector2 at, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->SetPosition(at);
        go->AddComponent<ContactLog>();
        auto* c = go->AddComponent<C>();
        c->SetTrigger(trigger);
        return c;
    }
    V log;
};

TEST_F(TriggerContactTest, FallingBodyEntersAStaticTriggerOnce) {
    // The cart is a 4 x 4 trigger; a garment falls through it.
    Make("Cart", {0, 0}, true)->SetSize({4, 4});
    auto* garment = Make<CircleCollider2D>("Garment", {0, 3}, false);
    garment->SetRadius(0.2f);
    garment->gameObject().AddComponent<Rigidbody2D>();
    Step(0.2f);
    EXPECT_TRUE(Take().empty());  // still above: it reaches the top at 0.40 s
    Step(0.5f);
    EXPECT_EQ(Take(), (V{"Cart enter Garment", "Garment enter Cart"}));
    Step(0.8f);
    EXPECT_EQ(Take(), (V{"Cart exit Garment", "Garment exit Cart"}));  // out of the bottom at 0.99 s
}

TEST_F(TriggerContactTest, BodyMovedByPositionEntersAndLeaves) {
    Make("Finish", {2, 0}, true);
    auto* hero = Make<CircleCollider2D>("Hero", {0, 0}, false);
    hero->SetRadius(0.25f);
    auto* rb = hero->gameObject().AddComponent<Rigidbody2D>();
    rb->bodyType = Rigidbody2D::BodyType::Kinematic;
    hero->gameObject().AddComponent<MoveRight>();
    Step(0.5f);  // x 1.0: edge 1.25 short of 1.5
    EXPECT_TRUE(Take().empty());
    Step(0.25f);  // x 1.5
    EXPECT_EQ(Take(), (V{"Finish enter Hero", "Hero enter Finish"}));
    Step(1.0f);  // x 3.5: clear of 2.5 + 0.25
    EXPECT_EQ(Take(), (V{"Finish exit Hero", "Hero exit Finish"}));
}

TEST_F(TriggerContactTest, PairingsBeginOnceAndEndOnce) {
    struct Case {
        const char* what;
        bool aTrigger, bTrigger;
        bool contact;
    };
    const Case cases[] = {
        {"two still triggers placed overlapping", true, true, true},
        {"a trigger and a plain static collider", true, false, true},
        {"two plain colliders make no trigger contact", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Physics2D::Install();
        Take();
        auto* a = Make("A", {0, 0}, c.aTrigger);
        auto* b = Make("B", {0.5f, 0}, c.bTrigger);
        StepFrames(kOneStep);
        EXPECT_EQ(Take(), c.contact ? (V{"A enter B", "B enter A"}) : V{});
        StepFrames(5);
        EXPECT_TRUE(Take().empty());  // once, not every step
        // Moved apart by code.
        b->gameObject().SetPosition({5, 0, 0});
        StepFrames(kOneStep);
        EXPECT_EQ(Take(), c.contact ? (V{"A exit B", "B exit A"}) : V{});
        // Back together, then one is disabled: the exit comes at once.
        b->gameObject().SetPosition({0.5f, 0, 0});
        StepFrames(kOneStep);
        Take();
        a->SetEnabled(false);
        EXPECT_EQ(Take(), c.contact ? (V{"A exit B", "B exit A"}) : V{});
        StepFrames(2);
        EXPECT_TRUE(Take().empty());
        a->SetEnabled(true);
        StepFrames(kOneStep);
        EXPECT_EQ(Take(), c.contact ? (V{"A enter B", "B enter A"}) : V{});
    }
}

TEST_F(TriggerContactTest, DestroyedColliderEndsItsContactsWithoutCallingTheDead) {
    auto* area = Make("Area", {0, 0}, true);
    auto* item = Make("Item", {0, 0}, false);
    StepFrames(kOneStep);
    Take();
    GameObject::Destroy(&item->gameObject());
    StepFrames(kOneStep);  // destroyed at the end of the frame
    EXPECT_EQ(Take(), V{"Area exit Item"});
    StepFrames(3);
    EXPECT_TRUE(Take().empty());
    // A handler that destroys its own object at the contact.
    GameObject* garment = GameObject::Create("Garment");
    garment->AddComponent<DestroyOnEnter>();
    garment->AddComponent<ContactLog>();
    garment->AddComponent<BoxCollider2D>();
    StepFrames(kOneStep);  // destroyed at the end of the frame of its contact
    EXPECT_EQ(Take(), (V{"Area enter Garment", "Garment enter Area", "Area exit Garment"}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f).size(), 1u);
    (void)area;
}

TEST_F(TriggerContactTest, DeactivatingTheObjectEndsTheContact) {
    Make("Hand", {0, 0}, true);
    auto* cup = Make("Cup", {0.2f, 0}, false);
    StepFrames(kOneStep);
    Take();
    cup->gameObject().SetActive(false);
    EXPECT_EQ(Take(), V{"Hand exit Cup"});  // an inactive object's components hear nothing
}

}  // namespace
