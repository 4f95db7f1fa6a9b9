// The Spreadsheet window's message handler and its menus.
#include "algebra/kernel/cas_modes.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_edit_bar.h"
#include "apps/spreadsheet/sheet_format_commands.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_tool_pictures.h"
#include "apps/spreadsheet/sheet_window.h"
#include "apps/spreadsheet/sheet_window_command_table.h"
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
#include "gui/gui_text_ids.h"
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
namespace C = SheetCmd;
constexpr GuiMenuEntry Item(std::uint16_t command) {
    return SheetMenuItem(command);
}

const GuiMenuEntry kFileMenu[] = {
    Item(C::kRecalculate), kSeparator, Item(C::kExport), Item(C::kImport), kSeparator,
    Item(C::kSave),        Item(C::kOpen), Item(C::kNew), kEnd,
};

const GuiMenuEntry kInsertMenu[] = {Item(C::kInsertColumns), Item(C::kInsertRows), kEnd};

const GuiMenuEntry kDeleteMenu[] = {Item(C::kDeleteCells), Item(C::kDeleteColumns), Item(C::kDeleteRows), kEnd};

const GuiMenuEntry kEditMenu[] = {
    Item(C::kClearAll),
    kSeparator,
    Item(C::kSearchAgain),
    Item(C::kSearch),
    Item(C::kSort),
    kSeparator,
    Item(C::kOptions),
    Item(C::kAutoFit),
    Item(C::kColumnWidth),
    Item(C::kNumberFormat),
    kSeparator,
    Item(C::kCellViewer),
    Item(C::kGotoCell),
    Item(C::kSelectRange),
    Item(C::kFillRange),
    Item(C::kFillSequence),
    kSeparator,
    {"Delete", GuiText::kDelete, 0, kOn, kDeleteMenu},
    {"Insert", GuiText::kInsert, 0, kOn, kInsertMenu},
    kSeparator,
    Item(C::kSelectAll),
    Item(C::kPaste),
    Item(C::kCopy),
    Item(C::kCut),
    kSeparator,
    Item(C::kUndoRedo),
    kEnd,
};

const GuiMenuEntry kLineMenu[] = {Item(C::kLineFull), Item(C::kLineStacked), Item(C::kLineClustered), kEnd};
const GuiMenuEntry kColumnMenu[] = {Item(C::kColumnFull), Item(C::kColumnStacked), Item(C::kColumnClustered),
                                    kEnd};
const GuiMenuEntry kBarMenu[] = {Item(C::kBarFull), Item(C::kBarStacked), Item(C::kBarClustered), kEnd};

const GuiMenuEntry kGraphMenu[] = {
    SheetMenuItem(C::kColumnSeries, kRadio | GuiMenuFlag::kSelected),
    SheetMenuItem(C::kRowSeries, kRadio),
    kSeparator,
    Item(C::kChartBoxWhisker),
    Item(C::kChartHistogram),
    Item(C::kChartScatter),
    Item(C::kChartPie),
    {"Bar", GuiText::kBar, 0, kOn, kBarMenu},
    {"Column", GuiText::kColumn, 0, kOn, kColumnMenu},
    {"Line", GuiText::kLine, 0, kOn, kLineMenu},
    kEnd,
};

const GuiMenuEntry kRegressionMenu[] = {
    Item(C::kLogisticReg),     Item(C::kSinusoidalReg), Item(C::kPowerReg),     Item(C::kAbExponentialReg),
    Item(C::kExponentialReg),  Item(C::kLogarithmicReg), Item(C::kQuarticReg),  Item(C::kCubicReg),
    Item(C::kQuadraticReg),    Item(C::kMedMedLine),     Item(C::kLinearReg),   kEnd,
};

const GuiMenuEntry kCellCalcMenu[] = {Item(C::kFnCellIf), Item(C::kFnCount), Item(C::kFnCol), Item(C::kFnRow),
                                      kEnd};

const GuiMenuEntry kListCalcMenu[] = {
    Item(C::kFnSumSeq), Item(C::kFnSequence), kSeparator,    Item(C::kFnPolyEval), Item(C::kFnPercent),
    Item(C::kFnDeltaList), Item(C::kFnCuml),  Item(C::kFnProd), Item(C::kFnSum),   kSeparator,
    Item(C::kFnMax),    Item(C::kFnMin),      kEnd,
};

const GuiMenuEntry kCalcMenu[] = {
    {"List-Calculation", GuiText::kListCalculation, 0, kOn, kListCalcMenu},
    {"Cell-Calculation", GuiText::kCellCalculation, 0, kOn, kCellCalcMenu},
    kSeparator,
    Item(C::kFnVariance),
    Item(C::kFnStdDev),
    kSeparator,
    Item(C::kFnPercentile),
    Item(C::kFnQ3),
    Item(C::kFnQ1),
    Item(C::kFnMode),
    Item(C::kFnMedian),
    Item(C::kFnMean),
    kSeparator,
    Item(C::kDispStat),
    Item(C::kInvDistribution),
    Item(C::kDistribution),
    Item(C::kInterval),
    Item(C::kTest),
    kSeparator,
    {"Regressions", GuiText::kRegressions, 0, kOn, kRegressionMenu},
    Item(C::kTwoVariable),
    Item(C::kOneVariable),
    kEnd,
};

// Without symbolic commands: no regressions and the statistics functions
// moved into the list calculations.
const GuiMenuEntry kPlainListCalcMenu[] = {
    Item(C::kFnPolyEval), Item(C::kFnPercent), Item(C::kFnDeltaList), Item(C::kFnCuml),     Item(C::kFnProd),
    Item(C::kFnSum),      Item(C::kFnDim),     Item(C::kFnVariance),  Item(C::kFnStdDev),   Item(C::kFnPercentile),
    Item(C::kFnQ3),       Item(C::kFnQ1),      Item(C::kFnMode),      Item(C::kFnMedian),   Item(C::kFnMean),
    Item(C::kFnMax),      Item(C::kFnMin),     kEnd,
};

const GuiMenuEntry kPlainCalcMenu[] = {
    {"List-Calculation", GuiText::kListCalculation, 0, kOn, kPlainListCalcMenu},
    kSeparator,
    Item(C::kFnCellIf),
    Item(C::kFnCount),
    Item(C::kFnCol),
    Item(C::kFnRow),
    kSeparator,
    Item(C::kDispStat),
    Item(C::kInvDistribution),
    Item(C::kDistribution),
    Item(C::kInterval),
    Item(C::kTest),
    kSeparator,
    Item(C::kTwoVariable),
    Item(C::kOneVariable),
    kEnd,
};

const GuiMenuEntry kMenus[] = {
    {"Calc", GuiText::kCalc, kGuiMenuDeferredCommand, kOn, kCalcMenu},
    {"Graph", GuiText::kGraph, kGuiMenuDeferredCommand, kOn, kGraphMenu},
    {"Edit", GuiText::kEdit, kGuiMenuDeferredCommand, kOn, kEditMenu},
    {"File", GuiText::kFile, kGuiMenuDeferredCommand, kOn, kFileMenu},
    kEnd,
};

const GuiMenuEntry kPlainMenus[] = {
    {"Calc", GuiText::kCalc, kGuiMenuDeferredCommand, kOn, kPlainCalcMenu},
    {"Graph", GuiText::kGraph, kGuiMenuDeferredCommand, kOn, kGraphMenu},
    {"Edit", GuiText::kEdit, kGuiMenuDeferredCommand, kOn, kEditMenu},
    {"File", GuiText::kFile, kGuiMenuDeferredCommand, kOn, kFileMenu},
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
    {C::kChartScatter, 4},     {C::kChartPie, 11},       {C::kLineClustered, 1},    {C::kLineStacked, 2},
    {C::kLineFull, 3},         {C::kColumnClustered, 5}, {C::kColumnStacked, 7},    {C::kColumnFull, 8},
    {C::kBarClustered, 6},     {C::kBarStacked, 9},      {C::kBarFull, 10},         {C::kChartBoxWhisker, 13},
    {C::kChartHistogram, 14},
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

// A tool-bar command's picture, as its row in the command table names it.
const GuiBitmap* Picture(std::uint16_t command) {
    return SheetToolPicture(SheetIconOf(command));
}

// The tool bar's tables, made on first use (their pictures are looked up).
// A pair of choices shows the first and toggles to the second.
const GuiChoice* Choices(std::uint16_t first) {
    static const GuiChoice decimal[] = {
        {Picture(C::kDecimalOff), C::kDecimalOff}, {Picture(C::kDecimalOn), C::kDecimalOn}, {nullptr, 0}};
    static const GuiChoice font[] = {{Picture(C::kFontOn), C::kFontOn}, {Picture(C::kFontOff), C::kFontOff},
                                     {nullptr, 0}};
    static const GuiChoice entry[] = {{Picture(C::kEntryOn), C::kEntryOn}, {Picture(C::kEntryOff), C::kEntryOff},
                                      {nullptr, 0}};
    return first == C::kDecimalOff ? decimal : first == C::kFontOn ? font : entry;
}

const GuiIconChoice* AlignChoices() {
    static const GuiIconChoice table[] = {
        {Picture(C::kAlignAuto), C::kAlignAuto},     {Picture(C::kAlignLeft), C::kAlignLeft},
        {Picture(C::kAlignCentre), C::kAlignCentre}, {Picture(C::kAlignRight), C::kAlignRight},
        {nullptr, C::kAlignment},
    };
    return table;
}

// The chart-kind picker's values are chart kinds, and so are its pictures' keys.
const GuiIconChoice* ChartChoices() {
    static const GuiIconChoice table[] = {
        {SheetToolPicture(1), 1},   {SheetToolPicture(2), 2},   {SheetToolPicture(3), 3},   {SheetToolPicture(5), 5},
        {SheetToolPicture(7), 7},   {SheetToolPicture(8), 8},   {SheetToolPicture(6), 6},   {SheetToolPicture(9), 9},
        {SheetToolPicture(10), 10}, {SheetToolPicture(11), 11}, {SheetToolPicture(4), 4},   {SheetToolPicture(14), 14},
        {SheetToolPicture(13), 13}, {nullptr, C::kChartKind},
    };
    return table;
}

const GuiIconChoice* PairChoices(std::uint16_t first) {
    static const GuiIconChoice search[] = {
        {Picture(C::kSearch), C::kSearch}, {Picture(C::kSearchAgain), C::kSearchAgain}, {nullptr, 0}};
    static const GuiIconChoice sort[] = {{Picture(C::kSortAscending), C::kSortAscending},
                                         {Picture(C::kSortDescending), C::kSortDescending},
                                         {nullptr, 0}};
    return first == C::kSearch ? search : sort;
}

// The chart-kind picker starts on Column Clustered, its fourth entry.
constexpr int kFirstChartIndex = 3;

}  // namespace

void SheetWindow::BarsBuilt() {
    tools_ = ToolBar{};
    if (OsAppToolPanel* panel = IconPanel()) {
        const GuiRect size = OsDefaultIconSize();
        const auto choice = [&](std::uint16_t first) {
            auto* button = new GuiChoiceButton(size, Choices(first), GuiButtonStyle::kEnabled);
            panel->AppendAtRight(button, false);
            return button;
        };
        const auto picker = [&](const GuiIconChoice* table) {
            auto* button = new GuiIconButton(0, 0, table, 4, true, GuiButtonStyle::kEnabled);
            panel->AppendAtRight(button, false);
            return button;
        };
        const auto plain = [&](std::uint16_t command) {
            panel->AppendAtRight(new GuiBitmapButton(size, Picture(command), command, GuiButtonStyle::kEnabled,
                                                     GuiType::kToolBarButton, true),
                                 false);
        };
        tools_.decimal = choice(C::kDecimalOff);
        tools_.font = choice(C::kFontOn);
        tools_.entry = choice(C::kEntryOn);
        tools_.align = picker(AlignChoices());
        plain(C::kCellViewer);
        tools_.chart = picker(ChartChoices());
        tools_.chart->ClampIndex(kFirstChartIndex);
        plain(C::kDeleteRows);
        plain(C::kDeleteColumns);
        plain(C::kInsertRows);
        plain(C::kInsertColumns);
        tools_.search = picker(PairChoices(C::kSearch));
        tools_.sort = picker(PairChoices(C::kSortAscending));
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
    const std::uint16_t alignments[] = {C::kAlignAuto, C::kAlignLeft, C::kAlignRight, C::kAlignCentre};
    if (tools_.align != nullptr) tools_.align->ClampIndex(tools_.align->FindIndex(alignments[format->Alignment() & 3]));
    if (tools_.font != nullptr) tools_.font->SelectValue(format->Font() == 28 ? C::kFontOn : C::kFontOff);
    if (tools_.decimal != nullptr) tools_.decimal->SelectValue(format->Decimal() ? C::kDecimalOn : C::kDecimalOff);
    if (tools_.entry != nullptr) tools_.entry->SelectValue(format->ExpressionEntry() ? C::kEntryOn : C::kEntryOff);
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
    if (GuiRunCommand(kSheetCommands, *this, command)) return true;
    switch (command) {
        // With the edit line focused, the line cuts, copies and pastes.
        case C::kCut:
        case C::kCopy:
            if (editing_) return false;
            CutOrCopy(command == C::kCut);
            return true;
        case C::kPaste:
            if (editing_ && !grid_->IsEditing()) return false;
            Paste();
            return true;
        case C::kFontOff:
        case C::kFontOn:
            grid_->SetFontBit(command == C::kFontOn);
            return true;
        case C::kFontToggle: {
            const bool on = tools_.font == nullptr || tools_.font->Id() != C::kFontOn;
            if (tools_.font != nullptr) tools_.font->SelectValue(on ? C::kFontOn : C::kFontOff);
            grid_->SetFontBit(on);
            return true;
        }
        case C::kDecimalOff:
        case C::kDecimalOn:
            grid_->SetBit30(command == C::kDecimalOn);
            RefreshStatus(true);
            return true;
        case C::kAlignment: {
            const int values[] = {0, 1, 3, 2};
            const int index = int(m.Word0()) - C::kAlignAuto;
            if (index >= 0 && index < 4) grid_->SetAlignment(values[index]);
            return true;
        }
        case C::kSortAscending:
        case C::kSortDescending: {
            const SheetRange range = grid_->SelectedRange();
            Sort(command == C::kSortAscending ? 1 : 0, range, range.FirstColumn());
            return true;
        }
        case C::kEntryOn:
        case C::kEntryOff:
            grid_->SetBit31(command == C::kEntryOn);
            RefreshStatus(true);
            return true;
        case C::kChartKind:
            statsRange_ = grid_->SelectedRange();
            MakeChart(int(m.Word0()));
            return true;
        // The statistics windows: the command is the window's type.
        case C::kTest:
        case C::kInterval:
        case C::kDistribution:
        case C::kInvDistribution:
            OsOpenWindowOfType(std::int16_t(command), 0, 1);
            return true;
        default:
            return false;
    }
}

void SheetWindow::ClearCells() {
    grid_->ClearContents();
}

void SheetWindow::SelectAllCells() {
    grid_->SelectAll();
    InvalidateClient();
    Draw();
}

void SheetWindow::AutoFitSelection() {
    if (!Doc().TakeUndoSnapshot()) return;
    SheetColumnWidthCommand fit(Doc());
    fit.AutoFit(grid_->SelectedRange());
    grid_->Layout();
    grid_->Redraw();
}

void SheetWindow::DefaultScreen() {
    CloseDialogs();
    RefreshStatus(true);
}

}  // namespace tl
