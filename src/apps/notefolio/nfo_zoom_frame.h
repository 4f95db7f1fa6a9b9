// NfoZoomFrame: the outline that grows from a strip towards the other half of
// the screen while the strip's application opens there. It has no content:
// each position is an inverted outline, so drawing one again takes it away.
#pragma once

#include <cstdint>
#include <deque>

#include "gui/gui_window.h"

namespace tl {

class NfoZoomFrame : public GuiWindow {
public:
    // Outlines shown at once at most; the oldest goes first.
    static constexpr int kMostShown = 6;

    // Over the screen; total (milliseconds) sets the pace: the outline moves
    // total / 15 of the way a step and waits total / 30 after each.
    NfoZoomFrame(const GuiRect& start, const GuiRect& end, int total);

    // The current rectangle's outline, inverted.
    void Draw() override;
    // Moves the outline to the end rectangle step by step, takes every
    // outline away again, destroys the frame and gives the focus back to its
    // holder before the run.
    void Run();

    const GuiRect& Current() const { return current_; }
    int ShownCount() const { return static_cast<int>(shown_.size()); }

private:
    void Invert(const GuiRect& rect);
    void EraseOldest();

    GuiRect start_;
    GuiRect current_;
    GuiRect end_;
    std::int32_t total_;
    std::deque<GuiRect> shown_;
};

}  // namespace tl
