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

int DrawList::RasterPixels(double px) {
    if (!(px > 1)) return 1;  // NaN too
    if (px >= kMaxRasterPixels) return kMaxRasterPixels;
    return static_cast<int>(std::ceil(px));
}

void DrawList::ClipTriangles(const DrawItem& item, float width, float height, std::vector<DrawVertex>& vertices,
                             std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    auto inside = [&](const DrawVertex& v) {
        return v.position.x >= 0 && v.position.x <= width && v.position.y >= 0 && v.position.y <= height;
    };
    bool allInside = true;
    for (const DrawVertex& v : item.vertices) allInside = allInside && inside(v);
    if (allInside) {
        vertices = item.vertices;
        indices = item.indices;
        return;
    }
    // An upright quad (most sprites) stays an upright quad, cut to the target: the
    // rasterizer copies those as rectangles, which is both faster and exact.
    if (item.vertices.size() == 4 && item.indices.size() == 6) {
        const DrawVertex* v = item.vertices.data();
        bool upright = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                       v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
                       v[0].uv.y == v[1].uv.y && v[1].uv.x == v[2].uv.x && v[2].uv.y == v[3].uv.y &&
                       v[3].uv.x == v[0].uv.x && v[0].color == v[1].color && v[0].color == v[2].color &&
                       v[0].color == v[3].color;
        const int q[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6 && upright; ++k) upright = item.indices[static_cast<size_t>(k)] == q[k];
        float x0 = v[0].position.x, x1 = v[1].position.x, y0 = v[0].position.y, y1 = v[3].position.y;
        if (upright && std::isfinite(x0 + x1 + y0 + y1) && x0 != x1 && y0 != y1) {
            float u0 = v[0].uv.x, u1 = v[1].uv.x, w0 = v[0].uv.y, w1 = v[3].uv.y;
            auto cut = [](float a, float b, float lo, float hi, float ua, float ub, float& na, float& nb, float& nua,
                          float& nub) {
                float ca = std::clamp(a, lo, hi), cb = std::clamp(b, lo, hi);
                nua = ua + (ub - ua) * (ca - a) / (b - a);
                nub = ua + (ub - ua) * (cb - a) / (b - a);
                na = ca, nb = cb;
                return ca != cb;
            };
            float nx0, nx1, ny0, ny1, nu0, nu1, nw0, nw1;
            if (!cut(x0, x1, 0, width, u0, u1, nx0, nx1, nu0, nu1) || !cut(y0, y1, 0, height, w0, w1, ny0, ny1, nw0, nw1))
                return;  // wholly off the target
            Color c = v[0].color;
            vertices = {{{nx0, ny0}, {nu0, nw0}, c}, {{nx1, ny0}, {nu1, nw0}, c}, {{nx1, ny1}, {nu1, nw1}, c},
                        {{nx0, ny1}, {nu0, nw1}, c}};
            indices.assign(q, q + 6);
            return;
        }
    }
    // Other shapes (turned sprites, meshes, lines) go as they are, unless wholly off
    // the target or not finite: SDL's triangle blitter bounds its own work by the
    // target, but misreads textures on triangles cut along the target's edge.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const DrawVertex& v : item.vertices) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return;
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    if (maxX < 0 || maxY < 0 || minX > width || minY > height) return;
    vertices = item.vertices;
    indices = item.indices;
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
    it.rasterWidth = RasterPixels(du > 0 ? w / du : w);
    it.rasterHeight = RasterPixels(dv > 0 ? h / dv : h);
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
