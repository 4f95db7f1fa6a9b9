// NfoSelectionTool: a selection that runs over several rows of a notebook.
// It keeps the point where the selection began and the point it extends to,
// highlights the covered part of every row, and copies, cuts or deletes the
// selection. A selection inside one row is left to the row's own editor.
// NfoClipData: the clipboard object of copied rows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "base/mb_string.h"
#include "base/os_clip_data.h"
#include "base/ref_counted.h"

namespace tl {

class GuiObject;
class NfoDocument;
class NfoWindow;

// The timer that scrolls the column while a selection holds the pen.
inline constexpr std::uint16_t kNfoAutoScrollTimer = 1011;
inline constexpr int kNfoAutoScrollTicks = 9;

// The part of a row that a selection covers: row offsets of its editor's
// content, [from, to).
struct NfoRowSpan {
    GuiObject* row = nullptr;
    int from = 0;
    int to = 0;
    bool whole = false;
};

class NfoSelectionTool {
public:
    explicit NfoSelectionTool(NfoWindow& window) : window_(window) {}

    bool Active() const { return active_; }
    GuiPoint Anchor() const { return anchor_; }
    GuiPoint Current() const { return current_; }

    void Begin(GuiPoint point);
    // The pen's moves and release come to the window until End.
    void TakePen();
    void ExtendTo(GuiPoint point);
    // Pen up: the range is highlighted; inside one row the row's editor makes
    // the selection itself.
    void End(GuiPoint point);
    void Cancel();
    // Cancel, then the cursor at the point.
    void CollapseTo(GuiPoint point);
    void SelectAll();
    // The selection as an undo record saved it: the points and whether it is
    // there, highlighted again when it is.
    void Restore(GuiPoint anchor, GuiPoint current, bool active);
    void Shift(int dy);
    GuiRect Bounds() const;

    // The rows in the range with the covered part of each.
    std::vector<NfoRowSpan> Spans() const;
    // A timer tick while the pen is held: with the pen beyond the column's
    // top or bottom the column scrolls one step and the selection follows;
    // true when it scrolled.
    bool AutoScroll();
    bool HoldsPen() const { return penHeld_; }
    bool Copy();
    bool Cut();
    void Delete();
    // The selected parts of the text rows take the font; the selection ends.
    void ApplyStyle(int font);

private:
    void Highlight(bool on);
    void TakeKeys();
    void ReleasePen();
    GuiPoint Upper() const { return anchor_.y <= current_.y ? anchor_ : current_; }
    GuiPoint Lower() const { return anchor_.y <= current_.y ? current_ : anchor_; }

    NfoWindow& window_;
    GuiPoint anchor_{};
    GuiPoint current_{};
    bool active_ = false;
    bool penHeld_ = false;
};

// Copied rows as the clipboard carries them: a detached document of row
// copies (kind 6). One row is also offered as its text and expression
// (kinds 0 and 1); several as their text and one box with line breaks (kinds
// 8 and 9) and as a picture (kind 11).
class NfoClipData : public OsClipData {
public:
    static constexpr int kRowsKind = 6;

    // Takes a share of the document, which owns its rows.
    explicit NfoClipData(NfoDocument* rows);
    bool IsKind(int kind) const override;
    int Dispatch(void* arg, int op) const override;
    // The rows' linear texts, one a line.
    void GetText(MbString& out) const override;
    void GetExpr(RefHandle& out) const override;
    NfoDocument* Rows() const;
    int RowCount() const;

private:
    ObjRef rows_;
};

// The rows' linear texts joined by "\n"; rows without an editor are left out.
MbString NfoRowsAsText(const NfoDocument& rows);
// All rows' contents in one box, a "\r" line break between rows.
RefHandle NfoRowsAsBox(const NfoDocument& rows);
// The first row's content.
RefHandle NfoFirstRowBox(const NfoDocument& rows);
// The lines of a pasted text: cut at "\r", "\n", "\r\n" and "\n\r", a
// two-byte character taken whole.
std::vector<MbString> NfoSplitLines(const char* text);

}  // namespace tl
