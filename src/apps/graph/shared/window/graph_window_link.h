// What the graph controller and the graph sub-view ask of the graph window
// that owns them. The graph window (and the 3D graph window for its
// sub-view) implements it; the defaults describe a window without a mode, a
// status bar or a focus of its own.
#pragma once

#include <cstdint>

namespace tl {

class GraphSubView;
class GrfValueLabel;
class GuiFormulaLine;
struct GuiMessage;

class GraphWindowLink {
public:
    virtual ~GraphWindowLink() = default;

    // The window uses the full screen height (else the half layout).
    virtual bool GraphFullScreen() const = 0;
    // The sub-view the controller draws into (null: none yet).
    virtual GraphSubView* GraphView() const { return nullptr; }
    // The items changed: the menu states follow them.
    virtual void GraphRefreshMenus() {}
    // The interactive mode (0 none, 2 a pan drag in progress).
    virtual int GraphMode() const { return 0; }
    // While panning by pen: the drag so far (end point less start point).
    virtual int GraphPanDx() const { return 0; }
    virtual int GraphPanDy() const { return 0; }
    // The window does not hold the key focus: its pan arrows do nothing.
    virtual bool GraphNotFocused() const { return false; }
    // The window is not its application's current window; activating it
    // moves the focus there.
    virtual bool GraphIsCurrent() const { return true; }
    virtual void GraphActivate() {}
    // The window's own handling of the pen and key messages that reach its
    // sub-view.
    virtual std::uint16_t GraphSubViewMessage(GuiMessage& message) = 0;
    // The graph status bar: leave the coordinate display and show the
    // settings again, or switch to the coordinate display. Nothing while the
    // window has no status bar.
    virtual void GraphStatusRefresh() {}
    virtual void GraphStatusShowCoordinates() {}
    // The window shows a read-out box of the x value.
    virtual bool GraphHasXReadout() const { return false; }
    // Read-out box 1 to 4, made by the window when it is first asked for
    // (null: the window shows none), and all of them removed.
    virtual GrfValueLabel* GraphReadout(int) { return nullptr; }
    virtual void GraphRemoveReadouts() {}
    // The formula line along the window's bottom edge (null: none).
    virtual GuiFormulaLine* GraphFormulaLine() { return nullptr; }
    // The prompt line shows the message of the id.
    virtual void GraphShowPrompt(int) {}
};

}  // namespace tl
