// What trace, G-Solve and the sketch commands show of the cursor's graph:
// the read-out boxes, the selection of a graph by command, the first
// visible point of a graph, the formula line and the small range helpers.
#include <string>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "apps/graph/shared/window/grf_trace_cursor.h"
#include "base/mb_string.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_boxes.h"

namespace tl {

namespace {

constexpr int kCoordinateDigits = 9;
constexpr int kSlopeDigits = 6;
constexpr std::uint32_t kAll = 0xFFFFFFFF;

// The relation of an inequality by its bits 0x80, 0x10 and 0x20; null for
// an item that is no inequality.
const char* Relation(std::uint32_t flags) {
    switch (flags & 0xB0) {
        case 0x80: return "<";
        case 0x90: return ">";
        case 0xA0: return "\xEE\x12";
        case 0xB0: return "\xEE\x13";
        default: return nullptr;
    }
}

std::string Label(const char* name, std::uint32_t flags, bool relation) {
    const char* r = relation ? Relation(flags) : nullptr;
    return std::string(name) + (r ? r : "=");
}

const char* const kSequenceLabels[12] = {
    "a\xEC\xFE=",         "b\xEC\xFE=",         "c\xEC\xFE=",
    "\xEE\x51" "a\xEC\xFE=", "\xEE\x51" "b\xEC\xFE=", "\xEE\x51" "c\xEC\xFE=",
    "a\xEC\xFE" "E=",     "b\xEC\xFE" "E=",     "c\xEC\xFE" "E=",
    "\xEE\x51" "a\xEC\xFE" "E=", "\xEE\x51" "b\xEC\xFE" "E=", "\xEE\x51" "c\xEC\xFE" "E=",
};

}  // namespace

int GrfIsValueKey(int key) {
    if (key == 0 || key == 8 || key == 9 || key == 13 || key == 27 || key == 61) return 0;
    if ((key >= 600 && key <= 616) || (key >= 650 && key <= 661)) return 0;
    return 1;
}

int GrfCommandTitle(int command) {
    struct Entry {
        int command;
        int message;
    };
    static constexpr Entry kTitles[] = {
        {3024, 697}, {3060, 711}, {3061, 708}, {3205, 708}, {3062, 710}, {3206, 710},
        {3063, 714}, {3064, 707}, {3066, 713}, {3067, 712}, {3069, 667}, {3072, 696},
        {3074, 668}, {3077, 844}, {3078, 843}, {3079, 842}, {3080, 841}, {3081, 840},
        {3082, 847}, {3083, 839}, {3084, 838}, {3085, 837}, {3086, 836},
    };
    for (const Entry& e : kTitles)
        if (e.command == command) return e.message;
    return command;
}

void GraphController::ShowCommandTitle(int command) {
    if (Owner) Owner->GraphShowPrompt(GrfCommandTitle(command));
}

void GraphController::SetReadout(int box, const char* label, const BcdReal& value, int digits) {
    if (!Owner) return;
    if (GrfValueLabel* b = Owner->GraphReadout(box)) b->SetLabelAndValue(label, value, digits);
}

void GraphController::ShowXcYc(const BcdReal& x, const BcdReal& y) {
    SetReadout(1, "xc=", x, kCoordinateDigits);
    SetReadout(2, "yc=", y, kCoordinateDigits);
}

void GraphController::TraceReadout(const GrfPlotSession& s) {
    const GraphItem* item = s.Item >= 0 && s.Item < ItemCount ? Items[s.Item] : nullptr;
    const std::uint32_t flags = item ? item->Flags : s.ItemFlags;
    const int command = s.Command;
    const int cls = s.ReadoutClass;
    auto functions = [&] {
        // The relation shows in trace, and where the command's answer lies
        // on the inequality's own side.
        const int relation = flags & 0xB0;
        const bool ofY = (flags & 0x280) == 0x280;
        const bool ofX = (flags & 0x180) == 0x180;
        const bool upper = relation == 0xB0 || relation == 0x90;
        const bool lower = relation == 0xA0 || relation == 0x80;
        const bool yRelation =
            ofX && (command == GrfCommand::kTrace || command == GrfCommand::kYIntercept ||
                    (command == GrfCommand::kFMax && upper) ||
                    (command == GrfCommand::kFMin && lower));
        SetReadout(1, Label("xc", flags, ofY && command == GrfCommand::kTrace).c_str(), s.X,
                   kCoordinateDigits);
        SetReadout(2, Label("yc", flags, yRelation).c_str(), s.Y, kCoordinateDigits);
    };
    switch (cls) {
        case 1:
            functions();
            if (s.WantSlope) SetReadout(4, "dy/dx=", s.Aux, kSlopeDigits);
            return;
        case 2:
            SetReadout(1, "rc=", s.R, kCoordinateDigits);
            SetReadout(2, "\xED\x6E" "c=", s.T, kCoordinateDigits);
            if (s.WantSlope) {
                SetReadout(3, "dr/d\xED\x6E=", s.LastX, kSlopeDigits);
                SetReadout(4, "dy/dx=", s.Aux, kSlopeDigits);
            }
            return;
        case 3:
            if (s.WantSlope) {
                SetReadout(1, "tc=", s.T, kCoordinateDigits);
                SetReadout(2, "dy/dx=", s.Aux, kSlopeDigits);
                SetReadout(3, "dx/dt=", s.LastX, kSlopeDigits);
                SetReadout(4, "dy/dt=", s.CursorX, kSlopeDigits);
            } else {
                SetReadout(1, "xc=", s.X, kCoordinateDigits);
                SetReadout(2, "yc=", s.Y, kCoordinateDigits);
                SetReadout(3, "tc=", s.T, kCoordinateDigits);
            }
            return;
        case 4:
        case 20:
            functions();
            if (cls == 20) SetReadout(3, "tc=", s.T, kCoordinateDigits);
            if (s.WantSlope) SetReadout(4, "m=", s.Aux, kSlopeDigits);
            return;
        case 17:
            SetReadout(1, "xc=", s.X, kCoordinateDigits);
            SetReadout(2, "Fc=", s.Y, kCoordinateDigits);
            return;
        case 18: {
            static const char* const kBox[5] = {"minX=", "Q\xEC\xF1=", "Med=", "Q\xEC\xF3=",
                                                "maxX="};
            if (s.SubItem >= 1 && s.SubItem <= 5)
                SetReadout(1, kBox[s.SubItem - 1], s.X, kSlopeDigits);
            return;
        }
        case 19: {
            const int c = item && item->StatData ? item->StatData->GetXCount() : 0;
            const char* label = "xc=";
            if (s.SubItem == 1)
                label = "minX=";
            else if (s.SubItem == c + 2)
                label = "Q\xEC\xF1=";
            else if (s.SubItem == c + 3)
                label = "Med=";
            else if (s.SubItem == c + 4)
                label = "Q\xEC\xF3=";
            else if (item && s.SubItem == item->GraphCount)
                label = "maxX=";
            SetReadout(1, label, s.X, kSlopeDigits);
            return;
        }
        default:
            if (cls >= 5 && cls <= 16) {
                SetReadout(1, "n=", s.X, kCoordinateDigits);
                SetReadout(2, kSequenceLabels[cls - 5], s.Y, kCoordinateDigits);
            }
            return;
    }
}

void GraphController::RemoveReadoutBoxes() {
    if (Owner) Owner->GraphRemoveReadouts();
}

void GraphController::ShowTraceCursor(bool small) {
    GraphSubView* view = SubView();
    if (!view || !Session) return;
    // The sub-view may have let its children go since.
    bool present = false;
    for (GuiObject* child = view->FirstChild(); child; child = child->NextSibling())
        present = present || child == TraceCursor;
    if (!present) {
        TraceCursor = new GrfTraceCursor(0, 0, small);
        view->GuiObject::Add(TraceCursor, false);
    }
    const int size = GrfTraceCursor::SizeFor(small);
    int left = 0, top = 0;
    if (!Session->OutCode) {
        // The session's point is relative to the sub-view in either layout.
        const GuiRect& origin = view->Frame();
        left = origin.left + Session->PixX - size / 2;
        top = origin.top + Session->PixY - size / 2;
    }
    TraceCursor->Resize(GuiRect(std::int16_t(left), std::int16_t(top),
                                std::int16_t(left + size - 1), std::int16_t(top + size - 1)));
}

void GraphController::CommandItemMask(std::uint32_t& include, std::uint32_t& exclude) const {
    include = kAll;
    exclude = 0;
    switch (Session ? Session->Command : 0) {
        case 3007: include = 0x100; exclude = 0x6880; break;
        case 3009:
        case 3010: include = 0x800; break;
        case 3011:
        case 3060: case 3061: case 3062: case 3063: case 3064: case 3065:
        case 3205:
        case 3206: include = 0x100; exclude = 0x800; break;
        case 3022:
        case 3023: exclude = 0x10000; break;
        case 3024: include = 0x300; exclude = 0x2880; break;
        case 3066: include = 0x500; exclude = 0x800; break;
        case 3067: include = 0x500; exclude = 0x801; break;
        case 3069:
        case 3074: include = 0x100; exclude = 0x22880; break;
        case 3072: include = 0x100; exclude = 0x66800; break;
        default: break;
    }
}

namespace {

// The selection mark's picture is our own: a 7 x 7 hollow square with a dot
// in its middle, one bit a pixel, rows of one byte.
std::uint8_t gSelectionData[7] = {0xFE, 0x82, 0x82, 0x92, 0x82, 0x82, 0xFE};
const GuiBitmap kSelectionPicture{GuiBitmap::kNotOwned, 1, 7, 7, 0, 0, gSelectionData, 0};
// The button's edge adds two pixels on each side.
constexpr int kSelectionMarkSize = 7 + 4;
// Command 3186 tells the table window that a traced value is offered.
constexpr std::uint16_t kOfferValueCommand = 3186;

}  // namespace

const GuiBitmap& GrfSelectionPicture() {
    return kSelectionPicture;
}

void GraphController::ShowSelectionMark() {
    GraphSubView* view = SubView();
    if (!view || !Session) return;
    bool present = false;
    for (GuiObject* child = view->FirstChild(); child; child = child->NextSibling())
        present = present || child == SelectionMark;
    if (!present) {
        SelectionMark =
            new GuiBitmapButton(GuiRect(0, 0, kSelectionMarkSize - 1, kSelectionMarkSize - 1),
                                &kSelectionPicture, 0, 0, GuiType::kBitmapButton, false);
        view->GuiObject::Add(SelectionMark, false);
    }
    int left = 0, top = 0;
    if (!Session->OutCode2) {
        const GuiRect& origin = view->Frame();
        const int row = OwnerFullScreen() ? Session->PixY2
                                          : Session->PixY2 - GraphSubView::HalfLayoutOffset();
        left = origin.left + Session->PixX2 - kSelectionMarkSize / 2;
        top = origin.top + row - kSelectionMarkSize / 2;
    }
    SelectionMark->Resize(GuiRect(std::int16_t(left), std::int16_t(top),
                                  std::int16_t(left + kSelectionMarkSize - 1),
                                  std::int16_t(top + kSelectionMarkSize - 1)));
}

int GraphController::OfferValueToTable(const BcdReal& value, int flag) {
    OsApplication* app = OsCurrentApplication();
    if (!app) return 0;
    OsAppView* graph = app->WindowOfType(GrfWindowType::kGraph);
    OsAppView* other = app->OtherWindow(graph);
    if (!other || other->TypeCode() != GrfWindowType::kTable) return 0;
    TraceValue = value;
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
        GuiMessage m;
        m.type = GuiSignalType(kOfferValueCommand, 8);
        m.target = other;
        m.source = graph;
        m.data = static_cast<std::uint16_t>(flag);
        queue->Push(m);
    }
    return 0;
}

bool GraphController::ItemSelectable(int index) const {
    std::uint32_t include = 0, exclude = 0;
    CommandItemMask(include, exclude);
    const std::uint32_t flags = Items[index]->Flags;
    return (flags & include) != 0 && (flags & exclude) == 0;
}

int GraphController::FindFirstSelectableItem(int& index, int& found) const {
    found = 0;
    for (int i = 0; i < ItemCount; ++i) {
        if (!ItemSelectable(i)) continue;
        index = i;
        found = 1;
        return 0;
    }
    return 1;
}

int GraphController::AllItemsAreFunctionsOfX() const {
    const int command = Session ? Session->Command : 0;
    if (command == 3071 || command == 3076) return 0;
    for (int i = 0; i < ItemCount; ++i)
        if (!(Items[i]->Flags & GrfItemFlag::kVarX) || (Items[i]->Flags & GrfItemFlag::kSequence))
            return 0;
    return 1;
}

int GraphController::StepGraphSelection(int key) {
    if (!Session || ItemCount == 0) return 0;
    GrfPlotSession& s = *Session;
    auto lastGraph = [&](const GraphItem& item) {
        if (item.Flags & GrfItemFlag::kShadeType) return 2;
        if (item.Flags & GrfItemFlag::kList) return int(item.GraphCount);
        return 1;
    };
    if (s.Item < 0 || s.Item >= ItemCount) s.Item = 0;
    if (key == kGrfKeyUp) {
        if ((Items[s.Item]->Flags & GrfItemFlag::kList) && s.SubItem != 1) {
            --s.SubItem;
            return 0;
        }
        int wrapped = 0;
        if (--s.Item < 0) {
            s.Item = ItemCount - 1;
            wrapped = 1;
        }
        const GraphItem& item = *Items[s.Item];
        if (item.Flags & (GrfItemFlag::kShadeType | GrfItemFlag::kList)) s.SubItem = lastGraph(item);
        return wrapped;
    }
    if (s.SubItem < lastGraph(*Items[s.Item])) {
        ++s.SubItem;
        return 0;
    }
    s.SubItem = 1;
    if (++s.Item >= ItemCount) {
        s.Item = 0;
        return 1;
    }
    return 0;
}

int GraphController::SelectNextGraph(int key) {
    if (!Session) return 0;
    const int command = Session->Command;
    if ((command == GrfCommand::kTangent || command == GrfCommand::kNormal) && Session->OutCode2)
        return 0;
    if (command == 3070 || command == 3071 || command == 3075 || command == 3076) return 0;
    int first = 0, found = 0;
    FindFirstSelectableItem(first, found);
    if (!found) return 0;
    // Every graph is met within one round of all the items' graphs.
    int limit = 2;
    for (int i = 0; i < ItemCount; ++i) limit += Items[i]->GraphCount + 2;
    int wrapped = 0;
    do {
        wrapped |= StepGraphSelection(key);
    } while (!ItemSelectable(Session->Item) && --limit > 0);
    return wrapped;
}

int GraphController::FindFirstVisiblePoint(int& column, int& row, int& code, GraphItem& item,
                                           int listIndex) {
    GrfPlotSession scratch;
    GrfPlotSession& s = Session ? *Session : scratch;
    constexpr int kUndefined = GrfOutCode::kXNotNumber | GrfOutCode::kYNotNumber;
    bool defined = false;
    auto fail = [&](int failure) {
        OsErrorBox(failure, false);
        return -1;
    };
    if (item.Flags & (GrfItemFlag::kVarX | GrfItemFlag::kVarY)) {
        const bool ofX = (item.Flags & GrfItemFlag::kVarX) != 0;
        const int first = ofX ? PixLeft : PixTop;
        const int last = ofX ? PixRight : PixBottom;
        for (int p = first; p <= last; ++p) {
            BcdReal along = ofX ? PixelToWorldX(p) : PixelToWorldY(p);
            BcdReal across{};
            if (const int failure = item.EvalAt(across, along, listIndex)) return fail(failure);
            (ofX ? s.X : s.Y) = along;
            (ofX ? s.Y : s.X) = across;
            code = ofX ? WorldYToPixel(row, across) : WorldXToPixel(column, across);
            if (ofX)
                column = p;
            else
                row = p;
            if (code == 0) return 0;
            if (!(code & kUndefined)) defined = true;
        }
        return defined ? 0 : 1;
    }
    std::int32_t n = 0;
    const BcdReal& tmin = View[kGrfTMin];
    const BcdReal& tmax = View[kGrfTMax];
    const bool up = !GrfIsNegative(View[kGrfTStep]);
    for (std::int32_t i = 0;; ++i) {
        const BcdReal t = i == 0 ? tmin : ParameterAt(i);
        if (up ? GrfGreater(t, tmax) : GrfLess(t, tmax)) break;
        BcdReal r{};
        if (const int failure = item.EvalPoint(s.X, s.Y, r, t, listIndex)) return fail(failure);
        s.T = t;
        s.R = r;
        code = WorldXToPixel(column, s.X) | WorldYToPixel(row, s.Y);
        if (code == 0) return 0;
        if (!(code & kUndefined)) defined = true;
        if (++n > 65535) break;
    }
    return defined ? 0 : 1;
}

void GraphController::ShowItemFormula(int index, bool raw) {
    GuiFormulaLine* line = Owner ? Owner->GraphFormulaLine() : nullptr;
    if (!line) return;
    auto display = [](const std::string& tokens) {
        MbString out;
        GrfStrDetokenize(out, MbString(tokens.c_str()));
        return std::string(out.Text() ? out.Text() : "");
    };
    // The line may only point at the text it is given: it keeps a copy.
    auto show = [line](const std::string& text) {
        line->SetText(text.c_str());
        line->MakeOwnCopy();
    };
    const int main = index % 100;
    const int second = index >= 100 ? index / 100 : 0;
    if (main < 0 || main >= ItemCount) return;
    const GraphItem& item = *Items[main];
    if (raw) {
        show(display(item.Text));
    } else {
        auto named = [&](const GraphItem& it) {
            static const char* const kNames[4] = {"y", "x", "f", "r"};
            std::string text = kNames[(it.Kind - 1) % 4];
            if (it.Kind <= 4) text += std::to_string(it.Row);
            const char* relation = Relation(it.Flags);
            text += relation ? relation : "=";
            text += display(it.Text);
            if (it.Flags & GrfItemFlag::kParametric) text += "," + display(it.Text2);
            return text;
        };
        std::string text;
        bool shown = true;
        if (item.Kind >= 1 && item.Kind <= 8) {
            text = named(item);
            if (second > 0 && second < ItemCount && Items[second]->Kind >= 1 &&
                Items[second]->Kind <= 8)
                text += ", " + named(*Items[second]);
        } else if (item.Kind >= 9 && item.Kind <= 11) {
            static const char* const kForms[3] = {"a\xEC\xFE\xEC\xFA\xEC\xF1",
                                                  "a\xEC\xFE\xEC\xFA\xEC\xF2", "a\xEC\xFE\x45"};
            text = kForms[item.Kind - 9];
            if (item.Row >= 1 && item.Row <= 3) text[0] = char('a' + item.Row - 1);
            text += "=" + display(item.Text);
        } else if (item.Kind == GrfItemKind::kStatistics ||
                   item.Kind == GrfItemKind::kStatisticsByName) {
            text = item.Aux3;
        } else {
            shown = false;
        }
        if (shown) show(text);
    }
    line->InvalidateClient();
    line->Draw();
}

int GraphController::TraceStepIndex(const BcdReal& t) const {
    const BcdReal k = GrfAdd(GrfDiv(GrfSub(t, View[kGrfTMin]), View[kGrfTStep]), GrfReal("0.5"));
    BcdReal whole = k;
    BcdIntPart(whole);
    if (GrfLess(k, whole)) whole = GrfSub(whole, GrfRealInt(1));
    std::int32_t n = 0;
    BcdToIntChecked(whole, n);
    return n;
}

int GraphController::IsOutsideViewRange(const BcdReal& value) const {
    const bool ofX = Session && (Session->ItemFlags & GrfItemFlag::kVarX);
    const BcdReal& low = View[ofX ? kGrfXMin : kGrfYMin];
    const BcdReal& high = View[ofX ? kGrfXMax : kGrfYMax];
    return GrfLess(value, low) || GrfGreater(value, high) ? 0x3000 : 0;
}

void GraphController::ClampToParameterRange(BcdReal* value, BcdReal& min, BcdReal& max) const {
    min = View[kGrfTMin];
    max = View[kGrfTMax];
    if (!value) return;
    const bool down = GrfIsNegative(View[kGrfTStep]);
    // The range runs from tmin toward tmax in the step's direction.
    const BcdReal& low = down ? max : min;
    const BcdReal& high = down ? min : max;
    if (GrfLess(*value, low)) *value = low;
    if (GrfGreater(*value, high)) *value = high;
}

int GraphController::ReportUnlessRedraw(int code, int key) const {
    if (key == kGrfKeyRedraw) return 0;
    OsErrorBox(code, false);
    return 2;
}

}  // namespace tl
