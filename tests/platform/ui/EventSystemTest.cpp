// Which element the pointer is on, clicks on release, and the selection the
// scene root consults before it lets a touch reach the world.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Records, in its Update, what the scene root would ask on a touch's first frame.
class TouchProbe : public Component {
    ENGINE_COMPONENT(TouchProbe)
public:
    std::vector<std::string> seen;
    // Notes one word for each touch, on the frame it begins. Either condition is enough for "ui":
    // the pointer is over an element, or an element is still selected from an earlier press.
    void Update() override {
        if (!Input::GetMouseButtonDown(0)) return;
        bool blocked = EventSystem::IsPointerOverGameObject() || EventSystem::currentSelectedGameObject();
        seen.push_back(blocked ? "ui" : "world");
    }
};
ENGINE_DEFINE_COMPONENT(TouchProbe)

class EventSystemTest : public EngineFixture {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = MakeCanvas("Canvas", 0);
    }
    static GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* go = GameObject::Create(name);
        // The order ranks whole canvases: everything on a higher one lies above everything on a
        // lower one.
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }
    // A 200 x 200 image centred at reference point (x, y) from the bottom-left
    // (the canvas is the screen at 1920 x 1080).
    static GameObject* Box(GameObject* parent, const std::string& name, float x, float y) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = {200, 200};
        // The anchors at {0, 0} measure from the parent's lower left corner, so that corner is
        // taken off the wanted point. It is found as the parent's centre minus half its size,
        // which holds only for parents of 200 x 200. A child wanted at (300, 300) in a box centred
        // there has its origin at (200, 200) and gets the position (100, 100).
        Vector2 parentOrigin;
        if (auto* prt = parent->GetComponent<RectTransform>()) parentOrigin = prt->ScreenRect().center() - Vector2{100, 100};
        rt->anchoredPosition = Vector2{x, y} - parentOrigin;
        go->AddComponent<Image>();
        return go;
    }
    Button* MakeButton(const std::string& name, float x, float y) {
        Button* b = Box(canvas, name, x, y)->AddComponent<Button>();
        // The listener keeps its own copy of the name, since the parameter is gone by the time a
        // click comes.
        b->onClick.AddListener(nullptr, [this, name] { clicks.push_back(name); });
        return b;
    }
    // Press, Move and Release each step a frame, so the event system handles one change before the
    // next arrives and a tap is spread over two frames.
    void Press(Vector2 p) {
        Input::FingerDown(0, p);
        StepFrames(1);
    }
    void Move(Vector2 p) {
        Input::FingerMove(0, p);
        StepFrames(1);
    }
    void Release(Vector2 p) {
        Input::FingerUp(0, p);
        StepFrames(1);
    }
    std::vector<std::string> clicks;
};

// Boxes are 200 wide, so one at kA spans 200 to 400 in x and one at kB spans 700 to 900. They do
// not overlap, and kNothing lies outside both.
const Vector2 kA{300, 300}, kB{800, 300}, kNothing{1500, 900};

std::vector<std::string> Names(const std::vector<GameObject*>& v) {
    std::vector<std::string> out;
    for (auto* g : v) out.push_back(g->name);
    return out;
}

}  // namespace

TEST_F(EventSystemTest, HelloWorld) {
    // A button gets its click when the press starts and ends on it.
    Button* play = MakeButton("Play", 300, 300);
    int clicked = 0;
    play->onClick.AddListener(nullptr, [&] { ++clicked; });

    Press(kA);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_TRUE(play->isPressed());
    EXPECT_EQ(clicked, 0);
    Release(kA);
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(play->isPressed());
}

// The order of hits is by canvas first (3, 0, -2), then later siblings before earlier ones and a
// child before its parent. Silent and Hidden come after Sibling and would be above it, but an
// image that is no raycast target and an inactive object are both passed over.
TEST_F(EventSystemTest, HitsTheTopmostRaycastTarget) {
    GameObject* back = Box(canvas, "Back", 300, 300);
    GameObject* child = Box(back, "Child", 300, 300);
    GameObject* sibling = Box(canvas, "Sibling", 300, 300);
    GameObject* silent = Box(canvas, "Silent", 300, 300);
    silent->GetComponent<Image>()->raycastTarget = false;
    GameObject* hidden = Box(canvas, "Hidden", 300, 300);
    hidden->SetActive(false);
    GameObject* label = Box(canvas, "Label", 800, 300);
    label->GetComponent<Image>()->SetEnabled(false);  // only its text catches
    label->AddComponent<Text>()->text = "hi";

    GameObject* overlay = MakeCanvas("Overlay", 3);
    GameObject* high = Box(overlay, "High", 300, 300);
    GameObject* under = MakeCanvas("Under", -2);
    Box(under, "Low", 300, 300);

    std::vector<GameObject*> hits;
    EventSystem::RaycastAll(kA, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"High", "Sibling", "Child", "Back", "Low"}));
    EXPECT_EQ(EventSystem::Raycast(kA), high);
    EXPECT_EQ(EventSystem::Raycast(kB), label);
    EXPECT_EQ(EventSystem::Raycast(kNothing), nullptr);

    // Takes the top layers away one at a time, so that each raycast has to find the next one in
    // the list above.
    overlay->SetActive(false);
    EXPECT_EQ(EventSystem::Raycast(kA), sibling);
    sibling->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(EventSystem::Raycast(kA), child);
    // Edges count as inside.
    EXPECT_EQ(EventSystem::Raycast({200, 200}), child);
    // The box begins at x = 200, so 199 is the first whole point outside it.
    EXPECT_EQ(EventSystem::Raycast({199, 200}), nullptr);
}

// One finger's way across the screen and the clicks it should give. A path needs at least its two
// ends; with just two points there is no move between them.
struct ClickCase {
    const char* name;
    std::vector<Vector2> path;  // press at the first, move through the middle, release at the last
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ClickFiresOnReleaseOverThePressedButtonOnly) {
    const ClickCase cases[] = {
        {"tap", {kA, kA}, {"A"}},
        {"press on A, release on B", {kA, kB}, {}},
        {"press on A, release on nothing", {kA, kNothing}, {}},
        {"press on nothing, release on A", {kNothing, kA}, {}},
        {"slide off A and back", {kA, kNothing, kA}, {"A"}},
        {"press on B, slide over A", {kB, kA, kA}, {}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row sets the fixture up again to get its own canvas and buttons. SetUp leaves
        // clicks alone, so the list is cleared separately.
        SetUp();
        clicks.clear();
        MakeButton("A", kA.x, kA.y);
        MakeButton("B", kB.x, kB.y);
        Press(c.path.front());
        // Written as i + 1 < size so that the last point is left for Release.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) Move(c.path[i]);
        Release(c.path.back());
        // Extra frames, so that a click arriving late would still be counted.
        StepFrames(2);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// interactable is read when the finger lifts; its value at the press does not matter. Turned on
// while held, the button clicks; turned off while held, it does not. clicks is never cleared here,
// so the last check expects the one "A" from the middle round.
TEST_F(EventSystemTest, OnlyInteractableAtReleaseCounts) {
    Button* a = MakeButton("A", kA.x, kA.y);
    a->interactable = false;
    Press(kA);
    Release(kA);
    EXPECT_TRUE(clicks.empty());

    Press(kA);
    a->interactable = true;  // made interactable while held
    Release(kA);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));

    Press(kA);
    a->interactable = false;  // a mini-game starting while the finger is down
    Release(kA);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

// The icon lies on top and takes the hit but has no Button of its own, so the press is handed up
// to the parent that has one.
TEST_F(EventSystemTest, PressOnAChildClicksItsButton) {
    Button* a = MakeButton("A", kA.x, kA.y);
    Box(&a->gameObject(), "Icon", kA.x, kA.y);
    EXPECT_EQ(EventSystem::Raycast(kA)->name, "Icon");
    Press(kA);
    Release(kA);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

// The button is selected while it is held and let go at the release. If it stayed selected, the
// probe would find a selection at the next touch and note "ui" even over empty space.
TEST_F(EventSystemTest, APlainButtonGivesTheSelectionBack) {
    Button* a = MakeButton("A", kA.x, kA.y);
    Press(kA);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &a->gameObject());
    Release(kA);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);

    // So the next touch on the world gets through.
    auto* probe = GameObject::Create("Root")->AddComponent<TouchProbe>();
    StepFrames(1);
    Press(kNothing);
    Release(kNothing);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"world"}));
}

// The second "ui" is the case to watch: the pointer is over nothing, but the button is still
// selected when the probe's Update runs. Clearing the selection earlier in that frame would let
// this touch through to the world.
TEST_F(EventSystemTest, AFocusButtonKeepsTheSelectionUntilAPressElsewhere) {
    Button* a = MakeButton("A", kA.x, kA.y);
    a->keepsFocus = true;
    auto* probe = GameObject::Create("Root")->AddComponent<TouchProbe>();
    StepFrames(1);

    Press(kA);
    Release(kA);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &a->gameObject());

    // The press that takes the focus away does not reach the world ...
    Press(kNothing);
    Release(kNothing);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    // ... the next one does.
    Press(kNothing);
    Release(kNothing);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"ui", "ui", "world"}));
}

// Each press goes somewhere else than the one before, so an answer left over from the previous
// frame would be wrong. After the first tap, a stale pointer position would turn "world" into
// "ui".
TEST_F(EventSystemTest, TheAnswerIsRightOnTheFrameTheTouchBegins) {
    MakeButton("A", kA.x, kA.y);
    auto* probe = GameObject::Create("Root")->AddComponent<TouchProbe>();
    StepFrames(1);
    Press(kA);
    Release(kA);
    Press(kNothing);
    Release(kNothing);
    Press(kA);
    Release(kA);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"ui", "world", "ui"}));
}

TEST_F(EventSystemTest, AnOverlayCoversTheInterface) {
    MakeButton("A", kA.x, kA.y);
    // The overlay covers everything left of x = 500, and so the button at x = 300. A raycast there
    // finds no element, yet the pointer still counts as over the interface, which keeps the touch
    // from both the button and the world.
    EventSystem::SetOverlayHitTest([](Vector2 p) { return p.x < 500; });
    EXPECT_EQ(EventSystem::Raycast(kA), nullptr);
    Input::Hover(kA);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Press(kA);
    Release(kA);
    EXPECT_TRUE(clicks.empty());
}
