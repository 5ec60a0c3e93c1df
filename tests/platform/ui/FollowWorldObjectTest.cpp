// A user-interface element that stays over a world object while the camera pans.
#include "platform/ui/FollowWorldObject.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Pans the main camera in its Update, as the room's camera controller does.
class Panner : public Component {
    ENGINE_COMPONENT(Panner)
public:
    float unitsPerFrame = 0.5f;
    void Update() override {
        Vector3 p = gameObject().position();
        gameObject().SetPosition({p.x + unitsPerFrame, p.y, p.z});
    }
};
ENGINE_DEFINE_COMPONENT(Panner)

class FollowWorldObjectTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1920, 1080);
        // 5 units half height on 1080 pixels: 108 pixels per unit; the camera's
        // position is at the screen's centre (960, 540).
        camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->SetPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        // A canvas at half the screen's size: one reference pixel is two screen pixels.
        GameObject* canvasGo = GameObject::Create("Canvas");
        auto* canvas = canvasGo->AddComponent<Canvas>();
        canvas->referenceWidth = 960;
        canvas->referenceHeight = 540;
        GameObject* panel = GameObject::Create("Panel", canvasGo);
        auto* prt = panel->AddComponent<RectTransform>();
        prt->anchorMin = {0, 0};
        prt->anchorMax = {1, 1};
        prt->sizeDelta = {0, 0};
        bubble = GameObject::Create("Bubble", panel);
        auto* rt = bubble->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.25f, 0.75f};
        rt->sizeDelta = {40, 30};
        rt->pivot = {0.5f, 0};
        character = GameObject::Create("Character");
        character->SetPosition({2, -1, 0});
    }
    Vector2 BubblePivotOnScreen() {
        UiRect r = bubble->GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y};
    }
    static Vector2 ScreenOf(Vector2 world, float cameraX) {
        return {960 + (world.x - cameraX) * 108, 540 + world.y * 108};
    }
    GameObject* camera = nullptr;
    GameObject* bubble = nullptr;
    GameObject* character = nullptr;
};

void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST_F(FollowWorldObjectTest, StaysOverItsTargetAsTheCameraPans) {
    bubble->SetActive(false);
    auto* follow = bubble->AddComponent<FollowWorldObject>();
    follow->target = character;
    follow->worldOffset = {0, 1, 0};
    bubble->SetActive(true);
    // Placed when enabled: the first frame drawn is already right.
    ExpectNear(BubblePivotOnScreen(), ScreenOf({2, 0}, 0), "when enabled");
    camera->AddComponent<Panner>();
    for (int frame = 1; frame <= 3; ++frame) {
        StepFrames(1);
        ExpectNear(BubblePivotOnScreen(), ScreenOf({2, 0}, 0.5f * static_cast<float>(frame)), "after a pan");
    }
    // The target moving is followed too; a screen offset is in reference pixels (2 screen pixels each).
    character->SetPosition({-1, 2, 0});
    follow->screenOffset = {0, 10};
    StepFrames(1);
    ExpectNear(BubblePivotOnScreen(), ScreenOf({-1, 3}, 2.0f) + Vector2{0, 20}, "target moved, with offset");
}

TEST_F(FollowWorldObjectTest, WithoutATargetOrCameraItStaysWhereItIs) {
    auto* follow = bubble->AddComponent<FollowWorldObject>();
    Vector2 start = BubblePivotOnScreen();
    StepFrames(2);
    ExpectNear(BubblePivotOnScreen(), start, "no target");
    follow->target = character;
    StepFrames(1);
    Vector2 placed = BubblePivotOnScreen();
    ExpectNear(placed, ScreenOf({2, -1}, 0), "target set");
    GameObject::Destroy(character);
    StepFrames(2);
    ExpectNear(BubblePivotOnScreen(), placed, "target destroyed");
    follow->target = camera;
    GameObject::DestroyImmediate(camera);
    StepFrames(1);
    ExpectNear(BubblePivotOnScreen(), placed, "no camera");
    // Disabled, it no longer moves.
    follow->SetEnabled(false);
    bubble->GetComponent<RectTransform>()->anchoredPosition = {5, 5};
    StepFrames(1);
    EXPECT_EQ(bubble->GetComponent<RectTransform>()->SyncAnchoredPosition(), (Vector2{5, 5}));
}

}  // namespace
