// Authored fields, declared once per component type.
//
// A component type describes its authored fields in one static function:
//
//     template <class T> static void Describe(engine::TypeBuilder<T>& b) {
//         b.FIELD(isAllowToDrag).FIELD(arrayOfPoints);
//         b.FIELD(BottomYLimit).NotZero("it divides the scaling");
//         b.Field("onClick", &T::persistentCalls);   // stored under another name than the member's
//         b.METHOD(ResetMe);
//     }
//
// FIELD(m), METHOD(m) and STATIC(m) write the name once: they stand for
// Field("m", &T::m), Method("m", &T::m) and Static("m", &T::m), so the type parameter must be
// called T. The two-argument forms remain for names that differ from the member.
// Checks (NotZero, Range, NonEmpty, SameLengthAs, Carries) apply to the field
// declared just before them and are made whenever a file sets the field.
// Statics (b.STATIC(stop), b.ResetStatic(&T::instance)) are reset between
// tests and dumped, once the type is registered; b.StaticValue("banner", get)
// dumps a value computed from them, b.ResetWith(&T::ResetForTests) resets state
// that is no plain static (a file read once). Declare them in the class's own
// Describe, not in one a subclass calls (the subclass would dump them too).
//
// That one table drives loading from scene files, copying templates (handles
// inside the copied subtree are remapped to the copies), validation, the state
// dump, and calls of named operations (animation events, delayed calls, button
// bindings). The default value lives only in the member initializer.
//
// A field's kind is decided by FieldTraits<M> for its member type M. The engine
// provides traits for bool, integers, enums, float, std::string, Vector2/3,
// Quaternion (as Euler degrees), Color, Ref<GameObject>, Ref<any component>,
// and std::vector of any of these. Asset kinds (sprites, sounds, animation
// clips, controllers, templates) add their own traits next to their type, in
// their own folder; a kind held by a std::shared_ptr whose traits say
// `static constexpr bool kAsset = true;` also gets the table's type-erased
// asset access (FieldInfo::getAsset / setAsset / loadAsset), so animation can
// swap it without the table knowing the asset's type.
//
// This header needs only the forward declaration of nlohmann::json: every
// template here reads and writes JSON through the helpers of detail (defined
// in Fields.cpp), so a component's header, and a .cpp that only defines a
// component, compile without json.hpp. Traits of other kinds declare
// Load(M&, const json&, FieldLoadContext&) and Dump(const M&, json& out) and
// define them in their .cpp. Code that calls FieldInfo::dump, StaticInfo::dump
// or DumpValue, or reads a json value itself, includes <nlohmann/json.hpp>.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Object.h"

namespace engine {

using json = nlohmann::json;

class GameObject;
class Component;

// Where loading reports errors and resolves references. Paths are the scene's
// (or template's) own: "Level0/Kitchen/Table/Area" from the root, "" for the
// root of a template.
class FieldLoadContext {
public:
    virtual ~FieldLoadContext() = default;
    // JSON pointer of the value being read, e.g. "/objects/3/components/1/arrayOfPoints/2".
    std::string pointer;
    virtual GameObject* ResolveObject(const std::string& path) = 0;
    virtual void Error(const std::string& pointer, const std::string& message) = 0;
    // An error found in another file while reading this one (a template's
    // prefab), already naming that file and place. By default told at the
    // current pointer; the scene loader lists it as it stands.
    virtual void ErrorElsewhere(const std::string& line) { Error(pointer, line); }
    // Asset lookups ("art/kitchen/teapot.svg"); null with an error when missing.
    virtual std::string AssetRoot() const { return "assets"; }
    // Scoped pointer extension: PushKey("arrayOfPoints") / PushIndex(2).
    struct Scope {
        FieldLoadContext& ctx;
        size_t oldSize;
        Scope(FieldLoadContext& c, const std::string& key) : ctx(c), oldSize(c.pointer.size()) {
            c.pointer += "/" + EscapeKey(key);
        }
        Scope(FieldLoadContext& c, size_t index) : ctx(c), oldSize(c.pointer.size()) {
            c.pointer += "/" + std::to_string(index);
        }
        ~Scope() { ctx.pointer.resize(oldSize); }
    };
    // Reports at the current pointer and counts the failure (see failures).
    void Fail(const std::string& message) {
        ++failures;
        Error(pointer, message);
    }
    // Fail() calls so far; lets a reader tell whether a value was read cleanly.
    size_t failures = 0;
    static std::string EscapeKey(const std::string& k);
};

// Old object -> its copy, for remapping handles while copying a template.
using CloneMap = std::unordered_map<const Object*, Object*>;

// Dump of a handle: its target's path (or null), computed by the dumper.
std::string PathOf(const GameObject* go);

template <class M, class = void>
struct FieldTraits;  // no traits: the member type cannot be an authored field

// An asset handle the table reaches without knowing its type: the asset kind's
// std::shared_ptr, converted. Only FieldTraits<M>::Kind() tells the kinds apart.
using AssetPtr = std::shared_ptr<void>;

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
bool JsonNumber(const json& j, double& out);
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
// A std::shared_ptr member whose traits declare it an asset kind (kAsset).
template <class M>
concept AssetField = IsSharedPtr<M>::value && requires { requires FieldTraits<M>::kAsset; };
GameObject* ResolveTyped(FieldLoadContext& ctx, const json& j, std::string& pathOut);
Component* FindComponentOn(GameObject* go, const std::function<Component*(Component*)>& cast);
std::string ComponentPath(const Component* c);
// The object a handle's target is or sits on; null for none.
const GameObject* TargetObject(const GameObject* go);
const GameObject* TargetObject(const Component* c);

// JSON access for the templates of this header, so that they need no json.hpp.
bool IsNull(const json& j);
bool IsArray(const json& j);
size_t ArraySize(const json& j);  // 0 unless an array
const json& ArrayEntry(const json& j, size_t i);
// The integer j holds (an integer, or a float with no fraction) if it lies in
// the range of an integer type with `digits` value bits, signed or not; its
// bits in out (a signed value as its two's complement). False otherwise.
bool ReadInteger(const json& j, bool isSigned, int digits, unsigned long long& out);
// An array of minCount to maxCount finite numbers into out[0 ..]; false (reported) otherwise.
bool LoadFloats(const json& j, float* out, size_t minCount, size_t maxCount, FieldLoadContext& ctx);
void SetNull(json& out);
void SetBool(json& out, bool v);
void SetInteger(json& out, long long v);
void SetString(json& out, const std::string& v);
void SetArray(json& out);           // an empty array
json& Append(json& array);          // a new null entry at its end
}  // namespace detail

// The value as a scene file writes it. Where it is called, json.hpp must be included.
template <class M, class J = json>
J DumpValue(const M& v) {
    J out;
    FieldTraits<M>::Dump(v, out);
    return out;
}

template <>
struct FieldTraits<bool> {
    static const char* Kind() { return "bool"; }
    // true / false, or the integers 1 / 0.
    static void Load(bool& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const bool& v, json& out) { detail::SetBool(out, v); }
    static void Remap(bool&, const CloneMap&) {}
};

// An enum's declared values, for the loader and the validator. Next to the
// enum, in its own namespace (found by argument-dependent lookup):
//
//     enum class lockerState : int32_t { open = 0, close = 1 };
//     constexpr int EnumValueCount(lockerState) { return 2; }  // its values are 0 .. 1
//
// A file that gives such a field any other number (-1, 2) is refused at the
// field's pointer and the field keeps what it had. An enum without it takes any
// number its underlying type holds. Only for enums whose values run 0 .. count-1.
namespace detail {
template <class E>
concept CountedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumValueCount(e) } -> std::convertible_to<int>;
};
}  // namespace detail

template <class M>
struct FieldTraits<M, std::enable_if_t<(std::is_integral_v<M> && !std::is_same_v<M, bool>) || std::is_enum_v<M>>> {
    static const char* Kind() { return std::is_enum_v<M> ? "enum" : "int"; }
    // Integers (and whole floats) that fit the member's type, and for an enum
    // with EnumValueCount one of its values; anything else keeps the value and
    // is reported.
    static void Load(M& v, const json& j, FieldLoadContext& ctx) {
        using U = typename std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>, std::type_identity<M>>::type;
        using Limits = std::numeric_limits<U>;
        unsigned long long bits = 0;
        const bool fits = detail::ReadInteger(j, Limits::is_signed, Limits::digits, bits);
        const U read = static_cast<U>(bits);
        if (!fits) {
            ctx.Fail(std::is_enum_v<M> ? "expected an enum value (an integer)"
                                       : "expected an integer from " + std::to_string(Limits::min()) + " to " +
                                             std::to_string(Limits::max()));
            return;
        }
        if constexpr (detail::CountedEnum<M>) {
            const long long count = EnumValueCount(M{});
            if (static_cast<long long>(read) < 0 || static_cast<long long>(read) >= count) {
                ctx.Fail("must be one of the enum's values, 0 to " + std::to_string(count - 1) + ", not " +
                         std::to_string(static_cast<long long>(read)));
                return;
            }
        }
        v = static_cast<M>(read);
    }
    static void Dump(const M& v, json& out) { detail::SetInteger(out, static_cast<long long>(v)); }
    static void Remap(M&, const CloneMap&) {}
};

// A finite number that is a finite float too (1e39 is not); a value that is
// not finite dumps as null.
template <>
struct FieldTraits<float> {
    static const char* Kind() { return "float"; }
    static void Load(float& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const float& v, json& out);
    static void Remap(float&, const CloneMap&) {}
};

template <>
struct FieldTraits<std::string> {
    static const char* Kind() { return "string"; }
    static void Load(std::string& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const std::string& v, json& out) { detail::SetString(out, v); }
    static void Remap(std::string&, const CloneMap&) {}
};

// [x, y]
template <>
struct FieldTraits<Vector2> {
    static const char* Kind() { return "vector2"; }
    static void Load(Vector2& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const Vector2& v, json& out);
    static void Remap(Vector2&, const CloneMap&) {}
};

// [x, y] or [x, y, z] (z 0 when not given)
template <>
struct FieldTraits<Vector3> {
    static const char* Kind() { return "vector3"; }
    static void Load(Vector3& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const Vector3& v, json& out);
    static void Remap(Vector3&, const CloneMap&) {}
};

// Euler angles in degrees, [x, y, z].
template <>
struct FieldTraits<Quaternion> {
    static const char* Kind() { return "euler"; }
    static void Load(Quaternion& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const Quaternion& v, json& out);
    static void Remap(Quaternion&, const CloneMap&) {}
};

// Colour: [r, g, b] / [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static const char* Kind() { return "color"; }
    static void Load(Color& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const Color& v, json& out);
    static void Remap(Color&, const CloneMap&) {}
};

// Handle to an object: its path. Handle to a component: the path of its object
// (the first component of the field's type there), or {"path": P, "type": T}
// to pick a component by type name.
template <class T>
struct FieldTraits<Ref<T>> {
    static const char* Kind() { return std::is_same_v<T, GameObject> ? "object" : "component"; }
    static void Load(Ref<T>& v, const json& j, FieldLoadContext& ctx) {
        if (detail::IsNull(j)) { v = nullptr; return; }
        std::string path;
        GameObject* go = detail::ResolveTyped(ctx, j, path);
        if (!go) return;  // error already reported
        if constexpr (std::is_same_v<T, GameObject>) {
            v = go;
        } else {
            Component* c = detail::FindComponentOn(go, [](Component* c) -> Component* {
                return dynamic_cast<T*>(c) ? c : nullptr;
            });
            if (!c) { ctx.Fail("no component of the wanted kind on \"" + path + "\""); return; }
            v = static_cast<T*>(dynamic_cast<T*>(c));
        }
    }
    static void Dump(const Ref<T>& v, json& out) {
        T* t = v.get();
        if (!t) detail::SetNull(out);
        else if constexpr (std::is_same_v<T, GameObject>) detail::SetString(out, PathOf(t));
        else detail::SetString(out, detail::ComponentPath(t));
    }
    static void Remap(Ref<T>& v, const CloneMap& map) {
        T* t = v.get();
        if (!t) return;
        auto it = map.find(static_cast<const Object*>(t));
        if (it != map.end()) v = static_cast<T*>(it->second);
    }
};

template <class E>
struct FieldTraits<std::vector<E>, std::enable_if_t<!std::is_same_v<E, bool>>> {
    static const char* Kind() { return "array"; }
    static void Load(std::vector<E>& v, const json& j, FieldLoadContext& ctx) {
        if (!detail::IsArray(j)) { ctx.Fail("expected an array"); return; }
        const size_t n = detail::ArraySize(j);
        v.clear();
        v.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            FieldLoadContext::Scope s(ctx, i);
            E e{};
            FieldTraits<E>::Load(e, detail::ArrayEntry(j, i), ctx);
            v.push_back(std::move(e));
        }
    }
    static void Dump(const std::vector<E>& v, json& out) {
        detail::SetArray(out);
        for (const E& e : v) FieldTraits<E>::Dump(e, detail::Append(out));
    }
    static void Remap(std::vector<E>& v, const CloneMap& map) {
        for (E& e : v) FieldTraits<E>::Remap(e, map);
    }
};

// What an authored value holds, as its checks see it: the numbers in it, the
// objects it refers to and, for a list, its length. Built only while a value is
// read from a file, never per frame.
struct FieldValueView {
    struct Number {
        double value;
        int index;  // entry of the list, -1 for a value that is no list
    };
    struct Target {
        const GameObject* object;
        int index;
    };
    std::vector<Number> numbers;
    std::vector<Target> targets;
    bool isList = false;
    size_t size = 0;
};

// A problem a check found: the list entry it is about (-1: the whole value) and what is wrong.
struct FieldProblem {
    int index = -1;
    std::string message;
};

// One check of an authored value, besides its kind ("not 0", "from 0 to 1").
struct FieldCheck {
    std::string rule;  // what it asks, for docs and tools
    std::function<bool(const FieldValueView&, FieldProblem&)> test;  // false: problem filled in
};

namespace detail {
template <class M>
void ViewOf(const M& v, FieldValueView& out, int index) {
    if constexpr (std::is_arithmetic_v<M>) {
        out.numbers.push_back({static_cast<double>(v), index});
    } else if constexpr (std::is_enum_v<M>) {
        out.numbers.push_back({static_cast<double>(static_cast<long long>(v)), index});
    } else if constexpr (std::is_same_v<M, Vector2>) {
        out.numbers.push_back({v.x, index});
        out.numbers.push_back({v.y, index});
    } else if constexpr (std::is_same_v<M, Vector3>) {
        out.numbers.push_back({v.x, index});
        out.numbers.push_back({v.y, index});
        out.numbers.push_back({v.z, index});
    } else if constexpr (IsRef<M>::value) {
        out.targets.push_back({TargetObject(v.get()), index});
    }
}
template <class E>
void ViewOf(const std::vector<E>& v, FieldValueView& out, int) {
    out.isList = true;
    out.size = v.size();
    for (size_t i = 0; i < v.size(); ++i) ViewOf(v[i], out, static_cast<int>(i));
}
}  // namespace detail

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
// Runs the checks; reports the first problem (at its list entry) and returns false.
bool PassesChecks(const std::vector<FieldCheck>& checks, const FieldValueView& view, FieldLoadContext& ctx);
// 0.5, 10000, 2147483647: short and exact enough for a message.
std::string NumberText(double v);
template <class C>
bool Carries(const GameObject& go);
}  // namespace detail

// One authored field of a component type.
struct FieldInfo {
    std::string name;
    std::string kind;
    // Reads a value written in a file into the member. A value that fails one of
    // the checks is reported at ctx.pointer (its list entry appended) and not
    // taken: the member keeps what it had.
    std::function<void(Component&, const json&, FieldLoadContext&)> load;
    // The checks load applies, in the order they were declared (shared with load).
    std::shared_ptr<std::vector<FieldCheck>> checks = std::make_shared<std::vector<FieldCheck>>();
    // Lists only: a list field that must have as many entries as this one (a
    // check across fields, made once the component's fields are all read).
    std::string sameLengthAs;
    bool emptyPasses = false;  // with sameLengthAs: an empty list passes too
    std::function<size_t(const Component&)> listSize;  // lists only
    // Called after a file, a template copy or an animation set the member (not
    // when code assigns it); empty unless the type asked (TypeBuilder::OnChange).
    std::shared_ptr<std::function<void(Component&)>> changed = std::make_shared<std::function<void(Component&)>>();
    // The member as a scene file writes it: dump(component) gives the value
    // (where json.hpp is included); dump.write fills one in place.
    struct Dumper {
        std::function<void(const Component&, json& out)> write;
        json operator()(const Component& c) const;
        explicit operator bool() const { return static_cast<bool>(write); }
    } dump;
    // dst = src, then handles inside the copied subtree remapped.
    std::function<void(const Component& src, Component& dst, const CloneMap&)> copy;

    // Typed access without JSON, for animation (set every frame). Only the pair
    // matching the member's type is set (float, int, bool, Color, Vector3, an
    // asset kind); the others stay empty. They write the member directly, like
    // loading does, and call the change hook.
    std::function<float(const Component&)> getFloat;
    std::function<void(Component&, float)> setFloat;
    std::function<int(const Component&)> getInt;
    std::function<void(Component&, int)> setInt;
    std::function<bool(const Component&)> getBool;
    std::function<void(Component&, bool)> setBool;
    std::function<Color(const Component&)> getColor;
    std::function<void(Component&, const Color&)> setColor;
    std::function<Vector3(const Component&)> getVector3;
    std::function<void(Component&, const Vector3&)> setVector3;
    // Asset kinds only (see AssetField; `kind` names which): the member as an
    // AssetPtr, and setting it from one, which must hold that same kind (one
    // loadAsset of this field, or getAsset of a field of the same kind).
    std::function<AssetPtr(const Component&)> getAsset;
    std::function<void(Component&, const AssetPtr&)> setAsset;
    // Reads a value as scene files write it, so an animation can resolve its
    // keys once, when it is loaded. Null (with an error reported) when it fails.
    std::function<AssetPtr(const json&, FieldLoadContext&)> loadAsset;
};

// An argument of a named operation (animation events pass an int, a float or a string).
struct MethodArg {
    enum class Kind { None, Int, Float, String } kind = Kind::None;
    long long i = 0;
    double f = 0;
    std::string s;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
};

// A static of a component class declared in its table: reset between tests
// (Engine::Reset) and, when dumped, shown in the state dump under the class's name.
struct StaticInfo {
    std::string name;  // empty for a static that is only reset
    std::function<void()> reset;  // null for a value that is only dumped (TypeBuilder::StaticValue)
    // Its value as the state dump shows it: dump() (where json.hpp is included);
    // empty for a static that is only reset.
    struct Dumper {
        std::function<void(json& out)> write;
        json operator()() const;
        explicit operator bool() const { return static_cast<bool>(write); }
    } dump;
};

struct ComponentType {
    std::string name;
    std::vector<StaticInfo> statics;  // in declaration order
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // The type declares (or inherits from a base other than Component) a press, drag or
    // release callback: its object's trigger colliders take presses instead of letting them through.
    bool takesPresses = false;
    const FieldInfo* FindField(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const MethodInfo* FindMethod(std::string_view n) const {
        for (auto& m : methods)
            if (m.name == n) return &m;
        return nullptr;
    }
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : type_(t) {}

    template <class M, class Owner>
    TypeBuilder& Field(const char* name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the type or a base");
        M T::*m = member;
        FieldInfo f;
        f.name = name;
        f.kind = FieldTraits<M>::Kind();
        f.load = [m, checks = f.checks, changed = f.changed](Component& c, const json& j, FieldLoadContext& ctx) {
            M& member = static_cast<T&>(c).*m;
            if (checks->empty()) {
                FieldTraits<M>::Load(member, j, ctx);
                if (*changed) (*changed)(c);
                return;
            }
            // Read into a copy, so a value that fails a check leaves the member as it was.
            M value = member;
            const size_t before = ctx.failures;
            FieldTraits<M>::Load(value, j, ctx);
            if (ctx.failures == before) {
                FieldValueView view;
                detail::ViewOf(value, view, -1);
                if (!detail::PassesChecks(*checks, view, ctx)) return;
            }
            member = std::move(value);
            if (*changed) (*changed)(c);
        };
        if constexpr (detail::IsVector<M>::value)
            f.listSize = [m](const Component& c) { return (static_cast<const T&>(c).*m).size(); };
        f.dump.write = [m](const Component& c, json& out) { FieldTraits<M>::Dump(static_cast<const T&>(c).*m, out); };
        f.copy = [m, changed = f.changed](const Component& src, Component& dst, const CloneMap& map) {
            static_cast<T&>(dst).*m = static_cast<const T&>(src).*m;
            FieldTraits<M>::Remap(static_cast<T&>(dst).*m, map);
            if (*changed) (*changed)(dst);
        };
        AddTypedAccess(f, m);
        // A later declaration of the same name (a subclass) replaces the base's.
        for (size_t i = 0; i < type_.fields.size(); ++i)
            if (type_.fields[i].name == f.name) {
                type_.fields[i] = std::move(f);
                last_ = i;
                return *this;
            }
        last_ = type_.fields.size();
        type_.fields.push_back(std::move(f));
        return *this;
    }

    // ---- checks of the field declared last, made when a file sets it ----
    // Not 0 (every number in it: a float, an int, a vector's parts, a list's
    // entries). `why` ends the message ("it divides the drag's scaling").
    TypeBuilder& NotZero(const char* why = nullptr) {
        return Check("not 0", [why = std::string(why ? why : "")](const FieldValueView& v, FieldProblem& p) {
            for (const auto& n : v.numbers)
                if (n.value == 0) {
                    p = {n.index, "must not be 0" + (why.empty() ? std::string() : " (" + why + ")")};
                    return false;
                }
            return true;
        });
    }
    // Every number in it from lo to hi, both included.
    TypeBuilder& Range(double lo, double hi) {
        return Check("from " + detail::NumberText(lo) + " to " + detail::NumberText(hi),
                     [lo, hi](const FieldValueView& v, FieldProblem& p) {
                         for (const auto& n : v.numbers)
                             if (!(n.value >= lo && n.value <= hi)) {
                                 p = {n.index, "must be from " + detail::NumberText(lo) + " to " +
                                                   detail::NumberText(hi) + ", not " + detail::NumberText(n.value)};
                                 return false;
                             }
                         return true;
                     });
    }
    // A list with at least one entry.
    TypeBuilder& NonEmpty() {
        return Check("not empty", [](const FieldValueView& v, FieldProblem& p) {
            if (!v.isList || v.size > 0) return true;
            p = {-1, "must not be empty"};
            return false;
        });
    }
    // A list with as many entries as the list field `other` of the same component.
    TypeBuilder& SameLengthAs(const char* other) {
        type_.fields.at(last_).sameLengthAs = other;
        return *this;
    }
    // The same, but an empty list passes too (an optional list of the same entries).
    TypeBuilder& SameLengthAsOrEmpty(const char* other) {
        SameLengthAs(other);
        type_.fields.at(last_).emptyPasses = true;
        return *this;
    }
    // A reference (or list of references) whose targets' objects carry a C;
    // null entries pass.
    template <class C>
    TypeBuilder& Carries() {
        return Check(std::string("carries ") + C::StaticType().name, [](const FieldValueView& v, FieldProblem& p) {
            for (const auto& t : v.targets)
                if (t.object && !detail::Carries<C>(*t.object)) {
                    p = {t.index, "\"" + PathOf(t.object) + "\" carries no " + C::StaticType().name};
                    return false;
                }
            return true;
        });
    }

    // Calls fn on the component after a file, a template copy or an animation
    // set the field declared last. Code that assigns the member directly does
    // not call it. For engine components that keep derived state (a collider's
    // built shape).
    template <class Owner>
    TypeBuilder& OnChange(void (Owner::*fn)()) {
        static_assert(std::is_base_of_v<Owner, T>, "the hook must belong to the type or a base");
        *type_.fields.at(last_).changed = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }

    // ---- statics of the class ----
    // Reset to the value it has when the table is built (start-up) at every
    // Engine::Reset, and shown in the state dump as {"Type": {"name": value}}.
    template <class M>
    TypeBuilder& Static(const char* name, M* member) {
        type_.statics.push_back({name, ResetTo(member), {[member](json& out) { FieldTraits<M>::Dump(*member, out); }}});
        return *this;
    }
    // Only reset, not dumped (the class's instance, its static events).
    template <class M>
    TypeBuilder& ResetStatic(M* member) {
        type_.statics.push_back({std::string(), ResetTo(member), {}});
        return *this;
    }
    // Shown in the state dump as {"Type": {"name": get()}}, not reset: a value
    // computed from the class's statics (whether its instance exists). get takes
    // no argument; its result is a kind with field traits (bool, int, string...).
    template <class F>
    TypeBuilder& StaticValue(const char* name, F get) {
        using R = std::decay_t<decltype(get())>;
        type_.statics.push_back({name, nullptr, {[get](json& out) { FieldTraits<R>::Dump(get(), out); }}});
        return *this;
    }
    // Called at every Engine::Reset, for state of the class that is no plain
    // static (a file read once and kept, a list shared with the application).
    TypeBuilder& ResetWith(void (*reset)()) {
        type_.statics.push_back({std::string(), reset, {}});
        return *this;
    }

    // Operation without argument, or with one int / float / string / bool argument.
    template <class Owner>
    TypeBuilder& Method(const char* name, void (Owner::*fn)()) {
        AddMethod(name, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
        return *this;
    }
    template <class Owner, class A>
    TypeBuilder& Method(const char* name, void (Owner::*fn)(A)) {
        using D = std::decay_t<A>;
        AddMethod(name, [fn](Component& c, const MethodArg& a) {
            if constexpr (std::is_same_v<D, std::string>) (static_cast<T&>(c).*fn)(a.s);
            else if constexpr (std::is_floating_point_v<D>)
                (static_cast<T&>(c).*fn)(static_cast<D>(a.kind == MethodArg::Kind::Int ? static_cast<double>(a.i) : a.f));
            else (static_cast<T&>(c).*fn)(static_cast<D>(a.kind == MethodArg::Kind::Float ? static_cast<long long>(a.f) : a.i));
        });
        return *this;
    }

private:
    template <class M>
    static void AddTypedAccess(FieldInfo& f, M T::*m) {
        if constexpr (std::is_same_v<M, float>) {
            f.getFloat = [m](const Component& c) { return static_cast<const T&>(c).*m; };
            f.setFloat = [m, changed = f.changed](Component& c, float v) {
                static_cast<T&>(c).*m = v;
                if (*changed) (*changed)(c);
            };
        } else if constexpr (std::is_same_v<M, int>) {
            f.getInt = [m](const Component& c) { return static_cast<const T&>(c).*m; };
            f.setInt = [m, changed = f.changed](Component& c, int v) {
                static_cast<T&>(c).*m = v;
                if (*changed) (*changed)(c);
            };
        } else if constexpr (std::is_same_v<M, bool>) {
            f.getBool = [m](const Component& c) { return static_cast<const T&>(c).*m; };
            f.setBool = [m, changed = f.changed](Component& c, bool v) {
                static_cast<T&>(c).*m = v;
                if (*changed) (*changed)(c);
            };
        } else if constexpr (std::is_same_v<M, Color>) {
            f.getColor = [m](const Component& c) { return static_cast<const T&>(c).*m; };
            f.setColor = [m, changed = f.changed](Component& c, const Color& v) {
                static_cast<T&>(c).*m = v;
                if (*changed) (*changed)(c);
            };
        } else if constexpr (std::is_same_v<M, Vector3>) {
            f.getVector3 = [m](const Component& c) { return static_cast<const T&>(c).*m; };
            f.setVector3 = [m, changed = f.changed](Component& c, const Vector3& v) {
                static_cast<T&>(c).*m = v;
                if (*changed) (*changed)(c);
            };
        } else if constexpr (detail::AssetField<M>) {
            using A = typename M::element_type;
            f.getAsset = [m](const Component& c) -> AssetPtr {
                return std::const_pointer_cast<std::remove_const_t<A>>(static_cast<const T&>(c).*m);
            };
            f.setAsset = [m, changed = f.changed](Component& c, const AssetPtr& v) {
                static_cast<T&>(c).*m = std::static_pointer_cast<A>(v);
                if (*changed) (*changed)(c);
            };
            f.loadAsset = [](const json& j, FieldLoadContext& ctx) -> AssetPtr {
                M v;
                FieldTraits<M>::Load(v, j, ctx);
                return std::const_pointer_cast<std::remove_const_t<A>>(v);
            };
        }
    }
    template <class M>
    static std::function<void()> ResetTo(M* member) {
        if constexpr (std::is_copy_constructible_v<M> && std::is_copy_assignable_v<M>)
            return [member, initial = *member] { *member = initial; };
        else
            return [member] { member->Clear(); };
    }
    TypeBuilder& Check(std::string rule, std::function<bool(const FieldValueView&, FieldProblem&)> test) {
        type_.fields.at(last_).checks->push_back({std::move(rule), std::move(test)});
        return *this;
    }
    void AddMethod(const char* name, std::function<void(Component&, const MethodArg&)> call) {
        for (auto& m : type_.methods)
            if (m.name == name) { m.call = std::move(call); return; }
        type_.methods.push_back({name, std::move(call)});
    }
    ComponentType& type_;
    size_t last_ = 0;  // the field the checks apply to
};

template <class C>
bool detail::Carries(const GameObject& go) {
    return FindComponentOn(const_cast<GameObject*>(&go),
                           [](Component* c) -> Component* { return dynamic_cast<C*>(c) ? c : nullptr; }) != nullptr;
}

// Type name -> type. Every component type is registered once at start-up
// (RegisterEngineComponents, and the game's own list).
class ComponentRegistry {
public:
    static void Register(const ComponentType& type);
    static const ComponentType* Find(std::string_view name);
    static std::vector<const ComponentType*> All();
    // Resets the statics of every registered type (Engine::Reset runs it).
    static void ResetStatics();
};

}  // namespace engine

// Inside Describe (type parameter T): a field or operation named after its member.
#define FIELD(member) Field(#member, &T::member)
#define METHOD(member) Method(#member, &T::member)
#define STATIC(member) Static(#member, &T::member)

// Inside a component class: declares its type information.
#define ENGINE_COMPONENT(T)                                                       \
public:                                                                           \
    static const ::engine::ComponentType& StaticType();                           \
    const ::engine::ComponentType& Type() const override { return StaticType(); } \
                                                                                  \
private:

// In the component's .cpp: defines it from T::Describe.
#define ENGINE_DEFINE_COMPONENT(T)                                                         \
    const ::engine::ComponentType& T::StaticType() {                                       \
        static const ::engine::ComponentType type = [] {                                   \
            ::engine::ComponentType t;                                                     \
            t.name = #T;                                                                   \
            t.create = [] { return std::unique_ptr<::engine::Component>(std::make_unique<T>()); }; \
            t.takesPresses =                                                               \
                !std::is_same_v<decltype(&T::OnMouseDown), void (::engine::Component::*)()> || \
                !std::is_same_v<decltype(&T::OnMouseDrag), void (::engine::Component::*)()> || \
                !std::is_same_v<decltype(&T::OnMouseUp), void (::engine::Component::*)()>;     \
            ::engine::TypeBuilder<T> b(t);                                                 \
            T::Describe(b);                                                                \
            return t;                                                                      \
        }();                                                                               \
        return type;                                                                       \
    }
