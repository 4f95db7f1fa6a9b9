#include "apps/graph/shared/table/table_window.h"

#include <algorithm>
#include <cstring>

#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/grf_window_commands.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/grf_formula_line.h"
#include "base/gui_rect_of.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_pen.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"
#include "numbers/bcd_format.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_window_command.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr std::uint16_t kHeaderStyle = 8321;
constexpr std::uint16_t kPromptLineStyle = 41024;
constexpr int kCellFont = 21;
constexpr int kPromptLineFont = 18;
constexpr int kFlagColumnPattern = 6;
constexpr std::uint16_t kClearAll = kGrfClearAll;
constexpr std::uint16_t kDelete = 3113;
constexpr std::uint16_t kCellSignals = 0x0102;
constexpr int kDeleteTitle = 123;
constexpr int kAreYouSure = 161;
constexpr std::uint16_t kDeleteBoxStyle = 1058;
const GuiRect kNowhere(0, 0, -1, -1);

}  // namespace

bool GrfDecodeCommandSignal(std::uint16_t type, int& id, int& n) {
    if (type < GuiMsg::kFirstSignal) return false;
    id = type / 16 - 8;
    n = type & 0xF;
    return true;
}

// ---- the grid panel ----

TableGridPanel::TableGridPanel(const GuiRect& frame, TableWindow* owner)
    : GuiWindow(frame, 0), owner_(owner) {
    RemoveStatus(64);
    hBar_ = new GuiHScrollBar(GuiRect(), GuiScrollInfo{1, 1, 1, 1, 1}, kHorizontalBarId);
    vBar_ = new GuiVScrollBar(GuiRect(), GuiScrollInfo{1, 1, 1, 1, 1}, kVerticalBarId);
    promptLine_ = new GuiPrompt(kNowhere, "", kPromptLineId, kPromptLineStyle);
    promptLine_->SetFont(GuiGetFont(kPromptLineFont));
    GuiObject::Add(hBar_, false);
    GuiObject::Add(vBar_, false);
    GuiObject::Add(promptLine_, false);
    PlaceFixed();
}

void TableGridPanel::PlaceFixed() {
    const GuiRect& c = Client();
    const int bar = GuiScrollBar::kThickness;
    hBar_->Resize(GuiRectOf(c.left, c.bottom - bar + 1, c.right - bar, c.bottom));
    vBar_->Resize(GuiRectOf(c.right - bar + 1, c.top, c.right, c.bottom - bar - kPromptLineHeight));
    promptLine_->Resize(GuiRectOf(c.left + 1, c.bottom - bar - kPromptLineHeight + 1, c.right - bar,
                                  c.bottom - bar));
}

void TableGridPanel::Resize(const GuiRect& frame) {
    GuiWindow::Resize(frame);
    PlaceFixed();
}

int TableGridPanel::GridHeight() const {
    return Client().Height() - GuiScrollBar::kThickness - kPromptLineHeight - kFirstRowTop;
}

void TableGridPanel::ClearCells() {
    for (auto& column : cells_)
        for (GuiPrompt* cell : column) delete cell;
    for (GuiPrompt* header : headers_) delete header;
    cells_.clear();
    headers_.clear();
}

void TableGridPanel::AddColumn(int left, int width, int rows, std::uint16_t id,
                               std::uint16_t style) {
    const GuiRect& c = Client();
    const GuiFont* font = GuiGetFont(kCellFont);
    const int x0 = c.left + left, x1 = x0 + width - 1;
    auto* header =
        new GuiPrompt(GuiRectOf(x0, c.top + kHeaderTop, x1, c.top + kHeaderTop + kRowHeight - 1),
                      "", 0, kHeaderStyle);
    header->SetFont(font);
    GuiObject::Add(header, false);
    headers_.push_back(header);
    std::vector<GuiPrompt*> column;
    for (int r = 0; r < rows; ++r) {
        const int top = c.top + kFirstRowTop + r * kRowHeight;
        auto* cell = new GuiPrompt(GuiRectOf(x0, top, x1, top + kRowHeight - 1), "", id, style);
        cell->SetFont(font);
        cell->SetSignalMask(kCellSignals);
        GuiObject::Add(cell, false);
        column.push_back(cell);
    }
    cells_.push_back(std::move(column));
}

GuiPrompt* TableGridPanel::Header(int column) const {
    return column >= 0 && column < int(headers_.size()) ? headers_[std::size_t(column)] : nullptr;
}

GuiPrompt* TableGridPanel::Cell(int column, int row) const {
    if (column < 0 || column >= int(cells_.size())) return nullptr;
    const auto& cells = cells_[std::size_t(column)];
    return row >= 1 && row <= int(cells.size()) ? cells[std::size_t(row - 1)] : nullptr;
}

int TableGridPanel::RowsIn(int column) const {
    return column >= 0 && column < int(cells_.size()) ? int(cells_[std::size_t(column)].size()) : 0;
}

bool TableGridPanel::CellPosition(const GuiObject* object, int& column, int& row) const {
    for (std::size_t c = 0; c < cells_.size(); ++c)
        for (std::size_t r = 0; r < cells_[c].size(); ++r)
            if (cells_[c][r] == object) {
                column = int(c);
                row = int(r) + 1;
                return true;
            }
    return false;
}

std::uint16_t TableGridPanel::Message(GuiMessage& m) {
    int id = 0, n = 0;
    if (m.type == GuiMsg::kKey) return owner_->Message(m);
    if (GrfDecodeCommandSignal(m.type, id, n) && m.target != owner_) {
        // The cells', the bars' and the prompt line's signals are the table's.
        GuiMessage copy = m;
        if (!copy.source) copy.source = this;
        return owner_->Message(copy);
    }
    return GuiWindow::Message(m);
}

void TableGridPanel::Draw() {
    GuiWindow::Draw();
    GuiScreen* s = GuiGetScreen();
    if (!s || !IsShown() || headers_.empty()) return;
    s->BeginDraw(this);
    const GuiPen ink{1, 0, GuiPen::kFilled};
    const GuiRect& c = Client();
    const int lineY = c.top + kHeaderTop + kRowHeight;
    for (GuiPrompt* header : headers_) {
        if (!header->Text() || !header->Text()[0]) continue;
        const GuiRect& f = header->Frame();
        s->DrawLine(this, f.left + 2, lineY, f.right - 2, lineY, ink, 1, 0);
    }
    // Marks beside the argument column and after the last column; their ends
    // show whether rows lie above or below the view.
    const int rows = RowsIn(0);
    if (rows > 0) {
        const int top = c.top + kFirstRowTop;
        const int bottom = top + rows * kRowHeight - 1;
        const bool above = owner_->FirstRow() > 1;
        const bool below = owner_->FirstRow() + rows - 1 < owner_->Rows();
        for (int x : {headers_.front()->Frame().right + 1, headers_.back()->Frame().right + 1}) {
            s->DrawLine(this, x, top + (above ? 0 : 2), x, bottom - (below ? 0 : 2), ink, 1, 0);
        }
    }
    s->EndDraw();
}

// ---- the table window ----

TableWindow::TableWindow(const GuiRect& rect, OsApplication* app, std::uint32_t windowType)
    : OsAppView(rect, nullptr, nullptr, app), windowType_(windowType) {
    type_ = std::uint8_t(windowType & 0xFF);
    editLine_ = GrfNewFormulaLine(frame_, kEditLineId);
    panel_ = new TableGridPanel(GrfAboveFormulaLine(client_), this);
    GuiObject::Add(editLine_, true);
    GuiObject::Add(panel_, true);
    refreshOnFocus_ = true;
    SetWindowVariant(std::int32_t(windowType));
}

TableWindow::~TableWindow() {
    FreeItems();
    OsTestChanged(kTableObserver);
    OsTestChanged(kSummaryObserver);
}

void TableWindow::SetTableName(const char* folder, const char* name) {
    std::snprintf(folder_, sizeof folder_, "%s", folder);
    std::snprintf(name_, sizeof name_, "%s", name);
}

GraphStatusBar* TableWindow::StatusBar() const {
    return dynamic_cast<GraphStatusBar*>(BottomBar());
}

GuiBottomBar* TableWindow::CreateBottomBar() {
    return new GraphStatusBar(false);
}

void TableWindow::AddItem(std::unique_ptr<GraphItem> item) {
    if (int(items_.size()) < kMaxItems) items_.push_back(std::move(item));
}

void TableWindow::FreeItems() {
    items_.clear();
}

bool TableWindow::TableExists() const {
    return OsVarExists(folder_, name_) == 1;
}

void TableWindow::DeleteTable() {
    McsDeleteVar(folder_, name_);
}

int TableWindow::ReadCell(int row, int column, BcdReal& out) const {
    return GrfReadResultCell(folder_, name_, row, column, &out);
}

int TableWindow::GenerateShown(int loadCode, int noItems, int command) {
    int code = loadCode;
    if (code == 0) {
        code = items_.empty() ? noItems : Generate();
        if (code == 0) {
            CursorHome();
            BuildGrid();
            DrawCells();
            generatedBy_ = command;
            return 0;
        }
    }
    Reset();
    OsErrorBox(code, false);
    generatedBy_ = 0;
    return code;
}

bool TableWindow::RegenerateDue(int notice) {
    if (notice == OsSettingsCommand::kResetSetup || notice == OsSettingsCommand::kBasicFormat)
        if (GraphStatusBar* bar = StatusBar()) bar->UpdateSettings();
    if (notice != OsSettingsCommand::kMemoryUsage && notice != OsSettingsCommand::kResetSetup &&
        notice != OsSettingsCommand::kGraphFormat && notice != OsSettingsCommand::kBasicFormat &&
        notice != 1914)
        return false;
    OsApplication* app = App();
    GuiMessageQueue* q = GuiGetMessageQueue();
    return app && app->ActiveWindow() == this && q && q->Count() == 0;
}

void TableWindow::CursorHome() {
    firstRow_ = firstColumn_ = cursorRow_ = cursorColumn_ = 1;
    onArgument_ = true;
}

// ---- the function table's columns and labels (the tables share them) ----

int TableWindow::ColumnsPerItem(std::uint32_t flags, bool derivatives) const {
    if (!(flags & GrfItemFlag::kVarParameter)) return derivatives ? 2 : 1;
    if (flags & GrfItemFlag::kParametric) return derivatives ? 5 : 2;
    return derivatives ? 3 : 1;
}

namespace {

int KindGroup(const std::vector<std::unique_ptr<GraphItem>>& items) {
    if (items.empty()) return 0;
    const int kind = items.front()->Kind;
    return kind > 4 ? kind - 4 : kind;
}

}  // namespace

int TableWindow::ColumnToItem(int column) const {
    const int kind = KindGroup(items_);
    if (column < 1) return 0;
    if (kind == GrfItemKind::kParametric) return (column - 1) / (derivatives_ ? 5 : 2);
    if (kind == GrfItemKind::kPolar) return derivatives_ ? (column - 1) / 3 : column - 1;
    return derivatives_ ? (column - 1) / 2 : column - 1;
}

int TableWindow::ItemToColumn(int item) const {
    const int kind = KindGroup(items_);
    if (kind == GrfItemKind::kParametric) return item * (derivatives_ ? 5 : 2) + 1;
    if (kind == GrfItemKind::kPolar) return derivatives_ ? item * 3 + 1 : item + 1;
    return derivatives_ ? item * 2 + 1 : item + 1;
}

std::string TableWindow::ColumnLabel(int column) const {
    static constexpr const char* kPrime = "\xED\xE1";
    static constexpr const char* kTheta = "\xED\x6E";
    if (items_.empty()) {
        static constexpr const char* kArgs[] = {"x", "t", kTheta, "y"};
        static constexpr const char* kValues[] = {"y", "xt", "r", "x"};
        const int relation = std::clamp<int>(OsGetSetupFlag(kFlagRelation), 0, 3);
        return column == 0 ? kArgs[relation] : kValues[relation];
    }
    const int kind = KindGroup(items_);
    if (column == 0) {
        switch (kind) {
            case GrfItemKind::kFunctionY: return "y";
            case GrfItemKind::kParametric: return "t";
            case GrfItemKind::kPolar: return kTheta;
            default: return "x";
        }
    }
    std::string label;
    const int a = column;
    switch (kind) {
        case GrfItemKind::kFunctionY:
            label = derivatives_ && a % 2 == 0 ? std::string("x") + kPrime : "x";
            break;
        case GrfItemKind::kParametric:
            if (!derivatives_) {
                label = a % 2 == 1 ? "xt" : "yt";
            } else {
                static constexpr const char* kNames[] = {"y\xED\xE1", "xt", "yt", "xt\xED\xE1",
                                                         "yt\xED\xE1"};
                label = kNames[a % 5];
            }
            break;
        case GrfItemKind::kPolar:
            if (!derivatives_) {
                label = "r";
            } else {
                static constexpr const char* kNames[] = {"y\xED\xE1", "r", "r\xED\xE1"};
                label = kNames[a % 3];
            }
            break;
        default:
            label = derivatives_ && a % 2 == 0 ? std::string("y") + kPrime : "y";
            break;
    }
    const int index = ColumnToItem(column);
    if (index >= 0 && index < int(items_.size())) {
        const GraphItem& item = *items_[std::size_t(index)];
        if (item.Kind >= 1 && item.Kind <= 4) label += std::to_string(item.Row);
    }
    return label;
}

void TableWindow::ShowColumnFormula(int column) {
    if (column <= 0 || onArgument_ || items_.empty()) {
        SetPromptText("");
        return;
    }
    const int index = ColumnToItem(column);
    if (index < 0 || index >= int(items_.size())) {
        SetPromptText("");
        return;
    }
    const GraphItem& item = *items_[std::size_t(index)];
    const int kind = item.Kind > 4 ? item.Kind - 4 : item.Kind;
    const int offset = column - ItemToColumn(index);
    if (derivatives_) {
        // The derivative columns show their names.
        const char* name = nullptr;
        if (kind == GrfItemKind::kParametric) {
            static constexpr const char* kNames[] = {nullptr, nullptr, "dx/dt", "dy/dt", "dy/dx"};
            name = kNames[offset];
        } else if (kind == GrfItemKind::kPolar) {
            static constexpr const char* kNames[] = {nullptr, "dr/d\xED\x6E", "dy/dx"};
            name = kNames[offset];
        } else if (offset == 1) {
            name = kind == GrfItemKind::kFunctionY ? "dx/dy" : "dy/dx";
        }
        if (name) {
            SetPromptText(name);
            return;
        }
    }
    static constexpr const char* kKindNames[] = {"", "y", "x", "f", "r"};
    std::string text = kKindNames[kind >= 1 && kind <= 4 ? kind : 1];
    if (item.Kind >= 1 && item.Kind <= 4) text += std::to_string(item.Row);
    text += "=" + GrfDisplayText(item.Text);
    if (kind == GrfItemKind::kParametric) text += "," + GrfDisplayText(item.Text2);
    SetPromptText(text);
}

// ---- size, layout and drawing ----

int TableWindow::GetTableSize(int& rows, int& columns) {
    std::uint32_t size = 0;
    McsAddr data = 0, record = 0;
    int r = 0, c = 0;
    if (OsGetMatrixSize(folder_, name_, &size, &data, &record, &r, &c) != 0 || r < 1 || c < 1) {
        rows_ = rows = 1;
        columns_ = columns = 2;
        return 4;
    }
    rows_ = rows = r;
    columns_ = columns = c;
    return 0;
}

void TableWindow::ApplyColumnPattern() {
    const int pattern = std::min<int>(OsGetSetupFlag(kFlagColumnPattern), 2);
    visibleColumns_ = pattern + 2;
    cellDigits_ = pattern == 0 ? 9 : pattern == 1 ? 6 : 4;
    columnWidth_ = std::max(8, (panel_->Client().Width() - 23) / visibleColumns_);
}

void TableWindow::BuildGrid() {
    ApplyColumnPattern();
    if (GuiMessageQueue* q = GuiGetMessageQueue()) q->PurgeTarget(panel_);
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm && panel_->Contains(pm->KeyOwner())) GuiSetFocus(nullptr);
    panel_->ClearCells();
    int rows = 0, columns = 0;
    GetTableSize(rows, columns);
    const int shownRows = std::clamp(rows - firstRow_ + 1, 0, visibleRows_);
    const bool function = windowType_ != 218;
    const std::uint16_t cellStyle = function ? 40993 : 41025;
    for (int c = 0; c < visibleColumns_; ++c) {
        if (c > 0 && firstColumn_ + c - 1 > columns - 1) break;
        panel_->AddColumn(TableGridPanel::kLeft + c * columnWidth_, columnWidth_, shownRows,
                          std::uint16_t(kCellId + c), cellStyle);
    }
    SetEditText("");
    SetPromptText("");
    UpdateScrollBars();
}

void TableWindow::UpdateScrollBars() {
    // A bar's position runs to maximum - visible: the maximum is one past
    // the count.
    GuiScrollInfo h{1, std::int16_t(std::max(1, columns_ - 1) + 1), std::int16_t(firstColumn_), 1,
                    std::int16_t(std::max(1, visibleColumns_ - 1))};
    GuiScrollInfo v{1, std::int16_t(std::max(1, rows_) + 1), std::int16_t(firstRow_), 1,
                    std::int16_t(visibleRows_)};
    for (auto [bar, info] : {std::pair<GuiScrollBar*, GuiScrollInfo>{panel_->HorizontalBar(), h},
                             std::pair<GuiScrollBar*, GuiScrollInfo>{panel_->VerticalBar(), v}}) {
        if (GuiScrollInfoEqual(bar->Range(), info)) continue;
        bar->SetRange(info);
        if (bar->IsShown()) bar->Draw();
    }
}

void TableWindow::Resize(const GuiRect& frame) {
    const GuiRect old = frame_;
    OsAppView::Resize(frame);
    editLine_->Resize(GrfFormulaLineRect(frame_));
    panel_->Resize(GrfAboveFormulaLine(client_));
    if (frame_.Height() < 120)
        visibleRows_ = 5;
    else
        visibleRows_ = std::max(1, panel_->GridHeight() / TableGridPanel::kRowHeight);
    if (firstRow_ > 1 && firstRow_ + visibleRows_ - 1 > rows_) {
        const int moved = std::max(1, rows_ - visibleRows_ + 1);
        cursorRow_ = std::clamp(cursorRow_ + (firstRow_ - moved), 1, visibleRows_);
        firstRow_ = moved;
    }
    cursorRow_ = std::min(cursorRow_, visibleRows_);
    if (old.Width() != frame_.Width() || old.Height() != frame_.Height()) {
        BuildGrid();
        DrawCells();
    }
}

std::string TableWindow::CellNumberText(const BcdReal& value) const {
    const int mode = OsGetSetupFlag(kFlagNumberMode);
    const int detail = OsGetSetupFlag(kFlagNumberDetail);
    int style = detail == 1 ? kBcdModeNormal1 : kBcdModeNormal2;
    int g = detail;
    if (mode == 1) {
        style = kBcdModeFix;
        g = std::min(detail, cellDigits_ - 2);
    } else if (mode == 2) {
        style = kBcdModeSci;
    }
    char out[kBcdTextCapacity] = {};
    BcdToTextFullZ(value, out, cellDigits_, style, g);
    return out;
}

bool TableWindow::EditLineBusy() const {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm && pm->KeyOwner() == editLine_;
}

GuiObject* TableWindow::FocusTarget() {
    // The keys move the cursor: the focus goes to its cell, not to the
    // edit line.
    if (GuiPrompt* cell = panel_->Cell(cursorColumn_ - 1, cursorRow_)) return cell;
    return panel_;
}

void TableWindow::SetEditText(const std::string& text) {
    if (EditLineBusy()) return;
    editLine_->SetText(text.c_str());
    if (editLine_->IsShown()) editLine_->Draw();
}

void TableWindow::SetPromptText(const std::string& text) {
    GuiPrompt* line = panel_->PromptLine();
    line->SetText(text.c_str());
    if (line->IsShown()) line->Draw();
}

void TableWindow::FocusCursorCell() {
    if (refreshOnFocus_ || EditLineBusy()) return;
    GuiPrompt* cell = panel_->Cell(cursorColumn_ - 1, cursorRow_);
    if (!cell) return;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm && pm->KeyOwner() == cell) return;
    GuiSetFocus(cell);
}

void TableWindow::DrawCells() {
    // A matrix that cannot be read (a program may have put something else
    // in its place) shows as an empty grid.
    int rows = 0, columns = 0;
    const bool readable = GetTableSize(rows, columns) == 0;
    for (int c = 0; c < panel_->Columns(); ++c) {
        const int column = c == 0 ? 0 : firstColumn_ + c - 1;
        if (GuiPrompt* header = panel_->Header(c)) header->SetText(ColumnLabel(column).c_str());
        for (int r = 1; r <= panel_->RowsIn(c); ++r) {
            GuiPrompt* cell = panel_->Cell(c, r);
            std::string text = "Null";
            bool right = false;
            if (!items_.empty() && readable) {
                BcdReal value{};
                BcdSetUndefined(value);
                ReadCell(firstRow_ + r - 1, column + 1, value);
                if (GrfIsFinite(value)) {
                    text = CellNumberText(value);
                    right = true;
                } else {
                    text = "Error";
                }
            }
            std::uint16_t style = cell->GetStyle() &
                                  std::uint16_t(~(GuiPromptStyle::kTextLeft | GuiPromptStyle::kTextRight));
            style |= right ? GuiPromptStyle::kTextRight : GuiPromptStyle::kTextLeft;
            cell->SetStyle(style);
            cell->SetText(text.c_str());
        }
    }
    if (GuiPrompt* cell = panel_->Cell(cursorColumn_ - 1, cursorRow_)) {
        FocusCursorCell();
        const int column = onArgument_ ? 0 : firstColumn_ + cursorColumn_ - 2;
        if (items_.empty() || !readable) {
            SetEditText("");
        } else {
            BcdReal value{};
            BcdSetUndefined(value);
            ReadCell(AbsoluteRow(), column + 1, value);
            char out[kBcdTextCapacity] = {"Error"};
            if (GrfIsFinite(value)) BcdToTextNormalZ(value, out);
            SetEditText(out);
        }
        ShowColumnFormula(column);
        (void)cell;
    }
    if (GuiScreen* s = GuiGetScreen()) s->Invalidate(frame_);
    if (IsShown()) Draw();
    if (GuiMessageQueue* q = GuiGetMessageQueue()) q->PurgeTarget(panel_);
}

// ---- cursor ----

void TableWindow::MoveCursor(int key, int rows, int columns) {
    const int V = visibleRows_;
    const int W = visibleColumns_;
    const int shownColumns = std::min(W, columns - firstColumn_ + 1);
    const bool lastColumnShown = firstColumn_ + W - 2 >= columns - 1;
    const int absolute = AbsoluteRow();
    switch (key) {
        case EditKey::kUp:
            if (cursorRow_ == 1) {
                if (firstRow_ > 1) --firstRow_;
            } else {
                --cursorRow_;
            }
            break;
        case EditKey::kDown:
            if (absolute >= rows) break;
            if (cursorRow_ == V) {
                if (firstRow_ + V - 1 < rows) ++firstRow_;
            } else {
                ++cursorRow_;
            }
            break;
        case EditKey::kLeft:
            if (onArgument_) {
                // To the last column of the row above.
                if (cursorRow_ == 1) {
                    if (firstRow_ == 1) break;
                    --firstRow_;
                } else {
                    --cursorRow_;
                }
                onArgument_ = false;
                if (columns >= W) {
                    firstColumn_ = columns - W + 1;
                    cursorColumn_ = W;
                } else {
                    firstColumn_ = 1;
                    cursorColumn_ = columns;
                }
            } else if (cursorColumn_ == 2) {
                if (firstColumn_ == 1) {
                    cursorColumn_ = 1;
                    onArgument_ = true;
                } else {
                    --firstColumn_;
                }
            } else {
                --cursorColumn_;
            }
            break;
        case EditKey::kRight:
            if (cursorColumn_ == W || cursorColumn_ == shownColumns) {
                if (lastColumnShown) {
                    // To the argument column of the next row.
                    if (absolute >= rows) break;
                    firstColumn_ = 1;
                    cursorColumn_ = 1;
                    onArgument_ = true;
                    if (cursorRow_ == V)
                        ++firstRow_;
                    else
                        ++cursorRow_;
                } else {
                    ++firstColumn_;
                }
            } else {
                ++cursorColumn_;
                onArgument_ = false;
            }
            break;
        default:
            break;
    }
    if (cursorRow_ > V) {
        firstRow_ += cursorRow_ - V;
        cursorRow_ = V;
    }
    if (cursorRow_ < 1) {
        firstRow_ = std::max(1, firstRow_ - (1 - cursorRow_));
        cursorRow_ = 1;
    }
    if (cursorColumn_ > W) {
        firstColumn_ += cursorColumn_ - W;
        cursorColumn_ = W;
    }
    if (cursorColumn_ < 2 && !onArgument_) {
        firstColumn_ = std::max(1, firstColumn_ - (2 - cursorColumn_));
        cursorColumn_ = 2;
    }
    UpdateScrollBars();
}

// ---- links ----

void TableWindow::TableLinkToGraph(int item, int row, int flag) {
    GrfTableLink link;
    link.item = item;
    link.row = row;
    link.cancel = flag != 0;
    link.value = linkValue_;
    // The row's argument goes with it, for the graph to move to.
    if (flag == 0 && windowType_ != 218) ReadCell(row, 1, link.value);
    GrfTableLinkToGraph(*this, link);
}

void TableWindow::TableNotifyGraph() {
    OsApplication* app = App();
    OsAppView* graph = app ? app->OtherWindow(this) : nullptr;
    if (!graph || graph->TypeCode() != GraphWindow::kWindowType) return;
    GuiSendTo(graph, this, kNotifyType, kNotifyCommand);
}

void TableWindow::PostCommand(std::uint16_t command) {
    GrfPostCommand(this, command);
}

std::uint16_t TableWindow::ConfirmDelete() {
    auto* box = new GuiMessageWindow(GuiMessageWindow::kShortForm, OsGetMessage(kDeleteTitle),
                                     OsGetMessage(kAreYouSure), kDeleteBoxStyle, 0, nullptr,
                                     nullptr);
    OsWindowHolder holder(box);
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    return answer;
}

// ---- activation and messages ----

void TableWindow::MarkActive() {
    OsAppView::MarkActive();
    if (GraphStatusBar* bar = StatusBar()) bar->UpdateSettings();
    DropItemsOfLostTable();
    DrawCells();
    if (OsTestChanged(kTableObserver) == 1 && generatedBy_ != 0)
        PostCommand(std::uint16_t(generatedBy_));
}

void TableWindow::DropItemsOfLostTable() {
    if (TableExists() || items_.empty()) return;
    FreeItems();
    generatedBy_ = 0;
    CursorHome();
    BuildGrid();
}

void TableWindow::MarkInactive() {
    OsAppView::MarkInactive();
    OsTestChanged(kTableObserver);
}

void TableWindow::Reset() {
    DeleteTable();
    FreeItems();
    CursorHome();
    BuildGrid();
    DrawCells();
}

void TableWindow::CellClicked(int screenColumn, int screenRow) {
    cursorColumn_ = screenColumn + 1;
    cursorRow_ = screenRow;
    onArgument_ = screenColumn == 0;
    if (!items_.empty()) {
        const int column = CursorDataColumn();
        if (column > 0) TableLinkToGraph(ColumnToItem(column), AbsoluteRow(), 0);
    } else {
        SetEditText("");
        SetPromptText("");
    }
    DrawCells();
}

std::uint16_t TableWindow::HandleKey(GuiMessage& m) {
    const std::uint16_t key = m.data;
    if (key == EditKey::kEscape) {
        TableLinkToGraph(0, 0, 1);
        return 0;
    }
    if (key >= EditKey::kUp && key <= EditKey::kRight) {
        int rows = 0, columns = 0;
        GetTableSize(rows, columns);
        MoveCursor(key, rows, columns);
        BuildGrid();
        DrawCells();
    } else if (key != EditKey::kHome) {
        return 1;
    }
    if (!onArgument_ && !items_.empty())
        TableLinkToGraph(ColumnToItem(CursorDataColumn()), AbsoluteRow(), 0);
    return 0;
}

bool TableWindow::CommonMessage(GuiMessage& m, std::uint16_t& result) {
    result = 0;
    switch (m.type) {
        case GuiMsg::kGainFocus:
            if (m.target != this) return false;
            if (refreshOnFocus_) {
                refreshOnFocus_ = false;
                DropItemsOfLostTable();
                DrawCells();
            }
            return false;
        case GuiMsg::kLoseFocus:
            if (m.target == this) refreshOnFocus_ = true;
            return false;
        case GuiMsg::kKey:
            result = HandleKey(m);
            return true;
        default:
            break;
    }
    int id = 0, n = 0;
    if (!GrfDecodeCommandSignal(m.type, id, n)) return false;
    if (n == 8 && id >= kCellId && id < kCellId + 20) {
        int column = 0, row = 0;
        if (panel_->CellPosition(m.source, column, row)) CellClicked(column, row);
        return true;
    }
    if (n == 8 && (id == TableGridPanel::kHorizontalBarId || id == TableGridPanel::kVerticalBarId)) {
        const bool vertical = id == TableGridPanel::kVerticalBarId;
        GuiScrollBar* bar = vertical ? static_cast<GuiScrollBar*>(panel_->VerticalBar())
                                     : static_cast<GuiScrollBar*>(panel_->HorizontalBar());
        const int position = bar->Range().position;
        if (vertical) {
            cursorRow_ = std::clamp(cursorRow_ - (position - firstRow_), 1, visibleRows_);
            firstRow_ = position;
        } else if (!onArgument_) {
            cursorColumn_ = std::clamp(cursorColumn_ - (position - firstColumn_), 2, visibleColumns_);
            firstColumn_ = position;
        } else {
            firstColumn_ = position;
        }
        BuildGrid();
        DrawCells();
        return true;
    }
    if (n != 8) return false;
    if (id == kClearAll) {
        if (OsConfirmClearAll() == GuiButtonId::kOk) Reset();
        return true;
    }
    if (id == kDelete) {
        if (ConfirmDelete() == GuiButtonId::kOk) Reset();
        return true;
    }
    if (id == TableGridPanel::kPromptLineId) {
        const char* text = panel_->PromptLine()->Text();
        if (text && text[0]) SetEditText(text);
        return true;
    }
    return false;
}

std::uint16_t TableWindow::Message(GuiMessage& m) {
    std::uint16_t result = 0;
    if (CommonMessage(m, result)) return result;
    return OsAppView::Message(m);
}

}  // namespace tl
