// Events: handlers keyed by owner, raised over a snapshot.
#include <gtest/gtest.h>

#include "platform/base/Event.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class EventTest : public EngineFixture {};

TEST_F(EventTest, HandlersRunInTheOrderAddedAndRemoveByOwner) {
    Event<int> e;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    std::vector<std::string> calls;
    e.Add(a, [&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Add(b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(1);
    e.Remove(a);
    e.Raise(2);
    // Raise(1) runs both handlers in the order they were added, a1 then b1. With a removed,
    // Raise(2) adds b2 alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_FALSE(e.Contains(a));
    EXPECT_TRUE(e.Contains(b));
}

TEST_F(EventTest, RaiseWithoutHandlersDoesNothing) {
    Event<> e;
    e.Raise();
    EXPECT_EQ(e.size(), 0u);
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    Event<> e;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    int aCalls = 0, bCalls = 0, cCalls = 0;
    e.Add(a, [&] {
        ++aCalls;
        e.Remove(a);                    // removes itself
        e.Add(c, [&] { ++cCalls; });    // adds another
    });
    e.Add(b, [&] { ++bCalls; });
    e.Raise();
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 1) << "the snapshot still holds b";
    EXPECT_EQ(cCalls, 0) << "added during the raise: not in this one";
    // This raise sees the edited list: a is gone and stays at 1, while c runs for the first time.
    e.Raise();
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(cCalls, 1);
}

TEST_F(EventTest, HandlerOfAnOwnerDestroyedDuringTheRaiseIsSkipped) {
    Event<> e;
    GameObject* killer = GameObject::Create("Killer");
    GameObject* victim = GameObject::Create("Victim");
    bool victimCalled = false;
    // The killer has to be added first. In the other order the victim's handler would run before
    // its owner was destroyed. The victim's entry is already part of the raise at this point, so
    // its owner has to be checked again just before the call.
    e.Add(killer, [&] { GameObject::DestroyImmediate(victim); });
    e.Add(victim, [&] { victimCalled = true; });
    e.Raise();
    EXPECT_FALSE(victimCalled);
}

TEST_F(EventTest, OneOwnerMayAddSeveralHandlersUnderKeys) {
    Event<> e;
    GameObject* a = GameObject::Create("A");
    int down = 0, up = 0;
    // The last argument is the key. Remove(a, 1) drops that one handler and leaves the same
    // owner's handler under key 2 in place.
    e.Add(a, [&] { ++down; }, 1);
    e.Add(a, [&] { ++up; }, 2);
    e.Remove(a, 1);
    e.Raise();
    EXPECT_EQ(down, 0);
    EXPECT_EQ(up, 1);
}

}  // namespace
