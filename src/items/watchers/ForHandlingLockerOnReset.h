// ForHandlingLockerOnReset: on a point inside a locker (a fridge shelf, a
// cupboard): an item that arrives on the point is draggable only while the
// locker is open, so a toy reset into a closed locker stays shut in with the
// rest until the locker opens (the locker's opening frees its contents).
#pragma once

#include "platform/scene/Component.h"

namespace game {

class LockerObject;

class ForHandlingLockerOnReset : public engine::Component {
    ENGINE_COMPONENT(ForHandlingLockerOnReset)
public:
    engine::Ref<LockerObject> myLocker;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(myLocker);
    }

    void Start() override { hasChild = false; }
    void Update() override;

private:
    bool hasChild = false;
};

}  // namespace game
