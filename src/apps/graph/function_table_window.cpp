#include "apps/graph/function_table_window.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_store_recall_dialog.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/grf_dropped_text.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_messages.h"
#include "os/os_window_factory.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr int kFlagArgumentSource = 8;
constexpr int kFlagNamedList = 9;
constexpr int kErrNoItems = 49;
constexpr int kErrFunctionType = 117;
constexpr int kErrTableInput = 118;
constexpr std::uint16_t kGenerate = 3102;
constexpr std::uint16_t kRegenerate = 3114;
constexpr std::uint16_t kInsertRow = 3116;
constexpr std::uint16_t kAddRow = 3117;
constexpr std::uint16_t kDeleteRow = 3118;
constexpr std::uint16_t kStoreColumn = 3119;
constexpr std::uint16_t kPoint = 3186;
constexpr int kMaxDroppedItems = 30;
constexpr std::uint32_t kUnevaluable = GrfItemFlag::kList | GrfItemFlag::kShadeType;
constexpr std::uint32_t kParametricTable = GrfItemFlag::kVarParameter | GrfItemFlag::kParametric;


// The list of the argument source: its folder and name. 0, or 4 when
// "StupList" cannot be read.
int ArgumentList(int source, char folder[9], char name[9]) {
    if (source >= 1 && source <= 6) {
        std::snprintf(folder, 9, "system");
        name[0] = char(0xE4);
        name[1] = char(0x5D + source - 1);
        name[2] = 0;
        return 0;
    }
    if (OsGetSetupFlag(kFlagNamedList) != 1) {
        folder[0] = name[0] = 0;
        return 0;
    }
    std::uint8_t f[kOsRealBytes + 1] = {}, n[kOsRealBytes + 1] = {};
    int kind = 0;
    if (OsReadListElement("system", "StupList", kOsRealBytes, 0, &kind, f) != 0 ||
        OsReadListElement("system", "StupList", kOsRealBytes, 1, &kind, n) != 0)
        return kCasInsufficientMemory;
    std::snprintf(folder, 9, "%.8s", reinterpret_cast<const char*>(f));
    std::snprintf(name, 9, "%.8s", reinterpret_cast<const char*>(n));
    return 0;
}

// Element i (from 1) of the list as a real: a real element as it is, a
// stored expression evaluated. 0, or 32 for an element that is no real
// number, or the evaluation's code.
int ListElementValue(const char* folder, const char* name, int i, BcdReal& out) {
    constexpr int kNotANumber = 32;
    std::uint32_t size = 0;
    McsAddr at = 0;
    int kind = 0;
    if (OsGetListElement(folder, name, i - 1, &size, &at, &kind) != 0) return kCasUndefinedVariable;
    const std::uint8_t* p = McsPtr(at, size);
    if (!p) return kCasUndefinedVariable;
    if (kind == kMcsKindReal && size >= kOsRealBytes) {
        out = OsRealFromBytes(p);
        return 0;
    }
    if (kind != kMcsKindStoredExpr || size < 4) return kNotANumber;
    std::vector<std::uint8_t> stored(p, p + size);
    std::uint8_t* block = stored.data();
    BcdComplex value{};
    if (const int status = CasNumberExprConvert(&block, &value, 0)) return status;
    if (!GrfIsZero(value.im) && GrfIsFinite(value.im)) return 17;
    out = value.re;
    return 0;
}

// The derivative of a formula (token form) in the variable, compiled: null
// when the algebra cannot give it.
std::unique_ptr<GraphItem> DerivativeForm(const std::string& tokens, const char* variable,
                                          std::uint32_t flags) {
    if (tokens.empty()) return nullptr;
    std::string result;
    if (GrfEvaluateText("diff(" + GrfDisplayText(tokens) + "," + variable + ")", result) != 0 ||
        result.empty() || result.rfind("diff", 0) == 0 || result.find("diff(") != std::string::npos)
        return nullptr;
    MbString compiled;
    int error = 0;
    GrfStrTokenize(compiled, MbString(result.c_str()), &error);
    if (error != 0 || !compiled.Text() || !compiled.Text()[0]) return nullptr;
    auto item = std::make_unique<GraphItem>(flags | GrfItemFlag::kOwnsText, compiled.Text(), 0, 0);
    if (!item->Stored) return nullptr;
    return item;
}

// The derivative form at the argument; false when there is none.
bool DerivativeAt(const std::unique_ptr<GraphItem>& form, const BcdReal& x, const char* variable,
                  BcdReal& out) {
    if (!form) return false;
    GraphItem::EvalStored(out, x, 0, form->Stored.get(), variable);
    return true;
}

}  // namespace

std::uint32_t GrfTableRelationFlags(int relation) {
    static constexpr std::uint32_t kFlags[] = {264, 1033, 1034, 520};
    return relation >= 0 && relation <= 3 ? kFlags[relation] : 0;
}

FunctionTableWindow::FunctionTableWindow(const GuiRect& rect, OsApplication* app,
                                         std::uint32_t type, NoStart)
    : TableWindow(rect, app, type) {}

FunctionTableWindow::FunctionTableWindow(const GuiRect& rect, OsApplication* app)
    : TableWindow(rect, app, kWindowType) {
    SetTableName("system", kGrfTableResultName);
    if (OsTestChanged(kTableObserver) == 1) DeleteTable();
    if (TableExists()) {
        LoadItems();
        generatedBy_ = kRegenerate;
        derivatives_ = OsGetSetupFlag(kFlagDerivative) != 0;
        if (!items_.empty()) {
            int rows = 0, columns = 0;
            if (GetTableSize(rows, columns) != 0 || columns != ItemColumns()) {
                // The saved table no longer fits the functions.
                DeleteTable();
                FreeItems();
                generatedBy_ = 0;
            }
        }
    }
    BuildGrid();
    DrawCells();
}

bool FunctionTableWindow::IsResultTable() const {
    return std::strcmp(folder_, "system") == 0 && std::strcmp(name_, kGrfTableResultName) == 0;
}

int FunctionTableWindow::ItemColumns() const {
    if (items_.empty()) return 1;
    return ColumnsPerItem(items_.front()->Flags, derivatives_) * int(items_.size()) + 1;
}

int FunctionTableWindow::LoadItems() {
    const int relation = OsGetSetupFlag(kFlagRelation);
    if (relation < 0 || relation > 3) return kErrFunctionType;
    const int wanted = GrfType::kY + relation;
    FreeItems();
    derivativeForms_.clear();
    const int sheet = std::clamp(GrfGetGraph2DSetting0(), 0, kGrfSheetCount - 1);
    int status = -1;
    for (int row = 0; row < kGrfRowsPerSheet; ++row) {
        const int number = row + kGrfRowsPerSheet * sheet + 1;
        std::string text, yt;
        std::uint32_t word = 0;
        if (!GrfFindRowFunction(number, text, yt, word)) continue;
        const bool selected = GrfWordSelected(word);
        if (GrfWordType(word) != wanted) {
            if (selected && status < 0) status = kErrFunctionType;
            continue;
        }
        if (!selected) {
            if (status < 0) status = kErrNoItems;
            continue;
        }
        const std::uint32_t flags = GrfTableRelationFlags(relation);
        if (relation == 1)
            AddItem(std::make_unique<GraphItem>(flags, text.c_str(), yt.c_str(), number,
                                                GrfWordStyle(word)));
        else
            AddItem(std::make_unique<GraphItem>(flags, text.c_str(), number, GrfWordStyle(word)));
        status = 0;
    }
    return status < 0 ? kErrNoItems : status;
}

FunctionTableWindow::Derivatives& FunctionTableWindow::DerivativesOf(GraphItem& item,
                                                                    std::size_t index) {
    if (derivativeForms_.size() < items_.size()) derivativeForms_.resize(items_.size());
    Derivatives& d = derivativeForms_[index];
    if (d.item == &item) return d;
    d.item = &item;
    const char* variable = item.Variable();
    d.first = DerivativeForm(item.Text, variable, item.Flags & GrfItemFlag::kVariableMask);
    d.second = (item.Flags & GrfItemFlag::kParametric)
                   ? DerivativeForm(item.Text2, variable, item.Flags & GrfItemFlag::kVariableMask)
                   : nullptr;
    return d;
}

int FunctionTableWindow::ComputeRowValues(const BcdReal& x, std::vector<BcdReal>& out) {
    out.assign(std::size_t(ItemColumns()), BcdReal{});
    out[0] = x;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        GraphItem& item = *items_[i];
        const int k = ColumnsPerItem(item.Flags, derivatives_);
        const std::size_t c0 = 1 + i * std::size_t(k);
        if (c0 + std::size_t(k) > out.size()) break;
        GrfPlotSession s;
        int code = 0;
        if (item.Flags & GrfItemFlag::kVarParameter) {
            BcdReal px{}, py{}, r{};
            code = item.EvalPoint(px, py, r, x, 0);
            if (code != 0 && !GrfMapMathErrorToUndefined(code, px)) return code;
            const bool parametric = (item.Flags & GrfItemFlag::kParametric) != 0;
            if (code != 0) py = r = px;
            if (parametric) {
                out[c0] = px;
                out[c0 + 1] = py;
            } else {
                out[c0] = r;
            }
            if (!derivatives_) continue;
            s.T = x;
            s.X = px;
            s.Y = py;
            s.R = r;
            const Derivatives& d = DerivativesOf(item, i);
            const char* variable = item.Variable();
            if (parametric) {
                BcdReal dx{}, dy{};
                if (DerivativeAt(d.first, x, variable, dx) && DerivativeAt(d.second, x, variable, dy)) {
                    out[c0 + 2] = dx;
                    out[c0 + 3] = dy;
                    out[c0 + 4] = num::Div(dy, dx);
                    if (!GrfIsFinite(dx) || !GrfIsFinite(dy)) BcdSetUndefined(out[c0 + 4]);
                    continue;
                }
                if (const int e = item.ParamSlope(s, 0, 0)) return e;
                out[c0 + 2] = s.LastX;
                out[c0 + 3] = s.CursorX;
                out[c0 + 4] = s.Aux;
            } else {
                if (const int e = item.PolarSlope(s, 0, 0)) return e;
                out[c0 + 1] = s.LastX;
                out[c0 + 2] = s.Aux;
                DerivativeAt(d.first, x, variable, out[c0 + 1]);
            }
            continue;
        }
        BcdReal value{};
        if ((code = item.EvalAt(value, x, 0)) != 0) return code;
        out[c0] = value;
        if (!derivatives_) continue;
        // The algebra's derivative where it has one, the central difference
        // of the item otherwise.
        if (DerivativeAt(DerivativesOf(item, i).first, x, item.Variable(), out[c0 + 1])) continue;
        const bool ofY = (item.Flags & GrfItemFlag::kVarY) != 0;
        s.X = ofY ? value : x;
        s.Y = ofY ? x : value;
        if (const int e = item.ComputeSlope(s, 0)) return e;
        out[c0 + 1] = ofY ? s.InvSlope : s.Aux;
    }
    return 0;
}

int FunctionTableWindow::WriteRow(int row, const std::vector<BcdReal>& values) {
    for (std::size_t c = 0; c < values.size(); ++c) {
        std::uint8_t bytes[kOsRealBytes];
        OsRealToBytes(values[c], bytes);
        if (OsSetMatrixElement(folder_, name_, kOsRealBytes, row - 1, int(c), kMcsKindReal, bytes))
            return kCasInsufficientMemory;
    }
    return 0;
}

int FunctionTableWindow::TableComputeRow(const BcdReal& x, int row) {
    std::vector<BcdReal> values;
    int code = ComputeRowValues(x, values);
    if (code == 0) code = WriteRow(row, values);
    if (code != 0) DeleteTable();
    return code;
}

int FunctionTableWindow::Generate() {
    for (const auto& item : items_)
        if (item->Flags & kUnevaluable) return kCasWrongArgumentType;
    OsBusyBegin();
    derivatives_ = OsGetSetupFlag(kFlagDerivative) != 0;
    derivativeForms_.clear();
    const int columns = ItemColumns();
    const int source = OsGetSetupFlag(kFlagArgumentSource);
    DeleteTable();
    if (source == 0) {
        BcdReal start{}, end{}, step{};
        GrfReadCodeNumber(kStartCode, &start);
        GrfReadCodeNumber(kEndCode, &end);
        GrfReadCodeNumber(kStepCode, &step);
        for (const BcdReal* v : {&start, &end, &step})
            if (GrfCheckRealMagnitude(*v) != 0) return kErrTableInput;
        if (GrfIsZero(step)) return kErrTableInput;
        // A step of the wrong sign is turned round, in main memory too.
        if ((GrfGreater(start, end) && GrfIsPositive(step)) ||
            (GrfLess(start, end) && GrfIsNegative(step))) {
            step = num::Sub(GrfRealInt(0), step);
            GrfWriteCodeNumber(kStepCode, step);
        }
        const BcdReal n = num::Div(num::Sub(end, start), step);
        std::int32_t whole = 0;
        if (!GrfIsFinite(n) || GrfIsNegative(n) || GrfGreater(n, GrfRealInt(32766)) ||
            BcdToIntChecked(n, whole) != 0)
            return kErrTableInput;
        const int rows = whole + 1;
        if (rows > kMaxRows) return kErrTableInput;
        char folder[9], name[9];
        std::snprintf(folder, sizeof folder, "%s", folder_);
        std::snprintf(name, sizeof name, "%s", name_);
        if (OsCreateMatrix(folder, name, kOsRealBytes, rows, columns, kMcsKindReal) != 0)
            return kCasInsufficientMemory;
        const int stepExponent = BcdGetExponent(step);
        for (int i = 0; i < rows; ++i) {
            BcdReal x = GrfChecked(num::Add(num::Mul(GrfRealInt(i), step), start));
            // A sum that should be zero keeps no rounding dust.
            if (i > 0 && !GrfIsZero(x) && BcdGetExponent(x) < stepExponent - 8) x = GrfRealInt(0);
            if (const int code = TableComputeRow(x, i + 1)) return code;
        }
        return 0;
    }
    char folder[9] = {}, name[9] = {};
    if (const int code = ArgumentList(source, folder, name)) return code;
    std::uint32_t size = 0;
    McsAddr data = 0, record = 0;
    int count = 0;
    if (!name[0] || OsGetListCount(folder, name, &size, &data, &record, &count) != 0)
        return kCasUndefinedVariable;
    if (count <= 0) return kCasInvalidDimension;
    if (count > kMaxRows) return kCasInvalidDimension;
    char f[9], nm[9];
    std::snprintf(f, sizeof f, "%s", folder_);
    std::snprintf(nm, sizeof nm, "%s", name_);
    if (OsCreateMatrix(f, nm, kOsRealBytes, count, columns, kMcsKindReal) != 0)
        return kCasInsufficientMemory;
    for (int i = 1; i <= count; ++i) {
        BcdReal value{};
        if (const int code = ListElementValue(folder, name, i, value)) {
            DeleteTable();
            return code;
        }
        if (const int code = TableComputeRow(value, i)) return code;
    }
    return 0;
}

std::uint16_t FunctionTableWindow::RunGenerate() {
    const int code = LoadItems();
    return GenerateShown(code, kErrNoItems, kRegenerate) != 0 ? 1 : 0;
}

std::uint16_t FunctionTableWindow::EnterValue(std::uint16_t key) {
    const GraphItem& first = *items_.front();
    int prompt = 153;
    if (first.Flags & GrfItemFlag::kVarX)
        prompt = 157;
    else if (first.Flags & GrfItemFlag::kVarY)
        prompt = 158;
    else if ((first.Flags & kParametricTable) == GrfItemFlag::kVarParameter)
        prompt = 776;
    BcdReal value{};
    OsWindowHolder holder(
        GrfInputDialog::GrfInputDialogOne(OsGetMessage(86), OsGetMessage(prompt), &value, key));
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    if (answer != GuiButtonId::kOk) return 0;
    // A value the functions cannot take leaves the table as it was.
    std::vector<BcdReal> values;
    int code = ComputeRowValues(value, values);
    if (code == 0) code = WriteRow(AbsoluteRow(), values);
    if (code != 0) {
        OsErrorBox(code, false);
        return 0;
    }
    DrawCells();
    return 0;
}

std::uint16_t FunctionTableWindow::HandleKey(GuiMessage& m) {
    if (TableWindow::HandleKey(m) == 0) return 0;
    const std::uint16_t key = m.data;
    if (GrfIsValueKey(key) && IsResultTable() && onArgument_ && !items_.empty() && TableExists())
        return EnterValue(key);
    return 1;
}

std::uint16_t FunctionTableWindow::RowCommand(int command) {
    if (items_.empty()) return 0;
    int rows = 0, columns = 0;
    if (GetTableSize(rows, columns) != 0) return 0;
    const int row = AbsoluteRow();
    if (command == kDeleteRow) {
        if (rows <= 1) return 0;
        if (OsDeleteMatrixRow(folder_, name_, row - 1) != 0) return 0;
        if (row == rows) {
            if (cursorRow_ > 1)
                --cursorRow_;
            else if (firstRow_ > 1)
                --firstRow_;
        } else if (firstRow_ > 1 && firstRow_ + visibleRows_ - 1 > rows - 1) {
            --firstRow_;
            cursorRow_ = std::min(cursorRow_ + 1, visibleRows_);
        }
    } else {
        if (rows >= kMaxRows) return 0;
        BcdReal x{};
        ReadCell(row, 1, x);
        if (OsInsertMatrixRow(folder_, name_, kOsRealBytes, row - 1, kMcsKindReal) != 0) {
            OsErrorBox(kCasInsufficientMemory, false);
            return 0;
        }
        if (const int code = TableComputeRow(x, row)) {
            Reset();
            OsErrorBox(code, false);
            return 1;
        }
        if (command == kInsertRow) {
            if (cursorRow_ == visibleRows_)
                ++firstRow_;
            else
                ++cursorRow_;
        }
    }
    BuildGrid();
    DrawCells();
    return 0;
}

int FunctionTableWindow::TableColumnToList(const char* folder, const char* name) {
    OsBusyBegin();
    int rows = 0, columns = 0;
    GetTableSize(rows, columns);
    const int column = CursorDataColumn() + 1;
    for (int row = 1; row <= rows; ++row) {
        if (HostPollBreak() != 0) {
            McsDeleteVar(folder, name);
            OsErrorBox(kCasBreak, false);
            return 1;
        }
        BcdReal value{};
        BcdSetUndefined(value);
        ReadCell(row, column, value);
        if (GrfIsFinite(value)) {
            std::uint8_t bytes[kOsRealBytes];
            OsRealToBytes(value, bytes);
            if (OsSetListElement(folder, name, kOsRealBytes, row - 1, kMcsKindReal, bytes) == 0)
                continue;
            OsErrorBox(kCasInsufficientMemory, false);
            return 1;
        }
        // Anything else goes in as the expression Undefined.
        BcdComplex undefined{};
        BcdSetUndefined(undefined.re);
        std::uint8_t* stored = nullptr;
        const int status = CasNumberExprConvert(&stored, &undefined, 2);
        bool ok = status == 0 && stored;
        if (ok) {
            const std::uint32_t length = (CasStoredLength(stored) + 3u) & ~3u;
            std::vector<std::uint8_t> bytes(length, 0);
            std::memcpy(bytes.data(), stored, std::min<std::size_t>(length, CasStoredLength(stored)));
            ok = OsResizeListElement(folder, name, length, row - 1, kMcsKindStoredExpr) == 0 &&
                 OsSetListElement(folder, name, length, row - 1, kMcsKindStoredExpr,
                                  bytes.data()) == 0;
        }
        if (stored) CasFree(stored);
        if (!ok) {
            OsErrorBox(kCasInsufficientMemory, false);
            return 1;
        }
    }
    return 0;
}

std::uint16_t FunctionTableWindow::StoreColumn() {
    if (items_.empty() || !TableExists()) return 0;
    char folder[9] = {}, name[9] = {};
    OsWindowHolder holder(GrfStoreRecallDialog::GrfStoreRecallDialogStore(
        OsGetMessage(89), folder, name, GrfStoreRecallDialog::kKindList));
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    if (answer != GuiButtonId::kOk) return 0;
    int rows = 0, columns = 0;
    GetTableSize(rows, columns);
    McsDeleteVar(folder, name);
    if (OsCreateList(folder, name, kOsRealBytes, rows, kMcsKindReal) != 0) {
        OsErrorBox(kCasInsufficientMemory, false);
        return 0;
    }
    TableColumnToList(folder, name);
    return 0;
}

std::uint16_t FunctionTableWindow::TakePoint(GuiMessage& m) {
    auto* graph = dynamic_cast<GraphWindow*>(m.source);
    if (!graph || graph->TypeCode() != GraphWindow::kWindowType || !IsResultTable()) return 0;
    const BcdReal x = graph->Controller().TraceValue;
    const std::uint32_t flags = m.data;
    int rows = 0, columns = 0;
    int row = 1;
    if (!items_.empty() && TableExists()) {
        if ((flags & GrfItemFlag::kVariableMask) !=
            (items_.front()->Flags & GrfItemFlag::kVariableMask))
            return 0;
        GetTableSize(rows, columns);
        if (rows >= kMaxRows) return 0;
        if (OsInsertMatrixRow(folder_, name_, kOsRealBytes, rows, kMcsKindReal) != 0) {
            OsErrorBox(kCasInsufficientMemory, false);
            return 0;
        }
        row = rows + 1;
    } else {
        if (LoadItems() != 0 || items_.empty()) return 0;
        derivatives_ = OsGetSetupFlag(kFlagDerivative) != 0;
        char folder[9], name[9];
        std::snprintf(folder, sizeof folder, "%s", folder_);
        std::snprintf(name, sizeof name, "%s", name_);
        DeleteTable();
        if (OsCreateMatrix(folder, name, kOsRealBytes, 1, ItemColumns(), kMcsKindReal) != 0) {
            OsErrorBox(kCasInsufficientMemory, false);
            return 0;
        }
    }
    if (const int code = TableComputeRow(x, row)) {
        Reset();
        OsErrorBox(code, false);
        return 1;
    }
    GetTableSize(rows, columns);
    firstRow_ = std::max(1, rows - visibleRows_ + 1);
    cursorRow_ = rows - firstRow_ + 1;
    cursorColumn_ = 1;
    firstColumn_ = 1;
    onArgument_ = true;
    BuildGrid();
    DrawCells();
    OsTestChanged(kTableObserver);
    return 0;
}

std::uint16_t FunctionTableWindow::TakeDrop() {
    std::string text;
    const int taken = GrfTakeDroppedText(text, this);
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm) pm->MoveFocusTo(this);
    if (!taken || int(items_.size()) >= kMaxDroppedItems) return 0;
    MbString tokens;
    int error = 0;
    GrfStrTokenize(tokens, MbString(text.c_str()), &error);
    if (error != 0) {
        OsErrorBox(error, false);
        return 0;
    }
    const std::uint32_t flags = items_.empty()
                                    ? GrfTableRelationFlags(OsGetSetupFlag(kFlagRelation))
                                    : items_.front()->Flags & ~std::uint32_t(kUnevaluable);
    if ((flags & kParametricTable) == kParametricTable || flags == 0) return 0;
    AddItem(std::make_unique<GraphItem>(flags, tokens.Text(), 0, 0));
    if (const int code = Generate()) {
        Reset();
        OsErrorBox(code, false);
        return 0;
    }
    CursorHome();
    BuildGrid();
    DrawCells();
    return 0;
}

bool FunctionTableWindow::OwnMessage(GuiMessage& m, std::uint16_t& result) {
    result = 0;
    if (m.type == GuiMsg::kPenUp && m.target == this) {
        if (!refreshOnFocus_ || !IsResultTable()) return false;
        result = TakeDrop();
        return true;
    }
    if (m.type == OsMsg::kAfterLoop) {
        if (RegenerateDue(m.data)) {
            generatedBy_ = 0;
            PostCommand(kRegenerate);
            TableNotifyGraph();
        }
        return false;
    }
    int id = 0, n = 0;
    if (!GrfDecodeCommandSignal(m.type, id, n) || n != 8) return false;
    switch (id) {
        case 208:
        case 3005:
        case 3109:
        case 3110:
            OsOpenWindowOfType(std::int16_t(id), 0, 1);
            return true;
        case kGenerate:
            result = RunGenerate();
            return true;
        case kRegenerate:
            TableNotifyGraph();
            if (generatedBy_ == 0) result = RunGenerate();
            return true;
        case kInsertRow:
        case kAddRow:
        case kDeleteRow:
            result = RowCommand(id);
            return true;
        case kStoreColumn:
            result = StoreColumn();
            return true;
        case kPoint:
            result = TakePoint(m);
            return true;
        case 3009:
            for (const auto& item : items_)
                if (item->Row == 0) return true;
            OsOpenWindowOfType(3009, 0, 0);
            return true;
        case 3010:
            OsOpenWindowOfType(3010, 0, 0);
            return true;
        default:
            return false;
    }
}

std::uint16_t FunctionTableWindow::Message(GuiMessage& m) {
    std::uint16_t result = 0;
    if (OwnMessage(m, result)) return result;
    return TableWindow::Message(m);
}

}  // namespace tl
