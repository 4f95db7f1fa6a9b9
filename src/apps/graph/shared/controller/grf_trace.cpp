// Trace: a cursor along one graph with its read-outs, moved by the cursor
// keys or to a typed value, and the tangent, normal and inverse sketches drawn
// at the traced point.
#include "apps/graph/shared/controller/grf_tracer.h"

#include <string>

#include "algebra/kernel/cas_result_codes.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/mb_string.h"
#include "base/setup_flags.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_formula_line.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_text.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr int kInverseLabel = 697;
constexpr std::uint32_t kLineOfX = 0x100;
constexpr std::uint16_t kFirstA0 = 0xE449;
constexpr std::uint16_t kFirstA1 = 0xE44A;
constexpr std::uint32_t kLineOfY = 0x200;

enum class TraceClass { kPoints, kWeb, kOfX, kParameter, kOfY, kNone };

TraceClass ClassOf(std::uint32_t flags) {
    if (flags & GrfItemFlag::kSequence) return TraceClass::kPoints;
    if (flags & GrfItemFlag::kSequenceResult) return TraceClass::kWeb;
    if (flags & (GrfItemFlag::kVarX | GrfItemFlag::kShadeType)) return TraceClass::kOfX;
    if (flags & GrfItemFlag::kVarParameter) return TraceClass::kParameter;
    if (flags & GrfItemFlag::kVarY) return TraceClass::kOfY;
    return TraceClass::kNone;
}

int ListIndexOf(const GraphItem& item, int subItem) {
    return (item.Flags & GrfItemFlag::kList) ? subItem : 0;
}

bool IsMoveKey(int key) {
    return key >= EditKey::kUp && key <= EditKey::kRight;
}

bool IsIntegralStage(int command) {
    return command == 3070 || command == 3071 || command == 3075 || command == 3076;
}

// A math error at a traced point leaves the point undefined; other codes
// stand.
int Settle(int code, BcdReal& value) {
    return code != 0 && GrfMapMathErrorToUndefined(code, value) ? 0 : code;
}

// Characters that cannot continue a name: x and y next to them are the
// variables themselves.
bool EndsName(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return !(u == '_' || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') ||
             (u >= 'A' && u <= 'Z'));
}

}  // namespace

std::string GrfExchangeXY(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xEC && c <= 0xEE && i + 1 < text.size()) {
            out += text.substr(i, 2);
            ++i;
            continue;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const bool alone = EndsName(next) && (i == 0 || EndsName(text[i - 1]));
        if (alone && c == 'x')
            out += 'y';
        else if (alone && c == 'y')
            out += 'x';
        else
            out += char(c);
    }
    return out;
}

int GraphItem::SlopeForReadout(GrfPlotSession& session, int subItem, int flag) {
    (void)flag;
    const int listIndex = (Flags & GrfItemFlag::kList) ? subItem : 0;
    if (Flags & (GrfItemFlag::kSequence | GrfItemFlag::kSequenceResult)) return 0;
    if (Flags & GrfItemFlag::kVarParameter)
        return (Flags & GrfItemFlag::kPolar) ? PolarSlope(session, listIndex, 0)
                                             : ParamSlope(session, listIndex, 0);
    if (Flags & (GrfItemFlag::kVarX | GrfItemFlag::kVarY)) return ComputeSlope(session, listIndex);
    return 0;
}

void GrfTracer::FinishTracePoint(bool showBoxes) {
    GrfPlotSession& s = *c_.Session;
    GraphItem& item = *c_.Items[s.Item];
    int column = s.PixX, row = s.PixY;
    // A histogram bar's point is its left edge; the cursor stands on its middle.
    BcdReal columnX = s.X;
    if (item.Kind == GrfItemKind::kStatistics && (item.Aux2 == 4 || item.Aux2 == 8) && item.StatData)
        columnX = num::Add(s.X, item.StatData->Width);
    s.OutCode = c_.WorldXToPixel(column, columnX) | c_.WorldYToPixel(row, s.Y);
    s.PixX = column;
    s.PixY = row;
    if (c_.Format & GrfFormat::kCoordinates) {
        if (s.WantSlope && (c_.Format & GrfFormat::kDerivative))
            item.SlopeForReadout(s, s.SubItem, 0);
        if (showBoxes) c_.Readouts().ShowReadoutBoxes(s);
        c_.Readouts().TraceReadout(s);
    }
    c_.Readouts().ShowTraceCursor(false);
}

int GrfTracer::StartTrace(int command, int item) {
    GrfPlotSession& s = c_.BeginSession(command);
    s.OutCode = -1;
    s.OutCode2 = 0;
    if (item < 0) {
        int found = 0;
        c_.Selection().FindFirstSelectableItem(item, found);
        if (!found) return 2;
    }
    if (item >= c_.ItemCount) return 2;
    s.Item = item;
    s.SubItem = 1;
    return StartTraceClass();
}

int GrfTracer::StartTraceClass() {
    GrfPlotSession& s = *c_.Session;
    GraphItem& item = *c_.Items[s.Item];
    const int listIndex = ListIndexOf(item, s.SubItem);
    s.ItemFlags = item.Flags;
    s.ReadoutClass = item.ReadoutClass;
    if (c_.Format & GrfFormat::kGraphFunction) c_.Readouts().ShowItemFormula(s.Item, false);
    const bool slope = (c_.Format & GrfFormat::kDerivative) != 0;
    s.WantSlope = slope && s.Command != 3070 && s.Command != 3075 ? 1 : 0;
    int code = 0;
    switch (ClassOf(item.Flags)) {
        case TraceClass::kOfX:
            s.PixX = c_.PixLeft + (c_.PixRight - c_.PixLeft) / 2;
            s.X = c_.PixelToWorldX(s.PixX);
            code = Settle(item.EvalAt(s.Y, s.X, listIndex), s.Y);
            break;
        case TraceClass::kOfY:
            s.PixY = c_.PixTop + (c_.PixBottom - c_.PixTop) / 2;
            s.Y = c_.PixelToWorldY(s.PixY);
            code = Settle(item.EvalAt(s.X, s.Y, listIndex), s.X);
            break;
        case TraceClass::kParameter:
            s.PixX2 = 0;
            s.T = c_.View[kGrfTMin];
            code = item.EvalPoint(s.X, s.Y, s.R, s.T, listIndex);
            break;
        case TraceClass::kWeb:
            return StartWebTrace();
        case TraceClass::kPoints:
            s.WantSlope = (item.Flags2 & 4) ? 1 : 0;
            s.SubItem = 1;
            code = item.GetPoint(1, s.X, s.Y, s.Item);
            break;
        default:
            return 2;
    }
    if (code != 0) {
        OsErrorBox(code, false);
        return 2;
    }
    FinishTracePoint(true);
    // The label goes over the read-outs the point just made.
    if ((s.Command == 3070 || s.Command == 3075) && c_.Owner)
        c_.Owner->GraphShowPrompt(GrfValueText::kLower);
    return 0;
}

int GrfTracer::TraceValueDialog(int key, BcdReal& value) {
    const GrfPlotSession& s = *c_.Session;
    const GraphItem& item = *c_.Items[s.Item];
    const TraceClass cls = ClassOf(item.Flags);
    int prompt = GrfValueText::kX;
    BcdReal low = c_.View[kGrfXMin], high = c_.View[kGrfXMax];
    if (cls == TraceClass::kOfY) {
        prompt = GrfValueText::kY;
        low = c_.View[kGrfYMin];
        high = c_.View[kGrfYMax];
    } else if (cls == TraceClass::kParameter) {
        prompt = (item.Flags & GrfItemFlag::kPolar) ? GrfValueText::kTheta : GrfValueText::kT;
        ClampToParameterRange(nullptr, low, high);
    }
    std::uint16_t initial = std::uint16_t(key);
    for (;;) {
        BcdReal typed{};
        GrfInputDialog* dialog = GrfInputDialog::GrfInputDialogOne(
            OsGetMessage(GrfValueText::kEnterValue), OsGetMessage(prompt), &typed, initial);
        OsWindowHolder holder(dialog);
        const std::uint16_t answer = holder.Execute();
        holder.DestroyWindow();
        if (answer != GuiButtonId::kOk) return 0;
        initial = 0;
        if (GrfIsFinite(typed) && !GrfLess(typed, low) && !GrfGreater(typed, high)) {
            value = typed;
            return 1;
        }
        OsErrorBox(kCasDomain, false);
    }
}

int GrfTracer::TraceKey(int key) {
    if (!c_.Session || c_.Session->Item < 0 || c_.Session->Item >= c_.ItemCount) return 2;
    const TraceClass cls = ClassOf(c_.Items[c_.Session->Item]->Flags);
    if (cls == TraceClass::kWeb) return TraceKeyWeb(key);
    if (cls != TraceClass::kOfX && cls != TraceClass::kOfY && cls != TraceClass::kParameter &&
        cls != TraceClass::kPoints)
        return 2;
    // ESC, a change of graph and EXE are the same for every class; a
    // change of graph may leave another item of the same class to move on.
    bool handled = false;
    int result = TraceCommonKey(key, handled);
    if (!handled) {
        GraphItem& item = *c_.Items[c_.Session->Item];
        if (cls == TraceClass::kParameter)
            result = TraceKeyParameter(item, key);
        else if (cls == TraceClass::kPoints)
            result = TraceKeyPoints(item, key);
        else
            result = TraceKeyFunction(item, key);
    }
    if (result == 7) return StartTraceClass();
    return result;
}

int GrfTracer::TableLink(const GrfTableLink& link) {
    if (!c_.Session || c_.Session->Item < 0 || c_.Session->Item >= c_.ItemCount) return 0;
    GrfPlotSession& s = *c_.Session;
    if (s.Command != 3009 && s.Command != 3010 && s.Command != 3011) return 0;
    if (link.cancel) return 2;
    const TraceClass cls = ClassOf(c_.Items[s.Item]->Flags);
    if (cls == TraceClass::kPoints && s.Command != 3011) {
        // The table's row is the sequence's or statistics graph's point.
        if (link.item < 0 || link.item >= c_.ItemCount ||
            ClassOf(c_.Items[link.item]->Flags) != TraceClass::kPoints)
            return 0;
        s.Item = link.item;
        GraphItem& item = *c_.Items[s.Item];
        const int count = item.GraphCount > 0 ? item.GraphCount : 1;
        s.SubItem = link.row < 1 ? 1 : link.row > count ? count : link.row;
        if (const int code = item.GetPoint(s.SubItem, s.X, s.Y, s.Item)) {
            OsErrorBox(code, false);
            return 2;
        }
        FinishTracePoint(false);
        return 0;
    }
    // Only the summary table moves a graph in x, to the x of its row.
    if (cls != TraceClass::kOfX || s.Command != 3011 || link.senderType != 218) return 0;
    GraphItem& item = *c_.Items[s.Item];
    s.X = link.value;
    if (const int error = Settle(item.EvalAt(s.Y, s.X, ListIndexOf(item, s.SubItem)), s.Y)) {
        OsErrorBox(error, false);
        return 2;
    }
    FinishTracePoint(false);
    if (c_.Format & GrfFormat::kGraphFunction) c_.Readouts().ShowItemFormula(s.Item, false);
    return 0;
}

// The steps every class shares: ESC, a change of graph, EXE.
int GrfTracer::TraceCommonKey(int key, bool& handled) {
    GrfPlotSession& s = *c_.Session;
    handled = true;
    // A drawn tangent or normal waiting for EXE holds the cursor.
    const bool lineWaits =
        (s.Command == GrfCommand::kTangent || s.Command == GrfCommand::kNormal) && s.OutCode2 == 1;
    if (IsMoveKey(key) && lineWaits) return 0;
    if (key == EditKey::kEscape) {
        c_.ClearFormulaLine();
        return 2;
    }
    if (key == EditKey::kUp || key == EditKey::kDown) {
        const TraceClass before = ClassOf(c_.Items[s.Item]->Flags);
        c_.Selection().SelectNextGraph(key);
        GraphItem& item = *c_.Items[s.Item];
        if (ClassOf(item.Flags) != before) return 7;
        s.ItemFlags = item.Flags;
        s.ReadoutClass = item.ReadoutClass;
        if (c_.Format & GrfFormat::kGraphFunction) c_.Readouts().ShowItemFormula(s.Item, false);
        handled = false;
        return 0;
    }
    if (key == EditKey::kEnter) {
        GraphItem& item = *c_.Items[s.Item];
        if (s.Command == GrfCommand::kTangent || s.Command == GrfCommand::kNormal) {
            if (s.OutCode2 == 0)
                if (const int code = item.SlopeForReadout(s, s.SubItem, 1)) {
                    OsErrorBox(code, false);
                    return 0;
                }
            return DrawTangentOrNormal(s);
        }
        if (IsIntegralStage(s.Command)) {
            // A bound needs a point of the graph.
            if (!GrfIsFinite(s.Y)) return 0;
            if (s.Command == 3070 || s.Command == 3075) {
                s.LastX = s.X;
                s.PixX2 = s.PixX;
                s.Command = s.Command == 3070 ? 3071 : 3076;
                if (c_.Owner) c_.Owner->GraphShowPrompt(GrfValueText::kUpper);
                return 0;
            }
            s.CursorX = s.X;
            c_.Readouts().RemoveMarksAndReadouts();
            return c_.AlgebraSolver().IntegralShade(s.Item1, s.SubItem1);
        }
        return c_.Readouts().OfferValueToTable(s.X, int(item.Flags));
    }
    handled = false;
    return 0;
}

int GrfTracer::TraceKeyFunction(GraphItem& item, int key) {
    GrfPlotSession& s = *c_.Session;
    const int listIndex = ListIndexOf(item, s.SubItem);
    const bool ofY = ClassOf(item.Flags) == TraceClass::kOfY;
    BcdReal& v = ofY ? s.Y : s.X;
    BcdReal& f = ofY ? s.X : s.Y;
    auto evaluate = [&](bool report) {
        const int code = Settle(item.EvalAt(f, v, listIndex), f);
        if (code != 0 && report) OsErrorBox(code, false);
        return code;
    };
    if ((key == EditKey::kLeft || key == EditKey::kRight) && !ofY) {
        const BcdReal c = c_.PixelToWorldX(s.PixX);
        int column = s.PixX;
        if (key == EditKey::kRight && !GrfLess(s.X, c)) ++column;
        if (key == EditKey::kLeft && !GrfGreater(s.X, c)) --column;
        if (column > c_.PixRight || column < c_.PixLeft) {
            column = s.PixX;
            if (c_.Selection().AllItemsAreFunctionsOfX() && !IsIntegralStage(s.Command)) {
                if (c_.Zoom().ScrollForTrace(column, key) == 3) return 3;
                // The scroll dropped the cursor and read-outs with the picture.
                if (c_.Format & GrfFormat::kCoordinates) c_.Readouts().ShowReadoutBoxes(s);
            }
        }
        s.PixX = column;
        s.X = c_.PixelToWorldX(column);
        if (evaluate(true) != 0) return 2;
    } else if ((key == EditKey::kLeft || key == EditKey::kRight) && ofY) {
        const BcdReal c = c_.PixelToWorldY(s.PixY);
        int row = s.PixY;
        if (key == EditKey::kLeft && !GrfLess(s.Y, c) && row < c_.PixBottom) ++row;
        if (key == EditKey::kRight && !GrfGreater(s.Y, c) && row > c_.PixTop) --row;
        s.PixY = row;
        s.Y = c_.PixelToWorldY(row);
        if (evaluate(true) != 0) return 2;
    } else if (key == kGrfKeyRedraw) {
        evaluate(false);
    } else if (key == EditKey::kUp || key == EditKey::kDown) {
        if (evaluate(true) != 0) return 2;
        FinishTracePoint(true);
        return 0;
    } else if (GrfIsValueKey(key)) {
        if (IsIntegralStage(s.Command)) return c_.AlgebraSolver().IntegralValueKey(key);
        BcdReal typed{};
        if (!TraceValueDialog(key, typed)) return 0;
        v = typed;
        if (ofY) {
            int row = s.PixY;
            c_.WorldYToPixel(row, s.Y);
            s.PixY = row;
        } else {
            int column = s.PixX;
            c_.WorldXToPixel(column, s.X);
            s.PixX = column;
        }
        if (evaluate(true) != 0) return 2;
    } else {
        return 0;
    }
    FinishTracePoint(false);
    return 0;
}

int GrfTracer::TraceKeyParameter(GraphItem& item, int key) {
    GrfPlotSession& s = *c_.Session;
    const int listIndex = ListIndexOf(item, s.SubItem);
    BcdReal low{}, high{};
    if (key == EditKey::kLeft || key == EditKey::kRight) {
        const BcdReal step = c_.View[kGrfTStep];
        const bool up = GrfIsPositive(step);
        const BcdReal grid = num::Add(c_.View[kGrfTMin], num::Mul(GrfRealInt(s.PixX2), step));
        // "At or beyond" the grid value in the direction of the step.
        const bool atOrBeyond = up ? !GrfLess(s.T, grid) : !GrfGreater(s.T, grid);
        const bool atOrBefore = up ? !GrfGreater(s.T, grid) : !GrfLess(s.T, grid);
        int k = s.PixX2;
        if (key == EditKey::kRight && atOrBeyond) ++k;
        if (key == EditKey::kLeft && atOrBefore) --k;
        BcdReal t = num::Add(c_.View[kGrfTMin], num::Mul(GrfRealInt(k), step));
        // A parameter a rounding away from zero is zero.
        const BcdReal ratio = num::Div(t, step);
        if (GrfLess(ratio, GrfReal("1E-10")) && GrfGreater(ratio, GrfReal("-1E-10")))
            t = GrfRealInt(0);
        ClampToParameterRange(&t, low, high);
        s.T = t;
        s.PixX2 = TraceStepIndex(t);
    } else if (key == EditKey::kUp || key == EditKey::kDown) {
        ClampToParameterRange(&s.T, low, high);
        s.PixX2 = TraceStepIndex(s.T);
    } else if (GrfIsValueKey(key)) {
        BcdReal typed{};
        if (!TraceValueDialog(key, typed)) return 0;
        s.T = typed;
        s.PixX2 = TraceStepIndex(typed);
    } else if (key != kGrfKeyRedraw) {
        return 0;
    }
    const int code = item.EvalPoint(s.X, s.Y, s.R, s.T, listIndex);
    if (code != 0) {
        if (key == kGrfKeyRedraw) return 0;
        OsErrorBox(code, false);
        return 2;
    }
    FinishTracePoint(key == EditKey::kUp || key == EditKey::kDown);
    return 0;
}

int GrfTracer::TraceKeyPoints(GraphItem& item, int key) {
    GrfPlotSession& s = *c_.Session;
    const int count = item.GraphCount > 0 ? item.GraphCount : 1;
    if (key == EditKey::kLeft && s.SubItem > 1) --s.SubItem;
    if (key == EditKey::kRight && s.SubItem < count) ++s.SubItem;
    if (s.SubItem > count) s.SubItem = count;
    if (key != EditKey::kLeft && key != EditKey::kRight && key != EditKey::kUp &&
        key != EditKey::kDown && key != kGrfKeyRedraw)
        return 0;
    if (const int code = item.GetPoint(s.SubItem, s.X, s.Y, s.Item)) {
        if (key == kGrfKeyRedraw) return 0;
        OsErrorBox(code, false);
        return 2;
    }
    FinishTracePoint(key == EditKey::kUp || key == EditKey::kDown);
    return 0;
}

// ---- the web of a sequence ----

void GrfTracer::ShowWebPoint() {
    GrfPlotSession& s = *c_.Session;
    int column = s.PixX, row = s.PixY;
    s.OutCode = c_.WorldXToPixel(column, s.X) | c_.WorldYToPixel(row, s.Y);
    s.PixX = column;
    s.PixY = row;
    if ((c_.Format & GrfFormat::kCoordinates) && c_.Owner) {
        if (GrfValueLabel* box = c_.Owner->GraphReadout(1)) box->SetLabelAndValue("xc=", s.X, 9);
        if (GrfValueLabel* box = c_.Owner->GraphReadout(2)) box->SetLabelAndValue("yc=", s.Y, 9);
    }
    c_.Readouts().ShowTraceCursor(false);
}

int GrfTracer::StartWebTrace() {
    GrfPlotSession& s = *c_.Session;
    const GraphItem& item = *c_.Items[s.Item];
    // The sequence's first value: a0 (a1 when the sequences start at 1),
    // b and c three and six codes further.
    const int start = OsGetSetupFlag(kFlagRecursionType);
    std::uint16_t code = start == 1 || start == 3 ? kFirstA1 : kFirstA0;
    if (item.Row >= 2 && item.Row <= 3) code = std::uint16_t(code + 3 * (item.Row - 1));
    BcdReal first{};
    if (GrfReadCodeNumber(code, &first) != 0 || !GrfIsFinite(first)) first = GrfRealInt(0);
    s.X = first;
    s.Y = GrfRealInt(0);
    GrfGlobals().webSteps = 0;
    ShowWebPoint();
    return 0;
}

int GrfTracer::TraceKeyWeb(int key) {
    GrfPlotSession& s = *c_.Session;
    int& steps = GrfGlobals().webSteps;
    switch (key) {
        case EditKey::kEnter: {
            GraphItem& item = *c_.Items[s.Item];
            const int fromColumn = s.PixX, fromRow = s.PixY;
            const bool fromInside = s.OutCode == 0;
            ++steps;
            if (steps % 2 == 1) {
                BcdReal y{};
                if (const int code = Settle(item.EvalAt(y, s.X, 0, item.Row), y)) {
                    OsErrorBox(code, false);
                    return 2;
                }
                s.Y = y;
            } else {
                s.X = s.Y;
            }
            ShowWebPoint();
            if (fromInside && s.OutCode == 0) {
                // The segment goes into the graph layer, in its rows.
                const int offset = c_.OwnerFullScreen() ? 0 : GraphSubView::HalfLayoutOffset();
                const std::uint8_t colour = c_.PenColour;
                const std::int32_t layer = c_.LayerSelect;
                c_.PenColour = 1;
                c_.LayerSelect = 0;
                c_.Pixels().DrawLineFrom(fromColumn, fromRow + offset, s.PixX, s.PixY + offset, 0);
                c_.PenColour = colour;
                c_.LayerSelect = layer;
            }
            return 0;
        }
        case EditKey::kUp:
        case EditKey::kDown: {
            const int before = s.Item;
            const int sub = s.SubItem;
            steps = 0;
            // On to the next web graph, passing the others.
            for (int guard = 0; guard <= c_.ItemCount; ++guard) {
                c_.Selection().SelectNextGraph(key);
                if (c_.Items[s.Item]->Flags & GrfItemFlag::kSequenceResult) break;
            }
            if ((s.Item == before && s.SubItem == sub) ||
                !(c_.Items[s.Item]->Flags & GrfItemFlag::kSequenceResult)) {
                s.Item = before;
                s.SubItem = sub;
                return 0;
            }
            s.ItemFlags = c_.Items[s.Item]->Flags;
            s.ReadoutClass = c_.Items[s.Item]->ReadoutClass;
            return StartWebTrace();
        }
        case EditKey::kEscape:
            steps = 0;
            c_.ClearFormulaLine();
            return 2;
        case kGrfKeyRedraw:
            ShowWebPoint();
            return 0;
        default:
            steps = 0;
            return 0;
    }
}

int GrfTracer::StartSketch(int command) {
    if (command == GrfCommand::kTangent || command == GrfCommand::kNormal)
        return StartTrace(command, -1);
    c_.BeginSession(command);
    return c_.GSolve().BeginGraphSelection();
}

void GrfTracer::ShowSketchEquation() {
    if (!c_.Owner) return;
    if (GuiFormulaLine* line = c_.Owner->GraphFormulaLine()) {
        line->SetText(sketchEquation_.c_str());
        line->MakeOwnCopy();
        line->Draw();
    }
}

// Draws the line or graph given by its right side (type 0x100 for "y=",
// 0x200 for "x=") as setup flag 26 asks: 0 draw only, 1 draw and show the
// equation, 2 draw and wait for EXE to show it.
int GrfTracer::DrawSketchGraph(const std::string& rightSide, std::uint32_t type, int label) {
    GrfPlotSession& s = *c_.Session;
    const int mode = OsGetSetupFlag(kFlagSketchLine);
    if (mode == 1) {
        if (c_.DrawFunctionText(rightSide.c_str(), type, false) != 0) return 3;
        ShowSketchEquation();
        return 0;
    }
    const std::uint16_t format = c_.Format;
    c_.Format = std::uint16_t(c_.Format & ~GrfFormat::kGraphFunction);
    const int code = c_.DrawFunctionText(rightSide.c_str(), type, false);
    c_.Format = format;
    if (code != 0) return 3;
    if (mode == 2) {
        s.OutCode2 = 1;
        if (c_.Owner) {
            if (GuiFormulaLine* line = c_.Owner->GraphFormulaLine()) line->SetText("");
            c_.Owner->GraphShowPrompt(label);
        }
    } else if (c_.Format & GrfFormat::kGraphFunction) {
        c_.Readouts().ShowItemFormula(s.Item, false);
    }
    return 0;
}

int GrfTracer::DrawTangentOrNormal(GrfPlotSession& s) {
    if (OsGetSetupFlag(kFlagSketchLine) == 2 && s.OutCode2 == 1) {
        s.OutCode2 = 0;
        ShowSketchEquation();
        return 0;
    }
    const bool normal = s.Command == GrfCommand::kNormal;
    if (!GrfIsFinite(s.X) || !GrfIsFinite(s.Y) ||
        (!GrfIsFinite(s.Aux) && !GrfIsFinite(s.InvSlope))) {
        OsErrorBox(kCasNoSolution, false);
        return 0;
    }
    const bool vertical = normal ? GrfIsZero(s.Aux) : GrfIsZero(s.InvSlope);
    const bool horizontal = normal ? GrfIsZero(s.InvSlope) : GrfIsZero(s.Aux);
    std::string rightSide;
    if (vertical) {
        rightSide = GrfNormalText(s.X);
    } else if (horizontal) {
        rightSide = GrfNormalText(s.Y);
    } else {
        if (!GrfIsFinite(s.Aux)) {
            OsErrorBox(kCasNoSolution, false);
            return 0;
        }
        const BcdReal m = normal ? num::Div(GrfRealInt(-1), s.Aux) : s.Aux;
        const std::string mt = "(" + GrfNormalText(m) + ")";
        const std::string text =
            mt + "*x+((" + GrfNormalText(s.Y) + ")-" + mt + "*(" + GrfNormalText(s.X) + "))";
        if (const int code = GrfEvaluateText(text, rightSide)) {
            OsErrorBox(code, false);
            return 0;
        }
    }
    sketchEquation_ = std::string(vertical ? "x=" : "y=") + rightSide;
    return DrawSketchGraph(rightSide, vertical ? kLineOfY : kLineOfX,
                           normal ? 699 : 702);
}

int GrfTracer::DrawInverse() {
    if (!c_.Session || c_.Session->Item < 0 || c_.Session->Item >= c_.ItemCount) return 3;
    GrfPlotSession& s = *c_.Session;
    if (OsGetSetupFlag(kFlagSketchLine) == 2 && s.OutCode2 == 1) {
        s.OutCode2 = 0;
        ShowSketchEquation();
        return 0;
    }
    const GraphItem& item = *c_.Items[s.Item];
    MbString display;
    GrfStrDetokenize(display, MbString(item.Text.c_str()));
    const std::string exchanged = GrfExchangeXY(display.Text() ? display.Text() : "");
    const bool ofX = (item.Flags & GrfItemFlag::kVarX) != 0;
    sketchEquation_ = std::string(ofX ? "x=" : "y=") + exchanged;
    return DrawSketchGraph(exchanged, ofX ? kLineOfY : kLineOfX, kInverseLabel);
}

int GrfTracer::TraceStepIndex(const BcdReal& t) const {
    const BcdReal k =
        num::Add(num::Div(num::Sub(t, c_.View[kGrfTMin]), c_.View[kGrfTStep]), GrfReal("0.5"));
    BcdReal whole = k;
    BcdIntPart(whole);
    if (GrfLess(k, whole)) whole = num::Sub(whole, GrfRealInt(1));
    std::int32_t n = 0;
    BcdToIntChecked(whole, n);
    return n;
}

int GrfTracer::IsOutsideViewRange(const BcdReal& value) const {
    const bool ofX = c_.Session && (c_.Session->ItemFlags & GrfItemFlag::kVarX);
    const BcdReal& low = c_.View[ofX ? kGrfXMin : kGrfYMin];
    const BcdReal& high = c_.View[ofX ? kGrfXMax : kGrfYMax];
    return GrfLess(value, low) || GrfGreater(value, high) ? 0x3000 : 0;
}

void GrfTracer::ClampToParameterRange(BcdReal* value, BcdReal& min, BcdReal& max) const {
    min = c_.View[kGrfTMin];
    max = c_.View[kGrfTMax];
    if (!value) return;
    const bool down = GrfIsNegative(c_.View[kGrfTStep]);
    // The range runs from tmin toward tmax in the step's direction.
    const BcdReal& low = down ? max : min;
    const BcdReal& high = down ? min : max;
    if (GrfLess(*value, low)) *value = low;
    if (GrfGreater(*value, high)) *value = high;
}

int GrfTracer::ReportUnlessRedraw(int code, int key) const {
    if (key == kGrfKeyRedraw) return 0;
    OsErrorBox(code, false);
    return 2;
}

}  // namespace tl
