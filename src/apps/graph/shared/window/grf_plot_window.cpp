#include "apps/graph/shared/window/grf_plot_window.h"

#include "gui/gui_message.h"
#include "base/os_var_services.h"

namespace tl {

GrfPlotWindow::GrfPlotWindow(const GuiRect& rect, OsApplication* app, std::uint8_t type)
    : OsAppView(rect, nullptr, nullptr, app) {
    type_ = type;
    OsTestChanged(type);
}

bool GrfPlotWindow::FocusOrDrop(GuiMessage& m, std::uint16_t& answer) {
    switch (m.type) {
        case GuiMsg::kGainFocus:
        case GuiMsg::kLoseFocus:
            notFocused_ = m.type == GuiMsg::kLoseFocus;
            answer = OsAppView::Message(m);
            return true;
        case GuiMsg::kPenUp:
            if (!notFocused_) return false;
            answer = TakeDrop(m);
            return answer != kNotDropped;
        default:
            return false;
    }
}

}  // namespace tl
