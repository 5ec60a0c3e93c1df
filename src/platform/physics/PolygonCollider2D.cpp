/*
 * Turns a polygon outline into the convex, counter-clockwise pieces of a collider's local shape.
 * BuildLocalShape shifts the points by the offset and hands them to Decompose, which drops
 * repeated neighbours, settles the winding and then tries its routes in order: the outline as one
 * piece, ear clipping into triangles, and last the convex hull cut into fans. The helpers share no
 * state; they pass plain vectors along and append to the caller's piece list.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(PolygonCollider2D)

namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when on it. With o (0,0), a (1,0), b (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for a counter-clockwise outline; a unit square gives 1, or -1 when walked
// clockwise.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

bool IsConvexCcw(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

// Needs a, b, c counter-clockwise. The border counts as inside, so a vertex that merely touches a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// The signs are strict: segments that only touch, share an end or lie along each other do not
// count as crossing.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfCrossing(const std::vector<Vector2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Monotone chain: the lower side is built left to right, then the upper side back again. Popping
// on zero turns also removes duplicates and points along an edge.
std::vector<Vector2> ConvexHull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // t stops the upper pass from popping points of the finished lower side.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The upper pass ends on the starting point again, so that repeat is cut off.
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

void AddPiece(std::vector<ColliderShape2D::Piece>& out, const Vector2* pts, int count) {
    ColliderShape2D::Piece piece;
    piece.count = count;
    for (int i = 0; i < count; ++i) piece.points[static_cast<size_t>(i)] = pts[i];
    out.push_back(piece);
}

// Ear clipping of a simple counter-clockwise outline.
bool EarClip(std::vector<Vector2> p, std::vector<ColliderShape2D::Piece>& out) {
    while (p.size() > 3) {
        size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            // A reflex or flat corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (InTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            Vector2 tri[3] = {a, b, c};
            AddPiece(out, tri, 3);
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
        }
        // With no ear left the loop would never end. Triangles already added stay in out, so the
        // caller must clear it.
        if (!clipped) return false;
    }
    if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 0) AddPiece(out, p.data(), 3);
    return true;
}

}  // namespace

bool PolygonCollider2D::Decompose(const std::vector<Vector2>& outline, std::vector<ColliderShape2D::Piece>& out) {
    out.clear();
    std::vector<Vector2> p;
    for (const Vector2& v : outline)
        if (p.empty() || v != p.back()) p.push_back(v);
    while (p.size() > 1 && p.front() == p.back()) p.pop_back();
    // Too few points is not an error: out stays empty and true keeps the caller from warning.
    if (p.size() < 3) return true;
    // The convexity test and the ear clipping both take counter-clockwise order for granted.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (p.size() <= static_cast<size_t>(ColliderShape2D::kMaxPieceVertices) && IsConvexCcw(p)) {
        AddPiece(out, p.data(), static_cast<int>(p.size()));
        return true;
    }
    if (!SelfCrossing(p) && EarClip(p, out)) return true;
    // Not a simple outline: its hull, fanned into pieces of at most 8 points.
    out.clear();
    std::vector<Vector2> h = ConvexHull(p);
    if (h.size() < 3) return false;
    const size_t maxN = ColliderShape2D::kMaxPieceVertices;
    // Each fan starts at h[0] and reuses the last point of the one before, so no gap opens between
    // them. With 10 hull points and 8 per piece, the first takes h[0] to h[7], the second h[0],
    // h[7], h[8], h[9].
    for (size_t start = 1; start + 1 < h.size(); start += maxN - 2) {
        Vector2 fan[ColliderShape2D::kMaxPieceVertices];
        fan[0] = h[0];
        size_t n = 1;
        for (size_t i = start; i < h.size() && n < maxN; ++i) fan[n++] = h[i];
        AddPiece(out, fan, static_cast<int>(n));
    }
    return false;
}

void PolygonCollider2D::BuildLocalShape(ColliderShape2D& out) {
    out.Clear();
    if (points_.size() > kMaxPoints) {
        Log::Warning("PolygonCollider2D on \"" + gameObject().Path() + "\": " + std::to_string(points_.size()) +
                     " points is more than " + std::to_string(kMaxPoints) + "; the collider touches nothing");
        return;
    }
    std::vector<Vector2> shifted;
    shifted.reserve(points_.size());
    for (const Vector2& v : points_) shifted.push_back(v + offset());
    if (!Decompose(shifted, out.pieces))
        Log::Warning("PolygonCollider2D on \"" + gameObject().Path() +
                     "\": the outline crosses itself; its convex hull is used instead");
}

}  // namespace engine

