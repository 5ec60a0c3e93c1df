/*
 * Runs a sliding gate from taps: a hit on the active tap area picks LockCell or UnlockCell, which
 * swap the two tap areas, start one tween on the gate and leave the arrival light to its
 * completion. working is up for the length of the slide and turns taps away, while locked_ changes
 * at the start, so locked() gives the target state before the gate arrives. Start brings the door
 * into its authored state through the same two methods.
 */
#include "props/CellDoorHandler.h"

#include "props/PropSound.h"

#include "items/Interactable.h"
#include "items/PlacingObjectData.h"

namespace game {

ENGINE_DEFINE_COMPONENT(CellDoorHandler)

using engine::GameObject;
using engine::Ref;
using engine::Tween;
using engine::Vector3;

namespace {
void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}
// Switches the collider's whole object, so whatever else sits on or below it goes with the tap
// area.
void SetActive(const Ref<engine::Collider2D>& c, bool on) {
    if (engine::Collider2D* x = c.get()) x->gameObject().SetActive(on);
}
bool Hit(const Ref<engine::Collider2D>& c, Vector3 p) {
    const engine::Collider2D* x = c.get();
    return x && x->gameObject().activeInHierarchy() && x->enabled() && x->bounds().Contains(p);
}
}  // namespace

void CellDoorHandler::OnEnable() {
    touch_.Listen(this, [this](Vector3 p) { OnTouchBegin(p); }, [this] { OnTouchEnded(); });
}

void CellDoorHandler::OnDisable() { touch_.StopListening(this); }

void CellDoorHandler::Start() {
    myCamera = engine::Camera::main();
    isFirst = false;
    working = false;
    if (isOpen) UnlockCell();
    else LockCell();
}

// Only items resting on the areas' points are held; the areas refuse drops.
void CellDoorHandler::SetItems(bool free) {
    for (const Ref<engine::Collider2D>& ref : AreaToEffect) {
        engine::Collider2D* area = ref.get();
        if (!area) continue;
        GameObject& go = area->gameObject();
        if (go.GetComponent<PlacingObjectData>()) {
            const auto* data = go.GetComponent<PlacingObjectData>();
            // Points are found by child index here, and the smaller count ends the walk: 4 listed
            // points on an area with 3 children visit children 0 to 2.
            for (size_t k = 0; k < data->arrayOfPoints.size() && k < go.childCount(); ++k) {
                GameObject* point = go.GetChild(k);
                if (point->childCount() == 0) continue;
                if (auto* item = point->GetChild(0)->GetComponent<Interactable>()) item->isAllowToDrag = free;
            }
        }
        area->SetEnabled(free);
    }
}

void CellDoorHandler::LockCell() {
    working = true;
    locked_ = true;
    SetActive(CloseState, true);
    SetActive(OpenState, false);
    SetItems(false);
    SetActive(GreenLight, false);
    // The first lock after Start is silent and only raises isFirst.
    if (isFirst) PropSound::Effect(CloseSound);
    else isFirst = true;
    slide_.Kill();
    Ref<CellDoorHandler> self = this;
    if (GameObject* gate = Gate.get()) {
        slide_ = Tween::LocalMoveX(gate, kClosedX, kSlideSeconds).OnComplete([self] {
            // Completion comes after the slide, so self is tested before the door is used.
            if (!self) return;
            self->working = false;
            SetActive(self->Redight, true);
        });
    } else {
        working = false;
        SetActive(Redight, true);
    }
}

void CellDoorHandler::UnlockCell() {
    working = true;
    locked_ = false;
    SetActive(OpenState, true);
    SetActive(CloseState, false);
    SetActive(Redight, false);
    PropSound::Effect(OpenSound);
    slide_.Kill();
    Ref<CellDoorHandler> self = this;
    // Shared by both paths: with no gate to wait for, the items come free at once.
    auto arrive = [self] {
        if (!self) return;
        self->SetItems(true);
        SetActive(self->GreenLight, true);
        self->working = false;
    };
    if (GameObject* gate = Gate.get()) slide_ = Tween::LocalMoveX(gate, kOpenX, kSlideSeconds).OnComplete(arrive);
    else arrive();
}

void CellDoorHandler::OnTouchBegin(Vector3 screenPosition) {
    Vector3 p;
    if (!ContainerTouch::TapPoint(screenPosition, p)) return;
    if (working) return;
    // One branch, chosen by the state at the start of the tap.
    if (!locked_ && Hit(OpenState, p)) {
        touch_.Claim(true);
        LockCell();
    } else if (locked_ && Hit(CloseState, p)) {
        touch_.Claim(true);
        UnlockCell();
    }
}

void CellDoorHandler::OnTouchEnded() { touch_.TouchEnded(); }

}  // namespace game
