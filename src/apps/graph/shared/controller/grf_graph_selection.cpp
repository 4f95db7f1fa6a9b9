// The choice of the graph a trace, G-Solve or sketch command works on: the
// items the command may choose, the steps of the choice through the graphs
// and the first visible point of a graph.
#include "apps/graph/shared/controller/grf_graph_selection.h"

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

constexpr std::uint32_t kAll = 0xFFFFFFFF;

}  // namespace

void GrfGraphSelection::CommandItemMask(std::uint32_t& include, std::uint32_t& exclude) const {
    include = kAll;
    exclude = 0;
    switch (c_.Session ? c_.Session->Command : 0) {
        case 3007:
            include = 0x100;
            exclude = 0x6880;
            break;
        case 3009:
        case 3010:
            include = 0x800;
            break;
        case 3011:
        case 3060:
        case 3061:
        case 3062:
        case 3063:
        case 3064:
        case 3065:
        case 3205:
        case 3206:
            include = 0x100;
            exclude = 0x800;
            break;
        case 3022:
        case 3023:
            exclude = 0x10000;
            break;
        case 3024:
            include = 0x300;
            exclude = 0x2880;
            break;
        case 3066:
            include = 0x500;
            exclude = 0x800;
            break;
        case 3067:
            include = 0x500;
            exclude = 0x801;
            break;
        case 3069:
        case 3074:
            include = 0x100;
            exclude = 0x22880;
            break;
        case 3072:
            include = 0x100;
            exclude = 0x66800;
            break;
        default:
            break;
    }
}

bool GrfGraphSelection::ItemSelectable(int index) const {
    std::uint32_t include = 0, exclude = 0;
    CommandItemMask(include, exclude);
    const std::uint32_t flags = c_.Items[index]->Flags;
    return (flags & include) != 0 && (flags & exclude) == 0;
}

int GrfGraphSelection::FindFirstSelectableItem(int& index, int& found) const {
    found = 0;
    for (int i = 0; i < c_.ItemCount; ++i) {
        if (!ItemSelectable(i)) continue;
        index = i;
        found = 1;
        return 0;
    }
    return 1;
}

int GrfGraphSelection::AllItemsAreFunctionsOfX() const {
    const int command = c_.Session ? c_.Session->Command : 0;
    if (command == 3071 || command == 3076) return 0;
    for (int i = 0; i < c_.ItemCount; ++i)
        if (!(c_.Items[i]->Flags & GrfItemFlag::kVarX) ||
            (c_.Items[i]->Flags & GrfItemFlag::kSequence))
            return 0;
    return 1;
}

int GrfGraphSelection::StepGraphSelection(int key) {
    if (!c_.Session || c_.ItemCount == 0) return 0;
    GrfPlotSession& s = *c_.Session;
    auto lastGraph = [&](const GraphItem& item) {
        if (item.Flags & GrfItemFlag::kShadeType) return 2;
        if (item.Flags & GrfItemFlag::kList) return int(item.GraphCount);
        return 1;
    };
    if (s.Item < 0 || s.Item >= c_.ItemCount) s.Item = 0;
    if (key == kGrfKeyUp) {
        if ((c_.Items[s.Item]->Flags & GrfItemFlag::kList) && s.SubItem != 1) {
            --s.SubItem;
            return 0;
        }
        int wrapped = 0;
        if (--s.Item < 0) {
            s.Item = c_.ItemCount - 1;
            wrapped = 1;
        }
        const GraphItem& item = *c_.Items[s.Item];
        if (item.Flags & (GrfItemFlag::kShadeType | GrfItemFlag::kList))
            s.SubItem = lastGraph(item);
        return wrapped;
    }
    if (s.SubItem < lastGraph(*c_.Items[s.Item])) {
        ++s.SubItem;
        return 0;
    }
    s.SubItem = 1;
    if (++s.Item >= c_.ItemCount) {
        s.Item = 0;
        return 1;
    }
    return 0;
}

int GrfGraphSelection::SelectNextGraph(int key) {
    if (!c_.Session) return 0;
    const int command = c_.Session->Command;
    if ((command == GrfCommand::kTangent || command == GrfCommand::kNormal) && c_.Session->OutCode2)
        return 0;
    if (command == 3070 || command == 3071 || command == 3075 || command == 3076) return 0;
    int first = 0, found = 0;
    FindFirstSelectableItem(first, found);
    if (!found) return 0;
    // Every graph is met within one round of all the items' graphs.
    int limit = 2;
    for (int i = 0; i < c_.ItemCount; ++i) limit += c_.Items[i]->GraphCount + 2;
    int wrapped = 0;
    do {
        wrapped |= StepGraphSelection(key);
    } while (!ItemSelectable(c_.Session->Item) && --limit > 0);
    return wrapped;
}

int GrfGraphSelection::FindFirstVisiblePoint(int& column, int& row, int& code, GraphItem& item,
                                             int listIndex) {
    GrfPlotSession scratch;
    GrfPlotSession& s = c_.Session ? *c_.Session : scratch;
    constexpr int kUndefined = GrfOutCode::kXNotNumber | GrfOutCode::kYNotNumber;
    bool defined = false;
    auto fail = [&](int failure) {
        OsErrorBox(failure, false);
        return -1;
    };
    if (item.Flags & (GrfItemFlag::kVarX | GrfItemFlag::kVarY)) {
        const bool ofX = (item.Flags & GrfItemFlag::kVarX) != 0;
        const int first = ofX ? c_.PixLeft : c_.PixTop;
        const int last = ofX ? c_.PixRight : c_.PixBottom;
        for (int p = first; p <= last; ++p) {
            BcdReal along = ofX ? c_.PixelToWorldX(p) : c_.PixelToWorldY(p);
            BcdReal across{};
            if (const int failure = item.EvalAt(across, along, listIndex)) return fail(failure);
            (ofX ? s.X : s.Y) = along;
            (ofX ? s.Y : s.X) = across;
            code = ofX ? c_.WorldYToPixel(row, across) : c_.WorldXToPixel(column, across);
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
    const BcdReal& tmin = c_.View[kGrfTMin];
    const BcdReal& tmax = c_.View[kGrfTMax];
    const bool up = !GrfIsNegative(c_.View[kGrfTStep]);
    for (std::int32_t i = 0;; ++i) {
        const BcdReal t = i == 0 ? tmin : c_.Sweeps().ParameterAt(i);
        if (up ? GrfGreater(t, tmax) : GrfLess(t, tmax)) break;
        BcdReal r{};
        if (const int failure = item.EvalPoint(s.X, s.Y, r, t, listIndex)) return fail(failure);
        s.T = t;
        s.R = r;
        code = c_.WorldXToPixel(column, s.X) | c_.WorldYToPixel(row, s.Y);
        if (code == 0) return 0;
        if (!(code & kUndefined)) defined = true;
        if (++n > 65535) break;
    }
    return defined ? 0 : 1;
}

}  // namespace tl
