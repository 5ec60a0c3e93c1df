// SpringBone: a dangling part lags behind its parent's motion and settles back.
#include <gtest/gtest.h>

#include "platform/anim/SpringBone.h"
#include "platform/scene/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Hangs one bone under a root object with a rest angle of 10 degrees; the tests move or turn the
// head and read the swing on the ear.
class SpringBoneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        head = GameObject::Create("Head");
        ear = GameObject::Create("Ear", head);
        ear->SetLocalPosition({0.5f, 0, 0});
        ear->SetLocalEulerAngles({0, 0, 10});
        spring = ear->AddComponent<SpringBone>();  // the ear hangs down from its pivot
        // Lets the bone run once at rest before a test disturbs the head.
        StepFrames(1);
    }
    // Signed angle from zero: a stored 355 reads as -5, so a swing past zero still compares as a
    // plain number.
    float EarZ() const { return Mathf::DeltaAngle(0, ear->localEulerAngles().z); }
    GameObject* head = nullptr;
    GameObject* ear = nullptr;
    SpringBone* spring = nullptr;
};

TEST_F(SpringBoneTest, HelloWorld) {
    StepFrames(30);
    EXPECT_NEAR(EarZ(), 10.0f, 1e-3f) << "at rest it stays in its rest pose";

    head->SetPosition({1, 0, 0});  // a jump to the right: the hanging end lags to the left
    StepFrames(1);
    EXPECT_LT(spring->swingAngle(), -5.0f);
    // The swing is added to the rest angle: a swing of -6 shows as 4.
    EXPECT_NEAR(EarZ(), 10.0f + spring->swingAngle(), 1e-3f);

    Step(4.0f);
    EXPECT_NEAR(EarZ(), 10.0f, 0.5f) << "damped: it settles back";
}

TEST_F(SpringBoneTest, FollowsTheParentsTurn) {
    head->SetLocalEulerAngles({0, 0, 30});
    StepFrames(1);
    EXPECT_LT(spring->swingAngle(), -1.0f) << "the end lags behind the turn";
    EXPECT_GT(spring->swingAngle(), -30.0f) << "but no further back than where it was";
    Step(4.0f);
    EXPECT_NEAR(EarZ(), 10.0f, 0.5f) << "settled, it turns with its parent";
}

TEST_F(SpringBoneTest, FrozenTimeAndDisablingStopIt) {
    head->SetPosition({1, 0, 0});
    StepFrames(2);
    float swung = EarZ();
    Time::SetTimeScale(0);
    StepFrames(10);
    EXPECT_FLOAT_EQ(EarZ(), swung);
    Time::SetTimeScale(1);
    spring->maxAngle = 3;
    // A 4 unit jump swings the ear well past 3 degrees, so the limit decides the result.
    head->SetPosition({-3, 0, 0});
    StepFrames(1);
    EXPECT_NEAR(std::fabs(spring->swingAngle()), 3.0f, 1e-3f) << "held at maxAngle";
    spring->SetEnabled(false);
    // No frame runs in between, so SetEnabled itself has to restore the pose.
    EXPECT_NEAR(EarZ(), 10.0f, 1e-3f) << "disabling puts it back in its rest pose";
}

}  // namespace
