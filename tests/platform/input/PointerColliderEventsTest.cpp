// Press, drag and release on an object's collider by the primary pointer.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/PointerColliderEvents.h"
#include "platform/scene/Project.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

class PressLog : public Component {
    ENGINE_COMPONENT(PressLog)
public:
    void OnMouseDown() override { Say("down"); }
    void OnMouseDrag() override { Say("drag"); }
    void OnMouseUp() override { Say("up"); }
    void Say(const char* what) {
        if (g_log) g_log->push_back(gameObject().name + " " + what);
    }
};
ENGINE_DEFINE_COMPONENT(PressLog)

using V = std::vector<std::string>;

class PointerColliderEventsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log = &log;
        // Camera at (0, 0, -10), 5 units half height on 1920 x 1080: 108 pixels per unit,
        // the world origin at pixel (960, 540).
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
    }
    void TearDown() override {
        g_log = nullptr;
        EngineFixture::TearDown();
    }
    static Vector2 Px(Vector2 world) { return {960 + world.x * 108, 540 + world.y * 108}; }
    GameObject* Make(const char* name, Vector2 at, float z = 0, int layer = 0, bool listens = true) {
        GameObject* go = GameObject::Create(name);
        go->SetPosition({at.x, at.y, z});
        go->layer = layer;
        if (listens) go->AddComponent<PressLog>();
        go->AddComponent<BoxCollider2D>();
        return go;
    }
    V Take() { return std::exchange(log, {}); }
    V log;
};

TEST_F(PointerColliderEventsTest, PressDragReleaseGoToThePressedObject) {
    Make("Switch", {2, 1});
    Input::FingerDown(0, Px({2.2f, 1.1f}));
    StepFrames(1);
    EXPECT_EQ(Take(), V{"Switch down"});
    EXPECT_EQ(PointerColliderEvents::pressedObject()->name, "Switch");
    Input::FingerMove(0, Px({4, 1}));  // off the collider: still the same press
    StepFrames(2);
    EXPECT_EQ(Take(), (V{"Switch drag", "Switch drag"}));
    Input::FingerUp(0, Px({4, 1}));
    StepFrames(2);
    EXPECT_EQ(Take(), V{"Switch up"});
    EXPECT_EQ(PointerColliderEvents::pressedObject(), nullptr);
}

TEST_F(PointerColliderEventsTest, TheTopmostColliderUnderThePointerIsPressed) {
    struct Case {
        const char* what;
        float zA, zB;
        int layerB;
        const char* expected;
    };
    const Case cases[] = {
        {"nearer the camera wins", -1, 0, 0, "A"},
        {"equal depth: the one made last", 0, 0, 0, "B"},
        {"ignore-raycast objects are not pressed", 0, 0, Project::kIgnoreRaycastLayer, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make("A", {0, 0}, c.zA)->AddComponent<PressLog>()->SetEnabled(false);  // disabled ones hear nothing
        GameObject* b = Make("B", {0.3f, 0}, c.zB, c.layerB);
        Input::FingerDown(0, Px({0.2f, 0}));
        StepFrames(1);
        EXPECT_EQ(Take(), V{std::string(c.expected) + " down"});
        Input::FingerUp(0, Px({0.2f, 0}));
        StepFrames(1);
        Take();
        GameObject::DestroyImmediate(GameObject::FindByPath("A"));
        GameObject::DestroyImmediate(b);
    }
}

TEST_F(PointerColliderEventsTest, PressOnNothingAndDestroyedTargetsAreQuiet) {
    GameObject* lamp = Make("Lamp", {0, 0});
    Input::FingerDown(0, Px({3, 3}));
    StepFrames(1);
    Input::FingerUp(0, Px({3, 3}));
    StepFrames(1);
    EXPECT_TRUE(Take().empty());
    Input::FingerDown(0, Px({0, 0}));
    StepFrames(1);
    EXPECT_EQ(Take(), V{"Lamp down"});
    GameObject::Destroy(lamp);
    StepFrames(1);
    Input::FingerUp(0, Px({0, 0}));
    StepFrames(1);
    EXPECT_EQ(Take(), V{"Lamp drag"});  // the frame it was destroyed at the end of
}

TEST_F(PointerColliderEventsTest, APressBegunOverTheInterfaceReachesNoCollider) {
    Make("Lamp", {0, 0});
    // A 300 x 300 pixel panel over the lamp (pixel 960, 540), drawn by a canvas.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", canvas);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->sizeDelta = {300, 300};
    auto* image = panel->AddComponent<Image>();
    Input::FingerDown(0, Px({0, 0}));
    StepFrames(1);
    Input::FingerMove(0, Px({0.1f, 0}));
    StepFrames(1);
    Input::FingerUp(0, Px({0.1f, 0}));
    StepFrames(1);
    EXPECT_TRUE(Take().empty()) << "neither the press nor its drag and release reach the lamp";
    EXPECT_EQ(PointerColliderEvents::pressedObject(), nullptr);
    // A press that begins off the panel and slides under it is the lamp's all along.
    image->raycastTarget = false;
    Input::FingerDown(0, Px({0, 0}));
    StepFrames(1);
    image->raycastTarget = true;
    Input::FingerUp(0, Px({0, 0}));
    StepFrames(1);
    EXPECT_EQ(Take(), (V{"Lamp down", "Lamp up"}));
    // With the panel hidden the lamp is pressed again.
    panel->SetActive(false);
    Input::FingerDown(0, Px({0, 0}));
    StepFrames(1);
    EXPECT_EQ(Take(), V{"Lamp down"});
}

TEST_F(PointerColliderEventsTest, ATriggerAreaLetsThePressThroughToThePropBehind) {
    struct Case {
        const char* what;
        int areaLayer;
        bool areaTakesPresses;  // the area's object has a component with its own press step, enabled
        const char* pressed;
    };
    const Case cases[] = {
        {"an area on the default layer", 0, false, "Locker"},
        {"an area on another layer", 8, false, "Locker"},
        {"a trigger with a press step of its own is pressed", 0, true, "Shelf area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* prop = Make("Locker", {0, 0}, 0);
        // Nearer the camera, a placing area: a trigger whose components take no presses.
        GameObject* area = GameObject::Create("Shelf area");
        area->SetPosition({0.2f, 0, -1});
        area->layer = c.areaLayer;
        area->AddComponent<BoxCollider2D>()->SetTrigger(true);
        area->AddComponent<PressLog>()->SetEnabled(c.areaTakesPresses);
        Input::FingerDown(0, Px({0.1f, 0}));
        StepFrames(1);
        Input::FingerUp(0, Px({0.1f, 0}));
        StepFrames(1);
        EXPECT_EQ(Take(), (V{std::string(c.pressed) + " down", std::string(c.pressed) + " up"}));
        // What a drop asks the physics world still sees the area, as before.
        auto under = Physics2D::OverlapPointAll({0.1f, 0}, Physics2D::kDefaultRaycastLayers);
        ASSERT_EQ(under.size(), 2u);
        EXPECT_EQ(&under[1]->gameObject(), area);
        // An area alone under the pointer is pressed only if it takes presses.
        GameObject::DestroyImmediate(prop);
        Input::FingerDown(0, Px({0.1f, 0}));
        StepFrames(1);
        Input::FingerUp(0, Px({0.1f, 0}));
        StepFrames(1);
        EXPECT_EQ(Take().size(), c.areaTakesPresses ? 2u : 0u);
        GameObject::DestroyImmediate(area);
    }
}

TEST_F(PointerColliderEventsTest, ATypeTakesPressesWhenItOrABaseHasAPressStep) {
    EXPECT_TRUE(PressLog::StaticType().takesPresses);
    EXPECT_FALSE(BoxCollider2D::StaticType().takesPresses);
    EXPECT_FALSE(Camera::StaticType().takesPresses);
}

TEST_F(PointerColliderEventsTest, ATriggerWhoseObjectListensTakesThePress) {
    // A robot arm's trigger collider in front of a locker: the arm is pressed, not the locker.
    Make("Locker", {0, 0}, 0);
    GameObject* arm = Make("Arm", {0.2f, 0}, -1);
    arm->GetComponent<BoxCollider2D>()->SetTrigger(true);
    Input::FingerDown(0, Px({0.1f, 0}));
    StepFrames(1);
    Input::FingerUp(0, Px({0.1f, 0}));
    StepFrames(1);
    EXPECT_EQ(Take(), (V{"Arm down", "Arm up"}));
}

}  // namespace
