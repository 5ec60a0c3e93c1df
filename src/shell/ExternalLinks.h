// ExternalLinks: the only web addresses the game may open, from
// assets/links.json (settings of the build):
//     { "privacyPolicy": "https://...", "homePage": "https://...",
//       "storeLinkPrefix": "https://play.google.com/store/apps/details?id=" }
// Read on first use; the three become the application's allow-list (the store
// prefix as a prefix entry). A missing or bad file, or a bad entry, is reported
// with the file and the JSON pointer, and that link opens nothing.
//
// Nothing here opens a page by itself: every link out goes through the
// grown-up gate (GrownUpGate::RequestLink).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ExternalLinks {
public:
    static const std::string& PrivacyPolicyUrl();
    static const std::string& HomePageUrl();
    // The store page of the game: the prefix followed by packageName. Empty (and
    // an error logged) when the name is empty or holds anything but ASCII
    // letters, digits, dots and underscores, so a hostile name opens nothing.
    static std::string StoreLink(std::string_view packageName);
    static bool IsValidPackageName(std::string_view packageName);

    // Reads file now (errors are appended, and logged when errors is null).
    static bool Load(const std::filesystem::path& file, std::vector<std::string>* errors = nullptr);
    static void ResetForTests();
};

}  // namespace game
