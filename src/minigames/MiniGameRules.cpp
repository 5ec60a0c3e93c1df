#include "minigames/MiniGameRules.h"

#include <string>

#include "minigames/MiniGameFrame.h"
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

// Every component of type T in the scene, inactive objects included.
template <class T, class Fn>
void ForEach(const Scene& scene, Fn&& fn) {
    for (const auto& root : scene.roots())
        for (T* c : root->GetComponentsInChildren<T>(true)) fn(*c);
}

void CheckFrame(const Scene& scene, SceneValidator::Reporter& r) {
    ForEach<MiniGameFrame>(scene, [&](MiniGameFrame& g) {
        const std::string kind = g.Type().name;
        const GameObject* popup = g.Popup.get();
        if (!popup) r.Error(g.gameObject(), kind + ": its overlay (Popup) is not set");
        else if (g.gameObject().IsChildOf(popup))
            r.Error(g.gameObject(), kind + " sits inside its own overlay \"" + popup->Path() +
                                        "\": hiding the overlay would stop the game's ending; move it outside");
        if (!g.BackButton) r.Error(g.gameObject(), kind + ": BackButton is not set");
    });
}

void CheckWiring(const Scene& scene, SceneValidator::Reporter& r) {
    ForEach<ServerMiniGame>(scene, [&](ServerMiniGame& g) {
        if (g.SP.size() < 5)
            r.Error(g.gameObject(), "ServerMiniGame: SP needs a picture for each of the five pieces, it has " +
                                        std::to_string(g.SP.size()));
        for (size_t i = 0; i < g.TapAble.size(); ++i) {
            const GameObject* tile = g.TapAble[i].get();
            const std::string which = "TapAble[" + std::to_string(i) + "]";
            if (!tile) { r.Error(g.gameObject(), "ServerMiniGame: " + which + " is not set"); continue; }
            if (!tile->GetComponent<BlockType>() || !tile->GetComponent<engine::SpriteRenderer>() ||
                !tile->GetComponent<engine::BoxCollider2D>())
                r.Error(*tile, "ServerMiniGame: " + which + " needs a BlockType, a SpriteRenderer and a BoxCollider2D");
        }
        const BlockType* start = g.StartBlock.get();
        if (!start) r.Error(g.gameObject(), "ServerMiniGame: StartBlock is not set");
        else if (!start->Right) r.Error(start->gameObject(), "ServerMiniGame: the start tile has no Right neighbour to walk from");
        if (!g.ObjectToDrag || !g.ObjectToDrag->GetComponent<engine::SpriteRenderer>())
            r.Error(g.gameObject(), "ServerMiniGame: ObjectToDrag must be set and carry a SpriteRenderer");
    });
}

}  // namespace

void RegisterMiniGameRules() {
    SceneValidator::AddRule("mini-game frame", CheckFrame);
    SceneValidator::AddRule("wiring board", CheckWiring);
}

}  // namespace game
