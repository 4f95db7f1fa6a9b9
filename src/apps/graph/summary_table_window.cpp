#include "apps/graph/summary_table_window.h"

#include <algorithm>
#include <cstring>

#include "algebra/kernel/cas_result_codes.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/window/grf_dropped_text.h"
#include "apps/graph/summary_compute.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr int kSummaryColumns = 4;
constexpr std::uint16_t kCellStyle = 41025;
constexpr int kCellFont = 21;
constexpr int kSymbolFont = 1;
using GuiEditKeys::Key::kEscape;
using GuiEditKeys::Key::kLeft;
using GuiEditKeys::Key::kRight;
using GuiEditKeys::Key::kUp;
constexpr int kErrNoItems = 49;
constexpr int kErrFunctionType = 117;
constexpr int kErrNoTable = 16;
constexpr std::uint32_t kUnevaluable = GrfItemFlag::kList | GrfItemFlag::kShadeType;
constexpr const char* kEllipsis = "\xEE\x8F";


bool IsYType(int type) {
    return type == GrfType::kY || type == GrfType::kYGreater || type == GrfType::kYLess ||
           type == GrfType::kYGreaterEq || type == GrfType::kYLessEq;
}

// Characters of a handheld text (a two-byte character counts once).
int CharCount(const std::string& text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        i += (c >= 0xEC && c <= 0xEE && i + 1 < text.size()) ? 2 : 1;
    }
    return n;
}

// The text cut to the width with the ellipsis after it.
std::string Shortened(const std::string& text, const GuiFont* font, int width) {
    if (!font || GuiFontTextWidth(font, text.c_str()) < width) return text;
    std::string out = text;
    while (!out.empty() &&
           GuiFontTextWidth(font, out.c_str()) + 6 > width) {
        std::size_t cut = out.size() - 1;
        if (cut >= 1) {
            const unsigned char lead = static_cast<unsigned char>(out[cut - 1]);
            if (lead >= 0xEC && lead <= 0xEE) --cut;
        }
        out.resize(cut);
    }
    return out + kEllipsis;
}

// The cell font when it draws every character of the text, else the small
// font, which holds the arrows.
const GuiFont* FontFor(const std::string& text) {
    const GuiFont* cell = GuiGetFont(kCellFont);
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::uint32_t code = c;
        if (c >= 0xEC && c <= 0xEE && i + 1 < text.size()) {
            code = (std::uint32_t(c) << 8) | static_cast<unsigned char>(text[i + 1]);
            i += 2;
        } else {
            ++i;
        }
        if (GuiFindGlyph(cell, code).set == &kGuiReplacementFont) return GuiGetFont(kSymbolFont);
    }
    return cell;
}

}  // namespace

SummaryTableWindow::SummaryTableWindow(const GuiRect& rect, OsApplication* app)
    : FunctionTableWindow(rect, app, kWindowType, NoStart{}) {
    SetTableName("system", kSummaryName);
    if (OsTestChanged(kSummaryObserver) == 1) DeleteTable();
    derivatives_ = OsGetSetupFlag(kFlagSecondDerivative) != 0;
    autoRange_ = GrfGetViewWindowSetting0() != 0;
    if (TableExists()) SummaryFindFunction();
    BuildGrid();
    DrawCells();
}

int SummaryTableWindow::SummaryFindFunction() {
    const int sheet = std::clamp(GrfGetGraph2DSetting0(), 0, kGrfSheetCount - 1);
    for (int row = 0; row < kGrfRowsPerSheet; ++row) {
        const int number = row + kGrfRowsPerSheet * sheet + 1;
        std::string text, yt;
        std::uint32_t word = 0;
        if (!GrfFindRowFunction(number, text, yt, word) || !GrfWordSelected(word)) continue;
        const int type = GrfWordType(word);
        if (!IsYType(type)) return kErrFunctionType;
        function_ = GrfDisplayText(text);
        fromDrop_ = false;
        SetPromptText(GrfRowVarName(type, number) + GrfRelationText(type) + function_);
        return 0;
    }
    function_.clear();
    return kErrNoItems;
}

int SummaryTableWindow::GetTableSize(int& rows, int& columns) {
    std::uint32_t size = 0;
    McsAddr data = 0, record = 0;
    int r = 0, c = 0;
    if (OsGetMatrixSize(folder_, name_, &size, &data, &record, &r, &c) != 0 || r < 1 || c < 2) {
        rows_ = rows = SummaryRows();
        columns_ = columns = 1;
        return 4;
    }
    rows_ = rows = r;
    columns_ = columns = c / 2;
    return 0;
}

std::string SummaryTableWindow::SummaryCellText(int column, int row, bool value) const {
    std::uint32_t size = 0;
    McsAddr at = 0;
    int kind = 0;
    if (value) {
        BcdReal v{};
        BcdSetUndefined(v);
        if (OsGetMatrixElement(folder_, name_, row, 2 * column + 1, &size, &at, &kind) == 0 &&
            kind == kMcsKindReal && size >= kOsRealBytes)
            if (const std::uint8_t* p = McsPtr(at, size)) v = OsRealFromBytes(p);
        return GrfIsFinite(v) ? CellNumberText(v) : "Error";
    }
    if (OsGetMatrixElement(folder_, name_, row, 2 * column, &size, &at, &kind) != 0 ||
        kind != kMcsKindStoredExpr)
        return "";
    const std::uint8_t* p = McsPtr(at, size);
    if (!p) return "";
    // The text runs to its terminator, never past the element.
    return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), size));
}

bool SummaryTableWindow::ColumnX(int column, BcdReal& x) const {
    std::uint32_t size = 0;
    McsAddr at = 0;
    int kind = 0;
    if (OsGetMatrixElement(folder_, name_, 0, 2 * column + 1, &size, &at, &kind) != 0 ||
        kind != kMcsKindReal || size < kOsRealBytes)
        return false;
    const std::uint8_t* p = McsPtr(at, size);
    if (!p) return false;
    x = OsRealFromBytes(p);
    return true;
}

void SummaryTableWindow::SummaryLinkToGraph(const BcdReal& value, int flag) {
    linkValue_ = value;
    TableLinkToGraph(0, 0, flag);
}

void SummaryTableWindow::BuildGrid() {
    visibleColumns_ = kSummaryColumns;
    cellDigits_ = 4;
    columnWidth_ = std::max(8, (panel_->Client().Width() - 23) / visibleColumns_);
    if (GuiMessageQueue* q = GuiGetMessageQueue()) q->PurgeTarget(panel_);
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm && panel_->Contains(pm->KeyOwner())) GuiSetFocus(nullptr);
    panel_->ClearCells();
    int rows = 0, columns = 0;
    GetTableSize(rows, columns);
    const int shownRows = std::min(rows, visibleRows_);
    for (int c = 0; c < visibleColumns_; ++c) {
        if (c > 0 && firstColumn_ + c - 1 > columns - 1) break;
        panel_->AddColumn(TableGridPanel::kLeft + c * columnWidth_, columnWidth_, shownRows,
                          std::uint16_t(kCellId + c), kCellStyle);
        if (c == 0 && !function_.empty())
            for (int r = 2; r <= shownRows; ++r)
                panel_->Cell(0, r)->SetId(std::uint16_t(kLabelId + r - 1));
    }
    SetEditText("");
    UpdateScrollBars();
}

std::string SummaryTableWindow::LabelEditText(int row) const {
    if (row == 1) return "x";
    if (row == 2) return d1_;
    if (row == 3 && derivatives_) return d2_;
    return function_;
}

void SummaryTableWindow::DrawCells() {
    static const char* const kThree[] = {"x", "f\xED\xE1(x)", "f(x)"};
    static const char* const kFour[] = {"x", "f\xED\xE1(x)", "f\xED\xE2(x)", "f(x)"};
    const GuiFont* font = GuiGetFont(0);
    const bool exists = TableExists();
    for (int c = 0; c < panel_->Columns(); ++c) {
        const int column = c == 0 ? 0 : firstColumn_ + c - 1;
        if (GuiPrompt* header = panel_->Header(c)) header->SetText("");
        // With the automatic range the first column after the labels is an
        // interval, otherwise a point.
        const bool point = (column % 2 == 1) != autoRange_;
        for (int r = 1; r <= panel_->RowsIn(c); ++r) {
            GuiPrompt* cell = panel_->Cell(c, r);
            std::string text;
            int align = GuiPromptStyle::kTextLeft;
            if (c == 0) {
                const int labels = derivatives_ ? 4 : 3;
                if (r <= labels) text = (derivatives_ ? kFour : kThree)[r - 1];
            } else if (exists) {
                if (point) {
                    text = SummaryCellText(column, r - 1, true);
                    if (text.empty() || text[0] != 'E') align = GuiPromptStyle::kTextRight;
                } else {
                    text = SummaryCellText(column, r - 1, false);
                    if (CharCount(text) == 1)
                        align = 0;
                    else
                        text = Shortened(text, font, columnWidth_);
                }
            }
            std::uint16_t style = cell->GetStyle() &
                                  std::uint16_t(~(GuiPromptStyle::kTextLeft | GuiPromptStyle::kTextRight));
            cell->SetStyle(std::uint16_t(style | align));
            cell->SetFont(FontFor(text));
            cell->SetText(text.c_str());
        }
    }
    if (function_.empty()) {
        SetEditText("");
        SetPromptText("");
    } else if (panel_->Cell(cursorColumn_ - 1, cursorRow_)) {
        FocusCursorCell();
        if (onArgument_)
            SetEditText(LabelEditText(cursorRow_));
        else
            SetEditText(SummaryCellText(firstColumn_ + cursorColumn_ - 2, cursorRow_ - 1, false));
    }
    if (GuiScreen* s = GuiGetScreen()) s->Invalidate(frame_);
    if (IsShown()) Draw();
    if (GuiMessageQueue* q = GuiGetMessageQueue()) q->PurgeTarget(panel_);
}

std::uint16_t SummaryTableWindow::HandleKey(GuiMessage& m) {
    std::uint16_t key = m.data;
    if (function_.empty() && key == kLeft) key = kUp;
    if (key == kEscape) {
        BcdReal undefined{};
        BcdMakeError(3, undefined);
        SummaryLinkToGraph(undefined, 1);
        return 0;
    }
    if (key >= kUp && key <= kRight) {
        int rows = 0, columns = 0;
        GetTableSize(rows, columns);
        MoveCursor(key, rows, columns);
        BuildGrid();
        DrawCells();
    } else if (key != EditKey::kHome) {
        return FunctionTableWindow::HandleKey(m);
    }
    BcdReal x{};
    if (!onArgument_ && ColumnX(CursorDataColumn(), x)) SummaryLinkToGraph(x, 0);
    return 0;
}

void SummaryTableWindow::CellClicked(int screenColumn, int screenRow) {
    cursorColumn_ = screenColumn + 1;
    cursorRow_ = screenRow;
    onArgument_ = screenColumn == 0;
    BcdReal x{};
    if (!onArgument_ && ColumnX(CursorDataColumn(), x)) SummaryLinkToGraph(x, 0);
    if (!onArgument_) SetEditText(SummaryCellText(CursorDataColumn(), screenRow - 1, false));
    DrawCells();
}

int SummaryTableWindow::Generate() {
    for (const auto& item : items_)
        if (item->Flags & kUnevaluable) return kCasWrongArgumentType;
    int rows = 0, columns = 0;
    if (!TableExists() || GetTableSize(rows, columns) != 0) return kErrNoItems;
    const int points = (autoRange_ ? columns - 2 : columns) / 2;
    std::vector<BcdReal> xs;
    for (int i = 0; i < points; ++i) {
        BcdReal x{};
        BcdSetUndefined(x);
        ColumnX(autoRange_ ? 2 * i + 2 : 2 * i + 1, x);
        xs.push_back(x);
    }
    // The function table's rows are written into "FResult" with the
    // function table's columns.
    const bool second = derivatives_;
    derivatives_ = OsGetSetupFlag(kFlagDerivative) != 0;
    SetTableName("system", kGrfTableResultName);
    DeleteTable();
    char folder[9] = "system", name[9] = {};
    std::snprintf(name, sizeof name, "%s", kGrfTableResultName);
    int code = points < 1 ? kErrNoItems : 0;
    if (code == 0 && OsCreateMatrix(folder, name, kOsRealBytes, points, ItemColumns(), kMcsKindReal))
        code = 4;
    for (int i = 0; code == 0 && i < points; ++i) code = TableComputeRow(xs[std::size_t(i)], i + 1);
    if (code != 0) DeleteTable();
    SetTableName("system", kSummaryName);
    derivatives_ = second;
    return code;
}

void SummaryTableWindow::Reset() {
    DeleteTable();
    if (!fromDrop_) function_.clear();
    d1_.clear();
    d2_.clear();
    CursorHome();
    BuildGrid();
    DrawCells();
}

std::uint16_t SummaryTableWindow::Recompute() {
    derivatives_ = OsGetSetupFlag(kFlagSecondDerivative) != 0;
    SummaryPoints points;
    const int code = SummaryFill(function_, derivatives_, points);
    if (code != 0) {
        Reset();
        if (code != SummaryCode::kStopped) OsErrorBox(code, false);
        return 1;
    }
    d1_ = points.d1;
    d2_ = points.d2;
    autoRange_ = points.autoRange;
    CursorHome();
    BuildGrid();
    DrawCells();
    return 0;
}

std::uint16_t SummaryTableWindow::RunDrawTable(int request) {
    if (!TableExists()) {
        McsDeleteVar("system", kGrfTableResultName);
    } else if (request == 3110) {
        OsSetSetupFlag(kFlagRelation, 0);
        int code = LoadItems();
        if (code == 0) code = Generate();
        FreeItems();
        if (code != 0) {
            OsErrorBox(code, false);
            return 1;
        }
    }
    OsOpenWindowOfType(std::int16_t(request), 0, 1);
    return 0;
}

void SummaryTableWindow::MarkActive() {
    OsAppView::MarkActive();
    if (GraphStatusBar* bar = StatusBar()) bar->UpdateSettings();
    if (TableExists() || function_.empty())
        DrawCells();
    else
        Reset();
}

void SummaryTableWindow::MarkInactive() {
    OsAppView::MarkInactive();
    OsTestChanged(kSummaryObserver);
}

bool SummaryTableWindow::OwnSummaryMessage(GuiMessage& m, std::uint16_t& result) {
    result = 0;
    if (m.type == GuiMsg::kPenUp && m.target == this) {
        if (!refreshOnFocus_) return false;
        std::string text;
        GrfTakeDroppedText(text, this);
        function_ = text;
        fromDrop_ = true;
        OsTestChanged(kSummaryObserver);
        if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(this);
        SetPromptText("y=" + text);
        return true;
    }
    if (m.type == GuiMsg::kGainFocus && m.target == this) {
        if (refreshOnFocus_) {
            refreshOnFocus_ = false;
            if (TableExists() || function_.empty())
                DrawCells();
            else
                Reset();
        }
        result = OsAppView::Message(m);
        return true;
    }
    if (m.type == GuiMsg::kKey) {
        result = HandleKey(m);
        return true;
    }
    if (m.type == OsMsg::kAfterLoop) {
        const int data = m.data;
        if (data == OsSettingsCommand::kBasicFormat)
            if (GraphStatusBar* bar = StatusBar()) bar->UpdateSettings();
        const bool refresh = data == OsSettingsCommand::kMemoryUsage ||
                             data == OsSettingsCommand::kResetSetup ||
                             data == OsSettingsCommand::kBasicFormat ||
                             (data == OsSettingsCommand::kViewWindow && !autoRange_);
        OsApplication* app = App();
        GuiMessageQueue* q = GuiGetMessageQueue();
        if (refresh && app && app->ActiveWindow() == this && q && q->Count() == 0 &&
            TableExists()) {
            PostCommand(3114);
            TableNotifyGraph();
        }
        return false;
    }
    int id = 0, n = 0;
    if (!GrfDecodeCommandSignal(m.type, id, n) || n != 8) return false;
    if (id >= kLabelId + 1 && id <= kLabelId + 3) {
        cursorColumn_ = 1;
        onArgument_ = true;
        cursorRow_ = id - kLabelId + 1;
        SetEditText(LabelEditText(cursorRow_));
        return true;
    }
    switch (id) {
        case 3011:
            if (!TableExists()) {
                OsErrorBox(kErrNoTable, false);
            } else {
                const char* prompt = panel_->PromptLine()->Text();
                if (!prompt || std::strncmp(prompt, "y=", 2) != 0) OsOpenWindowOfType(3011, 0, 0);
            }
            return true;
        case 3097:
        case 3110:
            result = RunDrawTable(id);
            return true;
        case 3114: {
            TableNotifyGraph();
            if (function_.empty()) return true;
            const char* prompt = panel_->PromptLine()->Text();
            if (prompt && std::strncmp(prompt, "y=", 2) == 0) {
                result = Recompute();
                return true;
            }
            [[fallthrough]];
        }
        case 3102:
        case 3103:
            if (const int code = SummaryFindFunction()) {
                Reset();
                OsErrorBox(code, false);
                result = 1;
                return true;
            }
            result = Recompute();
            return true;
        default:
            return false;
    }
}

std::uint16_t SummaryTableWindow::Message(GuiMessage& m) {
    std::uint16_t result = 0;
    if (OwnSummaryMessage(m, result)) return result;
    return FunctionTableWindow::Message(m);
}

}  // namespace tl
