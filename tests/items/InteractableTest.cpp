// Interactable: what an item records about itself, its draw order, its pick
// score, its touch events, its sounds and its reset.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "items/Interactable.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/scene/Project.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/render/SpriteSkin.h"
#include "support/ItemFixture.h"

using namespace engine;
using game::Interactable;
using game::ItemMover;

namespace {

using Ints = std::vector<int>;

class InteractableTest : public ItemFixture {};

TEST_F(InteractableTest, AnItemRemembersItsStartAndGoesBackThereOnReset) {
    Interactable* ball = MakeItem("Ball", {8, -4, 0});
    // Scale and rotation are set before GoLive, because the start state is recorded when the item
    // goes live. They differ from the defaults, so a reset to plain 1 and 0 would fail.
    ball->gameObject().SetLocalScale({2, 2, 2});
    ball->gameObject().SetLocalEulerAngles({0, 0, 30});
    GoLive();
    EXPECT_EQ(ball->gameObject().layer, Project::NameToLayer("InteractableObject"));

    // Picked up and carried off somewhere else, shrunk and turned.
    ItemMover::stop = true;
    // Parent, position, scale and rotation are all changed, so each needs its own restoring in
    // ResetMe.
    ball->gameObject().SetParent(nullptr);
    ball->gameObject().SetPosition({3, 5, 0});
    ball->gameObject().SetLocalScale({0.4f, 0.4f, 0.4f});
    ball->gameObject().SetLocalEulerAngles({0, 0, 0});

    ball->ResetMe();
    EXPECT_EQ(ball->gameObject().parent(), level);
    EXPECT_EQ(ball->gameObject().position(), (Vector3{8, -4, 0}));
    EXPECT_EQ(ball->gameObject().localScale(), (Vector3{2, 2, 2}));
    EXPECT_NEAR(ball->gameObject().eulerAngles().z, 30, 1e-3);
    EXPECT_FALSE(ItemMover::stop) << "a reset frees the drag controller";
}

// ---------------------------------------------------------------- depth sort

TEST_F(InteractableTest, StackedLooseItemsAreOrderedTopToBottomFromTheLevelMinimum) {
    struct Case {
        const char* sortedBy;
    };
    // The outcome must not depend on which item of the stack starts the sort, so each takes a turn
    // in a new room.
    for (Case c : {Case{"Top"}, Case{"Middle"}, Case{"Bottom"}}) {
        SCOPED_TRACE(c.sortedBy);
        TearDown();
        SetUp();
        // Boxes of 1 overlap their neighbours 0.2; pictures span 0..2 each.
        Interactable* top = MakeItem("Top", {20, -2.4f, 0});
        Interactable* middle = MakeItem("Middle", {20, -3.2f, 0});
        Interactable* bottom = MakeItem("Bottom", {20, -4.0f, 0});
        GoLive();
        Interactable* mover = std::string(c.sortedBy) == "Top" ? top : std::string(c.sortedBy) == "Middle" ? middle : bottom;
        // One call orders the whole stack, as overlap carries the sort on: Top touches Middle and
        // Middle touches Bottom. From the level minimum of 10 with three pictures each, the items
        // start at 10, 13 and 16, and the lowest one is drawn in front.
        mover->ChangeMySortingOrderAccordingToWorld();
        EXPECT_EQ(Orders(top), (Ints{10, 11, 12}));
        EXPECT_EQ(Orders(middle), (Ints{13, 14, 15}));
        EXPECT_EQ(Orders(bottom), (Ints{16, 17, 18}));
        EXPECT_EQ(Layer(bottom), "Default");
    }
}

// At equal height the position gives no order, so the item on which the sort is called goes first.
// Sorting the same pair from the other side swaps their orders.
TEST_F(InteractableTest, OfTwoOverlappingItemsAtOneHeightTheOneSortedFirstGetsTheLowerOrders) {
    Interactable* left = MakeItem("Left", {20, -4, 0});
    Interactable* right = MakeItem("Right", {20.5f, -4, 0});
    GoLive();
    left->ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(Orders(left), (Ints{10, 11, 12}));
    EXPECT_EQ(Orders(right), (Ints{13, 14, 15}));
    right->ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(Orders(right), (Ints{10, 11, 12})) << "the moved item heads the work list";
    EXPECT_EQ(Orders(left), (Ints{13, 14, 15}));
}

TEST_F(InteractableTest, ItemsOnPointsAndTheHeldItemKeepTheirOrders) {
    Interactable* book = MakeItem("Book", {0, 0, 0}, {5, 6, 7});
    // Resting on a point takes the book out of the loose sort; its orders belong to the area.
    RestOn(book, tablePoints[1]);
    Interactable* held = MakeItem("Held", {-6, -2.6f, 0}, {40, 41});
    Interactable* loose = MakeItem("Loose", {-6.3f, -2.8f, 0});
    GoLive();
    // The static selectedItem is what marks an item as held. Without it the overlapping item would
    // be sorted along with the loose one.
    ItemMover::selectedItem = &held->gameObject();
    held->gameObject().GetComponent<SpriteRenderer>()->sortingLayerName = "Drag_Layer";

    loose->ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(Orders(book), (Ints{5, 6, 7})) << "touching and straight above, but resting on a point";
    EXPECT_EQ(Orders(held), (Ints{40, 41}));
    EXPECT_EQ(Layer(held), "Drag_Layer");
    EXPECT_EQ(Orders(loose), (Ints{10, 11, 12}));
}

TEST_F(InteractableTest, AnItemStraightAboveJoinsTheSortWithoutTouching) {
    // The pictures are 4 apart. The sort shifts an item as a whole, so 0 and 4 become 10 and 14,
    // and the next item starts at 15, one above the highest order used.
    Interactable* lamp = MakeItem("Lamp", {20, 3, 0}, {0, 4});
    Interactable* box = MakeItem("Box", {20, -4, 0});
    GoLive();
    box->ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(Orders(lamp), (Ints{10, 14})) << "the spacing between its own pictures stays";
    EXPECT_EQ(Orders(box), (Ints{15, 16, 17}));
}

TEST_F(InteractableTest, TheCurrentLevelPicksTheFirstOrder) {
    auto* root = room->GetComponent<game::MainScript>();
    // One minimum per level, indexed by SelectedLevel: level 1 gives 50 instead of 10.
    root->minimumSortingOrderForScene = {10, 50};
    // The second level needs a bgTransform entry too; the first one is reused for it.
    root->bgTransform.push_back(root->bgTransform[0]);
    game::GameManager::Instance().SelectedLevel = 1;
    Interactable* box = MakeItem("Box", {20, -4, 0});
    GoLive();
    box->ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(Orders(box), (Ints{50, 51, 52}));
}

TEST_F(InteractableTest, AnItemStandingOnTheGroundAtStartIsSortedOnItsFirstFrame) {
    // The order -3 is below the level minimum of 10. No sort is called here: the shift of 13,
    // which also takes the other two pictures from 1 and 2 to 14 and 15, comes from the item's own
    // start.
    cup->gameObject().GetComponent<SpriteRenderer>()->sortingOrder = -3;
    GoLive();
    EXPECT_EQ(Orders(cup), (Ints{10, 14, 15}));
}

// ---------------------------------------------------------------- order queries

TEST_F(InteractableTest, OrderQueriesSpanSpritesAndSkinnedMeshes) {
    Interactable* doll = MakeItem("Doll", {20, -4, 0}, {3, 8});
    GameObject* arm = GameObject::Create("Arm", &doll->gameObject());
    arm->AddComponent<SpriteSkin>()->sortingOrder = -2;
    arm->SetActive(false);  // inactive pictures count too
    GoLive();
    EXPECT_EQ(doll->GetLowesetSortingOrder(), -2);
    EXPECT_EQ(doll->GetHighestSortingOrder(), 8);

    // The lowest picture of either kind lands on the given order and the rest keep their distance.
    // The lowest is the mesh at -2, so all move by 22: -2 becomes 20, 3 becomes 25 and 8 becomes
    // 30.
    doll->ChangeMySortingOrderAccordingToGround(20, "Character_Layer");
    EXPECT_EQ(Orders(doll), (Ints{25, 30}));
    EXPECT_EQ(arm->GetComponent<SpriteSkin>()->sortingOrder, 20);
    EXPECT_EQ(arm->GetComponent<SpriteSkin>()->sortingLayerName, "Character_Layer");
}

TEST_F(InteractableTest, PlaceOrderIsLeftAloneWhileTheItemIsHeld) {
    Interactable* doll = MakeItem("Doll", {20, -4, 0}, {3, 8});
    GoLive();
    ItemMover::selectedItem = &doll->gameObject();
    // Has no effect while the item is the selected one. A caller that wants the order applied must
    // clear selectedItem first, as the second call shows.
    doll->ChangeMySortingOrderAccordingToPlace(20, "Default");
    EXPECT_EQ(Orders(doll), (Ints{3, 8}));
    ItemMover::selectedItem = nullptr;
    doll->ChangeMySortingOrderAccordingToPlace(20, "Default");
    EXPECT_EQ(Orders(doll), (Ints{20, 25}));
}

TEST_F(InteractableTest, PickScoreCountsOnlyVisiblePicturesAboveTheBase) {
    struct Case {
        const char* name;
        Ints orders;            // own picture first, then children
        std::vector<float> alpha;
        bool nestedItem;         // the last child is an item of its own
        int score;
    };
    // The score starts from the item's own picture whatever its alpha, and visible children can
    // raise it. Orders 0, 2, 9 with the last at zero alpha give 2, and a base of 6 with a child at
    // 1 stays 6.
    const Case cases[] = {
        {"a visible child raises it", {0, 5}, {1, 1}, false, 5},
        {"a zero-alpha child does not", {0, 5}, {1, 0}, false, 0},
        {"a zero-alpha child among visible ones", {0, 2, 9}, {1, 1, 0}, false, 2},
        {"the base counts even when higher", {6, 1}, {1, 1}, false, 6},
        {"the base counts even when invisible", {4, 1}, {0, 1}, false, 4},
        {"a nested item's picture does not", {0, 2, 9}, {1, 1, 1}, true, 2},
    };
    GoLive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Interactable* item = MakeItem(c.name, {30, 0, 0}, c.orders);
        auto sprites = item->gameObject().GetComponentsInChildren<SpriteRenderer>(true);
        // Pairs alphas with pictures by index, which relies on the renderers being listed own
        // picture first, then the children in order.
        for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->color.a = c.alpha[i];
        // Turns the last child into an item of its own, so its order 9 no longer counts for the
        // parent, which scores 2.
        if (c.nestedItem) sprites.back()->gameObject().AddComponent<Interactable>();
        EXPECT_EQ(item->GetHighestSortingOrderTapping(), c.score);
        // All cases use the same position, so the item is removed at once and not at the end of a
        // frame, before the next one is made.
        GameObject::DestroyImmediate(&item->gameObject());
    }
}

// ---------------------------------------------------------------- touch events

TEST_F(InteractableTest, TouchEventsCallTheirHandlersInOrderAndHandlersCanLeave) {
    Interactable* ball = MakeItem("Ball", {8, -4, 0});
    GoLive();
    std::vector<std::string> calls;
    GameObject* watcherA = GameObject::Create("WatcherA");
    GameObject* watcherB = GameObject::Create("WatcherB");
    // The watcher object is the key by which a handler is removed again later.
    ball->SubscribeOnTouchDown(watcherA, [&] { calls.push_back("A down"); });
    ball->SubscribeOnTouchDown(watcherB, [&] { calls.push_back("B down"); });
    ball->SubscribeOnTouchEnded(watcherA, [&] { calls.push_back("A ended"); });
    ball->StartAction();
    ball->EndAction();
    // Removes A from touch down alone; its ended handler is a separate subscription. The second
    // StartAction therefore adds just "B down".
    ball->UnsubscribeOnTouchDown(watcherA);
    ball->StartAction();
    EXPECT_EQ(calls, (std::vector<std::string>{"A down", "B down", "A ended", "B down"}));

    Interactable* quiet = MakeItem("Quiet", {10, -4, 0});
    quiet->StartAction();  // no handlers: nothing happens
    quiet->EndAction();
}

// ---------------------------------------------------------------- sounds

class InteractableSoundTest : public ItemFixture {
protected:
    AudioClipPtr pop = AudioClip::Generated("pop", 0.2f);
    AudioClipPtr clink = AudioClip::Generated("clink", 0.2f);
    AudioClipPtr hum = AudioClip::Generated("hum", 1.0f);
    // Looked up on every call and dereferenced unchecked, so a recording backend has to be current
    // whenever a test uses it.
    RecordingAudioBackend& audio() { return *RecordingAudioBackend::Current(); }
};

TEST_F(InteractableSoundTest, AreaSoundsComeFirstThenTheItemsOwnThenSilence) {
    Interactable* ball = MakeItem("Ball", {8, -4, 0});
    ball->arrayOfObjectPlacedSounds = {clink};
    GoLive();
    // Set after the room has gone live, so the area's list has to be read when an item is placed,
    // not at start.
    tableArea->arrayOfObjectPlacedSounds = {pop};

    ball->gameObject().SetPosition({-6, -2, 0});
    ball->InteractedWith();
    // Waits out the 0.25 s move so the placement is complete before the sounds are counted.
    Step(0.3f);
    EXPECT_EQ(audio().Count(AudioEvent::Kind::OneShot, "pop"), 1u);
    EXPECT_EQ(audio().Count(AudioEvent::Kind::OneShot, "clink"), 0u);

    tableArea->arrayOfObjectPlacedSounds.clear();
    ball->ResetMe();
    ball->gameObject().SetPosition({-7, -2, 0});
    ball->InteractedWith();
    Step(0.3f);
    // The record still holds the first drop, so this counts "clink" over both drops: 0 before, 1
    // now.
    EXPECT_EQ(audio().Count(AudioEvent::Kind::OneShot, "clink"), 1u) << "the area has none: the item's own";

    ball->arrayOfObjectPlacedSounds.clear();
    // Empties the record, because the count below is for one-shots of any name and would otherwise
    // include the two earlier ones.
    audio().Clear();
    ball->ResetMe();
    ball->gameObject().SetPosition({-5, -2, 0});
    ball->InteractedWith();
    Step(0.3f);
    EXPECT_EQ(audio().Count(AudioEvent::Kind::OneShot), 0u) << "neither has sounds: placement is silent";
}

TEST_F(InteractableSoundTest, ALoopingItemLoopsItsOwnSoundUntilStopped) {
    Interactable* radio = MakeItem("Radio", {8, -4, 0});
    // Has to be set before GoLive, as the audio source is there for looping items once they start;
    // the plain item has none.
    radio->isLoopType = true;
    radio->ClipVolume = 0.3f;
    radio->arrayOfObjectPlacedSounds = {hum};
    Interactable* plain = MakeItem("Plain", {10, -4, 0});
    plain->arrayOfObjectPlacedSounds = {hum};
    GoLive();
    ASSERT_TRUE(radio->myAudioSource);
    EXPECT_FALSE(plain->myAudioSource);
    EXPECT_TRUE(radio->myAudioSource->loop);
    EXPECT_FLOAT_EQ(radio->myAudioSource->volume, 0.3f);
    EXPECT_FALSE(radio->myAudioSource->isPlaying()) << "not playing on start";

    radio->gameObject().SetPosition({-6, -2, 0});
    radio->InteractedWith();
    Step(0.3f);
    EXPECT_TRUE(radio->myAudioSource->isPlaying());
    EXPECT_EQ(radio->myAudioSource->clip, hum);

    // Stopping also drops the clip, so the source holds nothing until the next placement gives it
    // one.
    radio->StopLoopSound();
    EXPECT_FALSE(radio->myAudioSource->isPlaying());
    EXPECT_FALSE(radio->myAudioSource->clip);
    plain->PlayLoopSound();  // no source: nothing
    plain->StopLoopSound();
}

// ---------------------------------------------------------------- reset

TEST_F(InteractableTest, ResetRestoresOrdersDragFlagAndCollider) {
    Interactable* ball = MakeItem("Ball", {8, -4, 0}, {4, 5, 6});
    // Starts as not draggable, so the test can tell restoring the recorded value from simply
    // setting the flag to true.
    ball->isAllowToDrag = false;
    GoLive();
    ball->ChangeMySortingOrderAccordingToGround(50, "Drag_Layer");
    ball->isAllowToDrag = true;
    ball->gameObject().GetComponent<Collider2D>()->SetEnabled(false);

    ball->ResetMe();
    EXPECT_EQ(Orders(ball), (Ints{4, 5, 6}));
    EXPECT_EQ(Layer(ball), "Default");
    EXPECT_FALSE(ball->isAllowToDrag);
    EXPECT_TRUE(ball->gameObject().GetComponent<Collider2D>()->enabled());
}

TEST_F(InteractableTest, ResetOfAnItemThatStartsOnTheGroundSortsItAnew) {
    Interactable* box = MakeItem("Box", {20, -4, 0});
    // Changes what a reset does with the orders: they are computed afresh from the level minimum,
    // giving 10, 11, 12, instead of being put back as recorded.
    box->isAlreadyOnGround = true;
    GoLive();
    box->ChangeMySortingOrderAccordingToGround(70, "Drag_Layer");
    box->ResetMe();
    EXPECT_EQ(Orders(box), (Ints{10, 11, 12}));
    EXPECT_EQ(Layer(box), "Default");
}

TEST_F(InteractableTest, ResetRestoresTheStartingSpriteWhenAsked) {
    Interactable* shirt = MakeItem("Shirt", {8, -4, 0});
    shirt->setMySpriteOnReset = true;
    auto folded = std::make_shared<Sprite>();
    auto unfolded = std::make_shared<Sprite>();
    // The sprite worn when the item goes live is the one recorded. The comparison at the end is by
    // pointer, so two blank sprites are enough to tell them apart.
    shirt->gameObject().GetComponent<SpriteRenderer>()->sprite = folded;
    GoLive();
    shirt->gameObject().GetComponent<SpriteRenderer>()->sprite = unfolded;
    shirt->ResetMe();
    EXPECT_EQ(shirt->gameObject().GetComponent<SpriteRenderer>()->sprite, folded);
}

TEST_F(InteractableTest, ResetTakesItemsCarriedByTheItemHomeToo) {
    Interactable* basket = MakeItem("Basket", {8, -4, 0});
    Interactable* apple = MakeItem("Apple", {16, -4, 0});
    GoLive();
    // The apple is put in the basket after both have recorded their start. A basket reset must
    // therefore send it to its own home at x = 16, not carry it along to the basket's.
    apple->gameObject().SetParent(&basket->gameObject());
    basket->ResetMe();
    EXPECT_EQ(apple->gameObject().parent(), level);
    EXPECT_EQ(apple->gameObject().position(), (Vector3{16, -4, 0}));
}

TEST_F(InteractableTest, ADeleteOnResetItemDisappearsAndStillFreesTheDragController) {
    Interactable* bubble = MakeItem("Bubble", {8, -4, 0});
    bubble->deleteOnReset = true;
    GoLive();
    // A Ref turns false once its object is destroyed, whereas a plain pointer would dangle and
    // could not be tested afterwards.
    Ref<GameObject> object = &bubble->gameObject();
    ItemMover::stop = true;
    bubble->ResetMe();
    // Checked before the frame ends: the flag clears in the reset call, while the object still
    // exists.
    EXPECT_FALSE(ItemMover::stop);
    StepFrames(1);
    EXPECT_FALSE(object) << "destroyed at the end of the frame";
}

TEST_F(InteractableTest, AnItemWhoseStartingPointIsTakenIsDroppedAnewFromThere) {
    Interactable* mug = MakeItem("Mug", {0, 0, 0});
    RestOn(mug, tablePoints[0]);
    Interactable* other = MakeItem("Other", {8, -4, 0});
    GoLive();
    // Picked off P0, and another item takes P0 meanwhile.
    mug->gameObject().SetParent(nullptr);
    mug->gameObject().SetPosition({12, 4, 0});
    mug->ChildOfPAO = false;
    // With P0 taken, the reset cannot simply put the mug back. It starts a new drop from P0 at x =
    // -7, from where P1 is 1 away and P2 is 2 away.
    RestOn(other, tablePoints[0]);

    mug->ResetMe();
    EXPECT_EQ(mug->gameObject().parent(), tablePoints[1]) << "the nearest free point from P0";
    EXPECT_TRUE(mug->ChildOfPAO);
    // This reset ends in an ordinary 0.25 s move and not in a jump, so position and flag are
    // settled only after 15 frames.
    Step(0.25f);
    EXPECT_EQ(mug->gameObject().position(), tablePoints[1]->position());
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(InteractableTest, AnItemResetWhileStillOnItsPointLandsOnItAgain) {
    Interactable* mug = MakeItem("Mug", {0, 0, 0});
    RestOn(mug, tablePoints[2]);
    GoLive();
    // The mug is not detached first, so the one item occupying P2 is the mug itself. Its own point
    // must not count as taken, or the reset would send it to a neighbour.
    mug->ResetMe();
    EXPECT_EQ(mug->gameObject().parent(), tablePoints[2]);
    EXPECT_TRUE(mug->ChildOfPAO);
    EXPECT_EQ(Orders(mug), (Ints{30, 31, 32})) << "placed anew: the area's order";
}

}  // namespace
