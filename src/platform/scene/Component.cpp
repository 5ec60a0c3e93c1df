/*
 * Runs a component's enable, message, timer and destroy steps. Each may call code that destroys
 * components, so pointers needed afterwards are held as Ref and checked again.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"
#include "platform/scene/EngineCore.h"
#include "platform/base/Log.h"

namespace engine {

Component::~Component() { EngineCore::StopTimersOf(*this); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already stored, but no callback runs while the object is detached, inactive or
    // not live.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !EngineCore::Live(*gameObject_)) return;
    if (value) {
        EngineCore::AwakeAndEnable(*this);
    } else if (enableCalled_) {
        // Cleared before the callback, so code run from OnDisable already sees the new state.
        enableCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroying_;
}

bool Component::CallMethod(std::string_view name, const MethodArg& arg) {
    const MethodInfo* m = Type().FindMethod(name);
    if (!m) return false;
    m->call(*this, arg);
    return true;
}

void Component::SendMessage(GameObject& go, std::string_view name, const MethodArg& arg) {
    // Iterates over a copy, since a called method may add or remove components and upset the
    // object's own list.
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components()) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->CallMethod(name, arg);
}

void Component::Invoke(const std::string& name, float delay) {
    if (!Type().FindMethod(name)) {
        Log::Error("Invoke: " + Type().name + " has no operation \"" + name + "\"");
        return;
    }
    Ref<Component> self(this);
    Invoke(name, delay, [self, name] {
        if (Component* c = self.get()) c->CallMethod(name);
    });
}

void Component::Destroy(Component* c) {
    // A second request is ignored, so a component is queued once.
    if (!c || c->destroyPending_ || c->destroying_) return;
    c->destroyPending_ = true;
    Engine::QueueDestroy(c);
}

void Component::DestroyImmediate(Component* c) {
    if (!c || c->destroying_) return;
    GameObject* go = c->gameObject_;
    Ref<Component> alive(c);
    EngineCore::NotifyDestroy(*c);
    // The notification may itself have removed the component, leaving nothing to erase.
    if (!alive) return;
    auto& list = go->components_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            // Moved out first, so the destructor runs after the list has closed the gap.
            auto owned = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            break;
        }
}

}  // namespace engine
