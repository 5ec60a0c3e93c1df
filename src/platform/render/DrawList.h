// DrawList: what one frame draws, built without SDL, in draw order.
//
// Items hold final triangles in target pixels (origin top-left, y down, as the
// backend draws them). World pictures are projected through the camera (full
// 3D rotations included, so a door turned about y narrows); UI canvases are
// appended after the world. The SDL backend turns the list into pixels; tests
// read it directly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Sprite.h"

namespace engine {

struct DrawVertex {
    Vector2 position;  // target pixels, top-left origin
    Vector2 uv;        // 0..1 across the sprite's picture, v down
    Color color;
};

enum class TextAlign { Left, Center, Right };
constexpr int EnumValueCount(TextAlign) { return 3; }  // a file may give only these (Fields.h)

struct DrawItem {
    enum class Kind { Triangles, Text } kind = Kind::Triangles;
    // Triangles: textured by sprite (null: plain colour), indexed.
    const Sprite* sprite = nullptr;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    // The size in target pixels the picture is drawn at (the backend rasterizes SVG at it).
    int rasterWidth = 0, rasterHeight = 0;
    // Text: drawn inside rect (x, y, w, h in target pixels, top-left origin).
    std::string text;
    float fontSize = 32;  // pixels
    Color color;
    float rectX = 0, rectY = 0, rectW = 0, rectH = 0;
    TextAlign align = TextAlign::Center;
    // Sort keys: sorting layer place, order in layer, then tree order.
    int sortingLayer = 0;
    int sortingOrder = 0;
    uint64_t treeOrder = 0;
    uint32_t sequence = 0;  // place of insertion; the last key, so the sort is stable
    // Where it came from (object path), for tests and debugging.
    const void* source = nullptr;
};

class DrawList {
public:
    Color clearColor{0, 0, 0, 1};
    int targetWidth = 0, targetHeight = 0;
    std::vector<DrawItem> items;

    // Empties the list. The items' buffers are kept for the next frame, so a steady
    // frame builds its list without allocating.
    void Clear();
    // A quad with corners in target pixels (top-left, top-right, bottom-right, bottom-left)
    // and the sprite's whole picture (or the uv rectangle u0,v0..u1,v1).
    DrawItem& AddQuad(const Sprite* sprite, const Vector2 corners[4], Color color, float u0 = 0, float v0 = 0,
                      float u1 = 1, float v1 = 1);
    DrawItem& AddText(const std::string& text, float fontSize, Color color, float x, float y, float w, float h,
                      TextAlign align = TextAlign::Center);
    // An empty triangles item (fill vertices/indices, e.g. with AppendQuad).
    DrawItem& AddTriangles(const Sprite* sprite);
    // Appends one quad (corners as for AddQuad) to an item's triangles.
    static void AppendQuad(DrawItem& item, const Vector2 corners[4], Color color, float u0 = 0, float v0 = 0,
                           float u1 = 1, float v1 = 1);
    // Stable sort by (sortingLayer, sortingOrder, treeOrder).
    void Sort();

    // A drawn size in pixels as an item's rasterWidth/Height: at least 1, at most
    // kMaxRasterPixels (the backend caps pictures lower still), 1 for NaN. Sizes are
    // floats that any scale can blow up; this is the one place they become ints.
    static constexpr int kMaxRasterPixels = 1 << 16;
    static int RasterPixels(double px);
    // The item's triangles as the backend should draw them on a target of width x
    // height pixels: an upright quad (most sprites) cut to the target with its uv cut
    // to match, so a sprite at scale 300 is copied as the screen-sized part of it;
    // nothing for an item wholly off the target or with a position that is not
    // finite; any other shape (a turned sprite, a mesh, a line) triangle by triangle:
    // those on the target unchanged, those off it left out, those across its edge cut
    // to it with uv and colour interpolated. No position in the result lies outside
    // 0..width x 0..height.
    static void ClipTriangles(const DrawItem& item, float width, float height, std::vector<DrawVertex>& vertices,
                              std::vector<int>& indices);
    // One triangle cut to the target, appended as a fan (nothing when it misses).
    static void ClipTriangleToTarget(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, float width,
                                     float height, std::vector<DrawVertex>& vertices, std::vector<int>& indices);
    // Splits every triangle larger than maxArea square pixels into pieces no larger
    // (halving its edges), in place, keeping the triangles' order; uv and colour
    // follow. For rasterizers whose fixed-point arithmetic overflows on large
    // triangles. maxArea below kMinSplitArea counts as kMinSplitArea.
    static constexpr float kMinSplitArea = 64;
    static void SplitLargeTriangles(std::vector<DrawVertex>& vertices, std::vector<int>& indices, float maxArea);

private:
    DrawItem& NewItem();
    struct SortKey {
        uint64_t layerAndOrder;  // sorting layer in the high half, order in the low one
        uint64_t treeOrder;
        uint32_t sequence, index;  // index: place in items before the sort
    };
    std::vector<DrawItem> spare_;  // cleared items whose buffers are reused
    std::vector<SortKey> keys_;    // Sort's scratch, kept between frames
    struct PackedKey {
        uint64_t key;  // layerAndOrder
        uint32_t index;
    };
    std::vector<PackedKey> packed_, scratch_;  // Sort's scratch, kept between frames
    std::vector<DrawItem> sorted_; // Sort's scratch, kept between frames
    uint32_t nextSequence_ = 0;
};

}  // namespace engine
