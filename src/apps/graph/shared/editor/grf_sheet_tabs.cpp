#include "apps/graph/shared/editor/grf_sheet_tabs.h"

#include "base/gui_point.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "gui/gui_window.h"

namespace tl {

namespace {
// The page's vertical scroll bar and its margin.
constexpr int kScrollBarRoom = 12;
}  // namespace

GrfSheetTabs::GrfSheetTabs(const GuiRect& rect, int sheets)
    : GuiTabPanel(rect, GuiTabPanelStyle::kTextTabs, sheets, 0) {
    SetId(kId);
    for (int i = 0; i < sheets; ++i) {
        auto* page = new GuiWindow(PageArea(), 64);
        page->SetScrollMode(2);
        pages_.push_back(page);
        SetPage(i, page);
    }
}

int GrfSheetTabs::StackTop() const {
    return pages_[std::size_t(Sheet())]->Client().top;
}

bool GrfSheetTabs::PlaceRow(GuiObject& row, int top) const {
    const GuiRect c = pages_[std::size_t(Sheet())]->Client();
    const GuiRect f = row.Frame();
    if (f.top == top && f.right == c.right - kScrollBarRoom) return false;
    row.Resize(GuiRect(c.left, std::int16_t(top), std::int16_t(c.right - kScrollBarRoom),
                       std::int16_t(top + f.bottom - f.top)));
    return true;
}

int GrfSheetTabs::RowBottom(const GuiObject& row) {
    return row.Frame().bottom;
}

void GrfSheetTabs::EndStack() {
    GuiWindow* page = pages_[std::size_t(Sheet())];
    page->CheckScrollBars();
    if (IsShown()) GuiRepaint(page);
}

int GrfSheetTabs::TabUnder(std::uint32_t point) const {
    const int x = GuiPackedX(point), y = GuiPackedY(point);
    if (y < frame_.top || y >= PageArea().top || x < frame_.left || TabWidth() <= 0) return -1;
    const int index = FirstVisibleTab() + (x - frame_.left) / TabWidth();
    return index < FirstVisibleTab() + VisibleTabs() && index < TabCount() ? index : -1;
}

std::uint16_t GrfSheetTabs::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenDown: {
            const int tab = TabUnder(m.Point());
            if (tab < 0) break;
            if (StoreAllRows(true)) return 1;
            if (tab == CurrentTab()) {
                renameArmed_ = true;
                return 1;
            }
            break;
        }
        case GuiMsg::kPenUp:
            if (renameArmed_) {
                renameArmed_ = false;
                if (TabUnder(m.Point()) == CurrentTab()) {
                    if (GuiMessageQueue* q = GuiGetMessageQueue(); q && Parent()) {
                        GuiMessage rename;
                        rename.type = GuiSignalType(kRenameCommand, 8);
                        rename.data = kRenameCommand;
                        rename.target = Parent();
                        rename.source = Parent();
                        q->Push(rename);
                    }
                }
                return 1;
            }
            break;
        case GuiMsg::kPointerLeave:
            renameArmed_ = false;
            break;
        case GuiMsg::kKey:
            if (m.data == GuiEditKeys::Key::kLeft || m.data == GuiEditKeys::Key::kRight) return 1;
            break;
        case GuiMsg::kShow: {
            // Rows made before the page was on the screen come again shown.
            const std::uint16_t answer = GuiTabPanel::Message(m);
            FillSheet();
            return answer;
        }
        default:
            break;
    }
    return GuiTabPanel::Message(m);
}

}  // namespace tl
