// Component: behaviour attached to a GameObject.
//
// Hooks are called by the engine on its one thread (see GameObject.h for the
// lifecycle and Engine.h for the order within a frame). Every component type
// declares its authored fields once (Fields.h):
//
//     class Spinner : public engine::Component {
//         ENGINE_COMPONENT(Spinner)
//     public:
//         float speed = 90;  // degrees per second
//         template <class T> static void Describe(engine::TypeBuilder<T>& b) { b.FIELD(speed); }
//         void Update() override;
//     };
//     ENGINE_DEFINE_COMPONENT(Spinner)   // in the .cpp
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/base/Object.h"
#include "platform/scene/Sequence.h"

namespace engine {

class Collider2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual const ComponentType& Type() const = 0;
    template <class T>
    static void Describe(TypeBuilder<T>&) {}

    GameObject& gameObject() const { return *gameObject_; }
    GameObject* owner() const { return gameObject_; }

    bool enabled() const { return enabled_; }
    // Calls OnEnable / OnDisable when the change matters (object active, scene live).
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // ---- hooks ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    // Trigger contacts, delivered after the physics step that made them.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // The primary pointer pressed on, dragged over after a press on, released after a
    // press on this object's collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    // Whether this type overrides Update / FixedUpdate; lets the frame skip the rest.
    // Defaults to true; plain data components may return false. The answer must
    // not change over the component's life: the frame keeps its list of them.
    virtual bool WantsUpdate() const { return true; }
    virtual bool WantsFixedUpdate() const { return false; }

    // ---- timed sequences and delayed calls (they stop with the object) ----
    SequenceId StartSequence(Sequence s);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    // Calls fn after delay seconds of scaled time, under the given name.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    // Calls the operation declared with that name in the type's table.
    void Invoke(const std::string& name, float delay);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Calls a named operation of this component's table; false if it has none.
    bool CallMethod(std::string_view name, const MethodArg& arg = {});
    // Calls the operation on every component of the object that has it (animation events).
    static void SendMessage(GameObject& go, std::string_view name, const MethodArg& arg = {});

    // Destroys this component at the end of the frame.
    static void Destroy(Component* c);
    static void DestroyImmediate(Component* c);
    bool destroyPending() const { return destroyPending_; }

    // Shorthands
    template <class T>
    T* GetComponent() const { return gameObject_->GetComponent<T>(); }

private:
    friend class GameObject;
    friend class EngineCore;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable was the last of the two to run
    bool destroyPending_ = false;
    bool destroying_ = false;
};

}  // namespace engine
