// AnimationClip: keyframed values over time, played by an Animator.
//
// A clip is content: a JSON file under assets/animations/ (format in
// docs/animation-format.md), or a clip written inline in a controller file.
// It is loaded once and shared; nothing in it changes while it plays.
//
// Each curve drives one property of the animated object or of an object below
// it, found by a relative path ("" = the animated object, "Body/LeftArm"):
//   - transform channels: localPosition.x/y/z, localEulerAngles.x/y/z, localScale.x/y/z;
//   - "active", the object's active flag (step);
//   - "TypeName.field", an authored field of a component of that type on the object,
//     of kind float, int, bool, color, vector3 or sprite (through the field table's
//     typed accessors, see Fields.h).
// Floats, colours and vectors interpolate linearly between keys unless the curve
// asks for "step"; bools, ints, sprites and the active flag always step. Before
// the first key a curve holds the first key's value, after the last the last's.
//
// Events call a named operation (with an optional int, float or string) on the
// components of the animated object when playback crosses their time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Fields.h"
#include "platform/base/Math.h"

namespace engine {

// The property a curve drives.
enum class AnimatedProperty {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalEulerX, LocalEulerY, LocalEulerZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
    Active,
    FieldFloat, FieldInt, FieldBool, FieldColor, FieldVector3, FieldSprite,
};

struct AnimationKey {
    float time = 0;  // seconds from the clip's start
    // float / int / bool / transform channel / active: v[0]; colour: r g b a;
    // vector3: x y z; sprite: v[0] is the index into AnimationCurve::sprites.
    float v[4] = {0, 0, 0, 0};
};

struct AnimationCurve {
    std::string path;      // relative to the animated object; "" = itself
    std::string property;  // as written: "localPosition.x", "SpriteRenderer.color"
    AnimatedProperty target = AnimatedProperty::LocalPositionX;
    bool step = false;
    // Component properties: the component type (resolved at load) and its field.
    const ComponentType* componentType = nullptr;
    const FieldInfo* field = nullptr;
    std::vector<AnimationKey> keys;  // sorted by time, at least one
    std::vector<AssetPtr> sprites;  // sprite curves: the keys' pictures (Sprite, held type-erased)
    // Set by the first animator that misses the curve's object or component, so the
    // warning is written once.
    mutable bool warned = false;

    // Value at t seconds into v (as many floats as the kind has).
    void Sample(float t, float out[4]) const;
    bool IsTransform() const { return target <= AnimatedProperty::LocalScaleZ; }
};

struct AnimationEvent {
    float time = 0;            // seconds from the clip's start
    std::string functionName;  // an operation in a component's table (Fields.h Method)
    MethodArg arg;
    mutable bool warned = false;  // "no receiver" was written once
};

class AnimationClip;
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

class AnimationClip {
public:
    std::string name;       // what the game plays it by: the state named after the clip
    std::string assetName;  // "animations/wave.json", "animations/character.json#Wave"; empty if built in code
    float length = 0;       // seconds; the last key or event time unless written
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Loads once and caches by name. "file.json#Clip" names a clip written inside a
    // controller file. Errors are logged naming the file and the JSON pointer; a
    // missing or unreadable file gives null, a bad curve or event is left out.
    static AnimationClipPtr Load(const std::string& assetName);
    // From JSON already read; errors go to ctx (its pointer is the clip's place).
    // defaultName is used when the JSON has no "name".
    static AnimationClipPtr FromJson(const json& j, FieldLoadContext& ctx, const std::string& defaultName);
    // The same, logging errors as "<sourceName>: <pointer>: <message>".
    static AnimationClipPtr FromJson(const json& j, const std::string& sourceName);
    static void ClearCache();
};

namespace detail {
// Errors of an animation asset, logged as "<source>: <pointer>: <message>".
class AssetLoadContext : public FieldLoadContext {
public:
    explicit AssetLoadContext(std::string source) : source_(std::move(source)) {}
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    void Error(const std::string& pointer, const std::string& message) override;
    int errors = 0;

private:
    std::string source_;
};
// Reads assets/<assetName> as JSON; false with an error naming the file if missing or broken.
bool ReadAssetJson(const std::string& assetName, json& out);
// Every error logged while an animation file was read ("file.json#Clip" names its file),
// those of the clip files a controller names included; emptied when the file is read
// again. Each field naming a file with errors fails as well: a file that loads in
// part is not valid.
std::vector<std::string>& AssetErrors(const std::string& assetName);
void ReportAssetErrors(const std::string& assetName, FieldLoadContext& ctx);
// ": <the first error>" of the asset, or empty: the reason a load gave nothing.
std::string FirstAssetError(const std::string& assetName);
}  // namespace detail

// In scene files: the clip's asset name, "animations/wave.json" or
// "animations/character.json#Wave" (a clip inside a controller file).
template <>
struct FieldTraits<AnimationClipPtr> {
    static constexpr bool kAsset = true;  // animation may swap it (FieldInfo::setAsset)
    static const char* Kind() { return "animationClip"; }
    static void Load(AnimationClipPtr& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const AnimationClipPtr& v, json& out);
    static void Remap(AnimationClipPtr&, const CloneMap&) {}
};

}  // namespace engine
