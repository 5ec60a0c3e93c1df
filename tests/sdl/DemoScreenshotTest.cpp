// The demo scene drawn by the software renderer: the size and a few pixels of known colour.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/AssetPaths.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/io/SceneLoader.h"
#include "platform/scene/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

class DemoScreenshotTest : public EngineFixture {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a video driver already set in the environment; otherwise no
        // window is needed.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        EngineFixture::SetUp();
    }
    Rgb At(const Texture& t, int x, int y) {
        // Four bytes per pixel, row after row: at width 1920, pixel (375, 586) starts at byte (586
        // * 1920 + 375) * 4 = 4501980. x and y must lie inside the picture.
        const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

TEST_F(DemoScreenshotTest, DrawsTheWallDoorAndButtonInTheirColours) {
    // The same size as the backend and the draw list below, since the probes are fixed pixels.
    Screen::SetSize(1920, 1080);
    std::vector<std::string> errors;
    Scene* scene = SceneLoader::LoadSceneFile(AssetPaths::Root() / "scenes/Demo.json", 0, &errors);
    ASSERT_NE(scene, nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    Step(0.1f);

    auto backend = SdlRenderBackend::CreateHeadless(1920, 1080);
    ASSERT_TRUE(backend) << "no software renderer";
    DrawList list;
    list.targetWidth = 1920;
    list.targetHeight = 1080;
    ASSERT_NE(Camera::main(), nullptr);
    WorldRenderer::Build(*Camera::main(), list);
    UiRenderer::Append(list, 1920, 1080);
    // Sorted once world and UI items are both in the list, so the order covers them together.
    list.Sort();
    backend->Render(list);
    Texture shot;
    ASSERT_TRUE(backend->ReadPixels(shot));
    ASSERT_EQ(shot.width, 1920);
    ASSERT_EQ(shot.height, 1080);

    // Pixel y grows downward: the door point (-6.5, -0.5) lies at x = 960 - 585 = 375 and y = 540
    // + 45 = 585, one pixel from the probe.
    struct Probe {
        const char* what;
        int x, y;
        Rgb expected;
    };
    // Camera: orthographic size 6 on 1080 px, so 90 px per unit, centred.
    std::vector<Probe> probes = {
        {"wall near the top", 960, 300, {250, 238, 212}},
        {"door body between its panels (-6.5, -0.5)", 375, 586, {212, 133, 75}},
        {"play button left of its label", 845, 950, {110, 218, 170}},
        {"floor band", 60, 1050, {190, 128, 75}},
    };
    for (auto& p : probes) {
        Rgb c = At(shot, p.x, p.y);
        EXPECT_NEAR(c.r, p.expected.r, 30) << p.what;
        EXPECT_NEAR(c.g, p.expected.g, 30) << p.what;
        EXPECT_NEAR(c.b, p.expected.b, 30) << p.what;
    }
}

TEST_F(DemoScreenshotTest, TurnedDoorIsNarrower) {
    // The door turned 60 degrees about y draws about half as wide as the plain one.
    std::vector<std::string> errors;
    ASSERT_NE(SceneLoader::LoadSceneFile(AssetPaths::Root() / "scenes/Demo.json", 0, &errors), nullptr);
    DrawList list;
    list.targetWidth = 1920;
    list.targetHeight = 1080;
    WorldRenderer::Build(*Camera::main(), list);
    auto widthOf = [&](const char* path) {
        GameObject* go = GameObject::FindByPath(path);
        // The bounds start inverted, so a path with no drawn item gives a negative width, which
        // the checks below reject.
        float lo = 1e9f, hi = -1e9f;
        // An item's source is an untyped pointer, so the sprite renderer is converted to Renderer*
        // first; a base class's address may differ from the derived object's.
        for (auto& item : list.items)
            if (item.source == static_cast<const void*>(static_cast<Renderer*>(go->GetComponent<SpriteRenderer>())))
                for (auto& v : item.vertices) {
                    lo = std::min(lo, v.position.x);
                    hi = std::max(hi, v.position.x);
                }
        return hi - lo;
    };
    float plain = widthOf("Door"), turned = widthOf("Door Ajar");
    ASSERT_GT(plain, 0);
    // cos 60° = 0.5, and an orthographic camera adds no perspective to the width.
    EXPECT_NEAR(turned / plain, 0.5f, 0.02f);
}

}  // namespace
