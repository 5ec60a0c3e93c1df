// ForSettingClothesInCenter: keeps whatever the object holds at its centre
// every frame (a hanger on the clothes line holds a garment straight under its
// hook, even while the garment's placing move still runs).
#pragma once

#include "platform/scene/Component.h"

namespace game {

class ForSettingClothesInCenter : public engine::Component {
    ENGINE_COMPONENT(ForSettingClothesInCenter)
public:
    void Update() override {
        if (gameObject().childCount() == 0) return;
        engine::GameObject* child = gameObject().GetChild(0);
        if (child->localPosition() != engine::Vector3{0, 0, 0}) child->SetLocalPosition({0, 0, 0});
    }
};

}  // namespace game
