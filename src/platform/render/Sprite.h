// Sprite: a picture (SVG or PNG under assets/, or a texture made at run time),
// with its pixels-per-unit, pivot and slicing border.
//
// Pictures are authored at 100 pixels per world unit. An SVG's size in pixels
// is its width/height attributes (or its viewBox); the backend rasterizes it at
// the size the screen needs, so it stays crisp at any density. A sprite knows
// its size without any drawing backend, so layout, bounds and tests need no SDL.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Fields.h"
#include "platform/base/Math.h"

namespace engine {

// Pixels made at run time (capture, generated pictures). RGBA8, rows top to bottom.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
    uint64_t version = 1;       // bump when the pixels change, so the backend re-uploads
};

class Sprite {
public:
    // Asset name ("art/kitchen/teapot.svg"); empty for a sprite made from a texture.
    std::string path;
    std::shared_ptr<Texture> texture;  // set for sprites made at run time
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};  // 0..1 across the picture, (0,0) bottom-left
    int pixelWidth = 0;         // the picture's authored size
    int pixelHeight = 0;
    // Slicing border in pixels (left, bottom, right, top), for sliced drawing.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    // Set on the stand-in a scene gets for a missing or unreadable picture: it keeps
    // the path (for messages) and a 100 x 100 px size, and draws as a placeholder.
    bool broken = false;

    // World size at scale 1.
    Vector2 size() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }

    // Loads (once; cached by name and settings) the picture's header. A missing or
    // unreadable file logs an error naming it and returns null.
    static std::shared_ptr<Sprite> Load(const std::string& assetName);
    static std::shared_ptr<Sprite> Load(const std::string& assetName, Vector2 pivot, float pixelsPerUnit);
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                               float pixelsPerUnit = 100);
    // Also loads the slicing border (pixels: left, bottom, right, top).
    static std::shared_ptr<Sprite> Load(const std::string& assetName, Vector2 pivot, float pixelsPerUnit,
                                        const float border[4]);
    static void ClearCache();

    // Pictures the game draws: at most this many pixels a side (as written in the
    // file; SVGs are rasterized no larger either) and this many bytes.
    static constexpr int kMaxPictureSide = 4096;
    static constexpr std::uintmax_t kMaxSvgBytes = 4u << 20;
    static constexpr std::uintmax_t kMaxPngBytes = 16u << 20;

    // Reads a picture's authored size (SVG width/height or viewBox; PNG IHDR) and
    // checks the rest of the file: an SVG's dash patterns, a PNG's chunks, their
    // checksums and its picture data inflated (PngPixelData: no more and no less than
    // the header's rows). Only regular files are read. On failure returns false and says why
    // in *error.
    static bool ReadPictureSize(const std::filesystem::path& file, int& width, int& height, std::string* error);
    // The same checks on a picture's bytes already in memory.
    static bool CheckPicture(const std::string& bytes, bool svg, int& width, int& height, std::string* error);
};

using SpritePtr = std::shared_ptr<Sprite>;

// In scene files: "art/kitchen/teapot.svg", or
// {"path": "art/kitchen/teapot.svg", "pivot": [0.5, 0], "pixelsPerUnit": 100, "border": [l, b, r, t]}.
template <>
struct FieldTraits<SpritePtr> {
    static constexpr bool kAsset = true;  // animation may swap it (FieldInfo::setAsset)
    static const char* Kind() { return "sprite"; }
    static void Load(SpritePtr& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const SpritePtr& v, json& out);
    static void Remap(SpritePtr&, const CloneMap&) {}
};

}  // namespace engine
