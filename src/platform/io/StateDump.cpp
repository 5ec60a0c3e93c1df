/*
 * Builds a JSON snapshot of the running game and writes it out as text. Capture takes the frame
 * and time, walks the scenes object by object, then gathers statics from the component tables and
 * from functions registered by name. ToText formats that snapshot, and WriteStateDump puts the
 * text in a file by way of a temporary one.
 */
#include "platform/io/StateDump.h"

#include <cmath>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/Project.h"
#include "platform/scene/Time.h"

namespace engine {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

std::map<std::string, std::function<json()>>& Statics() {
    static auto* s = new std::map<std::string, std::function<json()>>;
    return *s;
}

// Rounds to four decimals in double: 1.23456 gives 12345.6, then 12346, then 1.2346. A tiny
// negative such as -0.00001 rounds to -0, which equals 0 and so is returned as plain 0.
double Round(float v) {
    double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
    return r == 0 ? 0.0 : r;  // no "-0"
}

json Vec(Vector3 v) {
    // JSON has no NaN or infinity. One bad component turns all three into null, which keeps the
    // array's length.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return json::array({nullptr, nullptr, nullptr});
    return json::array({Round(v.x), Round(v.y), Round(v.z)});
}

// Euler angles near 360 read as 0, so the same rotation dumps the same way.
json Euler(Vector3 e) {
    // Rounds before testing: 359.99997 becomes 360 and then 0, while 359.9999 stays as it is.
    auto wrap = [](float a) {
        double r = Round(a);
        return r >= 360 ? 0.0 : r;
    };
    if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.z)) return json::array({nullptr, nullptr, nullptr});
    return json::array({wrap(e.x), wrap(e.y), wrap(e.z)});
}

void DumpObject(const GameObject& g, json& out) {
    json o;
    o["path"] = g.Path();
    o["activeSelf"] = g.activeSelf();
    o["activeInHierarchy"] = g.activeInHierarchy();
    o["localPosition"] = Vec(g.localPosition());
    o["position"] = Vec(g.position());
    o["localRotation"] = Euler(g.localEulerAngles());
    o["rotation"] = Euler(g.eulerAngles());
    o["localScale"] = Vec(g.localScale());
    o["tag"] = g.tag;
    std::string layer = Project::LayerToName(g.layer);
    // A layer without a name is written as its number, so readers must accept a string or a number
    // here.
    o["layer"] = layer.empty() ? json(g.layer) : json(layer);
    json comps = json::array();
    for (auto& c : g.components()) {
        json cj;
        cj["type"] = c->Type().name;
        cj["enabled"] = c->enabled();
        json fields = json::object();
        for (const FieldInfo& f : c->Type().fields) fields[f.name] = f.dump(*c);
        cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    o["components"] = std::move(comps);
    // The list is flat: an object goes in before its children, and the tree shows only in the
    // paths.
    out.push_back(std::move(o));
    for (auto& ch : g.children()) DumpObject(*ch, out);
}

json DumpScene(const Scene& s) {
    json sj;
    sj["name"] = s.name();
    sj["buildIndex"] = s.buildIndex();
    sj["live"] = s.live();
    json objects = json::array();
    for (auto& r : s.roots()) DumpObject(*r, objects);
    sj["objects"] = std::move(objects);
    return sj;
}

}  // namespace

void StateDump::RegisterStatics(const std::string& name, std::function<json()> dump) { Statics()[name] = std::move(dump); }

void StateDump::UnregisterStatics(const std::string& name) { Statics().erase(name); }

json StateDump::Capture() {
    json out;
    out["frame"] = Time::frameCount();
    out["time"] = Time::time();
    json scenes = json::array();
    for (Scene* s : Engine::Scenes()) scenes.push_back(DumpScene(*s));
    scenes.push_back(DumpScene(Engine::PersistentScene()));
    out["scenes"] = std::move(scenes);
    // Starts as an object so that "statics" reads {} and not null when there are none.
    json statics = json::object();
    // The statics declared in the component tables, then those registered by hand.
    for (const ComponentType* type : ComponentRegistry::All())
        for (const StaticInfo& s : type->statics)
            if (s.dump) statics[type->name][s.name] = s.dump();
    // Runs last, so a function registered under a component type's name replaces that type's whole
    // entry.
    for (auto& [name, fn] : Statics()) statics[name] = fn();
    out["statics"] = std::move(statics);
    return out;
}

// With the replace handler, invalid UTF-8 in a name or field becomes the replacement character;
// the default handler would throw.
std::string StateDump::ToText() { return Capture().dump(2, ' ', false, json::error_handler_t::replace) + "\n"; }

bool StateDump::WriteStateDump(const fs::path& path) {
    std::string text = ToText();
    fs::path tmp = path;
    // The temporary file sits beside the target (dump.json.tmp for dump.json), so the rename stays
    // in one folder and a failed write leaves an earlier dump untouched.
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered text out now, so a full disk shows in the check below and not unseen in
        // the destructor. The block's end closes the file before the rename.
        out.flush();
        if (!out) {
            Log::Error(path.string() + ": the state dump cannot be written");
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        Log::Error(path.string() + ": the state dump cannot be written (" + ec.message() + ")");
        // Must follow the log line, because remove overwrites ec.
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
