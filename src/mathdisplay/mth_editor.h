// MthEditor: the widget that holds one 2D math tree, a cursor and an anchor in
// it, the selection between them, two size limits and a one-step undo. Keys,
// pen and commands become box editing operations on its tree; each concern
// is a collaborator of its own (mth_editor_*.h, mth_font_toggle.h).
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
#include "mathdisplay/mth_editor_caret.h"
#include "mathdisplay/mth_editor_clipboard.h"
#include "mathdisplay/mth_editor_editing.h"
#include "mathdisplay/mth_editor_flags.h"
#include "mathdisplay/mth_editor_history.h"
#include "mathdisplay/mth_editor_keys.h"
#include "mathdisplay/mth_editor_layout.h"
#include "mathdisplay/mth_editor_memento.h"
#include "mathdisplay/mth_editor_notices.h"
#include "mathdisplay/mth_editor_pen.h"
#include "mathdisplay/mth_editor_snapshot.h"
#include "mathdisplay/mth_editor_tools.h"
#include "mathdisplay/mth_font_toggle.h"
#include "mathdisplay/mth_key_map.h"
#include "mathdisplay/mth_undo_stack.h"

namespace tl {

class DataOutStream;
class MthEditor;
class MthGridBox;
class MthTemplateBuilder;
class OsClipData;
struct GuiFont;

// The editor window: it wires its collaborators to the screen and its
// owner. The cursor model holds the tree, the cursor and the selection; each
// collaborator owns one concern and its state (the shown caret and
// selection, the layout, the edits, the clipboard, the undo and limits, the
// keys, the pen, the fonts and the messages to the owner).
class MthEditor : public GuiToolView, public OsClientHook {
public:
    static constexpr uint8_t kTypeCode = 'X';
    static constexpr uint16_t kInitialStyle = 256;
    // The laid-out size SetExpression refuses, and the size an edit may not reach.
    static constexpr int kMaxSetSize = 32766;
    static constexpr int kMaxEditSize = 32757;
    static constexpr uint16_t kScrollTimer = 2;
    static constexpr int32_t kScrollTicks = 9;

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
    int DisplayMode() const;
    // The clip object as a tree to paste; false when it gives none.
    virtual bool ConvertClipboard(const OsClipData* clip, RefHandle& out);
    virtual void NotifyChanged();

    // ---- messages, events and drawing ----
    uint16_t Message(GuiMessage& message) override;
    // Template commands arrive as signals.
    uint16_t HandleEvent(const GuiEvent& event) override;
    void Draw() override;
    // The application's input handler: undo.
    void Run() override { history_.Undo(); }
    bool KeepAlive() override { return true; }
    void Finish() override { history_.Stack().Clear(); }

    // ---- the editing tool's keys ----
    // The cursor one step; a step it cannot take sends the key (608 to 609,
    // 606, 607) to the owner, as does up or down over a shown selection.
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    // One deleting step to the left (key 8) or right (600): a shown selection
    // goes; text goes; a structure is selected by the first step and goes
    // with the second; an empty slot dissolves its structure. A step the
    // cursor cannot take sends the key to the owner.
    void Backspace();
    void DeleteForward();
    // What lies between a step's start and where it moved to (see
    // MthCursorModel::DeleteBetween), shown.
    void DeleteBetween(const MthCursorPos& moved, const MthCursorPos& start, int direction);

    // ---- collaborators ----
    MthEditorCaret& Caret() { return caret_; }
    const MthEditorCaret& Caret() const { return caret_; }
    MthEditorLayout& Layout() { return layout_; }
    const MthEditorLayout& Layout() const { return layout_; }
    MthEditorEditing& Editing() { return editing_; }
    MthEditorClipboard& Clipboard() { return clipboard_; }
    MthEditorHistory& History() { return history_; }
    const MthEditorHistory& History() const { return history_; }
    MthEditorKeys& Keys() { return keys_; }
    MthEditorPen& Pen() { return pen_; }
    const MthEditorPen& Pen() const { return pen_; }
    MthFontToggle& Fonts() { return fonts_; }
    MthEditorNotices& Notices() { return notices_; }

    // ---- state for owners and tests ----
    const MthCursorPos& Cursor() const { return model_.Cursor(); }
    const MthCursorPos& Anchor() const { return model_.Anchor(); }
    const MthRange& Selection() const { return model_.Selection(); }
    bool CaretShown() const { return model_.CaretShown(); }
    bool SelectionShown() const { return model_.SelectionShown(); }
    MthBox* Root() const { return model_.Root(); }
    // The editor's flags with those its collaborators keep (the pen's
    // scrolling, the caret's whole selection, the pending font toggle).
    uint8_t Flags1() const;
    uint8_t Flags2() const;
    void SetFlags2(uint8_t flags);
    bool IsReadOnly() const { return (flags1_ & MthEditorFlag1::kReadOnly) != 0; }
    // Has the focus: any tool but the drop tool is current.
    bool IsFocusedEditor() const;

private:
    MthCursorModel model_;
    uint8_t flags1_ = 0;
    uint8_t flags2_ = 0;
    MthEditorNotices notices_{*this, model_};
    MthFontToggle fonts_{*this, model_};
    MthEditorCaret caret_{*this, model_};
    MthEditorLayout layout_{*this, model_};
    MthEditorHistory history_;
    MthEditorEditing editing_{*this, model_};
    MthEditorClipboard clipboard_{*this, model_};
    MthEditorKeys keys_{*this, model_};
    MthEditorPen pen_{*this, model_};
};


// The editor's linear text as a string.
MbString MthEditGetText(const MthEditor& editor, bool withSelection);

}  // namespace tl
