// Button: an element that runs its click handlers when tapped.
//
// A click is a press that starts on the button and is released over the same
// button, while the button is interactable at the moment of release
// (EventSystem decides this). Handlers are of two kinds, run in this order:
//   - persistent calls authored in the scene ("onClick": an array of
//     {"target": "<object path>", "method": "<operation>", "argument": ...}),
//     each calling the named operation (Fields.h Method) on every component of
//     the target that declares it; "argument" is optional (int, float, string
//     or bool);
//   - listeners added in code: onClick.AddListener(owner, fn).
//
// The button tints its target graphic (an Image, by default the one on its own
// object): normalColor, pressedColor while held with the pointer over it,
// disabledColor while not interactable. targetGraphic is read when the button
// is enabled.
//
// A plain button gives the selection back as soon as the press ends; a button
// with keepsFocus stays EventSystem's selected object until a press elsewhere.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/base/Event.h"

namespace engine {

class Image;

// One authored click handler.
struct PersistentCall {
    Ref<GameObject> target;
    std::string method;
    MethodArg argument;
};

// Runs the calls in order, each on every component of its target that declares
// the operation; a call whose target is gone is skipped. Works on a copy, so a
// call may change the list or destroy its owner.
void RunPersistentCalls(const std::vector<PersistentCall>& calls);

template <>
struct FieldTraits<PersistentCall> {
    static const char* Kind() { return "call"; }
    static void Load(PersistentCall& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const PersistentCall& v, json& out);
    static void Remap(PersistentCall& v, const CloneMap& map) { FieldTraits<Ref<GameObject>>::Remap(v.target, map); }
};

// The listeners added in code. Not authored and not copied with the object.
class ButtonClickedEvent {
public:
    // fn runs on every click until removed; owner keys the removal and, once
    // destroyed, silences the listener.
    void AddListener(const Object* owner, std::function<void()> fn) { listeners_.Add(owner, std::move(fn)); }
    // Removes every listener added with this owner.
    void RemoveListener(const Object* owner) { listeners_.RemoveAll(owner); }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Runs the listeners (not the persistent calls; Button::Click runs both).
    void Invoke() const { listeners_.Raise(); }

private:
    Event<> listeners_;
};

class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    Ref<Image> targetGraphic;   // tinted by state; the Image on this object if unset
    bool keepsFocus = false;    // stays selected after its press (see above)
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<PersistentCall> persistentCalls;  // "onClick" in scene files
    ButtonClickedEvent onClick;

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(interactable)
            .FIELD(targetGraphic)
            .FIELD(keepsFocus)
            .FIELD(normalColor)
            .FIELD(pressedColor)
            .FIELD(disabledColor)
            .Field("onClick", &T::persistentCalls);
    }

    // Runs the persistent calls, then the listeners, as a tap would. Does
    // nothing when the button is not interactable or not active and enabled.
    void Click();

    // Held down by the pointer, with the pointer over it (the pressed look).
    bool isPressed() const { return pressedLook_; }
    // The tint for the current state.
    Color CurrentTint() const;

    void Awake() override;
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    friend class EventSystem;
    void RunPersistentCall(const PersistentCall& call);
    bool pressedLook_ = false;
};

}  // namespace engine
