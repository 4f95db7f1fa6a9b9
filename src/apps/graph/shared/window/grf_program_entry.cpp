#include "apps/graph/shared/window/grf_program_entry.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/cas_service_frame.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/dialogs/grf_view_window_dialog.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/graph_window_variants.h"
#include "base/gui_bitmap.h"
#include "base/mb_string.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "numbers/bcd_real.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_window_factory.h"

namespace tl {

namespace {

constexpr int kGraphType = 204;
constexpr int kGraph3DType = 207;
constexpr int kStatGraphRequest = 3002;
constexpr int kReplotFailed = 135;
constexpr int kNoWindow = 21;
constexpr int kWrongType = 32;
constexpr int kNotFound = 16;
constexpr int kNoFiniteResult = 18;
constexpr int kOutsideExtents = 8;
constexpr int kStatDataError = 134;
constexpr int kFlagStatGraphs = 24;
const GuiPen kTextPen{1, 0, 1};

// Opens (or finds) the window of the request, its queue purged, its mode
// ended and its decorations brought up to date.
GraphWindow* OpenGraphWindow(int request) {
    auto* w = dynamic_cast<GraphWindow*>(OsOpenWindowOfType(std::int16_t(request), 0, 1));
    if (!w) return nullptr;
    if (GuiMessageQueue* q = GuiGetMessageQueue()) {
        q->PurgeTarget(w);
        q->PurgeTarget(w->SubView());
    }
    w->EndMode(false);
    w->SubView()->UpdateDecorations();
    return w;
}

// The window of a program drawing command with its picture up to date:
// null with 21 (no window) or 135 (the replot failed).
GraphWindow* ProgramWindow(int& code) {
    GraphWindow* w = GrfGraphWindowForProgram();
    if (!w) {
        code = kNoWindow;
        return nullptr;
    }
    if (w->ReplotIfSettingsChanged() != 0) {
        code = kReplotFailed;
        return nullptr;
    }
    code = 0;
    return w;
}

bool AnyLogAxis() {
    return GrfGetViewXLog() != 0 || GrfGetViewYLog() != 0;
}

// The point in pixels: false outside the view.
bool ToPixels(const GraphController& c, const BcdReal& x, const BcdReal& y, int& column,
              int& row) {
    return (c.WorldXToPixel(column, x) | c.WorldYToPixel(row, y)) == 0;
}

int PlotPoint(const BcdReal& x, const BcdReal& y, bool erase) {
    int code = 0;
    GraphWindow* w = ProgramWindow(code);
    if (!w) return code;
    int column = 0, row = 0;
    if (!ToPixels(w->Controller(), x, y, column, row)) return 0;
    return w->PlotPixelAt(column, row, false, erase);
}

// Pixel commands: columns as the controller's, rows from 1.
int PlotPixelCommand(std::int32_t column, std::int32_t row, int how) {
    int code = 0;
    GraphWindow* w = ProgramWindow(code);
    if (!w) return code;
    const GraphController& c = w->Controller();
    if (column < c.PixLeft || column > c.PixRight || row - 1 < c.PixTop || row - 1 > c.PixBottom)
        return 0;
    bool erase = how == 1;
    if (how == 2) erase = GrfGraphPixelTest(&c, column, row) == 1;
    return w->PlotPixelAt(column, row - 1, false, erase);
}

// The editor row n: 0, or 16 when it holds nothing.
int ReadRow(int n, GrfSheetRow& row) {
    return GrfGlobals().editor.readSheetRow(n, row) != 0 ? 0 : kNotFound;
}

// The tokens of a display text: 0, or the tokeniser's code.
int Tokenize(const std::string& text, std::string& out) {
    MbString tokens;
    int error = 0;
    GrfStrTokenize(tokens, MbString(text.c_str()), &error);
    if (error != 0) return error;
    out = tokens.Text() ? tokens.Text() : "";
    return 0;
}

int TangentOrNormal(int n, const BcdReal& value, int command) {
    int code = 0;
    GraphWindow* w = ProgramWindow(code);
    if (!w) return code;
    GrfSheetRow row;
    if (const int missing = ReadRow(n, row)) return missing;
    const std::uint32_t flags = GrfItemFlagsOfType(std::uint32_t(row.typeCommand));
    GraphController& c = w->Controller();
    // The value must lie in the graph's own domain.
    BcdReal low = c.View[kGrfTMin], high = c.View[kGrfTMax];
    if (flags & 0x100) {
        low = c.View[kGrfXMin];
        high = c.View[kGrfXMax];
    } else if (flags & 0x200) {
        low = c.View[kGrfYMin];
        high = c.View[kGrfYMax];
    } else if (GrfGreater(low, high)) {
        std::swap(low, high);
    }
    if (!GrfIsFinite(value) || GrfLess(value, low) || GrfGreater(value, high)) return kNotFound;
    if (const int error = w->PlotTemporaryItem(row.text, row.text2, flags, n, false)) return error;

    w->SetMode(GrfMode::kTrace);
    if (c.Tracer().StartTrace(command, c.ItemCount - 1) != 0) {
        w->EndMode(true);
        return 0;
    }
    GrfPlotSession& s = *c.Session;
    if (flags & 0x100) {
        s.X = value;
        int column = s.PixX;
        c.WorldXToPixel(column, value);
        s.PixX = column;
    } else if (flags & 0x200) {
        s.Y = value;
        int row = s.PixY;
        c.WorldYToPixel(row, value);
        s.PixY = row;
    } else {
        s.T = value;
        s.PixX2 = c.Tracer().TraceStepIndex(value);
    }
    c.Tracer().TraceKey(kGrfKeyRedraw);
    if (!c.Session) return 0;
    if (!GrfIsFinite(c.Session->X) || !GrfIsFinite(c.Session->Y)) {
        w->EndMode(true);
        return kNoFiniteResult;
    }
    GraphItem& item = *c.Items[c.Session->Item];
    int error = item.SlopeForReadout(*c.Session, c.Session->SubItem, 1);
    if (error == 0 && c.Tracer().DrawTangentOrNormal(*c.Session) != 0) error = kNoFiniteResult;
    if (error != 0) w->EndMode(true);
    return error;
}

}  // namespace

GraphWindow* GrfGraphWindowForProgram() {
    OsTestChanged(kGraphType);
    int request = kGraphType;
    if (OsApplication* app = OsCurrentApplication()) {
        OsAppView* active = app->ActiveWindow();
        for (OsAppView* v : {active, app->OtherWindow(active)})
            if (v && v->TypeCode() == kGraphType) {
                request = v->WindowVariant();
                break;
            }
    }
    return OpenGraphWindow(request);
}

std::uint32_t GrfItemFlagsOfType(std::uint32_t type) {
    if (type == 3199) return type;
    return GrfGraphTypeToItemFlags(type);
}

int GrfCmdCircle(const BcdReal& x, const BcdReal& y, const BcdReal& r) {
    if (AnyLogAxis()) return 0;
    int code = 0;
    GraphWindow* w = ProgramWindow(code);
    if (!w) return code;
    BcdReal radius = r;
    BcdAbs(radius);
    return w->SketchCircleAt(x, y, radius, false);
}

int GrfCmdPlot(const BcdReal& x, const BcdReal& y) {
    int code = 0;
    GraphWindow* w = ProgramWindow(code);
    if (!w) return code;
    GraphController& c = w->Controller();
    int column = 0, row = 0;
    if (!ToPixels(c, x, y, column, row)) return 0;
    w->PlotPixelAt(column, row, false, false);
    if (c.Format & GrfFormat::kCoordinates) w->ShowReadouts(x, y, "xc=", "yc=");
    // Stored whether or not they are shown.
    GrfWriteCodeNumber(GrfSysVar::kXc, x);
    GrfWriteCodeNumber(GrfSysVar::kYc, y);
    GrfPlotSession& s = c.BeginSession(0);
    s.X = x;
    s.Y = y;
    s.PixX = column;
    s.PixY = row;
    s.OutCode = 0;
    c.Readouts().ShowTraceCursor(false);
    w->InvalidateClient();
    w->Draw();
    w->SetMode(GrfMode::kReadout);
    return 0;
}

int GrfDrawSegmentCommand(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2,
                          const BcdReal& y2) {
    if (AnyLogAxis()) return 0;
    int code = 0;
    GraphWindow* w = ProgramWindow(code);
    if (!w) return code;
    return w->SketchLineAt(x1, y1, x2, y2, false);
}

int GrfCmdHorizontal(const BcdReal& y) {
    int code = 0;
    GraphWindow* w = ProgramWindow(code);
    return w ? w->SketchHorizontalAt(y, false) : code;
}

int GrfCmdVertical(const BcdReal& x) {
    int code = 0;
    GraphWindow* w = ProgramWindow(code);
    return w ? w->SketchVerticalAt(x, false) : code;
}

int GrfCmdDistance(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2, const BcdReal& y2) {
    int code = 0;
    GraphWindow* w = ProgramWindow(code);
    return w ? w->SketchDistanceAt(x1, y1, x2, y2) : code;
}

int GrfCmdPlotOn(const BcdReal& x, const BcdReal& y) {
    return PlotPoint(x, y, false);
}

int GrfCmdPlotOff(const BcdReal& x, const BcdReal& y) {
    return PlotPoint(x, y, true);
}

int GrfCmdPlotChg(const BcdReal& x, const BcdReal& y) {
    int code = 0;
    GraphWindow* w = ProgramWindow(code);
    if (!w) return code;
    const int set = GrfGraphPointTest(&w->Controller(), x, y);
    if (set < 0) return 0;
    int column = 0, row = 0;
    if (!ToPixels(w->Controller(), x, y, column, row)) return 0;
    return w->PlotPixelAt(column, row, false, set == 1);
}

int GrfCmdPxlOn(std::int32_t column, std::int32_t row) {
    return PlotPixelCommand(column, row, 0);
}

int GrfCmdPxlOff(std::int32_t column, std::int32_t row) {
    return PlotPixelCommand(column, row, 1);
}

int GrfCmdPxlChg(std::int32_t column, std::int32_t row) {
    return PlotPixelCommand(column, row, 2);
}

int GrfCmdText(std::int32_t column, std::int32_t row, const char* text) {
    int code = 0;
    GraphWindow* w = ProgramWindow(code);
    if (!w) return code;
    const GraphController& c = w->Controller();
    if (column < c.PixLeft || column > c.PixRight || row < c.PixTop || row > c.PixBottom)
        return kOutsideExtents;
    if (!w->FullHeight()) row += GraphSubView::HalfLayoutOffset();
    GuiBitmap* layer = w->SubView()->GraphLayer();
    GuiScreen* s = GuiGetScreen();
    if (layer && s && text) {
        GrfBeginBitmapDraw(w->SubView(), layer);
        s->DrawText(nullptr, column, row, text, kTextPen, nullptr, -1);
        s->EndBitmapDraw(w->SubView());
    }
    w->SubView()->InvalidateClient();
    w->SubView()->Draw();
    return 0;
}

int GrfCmdInverse(int n) {
    int code = 0;
    GraphWindow* w = ProgramWindow(code);
    if (!w) return code;
    GrfSheetRow row;
    if (const int missing = ReadRow(n, row)) return missing;
    if (row.typeCommand != GrfGraphType::kY && row.typeCommand != GrfGraphType::kX)
        return kWrongType;
    const std::uint32_t flags = GrfItemFlagsOfType(std::uint32_t(row.typeCommand));
    if (const int error = w->PlotTemporaryItem(row.text, row.text2, flags, n, false)) return error;
    GraphController& c = w->Controller();
    const bool ofX = (c.Items[c.ItemCount - 1]->Flags & 0x100) != 0;
    std::string inverse;
    if (const int error = Tokenize(GrfExchangeXY(GrfDisplayText(row.text)), inverse)) {
        OsErrorBox(error, false);
        w->EndMode(true);
        return error;
    }
    GrfPlotSession& s = c.BeginSession(GrfCommand::kInverse);
    s.OutCode = -1;
    s.OutCode2 = 0;
    s.Item1 = c.ItemCount - 1;
    s.SubItem1 = 1;
    w->SetMode(GrfMode::kChoose);
    const int flag = OsGetSetupFlag(kFlagSketchLine);
    const std::uint16_t format = c.Format;
    if (flag != 1) c.Format = std::uint16_t(c.Format & ~GrfFormat::kGraphFunction);
    const int error = w->PlotTemporaryItem(inverse, "", flags ^ 0x300, 0, false);
    c.Format = format;
    if (error == 0 && c.Session) {
        if (flag == 1) {
            const std::string shown = std::string(ofX ? "x=" : "y=") + GrfDisplayText(inverse);
            w->FormulaLine()->SetText(shown.c_str());
            w->FormulaLine()->Draw();
        } else if (flag == 2) {
            c.Session->OutCode2 = 1;
            w->GraphShowPrompt(697);
        }
    }
    if (error != 0 || !c.Session || c.Session->OutCode2 == 0) w->EndMode(false);
    return error;
}

int GrfCmdTangent(int n, const BcdReal& value) {
    return TangentOrNormal(n, value, GrfCommand::kTangent);
}

int GrfCmdNormal(int n, const BcdReal& value) {
    return TangentOrNormal(n, value, GrfCommand::kNormal);
}

int GrfShowGraphAndPlot(const char* text) {
    OsTestChanged(kGraphType);
    GraphWindow* w = OpenGraphWindow(kGraphType);
    if (!w) return kNoWindow;
    if (w->ReplotIfSettingsChanged() != 0) return kReplotFailed;
    if (text) return w->PlotTemporaryItem(text, "", 0x108, 0, true);
    GraphController& c = w->Controller();
    if (c.DrawAll() != 0) {
        w->SetPendingPlot(0);
        c.Replot();
        return kReplotFailed;
    }
    w->SetPendingPlot(3097);
    return 0;
}

int GrfShowGraphAndDrawFunction(const char* text, const BcdReal* lower, const BcdReal* upper,
                                int pattern) {
    OsTestChanged(kGraphType);
    GraphWindow* w = OpenGraphWindow(kGraphType);
    if (!w) return kNoWindow;
    if (w->ReplotIfSettingsChanged() != 0) return kReplotFailed;
    if (!text) return 0;
    return w->PlotShadeText(text, lower, upper, pattern);
}

int GrfCmdDrawStat() {
    GrfStatServices& stats = GrfGlobals().stats;
    std::array<StatPlotData, 10> records{};
    int error = 0;
    if (!stats.loadGraphColumns(records, false, error, true)) return error ? error : kStatDataError;
    OsTestChanged(kGraphType);
    GraphWindow* w = OpenGraphWindow(kStatGraphRequest);
    if (!w) return kNoWindow;
    if (OsGetSetupFlag(kFlagStatGraphs) == 1 && w->ReplotIfSettingsChanged() != 0)
        return kReplotFailed;
    return w->PlotStatRecords(stats.readSysFlag() ? 3093 : 3091, records) != 0 ? kReplotFailed : 0;
}

int GrfPlotConicText(const std::string& text, GraphController& controller) {
    const int decimal = OsGetSetupFlag(4);
    OsSetSetupFlag(4, 0);
    auto fail = [&](int code) {
        OsSetSetupFlag(4, std::uint8_t(decimal));
        if (code > 0) OsErrorBox(code, false);
        return 1;
    };
    std::string form;
    if (const int code = GrfEvaluateText("conicsForm(" + GrfDisplayText(text) + ",0)", form))
        return fail(code);
    // The result is a list: {c1,...,c6,kind,text}; elements counted from 0.
    auto element = [](const std::string& list, int index) {
        std::vector<std::string> parts;
        int depth = 0;
        std::string part;
        for (std::size_t i = 1; i + 1 < list.size(); ++i) {
            const char ch = list[i];
            if (ch == '(' || ch == '{' || ch == '[') ++depth;
            if (ch == ')' || ch == '}' || ch == ']') --depth;
            if (ch == ',' && depth == 0) {
                parts.push_back(part);
                part.clear();
            } else {
                part += ch;
            }
        }
        parts.push_back(part);
        return index < int(parts.size()) && list.size() > 1 && list.front() == '{'
                   ? parts[std::size_t(index)]
                   : std::string();
    };
    const std::string kindText = element(form, 6);
    const int kind = kindText.empty() ? 0 : std::atoi(kindText.c_str());
    if (kind < 2) return fail(2);
    std::string coefficients, forms;
    if (const int code = GrfEvaluateText("subList(" + form + ",1,6)", coefficients))
        return fail(code);
    // t stays the parameter of the drawing equations even when it holds a value.
    if (const int code = CasPrepareVarNames("t", nullptr)) return fail(code);
    const int drawn =
        GrfEvaluateText("conicsForm(" + coefficients + "," + std::to_string(kind + 17) + ")", forms);
    CasEndCallHook2();
    if (drawn) return fail(drawn);
    const bool function = (kind >= 2 && kind <= 5) || (kind >= 14 && kind <= 17);
    for (int k = 0; k < (kind == 17 ? 2 : 1); ++k) {
        const std::string shown = element(forms, k);
        if (shown.size() < 3) return fail(2);
        std::string tokens;
        if (const int code = Tokenize(shown.substr(2), tokens)) return fail(code);
        std::uint32_t flags = 0x1409;
        int readout = 20;
        if (function) {
            flags = shown[0] == 'x' ? 0x1208 : 0x1108;
            readout = 4;
        }
        // A parametric pair: x in t from element 0, y in t from element 1.
        std::string second;
        if (!function) {
            const std::string shownY = element(forms, 1);
            if (shownY.size() < 3) return fail(2);
            if (const int code = Tokenize(shownY.substr(2), second)) return fail(code);
        }
        auto item = function ? std::make_unique<GraphItem>(flags, tokens.c_str(), 0, 0)
                             : std::make_unique<GraphItem>(flags, tokens.c_str(), second.c_str(), 0, 0);
        item->ReadoutClass = readout;
        item->Aux2 = kind;
        item->Aux3 = element(form, 7);  // the label the G-Solve reads
        controller.AddItem(std::move(item));
    }
    OsSetSetupFlag(4, std::uint8_t(decimal));
    return 0;
}

int GrfPlotDroppedRelation(GraphWindow& window, const std::string& text) {
    GraphController& c = window.Controller();
    if (GrfPlotConicText(text, c) != 0) {
        c.ClearItemCache();
        GrfGlobals().stats.deletePlotResultVars();
        return 1;
    }
    // Only the new items are drawn: the last, or the last two of a kind 17.
    const int count = c.ItemCount;
    const int fresh = count >= 2 && c.Items[count - 1]->Aux2 == 17 ? 2 : 1;
    GraphItem* saved[GraphController::kMaxItems] = {};
    std::copy(c.Items, c.Items + count, saved);
    std::copy(c.Items + count - fresh, c.Items + count, c.Items);
    c.ItemCount = fresh;
    const int code = c.PlotAll(false);
    std::copy(saved, saved + count, c.Items);
    c.ItemCount = count;
    while (c.ItemCount > 30) c.RemoveLastItem();
    return code;
}

namespace {

GraphSubView* FindPictureView(GraphWindow* window) {
    if (window) return window->SubView();
    OsApplication* app = OsCurrentApplication();
    if (!app) return nullptr;
    OsAppView* active = app->ActiveWindow();
    for (OsAppView* v : {active, app->OtherWindow(active)}) {
        if (!v || (v->TypeCode() != kGraphType && v->TypeCode() != kGraph3DType)) continue;
        if (auto* link = dynamic_cast<GraphWindowLink*>(v))
            if (link->GraphView()) return link->GraphView();
    }
    return nullptr;
}

}  // namespace

int GrfStorePicture(const char* folder, const char* name, GraphWindow* window) {
    GraphSubView* view = FindPictureView(window);
    if (!view || !view->GraphLayer() || !view->GraphLayer()->data) return kNoWindow;
    const GuiBitmap& layer = *view->GraphLayer();
    const std::uint32_t rowBytes = (std::uint32_t{layer.width} + 7) / 8;
    const std::uint32_t pixels = rowBytes * layer.height;
    const std::uint32_t size = GuiBitmap::kStoredHeaderSize + ((pixels + 3) & ~3u);
    // The picture as the layer shows it: the graph layer with the overlay.
    std::vector<std::uint8_t> bits(pixels, 0);
    GuiBitmap copy;
    copy.flags = GuiBitmap::kNotOwned;
    copy.width = layer.width;
    copy.height = layer.height;
    copy.data = bits.data();
    {
        std::vector<std::uint8_t*> rows;
        const GuiRaster target = GuiBitmapTarget(copy, rows);
        GuiClipBox clip;
        clip.right = copy.width - 1;
        clip.bottom = copy.height - 1;
        GuiRasterBitmap(target, 0, 0, layer, clip, kGuiModeCopy);
        if (const GuiBitmap* overlay = view->Overlay())
            if (overlay->data && overlay->width == layer.width && overlay->height == layer.height)
                GuiRasterBitmap(target, 0, 0, *overlay, clip, kGuiModeOr);
    }
    // The record's fields in their stored little-endian layout, never the
    // record's memory: the pixel pointer is stored as zeros.
    std::vector<std::uint8_t> data(size, 0);
    data[0] = 0;
    data[1] = 1;
    data[2] = std::uint8_t(layer.width);
    data[3] = std::uint8_t(layer.width >> 8);
    data[4] = std::uint8_t(layer.height);
    data[5] = std::uint8_t(layer.height >> 8);
    std::copy(bits.begin(), bits.end(), data.begin() + GuiBitmap::kStoredHeaderSize);
    McsDeleteVar(folder, name);
    const int status = McsStoreVar(folder, name, kOsTypePicture, size, data.data());
    if (status == 0) return 0;
    if (status == 50 || status == 53) return 47;
    if (status == 52) return 64;
    return 4;
}

int GrfRecallPicture(const char* folder, const char* name, GraphWindow* window) {
    std::uint8_t type = 0;
    if (McsFindVar(folder, name, &type, nullptr, nullptr, nullptr) != 0 || type != kOsTypePicture)
        return kWrongType;
    GraphSubView* view = FindPictureView(window);
    if (!view) {
        GraphWindow* opened = OpenGraphWindow(kGraphType);
        view = opened ? opened->SubView() : nullptr;
    }
    if (!view || !view->GraphLayer()) return kNoWindow;
    GrfDrawPictureVariable(*view->GraphLayer(), folder, name, kGuiModeOr);
    view->InvalidateClient();
    view->RedrawNow();
    return 0;
}

int GrfStoreViewWindow(const char* folder, const char* name) {
    GrfViewBlock block;
    GrfReadViewVariables(block);
    return GrfStoreViewWindowList(folder, name, block, GrfGetViewXLog() != 0,
                                  GrfGetViewYLog() != 0, GrfGetViewWindowSetting0() != 0);
}

int GrfRecallViewWindow(const char* folder, const char* name) {
    GrfViewBlock block;
    bool xLog = false, yLog = false, autoView = false;
    const int code = GrfRecallViewWindowList(folder, name, block, xLog, yLog, autoView);
    if (code == 0) {
        GrfSetViewXLog(xLog ? 1 : 0);
        GrfSetViewYLog(yLog ? 1 : 0);
        GrfSetViewWindowSetting0(autoView ? 1 : 0);
        GrfWriteViewVariables(block);
    }
    return code;
}

namespace {

GraphWindow* OpenForReadouts(int type, int& code) {
    OsTestChanged(type);
    code = 0;
    auto* w = dynamic_cast<GraphWindow*>(OsOpenWindowOfType(std::int16_t(type), 0, 1));
    if (!w) return nullptr;
    if (GuiMessageQueue* q = GuiGetMessageQueue()) q->PurgeTarget(w);
    if (w->ReplotIfSettingsChanged() != 0) {
        code = 1;
        return nullptr;
    }
    return w;
}

}  // namespace

int GrfOpenWindowAndDraw(const char* label1, const BcdReal& value1, const char* label2,
                         const BcdReal& value2, int windowType) {
    int code = 0;
    if (GraphWindow* w = OpenForReadouts(windowType, code))
        w->ShowReadouts(value1, value2, label1, label2);
    return code;
}

int GrfOpenWindowAndShowValue(const char* label, const BcdReal& value, int windowType) {
    int code = 0;
    if (GraphWindow* w = OpenForReadouts(windowType, code))
        w->ShowReadouts(value, BcdReal{}, label, nullptr);
    return code;
}

int GrfOpenWindowAndShowValueUpper(const char* label, const BcdReal& value, int windowType) {
    int code = 0;
    if (GraphWindow* w = OpenForReadouts(windowType, code))
        w->ShowUpperReadouts(value, BcdReal{}, label, nullptr);
    return code;
}

namespace {

void RepostPending(std::initializer_list<int> commands) {
    OsApplication* app = OsCurrentApplication();
    if (!app) return;
    OsAppView* active = app->ActiveWindow();
    for (OsAppView* v : {active, app->OtherWindow(active)}) {
        auto* w = v && v->TypeCode() == kGraphType ? dynamic_cast<GraphWindow*>(v) : nullptr;
        if (!w) continue;
        for (const int command : commands)
            if (w->PendingPlot() == command) w->PostCommand(command);
        return;
    }
}

}  // namespace

void GrfRepostTableGraphCommand() {
    RepostPending({3109, 3110});
}

void GrfRepostSequenceGraphCommand() {
    RepostPending({3135, 3183, 3184, 3185});
}

int GrfShowTwoListStatGraph(const char* xList, const char* yList) {
    GrfStatServices& stats = GrfGlobals().stats;
    const int wasOn = stats.setGraphOn(2, 1);
    const int flag24 = OsGetSetupFlag(kFlagStatGraphs);
    OsSetSetupFlag(kFlagStatGraphs, 1);
    auto records = std::make_unique<std::array<StatPlotData, 10>>();
    stats.loadListPair(xList ? xList : "", yList ? yList : "", (*records)[1]);
    int code = 0;
    auto* w = dynamic_cast<GraphWindowVariant3002*>(OsOpenWindowOfType(kStatGraphRequest, 0, 1));
    if (w)
        code = w->KeepAndPlot(std::move(records));
    else
        code = kNoWindow;
    OsSetSetupFlag(kFlagStatGraphs, std::uint8_t(flag24));
    if (wasOn >= 0) stats.setGraphOn(2, wasOn);
    return code;
}

}  // namespace tl
