// RedrawDecision: whether a window frame needs new pixels.
//
// The window loop still runs every frame (time, sequences, tweens and the
// scheduler go on at the frame rate, so a timer fires when it is due), and the
// draw list is still built: both cost microseconds. What costs milliseconds is
// turning the list into pixels and presenting them, and a frame whose list is
// the same as the last one drawn, with no input and no window event, would put
// the same pixels on the screen. Such a frame is not drawn.
//
//     RedrawDecision redraw;
//     if (window.TakeRedrawRequest()) redraw.Invalidate();   // exposed, resized, shown
//     BuildFrame(list);
//     if (redraw.ShouldDraw(list, Input::hadEventsThisFrame)) { render; present; }
//
// "The same" is exact: every item's kind, picture (and a run-time texture's
// version), vertices, indices, drawn size, text and colours, in order, and the
// list's clear colour and target size. Anything that moves, fades, animates or
// emits therefore draws. Headless runs and screenshots never ask: they draw
// every frame they are asked for.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

namespace engine {

class RedrawDecision {
public:
    // True when `list` must be drawn: the first frame, a frame after Invalidate(),
    // a frame with input (`input`), or a list that differs from the last one this
    // returned true for. When it returns true it keeps a copy of `list` (its
    // buffers are reused, so a steady room keeps no allocation per frame).
    bool ShouldDraw(const DrawList& list, bool input = false);
    // The next frame draws whatever its list: the window was exposed, resized,
    // shown again, or its renderer lost what it had drawn.
    void Invalidate() { valid_ = false; }
    // Frames drawn and frames skipped since construction (for measuring).
    long long drawn() const { return drawn_; }
    long long skipped() const { return skipped_; }

private:
    bool SameAsLast(const DrawList& list) const;

    bool valid_ = false;
    DrawList last_;
    std::vector<uint64_t> lastVersions_;  // per item: its run-time texture's version, 0 for none
    long long drawn_ = 0, skipped_ = 0;
};

}  // namespace engine
