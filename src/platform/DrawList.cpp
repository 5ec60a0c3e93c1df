/*
 * Builds a list of draw items and sorts it into drawing order. The Add methods take an item from
 * NewItem, which stamps it with a running sequence number; Sort compares layer, order and tree
 * order, then that number. Clear moves the items to spare_, and NewItem takes them back from
 * there, so their vertex, index and text buffers are reused.
 */
#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawList::Clear() {
    for (auto& it : items) {
        // clear() empties a vector but keeps its capacity, which is what makes a spare item worth
        // keeping.
        it.vertices.clear();
        it.indices.clear();
        it.text.clear();
        spare_.push_back(std::move(it));
    }
    items.clear();
    nextSequence_ = 0;
}

// The reference points into items. Adding another item may move the storage, and Sort and Clear
// move the items, so finish with it before any of these.
DrawItem& DrawList::NewItem() {
    if (spare_.empty()) {
        items.emplace_back();
    } else {
        items.push_back(std::move(spare_.back()));
        spare_.pop_back();
        DrawItem& it = items.back();
        // Reset everything but the buffers' capacity.
        std::vector<DrawVertex> v = std::move(it.vertices);
        std::vector<int> ix = std::move(it.indices);
        std::string t = std::move(it.text);
        it = DrawItem{};
        it.vertices = std::move(v);
        it.indices = std::move(ix);
        it.text = std::move(t);
    }
    DrawItem& it = items.back();
    it.sequence = nextSequence_++;
    return it;
}

DrawItem& DrawList::AddTriangles(const Sprite* sprite) {
    DrawItem& it = NewItem();
    it.kind = DrawItem::Kind::Triangles;
    it.sprite = sprite;
    return it;
}

void DrawList::AppendQuad(DrawItem& item, const Vector2 c[4], Color color, float u0, float v0, float u1, float v1) {
    // Indices count from the item's first vertex: a second quad has base 4 and adds 4, 5, 6, 4, 6,
    // 7.
    int base = static_cast<int>(item.vertices.size());
    item.vertices.push_back({c[0], {u0, v0}, color});
    item.vertices.push_back({c[1], {u1, v0}, color});
    item.vertices.push_back({c[2], {u1, v1}, color});
    item.vertices.push_back({c[3], {u0, v1}, color});
    const int q[6] = {0, 1, 2, 0, 2, 3};
    for (int i : q) item.indices.push_back(base + i);
}

DrawItem& DrawList::AddQuad(const Sprite* sprite, const Vector2 corners[4], Color color, float u0, float v0, float u1,
                            float v1) {
    DrawItem& it = AddTriangles(sprite);
    it.color = color;
    AppendQuad(it, corners, color, u0, v0, u1, v1);
    // Takes the longer of two opposite edges, so a skewed quad does not get too small a raster
    // size.
    float w = std::max(Vector2::Distance(corners[0], corners[1]), Vector2::Distance(corners[3], corners[2]));
    float h = std::max(Vector2::Distance(corners[0], corners[3]), Vector2::Distance(corners[1], corners[2]));
    // Scales the quad up to the full 0..1 picture: 50 wide showing u from 0 to 0.5 gives 50 / 0.5
    // = 100. A mirrored span counts by its length, and a zero span uses the quad's own size to
    // avoid dividing by zero.
    float du = std::fabs(u1 - u0), dv = std::fabs(v1 - v0);
    it.rasterWidth = static_cast<int>(std::ceil(du > 0 ? w / du : w));
    it.rasterHeight = static_cast<int>(std::ceil(dv > 0 ? h / dv : h));
    return it;
}

DrawItem& DrawList::AddText(const std::string& text, float fontSize, Color color, float x, float y, float w, float h,
                            TextAlign align) {
    DrawItem& it = NewItem();
    it.kind = DrawItem::Kind::Text;
    it.text = text;
    it.fontSize = fontSize;
    it.color = color;
    it.rectX = x;
    it.rectY = y;
    it.rectW = w;
    it.rectH = h;
    it.align = align;
    return it;
}

void DrawList::Sort() {
    // The keys are sorted apart from the items, which are heavy to swap, and the
    // items then moved once into their places. The keys end in the insertion
    // sequence, which is unique, so an unstable sort gives the stable order.
    const size_t n = items.size();
    keys_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const DrawItem& it = items[i];
        keys_[i] = {it.sortingLayer, it.sortingOrder, it.treeOrder, it.sequence, static_cast<uint32_t>(i)};
    }
    auto before = [](const SortKey& a, const SortKey& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.treeOrder != b.treeOrder) return a.treeOrder < b.treeOrder;
        return a.sequence < b.sequence;
    };
    if (std::is_sorted(keys_.begin(), keys_.end(), before)) return;
    std::sort(keys_.begin(), keys_.end(), before);
    sorted_.clear();
    sorted_.reserve(n);
    // k.index is the item's place before sorting, so items must keep its layout until the last one
    // is moved out.
    for (const SortKey& k : keys_) sorted_.push_back(std::move(items[k.index]));
    items.swap(sorted_);
    sorted_.clear();  // moved-from shells; the buffers went with the items
}

}  // namespace engine
