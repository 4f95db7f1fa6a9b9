// Modify (a graph's formula edited or one of its numbers stepped, redrawn
// over a saved picture of the others) and Dynamic Graph (two coefficients
// stepped between their ranges with all graphs replotted).
#include "apps/graph/shared/controller/grf_modifier.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_store_recall_dialog.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/gui_bitmap.h"
#include "base/host_services.h"
#include "base/mb_string.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "numbers/bcd_text.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_messages.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr int kInvalidRange = 28;
constexpr int kNoItemsChecked = 49;
constexpr std::uint8_t kRealType = 1;
constexpr std::uint32_t kTemporaryFlags = 0x108;
constexpr int kTemporaryStyle = 8;
constexpr std::uint8_t kTemporaryKind = 13;
constexpr const char* kWorkFolder = "@APLWORK";
constexpr const char* kSavedPicture = "grp_mdfy";

// The Dynamic Graph ranges: start, end and step of each coefficient.
constexpr std::uint16_t kWStart = 0xE426, kWEnd = 0xE427, kWStep = 0xE428;
constexpr std::uint16_t kHStart = 0xE429, kHEnd = 0xE42A, kHStep = 0xE42B;

std::uint32_t PixelBytes(int width, int height) {
    return std::uint32_t(height) * std::uint32_t((width + 7) / 8);
}

void PutU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = std::uint8_t(v >> 8);
    p[1] = std::uint8_t(v);
}

std::uint16_t GetU16(const std::uint8_t* p) {
    return std::uint16_t((p[0] << 8) | p[1]);
}

void StoredReal(const BcdReal& r, std::uint8_t out[kOsRealBytes]) {
    std::memcpy(out, r.b, 10);
    out[10] = std::uint8_t(r.exp);
    out[11] = std::uint8_t(r.exp >> 8);
}

// The coefficient variable in the current folder, written as the real.
int StoreCoefficient(const char* name, const BcdReal& value) {
    char folder[9] = {};
    McsGetCurrentFolder(folder, nullptr, nullptr);
    char n[9] = {};
    std::strncpy(n, name, 8);
    McsDeleteVar(folder, n);
    std::uint8_t bytes[kOsRealBytes] = {};
    StoredReal(value, bytes);
    return OsStoreNumberVar(folder, n, bytes);
}

}  // namespace

int GrfSaveLayerPicture(const GuiBitmap& layer) {
    const std::uint32_t pixels = PixelBytes(layer.width, layer.height);
    const std::uint32_t size = (GuiBitmap::kStoredHeaderSize + pixels + 3) & ~3u;
    std::vector<std::uint8_t> data(size, 0);
    data[0] = layer.flags & GuiBitmap::kRunLength;
    data[1] = layer.bitsPerPixel;
    PutU16(&data[2], layer.width);
    PutU16(&data[4], layer.height);
    PutU16(&data[6], layer.alignment);
    if (layer.data) std::memcpy(&data[GuiBitmap::kStoredHeaderSize], layer.data, pixels);
    McsDeleteVar(kWorkFolder, kSavedPicture);
    return McsStoreVar(kWorkFolder, kSavedPicture, kOsTypePicture, size, data.data());
}

int GrfRestoreLayerPicture(GuiBitmap& layer) {
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kWorkFolder, kSavedPicture, &type, nullptr, nullptr, &size) != 0) return 0;
    std::uint8_t header[GuiBitmap::kStoredHeaderSize] = {};
    if (size < sizeof header ||
        McsReadBytes(kWorkFolder, kSavedPicture, 0, sizeof header, header) != 0)
        return 0;
    const int width = GetU16(&header[2]), height = GetU16(&header[4]);
    // A picture of another layer's size is not drawn: its rows would not fit.
    if (width != layer.width || height != layer.height || !layer.data) return 0;
    const std::uint32_t pixels = PixelBytes(width, height);
    if (size < sizeof header + pixels) return 0;
    std::vector<std::uint8_t> rows(pixels);
    if (McsReadBytes(kWorkFolder, kSavedPicture, sizeof header, pixels, rows.data()) != 0) return 0;
    std::memcpy(layer.data, rows.data(), pixels);
    return 1;
}

void GrfDropLayerPicture() {
    McsDeleteVar(kWorkFolder, kSavedPicture);
}

// The temporary graph of the text plotted over the picture as it stands.
int GrfModifier::PlotTemporaryGraph(const std::string& tokens, bool showFormula) {
    GrfPlotSession& s = *c_.Session;
    auto item = std::make_unique<GraphItem>(kTemporaryFlags, tokens.c_str(), 0, kTemporaryStyle);
    item->Kind = kTemporaryKind;
    item->Aux3 = GrfDisplayText(tokens);
    GraphItem* temporary = item.get();
    c_.AddItem(std::move(item));
    if (showFormula) c_.Readouts().ShowItemFormula(c_.ItemCount - 1, true);
    // Plotted into the full-height layer, as every graph is; the window's
    // own scales come back afterwards.
    c_.PrepareView(c_.View, true);
    OsBusyBegin();
    const GraphItem& source = *c_.Items[s.Item];
    const int listIndex = (source.Flags & GrfItemFlag::kList) ? s.SubItem : 0;
    const int code = c_.Sweeps().PlotFunctionOfX(*temporary, listIndex);
    OsBusyEnd();
    c_.RemoveLastItem();
    c_.PrepareView(c_.View, false);
    if (GraphSubView* view = c_.SubView()) {
        view->InvalidateClient();
        view->Draw();
    }
    if (code != 0) {
        OsErrorBox(code, false);
        c_.ClearItemCache();
        return 3;
    }
    return 0;
}

int GrfModifier::ModifyStart() {
    if (c_.ItemCount == 0) return 2;
    // The temporary graph needs a free item: with a full list nothing is
    // marked, plotted or removed, so no item of the user's can be lost.
    if (c_.ItemCount >= GraphController::kMaxItems) {
        OsErrorBox(kCasInsufficientMemory, false);
        return 2;
    }
    GrfPlotSession& s = c_.BeginSession(GrfCommand::kModify);
    int found = 0;
    c_.Selection().FindFirstSelectableItem(s.Item, found);
    if (!found) return 2;
    s.SubItem = 1;
    GraphSubView* view = c_.SubView();
    if (view) view->RedrawNow();
    if (const int code = c_.PrepareView(c_.View, false)) {
        OsErrorBox(code, false);
        return 2;
    }
    if (!view || !view->GraphLayer() || GrfSaveLayerPicture(*view->GraphLayer()) != 0) {
        OsErrorBox(kCasInsufficientMemory, false);
        return 2;
    }
    if (const int code = PlotTemporaryGraph(c_.Items[s.Item]->Text, true)) return code;
    if (c_.Owner)
        if (GuiFormulaLine* line = c_.Owner->GraphFormulaLine()) {
            const std::string text = GrfDisplayText(c_.Items[s.Item]->Text);
            line->SetText(text.c_str());
            line->MakeOwnCopy();
            line->BeginEdit();
        }
    return 0;
}

int GrfModifier::ModifyRedraw(const std::string& text) {
    GraphSubView* view = c_.SubView();
    if (!view || !view->GraphLayer() || !GrfRestoreLayerPicture(*view->GraphLayer())) c_.Replot();
    if (view) view->RedrawNow();
    if (const int code = c_.PrepareView(c_.View, false)) {
        OsErrorBox(code, false);
        c_.ClearItemCache();
        return 3;
    }
    MbString tokens;
    int error = 0;
    GrfStrTokenize(tokens, MbString(text.c_str()), &error);
    if (error != 0 || !tokens.Text()) {
        OsErrorBox(error ? error : kCasInvalidSyntax, false);
        c_.ClearItemCache();
        return 3;
    }
    if (c_.ItemCount >= GraphController::kMaxItems) {
        OsErrorBox(kCasInsufficientMemory, false);
        return 3;
    }
    return PlotTemporaryGraph(tokens.Text(), false);
}

int GrfModifier::ModifyKey(int key) {
    if (!c_.Session) return 2;
    GrfPlotSession& s = *c_.Session;
    GuiFormulaLine* line = c_.Owner ? c_.Owner->GraphFormulaLine() : nullptr;
    if (!line) return 2;
    BcdReal step{};
    GrfReadCodeNumber(kWStep, &step);
    const std::string text = line->Text() ? line->Text() : "";
    auto toSubView = [&] {
        if (GuiPresentationManager* pm = GuiGetPresentationManager())
            if (c_.Owner->GraphView()) pm->MoveFocusTo(c_.Owner->GraphView());
    };
    auto noItem = [&] {
        OsErrorBox(kNoItemsChecked, false);
        c_.ClearItemCache();
        return 3;
    };
    const int start = line->SelectionStart(), end = line->SelectionEnd();
    const bool selected =
        start < end && end <= int(text.size()) + 1 && line->HasSelection() != 0;
    switch (key) {
        case EditKey::kEnter:
            if (text.empty()) return noItem();
            toSubView();
            if (selected)
                line->SelectRange(start, end);
            else
                line->BeginEdit();
            return ModifyRedraw(text);
        case EditKey::kEscape:
            line->SetText("");
            return 2;
        case EditKey::kUp:
        case EditKey::kDown: {
            c_.Selection().SelectNextGraph(key);
            const std::string next = GrfDisplayText(c_.Items[s.Item]->Text);
            line->SetText(next.c_str());
            line->MakeOwnCopy();
            line->BeginEdit();
            return ModifyRedraw(next);
        }
        case EditKey::kLeft:
        case EditKey::kRight: {
            if (text.empty()) return noItem();
            const int from = selected ? start : 0;
            const int to = selected ? std::min(end, int(text.size())) : int(text.size());
            const std::string number = text.substr(std::size_t(from), std::size_t(to - from));
            std::string result;
            const std::string sum = "(" + number + ")" + (key == EditKey::kRight ? "+(" : "-(") +
                                    GrfNormalText(step) + ")";
            const int code = GrfEvaluateText(sum, result);
            if (code != 0 || result.empty() || result[0] == 'E') {
                OsErrorBox(kCasInvalidSyntax, false);
                c_.ClearItemCache();
                return 3;
            }
            const std::string changed =
                text.substr(0, std::size_t(from)) + result + text.substr(std::size_t(to));
            line->SetText(changed.c_str());
            line->MakeOwnCopy();
            toSubView();
            line->SelectRange(from, from + int(result.size()));
            return ModifyRedraw(changed);
        }
        default:
            return 0;
    }
}

// ---- Dynamic Graph ----

void GrfModifier::ShowCoefficients() {
    if (!c_.Owner || !c_.Session) return;
    char first[kGrfModifyNameBytes + 1] = {}, second[kGrfModifyNameBytes + 1] = {};
    GrfGetModifyName(0, first);
    GrfGetModifyName(1, second);
    if (GrfValueLabel* box = c_.Owner->GraphReadout(1))
        box->SetLabelAndValue((std::string(first) + "=").c_str(), c_.Session->X, 0);
    if (GrfValueLabel* box = c_.Owner->GraphReadout(2))
        box->SetLabelAndValue((std::string(second) + "=").c_str(), c_.Session->Y, 0);
}

int GrfModifier::DynamicStart() {
    BcdReal ws{}, we{}, wstep{}, hs{}, he{}, hstep{};
    GrfReadCodeNumber(kWStart, &ws);
    GrfReadCodeNumber(kWEnd, &we);
    GrfReadCodeNumber(kWStep, &wstep);
    GrfReadCodeNumber(kHStart, &hs);
    GrfReadCodeNumber(kHEnd, &he);
    GrfReadCodeNumber(kHStep, &hstep);
    if (!GrfGreater(we, ws) || !GrfGreater(he, hs) || !GrfIsFinite(wstep) || !GrfIsFinite(hstep) ||
        GrfIsZero(wstep) || GrfIsZero(hstep)) {
        OsErrorBox(kInvalidRange, false);
        return 2;
    }
    // A step pointing away from the end is turned round and kept.
    if (GrfIsNegative(wstep)) GrfWriteCodeNumber(kWStep, num::Sub(GrfRealInt(0), wstep));
    if (GrfIsNegative(hstep)) GrfWriteCodeNumber(kHStep, num::Sub(GrfRealInt(0), hstep));
    GrfPlotSession& s = c_.BeginSession(3089);
    s.X = ws;
    s.Y = hs;
    for (int i = 0; i < 2; ++i) {
        char name[kGrfModifyNameBytes + 1] = {};
        GrfGetModifyName(i, name);
        char folder[9] = {};
        McsGetCurrentFolder(folder, nullptr, nullptr);
        if (GrfCheckTargetLocked(folder, name)) return 2;
        const int type = GrfVarTypeInFolder(folder, name);
        if (type > 0 && type != kRealType) {
            const std::string text = std::string(OsMessageText(515)) + "\r\rOverwrite it?";
            auto* box = new GuiMessageWindow(OsGetMessage(450), name, text.c_str(), 1058, 0,
                                             nullptr, 0, 0);
            OsWindowHolder holder(box);
            const std::uint16_t answer = holder.Execute();
            holder.DestroyWindow();
            if (answer != GuiButtonId::kOk) return 2;
        }
        if (StoreCoefficient(name, i == 0 ? s.X : s.Y) != 0) {
            OsErrorBox(kCasInsufficientMemory, false);
            return 2;
        }
    }
    const int code = c_.DrawAll();
    ShowCoefficients();
    return code != 0 ? 3 : 0;
}

int GrfModifier::DynamicStep(bool first, bool up, bool manual, BcdReal& step, int& passes) {
    GrfPlotSession& s = *c_.Session;
    BcdReal start{}, end{};
    GrfReadCodeNumber(first ? kWStart : kHStart, &start);
    GrfReadCodeNumber(first ? kWEnd : kHEnd, &end);
    BcdReal& value = first ? s.X : s.Y;
    BcdReal next = up ? num::Add(value, step) : num::Sub(value, step);
    bool stop = false;
    if (manual) {
        if (GrfGreater(next, end)) next = start;
        if (GrfLess(next, start)) next = end;
    } else if (GrfGreater(next, end) || GrfLess(next, start)) {
        const bool atEnd = GrfGreater(next, end);
        // Only the passes of the end the key runs towards count.
        if (atEnd == up) ++passes;
        if (!up && passes >= 4) {
            value = start;
            return 1;
        }
        next = atEnd ? end : start;
        step = num::Sub(GrfRealInt(0), step);
        stop = up && passes >= 4;
    }
    value = next;
    char name[kGrfModifyNameBytes + 1] = {};
    GrfGetModifyName(first ? 0 : 1, name);
    StoreCoefficient(name, value);
    const std::uint16_t flags = c_.DrawFlags;
    c_.DrawFlags = std::uint16_t(c_.DrawFlags | GrfDrawFlag::kLayerOnly);
    const int code = c_.PlotAll(true);
    c_.DrawFlags = flags;
    ShowCoefficients();
    if (GraphSubView* view = c_.SubView()) {
        view->InvalidateClient();
        view->Draw();
    }
    if (code != 0) return manual ? code : 3;
    return stop ? 1 : 0;
}

int GrfModifier::DynamicKey(int key) {
    if (!c_.Session) return 2;
    if (key == EditKey::kEscape) {
        c_.ClearFormulaLine();
        return 2;
    }
    if (key < EditKey::kUp || key > EditKey::kRight) return 0;
    const bool first = key == EditKey::kLeft || key == EditKey::kRight;
    const bool up = key == EditKey::kRight || key == EditKey::kUp;
    BcdReal step{};
    GrfReadCodeNumber(first ? kWStep : kHStep, &step);
    const bool manual = GrfGetGraph2DSetting1() == 0;
    int passes = up ? 1 : 0;
    if (manual) return DynamicStep(first, up, true, step, passes);
    // The animation: back and forth between the ends until the third pass.
    for (int guard = 0; guard < 100000; ++guard) {
        const int result = DynamicStep(first, up, false, step, passes);
        if (result == 3) return 3;
        if (result == 1) return 0;
        if (HostPollBreak()) return 0;
    }
    return 0;
}

}  // namespace tl
