// The rack's plug, tapped through the input layer: pulling out and plugging in,
// the powered lights, the mini-game hook (with a stand-in wiring game), a
// StartOnComplete plug, and the guards.
#include <gtest/gtest.h>

#include <string>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "props/ForSwitch.h"
#include "support/ContainerFixture.h"

using engine::Vector3;
using game::ForSwitch;

namespace {

// Stands in for the wiring game: counts its starts; may finish at once.
class WiringStandIn : public engine::Component {
    ENGINE_COMPONENT(WiringStandIn)
public:
    int starts = 0;
    bool finishAtOnce = false;
    engine::Ref<ForSwitch> plug;
    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        // Registers the method under its name. The tests never call it themselves, so starts rises
        // only when the plug opens the game.
        b.Method("StartThisGame", &T::StartThisGame);
    }
    bool WantsUpdate() const override { return false; }
    // Counts first, then may answer with PlugMeIn before returning, so a game that finishes at
    // once plugs the rack in during the call that opened it.
    void StartThisGame() {
        ++starts;
        if (finishAtOnce && plug) plug->PlugMeIn();
    }
};
ENGINE_DEFINE_COMPONENT(WiringStandIn)

const Vector3 kAt{2, 0, 0};

std::string Room(bool plugged, bool miniGame, bool onComplete) {
    auto b = [](bool v) { return v ? "true" : "false"; };
    return std::string(R"({ "name": "Lights" }, { "name": "Hum" }, { "name": "Wiring" },
      { "name": "Plug", "position": [2, 0],
        "components": [ { "type": "SpriteRenderer" }, { "type": "BoxCollider2D", "size": [1.6, 2] },
                        { "type": "ForSwitch", "EffectDueToplug": ["Lights", "Hum"], "plug": "Plug",
                          "Pluged": "art/server/plug_in.svg", "UnPluged": "art/server/plug_out.svg", "isPlugged": )") +
           b(plugged) + R"(, "hasMiniGame": )" + b(miniGame) + R"(, "StartOnComplete": )" + b(onComplete) +
           R"(, "SMG": "Wiring" } ] })";
}

class ForSwitchTest : public ContainerFixture {
protected:
    // An unset sprite gives an empty string, so a missing picture fails as a text mismatch instead
    // of a null dereference.
    std::string Picture() {
        auto* sr = Get<engine::SpriteRenderer>("Plug");
        return sr->sprite ? sr->sprite->path : "";
    }
    bool Powered() { return Find("Lights")->activeSelf() && Find("Hum")->activeSelf(); }
    // Not the opposite of Powered: with one of the two objects on and the other off, both return
    // false. That is why the mini-game cases check both.
    bool Dark() { return !Find("Lights")->activeSelf() && !Find("Hum")->activeSelf(); }
    ForSwitch* Plug() { return Get<ForSwitch>("Plug"); }
};

TEST_F(ForSwitchTest, HelloWorld) {
    // A plugged-in plug lights the rack; a tap pulls it out, the next pushes it back in.
    LoadRoom(Room(true, false, false));
    EXPECT_TRUE(Powered());
    EXPECT_EQ(Picture(), "art/server/plug_in.svg");
    Tap(kAt);
    EXPECT_TRUE(Dark());
    EXPECT_FALSE(Plug()->isPlugged);
    EXPECT_EQ(Picture(), "art/server/plug_out.svg");
    EXPECT_EQ(OneShots("sounds/ui/click.wav"), 1u);
    Tap(kAt);
    EXPECT_TRUE(Powered());
    EXPECT_TRUE(Plug()->isPlugged);
}

TEST_F(ForSwitchTest, TheAuthoredStateIsAppliedOnTheFirstFrame) {
    LoadRoom(Room(false, false, false));
    EXPECT_TRUE(Dark());
    EXPECT_EQ(Picture(), "art/server/plug_out.svg");
}

TEST_F(ForSwitchTest, MiniGameHook) {
    struct Case {
        const char* name;
        bool startPlugged, onComplete, standIn, finishAtOnce;
        int taps;
        int starts;
        bool powered;
    };
    // The fifth row traced: the first tap opens the game, which finishes at once and plugs in; the
    // second tap pulls the plug out, so starts stays 1 and the rack ends dark.
    const Case cases[] = {
        {"plugging in powers and opens the game", false, false, true, false, 1, 1, true},
        {"pulling a plugged plug out never opens it", true, false, true, false, 1, 0, false},
        {"StartOnComplete: the game opens, the rack stays dark", false, true, true, false, 1, 1, false},
        {"StartOnComplete: the finished game plugs it in", false, true, true, true, 1, 1, true},
        {"StartOnComplete: a tap after the game pulls it out", false, true, true, true, 2, 1, false},
        {"no wiring game in the room: powered, and logged", false, false, false, false, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room(c.startPlugged, true, c.onComplete));
        WiringStandIn* game = nullptr;
        if (c.standIn) {
            // Added once the room is loaded, and given its plug before the first tap, because
            // StartThisGame skips PlugMeIn while plug is empty.
            game = Find("Wiring")->AddComponent<WiringStandIn>();
            game->plug = Plug();
            game->finishAtOnce = c.finishAtOnce;
        }
        // Opened after loading, so just the messages of the taps are captured.
        engine::LogCapture log;
        for (int i = 0; i < c.taps; ++i) Tap(kAt);
        if (game) {
            EXPECT_EQ(game->starts, c.starts);
        }
        EXPECT_EQ(Powered(), c.powered);
        EXPECT_EQ(Dark(), !c.powered);
        EXPECT_EQ(log.Contains("no wiring game"), !c.standIn);
    }
}

TEST_F(ForSwitchTest, Guards) {
    struct Case {
        const char* name;
        bool forUI, forMiniGame, held;
        Vector3 tap;
    };
    // The last row taps clear of the collider: the plug sits at x = 2 and is 1.6 wide, so its
    // right edge is 2 + 0.8 = 2.8 and 3.1 misses it.
    const Case cases[] = {
        {"a panel is up", true, false, false, kAt},
        {"a mini-game is up", false, true, false, kAt},
        {"an item is held", false, false, true, kAt},
        {"beside the plug", false, false, false, {3.1f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room(true, false, false));
        game::GameManager::Instance().ForUI = c.forUI;
        game::GameManager::Instance().ForMiniGame = c.forMiniGame;
        if (c.held) game::ItemMover::selectedItem = Find("Hum");
        Tap(c.tap);
        EXPECT_TRUE(Powered());
        // Powered alone would also hold after two toggles; the missing click shows that the tap
        // did nothing.
        EXPECT_EQ(OneShots("sounds/ui/click.wav"), 0u);
        // The manager and selectedItem are not part of the room, so they are put back here to keep
        // one row's guard from blocking the next row.
        game::GameManager::ResetForTests();
        game::ItemMover::selectedItem = nullptr;
    }
}

TEST_F(ForSwitchTest, DisabledPlugHearsNothing) {
    LoadRoom(Room(true, false, false));
    Plug()->SetEnabled(false);
    Tap(kAt);
    EXPECT_TRUE(Powered());
    // The same tap at the same point now works, which shows that the earlier one was ignored
    // because the plug was disabled and not because it missed.
    Plug()->SetEnabled(true);
    Tap(kAt);
    EXPECT_TRUE(Dark());
}

}  // namespace
