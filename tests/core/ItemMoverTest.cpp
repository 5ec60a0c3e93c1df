// The drag controller: which item a touch picks, what the pick does to it, the
// drag (height clamp, scaling), the delayed release, and the flags it leaves.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "core/SoundManager.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/scene/Project.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/scene/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"
#include "platform/io/StateDump.h"
#include "support/EngineFixture.h"
#include "support/ItemFixture.h"

using namespace engine;
using game::CameraController;
using game::GameManager;
using game::Interactable;
using game::ItemMover;
using game::MainScript;
using game::PlacingObjectData;

namespace {

// An item whose drop only records what it saw; it clears the busy flag like
// every real drop unless told not to.
class ProbeItem : public Interactable {
    ENGINE_COMPONENT(ProbeItem)
public:
    int drops = 0;
    Vector3 droppedAt;        // where the item was when its drop ran
    bool heldAtDrop = true;   // ItemMover::selectedItem still set when the drop ran
    bool clearsStop = true;
    std::vector<std::string>* journal = nullptr;
    void InteractedWith() override {
        ++drops;
        droppedAt = gameObject().position();
        heldAtDrop = bool(ItemMover::selectedItem);
        if (journal) journal->push_back(gameObject().name + " drop");
        if (clearsStop) ItemMover::stop = false;
    }
};
ENGINE_DEFINE_COMPONENT(ProbeItem)

SpritePtr Square() {
    auto s = std::make_shared<Sprite>();
    s->path = "test/square.svg";
    s->pixelWidth = s->pixelHeight = 100;  // 1 x 1 unit
    return s;
}

// The height matters most here: 12 units become 1200 pixels, and half the height gives the room
// limit of 6.
SpritePtr Background(float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->path = "test/background.svg";
    s->pixelWidth = static_cast<int>(w * 100);
    s->pixelHeight = static_cast<int>(h * 100);
    return s;
}

// A room: camera at (0, 0, -10) with orthographic size 5 on 1920 x 1080
// (108 px per unit), a background 40 x 12 (so maxHeightFromCenter is 6), a
// sound manager and the drag controller searching "InteractableObject".
class ItemMoverTest : public EngineFixture {
protected:
    // The screen size is set before the room is built, because the conversion from world points to
    // touches depends on it. The recording backend is fetched again on each call, as several tests
    // rebuild the engine between rows.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1920, 1080);
        audio = RecordingAudioBackend::Current();
        BuildRoom();
    }
    // Kept apart from SetUp so that a test can build a second room in a new scene while the engine
    // and the shared statics live on.
    void BuildRoom() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();

        GameObject* rootObject = GameObject::Create("Room");
        // The background list has to be complete before the root is enabled, because enabling
        // computes the room height from it.
        rootObject->SetActive(false);
        GameObject* bg = GameObject::Create("Background");
        bg->AddComponent<SpriteRenderer>()->sprite = Background(40, 12);
        rootObject->AddComponent<MainScript>()->bgTransform.emplace_back(bg);
        rootObject->SetActive(true);

        GameObject* soundObject = GameObject::Create("SoundManager");
        // Configured while inactive, so the effect source is assigned and its automatic start is
        // switched off before the object comes alive.
        soundObject->SetActive(false);
        auto* effects = soundObject->AddComponent<AudioSource>();
        effects->playOnAwake = false;
        soundObject->AddComponent<game::SoundManager>()->effectSource = effects;
        soundObject->SetActive(true);

        GameObject* moverObject = GameObject::Create("ItemMover");
        moverObject->SetActive(false);
        mover = moverObject->AddComponent<ItemMover>();
        // The layer mask decides which colliders a touch can find, so it is set before the
        // controller becomes active.
        mover->interactableLayer = Project::GetMask({"InteractableObject"});
        moverObject->SetActive(true);
        // During this frame the controller copies the room height into screenMaxHeight. A test
        // that wants another height has to write it after this point.
        StepFrames(1);
    }

    // An item at `position` with a 1 x 1 box collider and one picture per order
    // (the first on the item's object, the others on children "Picture1"...).
    ProbeItem* MakeItem(const std::string& name, Vector3 position, std::vector<int> orders = {0, 1},
                        GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetActive(false);
        go->SetPosition(position);
        for (size_t i = 0; i < orders.size(); ++i) {
            GameObject* holder = i == 0 ? go : GameObject::Create("Picture" + std::to_string(i), go);
            auto* sr = holder->AddComponent<SpriteRenderer>();
            sr->sprite = Square();
            sr->sortingOrder = orders[i];
        }
        go->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        auto* item = go->AddComponent<ProbeItem>();
        item->journal = &journal;
        go->SetActive(true);
        StepFrames(1);
        return item;
    }

    // Uses the camera's present position, so tests can name touches in world units even after
    // moving the camera. With the camera at x = 0, world x = 2 becomes 960 + 2 * 108 = 1176
    // pixels.
    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Press(Vector3 world) {
        Input::FingerDown(0, ScreenOf(world));
        StepFrames(1);
    }
    void MoveTo(Vector3 world) {
        Input::FingerMove(0, ScreenOf(world));
        StepFrames(1);
    }
    // The finger leaves; the frame of the release runs.
    void Lift(Vector3 world) {
        // One frame is shorter than the 0.05 s release wait. The drop is therefore still pending
        // on return, and a test has to step further to see it.
        Input::FingerUp(0, ScreenOf(world));
        StepFrames(1);
    }
    void Tap(Vector3 world) {
        Press(world);
        Lift(world);
    }
    // Null means that no living object is held.
    static GameObject* Held() { return ItemMover::selectedItem.get(); }

    Camera* camera = nullptr;
    // The room's objects belong to the scene. These pointers are replaced by BuildRoom and must
    // not be kept across a rebuild.
    ItemMover* mover = nullptr;
    RecordingAudioBackend* audio = nullptr;
    // Not emptied by SetUp, so a test that rebuilds the room in a loop would still find the
    // entries of earlier rounds.
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(ItemMoverTest, HelloWorld) {
    // A touch on an item picks it up, the finger carries it, and 0.05 s after
    // the finger leaves the item's own drop logic runs.
    ProbeItem* cup = MakeItem("Cup", {2, -1, 0});
    // The press is on the item's centre, which makes the offset between finger and item zero. The
    // positions checked after the move are then those of the finger itself.
    Press({2, -1, 0});
    EXPECT_EQ(Held(), &cup->gameObject());
    EXPECT_TRUE(ItemMover::stop);
    EXPECT_TRUE(CameraController::stop);

    MoveTo({4, -1.5f, 0});
    EXPECT_NEAR(cup->gameObject().position().x, 4, 1e-3f);
    EXPECT_NEAR(cup->gameObject().position().y, -1.5f, 1e-3f);

    Lift({4, -1.5f, 0});
    EXPECT_EQ(cup->drops, 0) << "not in the frame of the release";
    // Together with the frame of the release this takes the clock past the wait, so the drop has
    // run exactly once by now.
    Step(0.05f);
    EXPECT_EQ(cup->drops, 1);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_FALSE(CameraController::stop);
    EXPECT_FALSE(ItemMover::stop) << "cleared by the drop";
}

TEST_F(ItemMoverTest, PickOrder) {
    // Small fingers miss: with no item under the finger, a press up to 0.25 units
    // outside an item's collider picks it (a 1.1-unit item is a 1.6-unit target,
    // 0.9 cm on a phone). On an item, that item; beside two, the nearer one.
    struct Item {
        std::vector<int> orders;
        bool draggable = true;
        float x = 0;  // a 1 x 1 box centred at (1 + x, 1)
    };
    struct Case {
        const char* name;
        std::vector<Item> items;  // created in this order: the query order
        int picked;               // index into items, -1 for none
        float fingerX = 0;        // the press at (1 + fingerX, 1)
    };
    const Case cases[] = {
        {"the higher pick score wins", {{{0, 3}}, {{0, 5}}}, 1},
        {"the higher pick score wins, whatever the query order", {{{0, 5}}, {{0, 3}}}, 0},
        {"equal scores: the first collider in query order", {{{0, 4}}, {{0, 4}}}, 0},
        {"an item that may not be dragged is never picked; the one below is", {{{0, 9}, false}, {{0, 2}}}, 1},
        {"a lone item that may not be dragged: nothing", {{{0, 9}, false}}, -1},
        {"a score of -100 never wins", {{{-100}}}, -1},
        {"a score just above -100 does", {{{-101}}, {{-99}}}, 1},
        {"0.2 beside the edge", {{{0, 1}}}, 0, 0.7f},
        {"0.2 beside the edge, on the other side", {{{0, 1}}}, 0, -0.7f},
        {"0.3 beside the edge is too far", {{{0, 1}}}, -1, 0.8f},
        {"on an item, it wins over a neighbour drawn above it within reach", {{{0, 1}}, {{0, 5}, true, 1.2f}}, 0, 0.45f},
        {"beside two, the nearer wins whatever their scores", {{{0, 5}}, {{0, 1}, true, 1.4f}}, 1, 0.72f},
        {"an item that may not be dragged is not reached for", {{{0, 1}, false}}, -1, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::vector<ProbeItem*> made;
        for (size_t i = 0; i < c.items.size(); ++i) {
            ProbeItem* item = MakeItem("Item" + std::to_string(i), {1 + c.items[i].x, 1, 0}, c.items[i].orders);
            item->isAllowToDrag = c.items[i].draggable;
            made.push_back(item);
        }
        Press({1 + c.fingerX, 1, 0});
        GameObject* expected = c.picked < 0 ? nullptr : &made[static_cast<size_t>(c.picked)]->gameObject();
        EXPECT_EQ(Held(), expected);
        EXPECT_EQ(ItemMover::stop, expected != nullptr);
        EXPECT_EQ(CameraController::stop, expected != nullptr);
    }
}

TEST_F(ItemMoverTest, APressOnAnItemWhileTheLastOneSettlesDoesNotPanTheRoom) {
    // The child lets go of the cup and at once reaches for the plate: while the cup
    // settles no new item is picked, but the finger on the plate must not drag the
    // room along either. A press on empty floor meanwhile still pans.
    struct Case {
        const char* name;
        Vector3 press;
        bool pans;
    };
    const Case cases[] = {
        {"a press on a draggable item", {3, 0, 0}, false},
        {"a press just beside it, within reach", {3.7f, 0, 0}, false},
        {"a press on empty floor", {-3, 2, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* pan = camera->gameObject().AddComponent<CameraController>();
        StepFrames(1);
        ProbeItem* cup = MakeItem("Cup", {0, 0, 0});
        ProbeItem* plate = MakeItem("Plate", {3, 0, 0});
        cup->clearsStop = false;  // its drop takes a while to settle
        Press({0, 0, 0});
        Lift({0, 0, 0});
        Step(0.05f);
        ASSERT_EQ(cup->drops, 1);
        ASSERT_TRUE(ItemMover::stop) << "the cup is settling";

        Press(c.press);
        MoveTo(c.press + Vector3{-2, 0, 0});
        EXPECT_EQ(Held(), nullptr) << "a settling item still blocks a new pick";
        EXPECT_EQ(pan->onTouchMove && camera->gameObject().position().x != 0, c.pans);
        ItemMover::stop = false;  // the cup has settled, the finger is still down
        MoveTo(c.press + Vector3{-3, 0, 0});
        EXPECT_EQ(camera->gameObject().position().x != 0, c.pans);
        Lift(c.press + Vector3{-3, 0, 0});
        Step(0.05f);
        EXPECT_FALSE(CameraController::stop);
        EXPECT_EQ(plate->drops, 0);
    }
}

TEST_F(ItemMoverTest, TouchesThatPickNothing) {
    struct Case {
        const char* name;
        std::function<void()> before;
        bool cameraStops = false;  // the press on the cup keeps the room from panning
    };
    const Case cases[] = {
        {"a prompt holds the screen", [] { GameManager::Instance().ForUI = true; }},
        {"a mini-game runs", [] { GameManager::Instance().ForMiniGame = true; }},
        {"a drop is still being resolved", [] { ItemMover::stop = true; }, true},
        {"the drag controller is disabled", [this] { mover->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ProbeItem* cup = MakeItem("Cup", {0, 0, 0});
        c.before();
        bool stopBefore = ItemMover::stop;
        Press({0, 0, 0});
        EXPECT_EQ(Held(), nullptr);
        EXPECT_EQ(CameraController::stop, c.cameraStops);
        // Its moves move nothing, its end does no harm.
        MoveTo({3, 0, 0});
        Lift({3, 0, 0});
        Step(0.1f);
        EXPECT_EQ(cup->gameObject().position().x, 0);
        EXPECT_EQ(cup->drops, 0);
        EXPECT_EQ(ItemMover::stop, stopBefore);
        GameManager::ResetForTests();
    }
}

TEST_F(ItemMoverTest, AnItemIsAlreadyHeld) {
    // The first touch is cancelled, so the cup is still held when the next one begins on the plate.
    ProbeItem* cup = MakeItem("Cup", {0, 0, 0});
    ProbeItem* plate = MakeItem("Plate", {3, 0, 0});
    Press({0, 0, 0});
    Input::FingerCancel(0);
    StepFrames(1);
    // With the flag cleared, the item still held is the one thing left that can refuse the pick of
    // the plate.
    ItemMover::stop = false;  // even with the busy flag cleared by someone else
    Press({3, 0, 0});
    EXPECT_EQ(Held(), &cup->gameObject());
    // The finger lifts over the plate, yet the drop goes to the held cup. A release acts on the
    // selection, not on what lies under the finger.
    Lift({3, 0, 0});
    Step(0.05f);
    EXPECT_EQ(plate->drops, 0);
    EXPECT_EQ(cup->drops, 1);
}

TEST_F(ItemMoverTest, PickLiftsTheItemOutOfItsPlace) {
    GameObject* point = GameObject::Create("Point");
    point->SetPosition({-2, 1, 0});
    point->SetLocalScale({2, 2, 2});
    ProbeItem* doll = MakeItem("Doll", {-2, 1, 0}, {3, 5, 7}, point);
    GameObject& go = doll->gameObject();
    doll->ChildOfPAO = true;
    doll->originalScale = {0.5f, 0.5f, 0.5f};
    doll->originalRotation = Quaternion::Euler(0, 0, 30);
    go.Find("Picture2")->SetActive(false);  // an inactive picture keeps its layer
    auto* skinObject = GameObject::Create("Body", &go);
    auto* skin = skinObject->AddComponent<SpriteSkin>();
    skin->sprite = Square();
    skin->sortingOrder = 4;
    // A placing area the doll carries, past its first frame.
    GameObject* lap = GameObject::Create("Lap", &go);
    lap->SetActive(false);
    lap->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    auto* lapArea = lap->AddComponent<PlacingObjectData>();
    lap->SetActive(true);
    StepFrames(1);
    ASSERT_TRUE(lapArea->myCollider2D);
    int touchDowns = 0;
    doll->SubscribeOnTouchDown(nullptr, [&] { ++touchDowns; });
    doll->tappingSound = AudioClip::Generated("squeak", 0.5f);

    Press({-2, 1, 0});
    ASSERT_EQ(Held(), &go);
    EXPECT_EQ(go.parent(), nullptr);
    EXPECT_NEAR(go.position().x, -2, 1e-4f) << "keeps its world position";
    EXPECT_NEAR(go.position().y, 1, 1e-4f);
    EXPECT_EQ(go.localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_NEAR(go.localEulerAngles().z, 30, 1e-3f);
    EXPECT_NEAR(ItemMover::previousPosition.x, -2, 1e-4f);
    EXPECT_NEAR(ItemMover::previousPosition.y, 1, 1e-4f);
    EXPECT_FALSE(doll->ChildOfPAO);
    EXPECT_EQ(touchDowns, 1);
    EXPECT_FALSE(lapArea->myCollider2D->enabled()) << "nothing may be dropped onto the held doll";

    auto* own = go.GetComponent<SpriteRenderer>();
    auto* first = go.Find("Picture1")->GetComponent<SpriteRenderer>();
    auto* hidden = go.Find("Picture2")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(own->sortingLayerName, "Drag_Layer");
    EXPECT_EQ(first->sortingLayerName, "Drag_Layer");
    EXPECT_EQ(skin->sortingLayerName, "Drag_Layer");
    EXPECT_EQ(hidden->sortingLayerName, "Default");
    EXPECT_EQ(own->sortingOrder, 3) << "orders unchanged";
    EXPECT_EQ(first->sortingOrder, 5);
    EXPECT_EQ(skin->sortingOrder, 4);
    StepFrames(1);
    EXPECT_EQ(audio->Count(AudioEvent::Kind::OneShot, "squeak"), 1u);
}

TEST_F(ItemMoverTest, PickRestartsTheFirstClipUnlessTheItemSaysNo) {
    // Idle stands first in the list and is therefore the clip a restart leads to.
    auto controller = AnimatorController::FromJson(json::parse(R"({"states": [
        {"clip": {"name": "Idle", "length": 1}}, {"clip": {"name": "Sit", "length": 1}}]})"),
                                                   "test/doll.json");
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "allowed" : "not allowed");
        TearDown();
        SetUp();
        ProbeItem* doll = MakeItem("Doll", {0, 0, 0});
        auto* animator = doll->gameObject().AddComponent<Animator>();
        animator->controller = controller;
        StepFrames(1);
        // The animator is moved off the first state before the press, so finding Idle afterwards
        // can only be the work of the pick.
        animator->Play("Sit");
        doll->isAllowToChangeAnimation = allow;
        Press({0, 0, 0});
        EXPECT_EQ(animator->currentStateName(), allow ? "Idle" : "Sit");
    }
}

TEST_F(ItemMoverTest, DragFollowsTheFingerWithinTheRoomHeight) {
    // The camera is off centre so that limits measured from world zero would fail. With the camera
    // at y = 1 and a room half height of 6, they lie at -5 and 7.
    camera->gameObject().SetPosition({5, 1, -10});
    ProbeItem* kite = MakeItem("Kite", {5, 1, 0});
    kite->gameObject().SetLocalScale({1, 1, 1});
    // Scaling depends on the height, so it is switched off to leave the position as the one thing
    // that changes.
    mover->isScalingEffectUse = false;
    // The offset is (5, 1) - (5.2, 1.1) = (-0.2, -0.1). It is added to each later finger position,
    // so a finger at (7, 2) puts the item at (6.8, 1.9).
    Press({5.2f, 1.1f, 0});  // the finger a little off the item's centre: the offset is kept
    struct Case {
        Vector3 finger;
        Vector2 expected;
    };
    const Case cases[] = {
        {{7, 2, 0}, {6.8f, 1.9f}},
        {{9, 5.9f, 0}, {8.8f, 5.8f}},  // the top of the screen is still inside camera y + 6
    };
    for (const Case& c : cases) {
        MoveTo(c.finger);
        EXPECT_NEAR(kite->gameObject().position().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(kite->gameObject().position().y, c.expected.y, 1e-3f);
    }
    // The finger cannot leave the screen, so the clamp shows with a room lower
    // than the view: half height 1 puts the limits at camera y +- 1.
    mover->screenMaxHeight = 1;
    // The finger asks for y = 5 - 0.1 = 4.9, and the limit 1 + 1 = 2 holds it. The x of -3.2 goes
    // through, so the clamp applies to the height alone.
    MoveTo({-3, 5, 0});
    EXPECT_NEAR(kite->gameObject().position().y, 2, 1e-3f);
    EXPECT_NEAR(kite->gameObject().position().x, -3.2f, 1e-3f);
    // Here the target is -4.1 and the lower limit 1 - 1 = 0.
    MoveTo({-3, -4, 0});
    EXPECT_NEAR(kite->gameObject().position().y, 0, 1e-3f);
    // Dragging keeps using the controller's own copy of the height. A change of the room's value
    // does not reach a controller that has already started.
    EXPECT_EQ(mover->screenMaxHeight, 1);
    EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 6) << "the controller took it on its first frame";
}

TEST_F(ItemMoverTest, ScaleFollowsTheHeightAndReplacesTheItemsOwn) {
    ProbeItem* ball = MakeItem("Ball", {0, 0.5f, 0});
    // The pick gives the ball its own scale of 3, which is far from any value in the table. The
    // first move has to replace it.
    ball->originalScale = {3, 3, 3};
    Press({0, 0.5f, 0});
    struct Case {
        float y, scale;
    };
    // At y = 0 and above the scale is 0.4, at -2 and below it is 1. In between it grows by 0.3 per
    // unit downwards: y = -0.5 gives 0.4 + 0.5 * 0.3 = 0.55.
    const Case cases[] = {{2, 0.4f}, {0, 0.4f}, {-0.5f, 0.55f}, {-1, 0.7f}, {-2, 1.0f}, {-3.5f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        MoveTo({0, c.y, 0});
        EXPECT_NEAR(ball->gameObject().localScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(ball->gameObject().localScale().y, c.scale, 1e-4f);
        EXPECT_NEAR(ball->gameObject().localScale().z, c.scale, 1e-4f);
    }
    GameObject* other = GameObject::Create("Other");
    other->SetPosition({0, -1, 0});
    // This object is not held. The method works from the position of whatever object it is given,
    // so y = -1 gives 0.7.
    mover->ChangeMyScaleAccordingToWorld(other);
    EXPECT_NEAR(other->localScale().x, 0.7f, 1e-4f);
    mover->isScalingEffectUse = false;
    // At this height scaling would give 1.0, so the 0.7 that remains shows that the call did
    // nothing.
    other->SetPosition({0, -2, 0});
    mover->ChangeMyScaleAccordingToWorld(other);
    EXPECT_NEAR(other->localScale().x, 0.7f, 1e-4f) << "scaling off: left alone";
    MoveTo({0, -2, 0});
    EXPECT_NEAR(ball->gameObject().localScale().x, 1.0f, 1e-4f) << "scaling off: the drag keeps the last scale";
}

TEST_F(ItemMoverTest, ReleaseRunsTheDropAfterTheWaitWithTheItemLetGo) {
    ProbeItem* cup = MakeItem("Cup", {0, 0, 0});
    // Without this the probe would clear the busy flag itself and hide what the controller leaves
    // behind.
    cup->clearsStop = false;
    cup->SubscribeOnTouchEnded(nullptr, [&] { journal.push_back("end action"); });
    Press({0, 0, 0});
    Lift({0, 0, 0});
    StepFrames(1);
    EXPECT_EQ(cup->drops, 0) << "one frame after the release is still inside 0.05 s";
    EXPECT_EQ(Held(), &cup->gameObject());
    Step(0.05f);
    // The touch-end handlers run before the item's own drop. A handler can therefore still act on
    // the item before the drop logic moves it.
    EXPECT_EQ(journal, (std::vector<std::string>{"end action", "Cup drop"}));
    EXPECT_FALSE(cup->heldAtDrop) << "selectedItem is cleared before the drop runs";
    EXPECT_FALSE(CameraController::stop);
    EXPECT_TRUE(ItemMover::stop) << "the controller leaves the busy flag to the drop";
    // The cup still lies under the finger and nothing is held any more, so the busy flag alone
    // refuses this pick.
    Press({0, 0, 0});
    EXPECT_EQ(Held(), nullptr) << "no pick until the drop has finished";
}

TEST_F(ItemMoverTest, AFlickIsLetGoWhereTheFingerLeft) {
    // A quick flick: the finger's last move and its lift reach the game in the
    // same frame. The item is dropped where the finger was let go.
    struct Case {
        const char* name;
        std::function<void(Vector2)> lift;  // the last move and the lift, queued for one frame
    };
    const Case cases[] = {
        {"the last move and the lift in one frame",
         [](Vector2 at) {
             Input::FingerMove(0, at);
             Input::FingerUp(0, at);
         }},
        {"a lift away from the last move", [](Vector2 at) { Input::FingerUp(0, at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ProbeItem* banana = MakeItem("Banana", {-3, -2, 0});
        Press({-3, -2, 0});
        MoveTo({-2, -2, 0});
        c.lift(ScreenOf({3.4f, -1, 0}));
        StepFrames(1);
        Step(0.05f);
        ASSERT_EQ(banana->drops, 1);
        EXPECT_NEAR(banana->droppedAt.x, 3.4f, 1e-3f);
        EXPECT_NEAR(banana->droppedAt.y, -1, 1e-3f);
    }
}

TEST_F(ItemMoverTest, DuringTheWaitTheItemIsStillHeld) {
    ProbeItem* cup = MakeItem("Cup", {0, 0, 0});
    ProbeItem* plate = MakeItem("Plate", {3, 0, 0});
    Press({0, 0, 0});
    Lift({0, 0, 0});
    // A quick second touch inside the 0.05 s: it picks nothing, its moves carry the cup.
    Input::FingerDown(0, ScreenOf({3, 0, 0}));
    StepFrames(1);
    EXPECT_EQ(Held(), &cup->gameObject());
    // The cup was picked at its centre, so its offset is zero and it follows to x = 2. An offset
    // taken anew from the second touch would be 0 - 3 and leave it at -1.
    Input::FingerMove(0, ScreenOf({2, -1, 0}));
    StepFrames(1);
    EXPECT_NEAR(cup->gameObject().position().x, 2, 1e-3f) << "with the offset of the cup's own pick";
    // The wait belongs to the first release. The drop runs on time although the second finger is
    // still down.
    Step(0.05f);
    EXPECT_EQ(cup->drops, 1);
    EXPECT_EQ(plate->drops, 0);
    EXPECT_EQ(Held(), nullptr);
}

TEST_F(ItemMoverTest, ATouchThatEndsWithNothingHeldStillFreesTheCamera) {
    CameraController::stop = true;  // a prop took this touch
    // Nothing lies at this point, so the touch picks nothing and its release has just the camera
    // flag to deal with.
    Tap({7, 4, 0});
    EXPECT_TRUE(CameraController::stop) << "not before the wait";
    Step(0.05f);
    EXPECT_FALSE(CameraController::stop);
}

TEST_F(ItemMoverTest, ACancelledTouchLeavesTheItemHeldUntilTheNextTouchEnds) {
    ProbeItem* cup = MakeItem("Cup", {0, 0, 0});
    Press({0, 0, 0});
    Input::FingerCancel(0);
    StepFrames(1);
    // Four times the release wait. A cancelled touch starts no release, so the cup stays held
    // however much time passes.
    Step(0.2f);
    EXPECT_EQ(Held(), &cup->gameObject());
    EXPECT_EQ(cup->drops, 0);
    EXPECT_TRUE(CameraController::stop);

    // This press lands on an empty spot and leaves the selection as it is. The offset of the first
    // pick, zero, still applies, so the cup follows to exactly x = 5.
    Press({4, 2, 0});
    MoveTo({5, 2, 0});
    EXPECT_NEAR(cup->gameObject().position().x, 5, 1e-3f) << "moves of the next touch move it";
    Lift({5, 2, 0});
    Step(0.05f);
    EXPECT_EQ(cup->drops, 1);
    EXPECT_FALSE(CameraController::stop);
}

TEST_F(ItemMoverTest, AHeldItemThatIsDestroyedLeavesNothingFrozen) {
    struct Case {
        const char* name;
        // The two moments take different paths: in one the release finds the item already gone, in
        // the other the item vanishes while the release is waiting.
        bool beforeRelease;  // destroyed while held, or during the wait after the release
    };
    const Case cases[] = {{"destroyed while held", true}, {"destroyed during the wait", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ProbeItem* cup = MakeItem("Cup", {0, 0, 0});
        // A second item is needed to show that picking works again, since the cup no longer
        // exists.
        MakeItem("Plate", {3, 0, 0});
        Press({0, 0, 0});
        if (c.beforeRelease) {
            GameObject::Destroy(&cup->gameObject());
            // The item is gone after this frame while the finger is still down, so the release
            // begins without an item.
            StepFrames(1);
        }
        Lift({0, 0, 0});
        // Destroyed after the frame of the release, so the wait was started with a living item.
        if (!c.beforeRelease) GameObject::Destroy(&cup->gameObject());
        Step(0.05f);
        EXPECT_FALSE(ItemMover::selectedItem.WasSet());
        // Normally the item's drop clears the busy flag. A destroyed item cannot do that, so the
        // controller has to, or no item could be picked up again.
        EXPECT_FALSE(ItemMover::stop);
        EXPECT_FALSE(CameraController::stop);
        Press({3, 0, 0});
        ASSERT_NE(Held(), nullptr) << "the next item can be picked up";
        EXPECT_EQ(Held()->name, "Plate");
    }
}

TEST_F(ItemMoverTest, AHeldItemLostWithAnUnendedTouchDoesNotBlockTheNextPick) {
    // The touch holding the cup is cancelled, then the cup is reset away.
    ProbeItem* cup = MakeItem("Cup", {0, 0, 0});
    MakeItem("Plate", {3, 0, 0});
    Press({0, 0, 0});
    Input::FingerCancel(0);
    StepFrames(1);
    GameObject::Destroy(&cup->gameObject());
    StepFrames(1);
    // No touch has ended since the cup was picked, so no release has tidied up. The pick itself
    // has to get past the lost item and the busy flag it left.
    Press({3, 0, 0});
    ASSERT_NE(Held(), nullptr);
    EXPECT_EQ(Held()->name, "Plate");
}

TEST_F(ItemMoverTest, ASceneChangeWhileAnItemIsHeldOrReleasedLeavesTheNextRoomFree) {
    for (bool released : {false, true}) {
        SCOPED_TRACE(released ? "during the wait" : "while held");
        TearDown();
        SetUp();
        MakeItem("Cup", {0, 0, 0});
        Press({0, 0, 0});
        // A lifted finger starts the wait, a cancelled one leaves the item held without any wait.
        // Both go straight to Input, so the one frame below is the only time that passes.
        if (released) Input::FingerUp(0, ScreenOf({0, 0, 0}));
        else Input::FingerCancel(0);
        StepFrames(1);  // the old room goes away at the end of this frame, the wait not over
        // The selection and the flags are statics and do not go away with the scene's objects.
        // Unless the old controller lets go on its way out, the next room would start frozen.
        Engine::UnloadAllScenes();
        Engine::AddScene(std::make_unique<Scene>("Next"))->GoLive();
        BuildRoom();
        MakeItem("Ball", {1, 1, 0});
        // Checked before the first touch, so a press cannot be what cleared the flags.
        EXPECT_FALSE(ItemMover::stop);
        EXPECT_FALSE(CameraController::stop);
        Press({1, 1, 0});
        ASSERT_NE(Held(), nullptr);
        EXPECT_EQ(Held()->name, "Ball");
    }
}

TEST_F(ItemMoverTest, AControllerSwitchedOffDuringTheWaitStillLetsGo) {
    ProbeItem* cup = MakeItem("Cup", {0, 0, 0});
    Press({0, 0, 0});
    Lift({0, 0, 0});
    mover->gameObject().SetActive(false);  // its timed release stops with it
    // No time has passed since the object was switched off, so the drop runs inside that call and
    // does not wait for another frame.
    EXPECT_EQ(cup->drops, 1);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_FALSE(CameraController::stop);
    // Goes beyond the original wait, in case the timed release were still running and dropped the
    // cup a second time.
    Step(0.1f);
    EXPECT_EQ(cup->drops, 1) << "once only";
}

TEST_F(ItemMoverTest, StatesDumpShowsTheSharedStatics) {
    MakeItem("Cup", {0, 0, 0});
    Press({0, 0, 0});
    nlohmann::json statics = StateDump::Capture()["statics"]["ItemMover"];
    // A dump holds plain values, so the held object appears under its name.
    EXPECT_EQ(statics["selectedItem"], "Cup");
    EXPECT_EQ(statics["stop"], true);
    EXPECT_EQ(ItemMover::instance.get(), mover);
}

// ---- with the real drop ----

namespace {

// The shared item room plus a camera at (0, 0, -10) and the drag controller.
class ItemMoverDropTest : public ItemFixture {
protected:
    // The base SetUp comes first because it provides the scene. The camera and the controller are
    // added as its roots before GoLive, together with the items a test makes.
    void SetUp() override {
        ItemFixture::SetUp();
        Screen::SetSize(1920, 1080);
        GameObject* cam = scene->CreateRoot("Main Camera");
        cam->tag = "MainCamera";
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        mover = scene->CreateRoot("ItemMover")->AddComponent<ItemMover>();
    }
    // The height is written after the scene goes live, because a starting controller takes the
    // room's own value. Tests here use this instead of GoLive, or the drag would be clamped to a
    // height that was not measured.
    void GoLiveWithRoomHeight() {
        GoLive();
        mover->screenMaxHeight = 6;  // the fixture's background has no picture to measure
    }
    // A phase other than Began or Moved lifts the finger, so Ended is what tests pass for a
    // release. The world point is converted with the camera of the moment, and one frame runs per
    // call.
    void Touch(TouchPhase phase, Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        if (phase == TouchPhase::Began) Input::FingerDown(0, {s.x, s.y});
        else if (phase == TouchPhase::Moved) Input::FingerMove(0, {s.x, s.y});
        else Input::FingerUp(0, {s.x, s.y});
        StepFrames(1);
    }
    Camera* camera = nullptr;
    ItemMover* mover = nullptr;
};

}  // namespace

TEST_F(ItemMoverDropTest, AnItemCarriedToTheTableLandsOnItsNearestPoint) {
    // The two orders differ by 1, so the check after the drop can show that the pictures keep
    // their order relative to each other.
    Interactable* mug = MakeItem("Mug", {-3, 1, 0}, {0, 1});
    GoLiveWithRoomHeight();
    Touch(TouchPhase::Began, {-3, 1, 0});
    ASSERT_EQ(ItemMover::selectedItem.get(), &mug->gameObject());
    EXPECT_EQ(Layer(mug), "Drag_Layer");
    Touch(TouchPhase::Moved, {-5.9f, -2, 0});
    Touch(TouchPhase::Ended, {-5.9f, -2, 0});
    // Ends the release wait and starts the real drop. That drop takes time, so the item is let go
    // here while the busy flag stays set.
    Step(0.05f);
    EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
    EXPECT_TRUE(ItemMover::stop) << "busy while the mug moves onto the point";
    // Long enough for the move onto the point to finish. Parent, layer, orders and the cleared
    // flag are checked after it, as they describe the landed mug.
    Step(0.3f);
    EXPECT_EQ(mug->gameObject().parent(), tablePoints[1]);
    EXPECT_TRUE(mug->ChildOfPAO);
    EXPECT_EQ(Layer(mug), "Default");
    // The orders 0 and 1 become 30 and 31: the place raises both by 30 and their distance is kept.
    EXPECT_EQ(Orders(mug), (std::vector<int>{30, 31}));
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_FALSE(CameraController::stop);

    // Picked up again from the point: it leaves the point and the table is free.
    Touch(TouchPhase::Began, mug->gameObject().position());
    EXPECT_EQ(ItemMover::selectedItem.get(), &mug->gameObject());
    // The second pick undoes the placing: the mug is a root again, and the flag that marks it as
    // lying on a point is cleared.
    EXPECT_EQ(mug->gameObject().parent(), nullptr);
    EXPECT_FALSE(mug->ChildOfPAO);
}
