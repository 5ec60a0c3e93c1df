/*
 * Compares a frame's draw list with a stored copy of the last one drawn and says whether to draw
 * again. ShouldDraw returns false only if the copy is valid, there was no input and SameAsLast
 * finds no difference; otherwise it stores the list and its texture versions together.
 */
#include "platform/render/RedrawDecision.h"

namespace engine {

namespace {

// A texture's pixels can change while the sprite pointer stays equal. The version is stored as a
// number because reading it through last_ would give the present value, not the old one.
uint64_t TextureVersion(const DrawItem& it) {
    return it.sprite && it.sprite->texture ? it.sprite->texture->version : 0;
}

bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The float comparison is exact: a NaN coordinate differs from itself and so forces a draw.
bool SameVertices(const std::vector<DrawVertex>& a, const std::vector<DrawVertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const DrawVertex& p = a[i];
        const DrawVertex& q = b[i];
        if (p.position.x != q.position.x || p.position.y != q.position.y || p.uv.x != q.uv.x || p.uv.y != q.uv.y ||
            !SameColor(p.color, q.color))
            return false;
    }
    return true;
}

// What the backend reads of an item; the sort keys and the source only decide the order, which is compared by place.
bool SameItem(const DrawItem& a, const DrawItem& b) {
    return a.kind == b.kind && a.sprite == b.sprite && a.rasterWidth == b.rasterWidth &&
           a.rasterHeight == b.rasterHeight && a.indices == b.indices && SameVertices(a.vertices, b.vertices) &&
           a.text == b.text && a.fontSize == b.fontSize && SameColor(a.color, b.color) && a.rectX == b.rectX &&
           a.rectY == b.rectY && a.rectW == b.rectW && a.rectH == b.rectH && a.align == b.align;
}

}  // namespace

bool RedrawDecision::SameAsLast(const DrawList& list) const {
    // Equal item counts are settled here, which makes indexing last_.items and lastVersions_ below
    // valid.
    if (!SameColor(list.clearColor, last_.clearColor) || list.targetWidth != last_.targetWidth ||
        list.targetHeight != last_.targetHeight || list.items.size() != last_.items.size())
        return false;
    for (size_t i = 0; i < list.items.size(); ++i)
        if (!SameItem(list.items[i], last_.items[i]) || TextureVersion(list.items[i]) != lastVersions_[i]) return false;
    return true;
}

bool RedrawDecision::ShouldDraw(const DrawList& list, bool input) {
    if (valid_ && !input && SameAsLast(list)) {
        ++skipped_;
        return false;
    }
    // Copies just the fields SameAsLast reads; a newly compared field has to be added in both
    // places.
    last_.clearColor = list.clearColor;
    last_.targetWidth = list.targetWidth;
    last_.targetHeight = list.targetHeight;
    last_.items = list.items;  // element-wise assignment: the copies' buffers are reused
    lastVersions_.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) lastVersions_[i] = TextureVersion(list.items[i]);
    valid_ = true;
    ++drawn_;
    return true;
}

}  // namespace engine
