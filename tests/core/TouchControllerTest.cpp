// The touch selector: which object a press picks, the callbacks it forwards
// and the log lines it writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ActionHandler.h"
#include "core/TouchController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/scene/Project.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"
#include "platform/ui/UiImage.h"
#include "support/EngineFixture.h"

using namespace engine;
using game::ActionHandler;
using game::TouchController;

namespace {

// At 100 px per unit this is a 1 x 1 unit picture, the same size as the colliders below.
SpritePtr Square() {
    auto s = std::make_shared<Sprite>();
    s->path = "test/square.svg";
    s->pixelWidth = s->pixelHeight = 100;
    return s;
}

// Camera at (0, 0, -10), size 5, 1920 x 1080: the screen centre is the world origin.
class TouchControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen size comes first because every press position below depends on it: (960, 540)
        // is the centre only at 1920 x 1080.
        Screen::SetSize(1920, 1080);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        controller = GameObject::Create("TouchController")->AddComponent<TouchController>();
        // One frame lets the camera and the controller start up before the first press arrives.
        StepFrames(1);
    }
    // An object at the origin with a 1 x 1 box collider, an ActionHandler that
    // writes its calls to `calls`, and one sprite per order.
    ActionHandler* MakeTarget(const std::string& name, std::vector<int> orders, bool dragable = false) {
        GameObject* go = GameObject::Create(name);
        for (size_t i = 0; i < orders.size(); ++i) {
            // The first order goes on the object itself and the others on children named Part1,
            // Part2 and so on. Only the object has a collider, so a child's order matters solely
            // through its parent.
            GameObject* holder = i == 0 ? go : GameObject::Create("Part" + std::to_string(i), go);
            auto* sr = holder->AddComponent<SpriteRenderer>();
            sr->sprite = Square();
            sr->sortingOrder = orders[i];
        }
        go->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        auto* h = go->AddComponent<ActionHandler>();
        h->isDragable = dragable;
        // The name is captured by copy, since the callbacks run long after this function's
        // parameter is gone.
        h->OnMouseDown = [this, name] { calls.push_back(name + " down"); };
        h->OnMouseDrag = [this, name] { calls.push_back(name + " drag"); };
        h->OnMouseUp = [this, name] { calls.push_back(name + " up"); };
        return h;
    }
    // The default position is the world origin, where the targets stand. The frame is stepped
    // here, so the down callback has run by the time Press returns.
    void Press(Vector2 screen = {960, 540}) {
        Input::FingerDown(0, screen);
        StepFrames(1);
    }
    void Hold(int frames) { StepFrames(frames); }
    // The lift happens at the screen centre wherever the press was.
    void Lift() {
        Input::FingerUp(0, {960, 540});
        StepFrames(1);
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    Camera* camera = nullptr;
    TouchController* controller = nullptr;
    std::vector<std::string> calls;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(TouchControllerTest, HelloWorld) {
    // A press on an object with an ActionHandler calls it down, drag while held, up at the end.
    MakeTarget("Lamp", {1}, true);
    // Must exist before the press to catch the line written during it.
    LogCapture log;
    Press();
    EXPECT_EQ(controller->SelectedItem->name, "Lamp");
    EXPECT_TRUE(log.Contains("Object Selected Lamp"));
    Hold(2);
    Lift();
    // Two held frames give two drags; the frames of the press and of the lift add none.
    EXPECT_EQ(Take(), (Strings{"Lamp down", "Lamp drag", "Lamp drag", "Lamp up"}));
    EXPECT_FALSE(controller->SelectedItem);
    EXPECT_EQ(TouchController::instance.get(), controller);
}

// The results fit a running best that starts at 0 and gives way only to a strictly higher order.
// That is why ties go to the first object and orders of 0 or below are never picked.
TEST_F(TouchControllerTest, PickByHighestSortingOrder) {
    struct Target {
        std::vector<int> orders;
        bool ignoreRaycast = false;
        bool hideSecondPicture = false;
    };
    struct Case {
        const char* name;
        std::vector<Target> targets;  // created in this order: the query order
        const char* picked;           // "T0", "T1", or "" for none
    };
    // In the first case T1 counts with the larger of 1 and 7, which beats the 5 of T0 although its
    // own picture is lower.
    const Case cases[] = {
        {"the highest order among an object's pictures wins", {{{5}}, {{1, 7}}}, "T1"},
        {"equal orders: the first in query order", {{{3}}, {{3}}}, "T0"},
        {"an order of 0 is never picked", {{{0}}}, ""},
        {"neither is a negative one", {{{-4, -1}}}, ""},
        {"inactive pictures count too", {{{2}}, {{1, 6}, false, true}}, "T1"},
        {"the ignore-raycast layer is not searched", {{{2}}, {{9}, true}}, "T0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (size_t i = 0; i < c.targets.size(); ++i) {
            const Target& t = c.targets[i];
            GameObject& go = MakeTarget("T" + std::to_string(i), t.orders)->gameObject();
            // The target on this layer has order 9 against 2, so it would win if the layer were
            // searched.
            if (t.ignoreRaycast) go.layer = Project::kIgnoreRaycastLayer;
            // Hides the picture with order 6. T1 still beats the 2 of T0, which its visible
            // picture of order 1 could not do.
            if (t.hideSecondPicture) go.Find("Part1")->SetActive(false);
        }
        LogCapture log;
        Press();
        std::string picked = controller->SelectedItem ? controller->SelectedItem->name : "";
        EXPECT_EQ(picked, c.picked);
        EXPECT_TRUE(log.Contains(picked.empty() ? "Nothing Selected " : "Object Selected " + picked));
    }
}

TEST_F(TouchControllerTest, SkinnedMeshesCountLikeSprites) {
    MakeTarget("Flat", {4});
    GameObject* doll = GameObject::Create("Doll");
    // The mesh sits on a child while the collider is on the doll, so order 8 has to be credited to
    // the parent to beat Flat's 4.
    GameObject::Create("Arm", doll)->AddComponent<SpriteSkin>()->sortingOrder = 8;
    doll->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    Press();
    ASSERT_TRUE(controller->SelectedItem);
    EXPECT_EQ(controller->SelectedItem->name, "Doll") << "picked even without an ActionHandler";
    Lift();
    EXPECT_EQ(Take(), Strings{}) << "and it has no callbacks to call";
    EXPECT_FALSE(controller->SelectedItem);
}

TEST_F(TouchControllerTest, NothingUnderThePointer) {
    MakeTarget("Lamp", {1});
    LogCapture log;
    // Size 5 means 10 units over 1080 px, or 108 px per unit. This point is therefore near (-8,
    // -4) in the world, far outside a box that reaches 0.5 from the origin.
    Press({100, 100});
    EXPECT_TRUE(log.Contains("Nothing Selected "));
    EXPECT_FALSE(controller->SelectedItem);
    // This lift lands on the lamp, yet no up is called, because the press had selected nothing.
    Lift();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TouchControllerTest, DragOnlyForDragableObjects) {
    MakeTarget("Box", {1}, false);
    Press();
    Hold(3);
    Lift();
    EXPECT_EQ(Take(), (Strings{"Box down", "Box up"}));
}

TEST_F(TouchControllerTest, CallbacksThatAreNotSetDoNothing) {
    // Dragable, so that the held frame reaches the drag callback as well and all three empty ones
    // are tried.
    ActionHandler* h = MakeTarget("Box", {1}, true);
    h->OnMouseDown = nullptr;
    h->OnMouseDrag = nullptr;
    h->OnMouseUp = nullptr;
    Press();
    Hold(1);
    Lift();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TouchControllerTest, APressOnTheInterfaceSelectsNothing) {
    MakeTarget("Lamp", {1}, true);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", canvas);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {400, 400};
    // The panel covers x 760 to 1160 and y 340 to 740, so the press at the centre hits both it and
    // the lamp behind.
    rt->anchoredPosition = {960, 540};
    panel->AddComponent<Image>();
    LogCapture log;
    Press();
    Hold(1);
    Lift();
    EXPECT_TRUE(Take().empty());
    // The word occurs in the "Object" line and in the "Nothing" line, so its absence shows that
    // the press was not looked up at all.
    EXPECT_FALSE(log.Contains("Selected"));
}

TEST_F(TouchControllerTest, AnObjectRemovedByItsOwnPressIsLetGoQuietly) {
    ActionHandler* h = MakeTarget("Bubble", {1}, true);
    // The object disappears while its own down callback is running. The held frame and the lift
    // then meet a selection whose object is gone, and being dragable it would otherwise be due a
    // drag.
    h->OnMouseDown = [h] { GameObject::DestroyImmediate(&h->gameObject()); };
    LogCapture log;
    Press();
    EXPECT_TRUE(log.Contains("Object Selected Bubble"));
    Hold(1);
    Lift();
    EXPECT_FALSE(controller->SelectedItem);
}
