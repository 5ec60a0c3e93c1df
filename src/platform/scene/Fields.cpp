/*
 * Converts authored field values between JSON and C++ types and keeps the table of component types
 * by name. A Load checks the kind and range of the JSON value; on a problem it reports through
 * ctx.Fail and leaves the target unchanged. Array loads open a Scope with the element's index
 * before reporting a bad element. Dump functions write values back as JSON, and the detail helpers
 * do the shared reading, checking and path lookup.
 */
#include "platform/scene/Fields.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Escapes a key for use in a JSON Pointer: "a/b~c" becomes "a~1b~0c". Working character by
// character keeps the "~" of an added "~1" from being escaped again.
std::string FieldLoadContext::EscapeKey(const std::string& k) {
    std::string out;
    for (char c : k) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string PathOf(const GameObject* go) { return go ? go->Path() : std::string(); }

namespace detail {

bool IsNull(const json& j) { return j.is_null(); }
bool IsArray(const json& j) { return j.is_array(); }
size_t ArraySize(const json& j) { return j.is_array() ? j.size() : 0; }
// The index must be below ArraySize; this form of access does no range check.
const json& ArrayEntry(const json& j, size_t i) { return j[i]; }
void SetNull(json& out) { out = nullptr; }
void SetBool(json& out, bool v) { out = v; }
void SetInteger(json& out, long long v) { out = v; }
void SetString(json& out, const std::string& v) { out = v; }
void SetArray(json& out) { out = json::array(); }
// The new slot starts as null for the caller to fill. The reference lasts until the next append,
// which may move the elements.
json& Append(json& array) {
    array.push_back(nullptr);
    return array.back();
}

// digits counts value bits without the sign: 31 for a 32-bit signed type, 32 for an unsigned one.
// A negative result comes back in two's complement, so the caller casts it to its own type.
bool ReadInteger(const json& j, bool isSigned, int digits, unsigned long long& out) {
    // The type's range is [-2^digits, 2^digits) signed, [0, 2^digits) unsigned.
    const unsigned long long max = digits >= 64 ? std::numeric_limits<unsigned long long>::max()
                                                : (1ull << digits) - 1;
    // Tested first because is_number_integer is true for unsigned values too, and those above the
    // long long range would not survive the signed path.
    if (j.is_number_unsigned()) {
        const unsigned long long u = j.get<unsigned long long>();
        if (u > max) return false;
        out = u;
        return true;
    }
    if (j.is_number_integer()) {
        const long long i = j.get<long long>();
        // For 7 signed digits this accepts -128 to 127. From 63 digits on, the lower bound is not
        // computed, since any long long fits and the shift would overflow.
        if (i < 0 ? !isSigned || (digits < 63 && i < -(1ll << digits))
                  : static_cast<unsigned long long>(i) > max)
            return false;
        out = static_cast<unsigned long long>(i);
        return true;
    }
    if (j.is_number_float()) {
        // Both ends are exact as doubles.
        const double d = j.get<double>(), top = std::ldexp(1.0, digits);
        // Whole floats such as 3.0 pass and 3.5 fails. The upper test is strict against 2^digits,
        // because the largest 63- or 64-bit integer would itself round up to that power as a
        // double.
        if (!(std::isfinite(d) && d == std::trunc(d) && d < top && d >= (isSigned ? -top : 0.0))) return false;
        // Converting a negative double straight to unsigned is undefined, so it goes through long
        // long.
        out = d < 0 ? static_cast<unsigned long long>(static_cast<long long>(d)) : static_cast<unsigned long long>(d);
        return true;
    }
    return false;
}

bool JsonNumber(const json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    // Finite as the float it is stored in, too (1e39 is not).
    return std::isfinite(out) && std::isfinite(static_cast<float>(out));
}

// Takes a plain string or an object with a string "path". Null fails here, so callers deal with it
// first. pathOut is filled in even when no object is found.
GameObject* ResolveTyped(FieldLoadContext& ctx, const json& j, std::string& pathOut) {
    if (j.is_string()) {
        pathOut = j.get<std::string>();
    } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
        pathOut = j["path"].get<std::string>();
    } else {
        ctx.Fail("expected a path (a string) or null");
        return nullptr;
    }
    GameObject* go = ctx.ResolveObject(pathOut);
    if (!go) ctx.Fail("no object at \"" + pathOut + "\"");
    return go;
}

// Returns the first component, in the object's order, that cast accepts. go must not be null.
Component* FindComponentOn(GameObject* go, const std::function<Component*(Component*)>& cast) {
    for (auto& c : go->components())
        if (Component* r = cast(c.get())) return r;
    return nullptr;
}

std::string ComponentPath(const Component* c) { return c->owner() ? c->owner()->Path() : std::string(); }

const GameObject* TargetObject(const GameObject* go) { return go; }
const GameObject* TargetObject(const Component* c) { return c ? c->owner() : nullptr; }

// Stops at the first failing check, so a field reports one problem at a time. An index of 0 or
// more places the error on that element, a negative one on the field.
bool PassesChecks(const std::vector<FieldCheck>& checks, const FieldValueView& view, FieldLoadContext& ctx) {
    for (const FieldCheck& check : checks) {
        FieldProblem problem;
        if (check.test(view, problem)) continue;
        if (problem.index >= 0) {
            FieldLoadContext::Scope s(ctx, static_cast<size_t>(problem.index));
            ctx.Fail(problem.message);
        } else {
            ctx.Fail(problem.message);
        }
        return false;
    }
    return true;
}

// The 1e15 limit keeps the cast within long long. Infinity fails that limit and NaN fails the
// equality, so both go to snprintf.
std::string NumberText(double v) {
    // Whole numbers as written (2147483647), others short: a float read as a
    // double shows no noise at 7 digits (1e+20, 0.1).
    if (v == std::trunc(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", v);
    return text;
}

bool LoadFloats(const json& j, float* out, size_t minCount, size_t maxCount, FieldLoadContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.Fail(minCount == maxCount ? "expected an array of " + std::to_string(minCount) + " numbers"
                                      : "expected an array of " + std::to_string(minCount) + " to " +
                                            std::to_string(maxCount) + " numbers");
        return false;
    }
    // Values go to a copy first, so a bad element leaves out untouched. A third element missing
    // from the JSON keeps the caller's value. maxCount may be at most 4.
    float tmp[4] = {out[0], out[1], maxCount > 2 ? out[2] : 0.f, 0};
    for (size_t i = 0; i < j.size(); ++i) {
        double d;
        if (!JsonNumber(j[i], d)) {
            FieldLoadContext::Scope s(ctx, i);
            ctx.Fail("expected a finite number");
            return false;
        }
        tmp[i] = static_cast<float>(d);
    }
    for (size_t i = 0; i < maxCount; ++i) out[i] = tmp[i];
    return true;
}

}  // namespace detail

// The integers 0 and 1 also count as bools; 2, 1.0 and "true" are refused.
void FieldTraits<bool>::Load(bool& v, const json& j, FieldLoadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1)) v = j.get<long long>() != 0;
    else ctx.Fail("expected a bool");
}

void FieldTraits<float>::Load(float& v, const json& j, FieldLoadContext& ctx) {
    if (!j.is_number()) { ctx.Fail("expected a number"); return; }
    double d = j.get<double>();
    // 1e39 is a finite double but no float.
    if (!std::isfinite(d) || !std::isfinite(static_cast<float>(d))) { ctx.Fail("expected a finite number"); return; }
    v = static_cast<float>(d);
}
// JSON has no NaN or infinity, so those are written as null.
void FieldTraits<float>::Dump(const float& v, json& out) { out = std::isfinite(v) ? json(v) : json(nullptr); }

void FieldTraits<std::string>::Load(std::string& v, const json& j, FieldLoadContext& ctx) {
    if (!j.is_string()) { ctx.Fail("expected a string"); return; }
    v = j.get<std::string>();
}

void FieldTraits<Vector2>::Load(Vector2& v, const json& j, FieldLoadContext& ctx) {
    float f[2] = {v.x, v.y};
    if (detail::LoadFloats(j, f, 2, 2, ctx)) v = {f[0], f[1]};
}
void FieldTraits<Vector2>::Dump(const Vector2& v, json& out) { out = json::array({v.x, v.y}); }

void FieldTraits<Vector3>::Load(Vector3& v, const json& j, FieldLoadContext& ctx) {
    // z starts at 0 and not at v.z, so [1, 2] always gives (1, 2, 0), whatever the field held
    // before.
    float f[3] = {v.x, v.y, 0};
    if (detail::LoadFloats(j, f, 2, 3, ctx)) v = {f[0], f[1], f[2]};
}
void FieldTraits<Vector3>::Dump(const Vector3& v, json& out) { out = json::array({v.x, v.y, v.z}); }

void FieldTraits<Quaternion>::Load(Quaternion& v, const json& j, FieldLoadContext& ctx) {
    float f[3] = {0, 0, 0};
    // All three angles are required; there is no short form as with Vector3.
    if (detail::LoadFloats(j, f, 3, 3, ctx)) v = Quaternion::Euler(f[0], f[1], f[2]);
}
void FieldTraits<Quaternion>::Dump(const Quaternion& v, json& out) {
    Vector3 e = v.eulerAngles();
    out = json::array({e.x, e.y, e.z});
}

void FieldTraits<Color>::Dump(const Color& v, json& out) { out = json::array({v.r, v.g, v.b, v.a}); }

json FieldInfo::Dumper::operator()(const Component& c) const {
    json out;
    write(c, out);
    return out;
}

json StaticInfo::Dumper::operator()() const {
    json out;
    write(out);
    return out;
}

void FieldTraits<Color>::Load(Color& v, const json& j, FieldLoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            // Each pass reads the two digits after position i. "#ff8000" gives 255, 128 and 0,
            // stored as 1, about 0.502 and 0, and alpha keeps its 1 because the string has no
            // fourth pair.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
                if (hi < 0 || lo < 0) { ctx.Fail("bad colour \"" + s + "\""); return; }
                ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            v = {ch[0], ch[1], ch[2], ch[3]};
            return;
        }
        ctx.Fail("bad colour \"" + s + "\" (use \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
        return;
    }
    // Alpha falls back to 1 and not to the old value when three numbers are given. Numbers are not
    // clamped, so a channel may exceed 1.
    float f[4] = {v.r, v.g, v.b, 1};
    if (!j.is_array() || j.size() < 3 || j.size() > 4) { ctx.Fail("expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\""); return; }
    for (size_t i = 0; i < j.size(); ++i) {
        double d;
        if (!detail::JsonNumber(j[i], d)) {
            FieldLoadContext::Scope s(ctx, i);
            ctx.Fail("expected a finite number");
            return;
        }
        f[i] = static_cast<float>(d);
    }
    v = {f[0], f[1], f[2], j.size() == 4 ? f[3] : 1.0f};
}

namespace {
// The transparent comparator lets Find search with a string_view without building a string. The
// local static is ready even when types register during static initialisation.
std::map<std::string, const ComponentType*, std::less<>>& Types() {
    static std::map<std::string, const ComponentType*, std::less<>> t;
    return t;
}
}  // namespace

void ComponentRegistry::Register(const ComponentType& type) {
    // A local static is initialised once, so the reset is registered on the first call however
    // many types follow.
    static const bool resetRegistered = (Engine::RegisterStaticReset([] { ComponentRegistry::ResetStatics(); }), true);
    (void)resetRegistered;
    // Keeps just the address, so the type must outlive the table. A second type with the same name
    // replaces the first.
    Types()[type.name] = &type;
}

void ComponentRegistry::ResetStatics() {
    for (auto& [name, type] : Types())
        for (const StaticInfo& s : type->statics)
            if (s.reset) s.reset();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

// The order is by name, from the map, not by registration.
std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (auto& [k, v] : Types()) out.push_back(v);
    return out;
}

}  // namespace engine
