// ToolDragingMiniGame: the tool board's game of putting tools on their outlines.
//
// A bar shows positionInBar.size() tools drawn at random from listOfObjects,
// each at its place's local x; every drawn tool's outline slot shows its
// outline picture. The child drags one tool at a time (IsObjectTapped); a
// tool let go close to its own outline fills it, anywhere else it springs back
// to where it was picked up. When every tool of the bar is placed the game
// ends and the room's tools on the board become draggable (TMG). The back
// button ends it the same way.
#pragma once

#include <vector>

#include "minigames/MiniGameFrame.h"
#include "platform/render/Sprite.h"

namespace game {

class ToStartToolMiniGame;

class ToolDragingMiniGame : public MiniGameFrame {
    ENGINE_COMPONENT(ToolDragingMiniGame)
public:
    std::vector<engine::Ref<engine::GameObject>> listOfReference;  // outline slots, one per tool (same index)
    std::vector<engine::SpritePtr> ReferenceImages;                 // outline pictures (same index)
    std::vector<engine::Ref<engine::GameObject>> listOfObjects;     // the tools (ToolDragging, sprite, box collider)
    std::vector<float> positionInBar;   // local x of each bar place; no longer than listOfObjects
    engine::Ref<ToStartToolMiniGame> TMG;
    bool isPlaying = false;             // a game runs

    static inline bool IsObjectTapped = true;  // no tool may be picked up (one is held, or no game runs)
    static inline int counterForComplete = 0;  // tools placed in this game

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(listOfReference)
            .FIELD(ReferenceImages)
            .FIELD(listOfObjects)
            .FIELD(positionInBar);
        DescribeFrame(b, "MiniGamePopup");
        b.FIELD(TMG).FIELD(isPlaying);
        b.Method("StartMiniGame", &T::StartMiniGame);
        b.Method("CheckingAll", &T::CheckingAll);
        b.STATIC(IsObjectTapped).STATIC(counterForComplete);
    }
    bool WantsUpdate() const override { return false; }

    void Start() override;
    void StartMiniGame();
    // A tool was placed on its outline.
    void CheckingAll();
    void MiniGameCompleted();
    void OnBackButton();

    // Tools in one game: the bar's places, at most the number of tools.
    size_t ToolsPerGame() const;
    // The tools drawn for the current game, in bar order.
    std::vector<int> drawn;
};

}  // namespace game
