// MthBox: a node of a 2D math tree. Every box knows its kind, its rectangle on
// the screen and how many cursor steps it holds; layout, drawing, cursor
// movement, selection and editing are its virtual operations. Boxes are held
// only through RefHandles and may be shared; editing operations return the
// box that takes this one's place in its parent.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "base/mb_string.h"
#include "base/ref_counted.h"

namespace tl {

class DataOutStream;
struct GuiFont;
class GuiMathView;
class MthCursorPos;
class MthGridBox;
struct MthGridCell;
class MthRange;
class MthTextWriter;
class MthVisitor;

// Kind codes; each is also the type byte of the stored form.
namespace MthKind {
constexpr int kBase = 0;
constexpr int kRowCode = 1;  // stored code of a row; no class
constexpr int kText = 2;
constexpr int kFraction = 3;
constexpr int kSqrt = 4;
constexpr int kUnary = 5;
constexpr int kParen = 6;
constexpr int kAbs = 7;
constexpr int kPower = 8;
constexpr int kSum = 9;
constexpr int kProduct = 10;
constexpr int kLimit = 11;
constexpr int kBinary = 12;
constexpr int kRoot = 13;
constexpr int kDeriv = 14;
constexpr int kIntegral = 15;
constexpr int kGrid = 16;
constexpr int kGridSlice = 17;
constexpr int kBracket = 18;
constexpr int kBrace = 19;
constexpr int kSimulEq = 20;
constexpr int kLogBase = 21;
constexpr int kWrapRow = 24;
constexpr int kDelta = 25;
constexpr int kDeltaOrder = 26;
constexpr int kGamma = 27;
constexpr int kHeaviside = 28;
constexpr int kFourier = 29;
constexpr int kInvFourier = 30;
constexpr int kLaplace = 31;
constexpr int kInvLaplace = 32;
constexpr int kNthDeriv = 33;
constexpr int kValueText = 34;
constexpr int kRow = 35;
constexpr int kPiecewise = 36;
}  // namespace MthKind

// Cursor directions of MoveCursor.
namespace MthDir {
constexpr int kUp = 0;
constexpr int kDown = 1;
constexpr int kLeft = 2;
constexpr int kRight = 3;
}  // namespace MthDir

// MoveCursor answers.
namespace MthMove {
constexpr int kMoved = 0;
constexpr int kAtEdge = 1;
constexpr int kNotHere = 2;
}  // namespace MthMove

// SpanRange answers: which ends lie in the box.
namespace MthSpan {
constexpr int kNeither = 0;
constexpr int kAnchor = 1;
constexpr int kCursor = 2;
constexpr int kBoth = 3;
}  // namespace MthSpan

// Passed down through layout; no box reads it.
using MthLayoutContext = int;

class MthBox : public RefObject {
public:
    MthBox() = default;
    // A copy has the same bounds and length, and starts unshared.
    MthBox(const MthBox&) = default;
    MthBox& operator=(const MthBox&) = delete;
    ~MthBox() override = default;

    virtual int Kind() const { return MthKind::kBase; }
    // Moves the bounds so that left/top are the point, keeping the size.
    virtual void MoveTo(GuiPoint point);
    // Pixels of the box below its baseline.
    virtual std::int16_t Descent() const { return 0; }
    virtual void Layout(MthLayoutContext) {}
    // Layout for a box that follows `previous` on a line; on return `previous`
    // holds the last box laid out.
    virtual void LayoutAfter(MthLayoutContext context, RefHandle& previous);
    // fromOffset lets a caller redraw only from a cursor offset on.
    virtual void Draw(GuiMathView&, int /*fromOffset*/) const {}
    virtual void WriteLinearTextRange(MthTextWriter& writer, int from, int to) const;
    // With a selection in this box, the text around "select(...)".
    virtual void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const;
    virtual MbString GetLinearTextPlain() const;
    // The middle of the caret line at an offset.
    virtual GuiPoint CursorPoint(int offset) const = 0;
    virtual GuiSegment CaretSegment(int offset) const = 0;
    virtual GuiRect RangeRect(int from, int to) const = 0;
    virtual int OffsetNearest(GuiPoint point) const = 0;
    virtual int OffsetBefore(GuiPoint point) const = 0;
    virtual int OffsetAfter(GuiPoint point) const = 0;
    // A deep copy with count 0: children are cloned, not shared.
    MthBox* Clone() const override = 0;
    virtual MthCursorPos PositionAt(GuiPoint point) = 0;
    // One step of a cursor in this box or below; answers MthMove.
    virtual int MoveCursor(MthCursorPos& pos, int direction, bool enter) = 0;
    // The smallest box holding both ends; answers MthSpan. The base is a leaf's.
    virtual int SpanRange(const MthCursorPos& anchor, const MthCursorPos& cursor, MthRange& out);
    // A new box holding a copy of the content between two offsets.
    virtual RefHandle CopyRange(int from, int to) = 0;
    // status: 0 dissolved, 1 held here but nothing done, 2 not here.
    virtual RefHandle RemoveEmptyAt(const MthCursorPos& at, int direction, MthCursorPos& cursor,
                                    int& status);
    virtual RefHandle DeleteRange(const MthRange& range, MthCursorPos& cursor);
    virtual RefHandle CutRange(int from, int to) = 0;
    // The cursor gives the place and comes back behind the inserted content.
    virtual RefHandle InsertBox(MthCursorPos& cursor, const RefHandle& box);
    virtual RefHandle InsertBoxAt(const RefHandle& box, int offset, MthCursorPos& cursor) = 0;
    virtual RefHandle InsertText(MthCursorPos& cursor, const MbString& text);
    virtual RefHandle InsertTextAt(const MbString& text, int offset, MthCursorPos& cursor) = 0;
    virtual bool IsTextRange(int /*from*/, int /*to*/) const { return false; }
    virtual MthGridBox* AsGrid() { return nullptr; }
    virtual MthGridBox* SourceGrid() { return AsGrid(); }
    virtual bool IsSliceOf(const MthGridBox*) const { return false; }
    // A leaf has the visitor check itself; a box with children visits each.
    virtual int VisitChildren(MthVisitor& visitor);
    // counts[0]: boxes, counts[1]: characters of text runs.
    virtual void CountSize(std::int32_t counts[2]) const;
    // The stored form after the kind byte.
    virtual void WriteContents(DataOutStream&) const {}

    // ---- non-virtual ----
    const GuiRect& Bounds() const { return bounds_; }
    GuiRect GetBoundsRect() const { return bounds_; }
    int Length() const { return length_; }
    MbString GetLinearText(const MthRange* selection) const;
    MbString GetLinearTextOrZero() const;
    // The place that a text offset of the linear text stands for; the end of
    // the box for an offset beyond the text.
    MthCursorPos PositionFromTextOffset(int offset, bool countBytes) const;
    // The stored form: the kind byte (rows as 1), then the contents.
    void Write(DataOutStream& out) const;

    // Tree queries; numbers count every check of a walk from this box.
    bool ContainsBox(const MthBox* box);
    bool ContainsGrid();
    bool IsInGrid(const MthBox* box);
    int IndexOfBox(const MthBox* box);
    MthBox* BoxAtIndex(int n);
    MthBox* MapBox(MthBox& other, const MthBox* box);
    MthCursorPos MapPosition(MthBox& other, const MthCursorPos& pos);
    MthRange MapRange(MthBox& other, const MthRange& range);
    // The first grid in visiting order that is the box, shows it as a slice or
    // holds it in a cell.
    MthGridCell FindGridCell(const MthBox* box);

    // ---- text flow: text runs answer, rows ask the child that holds the
    // place, every other kind answers neutrally ----
    bool IsRangeHere(const MthRange& range);
    bool IsPositionHere(const MthCursorPos& pos);
    bool FontAtPosition(const MthCursorPos& pos, const GuiFont*& font);
    bool FontInRange(const MthRange& range, const GuiFont*& font);
    // Gives the range's part (or the whole run) the font; a range that moved
    // onto a new row is carried there.
    RefHandle SetFontOverRange(MthRange* range, const GuiFont* font);
    // The text as a run of its own font, or typed into the place.
    RefHandle InsertTextInFont(MthCursorPos& pos, const MbString& text, const GuiFont* font);
    bool IsPlainFlow() const;
    std::uint32_t LastChar() const;
    // A run's width with a hidden last character, else the bounds' width.
    int FlowWidth() const;
    // Where a line no wider than the limit should break; no position when
    // nothing needs to or can.
    MthCursorPos FindLineBreak(int limit, bool& blank, std::uint32_t& breakChar);
    // The position at the point, one step on when it lies left of x.
    MthCursorPos PositionRightOf(GuiPoint point, int x);
    // Flag bit 0 drops leading carriage returns, bit 1 cuts the blanks that
    // other carriage returns become when they trail.
    RefHandle MergeLineBreaks(MthCursorPos& pos, int flags);
    RefHandle JoinLines(MthCursorPos& pos);

    // ---- lines: a row broken into lines (kind 24) answers these; every other
    // box is one line. Wrapping keeps the text and every offset, so an offset
    // of the wrapped form is the same offset of the unwrapped form. ----
    // Negative, zero or positive as the first offset lies before, at or after
    // the second; other kinds always answer that the first lies before.
    int CompareOffsets(int first, int second) const;
    // Breaks the box into lines no wider than the width: a kind-24 row rewraps
    // itself in place (only from the lines its edits touched), any other box
    // becomes the content of a new kind-24 row. Its children must be laid out.
    RefHandle WrapLines(int width);
    // A kind-24 row as a kind-35 row with the same text; others unchanged.
    RefHandle UnwrapLines();
    // A place in a row or in one of its text runs as an offset of the row
    // itself, the form that survives wrapping and unwrapping (the row that
    // takes this one's place has the same offsets); other places unchanged.
    MthCursorPos MapPositionToRowOffset(const MthCursorPos& pos);
    int LineCount() const;
    // The line that holds an offset; a line's first offset belongs to it.
    int LineOfOffset(int offset) const;
    int LineStartOffset(int line) const;
    // The last offset of a line (its hidden break character included).
    int LineEndOffset(int line) const;
    // An offset as (line, offset in that line), and back.
    void OffsetToLineOffset(int offset, int& line, int& column) const;
    int LineOffsetToOffset(int line, int column) const;
    // Deletes everything; a kind-24 row keeps one empty line.
    RefHandle DeleteContent(MthCursorPos& cursor);
    // The clear operation at a cursor: a kind-24 row deletes the cursor's
    // line, every other box deletes everything.
    RefHandle ClearAtCursor(MthCursorPos& cursor);
    // The rectangle of one line of the range from..to of this box (line 0 is
    // the first line the range touches); last is set at its last line.
    GuiRect LineRectOfRange(int from, int to, int line, bool& last) const;
    // The line that holds the place, first to last offset; other kinds: the
    // whole box.
    MthRange SelectLineAt(const MthCursorPos& pos);
    // The characters around the place up to a blank, carriage return or
    // operator on each side (in rows of either kind); other kinds: the whole box.
    MthRange SelectWordAt(const MthCursorPos& pos);
    // Whether a text with carriage returns can go in at the place as lines:
    // the place is this box's own level or a text run of a row that is this box.
    bool CanTakeLinesAt(const MthCursorPos& pos) const;

protected:
    void SetLength(int length) { length_ = GuiClamp16(length); }
    // Width and height kept, the top-left corner at (left, top).
    void SetSize(int width, int height);
    // Writes the selection context when the selection lies in this box.
    bool WriteSelected(MthTextWriter& writer, const MthRange* selection) const;
    GuiRect bounds_;

private:
    std::int16_t length_ = 0;
};

// A box's width and height, from its bounds, and a point of the view in the
// 16-bit range its coordinates take.
inline int MthBoxWidth(const MthBox* box) {
    return box->Bounds().right - box->Bounds().left;
}
inline int MthBoxHeight(const MthBox* box) {
    return box->Bounds().bottom - box->Bounds().top;
}
inline GuiPoint MthPt(int x, int y) {
    return GuiPoint{GuiClamp16(x), GuiClamp16(y)};
}

// The box a handle holds, or null for an empty handle.
inline MthBox* MthBoxOf(const RefHandle& handle) {
    return handle.IsSet() ? static_cast<MthBox*>(handle.Raw()) : nullptr;
}

}  // namespace tl
