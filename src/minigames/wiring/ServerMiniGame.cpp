/*
 * Carries a piece from its button to a tile, then walks the board to see whether the path is
 * complete. PointerDown, Update and PointerUp share the drag through isTouched and tappedButton; a
 * filled or turned tile calls TrackThePath, which collects the reached tiles in ForChecking. A
 * completed path and the back button both run the GameCompleted sequence, and CalledAfterComplete
 * tells it which of them it serves.
 */
#include "minigames/wiring/ServerMiniGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ServerMiniGame)

void ServerMiniGame::Start() {
    myCamera_ = SceneCamera();
    MiniGameStarted = false;
    isTouched = false;
    CalledAfterComplete = false;
    GameManager::Instance().ForMiniGame = false;
    ListenToBackButton([this] { OnBackButton(); });
}

void ServerMiniGame::StartThisGame() {
    MiniGameStarted = true;
    OpenFrame();
}

void ServerMiniGame::PointerDown(int selected) {
    if (!MiniGameStarted || GameManager::Instance().ForUI) return;
    if (selected < 0 || selected >= static_cast<int>(SP.size())) {
        Log::Warning("ServerMiniGame on \"" + gameObject().Path() + "\": no piece picture SP[" +
                     std::to_string(selected) + "]");
        return;
    }
    if (GameObject* piece = ObjectToDrag.get()) {
        piece->SetPosition(PointerWorld(SceneCamera()));
        if (auto* sr = piece->GetComponent<SpriteRenderer>()) {
            sr->sprite = SP[static_cast<size_t>(selected)];
            sr->color = {1, 1, 1, 1};
        }
    }
    tappedButton = selected;
    PlayButtonClick();
    isTouched = true;
}

void ServerMiniGame::Update() {
    if (!MiniGameStarted || !isTouched || GameManager::Instance().ForUI) return;
    if (GameObject* piece = ObjectToDrag.get()) piece->SetPosition(PointerWorld(SceneCamera()));
}

void ServerMiniGame::PointerUp() {
    if (!MiniGameStarted || GameManager::Instance().ForUI) return;
    GameObject* piece = ObjectToDrag.get();
    if (isTouched && piece) {
        const Vector3 at = piece->position();
        // A copy: filling a tile walks the path, which may start the ending.
        const std::vector<Ref<GameObject>> tiles = TapAble;
        for (const Ref<GameObject>& t : tiles) {
            GameObject* tile = t.get();
            BlockType* block = tile ? tile->GetComponent<BlockType>() : nullptr;
            if (!block || block->statusOfBlock) continue;
            const Vector3 c = tile->position();
            // The loop goes on after a hit. Two tiles can both match only if their centres are
            // less than 2 * dropReach apart on both axes, 0.4 at the default reach.
            if (at.x > c.x - dropReach && at.x < c.x + dropReach && at.y > c.y - dropReach && at.y < c.y + dropReach)
                FillTile(*tile);
        }
    }
    // Hidden whether or not it landed, since a filled tile shows the picture itself.
    if (piece)
        if (auto* sr = piece->GetComponent<SpriteRenderer>()) sr->color = {1, 1, 1, 0};
    isTouched = false;
}

void ServerMiniGame::FillTile(GameObject& tile) {
    auto* block = tile.GetComponent<BlockType>();
    if (auto* sr = tile.GetComponent<SpriteRenderer>()) {
        if (tappedButton >= 0 && tappedButton < static_cast<int>(SP.size()))
            sr->sprite = SP[static_cast<size_t>(tappedButton)];
        sr->color = {1, 1, 1, 1};
    }
    if (auto* box = tile.GetComponent<BoxCollider2D>()) box->SetEnabled(true);
    // The sides and statusOfBlock must both be set before TrackThePath, as the walk does not
    // expand a tile whose flag is off.
    block->setMyType(tappedButton);
    block->statusOfBlock = true;
    PlayHit();
    TrackThePath();
}

bool ServerMiniGame::Contains(const BlockType* b) const {
    return std::any_of(ForChecking.begin(), ForChecking.end(), [b](const Ref<BlockType>& r) { return r.get() == b; });
}

void ServerMiniGame::TrackThePath() {
    BlockType* start = StartBlock.get();
    BlockType* first = start ? start->Right.get() : nullptr;
    if (!first) {
        Log::Warning("ServerMiniGame on \"" + gameObject().Path() + "\": StartBlock has no Right neighbour to walk from");
        return;
    }
    // An ordinary walk leaves the list empty, so it gets its first tile here. After a completed
    // path the list still holds that tile and isChecking is set, so a further call cannot start a
    // second ending.
    if (!Contains(first)) {
        ForChecking.clear();
        ForChecking.emplace_back(first);
    }
    if (!isChecking) checkMyList();
}

// Goes through the list by index because checkNextNode appends to it, which may move its storage
// and invalidate iterators.
void ServerMiniGame::checkMyList() {
    isChecking = true;
    // The list grows during the walk: a breadth-first walk.
    for (size_t i = 0; i < ForChecking.size(); ++i) checkNextNode(ForChecking[i].get());
    BlockType* last = ForChecking.empty() ? nullptr : ForChecking.back().get();
    if (last && last->isLast) {
        StartSequence(GameCompleted());
        PlayHit();
        // Still in time after StartSequence: GameCompleted reads the flag after its 1 s wait.
        CalledAfterComplete = true;
        return;  // isChecking stays set until the ending clears it
    }
    ForChecking.clear();
    isChecking = false;
}

void ServerMiniGame::checkNextNode(BlockType* b) {
    if (!b || !b->statusOfBlock) return;
    // The order counts, since checkMyList looks at the last entry alone. If a tile finds the end
    // tile at Top and another new tile at Right, the Right one is listed later and the path does
    // not count as complete.
    const std::pair<bool, BlockType*> sides[] = {
        {b->TopSide, b->Top.get()}, {b->DownSide, b->Down.get()}, {b->RightSide, b->Right.get()}, {b->LeftSide, b->Left.get()}};
    // Contains keeps a tile from being listed twice, so a loop of pieces cannot keep the walk
    // going.
    for (auto [open, next] : sides)
        if (open && next && !Contains(next)) ForChecking.emplace_back(next);
}

Sequence ServerMiniGame::GameCompleted() {
    isEnding = true;
    // Off before the first wait, so that drops, turns and the back button are refused while the
    // ending runs.
    MiniGameStarted = false;
    co_await Wait(1.0);
    if (CalledAfterComplete) {
        if (ForSwitch* plug = mySwitch.get()) plug->PlugMeIn();
    }
    if (GameObject* popup = Popup.get()) popup->SetActive(false);
    ForChecking.clear();
    isChecking = false;
    co_await Wait(0.5);
    // Resetting also closes the sides, which the next game needs because setMyType does not close
    // them for a new piece.
    for (const Ref<GameObject>& t : TapAble)
        if (GameObject* tile = t.get())
            if (auto* block = tile->GetComponent<BlockType>()) block->ResetTile();
    // A piece still held when the path was completed is put away with the board.
    isTouched = false;
    if (GameObject* piece = ObjectToDrag.get())
        if (auto* sr = piece->GetComponent<SpriteRenderer>()) sr->color = {1, 1, 1, 0};
    CloseFrame();
}

void ServerMiniGame::OnBackButton() {
    if (!MiniGameStarted || !BeginEnding()) return;
    SetBackButtonInteractable(false);
    PlayButtonClick();
    StartSequence(GameCompleted());
    CalledAfterComplete = false;
}

}  // namespace game
