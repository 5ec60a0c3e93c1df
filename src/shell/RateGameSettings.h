// RateGameSettings: the rating prompt's settings, packaged with the game as
// assets/RateGameSettingsData.json (the conditions, texts, popup templates and
// the store package name). Keys are the field names; missing ones keep the defaults.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/Template.h"
#include "shell/DisplayConditions.h"
#include "shell/RatePopupTypes.h"

namespace game {

class RateGameSettings {
public:
    DisplayConditions firstShowSettings;
    DisplayConditions postponeSettings;
    std::string iosAppID;
    std::string googlePlayBundleID;
    engine::Template ratePopupCanvas;
    engine::Template popupGameObject;
    RatePopupTypes ratePopupType = RatePopupTypes::StarsPopup;
    std::string mainText = "What do you think about this game?";
    std::string yesButton = "It`s Great";
    std::string noButton = "Needs Work";
    std::string laterButton = "Ask Later";
    std::string sendButton = "Send";
    std::string notNowButton = "Later";
    std::string neverButton = "Never";
    int minStarsToSend = 3;

    static constexpr const char* kAssetName = "RateGameSettingsData";
    // assets/RateGameSettingsData.json
    static std::filesystem::path AssetFile();
    // Null when the file is missing or unreadable; every error (file and JSON
    // pointer) is appended to errors.
    static std::unique_ptr<RateGameSettings> Load(const std::filesystem::path& file, std::vector<std::string>& errors);
};

}  // namespace game
