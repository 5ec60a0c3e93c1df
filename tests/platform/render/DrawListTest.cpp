// The frame's draw list: what the world renderer puts in it and in which order.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/base/Log.h"
#include "platform/scene/Project.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"
#include "platform/render/WorldRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

SpritePtr Square(int px = 100) {
    auto s = std::make_shared<Sprite>();
    s->path = "test/square.svg";
    s->pixelWidth = s->pixelHeight = px;
    return s;
}

class DrawListTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
    }
    SpriteRenderer* Add(const std::string& name, const std::string& layer, int order, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
    std::vector<std::string> Order() {
        WorldRenderer::BuildMain(list);
        std::vector<std::string> names;
        for (auto& it : list.items)
            names.push_back(static_cast<const Component*>(it.source)->gameObject().name);
        return names;
    }
    Camera* camera = nullptr;
    SpritePtr sprite = Square();
    DrawList list;
};

using Names = std::vector<std::string>;

TEST_F(DrawListTest, OneSpriteIsOneTexturedQuadOnTheScreen) {
    Add("Teapot", "Default", 0);
    WorldRenderer::BuildMain(list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& it = list.items[0];
    EXPECT_EQ(list.targetWidth, 1920);
    EXPECT_EQ(list.targetHeight, 1080);
    EXPECT_EQ(list.clearColor, camera->backgroundColor);
    EXPECT_EQ(it.sprite, sprite.get());
    ASSERT_EQ(it.vertices.size(), 4u);
    EXPECT_EQ(it.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // 1 x 1 unit at the centre; 1080 px show 10 units, so 108 px.
    EXPECT_FLOAT_EQ(it.vertices[0].position.x, 960 - 54);
    EXPECT_FLOAT_EQ(it.vertices[0].position.y, 540 - 54);
    EXPECT_FLOAT_EQ(it.vertices[2].position.x, 960 + 54);
    EXPECT_FLOAT_EQ(it.vertices[2].position.y, 540 + 54);
    EXPECT_EQ(it.vertices[0].uv, (Vector2{0, 0}));
    EXPECT_EQ(it.vertices[2].uv, (Vector2{1, 1}));
    EXPECT_EQ(it.rasterWidth, 108);
    EXPECT_EQ(it.rasterHeight, 108);
}

TEST_F(DrawListTest, SortsByLayerThenOrderThenTreeOrder) {
    // Tree order: A, B (child B1), C, D.
    Add("A", "Drag_Layer", 0);
    SpriteRenderer* b = Add("B", "Default", 5);
    Add("B1", "Default", 5, &b->gameObject());
    Add("C", "Character_Layer", -3);
    Add("D", "Default", -1);
    EXPECT_EQ(Order(), (Names{"D", "B", "B1", "C", "A"}));
}

TEST_F(DrawListTest, SkinnedMeshesSortWithSprites) {
    Add("Body", "Default", 2);
    GameObject* arm = GameObject::Create("LeftArm_2");
    auto* skin = arm->AddComponent<SpriteSkin>();
    skin->sprite = sprite;
    skin->sortingOrder = 1;
    EXPECT_EQ(Order(), (Names{"LeftArm_2", "Body"}));
    skin->sortingOrder = 3;
    EXPECT_EQ(Order(), (Names{"Body", "LeftArm_2"}));
}

TEST_F(DrawListTest, SkipsWhatIsNotShown) {
    Add("Shown", "Default", 0);
    Add("Disabled", "Default", 0)->SetEnabled(false);
    Add("Inactive", "Default", 0)->gameObject().SetActive(false);
    SpriteRenderer* parent = Add("HiddenParent", "Default", 0);
    Add("UnderHidden", "Default", 0, &parent->gameObject());
    parent->gameObject().SetActive(false);
    Add("NoSprite", "Default", 0)->sprite = nullptr;
    Add("Transparent", "Default", 0)->color = Color(1, 1, 1, 0);
    Add("FarAway", "Default", 0)->gameObject().SetPosition({100, 0, 0});
    EXPECT_EQ(Order(), (Names{"Shown"}));
}

TEST_F(DrawListTest, UnknownSortingLayerWarnsOnceAndDrawsFirst) {
    Add("Top", "Character_Layer", -10);
    Add("Typo", "Drag_Layr", 0);
    LogCapture log;
    EXPECT_EQ(Order(), (Names{"Typo", "Top"}));
    Order();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Drag_Layr"));
    EXPECT_TRUE(log.Contains("Typo"));
}

TEST_F(DrawListTest, SortIsStableForEqualKeys) {
    DrawList l;
    const Vector2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 20; ++i) {
        DrawItem& it = l.AddQuad(nullptr, c, Color::white());
        it.sortingOrder = i % 3;
        it.fontSize = static_cast<float>(i);  // marks insertion order
    }
    l.Sort();
    for (size_t i = 1; i < l.items.size(); ++i) {
        const DrawItem &a = l.items[i - 1], &b = l.items[i];
        ASSERT_LE(a.sortingOrder, b.sortingOrder);
        if (a.sortingOrder == b.sortingOrder) EXPECT_LT(a.fontSize, b.fontSize);
    }
}

// Both ways the sort works: items that came in tree order (the world walk) and
// items whose tree order runs against their place (UI appended to a sorted
// list); keys negative, large, over one byte, equal. Checked against the
// plain definition of the order.
TEST_F(DrawListTest, SortMatchesTheKeyOrderForAnyKeys) {
    struct Case {
        const char* name;
        bool treeOrdered;
    };
    for (const Case& k : {Case{"tree order", true}, Case{"tree order reversed", false}}) {
        SCOPED_TRACE(k.name);
        DrawList l;
        const Vector2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const int layers[] = {0, 2, 1000, 2000, 1, 300};
        const int orders[] = {-100000, -1, 0, 5, 256, 70000, 5, -1, 2147483647, -2147483647 - 1};
        const int n = 240;
        for (int round = 0; round < 2; ++round) {  // the second round reuses the cleared items
            l.Clear();
            for (int i = 0; i < n; ++i) {
                DrawItem& it = l.AddQuad(nullptr, c, Color::white());
                it.sortingLayer = layers[(i * 7) % 6];
                it.sortingOrder = orders[(i * 13) % 10];
                it.treeOrder = static_cast<uint64_t>(k.treeOrdered ? i / 2 : n - i / 2);
                it.fontSize = static_cast<float>(i);  // marks insertion order
            }
            std::vector<DrawItem> expected = l.items;
            std::stable_sort(expected.begin(), expected.end(), [](const DrawItem& a, const DrawItem& b) {
                if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
                if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                return a.treeOrder < b.treeOrder;
            });
            l.Sort();
            ASSERT_EQ(l.items.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(l.items[i].fontSize, expected[i].fontSize) << "at " << i;
                ASSERT_EQ(l.items[i].vertices.size(), 4u) << "the item's triangles travel with it";
            }
        }
    }
}

TEST_F(DrawListTest, ClearedListReusesItsItems) {
    DrawList l;
    const Vector2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    l.AddQuad(sprite.get(), c, Color(1, 0, 0, 1));
    l.AddText("Hi", 20, Color::black(), 0, 0, 10, 10).sortingOrder = 4;
    l.Clear();
    EXPECT_TRUE(l.items.empty());
    DrawItem& t = l.AddTriangles(nullptr);
    // A reused item starts from the defaults.
    EXPECT_EQ(t.kind, DrawItem::Kind::Triangles);
    EXPECT_TRUE(t.vertices.empty());
    EXPECT_TRUE(t.text.empty());
    EXPECT_EQ(t.sortingOrder, 0);
    EXPECT_EQ(t.sprite, nullptr);
}

TEST_F(DrawListTest, CameraRenderTargetSizesTheList) {
    Add("Teapot", "Default", 0);
    camera->targetWidth = 1018;
    camera->targetHeight = 656;
    WorldRenderer::Build(*camera, list);
    EXPECT_EQ(list.targetWidth, 1018);
    EXPECT_EQ(list.targetHeight, 656);
    ASSERT_EQ(list.items.size(), 1u);
    // 656 px show 10 units.
    EXPECT_NEAR(list.items[0].vertices[1].position.x - list.items[0].vertices[0].position.x, 65.6f, 1e-3f);
}

TEST_F(DrawListTest, NoCameraGivesAnEmptyBlackFrame) {
    Add("Teapot", "Default", 0);
    camera->SetEnabled(false);
    WorldRenderer::BuildMain(list);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(list.clearColor, Color::black());
}

}  // namespace
