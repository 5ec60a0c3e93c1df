// The character bar: opening and closing, scrolling, the gap that follows a
// dragged bar character, and taking characters back.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CameraController.h"
#include "core/ItemMover.h"
#include "items/characters/CharacterBarController.h"
#include "items/characters/CharacterManager.h"
#include "items/Interactable.h"
#include "platform/base/Log.h"
#include "platform/io/SceneLoader.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"
#include "support/CharacterFixture.h"

using engine::AudioEvent;
using engine::GameObject;
using engine::Vector3;
using game::CameraController;
using game::CharacterBarController;
using game::CharacterManager;
using game::ItemMover;

namespace {

constexpr float kEps = 1e-3f;
const char* const kClick = "sounds/ui/click.wav";

std::vector<std::string> Characters(int n) {
    static const char* names[] = {"A", "B", "C", "D", "E"};
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(CharacterFixture::CharacterJson(names[i], {0, 0, 0}));
    return out;
}

}  // namespace

class CharacterBarControllerTest : public CharacterFixture {
protected:
    CharacterBarController* Bar() { return CharacterBarController::instance.get(); }
    engine::Button* BarButton() { return Get<engine::Button>("Canvas/BarButton"); }
    GameObject* At(int point) {
        GameObject* p = Find("Bar/P" + std::to_string(point));
        return p->childCount() ? p->GetChild(0) : nullptr;
    }
};

TEST_F(CharacterBarControllerTest, TheButtonOpensTheBarAndItsCharactersBecomeDraggable) {
    LoadRoom(BarJson(3, Characters(2)));
    Step(0.85f);  // the first frame's close
    BarButton()->Click();
    Step(0.85f);

    EXPECT_TRUE(Bar()->isCharacterPanelOpen);
    EXPECT_FALSE(Bar()->isStopped());
    GameObject* a = At(0);
    EXPECT_TRUE(a->GetComponent<game::Interactable>()->isAllowToDrag);
    EXPECT_NEAR(a->localScale().x, 0.7f, kEps);
    EXPECT_NEAR(Find("Main Camera")->position().y, -Bar()->panelHeightWorld(), kEps) << "the camera slid down";
}

// Each row: what holds right after a phase begins ("during") and once its 0.8 s are over ("after").
TEST_F(CharacterBarControllerTest, OpenAndCloseStates) {
    LoadRoom(BarJson(3, Characters(2)));
    struct Phase {
        const char* name;
        bool tap;               // the phase starts with a tap on the button
        bool barActiveDuring;
        bool barActiveAfter;
        bool stopAfter;
        bool draggableAfter;
        float scaleAfter;
        size_t clicksAfter;     // click sounds so far
        const char* arrowDuring;  // the button's picture: the way the bar goes on the next press
        const char* arrowAfter;
    };
    const char* const up = "art/ui/bar_button.svg";
    const char* const down = "art/ui/bar_button_down.svg";
    const Phase phases[] = {
        {"first close (scene start)", false, true, false, true, false, 0.1f, 0, up, up},
        {"open", true, true, true, false, true, 0.7f, 1, up, down},
        {"close", true, true, false, true, false, 0.1f, 2, down, up},
        {"open again", true, true, true, false, true, 0.7f, 3, up, down},
    };
    auto arrow = [this] { return BarButton()->gameObject().GetComponent<engine::Image>()->sprite->path; };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.name);
        if (p.tap) {
            BarButton()->Click();
            StepFrames(1);
        }
        EXPECT_FALSE(BarButton()->interactable) << "no taps while the bar moves";
        EXPECT_TRUE(Bar()->isStopped());
        EXPECT_TRUE(CameraController::stop);
        EXPECT_EQ(Find("Bar")->activeSelf(), p.barActiveDuring);
        EXPECT_FALSE(At(0)->GetComponent<game::Interactable>()->isAllowToDrag) << "not yet draggable";
        const bool openBefore = Bar()->isCharacterPanelOpen;
        BarButton()->Click();  // ignored
        Step(0.4f);
        EXPECT_EQ(Bar()->isCharacterPanelOpen, openBefore);
        EXPECT_EQ(arrow(), p.arrowDuring);

        Step(0.45f);
        EXPECT_TRUE(BarButton()->interactable);
        EXPECT_FALSE(CameraController::stop);
        EXPECT_EQ(Find("Bar")->activeSelf(), p.barActiveAfter);
        EXPECT_EQ(Bar()->isStopped(), p.stopAfter);
        EXPECT_EQ(Bar()->isCharacterPanelOpen, p.barActiveAfter);
        GameObject* a = At(0);
        EXPECT_EQ(a->GetComponent<game::Interactable>()->isAllowToDrag, p.draggableAfter);
        EXPECT_EQ(a->GetComponent<engine::Collider2D>()->enabled(), p.draggableAfter);
        EXPECT_NEAR(a->localScale().x, p.scaleAfter, kEps);
        auto* manager = a->GetComponent<CharacterManager>();
        EXPECT_EQ(manager->arrayOfHands[0]->activeSelf(), p.barActiveAfter) << "hands on while open";
        EXPECT_EQ(Audio().Count(AudioEvent::Kind::OneShot, kClick), p.clicksAfter);
        StepFrames(1);
        EXPECT_EQ(arrow(), p.arrowAfter);
    }
}

TEST_F(CharacterBarControllerTest, FirstFramePutsTheBarBelowTheBackgroundOnTheBarLayer) {
    LoadRoom(BarJson(3, Characters(2)));
    const engine::Bounds b = Get<engine::SpriteRenderer>("Bar")->bounds();
    EXPECT_NEAR(b.max().y, -6, kEps) << "top edge maxHeightFromCenter below the camera";
    EXPECT_EQ(Get<engine::SpriteRenderer>("Bar")->sortingLayerName, "Character_Layer");
    for (auto* skin : At(1)->GetComponentsInChildren<engine::SpriteSkin>(false))
        EXPECT_EQ(skin->sortingLayerName, "Character_Layer");
    for (const auto& hand : At(1)->GetComponent<CharacterManager>()->arrayOfHands)
        EXPECT_FALSE(hand->GetComponent<engine::Collider2D>()->enabled()) << "nothing is dropped onto a bar character";
    EXPECT_TRUE(At(1)->GetComponent<CharacterManager>()->isInCharacterBar);
}

// The bar (19.2 units wide, scaled 2 in x: 38.4) in a window 21.33 wide
// scrolls between -8.53 and 8.53; dragging its empty part moves it one to one.
TEST_F(CharacterBarControllerTest, DraggingTheEmptyBarScrollsItWithinItsLimits) {
    struct Case {
        float dragX;
        float expectedX;
    };
    const float limit = 19.2f - 6.0f * 1920.0f / 1080.0f;
    for (const Case& c : {Case{2, 2}, Case{-3, -3}, Case{12, limit}, Case{-12, -limit}}) {
        SCOPED_TRACE(c.dragX);
        SetUp();
        std::string bar = BarJson(1, {});
        bar.insert(bar.find(R"("components")"), R"("scale": [2, 1, 1], )");
        LoadRoom(bar);
        OpenBar();
        EXPECT_NEAR(Bar()->maximumX(), limit, kEps);
        EXPECT_NEAR(Bar()->minimumX(), -limit, kEps);
        const Vector3 start{-4, -5.5f, 0};  // on the bar, off its standing point
        Press(start);
        EXPECT_TRUE(CameraController::stop) << "no panning while the bar scrolls";
        // Steps small enough that the finger stays on the moving bar.
        for (int i = 1; i <= 8; ++i) MoveTo(start + Vector3{c.dragX * static_cast<float>(i) / 8, 0, 0});
        Lift(start + Vector3{c.dragX, 0, 0});
        EXPECT_NEAR(Find("Bar")->localPosition().x, c.expectedX, kEps);
        Step(0.1f);
        EXPECT_FALSE(CameraController::stop);
        TearDown();
    }
    SetUp();
}

TEST_F(CharacterBarControllerTest, ScrollingOffStretchesTheBarToTheScreenWidth) {
    LoadRoom(BarJson(1, {}, R"("isScrollingOff": true)"));
    const engine::Bounds b = Get<engine::SpriteRenderer>("Bar")->bounds();
    EXPECT_NEAR(b.size().x, 2 * 6.0f * 1920.0f / 1080.0f, 1e-2f);
    EXPECT_NEAR(Bar()->minimumX(), 0, 1e-2f);
    EXPECT_NEAR(Bar()->maximumX(), 0, 1e-2f);
}

// Five points 2 apart at x -4, -2, 0, 2, 4. The character of point 1 dragged
// over point 3: the characters of points 2 and 3 step left, point 3 is free,
// and letting go there puts the character onto it.
TEST_F(CharacterBarControllerTest, DraggingABarCharacterAlongTheBarOpensAGapUnderIt) {
    LoadRoom(BarJson(5, Characters(5)));
    OpenBar();
    GameObject* b = At(1);
    GameObject* c = At(2);
    GameObject* d = At(3);

    const Vector3 over3 = Find("Bar/P3")->position();
    Press(b->position() + Vector3{0, kGrip, 0});
    MoveTo(over3 + Vector3{0, kGrip, 0});
    EXPECT_EQ(At(1), c);
    EXPECT_EQ(At(2), d);
    EXPECT_EQ(At(3), nullptr);
    Step(0.3f);
    EXPECT_NEAR(c->localPosition().x, 0, kEps) << "stepped onto its new point";

    Lift(over3 + Vector3{0, kGrip, 0});
    Step(0.1f);
    EXPECT_EQ(At(3), b);
    EXPECT_EQ(b->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(b->GetComponent<CharacterManager>()->isInCharacterBar);
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_FALSE(ItemMover::selectedItem);
}

TEST_F(CharacterBarControllerTest, AFullBarMakesNoGap) {
    LoadRoom(BarJson(2, Characters(2)) + ",\n" + CharacterJson("Guest", {0, 3, 0}));
    OpenBar();
    GameObject* a = At(0);
    GameObject* b = At(1);
    // A character from the room joins the open bar's touch: the touch did not
    // begin on the bar, so nothing shifts, and a full bar has no gap anyway.
    Press(Find("Guest")->position() + Vector3{0, kGrip, 0});
    MoveTo(Find("Bar/P0")->position() + Vector3{0, kGrip, 0});
    EXPECT_EQ(At(0), a);
    EXPECT_EQ(At(1), b);
}

// The validator warns about a room whose characters would not all find a free point in the bar
// (the room above: one of them would share a point), and is quiet when there is one for each.
TEST_F(CharacterBarControllerTest, ARoomWithMoreCharactersThanBarPointsIsWarnedAbout) {
    struct Case {
        int points;
        bool warned;
    };
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.points);
        engine::Engine::UnloadAllScenes();
        engine::LogCapture log;
        std::vector<std::string> errors;
        engine::SceneLoader::LoadSceneFromString(RoomJson(BarJson(c.points, Characters(2)) + ",\n" + CharacterJson("Guest", {0, 3, 0})),
                                                 "Room", &errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        const auto warning = std::find_if(log.lines.begin(), log.lines.end(), [](const engine::LogLine& l) {
            return l.level == engine::LogLevel::Warning && l.text.find("rule \"character bar points\"") != std::string::npos;
        });
        ASSERT_EQ(warning != log.lines.end(), c.warned);
        if (c.warned)
            EXPECT_NE(warning->text.find("Room: /objects/4: warning: the character bar has 2 standing points for the 3 "
                                         "characters of the room"),
                      std::string::npos)
                << warning->text;
    }
}

// A character from the room let go over the bar goes to the nearest FREE
// point (here P2, although P1 is nearer) and everything it held is reset.
TEST_F(CharacterBarControllerTest, RoomCharacterLetGoOverTheBarIsTakenBackAndItsItemsReset) {
    LoadRoom(BarJson(3, Characters(2)) + R"(,
        { "name": "Room1", "children": [
            { "name": "Floor", "tag": "Ground", "position": [0, -2],
              "components": [ { "type": "BoxCollider2D", "size": [40, 0.4] } ] },
            { "name": "Shelf", "position": [7, 2], "children": [ { "name": "Spot" } ] } ] },
        { "name": "Cup", "position": [7, 2],
          "components": [ { "type": "SpriteRenderer", "sprite": {"path": "art/kitchen/cup.svg", "pivot": [0.5, 0]} },
                          { "type": "BoxCollider2D", "size": [1, 0.9], "offset": [0, 0.45] },
                          { "type": "Interactable" } ] },
        )" + CharacterJson("Guest", {-6, -2, 0},
                           R"("overrides": [ { "path": "", "component": "CharacterManager", "fields": { "isInCharacterBar": false } } ])"));
    GameObject* guest = Find("Guest");
    GameObject* cup = Find("Cup");
    GameObject* hand = Find("Guest/SpriteMeshes/RightArm_2/PlacingObjectForRightHand/Point");
    OpenBar();
    cup->SetParent(hand);
    cup->SetLocalPosition({0, 0, 0});
    cup->GetComponent<game::Interactable>()->ChildOfPAO = true;

    // Let go over P1's character, between P1 (x 0) and P2 (x 2).
    DragTo(*guest, Find("Bar/P1")->position() + Vector3{0.6f, 0, 0});

    EXPECT_EQ(guest->parent(), Find("Bar/P2"));
    EXPECT_EQ(guest->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(guest->localScale(), (Vector3{0.7f, 0.7f, 1}));
    auto* manager = guest->GetComponent<CharacterManager>();
    EXPECT_TRUE(manager->isInCharacterBar);
    for (auto* skin : guest->GetComponentsInChildren<engine::SpriteSkin>(false))
        EXPECT_EQ(skin->sortingLayerName, "Character_Layer");
    EXPECT_EQ(cup->parent(), nullptr) << "the cup went back to where it started";
    EXPECT_NEAR(cup->position().x, 7, kEps);
    EXPECT_NEAR(cup->position().y, 2, kEps);
    for (const auto& handArea : manager->arrayOfHands)
        EXPECT_FALSE(handArea->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_TRUE(guest->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_FALSE(ItemMover::selectedItem);
    EXPECT_FALSE(CameraController::stop);
}

TEST_F(CharacterBarControllerTest, CharacterLetGoJustOutsideTheBarIsDroppedIntoTheRoom) {
    LoadRoom(BarJson(3, Characters(1)) + R"(,
        { "name": "Room1", "children": [
            { "name": "Floor", "tag": "Ground", "position": [0, -3.7],
              "components": [ { "type": "BoxCollider2D", "size": [40, 0.4] } ] } ] })");
    OpenBar();
    GameObject* a = At(0);
    const float barTop = Get<engine::SpriteRenderer>("Bar")->bounds().max().y;  // -3.8 when open
    DragTo(*a, {-4, barTop + 0.05f, 0});
    EXPECT_EQ(a->parent(), Find("Room1")) << "on the floor it overlaps, not in the bar";
    EXPECT_FALSE(a->GetComponent<CharacterManager>()->isInCharacterBar);
}

TEST_F(CharacterBarControllerTest, NearestFreeStandingPointCountsTakenPointsAsFarAway) {
    LoadRoom(BarJson(3, Characters(1)));
    GameObject* probe = Find("Bar/P0");  // on point 0 itself, which is taken
    EXPECT_EQ(Bar()->FindTheNearestChild_WithoutParent(probe), 1);
    At(0)->SetParent(nullptr);
    EXPECT_EQ(Bar()->FindTheNearestChild_WithoutParent(probe), 0);
}
