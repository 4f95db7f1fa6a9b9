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

void GrfReadouts::ShowCommandTitle(int command) {
    if (c_.Owner) c_.Owner->GraphShowPrompt(GrfCommandTitle(command));
}

void GrfReadouts::SetReadout(int box, const char* label, const BcdReal& value, int digits) {
    if (!c_.Owner) return;
    if (GrfValueLabel* b = c_.Owner->GraphReadout(box)) b->SetLabelAndValue(label, value, digits);
}

void GrfReadouts::ShowXcYc(const BcdReal& x, const BcdReal& y) {
    SetReadout(1, "xc=", x, kCoordinateDigits);
    SetReadout(2, "yc=", y, kCoordinateDigits);
}

void GrfReadouts::TraceReadout(const GrfPlotSession& s) {
    const GraphItem* item = s.Item >= 0 && s.Item < c_.ItemCount ? c_.Items[s.Item] : nullptr;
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

void GrfReadouts::RemoveReadoutBoxes() {
    if (c_.Owner) c_.Owner->GraphRemoveReadouts();
}

void GrfReadouts::ShowTraceCursor(bool small) {
    GraphSubView* view = c_.SubView();
    if (!view || !c_.Session) return;
    // The sub-view may have let its children go since.
    bool present = false;
    for (GuiObject* child = view->FirstChild(); child; child = child->NextSibling())
        present = present || child == traceCursor_;
    if (!present) {
        traceCursor_ = new GrfTraceCursor(0, 0, small);
        view->GuiObject::Add(traceCursor_, false);
    }
    const int size = GrfTraceCursor::SizeFor(small);
    int left = 0, top = 0;
    if (!c_.Session->OutCode) {
        // The session's point is relative to the sub-view in either layout.
        const GuiRect& origin = view->Frame();
        left = origin.left + c_.Session->PixX - size / 2;
        top = origin.top + c_.Session->PixY - size / 2;
    }
    traceCursor_->Resize(GuiRect(std::int16_t(left), std::int16_t(top),
                                 std::int16_t(left + size - 1), std::int16_t(top + size - 1)));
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

void GrfReadouts::ShowSelectionMark() {
    GraphSubView* view = c_.SubView();
    if (!view || !c_.Session) return;
    bool present = false;
    for (GuiObject* child = view->FirstChild(); child; child = child->NextSibling())
        present = present || child == selectionMark_;
    if (!present) {
        selectionMark_ =
            new GuiBitmapButton(GuiRect(0, 0, kSelectionMarkSize - 1, kSelectionMarkSize - 1),
                                &kSelectionPicture, 0, 0, GuiType::kBitmapButton, false);
        view->GuiObject::Add(selectionMark_, false);
    }
    int left = 0, top = 0;
    if (!c_.Session->OutCode2) {
        const GuiRect& origin = view->Frame();
        const int row = c_.OwnerFullScreen() ? c_.Session->PixY2
                                             : c_.Session->PixY2 - GraphSubView::HalfLayoutOffset();
        left = origin.left + c_.Session->PixX2 - kSelectionMarkSize / 2;
        top = origin.top + row - kSelectionMarkSize / 2;
    }
    selectionMark_->Resize(GuiRect(std::int16_t(left), std::int16_t(top),
                                   std::int16_t(left + kSelectionMarkSize - 1),
                                   std::int16_t(top + kSelectionMarkSize - 1)));
}

int GrfReadouts::OfferValueToTable(const BcdReal& value, int flag) {
    OsApplication* app = OsCurrentApplication();
    if (!app) return 0;
    OsAppView* graph = app->WindowOfType(GrfWindowType::kGraph);
    OsAppView* other = app->OtherWindow(graph);
    if (!other || other->TypeCode() != GrfWindowType::kTable) return 0;
    c_.TraceValue = value;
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

void GrfReadouts::ShowItemFormula(int index, bool raw) {
    GuiFormulaLine* line = c_.Owner ? c_.Owner->GraphFormulaLine() : nullptr;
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
    if (main < 0 || main >= c_.ItemCount) return;
    const GraphItem& item = *c_.Items[main];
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
            if (second > 0 && second < c_.ItemCount && c_.Items[second]->Kind >= 1 &&
                c_.Items[second]->Kind <= 8)
                text += ", " + named(*c_.Items[second]);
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

void GrfReadouts::ShowReadoutBoxes(GrfPlotSession& s) {
    RemoveReadoutBoxes();
    if (!c_.Owner) return;
    const int c = s.ReadoutClass;
    if ((c >= 1 && c <= 19) || c == 20) c_.Owner->GraphReadout(1);
    if ((c >= 1 && c <= 17) || c == 20) c_.Owner->GraphReadout(2);
    if (c == 3 || c == 20 || (c == 2 && s.WantSlope)) c_.Owner->GraphReadout(3);
    if (s.WantSlope && ((c >= 1 && c <= 4) || c == 20)) c_.Owner->GraphReadout(4);
    c_.DrawAxisLabels();
}

void GrfReadouts::RemoveMarksAndReadouts() {
    GraphSubView* view = c_.SubView();
    if (view) {
        for (GuiObject* child = view->FirstChild(); child;) {
            GuiObject* next = child->NextSibling();
            if (child == traceCursor_ || child == selectionMark_) delete child;
            child = next;
        }
    }
    traceCursor_ = nullptr;
    selectionMark_ = nullptr;
    RemoveReadoutBoxes();
    c_.DrawAxisLabels();
}

}  // namespace tl
