/*
 * Turns the first touch into static events that ItemMover handles, and keeps the room's level data
 * in step with GameManager::SelectedLevel. Awake puts an out-of-range level back to 0, and
 * OnEnable then measures that level's background through OnChangingScene. Start delays the switch
 * of level contents by half a second, while Update polls the touch on each call.
 */
#include "core/MainScript.h"

#include "core/GameManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(MainScript)

void MainScript::Awake() {
    instance = this;
    // A level carried in from a room with more levels would leave this one blank.
    GameManager& g = GameManager::Instance();
    // An empty list is left alone, since index 0 would not exist either; with three levels, 3 or
    // -1 becomes 0.
    if (!bgTransform.empty() && (g.SelectedLevel < 0 || g.SelectedLevel >= static_cast<int>(bgTransform.size()))) {
        Log::Warning("MainScript on \"" + gameObject().Path() + "\": level " + std::to_string(g.SelectedLevel) +
                     " does not exist here (" + std::to_string(bgTransform.size()) + " levels); showing level 0");
        g.SelectedLevel = 0;
    }
}

void MainScript::OnEnable() { OnChangingScene(); }

void MainScript::Start() {
    Input::SetMultiTouchEnabled(multiTouch);
    Invoke("ForCameraToSetImages", 0.5f);
}

void MainScript::OnChangingScene() {
    int level = GameManager::Instance().SelectedLevel;
    // On either error return the static maxHeightFromCenter keeps its earlier value.
    if (level < 0 || level >= static_cast<int>(bgTransform.size()) || !bgTransform[static_cast<size_t>(level)]) {
        Log::Error("MainScript on \"" + gameObject().Path() + "\": no background for level " + std::to_string(level));
        return;
    }
    auto* sprite = bgTransform[static_cast<size_t>(level)]->GetComponent<SpriteRenderer>();
    if (!sprite) {
        Log::Error("MainScript: the background of level " + std::to_string(level) + " has no sprite");
        return;
    }
    maxHeightFromCenter = sprite->bounds().size().y * 0.5f;
}

void MainScript::ForCameraToSetImages() {
    int level = GameManager::Instance().SelectedLevel;
    // With level 1 of three, entries 0 and 2 go inactive; null entries are skipped.
    for (size_t i = 0; i < MainSceneObjects.size(); ++i)
        if (GameObject* g = MainSceneObjects[i].get()) g->SetActive(static_cast<int>(i) == level);
}

void MainScript::Update() {
    if (Input::touchCount() == 0) return;
    Touch t = Input::GetTouch(0);
    switch (t.phase) {
        case TouchPhase::Began:
            // Only the began event is held back over the UI: the same touch still raises moved and
            // ended, so handlers must cope with having nothing in hand.
            if (EventSystem::IsPointerOverGameObject() || EventSystem::currentSelectedGameObject()) return;
            OnMouseDown.Raise(Vector3{t.position.x, t.position.y, 0});
            break;
        case TouchPhase::Moved: OnMouseMoved.Raise(); break;
        case TouchPhase::Ended:
            // A quick flick brings its last move and the lift in one frame: the move
            // is raised first, so whatever follows the finger ends where it was let go.
            if (t.deltaPosition != Vector2{0, 0}) OnMouseMoved.Raise();
            OnMouseEnded.Raise();
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled: break;
    }
}

}  // namespace game
