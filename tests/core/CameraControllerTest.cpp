// Camera panning: limits from the background, pan steps that follow the
// finger, the stop flag, and the re-centring after a level change.
#include <gtest/gtest.h>

#include <memory>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/MainScript.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "support/EngineFixture.h"

using namespace engine;
using game::CameraController;
using game::GameManager;
using game::MainScript;

namespace {

// 1920 x 1080 screen, orthographic size 5: 108 pixels per world unit.
constexpr float kPixelsPerUnit = 108;

// Sizes are given in world units and stored in pixels at 100 per unit, so a width of 40 becomes
// 4000 pixels. The cast drops any fraction.
SpritePtr Picture(float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->path = "test/background.svg";
    s->pixelWidth = static_cast<int>(w * 100);
    s->pixelHeight = static_cast<int>(h * 100);
    return s;
}

// Builds a room and camera on demand and turns finger positions into frames. MakeRoom has to run
// before the finger helpers or CameraX, because it creates the camera object they work with.
class CameraControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1920, 1080);
    }
    // A room whose levels have backgrounds of the given widths (12 high) at
    // the given centres, lift points at liftX, and the camera at (0, 0, -10).
    void MakeRoom(std::vector<Vector2> backgroundCentres, std::vector<float> widths, std::vector<float> liftX = {}) {
        // The room is filled while inactive, so that its enable step runs when the level lists are
        // complete. Activated empty, it would find no background for the selected level.
        GameObject* rootObject = GameObject::Create("Room");
        rootObject->SetActive(false);
        auto* root = rootObject->AddComponent<MainScript>();
        for (size_t i = 0; i < widths.size(); ++i) {
            GameObject* bg = GameObject::Create("Bg" + std::to_string(i));
            bg->SetPosition({backgroundCentres[i].x, backgroundCentres[i].y, 0});
            bg->AddComponent<SpriteRenderer>()->sprite = Picture(widths[i], 12);
            root->bgTransform.emplace_back(bg);
        }
        for (size_t i = 0; i < liftX.size(); ++i) {
            GameObject* lift = GameObject::Create("Lift" + std::to_string(i));
            // Lift points sit 3 units below the centre of their background. A test can therefore
            // tell from the camera's y whether it was taken from the lift point or from the
            // background.
            lift->SetPosition({liftX[i], backgroundCentres[i].y - 3, 0});
            root->LiftPlacingArea.emplace_back(lift);
        }
        rootObject->SetActive(true);

        cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>()->orthographicSize = 5;
        controller = cameraObject->AddComponent<CameraController>();
        // The limits do not exist until this frame has run, so it comes last, after the
        // backgrounds and the orthographic size are in place.
        StepFrames(1);  // first frame: camera, background, limits
    }
    // The height stays at 540, the middle of the 1080 pixel screen, so drags are purely
    // horizontal. The frame that follows lets the controller see the press before the next input
    // arrives.
    void Press(float x) {
        Input::FingerDown(0, {x, 540});
        StepFrames(1);
    }
    void Drag(float x) {
        Input::FingerMove(0, {x, 540});
        StepFrames(1);
    }
    void Lift(float x) {
        Input::FingerUp(0, {x, 540});
        StepFrames(1);
    }
    float CameraX() const { return cameraObject->position().x; }

    // Both pointers are borrowed from the scene. They are null until MakeRoom runs and point at
    // the newest room after each further call.
    GameObject* cameraObject = nullptr;
    CameraController* controller = nullptr;
};

}  // namespace

TEST_F(CameraControllerTest, HelloWorld) {
    // Dragging the finger one unit to the left moves the view one unit to the right.
    MakeRoom({{0, 0}}, {40});
    Press(960);
    // From 960 to 852 is 108 pixels, one world unit at this screen height and orthographic size.
    Drag(960 - kPixelsPerUnit);
    EXPECT_NEAR(CameraX(), 1.0f, 1e-3f);
    Lift(960 - kPixelsPerUnit);
    EXPECT_FALSE(controller->onTouchMove);
}

TEST_F(CameraControllerTest, AQuickSwipeFollowsTheFingerToWhereItLeft) {
    // The swipe's last move and the lift reach the game in the same frame.
    MakeRoom({{0, 0}}, {40});
    Press(960);
    Drag(960 - kPixelsPerUnit);
    Input::FingerMove(0, {960 - 3 * kPixelsPerUnit, 540});
    Input::FingerUp(0, {960 - 3 * kPixelsPerUnit, 540});
    StepFrames(1);
    EXPECT_NEAR(CameraX(), 3.0f, 1e-3f);
    EXPECT_FALSE(controller->onTouchMove);
}

TEST_F(CameraControllerTest, LimitsKeepTheViewInsideTheBackground) {
    MakeRoom({{0, 0}}, {40});
    // -20 + 5 * 1920 / 1080 and its mirror.
    EXPECT_NEAR(controller->minimum_CameraX, -11.111f, 1e-3f);
    // Half the view is 5 * 1920 / 1080 = 8.889 units wide, so the right limit is 20 - 8.889 =
    // 11.111. At that x the view's right edge lies on the background's.
    EXPECT_NEAR(controller->maximum_CameraX, 11.111f, 1e-3f);
    EXPECT_EQ(CameraController::instance.get(), controller);
    EXPECT_FLOAT_EQ(CameraX(), 0) << "the first frame does not move the camera";
}

TEST_F(CameraControllerTest, PanStopsAtTheLimitAndResumesWhenTheFingerComesBack) {
    MakeRoom({{0, 0}}, {40});
    Press(1800);
    Drag(1800 - 20 * kPixelsPerUnit);  // 20 units: far past the right limit
    EXPECT_NEAR(CameraX(), controller->maximum_CameraX, 1e-3f);
    // The target is counted from the start of the pan, not from the clamped position. Adding the
    // finger's 15 units of return to the limit would give 11.111 - 15 = -3.889 instead of 5.
    Drag(1800 - 5 * kPixelsPerUnit);  // back to 5 units from the start
    EXPECT_NEAR(CameraX(), 5.0f, 1e-3f);
    // The target is now -30, so the same pan is held at the left limit as well.
    Drag(1800 + 30 * kPixelsPerUnit);
    EXPECT_NEAR(CameraX(), controller->minimum_CameraX, 1e-3f);
}

TEST_F(CameraControllerTest, EveryPanStepPutsTheCameraAtZMinusTen) {
    MakeRoom({{0, 0}}, {40});
    // The camera is moved off its usual y and z after the first frame, so the check on z can pass
    // only if the pan step writes it, and the check on y only if the step keeps it.
    cameraObject->SetPosition({0, 2, -3});
    Press(960);
    Drag(900);
    EXPECT_FLOAT_EQ(cameraObject->position().z, -10);
    EXPECT_FLOAT_EQ(cameraObject->position().y, 2) << "the height never changes by panning";
}

TEST_F(CameraControllerTest, StopFreezesAPanThatResumesWhenItClears) {
    MakeRoom({{0, 0}}, {40});
    Press(960);
    // The flag is set after the press, so a pan is already under way. Set before the press it
    // would prevent the pan from starting, which is a case of its own below.
    CameraController::stop = true;
    Drag(960 - 2 * kPixelsPerUnit);
    EXPECT_FLOAT_EQ(CameraX(), 0);
    EXPECT_TRUE(controller->onTouchMove) << "stop freezes the pan, it does not end it";
    CameraController::stop = false;
    // The finger moved 1 unit since the frozen step but 3 since the press. The camera reaches 3,
    // so the distance covered during the freeze is made up.
    Drag(960 - 3 * kPixelsPerUnit);
    EXPECT_NEAR(CameraX(), 3.0f, 1e-3f) << "measured from where the pan began";
}

TEST_F(CameraControllerTest, PressesThatStartNoPan) {
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"stop is set when the press begins", [] { CameraController::stop = true; }},
        {"a prompt holds the screen", [] { GameManager::Instance().ForUI = true; }},
        {"a mini-game runs", [] { GameManager::Instance().ForMiniGame = true; }},
        {"the press lands on a button",
         [] {
             GameObject* canvas = GameObject::Create("Canvas");
             canvas->AddComponent<Canvas>();
             GameObject* go = GameObject::Create("Button", canvas);
             auto* rt = go->AddComponent<RectTransform>();
             // With both anchors at the canvas corner, anchoredPosition is a plain pixel position.
             // The 400 pixel square around (960, 540) reaches from x = 760 to 1160 and so covers
             // the press at 960.
             rt->anchorMin = rt->anchorMax = {0, 0};
             rt->sizeDelta = {400, 400};
             rt->anchoredPosition = {960, 540};
             go->AddComponent<Image>();
             go->AddComponent<Button>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The room is rebuilt by hand for each row, as the test framework does so just once per
        // test. The calls stay balanced: its own SetUp comes before the first pair and its own
        // TearDown after the last.
        TearDown();
        SetUp();
        MakeRoom({{0, 0}}, {40});
        // The condition is set after the room's first frame, so it affects the press and not the
        // computing of the limits.
        c.before();
        Press(960);
        CameraController::stop = false;  // even once it clears, this touch pans nothing
        Drag(960 - 2 * kPixelsPerUnit);
        EXPECT_FALSE(controller->onTouchMove);
        EXPECT_FLOAT_EQ(CameraX(), 0);
        // The prompt and mini-game flags live in game state that outlasts a room, so they are
        // reset here to keep them out of the next row.
        GameManager::ResetForTests();
    }
}

// A pan that began before the screen was held (the tap on a lift button, on a prop that starts a
// mini-game) and whose touch ended while it was held does not resume when the hold lifts: the
// view stays where the ride or the game left it.
TEST_F(CameraControllerTest, APanEndedWhileTheScreenIsHeldStaysEnded) {
    struct Case {
        const char* name;
        bool GameManager::*hold;
        bool levelChange;
    };
    const Case cases[] = {
        {"a ride: the touch ends during it, the camera moves to the new level", &GameManager::ForUI, true},
        {"a mini-game: the touch ends during it", &GameManager::ForMiniGame, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MakeRoom({{0, 0}, {0, 20}}, {40, 40}, {0, 4});
        Press(960);
        GameManager::Instance().*c.hold = true;
        Lift(960 - 2 * kPixelsPerUnit);
        if (c.levelChange) {
            GameManager::Instance().SelectedLevel = 1;
            controller->OnSceneChange();
        }
        const float x = CameraX();
        GameManager::Instance().*c.hold = false;
        StepFrames(3);
        EXPECT_FALSE(controller->onTouchMove);
        EXPECT_FLOAT_EQ(CameraX(), x);
        GameManager::ResetForTests();
    }
}

// A finger still down when the hold lifts goes on panning, measured from where it began.
TEST_F(CameraControllerTest, AFingerStillDownWhenTheHoldLiftsPansOn) {
    MakeRoom({{0, 0}}, {40});
    Press(960);
    GameManager::Instance().ForUI = true;
    Drag(960 - 2 * kPixelsPerUnit);
    EXPECT_FLOAT_EQ(CameraX(), 0);
    GameManager::Instance().ForUI = false;
    Drag(960 - 3 * kPixelsPerUnit);
    EXPECT_NEAR(CameraX(), 3.0f, 1e-3f);
    GameManager::ResetForTests();
}

TEST_F(CameraControllerTest, LevelChangeRecentresOnTheLiftPointAndTheNewLimits) {
    MakeRoom({{0, 0}, {10, 20}}, {40, 30}, {3, 14});
    // The level has to be selected before OnSceneChange is called, since that call takes the
    // background and lift point of the selected level.
    GameManager::Instance().SelectedLevel = 1;
    controller->OnSceneChange();
    // 14 lies between the new limits, about 3.889 and 16.111, so it is reached without clamping.
    // It also differs from the background's centre, x = 10.
    EXPECT_FLOAT_EQ(CameraX(), 14) << "x of the new level's lift point";
    // The lift point itself is at y = 17, so 20 can come only from the background.
    EXPECT_FLOAT_EQ(cameraObject->position().y, 20) << "y of the new level's background";
    EXPECT_FLOAT_EQ(cameraObject->position().z, -10) << "z kept";
    EXPECT_NEAR(controller->minimum_CameraX, 10 - 15 + 8.889f, 1e-3f);
    EXPECT_NEAR(controller->maximum_CameraX, 10 + 15 - 8.889f, 1e-3f);
}

// A lift spot near the new level's edge: the camera stops at the limit, never showing past the background.
TEST_F(CameraControllerTest, LevelChangeToASpotNearTheEdgeStaysInsideTheBackground) {
    MakeRoom({{0, 0}, {10, 20}}, {40, 30}, {3, 24});
    GameManager::Instance().SelectedLevel = 1;
    controller->OnSceneChange();
    EXPECT_NEAR(CameraX(), 10 + 15 - 8.889f, 1e-3f) << "the right limit, not the spot's x 24";
    EXPECT_FLOAT_EQ(cameraObject->position().y, 20);
}

TEST_F(CameraControllerTest, BackgroundNarrowerThanTheView) {
    // min > max: targets left of min go to min, all others to max.
    MakeRoom({{0, 0}}, {10});
    // The half width of 5 is less than the half view of 8.889, so the limits cross: the minimum is
    // -5 + 8.889 = 3.889 and the maximum -3.889.
    ASSERT_GT(controller->minimum_CameraX, controller->maximum_CameraX);
    Press(960);
    Drag(960 + kPixelsPerUnit);  // target -1, left of min (about 3.9)
    EXPECT_NEAR(CameraX(), controller->minimum_CameraX, 1e-3f);
    // 10 is not left of the minimum 3.889, so the camera goes to the maximum, -3.889. The order of
    // the two comparisons decides this, and swapping them would change where a narrow room comes
    // to rest.
    Drag(960 - 10 * kPixelsPerUnit);  // target 10
    EXPECT_NEAR(CameraX(), controller->maximum_CameraX, 1e-3f);
}
