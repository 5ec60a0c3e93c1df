// A resized window, or a phone turned upright, is a new start for what the room
// works out from the screen's size: the camera's limits (so the view never shows
// past the room's ends, and reaches both) and the character bar's width and scroll
// (so every character in it can be reached). Played on the shipped kitchen.
#include <gtest/gtest.h>

#include <cmath>

#include "core/CameraController.h"
#include "items/characters/CharacterBarController.h"
#include "platform/base/AssetPaths.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Project.h"
#include "platform/scene/Screen.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"
#include "support/RoomBuilder.h"

using namespace engine;
using game::CameraController;
using game::CharacterBarController;

namespace {

struct Fit {
    float cameraMin, cameraMax, barMin, barMax, barWidth;
};

class RoomResizeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Project::Load(AssetPaths::Root() / "project.json");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Screen::ResetForTests();
    }
    // The kitchen at w x h, its first second played (the bar's silent first close).
    void LoadKitchen(int w, int h) {
        Screen::SetSize(w, h);
        std::vector<std::string> errors;
        ASSERT_NE(support::RoomBuilder::LoadShipped("Kitchen", -1, &errors), nullptr);
        Step(1.0f);
    }
    void OpenBar() {
        GameObject::FindByPath("Canvas/BarButton")->GetComponent<Button>()->Click();
        Step(1.0f);
    }
    static Fit Now() {
        CameraController* camera = CameraController::instance.get();
        CharacterBarController* bar = CharacterBarController::instance.get();
        return {camera->minimum_CameraX, camera->maximum_CameraX, bar->minimumX(), bar->maximumX(),
                bar->myBarRenderer->bounds().size().x};
    }
    static float HalfViewWidth() {
        return Camera::main()->orthographicSize * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    }
};

}  // namespace

TEST_F(RoomResizeTest, AResizeIsANewStartForTheCameraAndTheBar) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"a very wide window, 3:1", 3240, 1080},
        {"a 4:3 tablet", 1440, 1080},
        {"a phone held upright", 1080, 2340},
        {"back to the laptop's 16:9", 1365, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        LoadKitchen(c.width, c.height);
        const Fit fresh = Now();

        TearDown();
        SetUp();
        LoadKitchen(1920, 1080);
        OpenBar();
        Screen::SetSize(c.width, c.height);
        StepFrames(1);
        const Fit resized = Now();
        EXPECT_NEAR(resized.cameraMin, fresh.cameraMin, 1e-3f);
        EXPECT_NEAR(resized.cameraMax, fresh.cameraMax, 1e-3f);
        EXPECT_NEAR(resized.barWidth, fresh.barWidth, 1e-3f);
        EXPECT_NEAR(resized.barMin, fresh.barMin, 1e-3f);
        EXPECT_NEAR(resized.barMax, fresh.barMax, 1e-3f);

        // The view stays inside the room and reaches both of its ends.
        const float half = HalfViewWidth();
        const Bounds room = GameObject::FindByPath("Level0/Background")->GetComponent<SpriteRenderer>()->bounds();
        const float x = Camera::main()->gameObject().position().x;
        EXPECT_GE(x - half, room.min().x - 1e-3f) << "an empty area shows left of the room";
        EXPECT_LE(x + half, room.max().x + 1e-3f) << "an empty area shows right of the room";
        EXPECT_NEAR(resized.cameraMax + half, room.max().x, 1e-3f) << "the far end (the far chair) is reachable";
        EXPECT_NEAR(resized.cameraMin - half, room.min().x, 1e-3f);

        // Every character in the open bar can be scrolled into view, whole.
        CharacterBarController* bar = CharacterBarController::instance.get();
        const float barX = bar->gameObject().localPosition().x;
        EXPECT_GE(barX, resized.barMin - 1e-3f);
        EXPECT_LE(barX, resized.barMax + 1e-3f);
        for (const auto& point : bar->arrayOfStandingPoints) {
            const float px = point->localPosition().x;
            const float reach = half - 1.0f;  // a character about 2 units wide, whole on screen
            const bool reachable = -px + reach >= resized.barMin - 1e-3f && -px - reach <= resized.barMax + 1e-3f;
            EXPECT_TRUE(reachable) << point->name << " at " << px << " cannot be scrolled into a view " << 2 * half
                                   << " wide";
        }
    }
}
