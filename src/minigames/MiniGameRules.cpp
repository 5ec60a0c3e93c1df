/*
 * Checks the references, components and list sizes that the mini-games and their launchers depend
 * on, and reports what is wrong in a scene. RegisterMiniGameRules hands six check functions to the
 * validator, which calls them later with a scene and a Reporter. Each check walks the components
 * of its types with ForEachInScene and carries on after an error, so one pass can list several
 * faults. The checks share no state and do not depend on each other's order. An error usually
 * names the object to correct, or the component holding the reference when that object is not set.
 */
#include "minigames/MiniGameRules.h"

#include <string>

#include "core/SceneRules.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/baking/BakingMiniGame.h"
#include "minigames/baking/ToStartBakeMiniGame.h"
#include "minigames/laundry/Clothes.h"
#include "minigames/laundry/ClothesMiniGame.h"
#include "minigames/laundry/ToStartWashingMiniGame.h"
#include "minigames/maze/PuzzelMiniGame.h"
#include "minigames/maze/ToStartMazeGame.h"
#include "minigames/tools/ToStartToolMiniGame.h"
#include "minigames/tools/ToolDragging.h"
#include "minigames/tools/ToolDragingMiniGame.h"
#include "items/Interactable.h"
#include "minigames/wiring/BlockType.h"
#include "minigames/wiring/ServerMiniGame.h"
#include "platform/io/SceneValidator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace game {

using engine::GameObject;
using engine::Scene;
using engine::SceneValidator;

namespace {

// The loop sees the controllers through their shared base, so one check covers the different
// games; the message takes the name of the actual type from Type().
void CheckFrame(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<MiniGameFrame>(scene, [&](MiniGameFrame& g) {
        const std::string kind = g.Type().name;
        const GameObject* popup = g.Popup.get();
        // The nesting test needs an overlay to compare with, so it runs only when Popup is set.
        if (!popup) r.Error(g.gameObject(), kind + ": its overlay (Popup) is not set");
        else if (g.gameObject().IsChildOf(popup))
            r.Error(g.gameObject(), kind + " sits inside its own overlay \"" + popup->Path() +
                                        "\": hiding the overlay would stop the game's ending; move it outside");
        // ListenToBackButton skips an unset button silently, which would leave the player no way
        // to quit; the error here makes that visible.
        if (!g.BackButton) r.Error(g.gameObject(), kind + ": BackButton is not set");
    });
}

void CheckWiring(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ServerMiniGame>(scene, [&](ServerMiniGame& g) {
        // Only the length is tested: more than five pictures pass, and an empty entry among them
        // is not reported.
        if (g.SP.size() < 5)
            r.Error(g.gameObject(), "ServerMiniGame: SP needs a picture for each of the five pieces, it has " +
                                        std::to_string(g.SP.size()));
        for (size_t i = 0; i < g.TapAble.size(); ++i) {
            const GameObject* tile = g.TapAble[i].get();
            const std::string which = "TapAble[" + std::to_string(i) + "]";
            // An unset entry is reported on the controller, and the loop moves on because there is
            // no tile whose components could be read. With the third entry empty the message says
            // TapAble[2], counting from zero.
            if (!tile) { r.Error(g.gameObject(), "ServerMiniGame: " + which + " is not set"); continue; }
            if (!tile->GetComponent<BlockType>() || !tile->GetComponent<engine::SpriteRenderer>() ||
                !tile->GetComponent<engine::BoxCollider2D>())
                r.Error(*tile, "ServerMiniGame: " + which + " needs a BlockType, a SpriteRenderer and a BoxCollider2D");
        }
        // Right is read only from a start tile that exists, so a missing tile gives one error, not
        // two.
        const BlockType* start = g.StartBlock.get();
        if (!start) r.Error(g.gameObject(), "ServerMiniGame: StartBlock is not set");
        else if (!start->Right) r.Error(start->gameObject(), "ServerMiniGame: the start tile has no Right neighbour to walk from");
        // The left half of the test protects the right half: GetComponent is reached only through
        // a set reference.
        if (!g.ObjectToDrag || !g.ObjectToDrag->GetComponent<engine::SpriteRenderer>())
            r.Error(g.gameObject(), "ServerMiniGame: ObjectToDrag must be set and carry a SpriteRenderer");
    });
}

// Builds the label used in messages: Index("Holes", 3) gives "Holes[3]", the position counted from
// zero as in the list itself.
std::string Index(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

void CheckLaundry(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ClothesMiniGame>(scene, [&](ClothesMiniGame& g) {
        // One game shows ClothesMiniGame::CatchesToWin() garments; keep two more slots for those still falling.
        const size_t needed = static_cast<size_t>(ClothesMiniGame::CatchesToWin()) + 2;
        // Child 0 is the cart's picture, so the cart needs one child more than its slots. If a win
        // took 10 catches, needed would be 12 and the cart would have to hold 13 children; with 12
        // the message reports 11 slots. The test for 0 in the message keeps an empty cart from
        // counting below zero.
        const GameObject* cart = g.cart.get();
        if (!cart) r.Error(g.gameObject(), "ClothesMiniGame: cart is not set");
        else if (cart->childCount() < needed + 1)
            r.Error(*cart, "ClothesMiniGame: the cart needs " + std::to_string(needed) +
                               " slot children after its picture (child 0), it has " +
                               std::to_string(cart->childCount() == 0 ? 0 : cart->childCount() - 1));
        if (g.Pipes.empty()) r.Error(g.gameObject(), "ClothesMiniGame: Pipes is empty; no garment can drop");
        if (g.Clothes.empty()) r.Error(g.gameObject(), "ClothesMiniGame: Clothes (the garment templates) is empty");
        for (size_t i = 0; i < g.Clothes.size(); ++i) {
            const GameObject* t = g.Clothes[i].get();
            // c is null both for an unset entry and for an object without the component. One
            // message serves both, and it goes to the controller because t may be null.
            const auto* c = t ? t->GetComponent<Clothes>() : nullptr;
            // Garment numbers start at 1, unlike list positions: with four templates 1 to 4 pass,
            // while 0 and 5 are reported. Two templates with the same number are not reported.
            if (!c) r.Error(g.gameObject(), "ClothesMiniGame: " + Index("Clothes", i) + " carries no Clothes component");
            else if (c->clothesNumber < 1 || static_cast<size_t>(c->clothesNumber) > g.Clothes.size())
                r.Error(*t, "Clothes: clothesNumber " + std::to_string(c->clothesNumber) +
                                " names no template (1 to " + std::to_string(g.Clothes.size()) + ")");
        }
        // The progress bar is optional here: an unset Timer passes, and only one that is set has
        // its draw mode tested.
        if (g.Timer && g.Timer->drawMode == engine::SpriteDrawMode::Simple)
            r.Error(g.Timer->gameObject(), "ClothesMiniGame: the progress bar (Timer) must be drawn sliced to grow");
    });
    ForEachInScene<ToStartWashingMiniGame>(scene, [&](ToStartWashingMiniGame& l) {
        // An empty list gives this one error, and the loop below then has nothing to visit.
        if (l.allMachines.empty()) r.Error(l.gameObject(), "ToStartWashingMiniGame: allMachines is empty");
        for (size_t i = 0; i < l.allMachines.size(); ++i) {
            const WashingMachine* m = l.allMachines[i].get();
            if (!m) r.Error(l.gameObject(), "ToStartWashingMiniGame: " + Index("allMachines", i) + " is not set");
            else if (!m->GetComponent<engine::BoxCollider2D>())
                r.Error(m->gameObject(), "ToStartWashingMiniGame: the machine needs a BoxCollider2D to be pressed");
        }
        if (!l.CM) r.Error(l.gameObject(), "ToStartWashingMiniGame: CM (the game) is not set");
    });
}

void CheckMaze(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ToStartMazeGame>(scene, [&](ToStartMazeGame& l) {
        if (l.Holes.empty()) r.Error(l.gameObject(), "ToStartMazeGame: Holes is empty");
        for (size_t i = 0; i < l.Holes.size(); ++i) {
            const GameObject* h = l.Holes[i].get();
            // The tests below read the hole itself, so an unset entry has to leave the loop here.
            if (!h) { r.Error(l.gameObject(), "ToStartMazeGame: " + Index("Holes", i) + " is not set"); continue; }
            // activeSelf reads the hole's own switch, not its parents'. A hole that is switched on
            // under an inactive parent is therefore still reported.
            if (h->activeSelf()) r.Error(*h, "ToStartMazeGame: a hole must be authored inactive (the launcher shows one)");
            if (!h->GetComponent<engine::BoxCollider2D>()) r.Error(*h, "ToStartMazeGame: a hole needs a BoxCollider2D");
        }
        if (!l.PM) r.Error(l.gameObject(), "ToStartMazeGame: PM (the maze) is not set");
    });
    ForEachInScene<PuzzelMiniGame>(scene, [&](PuzzelMiniGame& g) {
        if (!g.Character) r.Error(g.gameObject(), "PuzzelMiniGame: Character is not set");
    });
}

void CheckTools(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ToolDragingMiniGame>(scene, [&](ToolDragingMiniGame& g) {
        // Fewer places than tools is allowed: 3 places for 5 tools pass, 5 places for 3 tools do
        // not.
        if (g.positionInBar.size() > g.listOfObjects.size())
            r.Error(g.gameObject(), "ToolDragingMiniGame: positionInBar has " + std::to_string(g.positionInBar.size()) +
                                        " places but listOfObjects only " + std::to_string(g.listOfObjects.size()) + " tools");
        // The three lists must have equal lengths; a single message covers either mismatch, so
        // compare both lists when it appears.
        if (g.listOfReference.size() != g.listOfObjects.size() || g.ReferenceImages.size() != g.listOfObjects.size())
            r.Error(g.gameObject(), "ToolDragingMiniGame: listOfReference, ReferenceImages and listOfObjects need one "
                                    "entry per tool");
        for (size_t i = 0; i < g.listOfObjects.size(); ++i) {
            const GameObject* t = g.listOfObjects[i].get();
            // The null test comes first, so the component tests run only on a real tool. The error
            // lands on the tool if there is one and on the controller otherwise.
            if (!t || !t->GetComponent<ToolDragging>() || !t->GetComponent<engine::BoxCollider2D>())
                r.Error(t ? *t : g.gameObject(), "ToolDragingMiniGame: " + Index("listOfObjects", i) +
                                                     " needs a ToolDragging and a BoxCollider2D");
        }
    });
    ForEachInScene<ToStartToolMiniGame>(scene, [&](ToStartToolMiniGame& l) {
        if (!l.GetComponent<engine::BoxCollider2D>()) r.Error(l.gameObject(), "ToStartToolMiniGame: the board needs a BoxCollider2D");
        // The tool is expected two levels below each board child: child, its first child (the
        // holder), and the holder's first child. Each step yields null when the level above is
        // missing or empty, so a broken chain ends in the same error as a tool without an
        // Interactable. Later siblings are not looked at, which makes child order matter.
        for (size_t i = 0; i < l.gameObject().childCount(); ++i) {
            const GameObject* child = l.gameObject().GetChild(i);
            const GameObject* holder = child->childCount() > 0 ? child->GetChild(0) : nullptr;
            const GameObject* tool = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
            if (!tool || !tool->GetComponent<Interactable>())
                r.Error(*child, "ToStartToolMiniGame: each board child holds a tool with an Interactable as the first "
                                "child of its first child");
        }
    });
}

void CheckOven(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ToStartBakeMiniGame>(scene, [&](ToStartBakeMiniGame& l) {
        if (!l.GetComponent<engine::BoxCollider2D>()) r.Error(l.gameObject(), "ToStartBakeMiniGame: the oven needs a BoxCollider2D");
        if (!l.OvenPlacingArea) r.Error(l.gameObject(), "ToStartBakeMiniGame: OvenPlacingArea is not set");
        if (!l.ovenDoor) r.Error(l.gameObject(), "ToStartBakeMiniGame: ovenDoor is not set");
        if (!l.BM) r.Error(l.gameObject(), "ToStartBakeMiniGame: BM (the game) is not set");
    });
    ForEachInScene<BakingMiniGame>(scene, [&](BakingMiniGame& g) {
        // The four references share one message, so any one of them missing produces it without
        // saying which.
        if (!g.Timer || !g.ButtonToPress || !g.BarEmoji || !g.Chicken)
            r.Error(g.gameObject(), "BakingMiniGame: Timer, ButtonToPress, BarEmoji and Chicken must be set");
        // An unset button was already reported above; testing it again here avoids a second error
        // and a read through null.
        if (g.ButtonToPress && !g.ButtonToPress->GetComponent<engine::BoxCollider2D>())
            r.Error(*g.ButtonToPress, "BakingMiniGame: the hold button needs a BoxCollider2D");
    });
}

}  // namespace

// The check functions are local to this source, so a new one takes effect only when it is added
// here. Nothing is checked during this call.
void RegisterMiniGameRules() {
    SceneValidator::AddRule("mini-game frame", CheckFrame);
    SceneValidator::AddRule("wiring board", CheckWiring);
    SceneValidator::AddRule("laundry cart", CheckLaundry);
    SceneValidator::AddRule("maze holes", CheckMaze);
    SceneValidator::AddRule("tool bar", CheckTools);
    SceneValidator::AddRule("oven", CheckOven);
}

}  // namespace game
