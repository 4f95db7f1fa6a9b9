// GrfPlotWindow: what the graph-family plot windows share. The window
// watches memory changes under its type, notes whether it holds the key
// focus, and a pen lifted on it while another field holds the focus drops
// that field's text on it.
#pragma once

#include <cstdint>

#include "apps/graph/window/graph_window_link.h"
#include "os/os_app_view.h"

namespace tl {

class GrfPlotWindow : public OsAppView, public GraphWindowLink {
public:
    bool GraphNotFocused() const override { return notFocused_; }

protected:
    static constexpr std::uint16_t kNotDropped = 0xFFFF;

    GrfPlotWindow(const GuiRect& rect, OsApplication* app, std::uint8_t type);

    // Notes a focus change, or takes a drop: true when the message was
    // taken, with its answer.
    bool FocusOrDrop(GuiMessage& message, std::uint16_t& answer);
    // What the pen dropped: kNotDropped when nothing was taken.
    virtual std::uint16_t TakeDrop(GuiMessage& message) = 0;

    bool notFocused_ = true;
};

}  // namespace tl
