/*
 * Keeps one process-wide assets folder, worked out on first use, which SetRoot can replace and
 * Resolve reads afresh on each call.
 */
#include "platform/base/AssetPaths.h"

#include <cstdlib>

namespace engine {

namespace {
std::filesystem::path& RootRef() {
    static std::filesystem::path root = [] {
        namespace fs = std::filesystem;
        if (const char* env = std::getenv("PLAYHOUSE_ASSETS"); env && *env) return fs::path(env);
        // With an error_code, a missing folder makes is_directory return false instead of
        // throwing.
        std::error_code ec;
        if (fs::is_directory("assets/scenes", ec)) return fs::path("assets");
#ifdef PLAYHOUSE_SOURCE_DIR
        return fs::path(PLAYHOUSE_SOURCE_DIR) / "assets";
#else
        return fs::path("assets");
#endif
    }();
    return root;
}
}  // namespace

const std::filesystem::path& AssetPaths::Root() { return RootRef(); }

void AssetPaths::SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }

std::filesystem::path AssetPaths::Resolve(const std::string& relative) {
    std::filesystem::path rel(relative);
    if (relative.empty() || rel.is_absolute()) return {};
    // Compares whole path components, so "art/a..b.svg" passes, while "art/../x.svg" is refused
    // even though it would stay under the root.
    for (const auto& part : rel)
        if (part == "..") return {};
    return Root() / rel;
}

std::string AssetPaths::Display(const std::filesystem::path& p) {
    std::error_code ec;
    auto rel = std::filesystem::relative(p, std::filesystem::current_path(ec), ec);
    if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0) return rel.string();
    return p.string();
}

}  // namespace engine
