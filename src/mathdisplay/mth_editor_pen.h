// The math editor's hold on the pen during a stroke or a drag, and the
// auto-scroll that runs while a dragging pen lies beside the owner's
// visible part. Points are in editor coordinates unless said otherwise.
#pragma once

#include <cstdint>

#include "base/gui_rect.h"

namespace tl {

class MthCursorModel;
class MthEditor;

class MthEditorPen {
public:
    MthEditorPen(MthEditor& editor, MthCursorModel& model) : editor_(editor), model_(model) {}

    void TakePen();
    void ReleasePen();
    bool HoldsPen() const;
    // The cursor goes under the pen (the caret shows unless the point lies
    // in the shown selection).
    void SetCursorFromPoint(GuiPoint point);
    void ExtendSelectionToPoint(GuiPoint point);
    // The pen point of a drag, on the screen; scrolls while it lies beyond
    // the owner's visible part.
    void AutoScrollOnDrag(GuiPoint screenPoint, bool dragSelect);
    void StartAutoScroll(uint16_t direction, bool dragSelect);
    void StopAutoScroll();
    void AutoScrollStep();
    // The scroll bits of the editor's first flags (MthEditorFlag1).
    uint8_t ScrollFlags() const { return scroll_; }
    bool Scrolling() const;

private:
    MthEditor& editor_;
    MthCursorModel& model_;
    uint8_t scroll_ = 0;
};

}  // namespace tl
