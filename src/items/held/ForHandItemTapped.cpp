#include "items/held/ForHandItemTapped.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"
#include "platform/ui/EventSystem.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ForHandItemTapped)

void ForHandItemTapped::Start() {
    myCollider = GetComponent<BoxCollider2D>();
    isTapped = false;
}

void ForHandItemTapped::Update() {
    if (Input::GetMouseButtonDown(0) && myCollider && ObjectToSwitch) {
        const GameManager& gm = GameManager::Instance();
        Camera* camera = Camera::main();
        if (camera && !gm.ForUI && !gm.ForMiniGame && !EventSystem::IsPointerOverGameObject()) {
            const Vector3 w = camera->ScreenToWorldPoint(Input::mousePosition());
            if (myCollider->bounds().Contains({w.x, w.y, 0}) && !ItemMover::selectedItem && !ItemMover::stop)
                Take(w);
        }
    } else if (Input::GetMouseButtonUp(0) && isTapped) {
        CameraController::stop = false;
        ItemMover::stop = false;
        isTapped = false;
    }
}

void ForHandItemTapped::Take(Vector3 w) {
    Interactable& item = *ObjectToSwitch;
    GameObject& go = item.gameObject();
    Ref<Interactable> alive = &item;
    CameraController::stop = true;
    ItemMover::stop = true;
    ItemMover::selectedItem = &go;
    ItemMover::previousPosition = go.position();
    go.SetParent(nullptr, true);
    // An item kept hidden in its prop (a tissue in its box) shows now, so its pictures go onto the drag layer too.
    go.SetActive(true);
    for (SpriteRenderer* s : go.GetComponentsInChildren<SpriteRenderer>(false)) s->sortingLayerName = "Drag_Layer";
    for (SpriteSkin* s : go.GetComponentsInChildren<SpriteSkin>(false)) s->sortingLayerName = "Drag_Layer";
    go.SetLocalScale(item.originalScale);
    go.SetRotation(item.originalRotation);
    go.SetPosition({w.x, w.y, 0});
    item.ChildOfPAO = false;
    // The drag keeps the item where the finger is, in the room's plane (w lies in the camera's).
    if (ItemMover::instance) ItemMover::instance->offset = {0, 0, -w.z};
    // Nothing may be dropped onto the held item.
    for (PlacingObjectData* area : go.GetComponentsInChildren<PlacingObjectData>(true))
        if (Collider2D* c = area->myCollider2D.get()) c->SetEnabled(false);
    item.StartAction();
    if (!alive) {
        ItemMover::selectedItem = nullptr;
        ItemMover::stop = false;
    }
    isTapped = true;
}

}  // namespace game
