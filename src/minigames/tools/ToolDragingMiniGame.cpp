/*
 * Draws a round of distinct tools, lays them out in the bar and counts the placed ones.
 * StartMiniGame opens the round and releases the shared IsObjectTapped lock; each placed tool
 * calls CheckingAll, and the last one leads to MiniGameCompleted, where the back button ends up
 * too. isPlaying guards both of these paths, so a round ends once.
 */
#include "minigames/tools/ToolDragingMiniGame.h"

#include <algorithm>
#include <string>

#include "minigames/tools/ToStartToolMiniGame.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ToolDragingMiniGame)

void ToolDragingMiniGame::Start() {
    IsObjectTapped = true;
    ListenToBackButton([this] { OnBackButton(); });
}

size_t ToolDragingMiniGame::ToolsPerGame() const { return std::min(positionInBar.size(), listOfObjects.size()); }

void ToolDragingMiniGame::StartMiniGame() {
    OpenFrame();
    isPlaying = true;
    IsObjectTapped = false;
    counterForComplete = 0;
    if (positionInBar.size() > listOfObjects.size())
        Log::Error("ToolDragingMiniGame on \"" + gameObject().Path() + "\": positionInBar has " +
                   std::to_string(positionInBar.size()) + " places for " + std::to_string(listOfObjects.size()) +
                   " tools; the bar shows " + std::to_string(listOfObjects.size()));
    drawn.clear();
    const size_t places = ToolsPerGame();
    for (size_t i = 0; i < places; ++i) {
        int b = 0;
        // Draws again while the index is already in drawn. The loop can end because places is at
        // most listOfObjects.size(): with 3 places and 5 tools, the third draw still has 3 unused
        // indices.
        do {
            b = Random::Range(0, static_cast<int>(listOfObjects.size()));
        } while (std::find(drawn.begin(), drawn.end(), b) != drawn.end());
        drawn.push_back(b);
        if (GameObject* tool = listOfObjects[static_cast<size_t>(b)].get()) {
            const Vector3 p = tool->localPosition();
            tool->SetLocalPosition({positionInBar[i], p.y, 0});
            tool->SetActive(true);
        }
        if (static_cast<size_t>(b) < listOfReference.size() && static_cast<size_t>(b) < ReferenceImages.size())
            if (GameObject* slot = listOfReference[static_cast<size_t>(b)].get())
                if (auto* sr = slot->GetComponent<SpriteRenderer>()) sr->sprite = ReferenceImages[static_cast<size_t>(b)];
    }
    PlayButtonClick();
}

void ToolDragingMiniGame::CheckingAll() {
    counterForComplete += 1;
    // The count grows by one per placed tool and so meets ToolsPerGame() once in a round; 5 places
    // and 3 tools give 3.
    if (isPlaying && counterForComplete == static_cast<int>(ToolsPerGame())) MiniGameCompleted();
}

void ToolDragingMiniGame::MiniGameCompleted() {
    PlayHit();
    isPlaying = false;
    // Keeps the tools in place until the next StartMiniGame clears it.
    IsObjectTapped = true;
    if (GameObject* popup = Popup.get()) popup->SetActive(false);
    if (ToStartToolMiniGame* board = TMG.get()) board->GameComplete();
    CloseFrame();
}

void ToolDragingMiniGame::OnBackButton() {
    if (!isPlaying) return;
    SetBackButtonInteractable(false);
    PlayButtonClick();
    MiniGameCompleted();
}

}  // namespace game
