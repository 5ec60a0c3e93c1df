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
    // Other shapes (turned sprites, meshes, lines): each triangle wholly on the target
    // stays as it is, one wholly off it (or not finite) goes, and one across its edge
    // is cut to it, uv and colour following; so no position beyond the target reaches
    // the rasterizer, whose fixed-point integers a far corner would overflow.
    vertices = item.vertices;
    const size_t n = item.vertices.size();
    for (size_t k = 0; k + 2 < item.indices.size(); k += 3) {
        const int* t = &item.indices[k];
        if (t[0] < 0 || t[1] < 0 || t[2] < 0 || size_t(t[0]) >= n || size_t(t[1]) >= n || size_t(t[2]) >= n) continue;
        const DrawVertex* c[3] = {&item.vertices[size_t(t[0])], &item.vertices[size_t(t[1])], &item.vertices[size_t(t[2])]};
        bool finite = true, in = true;
        float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (const DrawVertex* v : c) {
            finite = finite && std::isfinite(v->position.x) && std::isfinite(v->position.y);
            in = in && inside(*v);
            minX = std::min(minX, v->position.x), maxX = std::max(maxX, v->position.x);
            minY = std::min(minY, v->position.y), maxY = std::max(maxY, v->position.y);
        }
        if (!finite || maxX < 0 || maxY < 0 || minX > width || minY > height) continue;
        if (in) {
            indices.insert(indices.end(), t, t + 3);
            continue;
        }
        ClipTriangleToTarget(*c[0], *c[1], *c[2], width, height, vertices, indices);
    }
    if (indices.empty()) vertices.clear();
}

namespace {
// In double: a far corner (a picture at scale 1000) would leave little of a float's
// precision for where its edge crosses the screen.
DrawVertex Between(const DrawVertex& p, const DrawVertex& q, double t) {
    auto lerp = [t](float a, float b) { return static_cast<float>(a + (static_cast<double>(b) - a) * t); };
    return {{lerp(p.position.x, q.position.x), lerp(p.position.y, q.position.y)},
            {lerp(p.uv.x, q.uv.x), lerp(p.uv.y, q.uv.y)},
            {lerp(p.color.r, q.color.r), lerp(p.color.g, q.color.g), lerp(p.color.b, q.color.b), lerp(p.color.a, q.color.a)}};
}
// p and q in one order whichever way round they come: an edge two triangles share is
// cut at bit for bit the same point in both, so no seam opens between them.
bool Before(const DrawVertex& p, const DrawVertex& q) {
    return p.position.x < q.position.x || (p.position.x == q.position.x && p.position.y < q.position.y);
}
}  // namespace

void DrawList::ClipTriangleToTarget(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, float width,
                                    float height, std::vector<DrawVertex>& vertices, std::vector<int>& indices) {
    // Sutherland-Hodgman against the four sides; a triangle cut by a rectangle has at most 7 corners.
    DrawVertex bufA[8] = {a, b, c}, bufB[8];
    DrawVertex* in = bufA;
    DrawVertex* out = bufB;
    int count = 3;
    for (int side = 0; side < 4 && count > 0; ++side) {
        const bool alongX = side < 2;
        const float limit = side == 0 ? 0 : side == 1 ? width : side == 2 ? 0 : height;
        const bool keepAbove = side == 0 || side == 2;
        auto coord = [alongX](const DrawVertex& v) { return alongX ? v.position.x : v.position.y; };
        auto keeps = [&](const DrawVertex& v) { return keepAbove ? coord(v) >= limit : coord(v) <= limit; };
        int outCount = 0;
        for (int i = 0; i < count; ++i) {
            const DrawVertex& p = in[i];
            const DrawVertex& q = in[(i + 1) % count];
            const bool pIn = keeps(p), qIn = keeps(q);
            if (pIn) out[outCount++] = p;
            if (pIn != qIn) {
                const DrawVertex& lo = Before(p, q) ? p : q;
                const DrawVertex& hi = Before(p, q) ? q : p;
                DrawVertex cut = Between(lo, hi, (static_cast<double>(limit) - coord(lo)) /
                                                     (static_cast<double>(coord(hi)) - coord(lo)));
                (alongX ? cut.position.x : cut.position.y) = limit;  // exactly on the side
                out[outCount++] = cut;
            }
        }
        std::swap(in, out);
        count = outCount;
    }
    if (count < 3) return;
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), in, in + count);
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

void DrawList::SplitLargeTriangles(std::vector<DrawVertex>& vertices, std::vector<int>& indices, float maxArea) {
    // Below this no triangle needs splitting for any limit of a rasterizer (and a
    // tiny or NaN limit cannot make it split without end).
    maxArea = std::max(maxArea, kMinSplitArea);
    auto area = [&](int i, int j, int k) {
        const Vector2 p = vertices[size_t(i)].position, q = vertices[size_t(j)].position, r = vertices[size_t(k)].position;
        return std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    };
    const size_t whole = indices.size() - indices.size() % 3;
    size_t first = whole;
    for (size_t k = 0; k < whole && first == whole; k += 3)
        if (area(indices[k], indices[k + 1], indices[k + 2]) > maxArea) first = k;
    if (first == whole) return;
    // A large triangle into four at its edges' midpoints, and again until each piece is
    // small enough; the pieces tile it, and the triangles keep their order (a mesh may
    // overlap itself). A midpoint is (p + q) / 2 either way round, so neighbours share it.
    auto mid = [&](int i, int j) {
        const DrawVertex p = vertices[size_t(i)], q = vertices[size_t(j)];
        vertices.push_back({(p.position + q.position) * 0.5f, (p.uv + q.uv) * 0.5f,
                            Color{(p.color.r + q.color.r) * 0.5f, (p.color.g + q.color.g) * 0.5f,
                                  (p.color.b + q.color.b) * 0.5f, (p.color.a + q.color.a) * 0.5f}});
        return static_cast<int>(vertices.size()) - 1;
    };
    std::vector<int> done(indices.begin(), indices.begin() + static_cast<long>(first)), pieces;
    for (size_t k = first; k < whole; k += 3) {
        pieces.assign(indices.begin() + static_cast<long>(k), indices.begin() + static_cast<long>(k + 3));
        while (!pieces.empty()) {
            const int c = pieces.back(), b = pieces[pieces.size() - 2], a = pieces[pieces.size() - 3];
            pieces.resize(pieces.size() - 3);
            if (area(a, b, c) <= maxArea) {
                done.insert(done.end(), {a, b, c});
                continue;
            }
            const int ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            pieces.insert(pieces.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
        }
    }
    indices.swap(done);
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
