// The controller's top-level drawing: every item plotted by its kind, the
// points of sequence and statistics items, and the item lists of the
// window commands that draw the editor's sheet, statistics graphs or the
// graphs of the numeric and sequence tables.
#include <memory>
#include <string>

#include "algebra/kernel/cas_result_codes.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "numbers/bcd_real.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"

namespace tl {

namespace {

constexpr int kNoItemsChecked = 49;
constexpr int kNoStatGraphs = 50;
constexpr int kNoSequences = 52;
constexpr std::uint32_t kListInT = 0x2408;
constexpr std::uint32_t kListInY = 0x2208;
constexpr std::uint32_t kListInX = 0x2108;
constexpr std::uint32_t kLowFlags = 0xFFFF;
constexpr std::uint32_t kFlags2Joined = 0x2;
constexpr std::uint32_t kFlags2Compact = 0x8;
constexpr int kSheetRows = 20;
constexpr int kTableSource = 20;
constexpr int kPlotSource = 21;
constexpr const char* kSystem = "system";
constexpr const char* kTableResult = "\xE4\x2F";     // "FResult"
constexpr const char* kSequenceResult = "\xE4\x47";  // "SqResult"
constexpr std::uint16_t kFStart = 0xE42C;
constexpr std::uint16_t kFEnd = 0xE42D;

bool HasVariable(const char* name) {
    return McsFindVar(kSystem, name, nullptr, nullptr, nullptr, nullptr) == 0;
}

BcdReal ErrorValue() {
    BcdReal r{};
    BcdMakeError(3, r);
    return r;
}

bool Measurable(const BcdReal& v) {
    return GrfIsFinite(v) && (GrfIsZero(v) || BcdGetExponent(v) <= 997);
}

}  // namespace

void GraphController::ShowFormula(int index) {
    Readouts().ShowItemFormula(index, false);
}

void GraphController::BuildItemsFromSheet() {
    const auto& read = GrfGlobals().editor.readSheetRow;
    const int base = kSheetRows * GrfGetGraph2DSetting0();
    for (int row = 1; row <= kSheetRows && ItemCount < kMaxItems; ++row) {
        GrfSheetRow r;
        const int number = base + row;
        if (read(number, r) == 0 || !r.selected) continue;
        const std::uint32_t flags = GrfGraphTypeToItemFlags(std::uint32_t(r.typeCommand));
        std::unique_ptr<GraphItem> item;
        if (r.typeCommand == 3124) {
            item = std::make_unique<GraphItem>(flags, r.text.c_str(), r.text2.c_str(), number,
                                               r.lineStyle);
        } else if (r.typeCommand == 3199) {
            BcdReal low{}, high{};
            BcdMakeNegInf(low);
            BcdMakePosInf(high);
            item = std::make_unique<GraphItem>(flags, r.text.c_str(), r.lineStyle, low, high);
        } else {
            item = std::make_unique<GraphItem>(flags, r.text.c_str(), number, r.lineStyle);
        }
        AddItem(std::move(item));
    }
}

int GraphController::PlotAll(bool redraw) {
    auto fail = [&](int code) {
        if (GuiMessageQueue* queue = GuiGetMessageQueue())
            if (GraphSubView* view = SubView()) queue->PurgeTarget(view);
        OsErrorBox(code, false);
        ClearItemCache();
        PrepareView(View, false);
        return 1;
    };
    if (GrfGetViewWindowSetting0() != 0) {
        const int code = GrfGlobals().editor.computeAutoView(this);
        if (Owner) Owner->GraphRefreshMenus();
        // Without an editor to compute it the stored view stays.
        if (code != 0 && code != kGrfAutoViewUnavailable) {
            ClearItemCache();
            GrfResetViewWindow();
            GrfSetViewWindowSetting0(0);
            return 1;
        }
    }
    AngleUnit = std::int16_t(OsGetSetupFlag(kFlagAngleUnit));
    Format = GrfReadFormatBits();
    ShadeState = 0;
    if (const int code = PrepareView(View, true)) return fail(code);
    if (redraw)
        if (const int code = RedrawBackground()) return fail(code);
    const bool echo = !(DrawFlags & GrfDrawFlag::kLayerOnly);
    if (ItemCount > 0) {
        if (echo)
            if (GraphSubView* view = SubView()) view->RedrawNow();
        if (const int code = PlotAllItems()) return fail(code);
    }
    ClearFormulaLine();
    if (echo)
        if (GraphSubView* view = SubView()) {
            view->InvalidateClient();
            view->RedrawNow();
        }
    PrepareView(View, false);
    return 0;
}

int GraphController::PlotAllItems() {
    OsBusyBegin();
    int graphs = 0;
    if (const int code = CountGraphs(graphs)) return code;
    const std::uint16_t savedFormat = Format;
    const bool measuring = (DrawFlags & GrfDrawFlag::kMeasuring) != 0;
    if (measuring) {
        if (Session) {
            Session->Aux = ErrorValue();
            Session->LastX = ErrorValue();
            Session->CursorX = ErrorValue();
            Session->R = ErrorValue();
        }
        Format &= std::uint16_t(~(GrfFormat::kGraphFunction | GrfFormat::kSimulGraph));
    }
    auto restore = [&](int code) {
        Format = savedFormat;
        return code;
    };
    if (Format & GrfFormat::kSimulGraph) {
        if (const int code = Sweeps().PlotFunctionsOfX(GrfItemFlag::kSequence))
            return restore(code);
        if (const int code = PlotSimulDataItems()) return restore(code);
        if (const int code = Sweeps().PlotParametricAll(GrfItemFlag::kSequence))
            return restore(code);
        if (const int code = Sweeps().PlotFunctionsOfY(GrfItemFlag::kSequence))
            return restore(code);
        return restore(PlotShadeTypeItems());
    }
    const bool showFormula =
        (Format & GrfFormat::kGraphFunction) && !(DrawFlags & GrfDrawFlag::kLayerOnly);
    for (int i = 0; i < ItemCount; ++i) {
        GraphItem& item = *Items[i];
        if (showFormula) Readouts().ShowItemFormula(i, false);
        int code = 0;
        if (item.Flags & GrfItemFlag::kSequence) {
            code = PlotDataItem(i);
        } else if (item.Flags & GrfItemFlag::kSequenceResult) {
            // The web's function: the sequence's term read as x.
            const std::string saved = item.Text;
            GrfStoredForm savedStored = std::move(item.Stored);
            item.Text = GrfSequenceTermAsX(saved, item.Row >= 1 ? item.Row - 1 : 0);
            const std::int32_t count = item.GraphCount;
            const std::uint32_t flags = item.Flags;
            item.GraphCount = 0;
            item.Flags &= ~GrfItemFlag::kList;
            code = Sweeps().PlotFunctionOfX(item, 0);
            item.Text = saved;
            item.Stored = std::move(savedStored);
            item.GraphCount = count;
            item.Flags = flags;
        } else if (item.Flags & GrfItemFlag::kShadeType) {
            code = Sweeps().PlotShadeType(item);
        } else {
            const bool list = (item.Flags & GrfItemFlag::kList) != 0;
            const int count = list ? item.GraphCount : 1;
            for (int j = 1; j <= count && code == 0; ++j) {
                const int listIndex = list ? j : 0;
                auto plot = [&] {
                    if (item.Flags & GrfItemFlag::kVarX)
                        return Sweeps().PlotFunctionOfX(item, listIndex);
                    if (item.Flags & GrfItemFlag::kVarParameter)
                        return Sweeps().PlotParametric(item, listIndex);
                    if (item.Flags & GrfItemFlag::kVarY)
                        return Sweeps().PlotFunctionOfY(item, listIndex);
                    return 0;
                };
                code = plot();
                if (code == kCasUndefinedVariable && list && (item.Flags & GrfItemFlag::kVarX)) {
                    const std::uint32_t high = item.Flags & ~kLowFlags;
                    for (const std::uint32_t retry : {kListInT, kListInY}) {
                        item.Flags = high | retry;
                        code = plot();
                        if (code != kCasUndefinedVariable) break;
                    }
                    item.Flags = high | kListInX;
                }
            }
            if (code == 0 && measuring) {
                // The automatic range covers at least the current view.
                auto corner = [&](int xi, int yi) {
                    BcdReal x = View[xi], y = View[yi];
                    if (Format & GrfFormat::kXLog) x = GrfPow10(x);
                    if (Format & GrfFormat::kYLog) y = GrfPow10(y);
                    if (item.Flags & GrfItemFlag::kVarX)
                        Sweeps().UpdateAutoBounds(x, y, GrfOutCode::kYNotNumber);
                    else if (item.Flags & GrfItemFlag::kVarY)
                        Sweeps().UpdateAutoBounds(x, y, GrfOutCode::kXNotNumber);
                };
                corner(kGrfXMin, kGrfYMin);
                corner(kGrfXMax, kGrfYMax);
            }
        }
        if (code != 0) return restore(code);
    }
    return restore(0);
}

int GraphController::PlotDataItem(int index) {
    GraphItem& item = *Items[index];
    const bool measuring = (DrawFlags & GrfDrawFlag::kMeasuring) != 0;
    if (item.Aux2 == kTableSource && item.Kind != GrfItemKind::kStatistics && !measuring) {
        int code = 0;
        if (item.Flags & GrfItemFlag::kVarX) {
            code = Sweeps().PlotFunctionOfX(item, 0);
        } else if (item.Flags & GrfItemFlag::kVarParameter) {
            BcdReal start{}, end{};
            if (GrfReadCodeNumber(kFStart, &start) == 0 && GrfLess(start, View[kGrfTMin]))
                View[kGrfTMin] = start;
            if (GrfReadCodeNumber(kFEnd, &end) == 0 && GrfGreater(end, View[kGrfTMax]))
                View[kGrfTMax] = end;
            code = Sweeps().PlotParametric(item, 0);
            PrepareView(View, true);
        } else if (item.Flags & GrfItemFlag::kVarY) {
            code = Sweeps().PlotFunctionOfY(item, 0);
        }
        if (code != 0) return code;
    }
    if (item.Kind == GrfItemKind::kStatistics &&
        (item.Aux2 == GrfStatType::kBoxPlot || item.Aux2 == GrfStatType::kModifiedBox))
        return DrawBoxPlot(item);
    // The item's place among the graphs of its table.
    int position = 0;
    if (item.Kind != GrfItemKind::kStatistics)
        for (int i = 0; i < index; ++i)
            if (Items[i]->Aux2 == item.Aux2 && Items[i]->Kind != GrfItemKind::kStatistics)
                ++position;
    const bool histogram = item.Kind == GrfItemKind::kStatistics && item.Aux2 == 4;
    const bool shifted = item.Kind == GrfItemKind::kStatistics && item.Aux2 == 8;
    const BcdReal width = item.StatData ? item.StatData->Width : BcdReal{};
    int lastColumn = 0, lastRow = 0, lastCode = 1;
    for (int n = 1; n <= item.GraphCount; ++n) {
        if (n > 1 && HostPollBreak()) return kCasBreak;
        BcdReal x{}, y{};
        if (const int code = item.GetPoint(n, x, y, position)) return code;
        if (measuring) {
            if (Measurable(x) && Measurable(y)) Sweeps().UpdateAutoBounds(x, y, 0);
            continue;
        }
        if (shifted) x = num::Add(x, width);
        int column = 0, row = 0;
        const int code = WorldXToPixel(column, x) | WorldYToPixel(row, y);
        if (histogram) {
            int right = 0;
            const int rightCode = WorldXToPixel(right, num::Add(x, num::Add(width, width)));
            DrawBar(column, row, code, right, rightCode);
            continue;
        }
        if (code == 0) {
            Pixels().DrawMark(column, row, item.Marker);
            if ((item.Flags2 & kFlags2Joined) && lastCode == 0)
                Pixels().DrawLine(lastColumn, lastRow, column, row, 0);
        }
        lastColumn = column;
        lastRow = row;
        lastCode = code;
    }
    return 0;
}

int GraphController::PlotSimulDataItems() {
    const bool measuring = (DrawFlags & GrfDrawFlag::kMeasuring) != 0;
    if (ItemCount > 0 && Items[0]->Aux2 == kTableSource &&
        Items[0]->Kind != GrfItemKind::kStatistics && !measuring) {
        BcdReal start{}, end{};
        if (GrfReadCodeNumber(kFStart, &start) == 0 && GrfLess(start, View[kGrfTMin]))
            View[kGrfTMin] = start;
        if (GrfReadCodeNumber(kFEnd, &end) == 0 && GrfGreater(end, View[kGrfTMax]))
            View[kGrfTMax] = end;
        int code = Sweeps().PlotFunctionsOfX(0);
        if (code == 0) code = Sweeps().PlotParametricAll(0);
        if (code == 0) code = Sweeps().PlotFunctionsOfY(0);
        if (code == 0) code = PlotShadeTypeItems();
        PrepareView(View, true);
        if (code != 0) return code;
    }
    for (int i = 0; i < ItemCount; ++i)
        if (Items[i]->Flags & GrfItemFlag::kSequence)
            if (const int code = PlotDataItem(i)) return code;
    return 0;
}

int GraphController::PlotShadeTypeItems() {
    for (int i = 0; i < ItemCount; ++i) {
        if (!(Items[i]->Flags & GrfItemFlag::kShadeType)) continue;
        if ((Format & GrfFormat::kGraphFunction) && !(DrawFlags & GrfDrawFlag::kLayerOnly))
            Readouts().ShowItemFormula(i, false);
        if (const int code = Sweeps().PlotShadeType(*Items[i])) return code;
    }
    return 0;
}

int GraphController::DrawStatGraphs(int message, std::array<StatPlotData, 10>& records) {
    ClearItemCache();
    for (StatPlotData& record : records) {
        if (record.Type == 0) continue;
        auto data = std::make_unique<StatPlotData>(std::move(record));
        AddItem(std::make_unique<GraphItem>(std::move(data)));
    }
    records = {};
    int boxes = 0;
    auto isBox = [](const GraphItem& item) {
        return item.Kind == GrfItemKind::kStatistics &&
               (item.Aux2 == GrfStatType::kBoxPlot || item.Aux2 == GrfStatType::kModifiedBox);
    };
    for (int i = 0; i < ItemCount; ++i) boxes += isBox(*Items[i]);
    const bool compact = boxes >= 6;
    int row = boxes > 5 ? 10 : 12;
    for (int i = 0; i < ItemCount; ++i) {
        if (!isBox(*Items[i])) continue;
        Items[i]->Aux1 = row;
        if (compact)
            Items[i]->Flags2 |= kFlags2Compact;
        else
            Items[i]->Flags2 &= ~kFlags2Compact;
        row += compact ? 7 : 12;
    }
    if (message == 3093) BuildItemsFromSheet();
    if (ItemCount == 0) {
        GrfGlobals().stats.deletePlotResultVars();
        OsErrorBox(message == 3093 ? kNoItemsChecked : kNoStatGraphs, false);
        return 1;
    }
    const int result = PlotAll(true);
    if (result != 0) GrfGlobals().stats.deletePlotResultVars();
    GrfSetCurrentView(View, false);
    return result;
}

int GraphController::DrawAll() {
    ClearItemCache();
    BuildItemsFromSheet();
    if (ItemCount == 0) {
        OsErrorBox(kNoItemsChecked, false);
        return 1;
    }
    const int result = PlotAll(true);
    GrfSetCurrentView(View, false);
    return result;
}

int GraphController::DrawTableGraphs(bool connect) {
    ClearItemCache();
    if (!HasVariable(kTableResult)) {
        OsErrorBox(kCasDomain, false);
        return 1;
    }
    static constexpr int kTypes[4] = {3123, 3124, 3125, 3126};
    static constexpr std::uint32_t kFlags[4] = {0x908, 0xC09, 0xC0A, 0xA08};
    const int type = OsGetSetupFlag(kFlagRelation);
    if (type < 0 || type > 3) return 1;
    const auto& read = GrfGlobals().editor.readSheetRow;
    const int base = kSheetRows * GrfGetGraph2DSetting0();
    const int source = connect ? kTableSource : kPlotSource;
    for (int row = 1; row <= kSheetRows && ItemCount < kMaxItems; ++row) {
        GrfSheetRow r;
        const int number = base + row;
        if (read(number, r) == 0 || !r.selected || r.typeCommand != kTypes[type]) continue;
        if (type == 1 && (r.text.empty() || r.text2.empty())) continue;
        AddItem(std::make_unique<GraphItem>(GraphItem::SequenceTag{}, kFlags[type], r.text.c_str(),
                                            type == 1 ? r.text2.c_str() : nullptr, number,
                                            r.lineStyle, source));
    }
    if (ItemCount == 0) {
        OsErrorBox(kNoItemsChecked, false);
        return 1;
    }
    const int result = PlotAll(true);
    GrfSetCurrentView(View, false);
    return result;
}

int GraphController::DrawSequenceGraphs(int style, int setting, bool connect, bool web) {
    ClearItemCache();
    if (!web && !HasVariable(kSequenceResult)) {
        OsErrorBox(kCasDomain, false);
        return 1;
    }
    const int command =
        GrfGetSequenceSetting0() != 0 ? 3140 : 3136 + OsGetSetupFlag(kFlagRecursionType);
    const auto& read = GrfGlobals().sequences.readSettingForCommand;
    static constexpr std::uint16_t kMarkers[3] = {5, 1, 2};
    int appended = 0;
    for (int sequence = 1; sequence <= 3 && ItemCount < kMaxItems; ++sequence) {
        std::string text;
        bool selected = false;
        if (read(sequence, text, selected, command) == 0 || !selected) continue;
        auto item = std::make_unique<GraphItem>(GraphItem::SequenceTableTag{}, text.c_str(),
                                                sequence, command, style, setting != 0, connect,
                                                web);
        item->Marker = kMarkers[appended++];
        AddItem(std::move(item));
    }
    if (ItemCount == 0) {
        OsErrorBox(kNoSequences, false);
        return 1;
    }
    if (web && ItemCount < kMaxItems)
        AddItem(std::make_unique<GraphItem>(0x108u, "x", 0, 0));
    const int result = PlotAll(true);
    GrfSetCurrentView(View, false);
    return result;
}

}  // namespace tl
