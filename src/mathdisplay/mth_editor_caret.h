// The math editor's shown cursor and selection: placing the cursor and the
// anchor, the caret line and the caret on the screen, and the inverted
// selection.
#pragma once

#include <cstdint>

#include "base/gui_rect.h"
#include "gui/gui_math_view.h"

namespace tl {

class MthCursorModel;
class MthCursorPos;
class MthEditor;

class MthEditorCaret {
public:
    MthEditorCaret(MthEditor& editor, MthCursorModel& model);

    // ---- placing ----
    void PlaceCursor(const MthCursorPos& pos);
    // PlaceCursor, and the owner hears of it.
    void SetCursor(const MthCursorPos& pos);
    void SetCursorHome();
    void SetCursorEnd();
    void SetCursorAtTextOffset(int offset, bool countBytes);
    void HitTest(GuiPoint ownerPoint);
    void SetCursorAtPoint(GuiPoint editorPoint);
    void PlaceCursorAtStart();
    void PlaceCursorAtEnd();
    // The cursor where it was, or at the owner's visible top left.
    void EnsureCursor();
    void SetAnchor(const MthCursorPos& pos);
    void SelectAll();
    bool IsAllSelected() const;
    // Set by SelectAll, cleared by any other selection (MthEditorFlag1::kAllSelected).
    bool AllSelectedFlag() const { return allSelected_; }
    void ClearAllSelected() { allSelected_ = false; }
    bool ExtendSelection(int direction);
    void CollapseSelection(uint16_t key);

    // ---- showing ----
    bool OwnsCaret() const;
    void RecomputeCaretLine();
    const GuiSegment& CaretLine() const { return caretLine_; }
    // The caret's point on the screen (the client origin added).
    GuiPoint GetCaretScreenPos() const;
    GuiRect CursorRect() const;
    GuiRect AnchorRect() const;
    void ShowCaret();
    // Caret and selection go from the screen and from the model.
    void HideCaret();
    // The shown selection, or else the caret, goes.
    void HideCursor();
    // The caret goes away while a shown selection stays (a drag starts).
    void ClearCaretShown();
    bool InvertSelection(int style);
    GuiContainerMathView& View() { return view_; }

private:
    MthEditor& editor_;
    MthCursorModel& model_;
    GuiSegment caretLine_;
    GuiContainerMathView view_;
    bool allSelected_ = false;
};

}  // namespace tl
