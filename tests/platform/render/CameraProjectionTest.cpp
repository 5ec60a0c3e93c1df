// The orthographic camera: screen <-> world at the screens the game meets, and
// the drawing projection agreeing with it.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct ScreenCase {
    int width, height;
};

// Each test runs once for every screen size in the suite at the end of the file, read through
// GetParam().
class CameraProjectionTest : public EngineFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen gets its size before the camera exists. The camera is then placed off the
        // origin, so a conversion that forgot its position would fail.
        Screen::SetSize(GetParam().width, GetParam().height);
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->SetPosition({12.5f, -3, -10});
        camera = go->AddComponent<Camera>();
        // This is half the visible height: with the camera at y -3 the view runs from y -9 to 3.
        camera->orthographicSize = 6;
    }
    Camera* camera = nullptr;
};

TEST_P(CameraProjectionTest, ScreenToWorldAndBack) {
    const ScreenCase sc = GetParam();
    // Two opposite corners, the centre and two uneven points, so a swapped axis or a wrong offset
    // cannot cancel out.
    const Vector3 screens[] = {{0, 0, 0}, {float(sc.width), float(sc.height), 0}, {sc.width / 2.0f, sc.height / 2.0f, 0},
                               {123.5f, 987.25f, 0}, {sc.width - 1.0f, 7, 0}};
    for (Vector3 s : screens) {
        Vector3 w = camera->ScreenToWorldPoint(s);
        Vector3 back = camera->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
    }
    // The height always shows 2 x orthographicSize; the width follows the aspect.
    Bounds vis = camera->VisibleBounds();
    EXPECT_NEAR(vis.size().y, 12, 1e-4f);
    // At 1920 x 1080 the width is 12 x 1920 / 1080 = 21.33 units; at 2048 x 1536 it is 16.
    EXPECT_NEAR(vis.size().x, 12.0f * sc.width / sc.height, 1e-3f);
    Vector3 bl = camera->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(bl.x, vis.min().x, 1e-3f);
    EXPECT_NEAR(bl.y, vis.min().y, 1e-3f);
}

TEST_P(CameraProjectionTest, DrawingPixelsAreScreenPixelsFlipped) {
    const ScreenCase sc = GetParam();
    RenderView view = RenderView::Of(*camera);
    EXPECT_EQ(view.width, sc.width);
    EXPECT_EQ(view.height, sc.height);
    // For a height of 1080 this is 90 pixels per unit, for 1536 it is 128.
    EXPECT_NEAR(view.pixelsPerUnit, sc.height / 12.0f, 1e-4f);
    const Vector3 worlds[] = {{12.5f, -3, 0}, {0, 0, 0}, {20, 2.5f, 4}, {5.25f, -8.75f, 0}};
    for (Vector3 w : worlds) {
        Vector2 px = view.ToPixels(w);
        Vector3 s = camera->WorldToScreenPoint(w);
        EXPECT_NEAR(px.x, s.x, 2e-2f);
        // Drawing counts y down from the top, the screen up from the bottom. At height 1080, world
        // y 2.5 is 0.5 below the view's top: 45 drawing pixels down, or screen y 1035.
        EXPECT_NEAR(px.y, sc.height - s.y, 2e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraProjectionTest,
                         ::testing::Values(ScreenCase{1920, 1080}, ScreenCase{2340, 1080}, ScreenCase{2048, 1536}),
                         [](const auto& info) {
                             // Names each run by its size, as in 1920x1080, so a failure shows
                             // which screen it belongs to.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
