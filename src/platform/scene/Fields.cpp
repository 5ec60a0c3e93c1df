#include "platform/scene/Fields.h"

#include <map>
#include <cmath>
#include <cstdio>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace engine {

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

bool JsonNumber(const json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    // Finite as the float it is stored in, too (1e39 is not).
    return std::isfinite(out) && std::isfinite(static_cast<float>(out));
}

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

Component* FindComponentOn(GameObject* go, const std::function<Component*(Component*)>& cast) {
    for (auto& c : go->components())
        if (Component* r = cast(c.get())) return r;
    return nullptr;
}

std::string ComponentPath(const Component* c) { return c->owner() ? c->owner()->Path() : std::string(); }

const GameObject* TargetObject(const GameObject* go) { return go; }
const GameObject* TargetObject(const Component* c) { return c ? c->owner() : nullptr; }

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
std::map<std::string, const ComponentType*, std::less<>>& Types() {
    static std::map<std::string, const ComponentType*, std::less<>> t;
    return t;
}
}  // namespace

void ComponentRegistry::Register(const ComponentType& type) {
    static const bool resetRegistered = (Engine::RegisterStaticReset([] { ComponentRegistry::ResetStatics(); }), true);
    (void)resetRegistered;
    Types()[type.name] = &type;
}

void ComponentRegistry::ResetStatics() {
    for (auto& [name, type] : Types())
        for (const StaticInfo& s : type->statics) s.reset();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (auto& [k, v] : Types()) out.push_back(v);
    return out;
}

}  // namespace engine
