// The interface layer: canvases, anchor layout, images, texts, buttons, and
// how UiRenderer turns them into draw items.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/render/DrawList.h"
#include "platform/base/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Screen.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiText.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Receives persistent calls.
class ClickProbe : public Component {
    ENGINE_COMPONENT(ClickProbe)
public:
    int pings = 0;
    long long lastAmount = 0;
    std::string lastWord;
    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        // Persistent calls find an operation by the string given here, not by its C++ name, so the
        // "method" values in the JSON below must match these strings exactly.
        b.Method("Ping", &T::Ping).Method("Add", &T::Add).Method("Say", &T::Say);
    }
    void Ping() { ++pings; }
    // Adds up rather than replacing, so a call with 3 that ran twice would leave 6 and fail the
    // check for 3.
    void Add(int amount) { lastAmount += amount; }
    void Say(std::string word) { lastWord = std::move(word); }
};
ENGINE_DEFINE_COMPONENT(ClickProbe)

// Resolves paths from the active scene's roots and keeps the errors.
class TestLoadContext : public FieldLoadContext {
public:
    std::vector<std::string> errors;
    // Runs while the field is loading, so an object that a call names must exist before load is
    // called; the tests create "Menu" first for this reason.
    GameObject* ResolveObject(const std::string& path) override { return GameObject::FindByPath(path); }
    // Stored as "where: message". BrokenPersistentCallsAreReported cuts the text at the first
    // colon to get the place back, so the separator must stay.
    void Error(const std::string& where, const std::string& message) override { errors.push_back(where + ": " + message); }
};

// The helpers build a small object tree through the engine, which keeps the objects; the pointers
// they return are plain views that end with Engine::Reset. A test changes the components, then
// either asks a RectTransform for its rectangle or calls Draw and inspects the items.
class UiTest : public EngineFixture {
protected:
    // The canvas keeps its default reference size, and the expected numbers in this file count on
    // that being 1920 x 1080.
    Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        GameObject* go = GameObject::Create(name);
        Canvas* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // An element with the given layout under parent.
    static RectTransform* Element(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                                  Vector2 pivot, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    // Both anchors sit at the parent's middle, so size is the element's real size and pos is the
    // offset of its centre. For 400 x 200 on 1920 x 1080 the left edge is 960 - 200 = 760 and the
    // bottom edge 540 - 100 = 440.
    static RectTransform* Centered(GameObject* parent, const std::string& name, Vector2 size, Vector2 pos = {}) {
        return Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    }
    // Starts from an empty list on each call, so the result shows the components as they are now,
    // laid out for a w x h target. The items come back in the order they were appended; nothing is
    // sorted here.
    DrawList Draw(int w = 1920, int h = 1080) {
        DrawList list;
        UiRenderer::Append(list, w, h);
        return list;
    }
};

// Rectangles are in screen pixels with x, y at the bottom-left corner, while ExpectQuad counts y
// down from the top. The tolerance absorbs float rounding from the canvas scale.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

// Corners of a quad item (top-left, top-right, bottom-right, bottom-left) in target pixels.
void ExpectQuad(const DrawItem& item, float left, float top, float right, float bottom) {
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(item.vertices.size(), 4u);
    EXPECT_NEAR(item.vertices[0].position.x, left, 0.01f);
    EXPECT_NEAR(item.vertices[0].position.y, top, 0.01f);
    EXPECT_NEAR(item.vertices[2].position.x, right, 0.01f);
    EXPECT_NEAR(item.vertices[2].position.y, bottom, 0.01f);
}

// Sums half the absolute cross product of each index triple. Taking the absolute value makes the
// winding irrelevant, but overlapping triangles would count twice. For (0,0), (4,0), (0,3) it
// gives |4 * 3 - 0 * 0| / 2 = 6.
float FanArea(const DrawItem& item) {
    float area = 0;
    // Written as i + 2 < size because size() - 2 would wrap around to a huge unsigned number for
    // an empty list.
    for (size_t i = 0; i + 2 < item.indices.size(); i += 3) {
        Vector2 a = item.vertices[static_cast<size_t>(item.indices[i])].position;
        Vector2 b = item.vertices[static_cast<size_t>(item.indices[i + 1])].position;
        Vector2 c = item.vertices[static_cast<size_t>(item.indices[i + 2])].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace

TEST_F(UiTest, HelloWorld) {
    // A canvas with a 400 x 200 panel in the middle and a label on it.
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Centered(&canvas->gameObject(), "Panel", {400, 200});
    Image* image = panel->gameObject().AddComponent<Image>();
    image->color = {1, 0, 0, 1};
    // Anchors at opposite corners with a zero size delta stretch the label over the whole panel,
    // which is why the text item below reports the panel's own corner.
    RectTransform* label = Element(&panel->gameObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Text* text = label->gameObject().AddComponent<Text>();
    text->text = "Play";
    text->fontSize = 60;

    ExpectRect(panel->ScreenRect(), 760, 440, 400, 200);

    DrawList list = Draw();
    // One item for the image and one for the text, the parent's before the child's, so the label
    // lies over its panel.
    ASSERT_EQ(list.items.size(), 2u);
    // The panel is vertically centred, so 440 pixels remain both above and below it, and top-down
    // and bottom-up coordinates agree here.
    ExpectQuad(list.items[0], 760, 440, 1160, 640);
    EXPECT_EQ(list.items[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.items[1].text, "Play");
    EXPECT_FLOAT_EQ(list.items[1].fontSize, 60);
    EXPECT_FLOAT_EQ(list.items[1].rectX, 760);
    EXPECT_FLOAT_EQ(list.items[1].rectY, 440);
}

// ---------------------------------------------------------------- layout

struct LayoutCase {
    const char* name;
    // pos and size are in reference pixels. Along an axis where the anchors differ, size is added
    // to the span between them instead of being the size itself.
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    int screenW, screenH;
    // 0 scales the canvas by the screen's width, 1 by its height.
    float match;
    // In screen pixels from the bottom-left, so the 4:3 rows multiply their reference values by sw
    // or sh.
    UiRect expected;
};

TEST_F(UiTest, AnchorLayoutOnBothScreenShapes) {
    const float sw = 2048.0f / 1920.0f;  // match width: the canvas is 1920 x 1440 reference pixels
    const float sh = 1536.0f / 1080.0f;  // match height: the canvas is 1440 x 1080
    // Top-right corner: the anchor is at (1920, 1080), the pivot 20 inside it at (1900, 1060), and
    // taking off the size gives (1800, 1010). Matching height on 4:3, the canvas is 1440 wide, so
    // x becomes 1440 - 20 - 100 = 1320 before scaling. Stretched with margins: the width is 1920 -
    // 40 = 1880, centred, which leaves 20 on each side.
    const LayoutCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 1920, 1080, 0, {860, 490, 200, 100}},
        {"centre 4:3 match width", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 2048, 1536, 0,
         {860 * sw, 670 * sw, 200 * sw, 100 * sw}},
        {"centre 4:3 match height", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 2048, 1536, 1,
         {620 * sh, 490 * sh, 200 * sh, 100 * sh}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, 1920, 1080, 0, {1800, 1010, 100, 50}},
        {"top-right corner 4:3 match height", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, 2048, 1536, 1,
         {1320 * sh, 1010 * sh, 100 * sh, 50 * sh}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, 1920, 1080, 0,
         {20, 20, 1880, 1040}},
        {"stretched 4:3 match width", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, 2048, 1536, 0,
         {20 * sw, 20 * sw, 1880 * sw, 1400 * sw}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, 1920, 1080, 0, {0, 10, 1920, 80}},
        {"bottom strip 4:3 match height", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, 2048, 1536, 1,
         {0, 10 * sh, 2048, 80 * sh}},
        {"left edge, pivot off centre", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 100}, {300, 200}, 1920, 1080, 0,
         {30, 540, 300, 200}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per row, so the previous row's canvas has to be
        // cleared here. Pointers from that row must not be used after this.
        Engine::Reset();
        Canvas* canvas = MakeCanvas();
        canvas->matchWidthOrHeight = c.match;
        RectTransform* rt = Element(&canvas->gameObject(), "E", c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
        // Passing the size lays the element out for that screen shape without changing the Screen
        // itself.
        ExpectRect(rt->ScreenRect(c.screenW, c.screenH), c.expected.x, c.expected.y, c.expected.width,
                   c.expected.height);
    }
}

TEST_F(UiTest, ChildrenAreLaidOutInsideTheirParentAndItsScale) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Centered(&canvas->gameObject(), "Panel", {400, 400});  // 760..1160 x 340..740
    // Anchor and pivot are both the top-left corner: the pivot lands at (760 + 10, 740 - 10) =
    // (770, 730), and the box hangs 100 down from there to y = 630.
    RectTransform* corner = Element(&panel->gameObject(), "Corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 100});
    ExpectRect(corner->ScreenRect(), 770, 630, 100, 100);

    // Scaling the panel about its pivot (the centre) scales the child's place and size.
    panel->gameObject().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel->ScreenRect(), 860, 440, 200, 200);
    // The panel's top-left is now (860, 640). The offset of 10 shrinks to 5 and the size to 50, so
    // the box starts at x = 865 and y = 640 - 5 - 50 = 585.
    ExpectRect(corner->ScreenRect(), 865, 585, 50, 50);

    // An object without a RectTransform fills its parent.
    GameObject* plain = GameObject::Create("Plain", &panel->gameObject());
    // The object has no RectTransform to ask, so the static FrameOf works out its frame from the
    // object itself.
    ExpectRect(RectTransform::FrameOf(*plain, 1920, 1080).ScreenRect(), 860, 440, 200, 200);
}

TEST_F(UiTest, LocalPositionAndAnchoredPositionAreOneValue) {
    Canvas* canvas = MakeCanvas();
    // The centre is at (960, 540 - 300), so the lower-left corner is at (910, 190).
    RectTransform* button = Centered(&canvas->gameObject(), "Button", {100, 100}, {0, -300});
    ExpectRect(button->ScreenRect(), 910, 190, 100, 100);
    EXPECT_EQ(button->gameObject().localPosition(), (Vector3{0, -300, 0}));

    // A tween moving the object's local y moves the element.
    button->gameObject().SetLocalPosition({26, -240, 0});
    ExpectRect(button->ScreenRect(), 936, 250, 100, 100);
    EXPECT_EQ(button->anchoredPosition, (Vector2{26, -240}));

    // Code writing anchoredPosition moves the object too.
    button->anchoredPosition = {0, 0};
    ExpectRect(button->ScreenRect(), 910, 490, 100, 100);
    EXPECT_EQ(button->gameObject().localPosition(), (Vector3{0, 0, 0}));
}

// ---------------------------------------------------------------- drawing

TEST_F(UiTest, CanvasesDrawInSortingOrderAfterTheWorld) {
    // Created in the opposite order to their sorting orders, so the order of creation cannot make
    // this test pass.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", -1);
    Centered(&top->gameObject(), "A", {10, 10})->gameObject().AddComponent<Image>();
    RectTransform* b1 = Centered(&bottom->gameObject(), "B1", {10, 10});
    b1->gameObject().AddComponent<Image>();
    // A child of B1, expected directly after its parent: within a canvas the hierarchy decides the
    // order.
    Centered(&b1->gameObject(), "B2", {10, 10})->gameObject().AddComponent<Image>();
    GameObject* hidden = Centered(&bottom->gameObject(), "Hidden", {10, 10})->owner();
    hidden->AddComponent<Image>();
    hidden->SetActive(false);

    DrawList list;
    // Only the sort keys of this quad matter, so all its corners are zero. Its null source is what
    // marks it as "world" below.
    DrawItem& world = list.AddQuad(nullptr, std::array<Vector2, 4>{}.data(), Color::white());
    // Set through the reference before Append adds more items, since a growing list could move the
    // one it refers to.
    world.sortingLayer = 999;  // the last world sorting layer, far above any real one
    world.sortingOrder = 30000;
    UiRenderer::Append(list, 1920, 1080);
    list.Sort();

    // An inactive object must contribute no item at all, so "Hidden" is absent from the expected
    // names.
    std::vector<std::string> order;
    for (auto& item : list.items)
        order.push_back(item.source ? static_cast<const GameObject*>(item.source)->name : "world");
    EXPECT_EQ(order, (std::vector<std::string>{"world", "B1", "B2", "A"}));
}

TEST_F(UiTest, TextSizeScalesWithTheCanvas) {
    Canvas* canvas = MakeCanvas();
    canvas->matchWidthOrHeight = 1;
    Text* t = Centered(&canvas->gameObject(), "T", {300, 100})->gameObject().AddComponent<Text>();
    t->text = "Hello";
    t->fontSize = 50;
    t->alignment = TextAlign::Left;
    // Twice the reference size in both directions, so the scale is 2: the font goes from 50 to 100
    // and the box from 300 to 600 wide.
    DrawList list = Draw(3840, 2160);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_FLOAT_EQ(list.items[0].fontSize, 100);
    EXPECT_FLOAT_EQ(list.items[0].rectW, 600);
    EXPECT_EQ(list.items[0].align, TextAlign::Left);
}

struct FillCase {
    const char* name;
    FillMethod method;
    // The edge the fill grows from: 0 is left or bottom, 1 is right or top, depending on the
    // method.
    int origin;
    float amount;
    // expected quad in target pixels (top-left origin) for a 200 x 100 image at (860, 490) bottom-left
    float left, top, right, bottom;
    // Texture coordinates of the top-left and bottom-right corners, with v counted down from the
    // top as the quad's y is.
    float u0, v0, u1, v1;
};

TEST_F(UiTest, FillAmountCutsTheQuad) {
    // The whole image covers x 860 to 1060 and y 490 to 590 from the top. Bottom 30% keeps 30 of
    // its 100 pixels: the top edge moves to 590 - 30 = 560 and v starts at 0.7, so the picture is
    // cut rather than squeezed.
    const FillCase cases[] = {
        {"left quarter", FillMethod::Horizontal, 0, 0.25f, 860, 490, 910, 590, 0, 0, 0.25f, 1},
        {"right quarter", FillMethod::Horizontal, 1, 0.25f, 1010, 490, 1060, 590, 0.75f, 0, 1, 1},
        {"bottom 30%", FillMethod::Vertical, 0, 0.3f, 860, 560, 1060, 590, 0, 0.7f, 1, 1},
        {"top 30%", FillMethod::Vertical, 1, 0.3f, 860, 490, 1060, 520, 0, 0, 1, 0.3f},
        {"full", FillMethod::Horizontal, 0, 1, 860, 490, 1060, 590, 0, 0, 1, 1},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Canvas* canvas = MakeCanvas();
        Image* img = Centered(&canvas->gameObject(), "Timer", {200, 100})->gameObject().AddComponent<Image>();
        img->type = ImageType::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        DrawList list = Draw();
        // One item per row also shows that the reset removed the earlier canvas.
        ASSERT_EQ(list.items.size(), 1u);
        const DrawItem& q = list.items[0];
        ExpectQuad(q, c.left, c.top, c.right, c.bottom);
        EXPECT_NEAR(q.vertices[0].uv.x, c.u0, 1e-5f);
        EXPECT_NEAR(q.vertices[0].uv.y, c.v0, 1e-5f);
        EXPECT_NEAR(q.vertices[2].uv.x, c.u1, 1e-5f);
        EXPECT_NEAR(q.vertices[2].uv.y, c.v1, 1e-5f);
        EXPECT_EQ(q.rasterWidth, 200);  // rasterized for the whole element
    }
}

TEST_F(UiTest, RadialFillSweepsItsShareOfTheArea) {
    Canvas* canvas = MakeCanvas();
    Image* img = Centered(&canvas->gameObject(), "Clock", {200, 100})->gameObject().AddComponent<Image>();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2;  // top
    for (float amount : {0.1f, 0.25f, 0.5f, 0.8f}) {
        SCOPED_TRACE(amount);
        img->SetFillAmount(amount);
        DrawList list = Draw();
        ASSERT_EQ(list.items.size(), 1u);
        // Sweeping from the top (a rectangle's area per angle is not uniform, but
        // it is symmetric: quarter turns from an edge middle cover equal areas).
        if (amount == 0.25f || amount == 0.5f) EXPECT_NEAR(FanArea(list.items[0]), 20000 * amount, 1);
        // For 0.1 and 0.8 only these bounds are checked, because the area does not follow the
        // amount there. A 36 degree wedge from the top middle would be a triangle of about 908
        // square pixels, not 2000.
        EXPECT_GT(FanArea(list.items[0]), 0);
        EXPECT_LT(FanArea(list.items[0]), 20000);
    }
    // Clockwise from the top: the first quarter lies right of the centre line.
    img->SetFillAmount(0.25f);
    DrawList list = Draw();
    // The centre line is at x = 960, where the sweep starts; the small slack is for rounding.
    for (auto& v : list.items[0].vertices) EXPECT_GE(v.position.x, 960 - 0.01f);
}

TEST_F(UiTest, FillAmountStaysWithinZeroAndOne) {
    Canvas* canvas = MakeCanvas();
    Image* img = Centered(&canvas->gameObject(), "Timer", {200, 100})->gameObject().AddComponent<Image>();
    img->type = ImageType::Filled;
    img->SetFillAmount(0.05f);
    // 0.05 - 0.1 is below zero and must be held at exactly 0, so the comparison needs no
    // tolerance.
    img->SetFillAmount(img->fillAmount() - 0.1f);  // a timer lowering it past the end
    EXPECT_EQ(img->fillAmount(), 0);
    // An empty fill gives no item instead of a quad without width, so items[0] must not be read in
    // this state.
    EXPECT_TRUE(Draw().items.empty());  // nothing left to draw
    img->SetFillAmount(3);
    EXPECT_EQ(img->fillAmount(), 1);
}

TEST_F(UiTest, ButtonTintsItsGraphicByState) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Centered(&canvas->gameObject(), "Button", {100, 100});
    // Added before the button, which picks up the image on its own object as its target without
    // being told.
    Image* img = rt->gameObject().AddComponent<Image>();
    img->color = {1, 0.5f, 1, 1};
    Button* button = rt->gameObject().AddComponent<Button>();
    EXPECT_EQ(button->targetGraphic.get(), img);

    EXPECT_EQ(Draw().items[0].color, (Color{1, 0.5f, 1, 1}));
    button->interactable = false;
    // Copied out, because the list returned by Draw is gone at the end of this statement.
    Color dim = Draw().items[0].color;
    EXPECT_LT(dim.a, 1);
    EXPECT_LT(dim.r, 1);
    button->SetEnabled(false);  // a disabled button no longer tints
    // The full colour returns, so tinting must leave the image's own colour recoverable.
    EXPECT_EQ(Draw().items[0].color, (Color{1, 0.5f, 1, 1}));
}

// ---------------------------------------------------------------- persistent calls

TEST_F(UiTest, PersistentCallsInvokeNamedOperations) {
    Canvas* canvas = MakeCanvas();
    GameObject* target = GameObject::Create("Menu");
    auto* probe = target->AddComponent<ClickProbe>();
    Button* button = Centered(&canvas->gameObject(), "Play", {100, 100})->gameObject().AddComponent<Button>();

    TestLoadContext ctx;
    // The calls are loaded by way of the type's field description, under the name "onClick"; in
    // code the same calls are reached as persistentCalls.
    const FieldInfo* field = Button::StaticType().FindField("onClick");
    ASSERT_NE(field, nullptr);
    // Covers the three argument forms: none, a number and a string, each going to an operation
    // with the matching parameter.
    field->load(*button, json::parse(R"([
        {"target": "Menu", "method": "Ping"},
        {"target": "Menu", "method": "Add", "argument": 3},
        {"target": "Menu", "method": "Say", "argument": "hello"}
    ])"),
                ctx);
    EXPECT_TRUE(ctx.errors.empty());

    int listened = 0;
    // The lambda holds references to locals of this test, so the button must not be clicked after
    // they go out of scope.
    button->onClick.AddListener(nullptr, [&] {
        ++listened;
        EXPECT_EQ(probe->pings, 1);  // persistent calls run first
    });
    button->Click();
    EXPECT_EQ(probe->pings, 1);
    EXPECT_EQ(probe->lastAmount, 3);
    EXPECT_EQ(probe->lastWord, "hello");
    EXPECT_EQ(listened, 1);

    button->interactable = false;
    // A button that is not interactable ignores even a click made from code, so the count stays at
    // 1.
    button->Click();
    EXPECT_EQ(probe->pings, 1);

    // The dump reads back as the same calls.
    json dumped = field->dump(*button);
    EXPECT_EQ(dumped[1]["method"], "Add");
    EXPECT_EQ(dumped[1]["argument"], 3);
    EXPECT_EQ(dumped[0]["target"], "Menu");
}

TEST_F(UiTest, BrokenPersistentCallsAreReported) {
    Canvas* canvas = MakeCanvas();
    // Gives the cases a real target with a real "Ping", so each one has a single thing wrong with
    // it.
    GameObject::Create("Menu")->AddComponent<ClickProbe>();
    Button* button = Centered(&canvas->gameObject(), "Play", {100, 100})->gameObject().AddComponent<Button>();
    const FieldInfo* field = Button::StaticType().FindField("onClick");

    struct BadCase {
        const char* json;
        // A path into the JSON: "/0/target" is the target of the first call, and an empty path is
        // the whole value, as when it is not a list.
        const char* where;
    };
    const BadCase bad[] = {
        {R"([{"target": "Nowhere", "method": "Ping"}])", "/0/target"},
        {R"([{"target": "Menu"}])", "/0/method"},
        {R"([{"target": "Menu", "method": "Ping", "argument": [1]}])", "/0/argument"},
        {R"(["Menu"])", "/0"},
        {R"({"target": "Menu"})", ""},
    };
    for (const BadCase& b : bad) {
        SCOPED_TRACE(b.json);
        TestLoadContext ctx;
        field->load(*button, json::parse(b.json), ctx);
        // A fresh context per case keeps the counts apart; one mistake must give one report,
        // without follow-up errors.
        ASSERT_EQ(ctx.errors.size(), 1u);
        // Takes the text before the first colon. With an empty path the colon comes first, so the
        // result is empty too.
        EXPECT_EQ(ctx.errors[0].substr(0, ctx.errors[0].find(':')), b.where);
    }

    // A call naming an operation nobody has is a warning at click time, not a crash.
    TestLoadContext ctx;
    field->load(*button, json::parse(R"([{"target": "Menu", "method": "Dance"}])"), ctx);
    // Starts capturing only after the load, so the single warning counted below comes from the
    // click.
    LogCapture log;
    button->Click();
    EXPECT_TRUE(log.Contains("Dance"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(UiTest, CopiedButtonsCallTheCopiedTarget) {
    Canvas* canvas = MakeCanvas();
    GameObject* popup = Centered(&canvas->gameObject(), "Popup", {400, 400})->owner();
    auto* probe = popup->AddComponent<ClickProbe>();
    Button* ok = Centered(popup, "Ok", {100, 50})->gameObject().AddComponent<Button>();
    // The call points at an object inside the tree about to be copied, which is the case where the
    // copy has to redirect it.
    ok->persistentCalls.push_back({popup, "Ping", {}});
    ok->onClick.AddListener(nullptr, [] {});  // listeners added in code are not copied

    GameObject* copy = GameObject::Instantiate(*popup, &canvas->gameObject());
    Button* copiedOk = copy->Find("Ok")->GetComponent<Button>();
    EXPECT_EQ(copiedOk->onClick.listenerCount(), 0u);
    // The copy's call must reach the copied popup. Had the pointer been carried over unchanged,
    // the original probe would count the click instead.
    copiedOk->Click();
    EXPECT_EQ(copy->GetComponent<ClickProbe>()->pings, 1);
    EXPECT_EQ(probe->pings, 0);
}
