// The math editor's layout: the display mode of its boxes, line wrapping at
// the wrap width, the root's layout, the editor's own size when it sizes
// itself, and the refresh after an edit.
#pragma once

#include <cstdint>

#include "base/ref_counted.h"

namespace tl {

class MthCursorModel;
class MthEditor;

class MthEditorLayout {
public:
    MthEditorLayout(MthEditor& editor, MthCursorModel& model) : editor_(editor), model_(model) {}

    void Relayout(const RefHandle& box);
    void LayoutRoot();
    // In wrap mode the lines are wrapped again; then the root is laid out.
    void RewrapLayout();
    void SetWrapWidth(int width);
    int WrapWidth() const { return wrapWidth_; }
    bool Wrapping() const;
    // laidOut: the root is laid out already (wrapping measures its children).
    void Rewrap(bool laidOut = false);
    void Unwrap();
    // Every value-text box re-derives its text; true when one changed, and
    // with refresh the editor is then refreshed.
    bool RefreshValueTexts(bool refresh);
    // A tree about to be taken: value texts re-derived, rows tidied.
    void PrepareTree(RefHandle& tree);
    bool UpdateSize(bool invalidate);
    void InvalidateRoot();
    void Refresh(bool laidOut = false);

private:
    MthEditor& editor_;
    MthCursorModel& model_;
    int32_t wrapWidth_ = 0;
};

}  // namespace tl
