// NfoWindow: the Notefolio application's window. It shows the rows of one
// notebook document (calculation pairs, text rows, link rows and strips) as
// its children in one scrolling column, and owns every change of that column:
// making rows within the limits, inserting, replacing and removing them with
// undo records, laying them out, evaluating calculation rows, splitting and
// joining rows, moving between rows, and the window's commands and menus.
#pragma once

#include <cstdint>
#include <functional>

#include "apps/notefolio/nfo_document.h"
#include "apps/notefolio/nfo_selection.h"
#include "apps/notefolio/nfo_setup_snapshot.h"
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
constexpr std::uint8_t kTakingScreen = 0x10;
}  // namespace NfoWindowFlag

// Commands of the window's menus and tool bar (each arrives as 16 x c + 136).
namespace NfoCmd {
constexpr std::uint16_t kNew = 1039;
constexpr std::uint16_t kOpen = 1040;
constexpr std::uint16_t kSave = 1041;
constexpr std::uint16_t kSaveAs = 1038;
constexpr std::uint16_t kReload = 2510;
// "New" as the application's own command.
constexpr std::uint16_t kNewFromApp = 1914;
constexpr std::uint16_t kUndoRedo = OsMsg::kActivateInputHandler;
constexpr std::uint16_t kCut = GuiEditCommand::kCut;
constexpr std::uint16_t kCopy = GuiEditCommand::kCopy;
constexpr std::uint16_t kPaste = GuiEditCommand::kPaste;
constexpr std::uint16_t kDeleteLine = GuiEditCommand::kDelete;
constexpr std::uint16_t kSelectAll = GuiEditCommand::kSelectAll;
constexpr std::uint16_t kClearAll = 1031;
constexpr std::uint16_t kClearAllVariables = 2401;
constexpr std::uint16_t kCalcRow = 2304;
constexpr std::uint16_t kTextRow = 2308;
constexpr std::uint16_t kGeometryLink = 2309;
constexpr std::uint16_t kAddStripHelp = 2511;
constexpr std::uint16_t kStripPicker = 2301;
constexpr std::uint16_t kExecute = 2303;
constexpr std::uint16_t kRun = 2415;
constexpr std::uint16_t kDecimalOff = 2614;
constexpr std::uint16_t kDecimalOn = 2615;
constexpr std::uint16_t kNotesStrip = 1951;
// The text style choice's values: plain text and the math font.
constexpr std::uint16_t kStyleText = 1035;
constexpr std::uint16_t kStyleMath = 1036;
constexpr std::uint16_t kStyleToggle = 1037;
// The row-kind choice's values ('R' and '[').
constexpr std::uint16_t kKindCalc = 82;
constexpr std::uint16_t kKindText = 91;
}  // namespace NfoCmd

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

// A strip submenu entry: its command and the window type it inserts.
struct NfoStripEntry {
    std::uint16_t command;
    std::uint16_t windowType;
    const char* text;
};
// The strip types of the full (20) or the reduced (12) variant, in display order.
const NfoStripEntry* NfoStripEntries(bool reduced, int* count);

bool NfoIsCalcRow(const GuiObject* row);
bool NfoIsResultRow(const GuiObject* row);
bool NfoIsInputRow(const GuiObject* row);
bool NfoIsTextRow(const GuiObject* row);
bool NfoIsLinkRow(const GuiObject* row);
bool NfoIsStripRow(const GuiObject* row);
// The row's editor (none for a strip).
MthEditor* NfoRowEditor(const GuiObject* row);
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
    std::uint16_t LastStripType() const { return lastStripType_; }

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

    // ---- making rows (none at the limits) ----
    MthLineField* NewCalcRow(const MbString& text, bool result);
    MthBracketField* NewTextRow(const MbString& text);
    MthEndField* NewLinkRow();
    MthBracketField* CopyAsTextRow(GuiObject* row);
    // `after` none: after the last row.
    GuiObject* NewRow(std::uint16_t kind, bool open, GuiObject* after);
    // With `first`, the new row goes before every row.
    GuiObject* NewRowAt(std::uint16_t kind, bool open, GuiObject* after, bool first);
    GuiRect NewRowRect() const;
    // The row limit and the free block a row needs; reports when asked.
    bool RowLimitsMet(bool report, bool mainMemory) const;

    // ---- changing the column ----
    void InsertRow(GuiObject* before, GuiObject* row);
    // `after` none: the new row goes first.
    void InsertRowAfter(GuiObject* after, GuiObject* row, bool layout, bool focus);
    void ReplaceRow(GuiObject* oldRow, GuiObject* newRow, bool undo);
    void RemoveRow(GuiObject* row, bool focusNext, bool keepRows, bool undo);
    void RemovePair(GuiObject* row, bool focusNext, bool undo);
    void DeleteRow(GuiObject* row);
    void UnlinkRow(GuiObject* row);
    void BeforeRowRemoved(GuiObject* row);
    bool EnsureRows();
    void EnsureTrailingRow();
    void AddRowChild(GuiObject* row, bool focus);
    // Rows taken back into the document by an undo record: after the anchor
    // (none: at the front), in order.
    void RestoreRows(const std::vector<GuiObject*>& rows, GuiObject* anchor);
    void TakeOutRows(const std::vector<GuiObject*>& rows);

    // ---- layout and scrolling ----
    void LayoutRows(bool scrollToCurrent, bool purge, int depth);
    static std::int32_t ContentHeight(const std::vector<GuiObject*>& rows);
    void ScrollToCurrent();
    // One line up (negative direction) or down through the vertical scroll
    // bar; true when the column moved.
    bool ScrollByLine(int direction);
    void FocusRow(GuiObject* row, bool scroll);
    bool FocusIfActive(MthEditor* editor);

    // ---- undo groups ----
    void BeginUndoGroup();
    void AddUndoRecord(OsClientHook* record);
    void EndUndoGroup();
    void DropUndo();
    NfoUndoGroup* OpenGroup() const { return group_; }

    // ---- row editing ----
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
    void DocumentChanged() override { RefitLinkRows(); }
    bool MoveToNeighbour(bool upward);
    bool MoveToNeighbourEnd(bool backward);
    void MoveByPage(int numerator, int denominator);
    void SelectAll();
    bool IsEmpty() const;
    // Every calculation row of the selection takes the display mode (1
    // exact, 2 decimal); the changed pairs are evaluated again.
    void ApplyDisplayMode(int mode);
    // Where pasted rows go: the row after which they belong (none: first).
    GuiObject* PasteInsertionPoint();

    // ---- the clipboard ----
    // Copies of the rows (only the covered part of a partly covered row) in a
    // detached document; none when a copy cannot be made.
    NfoDocument* CopyRows(const std::vector<NfoRowSpan>& spans);
    // Pastes the first of the clipboard's rows, box with line breaks or text
    // with line breaks, once; anything else goes to the current row's editor
    // (a lone picture becomes a Picture strip).
    uint16_t Paste(GuiMessage& message);
    uint16_t ForwardToCurrentEditor(GuiMessage& message);
    // Each inserts after `after`; false when the row limit or memory stopped
    // it early (the rows made so far stay).
    bool InsertRowsFrom(const NfoDocument& rows, GuiObject* after);
    using OsAppView::PasteText;
    bool PasteText(const MbString& text, GuiObject* after);
    bool PasteBox(const RefHandle& box, GuiObject* after);
    void FinishPaste(GuiObject* last);
    // The page as Rich Text: calculation rows as math, text rows as text,
    // strips as their picture (or "<Container>" and the title), link rows as
    // geometry links.
    bool WriteRtf(OsRtfWriter& writer) override;
    // A text row a paragraph to each of its lines.
    void WriteTextRowRtf(OsRtfWriter& writer, MthBracketField& row);

    // ---- commands ----
    bool InsertStripCommand(std::uint16_t signal);
    void UpdateMenus(MthEditor* editor);
    // The text style choice follows the editor's selection: pressed with the
    // pair of styles while a text row has one, else one neutral picture.
    void UpdateStyleChoice(MthEditor* editor);
    // The current text row's selection (or the style typed next) toggles
    // between the text and the math font.
    void ToggleTextStyle();
    GuiChoiceButton* StyleChoice() const { return styleChoice_; }
    GuiIconButton* StripPicker() const { return stripPicker_; }
    // The picker shows the type last inserted as a strip.
    void SelectLastStripType();
    void RefreshMenus();
    std::uint16_t DecimalToggleValue() const { return decimalValue_; }
    GuiChoiceButton* DecimalToggle() const { return decimalToggle_; }
    GuiChoiceButton* RowKindChoice() const { return rowKindChoice_; }
    std::uint16_t RowKindValue() const { return rowKindValue_; }
    int CaptureSetup();
    int ApplySetup();
    void ResetDocument();
    void MarkModified();

    // ---- documents and files ----
    // Writes the open document (to a variable in two passes, with the meter
    // counting both); clears modified when written.
    void WriteToStream(DataOutStream& out, bool toVariable);
    // Replaces the open document by the stream's; a missing target shows
    // "Not Found", a bad one leaves a fresh document.
    void ReadFromStream(DataInStream& in);
    // Mode 0 open, 1 save, 2 save as.
    void FileDialog(int mode);
    // Button 1002 opens, 1006 saves as; 0, 21 for a missing file, or the
    // stream's code. A failure keeps the document's name and folder, but for
    // the quiet open of a missing file, which takes the requested ones.
    std::int32_t OpenOrSaveFile(const char* folder, const char* name, std::uint16_t button, bool quiet);
    std::int32_t SaveAs(const char* name, const char* folder);
    void Reload();
    void NewFile();
    // Empties the column (deleting the rows or only unlinking them).
    void ClearAll(bool deleteRows);
    // Shows the rows of a document just read.
    void AdoptRows();
    void SetDocumentName(const char* folder, const char* name);
    // The locked flag follows the document file's lock; the status bar shows it.
    void RefreshLockState();
    bool ConfirmClear();
    void ShowProgress();
    void CloseProgress();
    bool ProgressShown() const { return progressShown_; }
    // The notebook kept for the next start: in the storage file "Notefolio
    // Save.NFX" of "main.NFQ", or in the variable "NofoSave" of "@REV2"; 0
    // or the stream's code (nothing is written while it is kept already).
    std::int32_t SaveState(bool toFile);
    // Reads the kept notebook (or the file the desktop handed over); true
    // when one was found and read. A kept variable that cannot be read is
    // kept and its error shown.
    bool LoadState(bool fromFile);
    // The first loop start: the kept notebook comes back.
    void Start();
    // Asks once per read document whether to convert it when it carried data
    // of the older format; Yes queues the conversion.
    void AskConversion();
    // Opens and closes every strip once under the progress display, so that
    // each strip's data is taken over in the present form; writes nothing.
    void ConvertOldFormat();

    // ---- strips ----
    // The open button of a strip: opens it below (another open strip closes
    // first); the open strip's button closes it when both halves show, else
    // shows its window again. 0 or the strip data's error.
    int OpenStrip(NfoStripRow* strip);
    // The open strip stores its data and its button is released; 0 or the
    // store's error.
    int CloseStrip();
    // CloseStrip, with the lower half given back to the notebook afterwards.
    int CloseStripPosting();
    // A strip whose window is gone is closed.
    void CheckStripLayout();
    // The strip's window is sent 44 (closing) or 45 (store now), then its
    // data and the set-up are taken into the notebook.
    int StoreOpenStrip(bool closing);
    // The notebook alone on the screen.
    void TakeWholeScreen();
    // The strip's note in the other half (a note window, type 240).
    int ShowNote(NfoStripRow* strip);
    // A document sent over by the open strip's window (message 3914) becomes
    // the strip's data; a sender other than that window is ignored.
    void TakeStripDocument(GuiObject* sender);
    NfoStripRow* OpenStripRow() const { return openStrip_; }

    NfoSelectionTool& Selection() { return selection_; }

private:
    friend class NfoSelectionTool;
    // Selection-mode handling of a message; true when handled.
    bool SelectionMessage(GuiMessage& message, uint16_t* answer);
    friend GuiObject* NfoDuplicateRow(GuiObject* row, bool registered, std::int32_t bytes);
    static bool CheckFree(std::int32_t bytes, bool report);
    void FocusOnly(GuiObject* row);
    static GuiObject* MakeTextRowAt(const GuiRect& rect, const RefHandle& box);
    static MthLineField* MakeCalcRowAt(const GuiRect& rect, const RefHandle& box);
    void QueueRedraw();
    bool PurgeQueued(std::uint16_t type);
    bool ResizeIfScrollBarsChanged();
    void LeaveWorkspace();
    void ShowLockedFlag();
    uint16_t HandleKey(GuiMessage& message) override;
    void ToggleDecimal();

    NfoDocument* document_;
    ObjRef documentRef_;
    NfoSetupSnapshot windowSnapshot_;
    NfoUndoGroup* group_ = nullptr;
    NfoSelectionTool selection_{*this};
    std::int32_t contentHeight_ = 0;
    std::uint16_t lastStripType_ = 0;
    std::uint16_t decimalValue_ = NfoCmd::kDecimalOn;
    std::uint16_t rowKindValue_ = '[';
    std::uint8_t flags_ = 0;
    bool progressShown_ = false;
    GuiChoiceButton* decimalToggle_ = nullptr;
    GuiChoiceButton* rowKindChoice_ = nullptr;
    GuiChoiceButton* styleChoice_ = nullptr;
    GuiIconButton* stripPicker_ = nullptr;
    NfoStripRow* openStrip_ = nullptr;
    // The open strip's data while its window works on it.
    ObjRef stripData_;
};

// The tool bar's picture of a control value (2615, 2614, 2415, 82, 91).
const GuiBitmap* NfoToolPicture(std::uint16_t value);

// Registers the Notefolio window maker (window type 201).
void NfoRegisterServices();

}  // namespace tl
