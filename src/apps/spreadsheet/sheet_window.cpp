#include "apps/spreadsheet/sheet_window.h"

#include <algorithm>
#include <cstring>

#include "algebra/kernel/cas_variables.h"
#include "apps/spreadsheet/chart/chart_window.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_edit_bar.h"
#include "apps/spreadsheet/sheet_ref_keyboard.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_search_command.h"
#include "apps/spreadsheet/sheet_sort_command.h"
#include "apps/spreadsheet/sheet_bounds_commands.h"
#include "apps/spreadsheet/sheet_search_settings.h"
#include "apps/spreadsheet/sheet_window_command_table.h"
#include "apps/spreadsheet/sheet_window_dialogs.h"
#include "base/gui_rect_of.h"
#include "base/mb_string.h"
#include "base/mcs_store.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_messages.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

constexpr int kMsgCannotAdd = 1505;
constexpr int kMsgNotFoundInRange = 1606;
constexpr int kMsgInvalidSelection = 1463;

}  // namespace

void SheetResetAnswer() {
    std::uint8_t bits[16];
    McsGetChangeBits(bits);
    CasSetAnswerText("0");
    McsSetChangeBits(bits);
}

SheetWindow::SheetWindow(const GuiRect& rect, SheetDocument* document, OsApplication* app, bool ownsSheet)
    : OsAppView(rect, nullptr, nullptr, app), ownsSheet_(ownsSheet) {
    type_ = kWindowType;
    OsAppView::SetDocument(document != nullptr ? document : new SheetDocument(1, 1));
    if (ownsSheet_) {
        sheetName_ = kSheetOwnName;
        sheetFolder_ = kSheetOwnFolder;
        TakeOverLegacySheet();
    }
    Build();
}

SheetWindow* SheetWindow::SheetWindowOnVar(const GuiRect& rect, OsApplication* app, const char* folder,
                                           const char* name, bool ownsSheet) {
    auto* window = new SheetWindow(rect, nullptr, app, false);
    window->ownsSheet_ = ownsSheet;
    const bool named = folder != nullptr && *folder != 0 && name != nullptr && *name != 0;
    window->sheetFolder_ = named ? folder : kSheetOwnFolder;
    window->sheetName_ = named ? name : kSheetOwnName;
    window->LoadSheet();
    return window;
}

void SheetWindow::Build() {
    const GuiRect c = Client();
    bar_ = new SheetEditBar(GuiRectOf(c.left, c.bottom - kFirstEditBarHeight + 1, c.right, c.bottom), this);
    edit_ = bar_->Line();
    grid_ = new SheetGridView(GuiRectOf(c.left, c.top, c.right + 1, c.bottom - kFirstEditBarHeight - 1),
                              &Doc(), this);
    GuiObject::Add(grid_, false);
    GuiObject::Add(bar_, false);
    Resize(Frame());
    InvalidateClient();
    // A window on a named variable loads after its names are set.
    if (ownsSheet_ || !sheetName_.empty()) LoadSheet();
    else grid_->ReadOptions();
}

SheetWindow::~SheetWindow() {
    DropOwnUndo();
    search_.reset();
    SaveSheet();
    saved_ = true;
    if (grid_ != nullptr) {
        grid_->EndTool();
        grid_->WriteOptions();
    }
    // The sheet goes with the window, also one its creator supplied.
    SheetDocument& document = Doc();
    document.Reset();
    if (ChartSettings* chart = document.Chart()) chart->source.document = nullptr;
}

SheetDocument& SheetWindow::Doc() const {
    return *static_cast<SheetDocument*>(Document());
}

void SheetWindow::Resize(const GuiRect& frame) {
    OsAppView::Resize(frame);
    LayoutChildren();
}

void SheetWindow::LayoutChildren() {
    if (grid_ == nullptr || bar_ == nullptr) return;
    const GuiRect c = Client();
    bar_->Resize(GuiRectOf(c.left, c.bottom - kEditBarHeight + 1, c.right, c.bottom));
    grid_->Resize(GuiRectOf(c.left, c.top, c.right + 1, c.bottom - kEditBarHeight - 1));
}

GuiObject* SheetWindow::FocusTarget() {
    if (editing_ && edit_ != nullptr) return edit_;
    return grid_ != nullptr ? static_cast<GuiObject*>(grid_) : OsAppView::FocusTarget();
}

void SheetWindow::SetDocument(StoredCollection* document) {
    auto* incoming = static_cast<SheetDocument*>(document);
    if (Document() != nullptr && grid_ != nullptr) {
        CloseDialogs();
        if (ChartSettings* chart = Doc().Chart()) chart->source.document = nullptr;
    }
    OsAppView::SetDocument(document);
    if (grid_ != nullptr && incoming != nullptr) grid_->AttachDocument(incoming);
}

// ---- editing ----------------------------------------------------------------

void SheetWindow::FocusGrid() {
    if (grid_ != nullptr && grid_->IsShown()) GuiSetFocus(grid_);
}

void SheetWindow::ShowCellInEditLine() {
    if (edit_ == nullptr || grid_ == nullptr) return;
    const SheetCellRef at = parked_ ? parkedCell_ : grid_->CurrentCell();
    const SheetCell* cell = Doc().CellAt(at.AbsRow(), at.AbsColumn());
    const std::string text = cell != nullptr ? cell->EditText() : std::string();
    edit_->SetText(text.c_str());
    if (edit_->IsShown()) {
        edit_->InvalidateClient();
        edit_->Draw();
    }
}

void SheetWindow::SetEditMenus(bool enabled) {
    // The commands that make no sense while a cell is edited.
    for (const SheetCommandRow& row : kSheetCommands)
        if ((row.flags & GuiCommandFlag::kOffWhileEditing) != 0) SetMenuItemState(row.command, enabled);
}

void SheetWindow::EnterEditMode() {
    if (editing_) return;
    SetEditMenus(false);
    editing_ = true;
    parked_ = false;
    if (bar_ != nullptr) bar_->SetButtonsEnabled(true);
    if (SheetRefKeyboardPane* pane = KeyboardPane()) pane->ShowKeyboard();
}

void SheetWindow::LeaveEditMode() {
    if (!editing_) return;
    editing_ = false;
    SetEditMenus(true);
    if (bar_ != nullptr) bar_->SetButtonsEnabled(false);
    if (SheetRefKeyboardPane* pane = KeyboardPane()) pane->HideKeyboard();
    if (grid_ != nullptr && !grid_->IsDropping()) grid_->EnterSelectionMode();
}

OsAppToolPanel* SheetWindow::CreateIconPanel() {
    OsApplication* app = App();
    return new SheetRefKeyboardPane(app != nullptr ? app->IconAreaRect()
                                                   : GuiRect(0, 15, std::int16_t(OsLcdWidth() + 3), 30));
}

SheetRefKeyboardPane* SheetWindow::KeyboardPane() const {
    return dynamic_cast<SheetRefKeyboardPane*>(IconPanel());
}

GuiEditLineEx* SheetWindow::EditLine() const {
    return edit_;
}

void SheetWindow::BeginEditWithKey(GuiMessage& key) {
    if (edit_ == nullptr) return;
    EnterEditMode();
    edit_->SetText("");
    GuiSetFocus(edit_);
    GuiMessage copy = key;
    copy.target = edit_;
    copy.link = nullptr;
    edit_->Message(copy);
}

bool SheetWindow::CommitEdit(bool asked) {
    if (!editing_ && !(grid_ != nullptr && grid_->IsEditing())) return false;
    SheetDocument& document = Doc();
    const SheetCellRef at = grid_->CurrentCell();
    const int row = at.AbsRow();
    const int column = at.AbsColumn();
    SheetCell* existing = document.CellAt(row, column);
    MbString typed;
    edit_->TextString(typed);
    const std::string text = typed.Text() != nullptr ? typed.Text() : "";
    const std::string before = existing != nullptr ? existing->EditText() : std::string();
    const bool hadFocus = edit_->HasStatus(GuiStatus::kInFocusChain);
    if (OsCheckFreeMemory(kCommandMemory, 1, 0) && ((existing != nullptr && existing->IsFormula()) || text != before)) {
        SheetCell* cell = existing != nullptr ? static_cast<SheetCell*>(existing->Clone())
                                              : document.NewCellAt(SheetPackPosition(row, column));
        std::int32_t errorPos = 0;
        if (cell->SetFromText(text.c_str(), &errorPos, true, false) != 0) {
            delete cell;
            if (errorPos > 1) edit_->SetCursorChars(int(errorPos));
            edit_->InvalidateClient();
            edit_->Draw();
            return false;
        }
        if (document.TakeUndoSnapshot()) {
            document.PutCell(row, column, cell);
            document.SetNeedsRecalc(true);
            grid_->Refresh();
            document.AnnounceChange();
        } else {
            delete cell;
        }
    }
    LeaveEditMode();
    if (asked && hadFocus) {
        FocusGrid();
        RefreshStatus(true);
    }
    return true;
}

void SheetWindow::CancelEdit() {
    LeaveEditMode();
    FocusGrid();
    RefreshStatus(true);
}

void SheetWindow::ParkEdit() {
    MbString text;
    edit_->TextString(text);
    parkedText_ = text.Text() != nullptr ? text.Text() : "";
    parkedCaret_ = edit_->Cursor();
    parkedCell_ = grid_->CurrentCell();
    grid_->EndTool();
    LeaveEditMode();
    parked_ = true;
}

void SheetWindow::RestoreParkedEdit() {
    if (!parked_) return;
    grid_->SelectCell(parkedCell_);
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PurgeType(SheetGridMsg::kCurrentCellChanged);
    parked_ = false;
    GuiSetFocus(edit_);
    edit_->SetText(parkedText_.c_str());
    edit_->SetCursorChars(parkedCaret_);
    parkedText_.clear();
    EnterEditMode();
    if (edit_->IsShown()) edit_->Draw();
}

void SheetWindow::OnGridNotice(GuiMessage& m) {
    (void)m;
    RefreshStatus(false);
}

SheetRange SheetWindow::GetSelection() const {
    if (parked_) return SheetRange::Cell(parkedCell_);
    return grid_->SelectedRange();
}

// ---- state ------------------------------------------------------------------

void SheetWindow::Refresh() {
    if (editing_) {
        LeaveEditMode();
        FocusGrid();
        RefreshStatus(false);
    }
    LayoutChildren();
    InvalidateClient();
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PurgeType(OsMsg::kDocumentChanged);
    grid_->Refresh();
    RefreshStatus(true);
    RefreshStatisticsLinkUnlessChart();
}

void SheetWindow::RefreshStatus(bool forced) {
    if (grid_ == nullptr) return;
    const SheetRange selection = GetSelection();
    const bool differs = selection.row1 != statusRange_.row1 || selection.col1 != statusRange_.col1 ||
                         selection.row2 != statusRange_.row2 || selection.col2 != statusRange_.col2;
    if (differs || forced) {
        statusRange_ = selection;
        std::string text = selection.ToText();
        const SheetCellRef at = parked_ ? parkedCell_ : grid_->CurrentCell();
        const bool single = selection.FirstRow() == selection.LastRow() &&
                            selection.FirstColumn() == selection.LastColumn();
        if (single) {
            if (const SheetCell* cell = Doc().CellAt(at.AbsRow(), at.AbsColumn()))
                text += " " + cell->ValueText();
        }
        statusText_ = text;
        if (GuiBottomBar* bar = BottomBar()) {
            bar->SetFieldText(1, statusText_.c_str());
            if (bar->IsShown()) bar->Draw();
        }
    }
    if (!editing_) ShowCellInEditLine();
    RefreshTools();
    UpdateSeriesChecks();
}

void SheetWindow::UpdateSeriesChecks() {
    const bool rows = Doc().SeriesOrientation() != 0;
    SetMenuItemMark(SheetCmd::kRowSeries, rows);
    SetMenuItemMark(SheetCmd::kColumnSeries, !rows);
}

void SheetWindow::DropOwnUndo() {
    // The sheet's records point at a document and a window: they go with
    // them. Both kinds come only from sheet windows.
    OsApplication* app = App();
    OsClientHook* handler = app != nullptr ? app->InputHandlerObject() : nullptr;
    if (handler == nullptr) return;
    if (dynamic_cast<SheetUndoRecord*>(handler) != nullptr || dynamic_cast<ChartUndoRecord*>(handler) != nullptr)
        app->ClearInputHandler(handler);
}

void SheetWindow::ResetEditState() {
    DropOwnUndo();
    parked_ = false;
    parkedText_.clear();
    statusRange_ = SheetRange();
    LeaveEditMode();
    if (edit_ != nullptr) edit_->SetText("");
    if (grid_ != nullptr) {
        grid_->Reset();
        grid_->SelectCell(SheetCellRef::Make(1, 1));
    }
    CloseOther();
}

void SheetWindow::CloseDialogs() {
    ResetEditState();
    LeaveEditMode();
    if (SheetRefKeyboardPane* pane = KeyboardPane()) pane->HideKeyboard();
    if (grid_ != nullptr) grid_->Reset();
    FocusGrid();
}

void SheetWindow::CloseOther() {
    OsApplication* app = App();
    if (app == nullptr) return;
    OsAppView* other = app->OtherWindow(this);
    if (other == nullptr || other == this) return;
    const int32_t before = app->LayoutMode();
    app->CloseToOwner(other);
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) GuiRunModalLoop(queue);
    // Closing a hidden partner brings its owner into the other half: this
    // window had the whole area and keeps it.
    if (before == OsLayout::kFull && app->LayoutMode() == OsLayout::kSplit) {
        app->ActivateWindow(this);
        GuiSetFocus(this);
        app->Unsplit();
    }
    if (app->IsShown()) {
        app->InvalidateClient();
        app->Draw();
    }
}

// ---- commands ---------------------------------------------------------------

void SheetWindow::InsertRowsOrColumns(bool rows) {
    const SheetRange selection = grid_->SelectedRange();
    const bool whole = rows ? selection.IsWholeColumns() : selection.IsWholeRows();
    if (whole) {
        GuiMessage m;
        m.type = OsMsg::kErrorBox;
        m.data = kMsgCannotAdd;
        m.target = App();
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(m);
        return;
    }
    if (!Doc().TakeUndoSnapshot()) return;
    if (rows) Doc().InsertRows(selection);
    else Doc().InsertColumns(selection);
    grid_->Refresh();
    RefreshStatus(true);
}

void SheetWindow::DeleteRowsOrColumns(bool rows) {
    const SheetRange selection = grid_->SelectedRange();
    // Without a snapshot the rows go all the same, and the undo and the
    // clipboard that may refer to them go with them.
    if (!Doc().TakeUndoSnapshot()) OsCancelAppInput();
    if (rows) Doc().DeleteRows(selection);
    else Doc().DeleteColumns(selection);
    grid_->Refresh();
    RefreshStatus(true);
}

void SheetWindow::Search(bool again) {
    SheetSearchDialogCommand(*this, again);
}

bool SheetWindow::SearchFor(const std::string& text, bool again, const SheetSearchSettings* settings) {
    if (again && search_) {
        search_->SetContinue(true);
    } else {
        SheetRange range = settings ? settings->range : grid_->SelectedRange();
        if (range.FirstRow() == range.LastRow() && range.FirstColumn() == range.LastColumn())
            range = SheetRange::WholeSheet();
        SheetFindDataBounds(Doc(), range);
        search_ = std::make_unique<SearchCommand>(Doc(), range, SheetPackPosition(range.FirstRow(), range.FirstColumn()));
        if (settings) {
            search_->SetByColumns(settings->byColumns);
            search_->SetMatchCase(settings->matchCase);
            search_->SetEntireCell(settings->entireCell);
            search_->SetLookInValues(settings->inValues);
        }
        search_->Run(range);
        search_->SetContinue(false);
    }
    const std::uint32_t found = search_->FindNext(text);
    const int row = std::int16_t(SheetPackedRow(found));
    const int column = std::int16_t(SheetPackedColumn(found));
    if (row == -1 && column == -1) {
        OsMessageBox(OsMessageText(kOsErrorTitleMessageId), OsMessageText(kMsgNotFoundInRange),
                     false);
        return false;
    }
    grid_->SelectCell(SheetCellRef::Make(row, column));
    return true;
}

void SheetWindow::Sort(int order, const SheetRange& range, int keyColumn) {
    if (!Doc().TakeUndoSnapshot()) return;
    SortCommand command(Doc(), range, order == 1, keyColumn);
    command.Run(range);
    command.Execute();
    grid_->Redraw();
    Doc().AnnounceChange();
}

void SheetWindow::Recalculate() {
    Doc().MarkAllDirty();
    Doc().AnnounceChange();
}

// ---- charts -----------------------------------------------------------------

void SheetWindow::RegisterChartUndo(std::unique_ptr<ChartUndoRecord> record) {
    // Installed once the chart window is open again: the application runs a
    // record only from the window that was active when it came.
    ChartUndoRecord* held = record.release();
    held->OsSetInputHandlerToApp();
    OsApplication* app = App();
    if (app == nullptr || app->InputHandlerObject() != held) delete held;
}

void SheetWindow::MakeChart(int kind) {
    if (!OsCheckFreeMemory(kChartMemory, 1, 0)) return;
    SheetRange range = grid_->SelectedRange();
    const bool reduced = SheetFindDataBounds(Doc(), range);
    if (reduced && Doc().Chart() != nullptr) {
        OsMessageBox(OsMessageText(kOsErrorTitleMessageId), OsMessageText(kMsgInvalidSelection),
                     false);
        return;
    }
    auto record = std::make_unique<ChartUndoRecord>(*this);
    statsRange_ = range;
    auto* chart = new ChartSettings(ChartSource(&Doc(), range, Doc().SeriesOrientation()));
    chart->kind = kind;
    Doc().SetChart(chart);
    OpenChart(true);
    RegisterChartUndo(std::move(record));
}

void SheetWindow::OpenChart(bool replacing) {
    CloseOther();
    if (Doc().Chart() == nullptr) {
        InvalidateClient();
        Draw();
        return;
    }
    OsApplication* app = App();
    if (app == nullptr) return;
    // A replacing chart fits its axes to the data.
    if (ChartWindow* chart = ChartWindowFor(*this, OsLowerHalfRect(), app, replacing))
        app->ShowWindowInHalf(this, chart, true);
}

void SheetWindow::SetChart(ChartSettings* chart) {
    Doc().SetChart(chart);
    if (chart != nullptr) {
        OpenChart(false);
    } else {
        CloseOther();
        InvalidateClient();
        Draw();
    }
}

void SheetWindow::ApplyOrientation(int orientation) {
    Doc().SetSeriesOrientation(orientation);
    if (ChartSettings* chart = Doc().Chart()) chart->source.orientation = std::uint16_t(orientation);
    UpdateSeriesChecks();
}

void SheetWindow::SetSeriesOrientation(int orientation) {
    if (orientation == Doc().SeriesOrientation()) return;
    auto record = std::make_unique<ChartUndoRecord>(*this);
    ApplyOrientation(orientation);
    if (Doc().Chart() != nullptr) OpenChart(true);
    RegisterChartUndo(std::move(record));
}

void SheetWindow::RestoreChart(ChartSettings* settings, int orientation) {
    // Undo runs inside the record: registering another one here would
    // replace, and so delete, the record while it runs.
    if (orientation != Doc().SeriesOrientation()) ApplyOrientation(orientation);
    SetChart(settings);
    // The running record follows the reopened chart window, so that Redo
    // runs from it as Undo did.
    if (OsApplication* app = App()) {
        if (OsClientHook* record = app->TakeInputHandler()) app->SetInputHandler(record);
    }
}

}  // namespace tl
