#include "apps/statistics/stat_app_commands.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_token_table.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/window/grf_dropped_text.h"
#include "apps/statistics/stat_app_window.h"
#include "apps/statistics/stat_calc_dialog.h"
#include "apps/statistics/stat_cell_entry.h"
#include "apps/statistics/stat_graph_settings_dialog.h"
#include "apps/statistics/stat_list_choice.h"
#include "apps/statistics/stat_list_grid.h"
#include "apps/statistics/stat_result_page.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_widget_paint.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "os/os_app_data.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_frames.h"
#include "os/os_keyboard.h"
#include "os/os_status.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"
#include "os/prg_status_error.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_element.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

namespace Text {
constexpr std::uint16_t kAuto = 114;
constexpr std::uint16_t kStandard = 69;
constexpr std::uint16_t kDecimal = 70;
constexpr std::uint16_t kDeleteList = 584;
constexpr std::uint16_t kDeleteListQuestion = 585;
constexpr std::uint16_t kDeleteColumn = 582;
constexpr std::uint16_t kDeleteColumnQuestion = 583;
}  // namespace Text

namespace Err {
constexpr int kBreak = 1;
constexpr int kMemory = 4;
constexpr int kDimension = 9;
constexpr int kReference = 33;
constexpr int kLocked = 47;
}  // namespace Err

constexpr int kFlagWidth = 6;
constexpr int kFlagWindowAuto = 24;
constexpr int kMaxElements = 9999;
constexpr int kDefaultLists = 6;
constexpr int kMaxImportColumns = 6;
constexpr int kAngleWidth = 25;
constexpr int kAutoWidth = 30;
constexpr int kModeWidth = 45;
constexpr int kToolWidth = 21;
constexpr int kToolHeight = 15;
constexpr std::uint16_t kOk = 1002;
constexpr char kImportFolder[] = "@APLWORK";
constexpr char kImportName[] = "_STATMAT";

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr std::uint16_t kSeparator = GuiMenuFlag::kEnabled | GuiMenuFlag::kSeparator;
constexpr std::uint16_t kCheck = GuiMenuFlag::kEnabled | GuiMenuFlag::kCheck;
constexpr std::uint16_t kRadio = GuiMenuFlag::kEnabled | GuiMenuFlag::kSelect;

// ---- menus (stored bottom-up: the last entry before the end is shown first) ----

const GuiMenuEntry kDeleteMenu[] = {
    {"List Variable", GuiText::kListVariable, StatCmd::kDeleteListVar, kOn, nullptr},
    {"Column", GuiText::kColumn, StatCmd::kDeleteColumn, kOn, nullptr},
    {"Cell", GuiText::kCell, StatCmd::kDeleteCell, kOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kEditMenu[] = {
    {"Clear All", GuiText::kClearAll, StatCmd::kClearAll, kOn, nullptr},
    {"", -1, 0, kSeparator, nullptr},
    {"Select All", GuiText::kSelectAll, StatCmd::kSelectAll, kOn, nullptr},
    kGuiMenuPaste,
    kGuiMenuCopy,
    kGuiMenuCut,
    {"", -1, 0, kSeparator, nullptr},
    {"Insert Cell", GuiText::kInsertCell, StatCmd::kInsertCell, kOn, nullptr},
    {"Delete", GuiText::kDelete, 0, kOn, kDeleteMenu},
    {"Sort(Descending)", GuiText::kSortDescending, StatCmd::kSortDescending, kOn, nullptr},
    {"Sort(Ascending)", GuiText::kSortAscending, StatCmd::kSortAscending, kOn, nullptr},
    {"Jump to Bottom", GuiText::kJumpToBottom, StatCmd::kJumpToBottom, kOn, nullptr},
    {"Jump to Top", GuiText::kJumpToTop, StatCmd::kJumpToTop, kOn, nullptr},
    {"", -1, 0, kSeparator, nullptr},
    {"Close List", GuiText::kCloseList, StatCmd::kCloseList, kOn, nullptr},
    {"Open List", GuiText::kOpenList, StatCmd::kOpenList, kOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kCalcMenu[] = {
    {"DispStat", GuiText::kDispStat, StatCmd::kDispStat, kOn, nullptr},
    {"Inv. Distribution", GuiText::kInvDistribution, StatCmd::kInvDistribution, kOn, nullptr},
    {"Distribution", GuiText::kDistribution, StatCmd::kDistribution, kOn, nullptr},
    {"Interval", GuiText::kInterval, StatCmd::kInterval, kOn, nullptr},
    {"Test", GuiText::kTest, StatCmd::kTest, kOn, nullptr},
    {"", -1, 0, kSeparator, nullptr},
    {"Logistic Reg", GuiText::kLogisticReg, StatCmd::kLogisticReg, kOn, nullptr},
    {"Sinusoidal Reg", GuiText::kSinusoidalReg, StatCmd::kSinusoidalReg, kOn, nullptr},
    {"Power Reg", GuiText::kPowerReg, StatCmd::kPowerReg, kOn, nullptr},
    {"abExponential Reg", GuiText::kAbExponentialReg, StatCmd::kAbExponentialReg, kOn, nullptr},
    {"Exponential Reg", GuiText::kExponentialReg, StatCmd::kExponentialReg, kOn, nullptr},
    {"Logarithmic Reg", GuiText::kLogarithmicReg, StatCmd::kLogarithmicReg, kOn, nullptr},
    {"Quartic Reg", GuiText::kQuarticReg, StatCmd::kQuarticReg, kOn, nullptr},
    {"Cubic Reg", GuiText::kCubicReg, StatCmd::kCubicReg, kOn, nullptr},
    {"Quadratic Reg", GuiText::kQuadraticReg, StatCmd::kQuadraticReg, kOn, nullptr},
    {"MedMed Line", GuiText::kMedMedLine, StatCmd::kMedMedLine, kOn, nullptr},
    {"Linear Reg", GuiText::kLinearReg, StatCmd::kLinearReg, kOn, nullptr},
    {"", -1, 0, kSeparator, nullptr},
    {"Two-Variable", GuiText::kTwoVariable, StatCmd::kTwoVariable, kOn, nullptr},
    {"One-Variable", GuiText::kOneVariable, StatCmd::kOneVariable, kOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kReducedCalcMenu[] = {
    {"DispStat", GuiText::kDispStat, StatCmd::kDispStat, kOn, nullptr},
    {"", -1, 0, kSeparator, nullptr},
    {"Linear Reg", GuiText::kLinearReg, StatCmd::kLinearReg, kOn, nullptr},
    {"", -1, 0, kSeparator, nullptr},
    {"Two-Variable", GuiText::kTwoVariable, StatCmd::kTwoVariable, kOn, nullptr},
    {"One-Variable", GuiText::kOneVariable, StatCmd::kOneVariable, kOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kAutoMenu[] = {
    {"Off", GuiText::kOff, StatCmd::kAutoOff, kRadio, nullptr},
    {"On", GuiText::kOn, StatCmd::kAutoOn, kRadio | GuiMenuFlag::kSelected, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kSetGraphMenu[] = {
    {"Stat Window Auto", GuiText::kStatWindowAuto, 0, kOn, kAutoMenu},
    {"", -1, 0, kSeparator, nullptr},
    {"Previous Reg", GuiText::kPreviousReg, StatCmd::kPreviousReg, kCheck, nullptr},
    {"", -1, 0, kSeparator, nullptr},
    {"Graph Function", GuiText::kGraphFunction, StatCmd::kGraphFunction, kCheck, nullptr},
    {"", -1, 0, kSeparator, nullptr},
    {"StatGraph9", GuiText::kStatGraph9, StatCmd::kStatGraph9, kCheck, nullptr},
    {"StatGraph8", GuiText::kStatGraph8, StatCmd::kStatGraph8, kCheck, nullptr},
    {"StatGraph7", GuiText::kStatGraph7, StatCmd::kStatGraph7, kCheck, nullptr},
    {"StatGraph6", GuiText::kStatGraph6, StatCmd::kStatGraph6, kCheck, nullptr},
    {"StatGraph5", GuiText::kStatGraph5, StatCmd::kStatGraph5, kCheck, nullptr},
    {"StatGraph4", GuiText::kStatGraph4, StatCmd::kStatGraph4, kCheck, nullptr},
    {"StatGraph3", GuiText::kStatGraph3, StatCmd::kStatGraph3, kCheck, nullptr},
    {"StatGraph2", GuiText::kStatGraph2, StatCmd::kStatGraph2, kCheck, nullptr},
    {"StatGraph1", GuiText::kStatGraph1, StatCmd::kStatGraph1, kCheck | GuiMenuFlag::kChecked, nullptr},
    {"", -1, 0, kSeparator, nullptr},
    {"Setting\xEE\x8F", GuiText::kSetting, StatCmd::kSetting, kOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kBar[] = {
    {"SetGraph", GuiText::kSetGraph, 0, kOn, kSetGraphMenu},
    {"Calc", GuiText::kCalc, 0, kOn, kCalcMenu},
    {"Edit", GuiText::kEdit, 0, kOn, kEditMenu},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kReducedBar[] = {
    {"SetGraph", GuiText::kSetGraph, 0, kOn, kSetGraphMenu},
    {"Calc", GuiText::kCalc, 0, kOn, kReducedCalcMenu},
    {"Edit", GuiText::kEdit, 0, kOn, kEditMenu},
    {nullptr, 0, 0, 0, nullptr},
};

// The tool bar left to right; 0 stands for the width button.
constexpr std::uint16_t kTools[] = {
    StatCmd::kToolGraphs,       StatCmd::kToolFunctions,      StatCmd::kToolMain,
    StatCmd::kToolEvaluate,     StatCmd::kToolSetting,        StatCmd::kToolViewWindow,
    0,                          StatCmd::kToolDeleteCell,     StatCmd::kToolDeleteColumn,
    StatCmd::kToolInsertCell,   StatCmd::kToolSortAscending,  StatCmd::kToolSortDescending,
};

int GraphOfCommand(int command) {
    return command >= StatCmd::kStatGraph9 && command <= StatCmd::kStatGraph1
               ? StatCmd::kStatGraph1 - command + 1
               : -1;
}

// Record n of "STATSYS" switched on or off.
void SetGraphOn(int n, bool on) {
    StatGraphSetting setting;
    if (setting.Read(n) != 0) return;
    setting.on = on ? 1 : 0;
    setting.Write(n);
}

bool GraphOn(int n) {
    StatGraphSetting setting;
    return setting.Read(n) == 0 && setting.on != 0;
}

// A matrix element as a cell value, of whatever kind the list can hold.
bool ReadMatrixCell(const char* folder, const char* name, int row, int column, StatCellValue& cell) {
    std::uint32_t size = 0;
    McsAddr address = 0;
    int kind = 0;
    if (OsGetMatrixElement(folder, name, row, column, &size, &address, &kind) != 0) return false;
    const std::uint8_t* p = McsPtr(address, size);
    if (!p) return false;
    StatElement e;
    e.kind = kind;
    e.bytes.assign(p, p + size);
    switch (kind) {
        case kMcsKindReal:
        case kMcsKindComplex: {
            BcdComplex value{};
            if (!StatElementComplex(e, value)) return false;
            if (kind == kMcsKindReal)
                cell.SetReal(value.re);
            else
                cell.SetComplex(value);
            return true;
        }
        case kMcsKindString:
            return cell.SetText(e.bytes.data(), false, e.bytes.size());
        case kMcsKindStoredExpr:
            return cell.SetText(e.bytes.data(), true, e.bytes.size());
        default:
            return false;
    }
}

// The stored name of list1 to list6 (a command-token code).
std::string DefaultListName(int k) {
    char name[3] = {};
    OsCodeName(TxtLookupToken(("list" + std::to_string(k)).c_str()), name);
    return name;
}

}  // namespace

// ---- tables ----

const GuiMenuEntry* StatMenuBar(bool reducedCalc) {
    return reducedCalc ? kReducedBar : kBar;
}

const GuiChoice* StatWidthChoices() {
    static const GuiChoice table[] = {
        {StatToolPicture(StatCmd::kWidth4), StatCmd::kWidth4},
        {StatToolPicture(StatCmd::kWidth2), StatCmd::kWidth2},
        {StatToolPicture(StatCmd::kWidth3), StatCmd::kWidth3},
        {nullptr, 0},
    };
    return table;
}

int StatWidthChoiceIndex(int widthCode) {
    return widthCode == 2 ? 1 : widthCode == 4 ? 0 : 2;
}

int StatCalcKindOfCommand(int command) {
    if (command < StatCmd::kLogisticReg || command > StatCmd::kOneVariable) return 0;
    const int kind = StatCmd::kOneVariable - command + 1;
    return kind == 3 && OsGetSetupFlag(kFlagRegression) == 1 ? 14 : kind;
}

// ---- status bar ----

StatStatusBar::StatStatusBar() {
    AddField(kAngleWidth, kAngleField, "");
    AddField(kAutoWidth, kAutoField, "");
    AddField(kModeWidth, kModeField, "");
    Refresh();
}

const char* StatStatusBar::FieldText(std::uint16_t id) const {
    for (GuiObject* c = FirstChild(); c; c = c->NextSibling())
        if (c->Id() == id)
            if (auto* p = dynamic_cast<GuiPrompt*>(c)) return p->Text() ? p->Text() : "";
    return "";
}

void StatStatusBar::Refresh() {
    SetText(kAngleField, AngleText());
    SetText(kAutoField, OsGetSetupFlag(kFlagWindowAuto) == 0 ? GuiOsMessageText(Text::kAuto) : "");
    SetText(kModeField, GuiOsMessageText(OsGetSetupFlag(kFlagDecimal) ? Text::kDecimal : Text::kStandard));
    if (IsShown()) {
        InvalidateClient();
        GuiRepaint(this);
    }
}

std::uint16_t StatStatusBar::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kAngleField, 8)) {
        // Degrees go to grads, grads to radians, radians to degrees.
        constexpr std::uint8_t kNext[3] = {2, 0, 1};
        const int unit = OsGetSetupFlag(kFlagAngleUnit);
        if (unit >= 0 && unit < 3) OsSetSetupFlag(kFlagAngleUnit, kNext[unit]);
        CasAngleUnitChanged();
        Changed();
        return 0;
    }
    if (m.type == GuiSignalType(kModeField, 8)) {
        OsSetSetupFlag(kFlagDecimal, OsGetSetupFlag(kFlagDecimal) ? 0 : 1);
        Changed();
        return 0;
    }
    return OsSetupBar::Message(m);
}

// ---- matrix import ----

int StatImportMatrix(const char* folder, const char* name) {
    int rows = 0, columns = 0;
    std::uint32_t size = 0;
    McsAddr data = 0, record = 0;
    if (OsGetMatrixSize(folder, name, &size, &data, &record, &rows, &columns) != 0) return Err::kMemory;
    if (columns > kMaxImportColumns) return Err::kDimension;
    if (columns < 1) return 0;
    std::array<std::string, kDefaultLists> lists;
    for (int k = 1; k <= kDefaultLists; ++k) lists[std::size_t(k - 1)] = DefaultListName(k);
    auto empty = [&](int k) { return StatListLength("system", lists[std::size_t(k - 1)].c_str()) <= 0; };
    // The first run of empty default lists long enough, else the last ones.
    int first = kDefaultLists - columns + 1;
    for (int k = 1; k + columns - 1 <= kDefaultLists; ++k) {
        bool free = true;
        for (int j = k; j < k + columns && free; ++j) free = empty(j);
        if (free) {
            first = k;
            break;
        }
    }
    for (int j = 0; j < columns; ++j) {
        const char* list = lists[std::size_t(first - 1 + j)].c_str();
        if (StatClearListVar("system", list) != 0) return Err::kMemory;
        for (int r = 0; r < rows; ++r) {
            StatCellValue cell;
            if (!ReadMatrixCell(folder, name, r, j, cell) || !StatWriteListValue("system", list, r + 1, cell))
                return Err::kMemory;
        }
    }
    return 0;
}

int StatImportMatrixText(const char* text) {
    std::vector<char> tokens(std::size_t(kTxtLineBytes) + 1, '\0');
    int length = 0, position = 0;
    if (int code = TxtToTokens(text, tokens.data(), &length, &position)) return code;
    tokens[std::size_t(length)] = '\0';
    BcdComplex value{};
    std::uint8_t* stored = nullptr;
    int status = 0;
    const int result = CasEvalTextToNumberSafe(tokens.data(), &value, &stored, &status,
                                               OsGetSetupFlag(kFlagDecimal));
    if (result == kCasEvalFailed) return status;
    if (result != kCasEvalStored || !stored || CasStoredKind(stored) != kCasStoredMatrix) return 0;
    if (int code = CasStoredToMatrixVarSafe(kImportFolder, kImportName, stored, 0)) return code;
    const int code = StatImportMatrix(kImportFolder, kImportName);
    McsDeleteVar(kImportFolder, kImportName);
    return code;
}

void StatAppWindow::ImportDropped() {
    std::string text;
    if (!GrfTakeDroppedText(text, this)) return;
    if (const int code = StatImportMatrixText(text.c_str())) OsErrorBox(code, false);
    grid_->MoveCursor(grid_->FirstColumn(), kStatNameRow);
    RefreshAll();
    grid_->FocusCursorCell();
}

// ---- the window's bars ----

const GuiMenuEntry* StatAppWindow::MenuDescription() {
    return StatMenuBar(CasNoSymbolicMode() == 1);
}

GuiBottomBar* StatAppWindow::CreateBottomBar() {
    return new StatStatusBar();
}

StatStatusBar* StatAppWindow::StatusBar() const {
    return dynamic_cast<StatStatusBar*>(BottomBar());
}

void StatAppWindow::BarsBuilt() {
    if (OsAppToolPanel* panel = IconPanel()) {
        const GuiRect frame(0, 0, kToolWidth - 1, kToolHeight - 1);
        for (std::uint16_t command : kTools) {
            if (command == 0) {
                widthButton_ = new GuiChoiceButton(frame, StatWidthChoices(), GuiButtonStyle::kEnabled);
                panel->AppendAtRight(widthButton_, false);
                continue;
            }
            panel->AppendAtRight(new GuiBitmapButton(frame, StatToolPicture(command), command,
                                                     GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true),
                                 false);
        }
    }
    RefreshMenus();
}

void StatAppWindow::ReleaseBars() {
    widthButton_ = nullptr;
    OsAppView::ReleaseBars();
}

void StatAppWindow::RefreshStatus() {
    if (StatStatusBar* bar = StatusBar()) bar->Refresh();
}

void StatAppWindow::RefreshMenus() {
    const int width = StatWidthCodeFromSetup();
    if (widthButton_ && widthButton_->Index() != StatWidthChoiceIndex(width))
        widthButton_->SelectIndex(StatWidthChoiceIndex(width));
    if (grid_->WidthCode() != width) grid_->LayOut(width);
    SetMenuItemMark2(StatCmd::kGraphFunction, StatSysReadFlag());
    SetMenuItemMark2(StatCmd::kPreviousReg, GraphOn(0));
    for (int n = 1; n <= kStatSysRecords - 1; ++n)
        SetMenuItemMark2(std::uint16_t(StatCmd::kStatGraph1 - (n - 1)), GraphOn(n));
    const bool automatic = OsGetSetupFlag(kFlagWindowAuto) == 0;
    SetMenuItemMark(StatCmd::kAutoOn, automatic);
    SetMenuItemMark(StatCmd::kAutoOff, !automatic);
    CloseDeadColumns();
    RefreshStatus();
}

// ---- commands ----

void StatAppWindow::EndActiveEntry() {
    if (editing_) EndEntry();
}

void StatAppWindow::RefreshAll() {
    grid_->RefreshCells();
    RefreshEntry();
}

void StatAppWindow::OpenList() {
    EndActiveEntry();
    grid_->JumpTo(kStatNameRow, 1);
    RefreshAll();
    // An empty entry line waits for the list's name.
    editing_ = true;
    entry_->SetText("");
    grid_->SetEditing(true);
    GuiSetFocus(entry_);
    entry_->Draw();
}

void StatAppWindow::CloseList() {
    EndActiveEntry();
    const int c = grid_->Column();
    StatCloseColumn(c);
    StatSetColumnFormula(c, nullptr);
    grid_->LoadFormulas();
    grid_->JumpTo(kStatNameRow, 1);
    grid_->RedrawRowLabels();
    grid_->ExtendVerticalRange();
    RefreshAll();
}

void StatAppWindow::JumpToTop() {
    char folder[9] = {}, name[9] = {};
    const bool listed = StatGetColumnList(grid_->Column(), folder, name);
    grid_->JumpTo(listed ? 1 : kStatNameRow, 1);
    RefreshEntry();
}

void StatAppWindow::JumpToBottom() {
    char folder[9] = {}, name[9] = {};
    const bool listed = StatGetColumnList(grid_->Column(), folder, name);
    const int length = std::max(0, StatColumnLength(grid_->Column()));
    int target = listed ? length + 1 : length;
    if (length > kMaxElements - 1) target = kMaxElements;
    grid_->JumpTo(target, std::max(1, target - grid_->VisibleRows() + 1));
    RefreshEntry();
}

void StatAppWindow::Sort(bool ascending) {
    EndActiveEntry();
    StatRunSort(ascending);
    RefreshAll();
}

bool StatAppWindow::CurrentList(char folder[9], char name[9]) const {
    return StatGetColumnList(grid_->Column(), folder, name);
}

void StatAppWindow::DeleteListVariable() {
    char folder[9] = {}, name[9] = {};
    if (!CurrentList(folder, name)) return;
    if (OsConfirmBox(GuiOsMessageText(Text::kDeleteList), GuiOsMessageText(Text::kDeleteListQuestion)) != kOk)
        return;
    EndActiveEntry();
    bool isDefault = false;
    if (std::strcmp(folder, "system") == 0)
        for (int k = 1; k <= kDefaultLists; ++k) isDefault = isDefault || DefaultListName(k) == name;
    const int c = grid_->Column();
    const int code = isDefault ? StatClearColumnList(c) : StatDeleteColumnList(c);
    if (code != 0) {
        OsErrorBox(code, false);
        return;
    }
    CloseList();
}

void StatAppWindow::DeleteColumn() {
    char folder[9] = {}, name[9] = {};
    if (!CurrentList(folder, name)) return;
    if (OsConfirmBox(GuiOsMessageText(Text::kDeleteColumn), GuiOsMessageText(Text::kDeleteColumnQuestion)) != kOk)
        return;
    if (StatColumnIsReadOnly(grid_->Column())) {
        OsErrorBox(Err::kLocked, false);
        return;
    }
    EndActiveEntry();
    if (const int code = StatClearColumnList(grid_->Column())) {
        OsErrorBox(code, false);
        return;
    }
    grid_->JumpTo(1, 1);
    RefreshAll();
}

void StatAppWindow::DeleteCell() {
    char folder[9] = {}, name[9] = {};
    if (!CurrentList(folder, name)) return;
    if (StatColumnIsReadOnly(grid_->Column())) {
        OsErrorBox(Err::kLocked, false);
        return;
    }
    const int r = grid_->Row();
    if (r < 1 || r > kStatLastElementRow) return;
    EndActiveEntry();
    StatDeleteListElement(folder, name, r);
    RefreshAll();
}

void StatAppWindow::InsertCell() {
    char folder[9] = {}, name[9] = {};
    if (!CurrentList(folder, name)) return;
    if (StatColumnIsReadOnly(grid_->Column())) {
        OsErrorBox(Err::kLocked, false);
        return;
    }
    const int length = StatListLength(folder, name);
    if (length < 0) return;
    if (OsIsDebugMode()) {
        // Fills the list to its limit, for trying the editor on long lists.
        EndActiveEntry();
        std::uint8_t zero[kOsRealBytes] = {};
        OsRealTextToBytes("0", zero);
        OsBusyBegin();
        for (int n = length; n < kMaxElements; ++n) {
            if (OsInsertListElement(folder, name, kOsRealBytes, n, kMcsKindReal) != 0 ||
                OsSetListElement(folder, name, kOsRealBytes, n, kMcsKindReal, zero) != 0 || HostPollBreak())
                break;
        }
        OsBusyEnd();
        RefreshAll();
        return;
    }
    const int r = grid_->Row();
    if (length >= kMaxElements || r == kStatNameRow || r > length + 1 || r > kStatLastElementRow) return;
    EndActiveEntry();
    std::uint8_t undefined[kOsRealBytes] = {};
    BcdReal blank{};
    BcdSetUndefined(blank);
    StatRealToBytes(blank, undefined);
    int status = OsInsertListElement(folder, name, kOsRealBytes, r - 1, kMcsKindReal);
    if (status == 0) status = OsSetListElement(folder, name, kOsRealBytes, r - 1, kMcsKindReal, undefined);
    if (status != 0) OsErrorBox(PrgStatusToError(status), false);
    RefreshAll();
}

void StatAppWindow::EvaluateCells() {
    if (editing_) return;
    char folder[9] = {}, name[9] = {};
    if (!CurrentList(folder, name)) return;
    const int c = grid_->Column();
    if (StatColumnIsReadOnly(c)) {
        OsErrorBox(Err::kLocked, false);
        return;
    }
    const int r = grid_->Row();
    if (r >= 1 && r <= kStatLastElementRow) {
        StatEvaluateColumnCell(c, r);
    } else {
        const int length = StatColumnLength(c);
        OsBusyBegin();
        int code = 0;
        for (int n = 1; n <= length && code == 0; ++n) {
            StatEvaluateColumnCell(c, n);
            if (HostPollBreak()) code = Err::kBreak;
        }
        OsBusyEnd();
        if (code) OsErrorBox(code, false);
    }
    RefreshAll();
}

void StatAppWindow::ClearAll() {
    if (OsConfirmClearAll() != kOk) return;
    EndActiveEntry();
    OsAppDataList::Load("Stat List");
    StatCalcSetup().ClearResultVars();
    OsSetSetupFlag(kFlagWidth, 1);
    OsSetSetupFlag(kFlagWindowAuto, 0);
    StatSysReset(kStatSysRecords);
    ListSysReset();
    StatClearCalcState();
    RefreshMenus();
    StatDeleteListCal();
    grid_->LoadFormulas();
    grid_->ResetView(3);
    grid_->MoveCursor(1, 1);
    RefreshAll();
}

void StatAppWindow::SetWidth(int command) {
    const int code = command == StatCmd::kWidth2 ? 2 : command == StatCmd::kWidth4 ? 4 : 3;
    OsSetSetupFlag(kFlagWidth, std::uint8_t(code - 2));
    grid_->LayOut(code);
    grid_->RefreshCells();
    grid_->MakeCursorVisible();
    grid_->FocusCursorCell();
    RefreshEntry();
}

void StatAppWindow::HideKeyboard() {
    if (OsKeyboardIsShown()) OsKeyboardHide();
}

int StatAppWindow::RunCalculation(int kind) {
    HideKeyboard();
    EndActiveEntry();
    StatCalcRequest request;
    request.kind = std::int16_t(kind);
    lastCalcKind_ = kind;
    const int code = StatRunCalcDialog(request);
    SetMenuItemMark2(StatCmd::kPreviousReg, GraphOn(0));
    HideKeyboard();
    RefreshAll();
    if (kind >= 3 && code == 0) DrawStatGraphs();
    return code;
}

void StatAppWindow::DispStat() {
    StatCalcSetup setup;
    if (setup.LoadResultVars() != 0) {
        OsErrorBox(Err::kReference, false);
        return;
    }
    StatResultPage::CreateDialog(setup)->RunUnlessFailed();
}

void StatAppWindow::RunGraphSettings() {
    EndActiveEntry();
    StatRunGraphSettings();
    for (int n = 1; n <= kStatSysRecords - 1; ++n)
        SetMenuItemMark2(std::uint16_t(StatCmd::kStatGraph1 - (n - 1)), GraphOn(n));
}

bool StatAppWindow::DrawStatGraphs() {
    std::array<StatPlotData, 10> records{};
    int error = 0;
    preparingGraphs_ = true;
    const bool loaded = GrfGlobals().stats.loadGraphColumns(records, false, error, false);
    preparingGraphs_ = false;
    if (!loaded) {
        RefreshMenus();
        grid_->RefreshCells();
        return false;
    }
    GrfGlobals().handedStatRecords = std::move(records);
    OsOpenWindowOfType(std::int16_t(StatSysReadFlag() ? 3093 : 3091), 0, 1);
    return true;
}

bool StatAppWindow::RunCommand(int command) {
    if (const int kind = StatCalcKindOfCommand(command)) {
        RunCalculation(kind);
        return true;
    }
    switch (command) {
        case StatCmd::kOpenList:
            OpenList();
            return true;
        case StatCmd::kCloseList:
            CloseList();
            return true;
        case StatCmd::kJumpToTop:
            JumpToTop();
            return true;
        case StatCmd::kJumpToBottom:
            JumpToBottom();
            return true;
        case StatCmd::kSortAscending:
        case StatCmd::kToolSortAscending:
            Sort(true);
            return true;
        case StatCmd::kSortDescending:
        case StatCmd::kToolSortDescending:
            Sort(false);
            return true;
        case StatCmd::kDeleteListVar:
            DeleteListVariable();
            return true;
        case StatCmd::kDeleteColumn:
        case StatCmd::kToolDeleteColumn:
            DeleteColumn();
            return true;
        case StatCmd::kDeleteCell:
        case StatCmd::kToolDeleteCell:
            DeleteCell();
            return true;
        case StatCmd::kInsertCell:
        case StatCmd::kToolInsertCell:
            InsertCell();
            return true;
        case StatCmd::kClearAll:
            ClearAll();
            return true;
        case StatCmd::kTest:
        case StatCmd::kInterval:
        case StatCmd::kDistribution:
        case StatCmd::kInvDistribution:
            OsOpenWindowOfType(std::int16_t(command), 0, 1);
            return true;
        case StatCmd::kDispStat:
            DispStat();
            return true;
        case StatCmd::kSetting:
        case StatCmd::kToolSetting:
            RunGraphSettings();
            return true;
        case StatCmd::kToolGraphs:
        case StatCmd::kDrawGraphs:
            DrawStatGraphs();
            return true;
        case StatCmd::kToolFunctions:
            OsOpenWindowOfType(3204, 0, 1);
            return true;
        case StatCmd::kToolMain:
            OsOpenWindowOfType(203, 0, 1);
            return true;
        case StatCmd::kToolViewWindow:
            OsOpenWindowOfType(OsWindowRequestNumber::kViewWindow, 0, 1);
            return true;
        case StatCmd::kToolEvaluate:
            EvaluateCells();
            return true;
        case StatCmd::kWidth2:
        case StatCmd::kWidth3:
        case StatCmd::kWidth4:
            SetWidth(command);
            return true;
        case StatCmd::kCopy:
            if (!editing_) {
                entry_->SelectAll();
                entry_->CopySelection();
                return true;
            }
            return false;
        case StatCmd::kSelectAll:
            if (editing_) {
                entry_->SelectAll();
                entry_->Draw();
            } else {
                GuiSetFocus(entry_);
            }
            return true;
        default:
            return false;
    }
}

bool StatAppWindow::RunCheck(int command, bool on) {
    if (const int n = GraphOfCommand(command); n > 0) {
        SetGraphOn(n, on);
        return true;
    }
    if (command == StatCmd::kPreviousReg) {
        SetGraphOn(0, on);
        return true;
    }
    if (command == StatCmd::kGraphFunction) {
        StatSysWriteFlag(on);
        return true;
    }
    return false;
}

std::uint16_t StatAppWindow::CommandMessage(GuiMessage& m, bool& handled) {
    handled = false;
    std::uint16_t id = 0, n = 0;
    if (m.type == OsMsg::kAfterLoop) {
        const int d = m.data;
        using namespace OsSettingsCommand;
        if (d == kMemoryUsage || d == kViewWindow || (d >= kResetSetup && d <= kCommunication) ||
            d == kFinancialFormat) {
            RefreshStatus();
            if (IsActiveView()) RefreshMenus();
            grid_->ExtendVerticalRange();
            grid_->RefreshCells();
            if (!editing_) grid_->FocusCursorCell();
            handled = true;
        }
        return 0;
    }
    if (m.type == StatCmd::kDrawGraphs) {
        handled = true;
        DrawStatGraphs();
        return 0;
    }
    if (const std::uint16_t command = OsCommandOf(m); command >= 2040) {
        // Past the signed range of signals: the wizards' commands.
        handled = RunCommand(command);
        return 0;
    }
    if (!GuiDecodeSignal(m.type, &id, &n)) return 0;
    if (n == 8) {
        using namespace OsSettingsCommand;
        if (id == kViewWindow || (id >= kResetSetup && id <= kCommunication) ||
            id == kFinancialFormat) {
            EndActiveEntry();
            return 0;
        }
        handled = RunCommand(id);
    } else if (n == 9 || n == 10) {
        handled = RunCheck(id, n == 9);
    } else if (n == 11 && (id == StatCmd::kAutoOn || id == StatCmd::kAutoOff)) {
        OsSetSetupFlag(kFlagWindowAuto, id == StatCmd::kAutoOn ? 0 : 1);
        RefreshStatus();
        handled = true;
    }
    return 0;
}

}  // namespace tl
