/*
 * Turns the packaged JSON file into a RateGameSettings object, checking each key by itself. Only
 * an unreadable file or a root that is not an object gives null; a bad value is added to errors,
 * its field keeps the default and reading goes on. A caller can therefore receive settings and
 * errors together, and has to look at both.
 */
#include "shell/RateGameSettings.h"

#include <nlohmann/json.hpp>

#include "platform/base/AssetPaths.h"
#include "platform/io/SceneLoader.h"

namespace game {

std::filesystem::path RateGameSettings::AssetFile() {
    return engine::AssetPaths::Root() / (std::string(kAssetName) + ".json");
}

std::unique_ptr<RateGameSettings> RateGameSettings::Load(const std::filesystem::path& file,
                                                         std::vector<std::string>& errors) {
    nlohmann::json doc;
    if (!engine::SceneLoader::ReadJsonFile(file, doc, errors)) return nullptr;
    const std::string shown = engine::AssetPaths::Display(file);
    // The key loop below needs an object: it.key() throws on the elements of an array.
    if (!doc.is_object()) {
        errors.push_back(shown + ": expected an object of rating settings");
        return nullptr;
    }
    auto s = std::make_unique<RateGameSettings>();
    auto text = [&](const char* key, std::string& out) {
        // An absent text is no error, unlike an absent popup template.
        if (!doc.contains(key)) return;
        if (doc[key].is_string() && doc[key].get<std::string>().size() <= 200) out = doc[key].get<std::string>();
        else errors.push_back(shown + ": /" + key + ": expected a text of at most 200 characters");
    };
    auto prefab = [&](const char* key, engine::Template& out) {
        // push_back returns void, so this reports the error and leaves the lambda in one
        // statement.
        if (!doc.contains(key)) return errors.push_back(shown + ": /" + key + ": a popup template is needed");
        const auto& v = doc[key];
        // A value that is not a string becomes an empty name, which then fails the prefix test
        // instead of throwing.
        const std::string name = v.is_string() ? v.get<std::string>() : "";
        // rfind from position 0 can match only at the start: "prefabs/a" passes, "ui/prefabs/a"
        // does not. The file itself is looked for only after that.
        if (name.rfind("prefabs/", 0) != 0 || !std::filesystem::is_regular_file(engine::AssetPaths::Root() / name))
            return errors.push_back(shown + ": /" + key + ": expected the name of a prefab file under prefabs/");
        out = engine::Template(name);
    };
    // A new setting has to be listed here as well as read below, or its key is reported as
    // unknown.
    static const char* known[] = {"firstShowSettings", "postponeSettings", "iosAppID",     "googlePlayBundleID",
                                  "ratePopupCanvas",   "popupGameObject",  "ratePopupType", "mainText",
                                  "yesButton",         "noButton",         "laterButton",  "sendButton",
                                  "notNowButton",      "neverButton",      "minStarsToSend"};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) errors.push_back(shown + ": /" + it.key() + ": unknown rating setting");
    }
    if (doc.contains("firstShowSettings"))
        s->firstShowSettings = DisplayConditions::FromJson(doc["firstShowSettings"], shown + ": /firstShowSettings", errors);
    if (doc.contains("postponeSettings"))
        s->postponeSettings = DisplayConditions::FromJson(doc["postponeSettings"], shown + ": /postponeSettings", errors);
    text("iosAppID", s->iosAppID);
    text("googlePlayBundleID", s->googlePlayBundleID);
    prefab("ratePopupCanvas", s->ratePopupCanvas);
    prefab("popupGameObject", s->popupGameObject);
    if (doc.contains("ratePopupType")) {
        const auto& v = doc["ratePopupType"];
        // A value that is not a string equals neither name and ends in the error branch, so no
        // type check is needed first.
        if (v == "StarsPopup") s->ratePopupType = RatePopupTypes::StarsPopup;
        else if (v == "YesNoPopup") s->ratePopupType = RatePopupTypes::YesNoPopup;
        else errors.push_back(shown + ": /ratePopupType: expected \"StarsPopup\" or \"YesNoPopup\"");
    }
    text("mainText", s->mainText);
    text("yesButton", s->yesButton);
    text("noButton", s->noButton);
    text("laterButton", s->laterButton);
    text("sendButton", s->sendButton);
    text("notNowButton", s->notNowButton);
    text("neverButton", s->neverButton);
    if (doc.contains("minStarsToSend")) {
        const auto& v = doc["minStarsToSend"];
        // The range is tested at 64 bits before narrowing: 4294967299 is refused here, though it
        // could narrow to 3. A fraction such as 3.5 is no integer and is refused too.
        if (v.is_number_integer() && v.get<int64_t>() >= 1 && v.get<int64_t>() <= 5) s->minStarsToSend = v.get<int>();
        else errors.push_back(shown + ": /minStarsToSend: expected a whole number from 1 to 5");
    }
    return s;
}

}  // namespace game
