#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawList::Clear() {
    // The items become the spares (their buffers are emptied when reused). In a
    // steady frame every spare was used, so this is a swap.
    if (spare_.empty()) spare_.swap(items);
    else
        for (auto& it : items) spare_.push_back(std::move(it));
    items.clear();
    nextSequence_ = 0;
}

DrawItem& DrawList::NewItem() {
    DrawItem& it = items.emplace_back();
    if (!spare_.empty()) {
        // A fresh item with a spare's buffers, emptied but keeping their capacity.
        DrawItem& old = spare_.back();
        it.vertices.swap(old.vertices);
        it.indices.swap(old.indices);
        it.text.swap(old.text);
        it.vertices.clear();
        it.indices.clear();
        it.text.clear();
        spare_.pop_back();
    }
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
    float w = std::max(Vector2::Distance(corners[0], corners[1]), Vector2::Distance(corners[3], corners[2]));
    float h = std::max(Vector2::Distance(corners[0], corners[3]), Vector2::Distance(corners[1], corners[2]));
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
        // Signed keys biased into unsigned ones, so one integer compare orders both.
        const uint64_t layer = static_cast<uint32_t>(it.sortingLayer) ^ 0x80000000u;
        const uint64_t order = static_cast<uint32_t>(it.sortingOrder) ^ 0x80000000u;
        keys_[i] = {layer << 32 | order, it.treeOrder, it.sequence, static_cast<uint32_t>(i)};
    }
    auto before = [](const SortKey& a, const SortKey& b) {
        if (a.layerAndOrder != b.layerAndOrder) return a.layerAndOrder < b.layerAndOrder;
        if (a.treeOrder != b.treeOrder) return a.treeOrder < b.treeOrder;
        return a.sequence < b.sequence;
    };
    if (std::is_sorted(keys_.begin(), keys_.end(), before)) return;
    sorted_.clear();
    sorted_.reserve(n);
    // Usually the items came in tree order (the world walk): then the place in
    // the list stands for the last two keys, and the layer, order and place pack
    // into one integer that sorts fast.
    bool treeOrdered = true;
    for (size_t i = 1; i < n && treeOrdered; ++i) {
        const SortKey& a = keys_[i - 1];
        const SortKey& b = keys_[i];
        treeOrdered = a.treeOrder < b.treeOrder || (a.treeOrder == b.treeOrder && a.sequence < b.sequence);
    }
    if (treeOrdered) {
        // A stable radix sort on the layer and order, one pass per byte that varies.
        packed_.resize(n);
        scratch_.resize(n);
        size_t counts[8][256] = {};
        for (size_t i = 0; i < n; ++i) {
            const uint64_t k = keys_[i].layerAndOrder;
            packed_[i] = {k, static_cast<uint32_t>(i)};
            for (int b = 0; b < 8; ++b) ++counts[b][(k >> (8 * b)) & 0xFF];
        }
        for (int b = 0; b < 8; ++b) {
            const size_t first = (packed_[0].key >> (8 * b)) & 0xFF;
            if (counts[b][first] == n) continue;  // the same byte everywhere
            size_t at = 0;
            for (size_t& c : counts[b]) {
                const size_t here = c;
                c = at;
                at += here;
            }
            for (const PackedKey& p : packed_) scratch_[counts[b][(p.key >> (8 * b)) & 0xFF]++] = p;
            packed_.swap(scratch_);
        }
        for (const PackedKey& p : packed_) sorted_.push_back(std::move(items[p.index]));
    } else {
        std::sort(keys_.begin(), keys_.end(), before);
        for (const SortKey& k : keys_) sorted_.push_back(std::move(items[k.index]));
    }
    items.swap(sorted_);
    sorted_.clear();  // moved-from shells; the buffers went with the items
}

}  // namespace engine
