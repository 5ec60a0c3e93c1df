#include "platform/DrawList.h"

#include <algorithm>

namespace engine {

DrawItem& DrawList::AddQuad(const Sprite* sprite, const Vector2 corners[4], Color color, float u0, float v0, float u1,
                            float v1) {
    DrawItem& item = items.emplace_back();
    item.kind = DrawItem::Kind::Triangles;
    item.sprite = sprite;
    item.color = color;
    item.vertices = {{corners[0], {u0, v0}, color},
                     {corners[1], {u1, v0}, color},
                     {corners[2], {u1, v1}, color},
                     {corners[3], {u0, v1}, color}};
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

DrawItem& DrawList::AddText(const std::string& text, float fontSize, Color color, float x, float y, float w, float h,
                            TextAlign align) {
    DrawItem& item = items.emplace_back();
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    item.fontSize = fontSize;
    item.color = color;
    item.rectX = x;
    item.rectY = y;
    item.rectW = w;
    item.rectH = h;
    item.align = align;
    return item;
}

void DrawList::Sort() {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.treeOrder < b.treeOrder;
    });
}

}  // namespace engine
