// The window's redraw decision: a frame after anything that changes the picture
// draws, an idle frame does not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RedrawDecision.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/scene/Sequence.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Steps a room frame by frame and checks which frames the redraw decision wants drawn. Each frame
// advances the engine, rebuilds the draw list and asks ShouldDraw about it, so changes are seen
// through the list and through the flags passed in. The tests start from a settled room, change
// one thing, and count the drawn frames until the room is idle again.
SpritePtr Picture() {
    auto s = std::make_shared<Sprite>();
    s->path = "test/cup.svg";
    s->pixelWidth = s->pixelHeight = 100;
    return s;
}

// A room of one camera and one cup, settled: its first frame drawn, its second skipped.
class RedrawDecisionTest : public EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        // One test calls SetUp again on the same fixture, so the decision must forget the previous
        // room and its counters.
        redraw = RedrawDecision{};
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->targetWidth = camera->targetHeight = 1000;
        cup = GameObject::Create("Cup");
        sr = cup->AddComponent<SpriteRenderer>();
        sr->sprite = Picture();
        // The settling frames count too: every test starts with one frame drawn and one skipped.
        ASSERT_TRUE(Frame());
        ASSERT_FALSE(Frame());
    }
    // One engine frame, its list built as the window builds it; true if it would be drawn.
    bool Frame(bool input = false) {
        StepFrames(1);
        list.Clear();
        WorldRenderer::Build(*camera, list);
        return redraw.ShouldDraw(list, input);
    }
    int DrawnOf(int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) n += Frame() ? 1 : 0;
        return n;
    }
    Camera* camera = nullptr;
    GameObject* cup = nullptr;
    SpriteRenderer* sr = nullptr;
    DrawList list;
    RedrawDecision redraw;
};

TEST_F(RedrawDecisionTest, AnIdleRoomIsNotDrawnAgain) {
    EXPECT_EQ(DrawnOf(120), 0);
    EXPECT_EQ(redraw.drawn(), 1);
    // 120 idle frames and the one skipped in SetUp.
    EXPECT_EQ(redraw.skipped(), 121);
}

TEST_F(RedrawDecisionTest, AFrameAfterAChangeDraws) {
    struct Case {
        const char* name;
        std::function<void(RedrawDecisionTest&)> change;
    };
    // The changes reach the room through the fixture they are given, so they act on the objects of
    // the latest SetUp. "another picture" has the same path and size as the first one; only the
    // Sprite object is new, and that has to be enough.
    const std::vector<Case> cases = {
        {"moved by code", [](RedrawDecisionTest& t) { t.cup->SetPosition({0.5f, 0, 0}); }},
        {"turned", [](RedrawDecisionTest& t) { t.cup->SetEulerAngles({0, 0, 10}); }},
        {"scaled", [](RedrawDecisionTest& t) { t.cup->SetLocalScale({1.1f, 1, 1}); }},
        {"faded", [](RedrawDecisionTest& t) { t.sr->color.a = 0.5f; }},
        {"another picture", [](RedrawDecisionTest& t) { t.sr->sprite = Picture(); }},
        {"hidden", [](RedrawDecisionTest& t) { t.cup->SetActive(false); }},
        {"a new object", [](RedrawDecisionTest& t) {
             GameObject::Create("Plate")->AddComponent<SpriteRenderer>()->sprite = Picture();
         }},
        {"the camera moved", [](RedrawDecisionTest& t) { t.camera->gameObject().SetPosition({1, 0, -10}); }},
        {"the background colour", [](RedrawDecisionTest& t) { t.camera->backgroundColor = {1, 0, 0, 1}; }},
        {"window event", [](RedrawDecisionTest& t) { t.redraw.Invalidate(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh room, so a hidden cup or a moved camera does not leak into the
        // next. The calls stay paired, because the framework tears down the last room itself.
        TearDown();
        SetUp();
        c.change(*this);
        EXPECT_TRUE(Frame());
        EXPECT_FALSE(Frame()) << "the change is drawn once, then the room is idle again";
    }
}

TEST_F(RedrawDecisionTest, InputDrawsEvenWhenNothingMoves) {
    EXPECT_TRUE(Frame(/*input=*/true));
    EXPECT_FALSE(Frame());
}

TEST_F(RedrawDecisionTest, ATweenDrawsEveryFrameItRunsThenStops) {
    Tween::MoveX(cup, 2, 0.5f);
    EXPECT_EQ(DrawnOf(30), 30);  // 0.5 s at 60 frames a second
    DrawnOf(2);                  // the last step lands
    EXPECT_EQ(DrawnOf(60), 0);
}

// The cup's pointer is kept across the wait, so the object must outlive the sequence.
Sequence MoveLater(GameObject* cup) {
    co_await Wait(0.5f);
    cup->SetPosition({1, 0, 0});
}

TEST_F(RedrawDecisionTest, ASequenceTimerDrawsWhenItFires) {
    sr->StartSequence(MoveLater(cup));
    int first = -1;
    for (int i = 0; i < 60 && first < 0; ++i)
        if (Frame()) first = i;
    // Half a second is 30 frames, index 29 counted from zero, with a little room for rounding. If
    // nothing is ever drawn, first stays -1 and this fails.
    EXPECT_GE(first, 28) << "nothing is drawn while the sequence waits";
    EXPECT_LE(first, 31);
    EXPECT_EQ(DrawnOf(30), 0);
}

TEST_F(RedrawDecisionTest, ParticlesDrawWhileAlive) {
    GameObject* go = GameObject::Create("Steam");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.2f;
    ps->startLifetime = 0.3f;
    ps->emissionRate = 100;
    go->SetActive(true);
    ps->Play();
    // At 100 a second the first frame already has a particle. Emission ends at 0.2 s and the last
    // ones live about 0.3 s more, so the 20 frames, a third of a second, all have something
    // moving.
    EXPECT_EQ(DrawnOf(20), 20);
    DrawnOf(60);  // every particle gone
    EXPECT_EQ(DrawnOf(30), 0);
}

TEST_F(RedrawDecisionTest, ARunTimeTextureDrawsWhenItsPixelsChange) {
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 1;
    tex->rgba = {255, 0, 0, 255};
    sr->sprite = Sprite::FromTexture(tex);
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    tex->rgba = {0, 255, 0, 255};
    // Sprite and texture remain the same objects, so the new pixels are announced by raising the
    // version.
    ++tex->version;
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
}

}  // namespace
