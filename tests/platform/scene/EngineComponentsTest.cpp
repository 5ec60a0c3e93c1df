// How the engine's components work together out of the box.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class EngineComponentsTest : public EngineFixture {};

TEST_F(EngineComponentsTest, BoxColliderWithoutSizeFitsThePictureOnItsObject) {
    struct Case {
        Vector2 pivot;
        Vector2 scale;
        Vector2 size, offset;
    };
    std::vector<Case> cases = {
        {{0.5f, 0.5f}, {1, 1}, {2, 1}, {0, 0}},
        {{0.5f, 0.0f}, {1, 1}, {2, 1}, {0, 0.5f}},   // feet at the pivot: the box sits above it
        {{0.0f, 1.0f}, {3, 3}, {2, 1}, {1, -0.5f}},  // local units: the object's scale is applied by physics
    };
    for (auto& c : cases) {
        auto tex = std::make_shared<Texture>();
        tex->width = 200;
        tex->height = 100;
        GameObject* go = GameObject::Create("Item");
        go->SetLocalScale({c.scale.x, c.scale.y, 1});
        go->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(tex, c.pivot);
        auto* box = go->AddComponent<BoxCollider2D>();
        EXPECT_EQ(box->size(), c.size);
        EXPECT_EQ(box->offset(), c.offset);
        GameObject::DestroyImmediate(go);
    }
    // Without a picture the box falls back to one unit.
    GameObject* bare = GameObject::Create("Bare");
    EXPECT_EQ(bare->AddComponent<BoxCollider2D>()->size(), (Vector2{1, 1}));
}

TEST_F(EngineComponentsTest, FittedBoxIsFoundWhereThePictureIs) {
    auto tex = std::make_shared<Texture>();
    tex->width = 100;
    tex->height = 400;
    GameObject* go = GameObject::Create("Tall");
    go->SetPosition({5, 0, 0});
    go->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(tex, {0.5f, 0.0f});
    go->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapCircleAll({5, 3.9f}, 0.05f).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({5, -0.5f}, 0.05f).empty()) << "nothing below the feet";
}

}  // namespace
