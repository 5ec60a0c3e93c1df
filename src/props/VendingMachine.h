// VendingMachine: goods on show, each with its own tap area. Tapping a good
// selects it and makes the dispense button flash red; tapping the flashing
// button opens the machine, and 0.5 s later a new copy of the selected good
// drops from instantiationPosition onto whatever is below it.
// It polls the primary pointer itself. Presses over the user interface, while a
// panel or a mini-game is up, reach neither the goods nor the button.
// Copies are made at the output point (never at the template's place) and
// removed by a reset; at most kMaxCopies of one machine live at a time: the
// oldest copy that is not held makes room for a new one.
#pragma once

#include <vector>

#include "items/Interactable.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace game {

class VendingMachine : public engine::Component {
    ENGINE_COMPONENT(VendingMachine)
public:
    static constexpr size_t kMaxCopies = 12;

    std::vector<engine::Ref<engine::Collider2D>> ItemsInMachine;     // tap area of each good
    std::vector<engine::Ref<engine::GameObject>> ObjectsToGenerate;  // template of each good (same index)
    engine::Ref<engine::GameObject> ButtonToGenerate;  // box collider and sprite
    engine::Ref<engine::GameObject> instantiationPosition;
    engine::Ref<engine::GameObject> Close;  // shown while idle
    engine::Ref<engine::GameObject> Open;   // shown while a good is dispensed
    int selectedItem = 0;
    engine::Ref<engine::Camera> myCamera;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(ItemsInMachine)
            .SameLengthAs("ObjectsToGenerate")
            .FIELD(ObjectsToGenerate)
            .template Carries<Interactable>()
            .FIELD(ButtonToGenerate)
            .FIELD(instantiationPosition)
            .FIELD(Close)
            .FIELD(Open);
    }

    void Start() override;
    void Update() override;

    // The copies of this machine still in the room, oldest first.
    size_t liveCopies() const;

private:
    engine::Sequence GenerateMe();
    engine::Collider2D* ButtonCollider() const;
    void MakeRoom();
    std::vector<engine::Ref<engine::GameObject>> copies_;
};

}  // namespace game
