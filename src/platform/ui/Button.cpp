/*
 * Loads and saves authored calls, tints the button's graphic and runs its click handlers. Click
 * goes through persistentCalls first, handing each to RunPersistentCall, and then raises onClick.
 * Handlers may edit the list, change components or destroy the button, so the code works on copies
 * and rechecks its Refs between calls.
 */
#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/ui/UiImage.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Button)

void FieldTraits<PersistentCall>::Load(PersistentCall& v, const json& j, FieldLoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a call: {\"target\": path, \"method\": name, \"argument\": value}");
        return;
    }
    // Both early returns come before v is written, so a call without a usable method leaves v as
    // it was.
    if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty()) {
        FieldLoadContext::Scope s(ctx, "method");
        ctx.Fail("expected the name of an operation (a string)");
        return;
    }
    v.method = j["method"].get<std::string>();
    {
        FieldLoadContext::Scope s(ctx, "target");
        if (!j.contains("target")) ctx.Fail("missing: the path of the object to call");
        else FieldTraits<Ref<GameObject>>::Load(v.target, j["target"], ctx);
    }
    // Drops whatever argument v held before; an absent or null "argument" then leaves the default
    // one.
    v.argument = {};
    if (j.contains("argument")) {
        const json& a = j["argument"];
        FieldLoadContext::Scope s(ctx, "argument");
        if (a.is_null()) {
        } else if (a.is_boolean()) {
            // A bool is kept as an Int, so true is written back by Dump as 1.
            v.argument.kind = MethodArg::Kind::Int;
            v.argument.i = a.get<bool>() ? 1 : 0;
        } else if (a.is_number_integer()) {
            // Must be tested before is_number, which also holds for integers: 3 becomes an Int,
            // 3.0 a Float.
            v.argument.kind = MethodArg::Kind::Int;
            v.argument.i = a.get<long long>();
        } else if (a.is_number()) {
            v.argument.kind = MethodArg::Kind::Float;
            v.argument.f = a.get<double>();
        } else if (a.is_string()) {
            v.argument.kind = MethodArg::Kind::String;
            v.argument.s = a.get<std::string>();
        } else {
            ctx.Fail("expected an int, a float, a string or a bool");
        }
    }
}

void FieldTraits<PersistentCall>::Dump(const PersistentCall& v, json& j) {
    j = {{"target", DumpValue(v.target)}, {"method", v.method}};
    // None writes no "argument" key, which Load accepts.
    switch (v.argument.kind) {
        case MethodArg::Kind::None: break;
        case MethodArg::Kind::Int: j["argument"] = v.argument.i; break;
        case MethodArg::Kind::Float: j["argument"] = v.argument.f; break;
        case MethodArg::Kind::String: j["argument"] = v.argument.s; break;
    }
}

void Button::Awake() {
    // Fills in only an unset graphic, so an authored one is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

void Button::OnEnable() {
    // The link is made here alone: a graphic assigned while the button is enabled is tinted only
    // after the next enable.
    if (Image* img = targetGraphic.get()) img->tintSource_ = this;
}

Color Button::CurrentTint() const {
    // Not interactable wins over pressed, so a button switched off while held shows disabledColor.
    if (!interactable) return disabledColor;
    if (pressedLook_) return pressedColor;
    return normalColor;
}

void RunPersistentCalls(const std::vector<PersistentCall>& calls) {
    const std::vector<PersistentCall> snapshot = calls;
    for (const PersistentCall& call : snapshot)
        if (GameObject* target = call.target.get()) Component::SendMessage(*target, call.method, call.argument);
}

void Button::Click() {
    // Asked once, before the first handler: one that clears interactable does not stop the
    // handlers after it.
    if (!interactable || !isActiveAndEnabled()) return;
    // Turns false once the button is destroyed, which tells the loop and the listeners' step below
    // not to touch members any more.
    Ref<Button> self(this);
    if (!persistentCalls.empty()) {
        std::vector<PersistentCall> calls = persistentCalls;  // a handler may edit the list
        for (const PersistentCall& c : calls) {
            if (!self) return;  // a handler destroyed the button
            RunPersistentCall(c);
        }
    }
    if (self) onClick.Invoke();
}

void Button::RunPersistentCall(const PersistentCall& call) {
    GameObject* target = call.target.get();
    if (!target) {
        Log::Warning("Button \"" + gameObject().Path() + "\": the target of \"" + call.method +
                     "\" is gone; the call is skipped");
        return;
    }
    // Collect first: an operation may add or remove components.
    std::vector<Ref<Component>> receivers;
    // Only components that declare the operation are collected, so an empty list means that nobody
    // on the target knows it.
    for (auto& c : target->components())
        if (c->Type().FindMethod(call.method)) receivers.emplace_back(c.get());
    if (receivers.empty()) {
        Log::Warning("Button \"" + gameObject().Path() + "\": no component of \"" + target->Path() +
                     "\" has an operation \"" + call.method + "\"");
        return;
    }
    // A receiver destroyed by an earlier one yields null here and is passed over; components added
    // meanwhile are not called.
    for (auto& r : receivers)
        if (Component* c = r.get()) c->CallMethod(call.method, call.argument);
}

}  // namespace engine
