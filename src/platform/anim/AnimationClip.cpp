/*
 * Builds shared animation clips from JSON and samples their curves. A load goes through the cache
 * first, then either reads the file or, for a "file#clip" name, asks the controller that holds the
 * clip. Parsing reports each bad part with its place and drops or defaults it, so a file with
 * errors can still give a clip. Those errors are also kept per file, and a scene field naming such
 * a file fails even though it receives the clip.
 */
#include "platform/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/anim/AnimatorController.h"
#include "platform/base/AssetPaths.h"
#include "platform/base/FileReader.h"
#include "platform/base/Log.h"

namespace engine {

namespace detail {

namespace {
// Never destroyed: read by statics' resets at exit.
std::map<std::string, std::vector<std::string>, std::less<>>& ErrorsByAsset() {
    static auto* m = new std::map<std::string, std::vector<std::string>, std::less<>>;
    return *m;
}
}  // namespace

// Logs the line and keeps it for the fields that name this file later. An empty pointer, meaning
// the whole document, is shown as "/".
void AssetLoadContext::Error(const std::string& pointer, const std::string& message) {
    ++errors;
    std::string line = source_ + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + message;
    Log::Error(line);
    AssetErrors(source_).push_back(std::move(line));
}

std::vector<std::string>& AssetErrors(const std::string& assetName) {
    // With no '#', find gives npos and the whole name is kept, so "a.json" and "a.json#Wave" share
    // one list.
    std::string file = assetName.substr(0, assetName.find('#'));
    // Creates an empty list for a new name. Map nodes stay in place, so the reference remains good
    // while other files add theirs.
    return ErrorsByAsset()[file];
}

std::string FirstAssetError(const std::string& assetName) {
    const std::vector<std::string>& list = AssetErrors(assetName);
    return list.empty() ? std::string() : ": " + list.front();
}

void ReportAssetErrors(const std::string& assetName, FieldLoadContext& ctx) {
    const std::vector<std::string>& list = AssetErrors(assetName);
    // Each is already "file: /pointer: message"; here it is counted against the scene's field too.
    for (const std::string& e : list) ctx.Fail("the animation file has an error: " + e);
}



bool ReadAssetJson(const std::string& assetName, json& out) {
    std::filesystem::path file = AssetPaths::Resolve(assetName);
    if (file.empty()) {
        Log::Error("animation asset \"" + assetName + "\": not a name inside the assets folder");
        return false;
    }
    std::string error;
    // The asset name is appended for the log only; the kept message is the reader's own, which
    // FirstAssetError can quote.
    if (!FileReader::ReadJson(file, out, &error)) {
        Log::Error(error + " (animation asset \"" + assetName + "\")");
        AssetErrors(assetName).push_back(error);
        return false;
    }
    return true;
}

}  // namespace detail

namespace {

// Forwards to the caller's context and counts the errors, so a key whose value
// failed to read can be left out.
class CountingContext : public FieldLoadContext {
public:
    // Starting from the caller's pointer makes the places reported below the clip full ones, not
    // relative to it.
    explicit CountingContext(FieldLoadContext& outer) : outer_(outer) { pointer = outer.pointer; }
    GameObject* ResolveObject(const std::string& path) override { return outer_.ResolveObject(path); }
    void Error(const std::string& ptr, const std::string& message) override {
        ++errors;
        outer_.Error(ptr, message);
    }
    std::string AssetRoot() const override { return outer_.AssetRoot(); }
    // Only ever grows; LoadKeyValue compares it before and after a read.
    int errors = 0;

private:
    FieldLoadContext& outer_;
};

struct TransformChannel {
    const char* name;
    AnimatedProperty target;
};
// Names are matched exactly. A new channel needs a row here and an enumerator no later than
// LocalScaleZ, because AnimationCurve::IsTransform tests against that one.
constexpr TransformChannel kTransformChannels[] = {
    {"localPosition.x", AnimatedProperty::LocalPositionX},  {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ},  {"localEulerAngles.x", AnimatedProperty::LocalEulerX},
    {"localEulerAngles.y", AnimatedProperty::LocalEulerY},  {"localEulerAngles.z", AnimatedProperty::LocalEulerZ},
    {"localScale.x", AnimatedProperty::LocalScaleX},        {"localScale.y", AnimatedProperty::LocalScaleY},
    {"localScale.z", AnimatedProperty::LocalScaleZ},
};

// Leaves out untouched when it returns false, so a caller must not read it then.
bool FiniteNumber(const json& j, float& out) {
    double d;
    if (!detail::JsonNumber(j, d)) return false;
    out = static_cast<float>(d);
    return true;
}

// Resolves curve.property into target / componentType / field. False with an error.
bool ResolveProperty(AnimationCurve& curve, CountingContext& ctx) {
    // These names come before the split at the dot; otherwise "localPosition.x" would be looked up
    // as a component type "localPosition" with a field "x".
    for (const auto& ch : kTransformChannels)
        if (curve.property == ch.name) {
            curve.target = ch.target;
            return true;
        }
    if (curve.property == "active") {
        curve.target = AnimatedProperty::Active;
        return true;
    }
    size_t dot = curve.property.find('.');
    // Text is needed on both sides of the first dot: "speed", ".color" and "SpriteRenderer." all
    // fail here. Later dots stay in the field name.
    if (dot == std::string::npos || dot == 0 || dot + 1 == curve.property.size()) {
        ctx.Fail("unknown property \"" + curve.property +
                 "\" (use localPosition.x, localEulerAngles.z, localScale.y, active or \"Type.field\")");
        return false;
    }
    std::string typeName = curve.property.substr(0, dot);
    std::string fieldName = curve.property.substr(dot + 1);
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        ctx.Fail("unknown component type \"" + typeName + "\" in \"" + curve.property + "\"");
        return false;
    }
    const FieldInfo* field = type->FindField(fieldName);
    if (!field) {
        ctx.Fail(typeName + " has no field \"" + fieldName + "\"");
        return false;
    }
    curve.componentType = type;
    curve.field = field;
    // The first accessor found decides how keys are read and whether the curve must step, so the
    // order counts if a field has several. An asset setter is not enough for a sprite curve, as
    // other asset kinds can have one too; the kind must match as well.
    if (field->setFloat) curve.target = AnimatedProperty::FieldFloat;
    else if (field->setInt) curve.target = AnimatedProperty::FieldInt;
    else if (field->setBool) curve.target = AnimatedProperty::FieldBool;
    else if (field->setColor) curve.target = AnimatedProperty::FieldColor;
    else if (field->setVector3) curve.target = AnimatedProperty::FieldVector3;
    else if (field->setAsset && field->kind == "sprite") curve.target = AnimatedProperty::FieldSprite;
    else {
        ctx.Fail(curve.property + " is a " + field->kind +
                 " field; animation drives float, int, bool, color, vector3 and sprite fields");
        return false;
    }
    return true;
}

// One key's value into key.v. False (error reported) if it could not be read.
bool LoadKeyValue(AnimationCurve& curve, AnimationKey& key, const json& j, CountingContext& ctx) {
    // The field loaders report through ctx instead of a result used here, so a higher count
    // afterwards is the sign of failure.
    int before = ctx.errors;
    switch (curve.target) {
        case AnimatedProperty::Active:
        case AnimatedProperty::FieldBool: {
            bool b = false;
            FieldTraits<bool>::Load(b, j, ctx);
            key.v[0] = b ? 1.0f : 0.0f;
            break;
        }
        case AnimatedProperty::FieldInt: {
            int i = 0;
            FieldTraits<int>::Load(i, j, ctx);
            // A float holds whole numbers exactly up to 16777216 in size.
            key.v[0] = static_cast<float>(i);
            break;
        }
        case AnimatedProperty::FieldColor: {
            Color c;
            FieldTraits<Color>::Load(c, j, ctx);
            key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
            break;
        }
        case AnimatedProperty::FieldVector3: {
            Vector3 p;
            FieldTraits<Vector3>::Load(p, j, ctx);
            key.v[0] = p.x, key.v[1] = p.y, key.v[2] = p.z;
            break;
        }
        case AnimatedProperty::FieldSprite: {
            AssetPtr s = curve.field->loadAsset(j, ctx);
            // A null that loads without complaint is still an error here, because a sprite key
            // must have a picture to point to.
            if (ctx.errors == before && !s) ctx.Fail("no sprite");
            if (ctx.errors != before) return false;
            // The index is taken before the push, so the first picture gets 0 and the third 2. It
            // travels with the key, so sorting the keys later does not disturb the sprites list.
            key.v[0] = static_cast<float>(curve.sprites.size());
            curve.sprites.push_back(std::move(s));
            break;
        }
        // Transform channels and float fields, each a single number.
        default:
            if (!FiniteNumber(j, key.v[0])) ctx.Fail("expected a finite number");
            break;
    }
    return ctx.errors == before;
}

// Works on a local curve and adds it to the clip only at the end, so an early return leaves the
// clip as it was. The property is resolved before the keys because its target decides how their
// values are read.
void LoadCurve(AnimationClip& clip, const json& j, CountingContext& ctx) {
    if (!j.is_object()) { ctx.Fail("expected a curve object {\"path\", \"property\", \"keys\"}"); return; }
    AnimationCurve curve;
    if (j.contains("path")) {
        FieldLoadContext::Scope s(ctx, "path");
        if (!j["path"].is_string()) { ctx.Fail("expected a string (\"\" for the animated object)"); return; }
        curve.path = j["path"].get<std::string>();
    }
    {
        FieldLoadContext::Scope s(ctx, "property");
        if (!j.contains("property") || !j["property"].is_string()) { ctx.Fail("expected the property name (a string)"); return; }
        curve.property = j["property"].get<std::string>();
        if (!ResolveProperty(curve, ctx)) return;
    }
    // Blending has no meaning for these kinds: halfway between sprite indices 0 and 2 is 1, an
    // unrelated picture.
    bool alwaysStep = curve.target == AnimatedProperty::Active || curve.target == AnimatedProperty::FieldBool ||
                      curve.target == AnimatedProperty::FieldInt || curve.target == AnimatedProperty::FieldSprite;
    curve.step = alwaysStep;
    if (j.contains("interpolation")) {
        FieldLoadContext::Scope s(ctx, "interpolation");
        const json& ij = j["interpolation"];
        // A value that is not a string equals neither word and ends in the last error. An error
        // here does not drop the curve, which keeps the mode set above.
        if (ij == "step") curve.step = true;
        else if (ij == "linear") {
            if (alwaysStep) ctx.Fail(curve.property + " can only step; \"linear\" is ignored");
        } else ctx.Fail("expected \"linear\" or \"step\"");
    }
    FieldLoadContext::Scope ks(ctx, "keys");
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        ctx.Fail("expected a non-empty array of keys [time, value]");
        return;
    }
    const json& keys = j["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        FieldLoadContext::Scope s(ctx, i);
        const json& kj = keys[i];
        const json* tj = nullptr;
        const json* vj = nullptr;
        // Both forms give the same key: [0.5, 3] and {"time": 0.5, "value": 3}. A bad key is
        // skipped and the rest are still read.
        if (kj.is_array() && kj.size() == 2) {
            tj = &kj[0];
            vj = &kj[1];
        } else if (kj.is_object() && kj.contains("time") && kj.contains("value")) {
            tj = &kj["time"];
            vj = &kj["value"];
        } else {
            ctx.Fail("expected a key [time, value] or {\"time\": t, \"value\": v}");
            continue;
        }
        AnimationKey key;
        if (!FiniteNumber(*tj, key.time) || key.time < 0) {
            ctx.Fail("the key's time must be a number of seconds >= 0");
            continue;
        }
        // Opened after the time check, so a bad time is reported at the key and a bad value at its
        // own place, such as index 1 of the pair.
        FieldLoadContext::Scope vs(ctx, kj.is_array() ? std::string("1") : std::string("value"));
        if (LoadKeyValue(curve, key, *vj, ctx)) curve.keys.push_back(key);
    }
    if (curve.keys.empty()) return;  // every key was reported
    // Keys may be written in any order, but Sample searches by time. Stability keeps keys with
    // equal times in file order, which allows a jump: with values 0 and then 5 both at 1 s, the
    // curve runs up to 0 and gives 5 from 1 s on.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    clip.curves.push_back(std::move(curve));
}

// Any error here drops the whole event, including a bad argument, so an operation is not called
// with a wrong one.
void LoadEvent(AnimationClip& clip, const json& j, CountingContext& ctx) {
    if (!j.is_object()) { ctx.Fail("expected an event {\"time\", \"function\"}"); return; }
    AnimationEvent ev;
    if (!j.contains("time") || !FiniteNumber(j["time"], ev.time) || ev.time < 0) {
        FieldLoadContext::Scope s(ctx, "time");
        ctx.Fail("expected the event's time in seconds (>= 0)");
        return;
    }
    if (!j.contains("function") || !j["function"].is_string() || j["function"].get<std::string>().empty()) {
        FieldLoadContext::Scope s(ctx, "function");
        ctx.Fail("expected the name of the operation to call");
        return;
    }
    ev.functionName = j["function"].get<std::string>();
    // Each argument read replaces the kind set before it, so the count is what reveals that more
    // than one was written. None at all is fine and leaves the default argument.
    int given = 0;
    if (j.contains("int")) {
        FieldLoadContext::Scope s(ctx, "int");
        ++given;
        // A number written as 3.0 is a float to the JSON library and is refused here.
        if (!j["int"].is_number_integer()) { ctx.Fail("expected an integer"); return; }
        ev.arg.kind = MethodArg::Kind::Int;
        ev.arg.i = j["int"].get<long long>();
    }
    if (j.contains("float")) {
        FieldLoadContext::Scope s(ctx, "float");
        ++given;
        double d;
        if (!detail::JsonNumber(j["float"], d)) { ctx.Fail("expected a finite number"); return; }
        ev.arg.kind = MethodArg::Kind::Float;
        ev.arg.f = d;
    }
    if (j.contains("string")) {
        FieldLoadContext::Scope s(ctx, "string");
        ++given;
        if (!j["string"].is_string()) { ctx.Fail("expected a string"); return; }
        ev.arg.kind = MethodArg::Kind::String;
        ev.arg.s = j["string"].get<std::string>();
    }
    if (given > 1) { ctx.Fail("an event takes one argument: \"int\", \"float\" or \"string\""); return; }
    clip.events.push_back(std::move(ev));
}

// Keyed by the full name as asked for, '#' part included. A null entry records a load that failed.
std::map<std::string, AnimationClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AnimationClipPtr, std::less<>> cache;
    return cache;
}

}  // namespace

// Needs at least one key, which LoadCurve ensures, and writes four floats whatever the kind, so
// out must have room for them.
void AnimationCurve::Sample(float t, float out[4]) const {
    // Finds the first key later than t. With keys at 0, 1 and 2 s, t = 1 finds the one at 2, so
    // the key at exactly 1 s already applies.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const AnimationKey& k) { return time < k.time; });
    if (it == keys.begin()) {
        std::copy(std::begin(keys.front().v), std::end(keys.front().v), out);
        return;
    }
    const AnimationKey& a = *(it - 1);
    if (it == keys.end() || step) {
        std::copy(std::begin(a.v), std::end(a.v), out);
        return;
    }
    const AnimationKey& b = *it;  // a.time <= t < b.time
    // Cannot divide by zero, as b is strictly later than a. From 10 at 1 s to 20 at 3 s, t = 1.5
    // gives u = 0.25 and a value of 12.5.
    float u = (t - a.time) / (b.time - a.time);
    for (int i = 0; i < 4; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * u;
}

// Gives null only if j is not an object. Other errors go to the caller's context and the clip is
// still returned, so a result alone does not mean the JSON was valid.
AnimationClipPtr AnimationClip::FromJson(const json& j, FieldLoadContext& outer, const std::string& defaultName) {
    CountingContext ctx(outer);
    if (!j.is_object()) {
        ctx.Fail("expected a clip object {\"name\", \"length\", \"loop\", \"curves\", \"events\"}");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = defaultName;
    if (j.contains("name")) {
        FieldLoadContext::Scope s(ctx, "name");
        if (j["name"].is_string() && !j["name"].get<std::string>().empty()) clip->name = j["name"].get<std::string>();
        else ctx.Fail("expected a non-empty string");
    }
    if (j.contains("loop")) {
        FieldLoadContext::Scope s(ctx, "loop");
        FieldTraits<bool>::Load(clip->loop, j["loop"], ctx);
    }
    if (j.contains("curves")) {
        FieldLoadContext::Scope s(ctx, "curves");
        if (!j["curves"].is_array()) ctx.Fail("expected an array of curves");
        else
            for (size_t i = 0; i < j["curves"].size(); ++i) {
                FieldLoadContext::Scope cs(ctx, i);
                LoadCurve(*clip, j["curves"][i], ctx);
            }
    }
    if (j.contains("events")) {
        FieldLoadContext::Scope s(ctx, "events");
        if (!j["events"].is_array()) ctx.Fail("expected an array of events");
        else
            for (size_t i = 0; i < j["events"].size(); ++i) {
                FieldLoadContext::Scope es(ctx, i);
                LoadEvent(*clip, j["events"][i], ctx);
            }
    }
    // Events at the same time keep the order they have in the file.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    float last = 0;
    // back() is the latest key, and exists, because LoadCurve adds only sorted curves with at
    // least one key.
    for (const auto& c : clip->curves) last = std::max(last, c.keys.back().time);
    for (const auto& e : clip->events) last = std::max(last, e.time);
    // Curves ending at 1.5 s and an event at 2 s give a length of 2; a clip with neither gets 0.
    clip->length = last;
    if (j.contains("length")) {
        FieldLoadContext::Scope s(ctx, "length");
        float len;
        // A written length wins even if it is shorter than the last key. A bad one is reported and
        // the computed length stays.
        if (FiniteNumber(j["length"], len) && len >= 0) clip->length = len;
        else ctx.Fail("expected the length in seconds (>= 0)");
    }
    return clip;
}

AnimationClipPtr AnimationClip::FromJson(const json& j, const std::string& sourceName) {
    detail::AssetLoadContext ctx(sourceName);
    // "animations/wave.json" gives the default name "wave".
    std::string stem = std::filesystem::path(sourceName).stem().string();
    return FromJson(j, ctx, stem);
}

AnimationClipPtr AnimationClip::Load(const std::string& assetName) {
    auto& cache = Cache();
    // A cached null is returned too, so a name that failed is not tried again until ClearCache.
    if (auto it = cache.find(assetName); it != cache.end()) return it->second;
    AnimationClipPtr clip;
    // For "character.json#Wave" the clip comes from the controller's own set, and the result is
    // cached under the full name.
    if (size_t hash = assetName.find('#'); hash != std::string::npos) {
        std::string file = assetName.substr(0, hash), clipName = assetName.substr(hash + 1);
        if (auto ctrl = AnimatorController::Load(file)) {
            clip = ctrl->FindClip(clipName);
            if (!clip) Log::Error(file + ": no clip named \"" + clipName + "\" (asked for \"" + assetName + "\")");
        }
    } else {
        json j;
        detail::AssetErrors(assetName).clear();  // this read's errors only
        if (detail::ReadAssetJson(assetName, j)) {
            detail::AssetLoadContext ctx(assetName);
            clip = FromJson(j, ctx, std::filesystem::path(assetName).stem().string());
            // Dump writes this name back to the scene, so it must be the one the clip was loaded
            // by.
            if (clip) clip->assetName = assetName;
        }
    }
    cache[assetName] = clip;  // failures too: reported once
    return clip;
}

// Drops only the cache's own references: clips held elsewhere live on, and the next Load of a name
// makes a new object. The error lists are not touched.
void AnimationClip::ClearCache() { Cache().clear(); }

void FieldTraits<AnimationClipPtr>::Load(AnimationClipPtr& v, const json& j, FieldLoadContext& ctx) {
    if (j.is_null()) { v = nullptr; return; }
    if (!j.is_string()) { ctx.Fail("expected an animation clip's asset name (a string) or null"); return; }
    // A clip with errors is still assigned, but each kept error then fails the field. Since the
    // list outlives the read, this also happens when the clip comes from the cache.
    v = AnimationClip::Load(j.get<std::string>());
    if (!v) ctx.Fail("cannot load animation clip \"" + j.get<std::string>() + "\"" + detail::FirstAssetError(j.get<std::string>()));
    else detail::ReportAssetErrors(j.get<std::string>(), ctx);
}

void FieldTraits<AnimationClipPtr>::Dump(const AnimationClipPtr& v, json& out) {
    // A clip without an asset name, such as one built in code, is written by its plain name.
    if (!v) out = nullptr;
    else if (!v->assetName.empty()) out = v->assetName;
    else out = v->name;
}

}  // namespace engine
