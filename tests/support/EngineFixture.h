// Test fixture: a clean engine for every test, stepped on a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    void SetUp() override;
    void TearDown() override;
    // Runs frames of kFrame until `seconds` of frame time have passed (at least one frame).
    void Step(float seconds);
    void StepFrames(int frames);
};
