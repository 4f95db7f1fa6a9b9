// NfoWindow: the Notefolio application's window. It shows the rows of one
// notebook document (calculation pairs, text rows, link rows and strips) as
// its children in one scrolling column, and owns every change of that column:
// making rows within the limits, inserting, replacing and removing them with
// undo records, laying them out, evaluating calculation rows, splitting and
// joining rows, moving between rows, and the window's commands and menus.
#pragma once

#include <cstdint>
#include <functional>

#include "apps/notefolio/nfo_clipboard.h"
#include "apps/notefolio/nfo_column.h"
#include "apps/notefolio/nfo_commands.h"
#include "apps/notefolio/nfo_document.h"
#include "apps/notefolio/nfo_row_editing.h"
#include "apps/notefolio/nfo_files.h"
#include "apps/notefolio/nfo_selection.h"
#include "apps/notefolio/nfo_setup_snapshot.h"
#include "apps/notefolio/nfo_strips.h"
#include "apps/notefolio/nfo_undo_groups.h"
#include "base/mb_string.h"
#include "base/ref_counted.h"
#include "gui/gui_menu_table.h"
#include "os/os_app_view.h"

namespace tl {

class GuiChoiceButton;
class GuiIconButton;
struct GuiBitmap;
class MthEditor;
class MthLineField;
class MthBracketField;
class MthEndField;
class NfoStripRow;
class NfoUndoGroup;
class OsClientHook;
class DataInStream;
class DataOutStream;

inline constexpr std::uint8_t kNfoWindowType = 201;
// The notebook kept for the next start when the storage file cannot take it.
inline constexpr const char* kNfoKeptVariable = "NofoSave";
inline constexpr const char* kNfoKeptFolder = "@REV2";
inline constexpr int kNfoMaxRows = 1000;
// Free block a new row needs, and what an undo group needs.
inline constexpr std::int32_t kNfoRowFreeBytes = 22528;
// Free main memory some row makers need (more than this).
inline constexpr std::uint32_t kNfoMainMemoryFloor = 10239;
// The total height beyond which rows are parked left of the window.
inline constexpr int kNfoLayoutLimit = 32267;
inline constexpr int kNfoLayoutDepth = 10;
// The first free byte count below which a partly selected row is not copied.
inline constexpr std::int32_t kNfoRowCopyBytes = 7168;

namespace NfoWindowFlag {
constexpr std::uint8_t kModified = 0x01;
constexpr std::uint8_t kStoreCurrent = 0x02;
constexpr std::uint8_t kStarted = 0x04;
constexpr std::uint8_t kLocked = 0x08;
}  // namespace NfoWindowFlag

namespace NfoMsg {
constexpr std::uint16_t kTakeWholeScreen = 37096;
constexpr std::uint16_t kOpenStrip = 40136;
constexpr std::uint16_t kShowNote = 40328;
// The application's halves changed.
constexpr std::uint16_t kCheckStrips = 3882;
constexpr std::uint16_t kConvertOldFormat = 41736;
// Signals of the row editors' EXE: calculation rows (2201), text rows (2202).
constexpr std::uint16_t kExeCalc = 35352;
constexpr std::uint16_t kExeText = 35368;
}  // namespace NfoMsg

// Queues a message of the type for the target (none: nothing).
void NfoPost(GuiObject* target, std::uint16_t type);

bool NfoIsCalcRow(const GuiObject* row);
bool NfoIsResultRow(const GuiObject* row);
bool NfoIsInputRow(const GuiObject* row);
bool NfoIsTextRow(const GuiObject* row);
bool NfoIsLinkRow(const GuiObject* row);
bool NfoIsStripRow(const GuiObject* row);
// The row's editor (none for a strip).
MthEditor* NfoRowEditor(const GuiObject* row);
// The editor that takes the row's keys: the row's editor, or a strip's title.
MthEditor* NfoRowKeyEditor(const GuiObject* row);
// The first line of a box with line breaks taken off: line before the first
// break, rest after it (unset when there is no break). A box that is neither
// a row nor a text run is one line whole.
void NfoSplitFirstLine(const RefHandle& box, RefHandle& line, RefHandle& rest);
// A copy of a row of any kind, not part of any window; none when the given
// number of bytes is not free. A registered copy must have an editor (a
// strip's is its title's); its caret is hidden and nothing queued for it is
// kept.
GuiObject* NfoDuplicateRow(GuiObject* row, bool registered, std::int32_t bytes);

class NfoWindow : public OsAppView {
public:
    // Without a document a new one is made; the window then holds one empty
    // text row.
    NfoWindow(const GuiRect& rect, OsApplication* app, NfoDocument* document = nullptr);
    ~NfoWindow() override;

    uint16_t Message(GuiMessage& message) override { return HandleMessage(message); }
    uint16_t HandleMessage(GuiMessage& message);
    void Resize(const GuiRect& frame) override;
    void VerticalScrollRange(GuiScrollInfo& out) const override;
    const GuiMenuEntry* MenuDescription() override;
    // The tool bar: the decimal toggle, the run button and the row-kind choice.
    void BarsBuilt() override;
    void ReleaseBars() override;
    // The status bar: the set-up bar of the calculation modes, as Main's.
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar* bar) override;

    NfoDocument& Doc() const { return *document_; }
    std::uint8_t Flags() const { return flags_; }
    bool IsModified() const { return (flags_ & NfoWindowFlag::kModified) != 0; }
    bool IsLocked() const { return (flags_ & NfoWindowFlag::kLocked) != 0; }
    void SetLocked(bool on);
    NfoSetupSnapshot& WindowSnapshot() { return windowSnapshot_; }
    std::int32_t ContentHeightTotal() const { return contentHeight_; }
    // The commands, menus and tool bar.
    NfoCommands& Commands() { return commands_; }

    // ---- row access ----
    int RowCount() const { return document_->RowCount(); }
    // Calls the visitor for each row in order until it answers true; true
    // when it stopped the walk.
    bool WalkRows(const std::function<bool(GuiObject*)>& visit) const;
    GuiObject* FirstRow() const;
    GuiObject* LastRow() const;
    GuiObject* NextRow(const GuiObject* row) const;
    GuiObject* PreviousRow(const GuiObject* row) const;
    int IndexOf(const GuiObject* row) const;
    GuiObject* RowOfEditor(const GuiObject* object) const;
    // The last row whose top is at or above the y, else the first row.
    GuiObject* RowAt(GuiPoint point) const;
    GuiObject* FocusedRow() const;
    // Leaves selection mode first, the cursor at the selection's anchor.
    GuiObject* CurrentRow();
    // A result row's input row, an input row's result row; none otherwise.
    GuiObject* Partner(const GuiObject* row) const;
    // The end of a calculation pair: an input row's result row when it has
    // one, else the row.
    GuiObject* PairEnd(GuiObject* row) const;

    // ---- layout and scrolling ----
    void LayoutRows(bool scrollToCurrent, bool purge, int depth);
    static std::int32_t ContentHeight(const std::vector<GuiObject*>& rows);
    void ScrollToCurrent();
    // One line up (negative direction) or down through the vertical scroll
    // bar; true when the column moved.
    bool ScrollByLine(int direction);
    void FocusRow(GuiObject* row, bool scroll);
    bool FocusIfActive(MthEditor* editor);

    // ---- row editing ----
    void DocumentChanged() override { editing_.RefitLinkRows(); }
    bool IsEmpty() const;

    // The page as Rich Text, as the clipboard writes it.
    bool WriteRtf(OsRtfWriter& writer) override;

    // ---- commands ----
    int CaptureSetup();
    int ApplySetup();
    void MarkModified();


    // ---- collaborators ----
    NfoStrips& Strips() { return strips_; }
    NfoFiles& Files() { return files_; }
    NfoClipboard& Clipboard() { return clipboard_; }
    NfoUndoGroups& Undo() { return undo_; }
    NfoRowEditing& Editing() { return editing_; }
    NfoColumn& Column() { return column_; }
    NfoSelectionTool& Selection() { return selection_; }

private:
    friend class NfoSelectionTool;
    friend class NfoCommands;
    friend class NfoStrips;
    friend class NfoFiles;
    friend class NfoClipboard;
    friend class NfoUndoGroups;
    friend class NfoRowEditing;
    friend class NfoColumn;
    // Selection-mode handling of a message; true when handled.
    bool SelectionMessage(GuiMessage& message, uint16_t* answer);
    friend GuiObject* NfoDuplicateRow(GuiObject* row, bool registered, std::int32_t bytes);
    void FocusOnly(GuiObject* row);
    void QueueRedraw();
    bool PurgeQueued(std::uint16_t type);
    bool ResizeIfScrollBarsChanged();
    void LeaveWorkspace();
    uint16_t HandleKey(GuiMessage& message) override;

    NfoDocument* document_;
    ObjRef documentRef_;
    NfoSetupSnapshot windowSnapshot_;
    NfoUndoGroups undo_{*this};
    NfoSelectionTool selection_{*this};
    std::int32_t contentHeight_ = 0;
    std::uint8_t flags_ = 0;
    NfoCommands commands_{*this};
    NfoStrips strips_{*this};
    NfoFiles files_{*this};
    NfoClipboard clipboard_{*this};
    NfoRowEditing editing_{*this};
    NfoColumn column_{*this};
};

// Runs the body inside one undo group of the window.
template <typename Body>
void NfoInUndoGroup(NfoWindow& window, Body body) {
    window.Undo().BeginUndoGroup();
    body();
    window.Undo().EndUndoGroup();
}

// The tool bar's picture of a control value (2615, 2614, 2415, 82, 91).
const GuiBitmap* NfoToolPicture(std::uint16_t value);

// Registers the Notefolio window maker (window type 201).
void NfoRegisterServices();

}  // namespace tl
