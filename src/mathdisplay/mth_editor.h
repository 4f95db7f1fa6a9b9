// MthEditor: the widget that holds one 2D math tree, a cursor and an anchor in
// it, the selection between them, two size limits and a one-step undo. Keys,
// pen and commands become box editing operations on its tree.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/gui_rect.h"
#include "base/mb_string.h"
#include "base/ref_counted.h"
#include "gui/gui_edit_state.h"
#include "gui/gui_math_view.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_tool.h"
#include "gui/gui_tool_view.h"
#include "gui/os_client_hook.h"
#include "mathdisplay/mth_cursor_model.h"
#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_editor_flags.h"
#include "mathdisplay/mth_editor_memento.h"
#include "mathdisplay/mth_editor_snapshot.h"
#include "mathdisplay/mth_editor_tools.h"
#include "mathdisplay/mth_key_map.h"
#include "mathdisplay/mth_undo_stack.h"

namespace tl {

class DataOutStream;
class MthEditor;
class MthGridBox;
class MthTemplateBuilder;
class OsClipData;
struct GuiFont;

// The editor window: it wires its collaborators (the cursor model with the
// tree, the undo stack, the key map and its tools) to the screen, the caret
// and its owner.
class MthEditor : public GuiToolView, public OsClientHook {
public:
    static constexpr uint8_t kTypeCode = 'X';
    static constexpr uint16_t kInitialStyle = 256;
    // The laid-out size SetExpression refuses, and the size an edit may not reach.
    static constexpr int kMaxSetSize = 32766;
    static constexpr int kMaxEditSize = 32757;

    MthEditor(const GuiRect& frame, bool autoSize, uint16_t id, bool readOnly, int wrapMode,
              int boxLimit, int textLimit);
    ~MthEditor() override;

    // ---- content ----
    bool SetExpression(const RefHandle& box, bool raise);
    bool SetText(const MbString& text, bool raise);
    RefHandle GetContent() const { return model_.Tree(); }
    MbString GetText(bool withSelection) const;
    // The text evaluated as a command line, shown as its result's text; the
    // linear text when the evaluation gives nothing.
    MbString GetInputText(bool withSelection) const;
    // The content in its stored form; a piecewise expression is stored as a
    // text run of its linear text (mth_editor_stored.cpp).
    void GetStoredContent(DataOutStream& out) const;
    bool HasContent() const;
    bool SetReadOnly(bool on);
    void SetPlaceholders(bool on);
    void Relayout(const RefHandle& box);
    // In wrap mode the lines are wrapped again; then the root is laid out.
    void RewrapLayout();
    void SetWrapWidth(int width);
    // Every value-text box re-derives its text; true when one changed, and
    // with refresh the editor is then refreshed.
    bool RefreshValueTexts(bool refresh);
    int DisplayMode() const;

    // ---- cursor, anchor and selection ----
    void PlaceCursor(const MthCursorPos& pos);
    void SetCursor(const MthCursorPos& pos);
    void SetCursorHome();
    void SetCursorEnd();
    void SetCursorAtTextOffset(int offset, bool countBytes);
    void HitTest(GuiPoint ownerPoint);
    void SetCursorAtPoint(GuiPoint editorPoint);
    void SetAnchor(const MthCursorPos& pos);
    void SelectAll();
    bool InvertSelection(int style);
    void HideCaret();
    void ShowCaret();
    GuiRect CursorRect() const;
    GuiRect AnchorRect() const;
    bool IsAllSelected() const;
    RefHandle CutToEnd();
    bool SplitAtSelection(RefHandle& before, RefHandle& middle, RefHandle& after, bool word);

    // ---- notifications ----
    void NotifyCursor(uint16_t flag);
    void NotifySelection(uint16_t flag);
    virtual void NotifyChanged();
    bool UpdateSize(bool invalidate);
    void PostToOwner(uint16_t type);
    // The caret goes away while a shown selection stays (a drag starts).
    void ClearCaretShown();
    // Posted with a point on the screen in the payload.
    void PostToOwnerAt(uint16_t type, GuiPoint screenPoint);
    void ForwardKey(uint16_t key);

    // ---- undo and limits ----
    void SaveUndo();
    void SaveState(MthEditorSnapshot& snapshot) const;
    void RestoreState(const MthEditorSnapshot& snapshot, bool withTool, bool notify);
    // What RestoreState would take from the other's state, less its tree,
    // caret and selection: for a copy about to be given a tree of its own and
    // shown without caret, so that the other's tree is not laid out in vain.
    void TakeToolOf(const MthEditor& other);
    void Undo();
    bool FitsLimits(const RefHandle& box, bool raise);
    bool UndoIfOverLimits();
    bool UndoIfTooLarge(bool afterLayout);

    // ---- typing (the answer prefix and EXE's line break need it) ----
    // Saves the undo state, replaces a shown selection, inserts the text at the
    // cursor and undoes the edit when it breaks a limit. False when nothing
    // was typed.
    bool TypeText(const MbString& text);
    bool TypeChar(uint16_t code);
    // The frame of every content edit: saves the undo state, takes a shown
    // selection out, runs the edit on the root and the cursor, and undoes it
    // when the tree breaks a limit. False when nothing stands.
    bool ApplyEdit(const std::function<void(RefHandle& root, MthCursorPos& cursor)>& edit);

    // ---- deleting ----
    // Mode 0: the shown selection; mode 1: it, or without one the row's clear
    // at the cursor.
    void DeleteSelection(int mode);
    void Clear();

    // ---- inserting ----
    bool InsertBox(const RefHandle& box);
    // The cursor stays in front of the inserted box.
    bool InsertBoxKeepCursor(const RefHandle& box);
    bool WrapSelection(const MbString& before, const MbString& after);

    // ---- clipboard, paste and drop ----
    void Cut();
    void Copy();
    void CopySelectionInto(std::unique_ptr<OsClipData>& slot);
    bool Paste();
    // The clip object as a tree to paste; false when it gives none.
    virtual bool ConvertClipboard(const OsClipData* clip, RefHandle& out);
    // The variant for plain text rows: only rows and runs are taken as trees.
    bool ConvertClipboardPlain(const OsClipData* clip, RefHandle& out);
    // 0 when nothing could be pasted (no box or no cursor), else 1.
    int PasteBox(const RefHandle& box);
    void InsertBoxAtCursor(const RefHandle& box);
    // Copies the source's cells into the target from (row, column) on; without
    // a target the source goes in as a new matrix.
    void PasteGrid(MthGridBox* target, MthGridBox& source, int row, int column);
    // 0: refused; 1: a grid slice or a grid into a cell; 2: anything else.
    int CanInsert(const RefHandle& box);
    void DropAt(GuiPoint point);
    // Asks the editor the pen stroke started in for its dragged content (GuiMsg::kDraggedClip).
    bool FetchDragged(std::unique_ptr<OsClipData>& slot);

    // ---- fonts ----
    void ToggleSecondFont();
    void SetSelectionFont(const GuiFont* font);
    bool CanTakeFont();
    bool IsSecondFontCurrent();
    const GuiFont* CurrentFont();
    // 0 none, 1 first font, 2 second font.
    int PendingFontToggle() const { return (flags2_ & MthEditorFlag2::kFontToggleMask) >> 3; }

    // ---- evaluation ----
    // Evaluates the linear text as a command line; with replace the result
    // becomes the content. On an error, with reportErrors, the error is shown
    // and the cursor goes to its place. True on success.
    bool EvaluateInPlace(bool reportErrors, bool replace);

    // ---- templates ----
    // 1 for the template commands, 0 for any other (the default goes on).
    uint16_t InsertTemplateCommand(uint16_t command);
    void ApplyTemplate(MthTemplateBuilder& builder);

    // ---- messages and keys ----
    uint16_t Message(GuiMessage& message) override;
    // Template commands arrive as signals.
    uint16_t HandleEvent(const GuiEvent& event) override;
    // A key message: Shift, the answer prefix, then the current tool.
    uint16_t HandleKey(GuiMessage& message);
    // Keys other than characters; unknown ones go to the owner.
    uint16_t HandleNonCharKey(uint16_t key);
    // Runs a key's action (MthKeyMap) on the model and shows the outcome.
    uint16_t RunKeyAction(const MthKeyAction& action, uint16_t key);
    // EXE, escape and typed characters.
    uint16_t HandleChar(uint16_t code, bool tapInProgress);
    bool ExtendSelection(int direction);
    void CollapseSelection(uint16_t key);
    void HideCursor();
    void EnsureCursor();
    void PlaceCursorAtStart();
    void PlaceCursorAtEnd();

    // ---- pen and auto-scroll (points in editor coordinates) ----
    void SetCursorFromPoint(GuiPoint point);
    void ExtendSelectionToPoint(GuiPoint point);
    // The pen point of a drag, on the screen; scrolls while it lies beyond
    // the owner's visible part.
    void AutoScrollOnDrag(GuiPoint screenPoint, bool dragSelect);
    void StartAutoScroll(uint16_t direction, bool dragSelect);
    void StopAutoScroll();
    void AutoScrollStep();
    void TakePen();
    void ReleasePen();
    bool HoldsPen() const;
    // Has the focus: any tool but the drop tool is current.
    bool IsFocusedEditor() const;
    bool IsReadOnly() const { return (flags1_ & MthEditorFlag1::kReadOnly) != 0; }
    static constexpr uint16_t kScrollTimer = 2;
    static constexpr int32_t kScrollTicks = 9;

    // ---- drawing ----
    void Draw() override;
    void InvalidateRoot();
    void Refresh(bool laidOut = false);
    void LayoutRoot();

    // ---- the application's input handler: undo ----
    void Run() override { Undo(); }
    bool KeepAlive() override { return true; }
    void Finish() override { undo_.Clear(); }

    // ---- state for owners and tests ----
    const MthCursorModel& Model() const { return model_; }
    const MthCursorPos& Cursor() const { return model_.Cursor(); }
    const MthCursorPos& Anchor() const { return model_.Anchor(); }
    const MthRange& Selection() const { return model_.Selection(); }
    bool CaretShown() const { return model_.CaretShown(); }
    bool SelectionShown() const { return model_.SelectionShown(); }
    uint8_t Flags1() const { return flags1_; }
    uint8_t Flags2() const { return flags2_; }
    void SetFlags2(uint8_t flags) { flags2_ = flags; }
    int BoxLimit() const { return boxLimit_; }
    int TextLimit() const { return textLimit_; }
    int WrapWidth() const { return wrapWidth_; }
    const GuiSegment& CaretLine() const { return caretLine_; }
    const MthEditorSnapshot& Snapshot() const { return undo_.Top(); }
    MthBox* Root() const { return model_.Root(); }
    // The caret's point on the screen (the client origin added).
    GuiPoint GetCaretScreenPos() const;

private:
    bool Wrapping() const { return (flags2_ & MthEditorFlag2::kWrap) != 0 && wrapWidth_ > 0; }
    void ClearFontToggle() { flags2_ &= uint8_t(~MthEditorFlag2::kFontToggleMask); }
    void PrepareTree(RefHandle& tree);
    void NormalizeFonts(const RefHandle& tree);
    // laidOut: the root is laid out already (wrapping measures its children).
    void Rewrap(bool laidOut = false);
    void Unwrap();
    void RecomputeCaretLine();
    bool OwnsCaret() const;
    void RestoreAfterBrokenEdit();
    void Post(uint16_t type, uint16_t data, uint32_t word, bool replace);
    void SendToOwner(uint16_t type);
    bool AnswerPrefixApplies(uint16_t key, uint32_t word, bool shift);
    // One deleting step of the model, shown: backspace notifies the cursor.
    void DeleteStep(int direction, uint16_t key, bool notify);
    // After a delete, cut, paste or template: the editing tool, or the drop
    // tool without the caret when the editor is not focused.
    void ResetToolAfterEdit();
    // Takes the shown selection out of the tree; the cursor goes to its start.
    void RemoveSelection();
    // Inserts a detached box as a paste does (grid or whole box).
    void PasteDetached(RefHandle box, MthGridBox* target);
    void FinishPaste();
    // Outside data (clipboard, another editor) passes the tree check and the
    // limits before anything changes.
    bool AcceptsOutside(const RefHandle& box);
    // Pastes outside data; when a limit undoes it, the undo state from
    // before comes back too, so the editor is exactly as it was.
    bool PasteOutside(const RefHandle& box);
    void SetFontToggle(int toggle) {
        flags2_ = uint8_t((flags2_ & ~MthEditorFlag2::kFontToggleMask) | ((toggle & 3) << 3));
    }

    MthCursorModel model_;
    MthUndoStack undo_;
    uint8_t flags1_ = 0;
    uint8_t flags2_ = 0;
    int16_t boxLimit_ = -1;
    int16_t textLimit_ = -1;
    int32_t wrapWidth_ = 0;
    // The last paste broke a limit and was undone.
    bool pasteUndone_ = false;
    GuiSegment caretLine_;
    GuiContainerMathView view_{*this};
};


// The editor's linear text as a string.
MbString MthEditGetText(const MthEditor& editor, bool withSelection);

}  // namespace tl
