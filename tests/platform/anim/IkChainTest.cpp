// IkChain: a chain of bones bending toward a target after the animators ran.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/IkChain.h"
#include "platform/base/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Builds arms of nested objects, lets IkChain bend them toward a target during the frame and
// compares world positions afterwards. MakeArm creates bones, target and chain together and must
// run before Tip or WorldLengths, which read the bones list. Two things are checked again and
// again: where the last bone ends up, and that the distances between neighbouring bones stay as
// they were. HelloWorld builds its arm by hand and leaves the fixture's members unused.
class IkChainTest : public EngineFixture {
protected:
    // An arm along +x from its parent: shoulder, elbow at 1, then `lengths` more bones.
    void MakeArm(GameObject* parent, std::vector<float> lengths) {
        GameObject* prev = GameObject::Create("Shoulder", parent);
        bones = {prev};
        for (size_t i = 0; i < lengths.size(); ++i) {
            GameObject* b = GameObject::Create("Bone" + std::to_string(i), prev);
            // Each offset is local to the previous bone, so lengths {1, 1} put Shoulder, Bone0 and
            // Bone1 at x = 0, 1 and 2 under an unscaled parent. Bone0 is the elbow and Bone1 the
            // tip.
            b->SetLocalPosition({lengths[i], 0, 0});
            bones.push_back(b);
            prev = b;
        }
        // Created without a parent, so it does not move with the arm, and a test that destroys the
        // arm's parent has to destroy it separately.
        target = GameObject::Create("Target");
        chain = bones[0]->AddComponent<IkChain>();
        // Listed from root to tip; each entry must be a descendant of the one before it, as the
        // broken chain test shows.
        for (GameObject* b : bones) chain->bones.emplace_back(b);
        chain->target = target;
    }
    Vector3 Tip() const { return bones.back()->position(); }
    std::vector<float> WorldLengths() const {
        std::vector<float> out;
        // Starts at 1 because n bones have n - 1 segments. Distances are taken in world space, so
        // a parent's scale is included.
        for (size_t i = 1; i < bones.size(); ++i)
            out.push_back(Vector3::Distance(bones[i]->position(), bones[i - 1]->position()));
        return out;
    }
    std::vector<GameObject*> bones;
    GameObject* target = nullptr;
    IkChain* chain = nullptr;
};

TEST_F(IkChainTest, HelloWorld) {
    GameObject* shoulder = GameObject::Create("Shoulder");
    GameObject* elbow = GameObject::Create("Elbow", shoulder);
    elbow->SetLocalPosition({1, 0, 0});
    GameObject* hand = GameObject::Create("Hand", elbow);
    hand->SetLocalPosition({1, 0, 0});
    GameObject* handle = GameObject::Create("Handle");
    // The handle is about 1.41 from the shoulder and the arm reaches 2, so the elbow has to bend.
    handle->SetPosition({1, 1, 0});

    auto* ik = shoulder->AddComponent<IkChain>();
    ik->bones = {shoulder, elbow, hand};
    ik->target = handle;
    StepFrames(1);

    EXPECT_LT(Vector3::Distance(hand->position(), handle->position()), 0.01f);
    EXPECT_NEAR(Vector3::Distance(elbow->position(), shoulder->position()), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(hand->position(), elbow->position()), 1.0f, 1e-4f);
}

TEST_F(IkChainTest, ReachesReachableTargetsUnderAnyParent) {
    struct Case {
        const char* name;
        std::vector<float> lengths;
        Vector3 parentPosition;
        float parentAngle;
        Vector3 parentScale;
        Vector3 target;  // relative to the parent's position, in world units
    };
    // The cases cover the awkward ranges: 1.98 of a reach of 2, a target only 0.36 from the root,
    // and a mirrored parent, where a local turn goes the other way in the world. With the parent
    // scaled by 2 the reach is 4, and the target at about 2.9 would be out of range if the scale
    // were ignored.
    const Case cases[] = {
        {"above", {1, 1}, {0, 0, 0}, 0, {1, 1, 1}, {1, 1, 0}},
        {"behind", {1, 1}, {0, 0, 0}, 0, {1, 1, 1}, {-1.2f, -0.5f, 0}},
        {"close to the root", {1, 1}, {0, 0, 0}, 0, {1, 1, 1}, {0.3f, 0.2f, 0}},
        {"almost straight", {1, 1}, {0, 0, 0}, 0, {1, 1, 1}, {0, 1.98f, 0}},
        {"moved and turned parent", {1, 1}, {3, -2, 0}, 40, {1, 1, 1}, {0.5f, 1.2f, 0}},
        {"mirrored parent", {1, 1}, {0, 0, 0}, 0, {-1, 1, 1}, {-1, 1, 0}},
        {"scaled parent", {1, 1}, {0, 0, 0}, 0, {2, 2, 1}, {1.5f, 2.5f, 0}},
        {"three bones", {1, 0.8f, 0.5f}, {0, 0, 0}, 0, {1, 1, 1}, {-0.5f, 1.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Body");
        parent->SetLocalPosition(c.parentPosition);
        parent->SetLocalEulerAngles({0, 0, c.parentAngle});
        parent->SetLocalScale(c.parentScale);
        MakeArm(parent, c.lengths);
        // Measured before solving, since the parent's scale changes them: the scaled case has
        // segments of 2, not 1.
        std::vector<float> lengths = WorldLengths();
        target->SetPosition(c.parentPosition + c.target);
        StepFrames(3);
        EXPECT_LT(Vector3::Distance(Tip(), target->position()), 0.01f)
            << "tip (" << Tip().x << ", " << Tip().y << ")";
        std::vector<float> after = WorldLengths();
        for (size_t i = 0; i < lengths.size(); ++i) EXPECT_NEAR(after[i], lengths[i], 1e-3f) << "bone " << i;
        EXPECT_FLOAT_EQ(bones[0]->position().x, parent->position().x) << "the root does not move";
        GameObject::DestroyImmediate(parent);
        GameObject::DestroyImmediate(target);
    }
}

TEST_F(IkChainTest, PointsAtAnUnreachableTargetKeepingBoneLengths) {
    MakeArm(nullptr, {1, 1});
    bones[1]->SetLocalEulerAngles({0, 0, 60});  // start bent
    target->SetPosition({-3, 4, 0});            // 5 away, the arm is 2 long
    StepFrames(2);
    Vector3 root = bones[0]->position();
    Vector3 tip = Tip();
    EXPECT_NEAR(Vector3::Distance(root, tip), 2.0f, 0.01f) << "stretched straight";
    // The tip lies on the line to the target at the arm's full length. The direction (-3, 4) / 5
    // times 2 gives (-1.2, 1.6).
    EXPECT_NEAR(tip.x, root.x - 3.0f * 2 / 5, 0.01f);
    EXPECT_NEAR(tip.y, root.y + 4.0f * 2 / 5, 0.01f);
    for (float l : WorldLengths()) EXPECT_NEAR(l, 1.0f, 1e-4f);
}

TEST_F(IkChainTest, WeightBlendsWithThePose) {
    MakeArm(nullptr, {1, 1});
    target->SetPosition({-0.5f, 1.2f, 0});
    chain->weight = 0;
    StepFrames(1);
    EXPECT_NEAR(Tip().x, 2.0f, 1e-5f) << "weight 0 leaves the pose alone";

    chain->weight = 1;
    StepFrames(1);
    // DeltaAngle turns the angle into a signed one. A turn of -10 degrees may be read back as 350,
    // and half of that would be 175 instead of -5.
    float shoulder = Mathf::DeltaAngle(0, bones[0]->localEulerAngles().z);
    float elbow = Mathf::DeltaAngle(0, bones[1]->localEulerAngles().z);
    // Guards the comparison below: with a shoulder turn near 0, half of it could not be told from
    // none of it within the tolerance.
    ASSERT_GT(std::fabs(shoulder), 10.0f);
    // No animator rewrites the pose here, so the bones still hold the full solution. Blending has
    // to start from the straight pose again, or half weight would mix the solution with itself.
    bones[0]->SetLocalRotation({});
    bones[1]->SetLocalRotation({});
    chain->weight = 0.5f;
    StepFrames(1);
    EXPECT_NEAR(Mathf::DeltaAngle(0, bones[0]->localEulerAngles().z), shoulder / 2, 0.5f)
        << "half way from the pose to the solution";
    EXPECT_NEAR(Mathf::DeltaAngle(0, bones[1]->localEulerAngles().z), elbow / 2, 0.5f);
}

TEST_F(IkChainTest, SolvesAfterTheAnimatorWroteThePose) {
    MakeArm(nullptr, {1, 1});
    target->SetPosition({0.5f, 1.5f, 0});
    // The clip keeps bending the elbow the other way every frame.
    auto* animator = bones[0]->AddComponent<Animator>();
    animator->controller = AnimatorController::FromJson(json::parse(R"({"states": [{"clip": {"name": "Flex",
        "loop": true, "length": 1, "curves": [
        {"path": "Bone0", "property": "localEulerAngles.z", "keys": [[0, -30], [1, -60]]}]}}]})"),
                                                        "test/flex.json");
    // Checked on each frame because the clip writes the elbow anew each time. If the chain solved
    // before the animator, that write would undo the bend and the tip would miss the target.
    for (int i = 0; i < 10; ++i) {
        StepFrames(1);
        ASSERT_LT(Vector3::Distance(Tip(), target->position()), 0.01f) << "frame " << i;
    }
}

TEST_F(IkChainTest, ABrokenChainWarnsOnceAndIsLeftAlone) {
    MakeArm(nullptr, {1, 1});
    GameObject* stray = GameObject::Create("Stray");
    // Stray has no parent, so it is not below the shoulder and the two do not form a chain. Over
    // three frames that must give one warning, naming the shoulder, and no movement.
    chain->bones = {bones[0], stray};
    target->SetPosition({0, 2, 0});
    LogCapture log;
    StepFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Shoulder"));
    EXPECT_NEAR(Tip().x, 2.0f, 1e-5f);

    // Without the elbow there is one segment of length 2, and the target at (0, 2) is exactly that
    // far away, so turning the shoulder alone reaches it. This also shows that a chain recovers
    // once its bones are valid again.
    chain->bones = {bones[0], bones[2]};  // skipping the elbow is fine: still a line of descendants
    chain->target = nullptr;
    StepFrames(1);
    EXPECT_NEAR(Tip().x, 2.0f, 1e-5f) << "no target, no change";
    chain->target = target;
    StepFrames(1);
    EXPECT_LT(Vector3::Distance(Tip(), target->position()), 0.01f);
}

}  // namespace
