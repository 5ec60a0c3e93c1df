/*
 * Runs the pick-up, drag and drop of one tool from Update. The tools share one lock, the static
 * ToolDragingMiniGame::IsObjectTapped: a press takes it, a release gives it back, and the game
 * holds it while no round runs. A tool that lands on its outline hands over its picture, switches
 * itself off and reports to CheckingAll.
 */
#include "minigames/tools/ToolDragging.h"

#include "core/GameManager.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/tools/ToolDragingMiniGame.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ToolDragging)

void ToolDragging::Start() { myCollider_ = GetComponent<BoxCollider2D>(); }

void ToolDragging::SetOrder(int order) {
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->sortingOrder = order;
}

void ToolDragging::Update() {
    const GameManager& gm = GameManager::Instance();
    // The lock is tested and taken in the same call, so of two overlapping tools the first one
    // updated gets the press.
    if (!ToolDragingMiniGame::IsObjectTapped && !gm.ForUI && gm.ForMiniGame && MiniGameFrame::PressBeganOffUi() &&
        MiniGameFrame::Inside(myCollider_.get(), MiniGameFrame::PointerWorld(MiniGameFrame::SceneCamera()))) {
        ToolDragingMiniGame::IsObjectTapped = true;
        isDragging = true;
        prePosition = gameObject().position();
        MiniGameFrame::PlayButtonClick();
    }
    if (!isDragging) return;
    if (Input::GetMouseButtonUp(0)) {
        isDragging = false;
        GameObject* outline = ReferenceOfObject.get();
        const Vector3 at = gameObject().position();
        const Vector3 o = outline ? outline->position() : Vector3{};
        // Without an outline the tool goes back. For an outline at x = 1 and a reach of 0.2, x =
        // 1.1 fits and x = 1.3 does not.
        if (outline && at.x > o.x - dropReach && at.x < o.x + dropReach && at.y > o.y - dropReach && at.y < o.y + dropReach) {
            auto* mine = GetComponent<SpriteRenderer>();
            if (auto* slot = outline->GetComponent<SpriteRenderer>(); slot && mine) slot->sprite = mine->sprite;
            gameObject().SetActive(false);
            // Must come before CheckingAll: the last tool ends the game there, and
            // MiniGameCompleted takes the lock again.
            ToolDragingMiniGame::IsObjectTapped = false;
            MiniGameFrame::PlayHit();
            if (ToolDragingMiniGame* game = TM.get()) game->CheckingAll();
        } else {
            gameObject().SetPosition(prePosition);
            gameObject().SetLocalScale({0.7f, 0.7f, 1});
            SetOrder(5);
            ToolDragingMiniGame::IsObjectTapped = false;
        }
        return;
    }
    if (Input::GetMouseButton(0)) {
        gameObject().SetPosition(MiniGameFrame::PointerWorld(MiniGameFrame::SceneCamera()));
        gameObject().SetLocalScale({1, 1, 1});
        SetOrder(10);
    }
}

}  // namespace game
