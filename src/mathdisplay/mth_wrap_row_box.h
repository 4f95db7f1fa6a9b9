// MthWrapRowBox: a row broken into lines for wrapped text (notebook rows). It
// holds the same children as a plain row plus the list of its lines: the first
// child and the first row offset of each. A line that ends at a blank or a
// carriage return ends with a run whose last character is hidden, so the text,
// the length and every offset are those of the unwrapped row.
//
// Lines stack downward with no gap; each line aligns its children's baselines
// as a row does. The row's baseline is that of its first line.
//
// Editing goes through the plain row's operations; each of them records which
// children it touched, so that the next WrapLines only rebreaks from the line
// before the first touched child until the new breaks meet the old ones again.
#pragma once

#include <climits>
#include <vector>

#include "mathdisplay/mth_row_box.h"

namespace tl {

class MthWrapRowBox : public MthRowBox {
public:
    struct Line {
        int firstChild = 0;
        int firstOffset = 0;
        // Set by Layout: relative to the row's top.
        int top = 0;
        int ascent = 0;
        int descent = 0;
        int width = 0;
    };

    // A row of one line holding the boxes (a row contributes its children),
    // normalised; WrapLines breaks it.
    explicit MthWrapRowBox(std::vector<RefHandle> boxes);

    int LineCount() const { return static_cast<int>(lines_.size()); }
    const Line& LineAt(int line) const { return lines_[static_cast<std::size_t>(line)]; }
    // The first child after the line.
    int LineEndChild(int line) const;
    // The line that holds an offset; a line's first offset belongs to it.
    int LineOfOffset(int offset) const;
    // The line holding the child.
    int LineOfChild(int child) const;
    bool LineStartsAt(int child) const;
    // Breaks the lines anew at the width, from the first line an edit touched
    // since the last call (or from the top when the width changed).
    void Rewrap(int width);
    // Makes the next Rewrap start from the top; for changes that reach the
    // children without the row's own operations (fonts, display modes).
    void InvalidateLines();
    // The rectangle of one line of the range; last is set at its last line.
    GuiRect LineRect(int from, int to, int line, bool& last) const;

    int Kind() const override { return MthKind::kWrapRow; }
    int ChildAtOffset(int offset, int& local) const override;
    void MoveTo(GuiPoint point) override;
    void Layout(MthLayoutContext context) override;
    int OffsetNearest(GuiPoint point) const override;
    int OffsetBefore(GuiPoint point) const override;
    int OffsetAfter(GuiPoint point) const override;
    MthWrapRowBox* Clone() const override;
    MthCursorPos PositionAt(GuiPoint point) override;
    int MoveCursor(MthCursorPos& pos, int direction, bool enter) override;
    // A copy never hides characters: it is plain content of its own.
    RefHandle CopyRange(int from, int to) override;
    RefHandle RemoveEmptyAt(const MthCursorPos& at, int direction, MthCursorPos& cursor,
                            int& status) override;
    RefHandle DeleteRange(const MthRange& range, MthCursorPos& cursor) override;
    RefHandle CutRange(int from, int to) override;
    RefHandle InsertBox(MthCursorPos& cursor, const RefHandle& box) override;
    RefHandle InsertBoxAt(const RefHandle& box, int offset, MthCursorPos& cursor) override;
    RefHandle InsertText(MthCursorPos& cursor, const MbString& text) override;
    RefHandle InsertTextAt(const MbString& text, int offset, MthCursorPos& cursor) override;

protected:
    MthWrapRowBox(const MthWrapRowBox& other) = default;
    void AfterNormalize() override;

private:
    // The child at a point: its line by y, then by x within the line.
    int ChildAtPoint(GuiPoint point) const;
    // Children low..high (inclusive, before the edit) are being replaced by
    // an edit; records them and keeps the line list in step.
    template <typename Edit>
    RefHandle Edited(int low, int high, Edit edit);
    int ChildAtOffsetOrZero(int offset) const;
    int ChildHoldingPlace(const MthBox* box) const;
    // The lines from the children's own markers: a new line after every run
    // whose last character is hidden.
    void LinesFromMarkers();
    // Hands keep() a line after every hidden character of children low..end-1.
    template <typename Keep>
    void LinesInRegion(int low, int end, Keep keep) const;

    std::vector<Line> lines_;
    int wrapWidth_ = -1;
    // Children before dirtyLow_ and the last cleanTail_ children are as the
    // last Rewrap left them.
    int dirtyLow_ = 0;
    int cleanTail_ = 0;
    bool inEdit_ = false;
    bool linesStale_ = false;

    friend class MthLineBreaker;
};

// The wrapped row a box is, or null.
inline MthWrapRowBox* MthAsWrapRow(MthBox* box) {
    return box != nullptr && box->Kind() == MthKind::kWrapRow ? static_cast<MthWrapRowBox*>(box)
                                                              : nullptr;
}
inline const MthWrapRowBox* MthAsWrapRow(const MthBox* box) {
    return MthAsWrapRow(const_cast<MthBox*>(box));
}

// Inserts a text whose carriage returns start new lines at the cursor, in the
// font (none: the font at the place) and returns the new root; the cursor ends
// behind the text. Where the place cannot take lines (inside a structure) the
// carriage returns become blanks. The editor rewraps afterwards.
RefHandle MthInsertTextLines(const RefHandle& root, MthCursorPos& cursor, const MbString& text,
                             const GuiFont* font);

}  // namespace tl
