/*
 * Paces and bounds the window's loop. SetVisible passes visibility on to the audio, CountFrame
 * feeds the totals that finished() checks against the limits, and the two static functions work
 * out the wait and the opening size.
 */
#include "platform/services/WindowLoop.h"

#include <algorithm>

#include "platform/audio/AudioBackend.h"
#include "platform/services/Application.h"

namespace engine {

void WindowLoop::SetVisible(bool visible) {
    // Only a change reaches the audio backend, so this can be called every pass; visible_ starts
    // true.
    if (visible == visible_) return;
    visible_ = visible;
    AudioBackend::Current().SetSuspended(!visible);
}

double WindowLoop::WaitBeforeNextFrame(double sinceFrameBegan, int displayRate) {
    const int target = Application::targetFrameRate();
    // With target -1 and displayRate 0 the rate is 60: a frame that took 10 ms waits about 6.7 ms.
    const int rate = target > 0 ? target : displayRate > 0 ? displayRate : kDefaultFrameRate;
    const double interval = 1.0 / rate;
    return std::max(0.0, interval - sinceFrameBegan);
}

void WindowLoop::CountFrame(double seconds) {
    ++frames_;
    seconds_ += seconds;
}

bool WindowLoop::finished() const {
    return (limits_.frames && frames_ >= *limits_.frames) || (limits_.seconds && seconds_ >= *limits_.seconds);
}

WindowLoop::Size WindowLoop::FitToDisplay(int usableWidth, int usableHeight, int decorationWidth,
                                          int decorationHeight) {
    const long long w = std::max(1, usableWidth - std::max(0, decorationWidth));
    const long long h = std::max(1, usableHeight - std::max(0, decorationHeight));
    // The larger of the two 16:9 boxes that touch the area's width or its height.
    long long height = std::min(h, w * 9 / 16);
    long long width = height * 16 / 9;
    if (width > w) width = w;
    // An area 1 wide gives height 0 after the integer division, hence the lower bound here.
    return {static_cast<int>(std::max(1LL, width)), static_cast<int>(std::max(1LL, height))};
}

}  // namespace engine
