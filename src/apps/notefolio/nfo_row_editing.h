// The notebook's row editing: evaluating calculation rows, splitting,
// joining and converting rows, deleting lines, moving between rows, and the
// display mode of the selected pairs. The window owns one; it works on the
// window's column and keeps no state of its own.
#pragma once

#include <cstdint>

namespace tl {

class GuiObject;
class MbString;
class MthEditor;
class NfoWindow;
class RefHandle;

class NfoRowEditing {
public:
    explicit NfoRowEditing(NfoWindow& window) : window_(window) {}

    bool EvaluateRow(GuiObject* input);
    bool ExecuteFrom(MthEditor* editor, bool single, bool resetModes);
    void SetRowResult(GuiObject* row, const MbString& text);
    static bool SetRowContent(MthEditor* editor, const RefHandle& box);
    void SplitTextRow(GuiObject* row);
    GuiObject* SplitForInsertion(GuiObject* row, bool focus, bool* before);
    void InsertAtCursor(std::uint16_t kind, bool open);
    bool JoinRows(GuiObject* first, GuiObject* second, bool needCursor, bool undo);
    bool JoinWithNext();
    bool JoinWithPrevious();
    void ConvertCurrentRow(std::uint16_t kind);
    bool LineToCalcRow(GuiObject* row);
    bool DeleteTextLine(GuiObject* row);
    void DeleteCurrentLine();
    void EnterKey();
    // A link row's entry checked as an expression (a fault is shown and the
    // row keeps the focus), then kept as the link's text, with undo when
    // asked, and the document's links told.
    void EditLinkRow(GuiObject* row, bool undo);
    // Link rows whose value changed elsewhere (a Geometry measurement) show
    // it again; the layout follows when a height changed.
    void RefitLinkRows();
    bool MoveToNeighbour(bool upward);
    bool MoveToNeighbourEnd(bool backward);
    void MoveByPage(int numerator, int denominator);
    void SelectAll();
    // Every calculation row of the selection takes the display mode (1
    // exact, 2 decimal); the changed pairs are evaluated again.
    void ApplyDisplayMode(int mode);

private:
    NfoWindow& window_;
};

}  // namespace tl
