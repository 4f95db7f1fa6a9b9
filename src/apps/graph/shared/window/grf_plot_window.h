// GrfPlotWindow: what the graph-family plot windows share. The window
// watches memory changes under its type, notes whether it holds the key
// focus, and a pen lifted on it while another field holds the focus drops
// that field's text on it.
#pragma once

#include <cstdint>

#include "apps/graph/shared/window/graph_window_link.h"
#include "os/os_app_view.h"

namespace tl {

// The interactive modes of the graph window and the 3D graph window.
namespace GrfMode {
constexpr int kIdle = 0;
constexpr int kPanWait = 1;
constexpr int kPanDrag = 2;
constexpr int kBoxWait = 3;
constexpr int kBoxDrag = 4;
constexpr int kTrace = 5;
constexpr int kChoose = 6;
constexpr int kResult = 7;
constexpr int kLineWait = 9;
constexpr int kLineDown = 10;
constexpr int kLineFirst = 11;
constexpr int kLineDrag = 12;
constexpr int kLineExe = 13;
constexpr int kPlotWait = 14;
constexpr int kPlotDown = 15;
constexpr int kTextWait = 16;
constexpr int kTextDown = 17;
constexpr int kCircleWait = 18;
constexpr int kCircleDown = 19;
constexpr int kCircleCentre = 20;
constexpr int kCircleDrag = 21;
constexpr int kCircleExe = 22;
constexpr int kVerticalWait = 23;
constexpr int kVerticalDrag = 24;
constexpr int kVerticalExe = 25;
constexpr int kHorizontalWait = 26;
constexpr int kHorizontalDrag = 27;
constexpr int kHorizontalExe = 28;
constexpr int kDynamic = 29;
constexpr int kModify = 30;
constexpr int kZCal = 31;  // the 3D graph window's z-Cal
constexpr int kDistanceWait = 32;
constexpr int kDistanceDown = 33;
constexpr int kDistanceFirst = 34;
constexpr int kDistanceDown2 = 35;
constexpr int kReadout = 36;
constexpr int kBusy = 37;
}  // namespace GrfMode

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
