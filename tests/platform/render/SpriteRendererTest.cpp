// Sprite renderers: bounds in world space and the quads they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Gives one renderer pictures of known size, pivot and borders and compares its world bounds and
// its screen vertices with values worked out by hand. The fixture's camera maps a unit to 100 px
// with the origin in the middle, so the two results can be checked against each other. BuildOne
// makes the list and returns its only item, while ExpectBounds looks at the bounds alone and needs
// no frame.
SpritePtr Picture(int w, int h, Vector2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<Sprite>();
    s->path = "test/picture.svg";
    s->pixelWidth = w;
    s->pixelHeight = h;
    s->pivot = pivot;
    return s;
}

class SpriteRendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        // 1000 x 1000 px showing 10 x 10 units: 100 px per unit, origin at (500, 500).
        camera->targetWidth = camera->targetHeight = 1000;
        go = GameObject::Create("Door");
        sr = go->AddComponent<SpriteRenderer>();
    }
    const DrawItem& BuildOne() {
        WorldRenderer::Build(*camera, list);
        EXPECT_EQ(list.items.size(), 1u);
        // at() throws if the list is empty, as the check above only records the failure. The item
        // belongs to the list and is good until the next build.
        return list.items.at(0);
    }
    Camera* camera = nullptr;
    GameObject* go = nullptr;
    SpriteRenderer* sr = nullptr;
    DrawList list;
};

// Compares x and y only; the z values passed in are not looked at.
void ExpectBounds(const Bounds& b, Vector3 center, Vector3 size) {
    EXPECT_NEAR(b.center.x, center.x, 1e-4f);
    EXPECT_NEAR(b.center.y, center.y, 1e-4f);
    EXPECT_NEAR(b.size().x, size.x, 1e-4f);
    EXPECT_NEAR(b.size().y, size.y, 1e-4f);
}

TEST_F(SpriteRendererTest, BoundsFollowPictureScaleAndPivot) {
    sr->sprite = Picture(200, 100, {0.5f, 0});  // 2 x 1 units, pivot at the bottom
    go->SetPosition({3, 1, 0});
    go->SetLocalScale({2, 2, 1});
    // Scale 2 makes the picture 4 x 2 units. The pivot at the bottom stays at y = 1, so the centre
    // is one unit above it.
    ExpectBounds(sr->bounds(), {3, 2, 0}, {4, 2, 0});
}

TEST_F(SpriteRendererTest, NoSpriteHasEmptyBoundsAtItsPosition) {
    go->SetPosition({1.5f, -2, 0});
    ExpectBounds(sr->bounds(), {1.5f, -2, 0}, {0, 0, 0});
    WorldRenderer::Build(*camera, list);
    EXPECT_TRUE(list.items.empty());
}

TEST_F(SpriteRendererTest, TurnedAboutYDrawsAndBoundsNarrower) {
    sr->sprite = Picture(200, 100);
    go->SetEulerAngles({0, 60, 0});
    // The cosine of 60 degrees is 0.5, so only the width is halved, from 2 units to 1, and the
    // height stays.
    ExpectBounds(sr->bounds(), {0, 0, 0}, {2 * 0.5f, 1, 0});
    const DrawItem& it = BuildOne();
    float w = it.vertices[1].position.x - it.vertices[0].position.x;
    EXPECT_NEAR(std::fabs(w), 200 * 0.5f, 1e-3f);
    EXPECT_NEAR(it.vertices[3].position.y - it.vertices[0].position.y, 100, 1e-3f);
}

TEST_F(SpriteRendererTest, RotatedAboutZBoundsHoldTheCorners) {
    sr->sprite = Picture(200, 100);
    go->SetEulerAngles({0, 0, 90});
    ExpectBounds(sr->bounds(), {0, 0, 0}, {1, 2, 0});
    go->SetEulerAngles({0, 0, 45});
    // Turned by 45 degrees, width and height both add to each extent: (2 + 1) / 1.414, about 2.12
    // units.
    float d = (2 + 1) / std::sqrt(2.0f);
    ExpectBounds(sr->bounds(), {0, 0, 0}, {d, d, 0});
}

TEST_F(SpriteRendererTest, CornersGoThroughTheParentsTransform) {
    sr->sprite = Picture(100, 100);
    GameObject* parent = GameObject::Create("Shelf");
    parent->SetPosition({-2, 1, 0});
    parent->SetLocalScale({2, 1, 1});
    parent->SetEulerAngles({0, 0, 30});
    // Parented without keeping the world position, then placed in the shelf's own space, so its
    // turn and uneven scale both act on the door.
    go->SetParent(parent, false);
    go->SetLocalPosition({1, 0.5f, 0});
    const DrawItem& it = BuildOne();
    // Listed from the top left and clockwise, as the quad's vertices run. World y points up and
    // the list's y down, hence the 1000 - y below.
    const Vector3 local[4] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
    for (int i = 0; i < 4; ++i) {
        Vector3 w = go->TransformPoint(local[i]);
        Vector3 s = camera->WorldToScreenPoint(w);  // bottom-left origin
        EXPECT_NEAR(it.vertices[i].position.x, s.x, 1e-2f) << i;
        EXPECT_NEAR(it.vertices[i].position.y, 1000 - s.y, 1e-2f) << i;
    }
}

TEST_F(SpriteRendererTest, FlipMirrorsAboutThePivot) {
    sr->sprite = Picture(100, 100, {0, 0});  // pivot bottom-left: covers x 0..1
    sr->flipX = true;
    // The picture covered x from 0 to 1 and now covers -1 to 0, with its pivot still in place.
    // Positions are mirrored and the uv values stay with their corners.
    ExpectBounds(sr->bounds(), {-0.5f, 0.5f, 0}, {1, 1, 0});
    const DrawItem& it = BuildOne();
    // The picture's left edge (u = 0) is now on the right.
    EXPECT_EQ(it.vertices[0].uv.x, 0);
    EXPECT_GT(it.vertices[0].position.x, it.vertices[1].position.x);
}

TEST_F(SpriteRendererTest, ColorTintsEveryVertex) {
    sr->sprite = Picture(100, 100);
    sr->SetColor({1, 0.5f, 0.25f, 0.5f});
    for (const auto& v : BuildOne().vertices) EXPECT_EQ(v.color, (Color{1, 0.5f, 0.25f, 0.5f}));
}

TEST_F(SpriteRendererTest, SlicedKeepsTheBorderAndStretchesTheMiddle) {
    auto s = Picture(100, 100);
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = 20;
    sr->sprite = s;
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    // SetDrawMode fills in the size, 100 px making one unit. The next test assigns the field
    // directly and sets its own size.
    EXPECT_EQ(sr->size, (Vector2{1, 1}));  // starts from the picture's size
    sr->size = {4, 1};
    ExpectBounds(sr->bounds(), {0, 0, 0}, {4, 1, 0});
    const DrawItem& it = BuildOne();
    ASSERT_EQ(it.vertices.size(), 9u * 4);
    ASSERT_EQ(it.indices.size(), 9u * 6);
    // Distinct x and u of the corners, left to right.
    std::vector<std::pair<float, float>> xu;
    for (const auto& v : it.vertices) {
        bool seen = false;
        // The nine quads repeat their corners, 36 vertices on four columns. Positions closer than
        // a thousandth of a pixel count as one column.
        for (auto& p : xu) seen |= std::fabs(p.first - v.position.x) < 1e-3f;
        if (!seen) xu.push_back({v.position.x, v.uv.x});
    }
    std::sort(xu.begin(), xu.end());
    ASSERT_EQ(xu.size(), 4u);
    // The middle takes up all the stretching: 360 px on the screen show the picture's u from 0.2
    // to 0.8, while each border keeps its 20 px.
    const float xs[4] = {300, 320, 680, 700};  // 4 units wide at 100 px per unit, borders 0.2 units
    const float us[4] = {0, 0.2f, 0.8f, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(xu[i].first, xs[i], 1e-3f);
        EXPECT_NEAR(xu[i].second, us[i], 1e-5f);
    }
    // Rasterized at the picture's own size (times the scale), not the stretched size.
    EXPECT_EQ(it.rasterWidth, 100);
    EXPECT_EQ(it.rasterHeight, 100);
}

TEST_F(SpriteRendererTest, SlicedSmallerThanItsBordersShrinksThem) {
    auto s = Picture(100, 100);
    s->borderLeft = s->borderRight = 40;
    sr->sprite = s;
    sr->drawMode = SpriteDrawMode::Tiled;  // drawn as sliced
    // The borders want 40 + 40 px, or 0.8 units, and get 0.4 units. They share the 40 px on the
    // screen and leave no middle column.
    sr->size = {0.4f, 1};
    const DrawItem& it = BuildOne();
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : it.vertices) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX - minX, 40, 1e-3f);
    // Only the two border columns of the middle row are left (no top or bottom border).
    EXPECT_EQ(it.vertices.size(), 2u * 4);
}

TEST_F(SpriteRendererTest, FieldNamesAreTheOnesSceneFilesAndAnimationsUse) {
    const ComponentType& t = SpriteRenderer::StaticType();
    std::vector<std::string> names;
    for (const auto& f : t.fields) names.push_back(f.name);
    // The whole list is compared, so a field that is renamed, added or moved fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"sprite", "color", "flipX", "flipY", "drawMode", "size",
                                               "sortingLayerName", "sortingOrder"}));
}

}  // namespace
