#include "apps/financial/fin_tab_panel.h"

#include "gui/gui_message.h"
#include "os/dialogs/kit/gui_dialog_widgets.h"

namespace tl {

namespace {

constexpr std::uint16_t kPanelStatus = 0x4000;

bool IsLead(unsigned char c) {
    return c == 0xEE;
}

}  // namespace

FinTabPanel::FinTabPanel(const GuiRect& rect, int count, std::uint16_t id)
    : GuiTabPanel(rect, kStyle, count, 8),
      rects_(std::size_t(count > 0 ? count : 0), rect),
      plain_(std::size_t(count > 0 ? count : 0)) {
    SetId(id);
    AddStatus(kPanelStatus);
    GuiTabPanelResize(this, Placed(rect));
}

GuiRect FinTabPanel::Placed(const GuiRect& rect) const {
    if (!collapsed_) return rect;
    GuiRect r = rect;
    const int dy = (rect.bottom - kRowHeight) - rect.top;
    r.Shift(0, dy);
    return r;
}

void FinTabPanel::SetPlainText(int index, const char* text) {
    if (index < 0 || index >= TabCount()) return;
    std::string s = text != nullptr ? text : "";
    if (s.size() >= 2 && IsLead(static_cast<unsigned char>(s[0]))) s.erase(0, 2);
    plain_[std::size_t(index)] = s;
    Label(index, index == CurrentTab());
}

void FinTabPanel::SetTabRect(int index, const GuiRect& rect) {
    if (index < 0 || index >= TabCount()) return;
    rects_[std::size_t(index)] = rect;
}

void FinTabPanel::Label(int index, bool marked) {
    const std::string& plain = plain_[std::size_t(index)];
    const std::string text =
        marked ? std::string(collapsed_ ? kCollapsedMark : kExpandedMark) + plain : plain;
    SetTabText(index, text.c_str());
    RedrawTabs();
}

void FinTabPanel::MoveTo(const GuiRect& frame) {
    const GuiRect old = Frame();
    GuiTabPanelResize(this, frame);
    if (relayout_) relayout_();
    if (GuiObject* parent = Parent()) {
        parent->InvalidateRelative(old);
        parent->InvalidateRelative(Frame());
    }
}

void FinTabPanel::Toggle() {
    const int height = Frame().bottom - Frame().top;
    GuiRect frame = Frame();
    frame.Shift(0, collapsed_ ? -(height - kRowHeight) : height - kRowHeight);
    collapsed_ = !collapsed_;
    Label(CurrentTab(), true);
    MoveTo(frame);
}

void FinTabPanel::SelectTab(int index) {
    if (index < 0 || index >= TabCount()) return;
    Label(CurrentTab(), false);
    GuiTabPanel::SelectTab(index);
    Label(index, true);
    MoveTo(Placed(rects_[std::size_t(index)]));
}

void FinTabPanel::ShowTab(int index) {
    SelectTab(index);
    if (collapsed_) Toggle();
}

void FinTabPanel::CollapseTab(int index) {
    SelectTab(index);
    if (!collapsed_) Toggle();
}

int FinTabPanel::TabUnder(int x) const {
    if (TabWidth() <= 0 || x < Frame().left) return -1;
    const int tab = FirstVisibleTab() + (x - Frame().left) / TabWidth();
    return tab < TabCount() && tab < FirstVisibleTab() + VisibleTabs() ? tab : -1;
}

std::uint16_t FinTabPanel::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kPenDown) {
        const int x = GuiPackedX(m.Point());
        const int y = GuiPackedY(m.Point());
        if (y < PageArea().top) {
            const int tab = TabUnder(x);
            if (tab == CurrentTab()) {
                Toggle();
            } else if (tab >= 0) {
                SelectTab(tab);
                if (collapsed_) Toggle();
            }
            return GuiWindow::Message(m);
        }
    }
    if (m.type == GuiMsg::kParentResized) {
        if (GuiObject* parent = Parent()) {
            const int bottom = parent->Frame().bottom;
            for (GuiRect& r : rects_) r.Shift(0, bottom - r.bottom);
        }
    }
    return GuiTabPanel::Message(m);
}

}  // namespace tl
