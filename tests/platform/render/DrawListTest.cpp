// The frame's draw list: what the world renderer puts in it and in which order.
#include <algorithm>
#include <cmath>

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

// Builds small scenes and hand-made lists and checks the draw items that come out. The scene tests
// use a fixture that sets up a camera and sprite renderers, let WorldRenderer fill the list and
// read the items back. The sorting tests fill a DrawList directly and compare Sort with the order
// its keys demand. The clip tests need no scene: they hand triangles to the cutting and splitting
// functions and judge the result by geometry, with helpers that work out coverage and picture
// coordinates on their own.
SpritePtr Square(int px = 100) {
    auto s = std::make_shared<Sprite>();
    s->path = "test/square.svg";
    s->pixelWidth = s->pixelHeight = px;
    return s;
}

// The list is a member, so a test can build it several times and see that nothing of the earlier
// frame remains. Each test starts with one camera that shows 10 units from top to bottom, twice
// its orthographicSize.
class DrawListTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
    }
    // Gives every renderer the same shared sprite, so the tests tell items apart by their game
    // object's name. The call order is also the tree order among objects with the same parent.
    SpriteRenderer* Add(const std::string& name, const std::string& layer, int order, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
    // Builds a fresh frame on each call, so a test can change a key and ask again. The cast relies
    // on the source of each item being the Component that drew it, which holds for lists made by
    // the world renderer and not for items added by hand.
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

// A picture of 100 px is one unit wide, and the camera looks at its centre, so the quad lies
// around (960, 540). The two triangles share the diagonal from corner 0 to corner 2, which the
// clip tests below rely on as well.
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

// The layer decides before the order: C has -3 and still comes after D with -1, because its layer
// is a later one. B and B1 tie on both keys, so the parent goes before its child.
TEST_F(DrawListTest, SortsByLayerThenOrderThenTreeOrder) {
    // Tree order: A, B (child B1), C, D.
    Add("A", "Drag_Layer", 0);
    SpriteRenderer* b = Add("B", "Default", 5);
    Add("B1", "Default", 5, &b->gameObject());
    Add("C", "Character_Layer", -3);
    Add("D", "Default", -1);
    EXPECT_EQ(Order(), (Names{"D", "B", "B1", "C", "A"}));
}

// Both kinds of renderer must go through one sort. The skin is drawn first with order 1 against
// the body's 2 and last with order 3, although the objects themselves never change places in the
// tree.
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

// Each object after the first fails for one reason of its own, so a name that turns up in the
// result points at the check that let it through. FarAway sits at x = 100, while the view reaches
// only about 8.9 units to each side.
TEST_F(DrawListTest, SkipsWhatIsNotShown) {
    Add("Shown", "Default", 0);
    Add("Disabled", "Default", 0)->SetEnabled(false);
    Add("Inactive", "Default", 0)->gameObject().SetActive(false);
    SpriteRenderer* parent = Add("HiddenParent", "Default", 0);
    Add("UnderHidden", "Default", 0, &parent->gameObject());
    // Switched off after the child was added: UnderHidden is itself still active and must vanish
    // through its parent.
    parent->gameObject().SetActive(false);
    Add("NoSprite", "Default", 0)->sprite = nullptr;
    Add("Transparent", "Default", 0)->color = Color(1, 1, 1, 0);
    Add("FarAway", "Default", 0)->gameObject().SetPosition({100, 0, 0});
    EXPECT_EQ(Order(), (Names{"Shown"}));
}

TEST_F(DrawListTest, UnknownSortingLayerWarnsOnceAndDrawsFirst) {
    Add("Top", "Character_Layer", -10);
    Add("Typo", "Drag_Layr", 0);
    // Capturing starts before the first build, since the warning is raised while the list is
    // built. The second Order() would raise it again if the name were not remembered.
    LogCapture log;
    EXPECT_EQ(Order(), (Names{"Typo", "Top"}));
    Order();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Drag_Layr"));
    EXPECT_TRUE(log.Contains("Typo"));
}

// The twenty items share three orders, 0, 1 and 2, so each order has six or seven equal items.
// Their insertion marks must still rise within each group.
TEST_F(DrawListTest, SortIsStableForEqualKeys) {
    DrawList l;
    const Vector2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 20; ++i) {
        // The reference points into the list's vector and may dangle once the next quad is added,
        // so it is used only within this turn of the loop.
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
        // The values reach both ends of int, where a comparison made by subtracting would
        // overflow. The smallest int is written as a subtraction because 2147483648 alone does not
        // fit an int.
        const int orders[] = {-100000, -1, 0, 5, 256, 70000, 5, -1, 2147483647, -2147483647 - 1};
        const int n = 240;
        for (int round = 0; round < 2; ++round) {  // the second round reuses the cleared items
            l.Clear();
            for (int i = 0; i < n; ++i) {
                DrawItem& it = l.AddQuad(nullptr, c, Color::white());
                // Layers repeat every 6 items and orders every 10, so items 30 apart share both
                // keys and the tree order decides. Items 0 and 30 both have layer 0 and order
                // -100000; their tree orders are 0 and 15 in the first case, 240 and 225 in the
                // reversed one, where item 30 must therefore come first.
                it.sortingLayer = layers[(i * 7) % 6];
                it.sortingOrder = orders[(i * 13) % 10];
                it.treeOrder = static_cast<uint64_t>(k.treeOrdered ? i / 2 : n - i / 2);
                it.fontSize = static_cast<float>(i);  // marks insertion order
            }
            // Copied before Sort, which rearranges the items in place. The lambda compares the
            // keys one after another and serves as the reference.
            std::vector<DrawItem> expected = l.items;
            std::stable_sort(expected.begin(), expected.end(), [](const DrawItem& a, const DrawItem& b) {
                if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
                if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                return a.treeOrder < b.treeOrder;
            });
            l.Sort();
            ASSERT_EQ(l.items.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                // The marks are unique, so equal marks mean the same item and not just one with
                // equal keys.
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
    // The quad carries a sprite and four vertices, the text item a string and an order of 4. None
    // of this may show through in the item handed out after Clear.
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

// The size set on the camera replaces the 1920 x 1080 that the first test sees without one. The
// height alone sets the scale, so the narrower target does not squeeze the picture.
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

// The sprite is still there and enabled, so the empty list comes from the missing camera alone.
// The clear colour falls back to black instead of taking the disabled camera's background.
TEST_F(DrawListTest, NoCameraGivesAnEmptyBlackFrame) {
    Add("Teapot", "Default", 0);
    camera->SetEnabled(false);
    WorldRenderer::BuildMain(list);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(list.clearColor, Color::black());
}

// ---- cutting triangles to the target ----

// A picture turned by `degrees` about its centre, `side` pixels a side.
struct TurnedQuad {
    const char* what;
    float cx, cy, side, degrees;
};

// The corners run in the order of the picture's (0,0), (1,0), (1,1), (0,1), with y pointing down.
// At 90 degrees, with side 100 and centre (160, 90), corner 0 lands at (210, 40), the upper right.
// The item is returned by value because the list that owns it ends with this function.
DrawItem TurnedItem(const TurnedQuad& q) {
    const float a = q.degrees * 3.14159265f / 180.0f, h = q.side / 2;
    const Vector2 ex{std::cos(a) * h, std::sin(a) * h}, ey{-std::sin(a) * h, std::cos(a) * h};
    const Vector2 c{q.cx, q.cy};
    const Vector2 corners[4] = {c - ex - ey, c + ex - ey, c + ex + ey, c - ex + ey};
    DrawList list;
    return list.AddQuad(nullptr, corners, Color::white());
}

// Where a point lies on the turned picture (u, v), from the quad's corners alone.
Vector2 UvOf(const DrawItem& quad, Vector2 p) {
    // Projects the point on the two edges that leave corner 0 and divides by their squared
    // lengths. This works because the edges are perpendicular, and it needs a side above zero.
    // With a side of 200, a point 50 px along the first edge gives 50 * 200 / 40000 = 0.25. The
    // products are taken in double to hold the squares of very long edges.
    const Vector2 o = quad.vertices[0].position, eu = quad.vertices[1].position - o, ev = quad.vertices[3].position - o;
    const double lu = double(eu.x) * eu.x + double(eu.y) * eu.y, lv = double(ev.x) * ev.x + double(ev.y) * ev.y;
    const Vector2 d = p - o;
    return {static_cast<float>((double(d.x) * eu.x + double(d.y) * eu.y) / lu),
            static_cast<float>((double(d.x) * ev.x + double(d.y) * ev.y) / lv)};
}

// Looks at which side of each edge the point lies on. Mixed signs mean outside, so either winding
// works and a point on an edge counts as inside. For (0,0), (10,0), (0,10) the point (2,2) gives
// 20, 60, 20 and is inside; (20,2) gives 20 and -120 and is outside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto side = [](Vector2 o, Vector2 q, Vector2 r) { return (q.x - o.x) * (r.y - o.y) - (q.y - o.y) * (r.x - o.x); };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

TEST(DrawListClipTest, TurnedPicturesAreCutToTheTargetAndKeepTheirPictureWhereItWas) {
    const float W = 320, H = 180;
    const std::vector<TurnedQuad> cases = {
        {"45 degrees, 300 times the screen", 160, 90, 96000, 45},
        {"10 degrees, a corner poking in from the right", 460, 90, 300, 10},
        {"30 degrees, across the top left corner", 0, 0, 200, 30},
        {"a far-away centre, one edge across the screen", -1.0e7f + 100, 90, 2.0e7f, 1},
        {"huge and finite, beyond any fixed point", 160, 90, 1.0e30f, 20},
        {"90 degrees (upright again, corners turned)", 160, 90, 100, 90},
        {"wholly inside", 160, 90, 60, 33},
    };
    for (const TurnedQuad& q : cases) {
        SCOPED_TRACE(q.what);
        const DrawItem item = TurnedItem(q);
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
        DrawList::ClipTriangles(item, W, H, vertices, indices);
        ASSERT_EQ(indices.size() % 3, 0u);
        for (int i : indices) {
            const DrawVertex& v = vertices[size_t(i)];
            EXPECT_GE(v.position.x, 0);
            EXPECT_LE(v.position.x, W);
            EXPECT_GE(v.position.y, 0);
            EXPECT_LE(v.position.y, H);
            // The picture stays put: a corner made by the cut shows what the uncut quad showed there.
            if (q.side < 1e6f) {
                const Vector2 uv = UvOf(item, v.position);
                EXPECT_NEAR(v.uv.x, uv.x, 1e-3f);
                EXPECT_NEAR(v.uv.y, uv.y, 1e-3f);
            }
        }
        // The same pixels are covered: a grid of pixel centres, inside the quad exactly when inside the cut.
        int differ = 0, covered = 0;
        for (float y = 0.5f; y < H; y += 3)
            for (float x = 0.5f; x < W; x += 3) {
                const Vector2 p{x, y};
                const bool before = InTriangle(p, item.vertices[0].position, item.vertices[1].position,
                                               item.vertices[2].position) ||
                                    InTriangle(p, item.vertices[0].position, item.vertices[2].position,
                                               item.vertices[3].position);
                bool after = false;
                for (size_t k = 0; k + 2 < indices.size() && !after; k += 3)
                    after = InTriangle(p, vertices[size_t(indices[k])].position, vertices[size_t(indices[k + 1])].position,
                                       vertices[size_t(indices[k + 2])].position);
                differ += before != after;
                covered += after;
            }
        EXPECT_LE(differ, 2) << covered << " covered";
        EXPECT_GT(covered, 0);
    }
}

TEST(DrawListClipTest, WhatCannotBeSeenIsLeftOut) {
    struct Case {
        const char* what;
        Vector2 corners[4];
    } cases[] = {
        {"right of the target", {{400, 10}, {500, 0}, {510, 100}, {410, 110}}},
        {"above it", {{10, -300}, {100, -310}, {110, -200}, {20, -190}}},
        {"a corner not finite", {{10, 10}, {std::nanf(""), 0}, {110, 100}, {20, 110}}},
        {"a corner at infinity", {{10, 10}, {INFINITY, 0}, {110, 100}, {20, 110}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        const DrawItem& item = list.AddQuad(nullptr, c.corners, Color::white());
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
        DrawList::ClipTriangles(item, 320, 180, vertices, indices);
        // A corner that is not finite spoils only the triangle using it. Corner 1 belongs to
        // triangle 0 1 2 but not to 0 2 3, so the other half may still be drawn; what counts is
        // that no such x reaches the output.
        for (int i : indices) EXPECT_TRUE(std::isfinite(vertices[size_t(i)].position.x));
        // The wording of a case selects its rule: only cases without "finite" or "infinity" in
        // their name must give nothing at all. Keep these words when renaming one.
        if (std::string(c.what).find("finite") == std::string::npos && std::string(c.what).find("infinity") == std::string::npos)
            EXPECT_TRUE(indices.empty());
    }
}

TEST(DrawListClipTest, NeighboursCutAtTheScreensEdgeShareTheirCorners) {
    // Two triangles of one quad across the edge: the points where their common edge is
    // cut are the same bits in both, so the rasterizer leaves no seam between them.
    const DrawItem item = TurnedItem({"", 300, 90, 200, 25});
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    DrawList::ClipTriangles(item, 320, 180, vertices, indices);
    std::vector<Vector2> onEdge;
    // The comparison is exact on purpose: a cut corner has to land on 320 itself, not near it.
    for (int i : indices)
        if (vertices[size_t(i)].position.x == 320.0f) onEdge.push_back(vertices[size_t(i)].position);
    ASSERT_FALSE(onEdge.empty());
    // The diagonal 0-2 crosses x = 320 once: each triangle has that point, bit for bit.
    int shared = 0;
    for (size_t i = 0; i < onEdge.size(); ++i)
        for (size_t j = i + 1; j < onEdge.size(); ++j) shared += onEdge[i] == onEdge[j];
    EXPECT_GE(shared, 1);
}

TEST(DrawListClipTest, LargeTrianglesSplitIntoPiecesThatTileThemInOrder) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;  // triangles, three points each
        float maxArea;
    } cases[] = {
        {"one large triangle", {{0, 0}, {1000, 0}, {0, 1000}}, 1000},
        {"two overlapping ones keep their order", {{0, 0}, {800, 0}, {0, 800}, {100, 100}, {900, 100}, {100, 900}}, 5000},
        {"small ones stay as they are", {{0, 0}, {10, 0}, {0, 10}}, 1000},
        {"a limit below the smallest piece splits no further", {{0, 0}, {100, 0}, {0, 100}}, 1e-6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
        for (size_t i = 0; i < c.points.size(); ++i) {
            // The triangle's number goes into the red channel of all three corners. Mixing equal
            // values leaves them equal, so each piece still names its triangle after any number of
            // splits.
            const float tri = static_cast<float>(i / 3);
            vertices.push_back({c.points[i], {c.points[i].x / 1000, c.points[i].y / 1000}, Color{tri, 0, 0, 1}});
            indices.push_back(static_cast<int>(i));
        }
        // Splitting changes the vertices and indices in place, so the corners are kept for the
        // area check at the end.
        const std::vector<DrawVertex> original = vertices;
        DrawList::SplitLargeTriangles(vertices, indices, c.maxArea);
        // The floor wins over a smaller limit. In the last case the area is 5000 and the limit
        // 1e-6, which without a floor would ask for some five thousand million pieces.
        const float limit = std::max(c.maxArea, DrawList::kMinSplitArea);
        std::vector<double> areas(c.points.size() / 3, 0.0);
        float lastTriangle = 0;
        for (size_t k = 0; k + 2 < indices.size(); k += 3) {
            const DrawVertex& a = vertices[size_t(indices[k])];
            const DrawVertex& b = vertices[size_t(indices[k + 1])];
            const DrawVertex& d = vertices[size_t(indices[k + 2])];
            const double area = std::fabs((b.position.x - a.position.x) * (d.position.y - a.position.y) -
                                          (b.position.y - a.position.y) * (d.position.x - a.position.x)) / 2;
            EXPECT_LE(area, limit * 1.0001);
            // Every piece belongs to one triangle (its colour says which), in the triangles' order.
            EXPECT_EQ(a.color.r, b.color.r);
            EXPECT_EQ(a.color.r, d.color.r);
            EXPECT_GE(a.color.r, lastTriangle);
            lastTriangle = a.color.r;
            // Adds up the pieces of each triangle. The sum must match the whole, so a lost or
            // doubled piece shows, while the order check above keeps overlapping triangles
            // painting in their sequence.
            areas[size_t(a.color.r)] += area;
            for (const DrawVertex* v : {&a, &b, &d}) {  // uv follows the position
                EXPECT_NEAR(v->uv.x, v->position.x / 1000, 1e-5f);
                EXPECT_NEAR(v->uv.y, v->position.y / 1000, 1e-5f);
            }
        }
        for (size_t t = 0; t < areas.size(); ++t) {
            const Vector2 p = original[t * 3].position, q = original[t * 3 + 1].position, r = original[t * 3 + 2].position;
            const double whole = std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
            EXPECT_NEAR(areas[t], whole, whole * 1e-4) << "triangle " << t;
        }
    }
}

}  // namespace
