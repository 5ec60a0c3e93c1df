// Lines: a strip through the points, with width and colour along the length.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Draws one line in a small square view and checks the strip of vertices made for it. The fixture
// sets up the camera and the line, each test fills in points, widths and colours, and Build turns
// them into a single draw item. Vertices come in pairs, one pair for each point, and their
// distance is the line's width there in pixels.
class LineRendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        camera = cam->AddComponent<Camera>();
        camera->targetWidth = camera->targetHeight = 1000;  // 100 px per unit, origin at (500, 500)
        line = GameObject::Create("Thread")->AddComponent<LineRenderer>();
    }
    const DrawItem& Build() {
        WorldRenderer::Build(*camera, list);
        EXPECT_EQ(list.items.size(), 1u);
        // The size check above does not stop the function, since a fatal one needs a void return
        // type; at() then throws on an empty list instead of reading past it. The reference holds
        // until the list is built again.
        return list.items.at(0);
    }
    Camera* camera = nullptr;
    LineRenderer* line = nullptr;
    DrawList list;
};

TEST_F(LineRendererTest, TwoPointsMakeAQuadWithTheWidthAndGradient) {
    line->SetPositionCount(2);
    line->SetPosition(0, {-1, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    line->startWidth = 0.2f;
    line->endWidth = 0.4f;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    const DrawItem& it = Build();
    ASSERT_EQ(it.vertices.size(), 4u);
    EXPECT_EQ(it.indices.size(), 6u);
    EXPECT_EQ(it.sprite, nullptr);  // "default" material: plain colour
    // At 100 px per unit the widths 0.2 and 0.4 become 20 and 40 px, and x = -1 lands at 500 - 100
    // = 400.
    EXPECT_NEAR(std::fabs(it.vertices[0].position.y - it.vertices[1].position.y), 20, 1e-3f);
    EXPECT_NEAR(std::fabs(it.vertices[2].position.y - it.vertices[3].position.y), 40, 1e-3f);
    EXPECT_NEAR(it.vertices[0].position.x, 400, 1e-3f);
    EXPECT_EQ(it.vertices[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(it.vertices[3].color, (Color{0, 0, 1, 1}));
}

TEST_F(LineRendererTest, ColourAndWidthFollowTheLengthNotThePointCount) {
    line->positions = {{0, 0, 0}, {0.5f, 0, 0}, {2, 0, 0}};
    line->startWidth = 0;
    line->endWidth = 0.4f;
    const DrawItem& it = Build();
    ASSERT_EQ(it.vertices.size(), 6u);
    // The middle point is a quarter of the way along.
    EXPECT_NEAR(std::fabs(it.vertices[2].position.y - it.vertices[3].position.y), 10, 1e-3f);
    EXPECT_NEAR(it.vertices[2].uv.x, 0.25f, 1e-5f);
}

TEST_F(LineRendererTest, LocalPointsMoveWithTheObject) {
    line->useWorldSpace = false;
    line->positions = {{0, 0, 0}, {1, 0, 0}};
    line->gameObject().SetPosition({2, 1, 0});
    const DrawItem& it = Build();
    EXPECT_NEAR(it.vertices[0].position.x, 700, 1e-3f);
    // The two vertices lie on either side of the line, so their sum is twice its height on the
    // screen: one unit up is 500 - 100 = 400. The bounds are in world space too, and their height
    // is the width the line has without being given one.
    EXPECT_NEAR(it.vertices[0].position.y + it.vertices[1].position.y, 2 * 400, 1e-3f);
    Bounds b = line->bounds();
    EXPECT_NEAR(b.center.x, 2.5f, 1e-4f);
    EXPECT_NEAR(b.size().y, 0.1f, 1e-4f);
}

TEST_F(LineRendererTest, FewerThanTwoPointsDrawNothing) {
    line->positions = {{0, 0, 0}};
    // Built directly, because the fixture's Build expects exactly one item.
    WorldRenderer::Build(*camera, list);
    EXPECT_TRUE(list.items.empty());
}

}  // namespace
