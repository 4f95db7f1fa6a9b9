// The Spreadsheet window's message handler and its menus.
#include "algebra/kernel/cas_modes.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_edit_bar.h"
#include "apps/spreadsheet/sheet_format_commands.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_tool_pictures.h"
#include "apps/spreadsheet/sheet_window.h"
#include "apps/spreadsheet/sheet_window_dialogs.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_choice_button.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "os/os_application.h"
#include "os/os_screen_halves.h"
#include "os/os_status.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr std::uint16_t kSep = GuiMenuFlag::kSeparator;
constexpr std::uint16_t kRadio = GuiMenuFlag::kEnabled | GuiMenuFlag::kSelect;
constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};
constexpr GuiMenuEntry kSeparator{"", -1, 0, kSep, nullptr};

// Menus list their entries bottom first.
const GuiMenuEntry kFileMenu[] = {
    {"Recalculate", 1639, 2639, kOn, nullptr},
    kSeparator,
    {"Export", 1615, 2638, kOn, nullptr},
    {"Import", 1613, 2636, kOn, nullptr},
    kSeparator,
    {"Save", 1194, 1041, kOn, nullptr},
    {"Open", 143, 1040, kOn, nullptr},
    {"New", 137, 1039, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kInsertMenu[] = {
    {"Columns", 1460, 2602, kOn, nullptr},
    {"Rows", 1459, 2601, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kDeleteMenu[] = {
    {"Cells", 1461, 1029, kOn, nullptr},
    {"Columns", 1460, 2604, kOn, nullptr},
    {"Rows", 1459, 2603, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kEditMenu[] = {
    {"Clear All", 48, 1031, kOn, nullptr},
    kSeparator,
    {"Search Again", 1599, 2622, kOn, nullptr},
    {"Search", 146, 2621, kOn, nullptr},
    {"Sort", 1607, 2635, kOn, nullptr},
    kSeparator,
    {"Options", 1430, 2627, kOn, nullptr},
    {"AutoFit Selection", 1428, 2625, kOn, nullptr},
    {"Column Width", 1427, 2624, kOn, nullptr},
    {"Number Format", 1426, 2623, kOn, nullptr},
    kSeparator,
    {"Cell Viewer", 1421, 2630, kOn, nullptr},
    {"Goto Cell", 1420, 2609, kOn, nullptr},
    {"Select Range", 1419, 2608, kOn, nullptr},
    {"Fill Range", 1418, 2607, kOn, nullptr},
    {"Fill Sequence", 1417, 2606, kOn, nullptr},
    kSeparator,
    {"Delete", 123, 0, kOn, kDeleteMenu},
    {"Insert", 754, 0, kOn, kInsertMenu},
    kSeparator,
    kGuiMenuSelectAll,
    kGuiMenuPaste,
    kGuiMenuCopy,
    kGuiMenuCut,
    kSeparator,
    {"Undo", 42, SheetCmd::kUndoRedo, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kLineMenu[] = {
    {"100% Stacked", 1468, 2259, kOn, nullptr},
    {"Stacked", 1469, 2258, kOn, nullptr},
    {"Clustered", 1470, 2257, kOn, nullptr},
    kEnd,
};
const GuiMenuEntry kColumnMenu[] = {
    {"100% Stacked", 1468, 2262, kOn, nullptr},
    {"Stacked", 1469, 2261, kOn, nullptr},
    {"Clustered", 1470, 2260, kOn, nullptr},
    kEnd,
};
const GuiMenuEntry kBarMenu[] = {
    {"100% Stacked", 1468, 2265, kOn, nullptr},
    {"Stacked", 1469, 2264, kOn, nullptr},
    {"Clustered", 1470, 2263, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kGraphMenu[] = {
    {"Column Series", 1492, SheetCmd::kColumnSeries, kRadio | GuiMenuFlag::kSelected, nullptr},
    {"Row Series", 1491, SheetCmd::kRowSeries, kRadio, nullptr},
    kSeparator,
    {"Box Whisker", 1632, 2266, kOn, nullptr},
    {"Histogram", 633, 2267, kOn, nullptr},
    {"Scatter", 630, 2255, kOn, nullptr},
    {"Pie", 1474, 2256, kOn, nullptr},
    {"Bar", 1473, 0, kOn, kBarMenu},
    {"Column", 566, 0, kOn, kColumnMenu},
    {"Line", 698, 0, kOn, kLineMenu},
    kEnd,
};

const GuiMenuEntry kRegressionMenu[] = {
    {"Logistic Reg", 555, 1324, kOn, nullptr},
    {"Sinusoidal Reg", 554, 1323, kOn, nullptr},
    {"Power Reg", 553, 1322, kOn, nullptr},
    {"abExponential Reg", 552, 1321, kOn, nullptr},
    {"Exponential Reg", 551, 1320, kOn, nullptr},
    {"Logarithmic Reg", 550, 1319, kOn, nullptr},
    {"Quartic Reg", 549, 1318, kOn, nullptr},
    {"Cubic Reg", 548, 1317, kOn, nullptr},
    {"Quadratic Reg", 547, 1316, kOn, nullptr},
    {"MedMed Line", 546, 1315, kOn, nullptr},
    {"Linear Reg", 545, 1314, kOn, nullptr},
    kEnd,
};

// The handheld's subscript one and three, and its delta.
#define SHEET_Q1 "Q\xEE\x80\x81"
#define SHEET_Q3 "Q\xEE\x80\x83"
#define SHEET_DELTA_LIST "\xCE\x94list"

const GuiMenuEntry kCellCalcMenu[] = {
    {"cellIf", -1, 304, kOn, nullptr},
    {"count", -1, 303, kOn, nullptr},
    {"col", -1, 301, kOn, nullptr},
    {"row", -1, 302, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kListCalcMenu[] = {
    {"sumSeq", -1, 351, kOn, nullptr},
    {"sequence", -1, 352, kOn, nullptr},
    kSeparator,
    {"polyEval", -1, 353, kOn, nullptr},
    {"percent", -1, 354, kOn, nullptr},
    {SHEET_DELTA_LIST, -1, 359, kOn, nullptr},
    {"cuml", -1, 360, kOn, nullptr},
    {"prod", -1, 361, kOn, nullptr},
    {"sum", -1, 362, kOn, nullptr},
    kSeparator,
    {"max", -1, 366, kOn, nullptr},
    {"min", -1, 367, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kCalcMenu[] = {
    {"List-Calculation", 1249, 0, kOn, kListCalcMenu},
    {"Cell-Calculation", 2244, 0, kOn, kCellCalcMenu},
    kSeparator,
    {"variance", -1, 357, kOn, nullptr},
    {"stdDev", -1, 358, kOn, nullptr},
    kSeparator,
    {"percentile", -1, 414, kOn, nullptr},
    {SHEET_Q3, -1, 355, kOn, nullptr},
    {SHEET_Q1, -1, 356, kOn, nullptr},
    {"mode", -1, 363, kOn, nullptr},
    {"median", -1, 364, kOn, nullptr},
    {"mean", -1, 365, kOn, nullptr},
    kSeparator,
    {"DispStat", 569, 1300, kOn, nullptr},
    {"Inv. Distribution", 2239, 3211, kOn, nullptr},
    {"Distribution", 1994, 3202, kOn, nullptr},
    {"Interval", 1993, 3201, kOn, nullptr},
    {"Test", 1991, 3200, kOn, nullptr},
    kSeparator,
    {"Regressions", 2240, 0, kOn, kRegressionMenu},
    {"Two-Variable", 544, 1312, kOn, nullptr},
    {"One-Variable", 543, 1313, kOn, nullptr},
    kEnd,
};

// Without symbolic commands: no regressions and the statistics functions
// moved into the list calculations.
const GuiMenuEntry kPlainListCalcMenu[] = {
    {"polyEval", -1, 353, kOn, nullptr},
    {"percent", -1, 354, kOn, nullptr},
    {SHEET_DELTA_LIST, -1, 359, kOn, nullptr},
    {"cuml", -1, 360, kOn, nullptr},
    {"prod", -1, 361, kOn, nullptr},
    {"sum", -1, 362, kOn, nullptr},
    {"dim", -1, 368, kOn, nullptr},
    {"variance", -1, 357, kOn, nullptr},
    {"stdDev", -1, 358, kOn, nullptr},
    {"percentile", -1, 414, kOn, nullptr},
    {SHEET_Q3, -1, 355, kOn, nullptr},
    {SHEET_Q1, -1, 356, kOn, nullptr},
    {"mode", -1, 363, kOn, nullptr},
    {"median", -1, 364, kOn, nullptr},
    {"mean", -1, 365, kOn, nullptr},
    {"max", -1, 366, kOn, nullptr},
    {"min", -1, 367, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kPlainCalcMenu[] = {
    {"List-Calculation", 1249, 0, kOn, kPlainListCalcMenu},
    kSeparator,
    {"cellIf", -1, 304, kOn, nullptr},
    {"count", -1, 303, kOn, nullptr},
    {"col", -1, 301, kOn, nullptr},
    {"row", -1, 302, kOn, nullptr},
    kSeparator,
    {"DispStat", 569, 1300, kOn, nullptr},
    {"Inv. Distribution", 2239, 3211, kOn, nullptr},
    {"Distribution", 1994, 3202, kOn, nullptr},
    {"Interval", 1993, 3201, kOn, nullptr},
    {"Test", 1991, 3200, kOn, nullptr},
    kSeparator,
    {"Two-Variable", 544, 1312, kOn, nullptr},
    {"One-Variable", 543, 1313, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kMenus[] = {
    {"Calc", 116, kGuiMenuDeferredCommand, kOn, kCalcMenu},
    {"Graph", 19, kGuiMenuDeferredCommand, kOn, kGraphMenu},
    {"Edit", 41, kGuiMenuDeferredCommand, kOn, kEditMenu},
    {"File", 53, kGuiMenuDeferredCommand, kOn, kFileMenu},
    kEnd,
};

const GuiMenuEntry kPlainMenus[] = {
    {"Calc", 116, kGuiMenuDeferredCommand, kOn, kPlainCalcMenu},
    {"Graph", 19, kGuiMenuDeferredCommand, kOn, kGraphMenu},
    {"Edit", 41, kGuiMenuDeferredCommand, kOn, kEditMenu},
    {"File", 53, kGuiMenuDeferredCommand, kOn, kFileMenu},
    kEnd,
};

// The item of a menu tree whose command gives the signal.
const GuiMenuEntry* FindByCommand(const GuiMenuEntry* menu, std::uint16_t command) {
    for (const GuiMenuEntry* e = menu; e != nullptr && !e->IsTerminator(); ++e) {
        if (e->command == command && e->submenu == nullptr) return e;
        if (e->submenu != nullptr)
            if (const GuiMenuEntry* found = FindByCommand(e->submenu, command)) return found;
    }
    return nullptr;
}

// The Graph menu's commands and the chart kinds they make.
struct ChartCommand {
    std::uint16_t command;
    int kind;
};
constexpr ChartCommand kChartCommands[] = {
    {2255, 4}, {2256, 11}, {2257, 1}, {2258, 2},  {2259, 3},  {2260, 5},  {2261, 7},
    {2262, 8}, {2263, 6},  {2264, 9}, {2265, 10}, {2266, 13}, {2267, 14},
};

int ChartKindOf(std::uint16_t command) {
    for (const ChartCommand& c : kChartCommands)
        if (c.command == command) return c.kind;
    return 0;
}

constexpr std::uint16_t kFunctionSignalFirst = 4936;
constexpr std::uint16_t kFunctionSignalLast = 7784;

}  // namespace

const GuiMenuEntry* SheetWindow::MenuDescription() {
    return CasNoSymbolicMode() ? kPlainMenus : kMenus;
}

namespace {

// The tool bar's tables, made on first use (their pictures are looked up).
const GuiChoice* Choices(std::uint16_t first, std::uint16_t second) {
    static const GuiChoice decimal[] = {{SheetToolPicture(2614), 2614}, {SheetToolPicture(2615), 2615}, {nullptr, 0}};
    static const GuiChoice font[] = {{SheetToolPicture(1036), 1036}, {SheetToolPicture(1035), 1035}, {nullptr, 0}};
    static const GuiChoice entry[] = {{SheetToolPicture(2631), 2631}, {SheetToolPicture(2632), 2632}, {nullptr, 0}};
    (void)second;
    return first == 2614 ? decimal : first == 1036 ? font : entry;
}

const GuiIconChoice* AlignChoices() {
    static const GuiIconChoice table[] = {
        {SheetToolPicture(2617), 2617}, {SheetToolPicture(2618), 2618}, {SheetToolPicture(2619), 2619},
        {SheetToolPicture(2620), 2620}, {nullptr, SheetCmd::kAlignment},
    };
    return table;
}

const GuiIconChoice* ChartChoices() {
    static const GuiIconChoice table[] = {
        {SheetToolPicture(1), 1},   {SheetToolPicture(2), 2},   {SheetToolPicture(3), 3},   {SheetToolPicture(5), 5},
        {SheetToolPicture(7), 7},   {SheetToolPicture(8), 8},   {SheetToolPicture(6), 6},   {SheetToolPicture(9), 9},
        {SheetToolPicture(10), 10}, {SheetToolPicture(11), 11}, {SheetToolPicture(4), 4},   {SheetToolPicture(14), 14},
        {SheetToolPicture(13), 13}, {nullptr, SheetCmd::kChartKind},
    };
    return table;
}

const GuiIconChoice* PairChoices(std::uint16_t first, std::uint16_t second) {
    static const GuiIconChoice search[] = {{SheetToolPicture(2621), 2621}, {SheetToolPicture(2622), 2622}, {nullptr, 0}};
    static const GuiIconChoice sort[] = {{SheetToolPicture(2628), 2628}, {SheetToolPicture(2629), 2629}, {nullptr, 0}};
    (void)second;
    return first == 2621 ? search : sort;
}

// The chart-kind picker starts on Column Clustered, its fourth entry.
constexpr int kFirstChartIndex = 3;

}  // namespace

void SheetWindow::BarsBuilt() {
    tools_ = ToolBar{};
    if (OsAppToolPanel* panel = IconPanel()) {
        const GuiRect size = OsDefaultIconSize();
        const auto choice = [&](std::uint16_t first, std::uint16_t second) {
            auto* button = new GuiChoiceButton(size, Choices(first, second), GuiButtonStyle::kEnabled);
            panel->AppendAtRight(button, false);
            return button;
        };
        const auto picker = [&](const GuiIconChoice* table) {
            auto* button = new GuiIconButton(0, 0, table, 4, true, GuiButtonStyle::kEnabled);
            panel->AppendAtRight(button, false);
            return button;
        };
        const auto plain = [&](std::uint16_t command) {
            panel->AppendAtRight(new GuiBitmapButton(size, SheetToolPicture(command), command, GuiButtonStyle::kEnabled,
                                                     GuiType::kToolBarButton, true),
                                 false);
        };
        tools_.decimal = choice(2614, 2615);
        tools_.font = choice(1036, 1035);
        tools_.entry = choice(2631, 2632);
        tools_.align = picker(AlignChoices());
        plain(SheetCmd::kCellViewer);
        tools_.chart = picker(ChartChoices());
        tools_.chart->ClampIndex(kFirstChartIndex);
        plain(SheetCmd::kDeleteRows);
        plain(SheetCmd::kDeleteColumns);
        plain(SheetCmd::kInsertRows);
        plain(SheetCmd::kInsertColumns);
        tools_.search = picker(PairChoices(2621, 2622));
        tools_.sort = picker(PairChoices(2628, 2629));
    }
    RefreshStatus(true);
}

void SheetWindow::ReleaseBars() {
    tools_ = ToolBar{};
    OsAppView::ReleaseBars();
}

void SheetWindow::RefreshTools() {
    if (grid_ == nullptr) return;
    OsApplication* app = App();
    // The bar shows a sheet's cell only while a sheet window is active (or
    // while this one lends the bar on becoming active).
    if (app == nullptr || (app->ActiveWindow() != nullptr && app->ActiveWindow()->TypeCode() != kWindowType))
        return;
    const SheetCellRef at = parked_ ? parkedCell_ : grid_->CurrentCell();
    const SheetCellFormat* format = Doc().FormatAt(at.AbsRow(), at.AbsColumn());
    if (format == nullptr) return;
    const std::uint16_t alignments[] = {2617, 2618, 2620, 2619};
    if (tools_.align != nullptr) tools_.align->ClampIndex(tools_.align->FindIndex(alignments[format->Alignment() & 3]));
    if (tools_.font != nullptr) tools_.font->SelectValue(format->Font() == 28 ? 1036 : 1035);
    if (tools_.decimal != nullptr) tools_.decimal->SelectValue(format->Decimal() ? 2615 : 2614);
    if (tools_.entry != nullptr) tools_.entry->SelectValue(format->ExpressionEntry() ? 2631 : 2632);
    if (tools_.chart != nullptr && Doc().Chart() != nullptr) {
        const int index = tools_.chart->FindIndex(std::uint16_t(Doc().Chart()->kind));
        if (index >= 0) tools_.chart->ClampIndex(index);
    }
}

std::uint16_t SheetWindow::Message(GuiMessage& m) {
    // Function names of the Calc menu: the name and "(" go into the edit.
    if (m.type >= kFunctionSignalFirst && m.type <= kFunctionSignalLast && (m.type - 128) % 16 == 8) {
        const auto command = std::uint16_t((m.type - 128) / 16);
        if (const GuiMenuEntry* entry = FindByCommand(MenuDescription(), command)) {
            if (entry->messageId == -1 && entry->text != nullptr && Doc().TakeUndoSnapshot()) {
                const std::string text = std::string(entry->text) + "(";
                // From the grid the name starts a formula whose references
                // the pen then picks.
                if (grid_->IsEditing() || (!editing_ && grid_->HasStatus(GuiStatus::kInFocusChain))) {
                    grid_->PasteIntoEdit(text);
                    return 0;
                }
                if (!editing_) {
                    EnterEditMode();
                    edit_->SetText("");
                    GuiSetFocus(edit_);
                }
                edit_->InsertTextAt(text.c_str(), edit_->Cursor(), false);
                edit_->SetCursorChars(edit_->Cursor());
                bar_->Line()->EnterFunctionIfFormula();
                if (edit_->IsShown()) edit_->Draw();
            }
            return 0;
        }
    }
    switch (m.type) {
        case GuiMsg::kGainFocus:
            SheetResetAnswer();
            if (parked_) {
                GuiMessage restore;
                restore.type = GuiSignalType(SheetCmd::kRestoreEdit, 8);
                restore.target = this;
                if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(restore);
            } else {
                RefreshStatus(false);
            }
            return OsAppView::Message(m);
        case GuiMsg::kLoseFocus:
            if (editing_) ParkEdit();
            else if (grid_ != nullptr) grid_->EndTool();
            return OsAppView::Message(m);
        case GuiMsg::kCloseApplication: {
            const std::int32_t error = SaveSheet();
            OsSetPendingSaveError(std::uint32_t(error));
            if (error == 0) saved_ = true;
            return OsAppView::Message(m);
        }
        case GuiMsg::kPowerOff:
            SaveSheet();
            return OsAppView::Message(m);
        case SheetGridMsg::kCurrentCellChanged:
        case SheetGridMsg::kSelectionChanged:
            RefreshStatus(false);
            return 0;
        case GuiMsg::kDraggedClip:
            return 0;
        case OsMsg::kAfterLoop:
            // A default setup may have reset the stored options: the grid's
            // own are written back. Both setups can change how results read.
            if (m.data == OsSettingsCommand::kResetSetup) {
                grid_->ReloadOptions();
                CloseDialogs();
            } else if (m.data != OsSettingsCommand::kBasicFormat) {
                return OsAppView::Message(m);
            }
            Recalculate();
            return 0;
        case GuiMsg::kCut:
        case GuiMsg::kCopy:
            if (editing_) break;
            CutOrCopy(m.type == GuiMsg::kCut);
            return 0;
        case GuiMsg::kPaste:
            if (editing_ && !grid_->IsEditing()) break;
            Paste();
            return 0;
        case kEditEnterSignal:
            if (CommitEdit(true)) grid_->MoveAfterEnter();
            return 0;
        case kAcceptSignal:
            CommitEdit(true);
            RefreshStatus(true);
            return 0;
        case kCancelSignal:
            CancelEdit();
            return 0;
        default:
            break;
    }
    if (m.type >= 128 && (m.type - 128) % 16 == 8) {
        const auto command = std::uint16_t((m.type - 128) / 16);
        if (Command(command, m)) return 0;
    }
    return OsAppView::Message(m);
}

bool SheetWindow::Command(std::uint16_t command, GuiMessage& m) {
    if (SheetWindowDialogCommand(*this, command)) return true;
    if (const int kind = ChartKindOf(command)) {
        MakeChart(kind);
        return true;
    }
    switch (command) {
        // With the edit line focused, the line cuts, copies and pastes.
        case SheetCmd::kCut:
        case SheetCmd::kCopy:
            if (editing_) return false;
            CutOrCopy(command == SheetCmd::kCut);
            return true;
        case SheetCmd::kPaste:
            if (editing_ && !grid_->IsEditing()) return false;
            Paste();
            return true;
        case SheetCmd::kCellViewer:
            ToggleCellViewer();
            return true;
        case SheetCmd::kDeleteCells:
            grid_->ClearContents();
            return true;
        case SheetCmd::kSelectAll:
            grid_->SelectAll();
            InvalidateClient();
            Draw();
            return true;
        case SheetCmd::kClearAll:
        case SheetCmd::kClearAllSystem:
            ClearAll();
            return true;
        case SheetCmd::kFontOff:
        case SheetCmd::kFontOn:
            grid_->SetFontBit(command == SheetCmd::kFontOn);
            return true;
        case SheetCmd::kFontToggle: {
            const bool on = tools_.font == nullptr || tools_.font->Id() != SheetCmd::kFontOn;
            if (tools_.font != nullptr) tools_.font->SelectValue(on ? SheetCmd::kFontOn : SheetCmd::kFontOff);
            grid_->SetFontBit(on);
            return true;
        }
        case SheetCmd::kFileBoth: FileCommand(2); return true;
        case SheetCmd::kOpen: FileCommand(0); return true;
        case SheetCmd::kSave: FileCommand(1); return true;
        case SheetCmd::kNew: NewSheet(); return true;
        case SheetCmd::kDefaultScreen:
            CloseDialogs();
            RefreshStatus(true);
            return true;
        case SheetCmd::kInsertRows: InsertRowsOrColumns(true); return true;
        case SheetCmd::kInsertColumns: InsertRowsOrColumns(false); return true;
        case SheetCmd::kDeleteRows: DeleteRowsOrColumns(true); return true;
        case SheetCmd::kDeleteColumns: DeleteRowsOrColumns(false); return true;
        case SheetCmd::kDecimalOff:
        case SheetCmd::kDecimalOn:
            grid_->SetBit30(command == SheetCmd::kDecimalOn);
            RefreshStatus(true);
            return true;
        case SheetCmd::kAlignment: {
            const int values[] = {0, 1, 3, 2};
            const int index = int(m.Word0()) - SheetCmd::kAlignAuto;
            if (index >= 0 && index < 4) grid_->SetAlignment(values[index]);
            return true;
        }
        case SheetCmd::kAutoFit: {
            if (!Doc().TakeUndoSnapshot()) return true;
            SheetColumnWidthCommand fit(Doc());
            fit.AutoFit(grid_->SelectedRange());
            grid_->Layout();
            grid_->Redraw();
            return true;
        }
        case SheetCmd::kSortAscending:
        case SheetCmd::kSortDescending: {
            const SheetRange range = grid_->SelectedRange();
            Sort(command == SheetCmd::kSortAscending ? 1 : 0, range, range.FirstColumn());
            return true;
        }
        case SheetCmd::kEntryOn:
        case SheetCmd::kEntryOff:
            grid_->SetBit31(command == SheetCmd::kEntryOn);
            RefreshStatus(true);
            return true;
        case SheetCmd::kChartKind:
            statsRange_ = grid_->SelectedRange();
            MakeChart(int(m.Word0()));
            return true;
        case SheetCmd::kRestoreEdit:
            RestoreParkedEdit();
            return true;
        case SheetCmd::kRecalculate:
            Recalculate();
            return true;
        case SheetCmd::kRowSeries:
            SetSeriesOrientation(1);
            return true;
        case SheetCmd::kColumnSeries:
            SetSeriesOrientation(0);
            return true;
        case SheetCmd::kEditFocusIn:
            EnterEditMode();
            return true;
        case SheetCmd::kEditFocusOut:
            LeaveEditMode();
            return true;
        case SheetCmd::kSearch:
        case SheetCmd::kSearchAgain:
            Search(command == SheetCmd::kSearchAgain);
            return true;
        default:
            break;
    }
    if (command == 3200 || command == 3201 || command == 3202 || command == 3211) {
        OsOpenWindowOfType(std::int16_t(command), 0, 1);
        return true;
    }
    return false;
}

}  // namespace tl
