// A button that acts while it is held: its press calls run once when the
// finger comes down on it, its release calls once when that press ends,
// wherever and however it ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// What the direction button drives: one line per call, with its argument.
class Walker : public Component {
    ENGINE_COMPONENT(Walker)
public:
    std::vector<std::string> calls;
    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.METHOD(Walk).METHOD(Stop);
    }
    void Walk(int direction) { calls.push_back("Walk " + std::to_string(direction)); }
    void Stop() { calls.push_back("Stop"); }
};
ENGINE_DEFINE_COMPONENT(Walker)

const Vector2 kOn{300, 300}, kOff{1500, 900};

class HoldButtonTest : public EngineFixture {
protected:
    Walker* walker = nullptr;
    Button* button = nullptr;
    HoldButton* hold = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        walker = GameObject::Create("Walker")->AddComponent<Walker>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // A 200 x 200 button centred at kOn (the canvas is the 1920 x 1080 screen).
        GameObject* go = GameObject::Create("Right", canvas);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = {200, 200};
        rt->anchoredPosition = kOn;
        go->AddComponent<Image>();
        button = go->AddComponent<Button>();
        hold = go->AddComponent<HoldButton>();
        hold->onPress.push_back({&walker->gameObject(), "Walk", {MethodArg::Kind::Int, 2, 0, {}}});
        hold->onRelease.push_back({&walker->gameObject(), "Stop", {}});
        StepFrames(1);
    }
};

TEST_F(HoldButtonTest, PressRunsOnceAndEveryWayOfEndingThePressReleasesOnce) {
    struct Case {
        const char* what;
        std::function<void()> end;  // ends the press begun on the button
    };
    const Case cases[] = {
        {"released over the button", [] { Input::FingerUp(0, kOn); }},
        {"moved off, released elsewhere",
         [this] {
             Input::FingerMove(0, kOff);
             StepFrames(2);
             EXPECT_EQ(walker->calls.size(), 1u) << "moving off the button does not let go";
             Input::FingerUp(0, kOff);
         }},
        {"the touch cancelled", [] { Input::FingerCancel(0); }},
        {"the button made non-interactive", [this] { button->interactable = false; }},
        {"the button's object hidden", [this] { button->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        walker->calls.clear();
        button->interactable = true;
        button->gameObject().SetActive(true);
        StepFrames(1);
        Input::FingerDown(0, kOn);
        StepFrames(1);
        EXPECT_EQ(walker->calls, std::vector<std::string>{"Walk 2"});
        EXPECT_TRUE(hold->isHeld);
        StepFrames(3);  // held: no repeat
        c.end();
        StepFrames(2);
        EXPECT_EQ(walker->calls, (std::vector<std::string>{"Walk 2", "Stop"}));
        EXPECT_FALSE(hold->isHeld);
        if (Input::touchCount() > 0) Input::FingerUp(0, kOn);
        StepFrames(2);
        EXPECT_EQ(walker->calls.size(), 2u) << "nothing more once released";
    }
}

TEST_F(HoldButtonTest, APressBegunElsewhereOrOnADisabledButtonRunsNothing) {
    Input::FingerDown(0, kOff);
    StepFrames(1);
    Input::FingerMove(0, kOn);  // slides onto the button: it was not pressed there
    StepFrames(1);
    Input::FingerUp(0, kOn);
    StepFrames(1);
    button->interactable = false;
    Input::FingerDown(0, kOn);
    StepFrames(1);
    Input::FingerUp(0, kOn);
    StepFrames(1);
    EXPECT_TRUE(walker->calls.empty());
}

}  // namespace
