// ForSettingCharaterHands: on a point that holds one thing at a time (a
// character's hand holding a big toy): while the object holds a child, the
// placing areas of SetFalseOnHavingChild take no plain items; with
// SettingChildInCenter a newly arrived child is centred 0.25 s after it came
// (over 0.1 s), if it is still there and not held by then.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace game {

class PlacingObjectData;

class ForSettingCharaterHands : public engine::Component {
    ENGINE_COMPONENT(ForSettingCharaterHands)
public:
    bool SettingChildInCenter = false;
    std::vector<engine::Ref<PlacingObjectData>> SetFalseOnHavingChild;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(SettingChildInCenter).FIELD(SetFalseOnHavingChild);
    }

    void Start() override;
    void Update() override;

    bool holding() const { return HasChilds; }

private:
    void SetAreas(bool on);
    bool HasChilds = false;
};

}  // namespace game
