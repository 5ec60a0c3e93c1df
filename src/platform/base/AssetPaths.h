// Where the game's data lives: the assets folder (scenes, prefabs, art, sounds).
//
// Asset names in scene files are relative to it ("art/kitchen/teapot.svg").
// The root is found once: $PLAYHOUSE_ASSETS, else ./assets, else the source
// tree's assets (for tests and builds run from the build folder).
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class AssetPaths {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    // Root()/relative. Refuses names that climb out of the root ("../x", absolute
    // paths): returns an empty path, so a scene file cannot read files elsewhere.
    static std::filesystem::path Resolve(const std::string& relative);
    // A path as shown in messages: relative to the current folder when it can be.
    static std::string Display(const std::filesystem::path& p);
};

}  // namespace engine
