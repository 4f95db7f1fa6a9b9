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
#include "mathdisplay/mth_cursor_pos.h"

namespace tl {

class DataOutStream;
class MthEditor;
class MthGridBox;
class MthTemplateBuilder;
class OsClipData;
struct GuiFont;

// Messages the editor sends to its owner.
namespace MthEditorMsg {
constexpr uint16_t kResized = 3848;
constexpr uint16_t kChanged = 3849;
constexpr uint16_t kCursorMoved = 3850;
constexpr uint16_t kSelectionChanged = 3851;
constexpr uint16_t kPenPassedOn = 3853;
constexpr uint16_t kFocusGained = 3855;
constexpr uint16_t kFocusLost = 3856;
constexpr uint16_t kScrollStopped = 3915;
constexpr uint16_t kScrollLeft = 3916;
constexpr uint16_t kScrollRight = 3917;
// Sent at once after a template went in, with its rectangle on the screen.
constexpr uint16_t kTemplateShown = 59;
}  // namespace MthEditorMsg

namespace MthEditorFlag1 {
constexpr uint8_t kAutoSize = 0x01;
constexpr uint8_t kReadOnly = 0x02;
constexpr uint8_t kPlaceholders = 0x04;
constexpr uint8_t kScrollLeft = 0x08;
constexpr uint8_t kScrollRight = 0x10;
constexpr uint8_t kScrollSelects = 0x20;
constexpr uint8_t kNoContent = 0x40;
constexpr uint8_t kAllSelected = 0x80;
}  // namespace MthEditorFlag1

namespace MthEditorFlag2 {
constexpr uint8_t kWrap = 0x01;
constexpr uint8_t kKeepFonts = 0x02;
constexpr uint8_t kAnswerPrefix = 0x04;
constexpr uint8_t kFontToggleMask = 0x18;
}  // namespace MthEditorFlag2

// The editor's tools: which one is current follows the editor's state
// (focus, a shown selection, a drag). Each holds its owner editor.
class MthEditorTool : public GuiTool {
public:
    using GuiTool::GuiTool;
    MthEditor* Editor() const;
    // A drag from another editor passes over (4) or leaves (5) this one.
    virtual void DragOver(const GuiEvent&) {}
    virtual void DragEnd(const GuiEvent&) {}
    // Hands the dragged content over into the slot (GuiMsg::kDraggedClip).
    virtual void TakeDragged(std::unique_ptr<OsClipData>&) {}
    uint8_t penDown = 0;
    uint8_t dragging = 0;
};

// Focused, no selection shown: characters are typed, keys move the cursor.
class MthEditTool : public MthEditorTool {
public:
    static constexpr uint16_t kKind = 0;
    using MthEditorTool::MthEditorTool;
    uint16_t Kind() const override { return kKind; }
    uint16_t Char(const GuiEvent& event) override;
    uint16_t Key(const GuiEvent& event) override;
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void DragOver(const GuiEvent& event) override;
    void DragEnd(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new MthEditTool(*this); }
};

// A selection is shown: the arrow keys move the anchor.
class MthSelectTool : public MthEditTool {
public:
    static constexpr uint16_t kKind = 1;
    using MthEditTool::MthEditTool;
    uint16_t Kind() const override { return kKind; }
    uint16_t Char(const GuiEvent& event) override;
    uint16_t Key(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new MthSelectTool(*this); }
};

// The pen went down inside the shown selection: moving drags it, releasing
// outside it drops a copy there.
class MthDragTool : public MthEditorTool {
public:
    static constexpr uint16_t kKind = 2;
    using MthEditorTool::MthEditorTool;
    uint16_t Kind() const override { return kKind; }
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void TakeDragged(std::unique_ptr<OsClipData>& slot) override;
    GuiTool* Clone() const override { return new MthDragTool(*this); }
};

// The tool an unfocused editor holds: it takes pen drops and nothing else.
class MthDropTool : public MthEditorTool {
public:
    static constexpr uint16_t kKind = 3;
    using MthEditorTool::MthEditorTool;
    uint16_t Kind() const override { return kKind; }
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void DragOver(const GuiEvent& event) override;
    void DragEnd(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new MthDropTool(*this); }
};

// A saved editor state: a private copy of the tree with the cursor and the
// selection in it, the flags and a copy of the tool.
class MthEditorSnapshot {
public:
    static constexpr uint8_t kCaretShown = 0x01;
    static constexpr uint8_t kSelectionShown = 0x02;
    static constexpr uint8_t kValid = 0x04;

    MthEditorSnapshot() = default;
    MthEditorSnapshot(const MthEditorSnapshot& other);
    MthEditorSnapshot& operator=(const MthEditorSnapshot& other);
    virtual ~MthEditorSnapshot() = default;

    // Restores this state into the editor (with its tool, with notification).
    virtual void Apply(MthEditor& editor) const;
    virtual MthEditorSnapshot* Clone() const { return new MthEditorSnapshot(*this); }

    bool IsValid() const { return (flags & kValid) != 0; }
    void Clear() { *this = MthEditorSnapshot(); }

    GuiToolRef tool;
    RefHandle root;
    MthCursorPos cursor;
    MthRange selection;
    uint8_t flags = 0;
};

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
    RefHandle GetContent() const { return root_; }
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
    void CollapseToMovingEnd();
    void AnchorToFarEnd();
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
    void Backspace();
    void DeleteForward();
    // One step between two positions: dissolves an empty slot's structure,
    // deletes plain text, or selects a structure for the next delete.
    void DeleteBetween(const MthCursorPos& moved, const MthCursorPos& start, int direction);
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
    // EXE, escape and typed characters.
    uint16_t HandleChar(uint16_t code, bool tapInProgress);
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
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
    void Finish() override { snapshot_.Clear(); }

    // ---- state for owners and tests ----
    const MthCursorPos& Cursor() const { return cursor_; }
    const MthCursorPos& Anchor() const { return anchor_; }
    const MthRange& Selection() const { return selection_; }
    bool CaretShown() const { return caretShown_ != 0; }
    bool SelectionShown() const { return selectionShown_ != 0; }
    uint8_t Flags1() const { return flags1_; }
    uint8_t Flags2() const { return flags2_; }
    void SetFlags2(uint8_t flags) { flags2_ = flags; }
    int BoxLimit() const { return boxLimit_; }
    int TextLimit() const { return textLimit_; }
    int WrapWidth() const { return wrapWidth_; }
    const GuiSegment& CaretLine() const { return caretLine_; }
    const MthEditorSnapshot& Snapshot() const { return snapshot_; }
    MthBox* Root() const { return MthBoxOf(root_); }
    // The caret's point on the screen (the client origin added).
    GuiPoint GetCaretScreenPos() const;

private:
    friend class MthEditorSnapshot;
    friend class MthEditorViewState;

    bool Wrapping() const { return (flags2_ & MthEditorFlag2::kWrap) != 0 && wrapWidth_ > 0; }
    void ClearFontToggle() { flags2_ &= uint8_t(~MthEditorFlag2::kFontToggleMask); }
    void PrepareTree(RefHandle& tree);
    void NormalizeFonts(const RefHandle& tree);
    void ResetTextFlow(RefHandle& tree);
    // laidOut: the root is laid out already (wrapping measures its children).
    void Rewrap(bool laidOut = false);
    void Unwrap();
    void RebasePositions(MthBox* oldRoot, const RefHandle& newRoot);
    void RecomputeCaretLine();
    bool OwnsCaret() const;
    void RestoreAfterBrokenEdit();
    void Post(uint16_t type, uint16_t data, uint32_t word, bool replace);
    void MoveSideways(int direction, uint16_t key);
    void MoveVertically(int direction, uint16_t key);
    void SendToOwner(uint16_t type);
    bool AnswerPrefixApplies(uint16_t key, uint32_t word, bool shift);
    uint16_t ToolEvent(GuiTool* tool, uint16_t code);
    void DeleteStep(int direction, uint16_t key, bool notify);
    // After a delete, cut, paste or template: the editing tool, or the drop
    // tool without the caret when the editor is not focused.
    void ResetToolAfterEdit();
    // Takes the shown selection out of the tree; the cursor goes to its start.
    void RemoveSelection();
    // Inserts a detached box as a paste does (grid or whole box).
    void PasteDetached(RefHandle box, MthGridBox* target);
    void FinishPaste();
    RefHandle TextRunOfClip(const OsClipData& clip);
    // Outside data (clipboard, another editor) passes the tree check and the
    // limits before anything changes.
    bool AcceptsOutside(const RefHandle& box);
    // Pastes outside data; when a limit undoes it, the undo state from
    // before comes back too, so the editor is exactly as it was.
    bool PasteOutside(const RefHandle& box);
    std::unique_ptr<OsClipData> SelectionClip() const;
    void SetFontToggle(int toggle) {
        flags2_ = uint8_t((flags2_ & ~MthEditorFlag2::kFontToggleMask) | ((toggle & 3) << 3));
    }

    MthEditorSnapshot snapshot_;
    uint8_t flags1_ = 0;
    uint8_t flags2_ = 0;
    uint8_t caretShown_ = 0;
    uint8_t selectionShown_ = 0;
    int16_t boxLimit_ = -1;
    int16_t textLimit_ = -1;
    int32_t wrapWidth_ = 0;
    // The last paste broke a limit and was undone.
    bool pasteUndone_ = false;
    RefHandle root_;
    MthCursorPos cursor_;
    MthCursorPos anchor_;
    MthRange selection_;
    GuiSegment caretLine_;
    GuiContainerMathView view_{*this};
};

// The cursor and selection of an editor as pre-order box indexes, so that
// they survive a rebuild of its tree.
class MthEditorViewState {
public:
    // The state of the editor; no editor is kept when it has no focus.
    static MthEditorViewState Capture(MthEditor& editor);
    virtual ~MthEditorViewState() = default;
    // On a focused editor: the cursor (and a shown selection) go back to the
    // same boxes by index, offsets clamped to the boxes' lengths.
    virtual void Apply() const;
    virtual MthEditorViewState* Clone() const { return new MthEditorViewState(*this); }

    MthEditor* editor = nullptr;
    int32_t cursorIndex = -1;
    int16_t cursorOffset = 0;
    int32_t anchorIndex = -1;
    int16_t anchorOffset = 0;
    uint8_t selectionShown = 0;
    uint8_t fontToggle = 0;
};

// The view state as the context of a modal loop (message 51): restored into
// its editor, if that still exists, once the loop is over.
class MthEditorMemento : public GuiEditState {
public:
    explicit MthEditorMemento(const MthEditorViewState& state);
    void Restore() override;
    std::unique_ptr<GuiEditState> Clone() const override;
    const MthEditorViewState& State() const { return state_; }

private:
    MthEditorViewState state_;
    std::unique_ptr<GuiWatch> watch_;
};

// The editor's linear text as a string.
MbString MthEditGetText(const MthEditor& editor, bool withSelection);

}  // namespace tl
