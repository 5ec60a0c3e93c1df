/*
 * Reads the outgoing web addresses, checks them and hands them to Application as its allow-list.
 * Load builds a fresh set, fills in only the entries that pass, then replaces both the allow-list
 * and the shared Links. The address getters and StoreLink call EnsureLoaded first, so no start-up
 * call is needed. An address that failed is held as an empty string, which
 * GrownUpGate::RequestLink refuses.
 */
#include "shell/ExternalLinks.h"

#include <nlohmann/json.hpp>

#include "platform/base/AssetPaths.h"
#include "platform/base/Log.h"
#include "platform/io/SceneLoader.h"
#include "platform/services/Application.h"

namespace game {

using engine::Application;

namespace {

struct Links {
    bool loaded = false;
    std::string privacyPolicy, homePage, storeLinkPrefix;
};

Links& L() {
    static Links links;
    return links;
}

void EnsureLoaded() {
    if (!L().loaded) ExternalLinks::Load(engine::AssetPaths::Root() / "links.json");
}

}  // namespace

bool ExternalLinks::Load(const std::filesystem::path& file, std::vector<std::string>* errors) {
    Links fresh;
    // Marked as loaded even if reading fails, so a bad file is reported once and not read again on
    // each getter call.
    fresh.loaded = true;
    std::vector<std::string> found;
    nlohmann::json doc;
    const std::string shown = engine::AssetPaths::Display(file);
    if (engine::SceneLoader::ReadJsonFile(file, doc, found)) {
        if (!doc.is_object()) {
            found.push_back(shown + ": expected an object with \"privacyPolicy\", \"homePage\" and \"storeLinkPrefix\"");
        } else {
            struct Entry {
                const char* key;
                std::string* value;
                bool prefix;
            };
            // The last entry is only the start of an address, so it is checked with an "x" in
            // place of the package name: one ending in "id=" is tested as ending in "id=x".
            const Entry entries[] = {{"privacyPolicy", &fresh.privacyPolicy, false},
                                     {"homePage", &fresh.homePage, false},
                                     {"storeLinkPrefix", &fresh.storeLinkPrefix, true}};
            for (auto& [k, v] : doc.items()) {
                bool known = false;
                for (const Entry& e : entries) known = known || k == e.key;
                if (!known) found.push_back(shown + ": /" + k + ": unknown key");
            }
            for (const Entry& e : entries) {
                auto it = doc.find(e.key);
                std::string reason;
                if (it == doc.end() || !it->is_string()) {
                    found.push_back(shown + ": /" + e.key + ": expected an https address (a string)");
                } else if (const std::string url = it->get<std::string>();
                           !Application::IsValidUrl(e.prefix ? url + "x" : url, &reason)) {
                    found.push_back(shown + ": /" + e.key + ": not a safe https address: " + reason);
                } else {
                    *e.value = url;
                }
            }
        }
    }
    std::vector<std::string> allowed;
    if (!fresh.privacyPolicy.empty()) allowed.push_back(fresh.privacyPolicy);
    if (!fresh.homePage.empty()) allowed.push_back(fresh.homePage);
    // Without the empty check a missing prefix would add a bare "*" to the list.
    if (!fresh.storeLinkPrefix.empty()) allowed.push_back(fresh.storeLinkPrefix + "*");
    Application::SetAllowedUrls(allowed);
    L() = fresh;
    for (const std::string& e : found) {
        if (errors) errors->push_back(e);
        else engine::Log::Error(e);
    }
    return found.empty();
}

// The next getter reads the file again; Application keeps its current allow-list until then.
void ExternalLinks::ResetForTests() { L() = Links{}; }

const std::string& ExternalLinks::PrivacyPolicyUrl() {
    EnsureLoaded();
    return L().privacyPolicy;
}

const std::string& ExternalLinks::HomePageUrl() {
    EnsureLoaded();
    return L().homePage;
}

// The narrow set keeps a name from adding to the query of the store address: "a.b_1" passes, "a&b"
// fails at the "&".
bool ExternalLinks::IsValidPackageName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string ExternalLinks::StoreLink(std::string_view packageName) {
    EnsureLoaded();
    if (!IsValidPackageName(packageName)) {
        engine::Log::Error("store link: the package name \"" + std::string(packageName.substr(0, 80)) +
                           "\" is empty or holds more than letters, digits, dots and underscores; nothing opens");
        return {};
    }
    // Load has already reported the missing prefix, and the package name alone would not be an
    // address.
    if (L().storeLinkPrefix.empty()) return {};
    return L().storeLinkPrefix + std::string(packageName);
}

}  // namespace game
