// The resizable LCD window: a plain main window whose central view is the
// LCD at an integer zoom, with a tool bar of five text buttons and a status
// bar of three panes (zoom and LCD size in the last two). The user sizes the
// handheld's LCD by sizing the window; the LCD is set once, when a resize
// ends, and never smaller than 160 x 240 nor larger than the screen.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <optional>

#include "host/qt/frame_geometry.h"
#include "host/qt/host_frame.h"
#include "host/qt/lcd_view_base.h"

class QLabel;
class QSplitter;
class QToolBar;

namespace tl {

class CFloatingMenuFrame;

class CQResizableLCDView final : public CLcdViewBase {
public:
    // The zoom comes from the settings.
    explicit CQResizableLCDView(QWidget* parent);
    const char* ZoomKey() const override { return "ResizableLCDZoom"; }
    // The LCD size from the client area (after a resize ended).
    void UpdateLcdFromClient();
    // While set, a change of the view's size leaves the LCD as it is.
    void HoldLcd(bool on) { held_ = on; }

protected:
    QPoint LcdOrigin() const override { return QPoint(0, 0); }
    QSize LcdSize() const override;
    void DrawBackground(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool held_ = false;
};

class CQResizableLCDWindow final : public QMainWindow, public CHostFrame {
public:
    static constexpr int kSizingSettleMs = 250;

    CQResizableLCDWindow();
    // Stores the placement (a minimized window as a normal one).
    ~CQResizableLCDWindow() override;

    CQResizableLCDView* View() const { return view_; }
    CLcdViewBase* ActiveView() const override { return view_; }
    QMenu* LoadContextMenu() override;
    // The LCD at the new zoom with the bars, the LCD shrunk to what the work
    // area holds; a maximized window keeps the screen and rescales its normal
    // position (an empty rectangle). Sets the LCD size and the panes.
    QRect GetZoomedRect(int newZoom, int oldZoom) override;
    bool OnCommand(std::uint32_t id) override;
    void UpdateCommand(std::uint32_t id, HostCommandUi& ui) override;

    // The window's size beyond the LCD area: the bars, the system frame and
    // the side pane while it is shown.
    HostSize FrameOverhead() const;
    // The window rectangle around an LCD area.
    HostRect AddFrameOverhead(const HostRect& lcdArea) const;

    // The side pane beside the LCD: the running virtual handheld's tree,
    // 150 pixels wide, on the Exchange document of the start-up's hook.
    // Opening grows the window by kSidePaneGrowth, closing shrinks it back;
    // the LCD view keeps its size and zoom.
    static constexpr int kSidePaneWidth = 150;
    static constexpr HostSize kSidePaneGrowth = {161, 4};
    void ToggleSidePane() override;
    bool SidePaneShown() const { return sidePane_ != nullptr; }
    QWidget* SidePane() const { return sidePane_; }
    // The proposed frame rectangle of a resize by the edge, corrected to the
    // sizing rule; pane 2 shows the LCD size it gives.
    HostRect ApplySizing(HostSizingEdge edge, HostRect proposed);
    // Start and end of an interactive resize; the start is refused while
    // the handheld takes no input.
    bool BeginLcdSizing();
    void EndLcdSizing();
    bool Sizing() const { return sizing_; }

    // The client rectangle the window has when not maximized or minimized.
    QRect NormalPosition() const;

    QString PaneText(int pane) const;
    // In the first pane.
    void ShowStatus(const QString& text, const QString& detail) override;
    void ShowLcdSize(HostSize lcd);
    QToolBar* ToolBar() const { return toolBar_; }

protected:
    // "placement.position" of [Resizing], by default a 320 x 480 LCD area, and
    // never smaller than the LCD at the zoom.
    HostPoint InitCreatePlacement() override;
    void ShowFirstTime() override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OpenSidePane();
    void CloseSidePane();
    // Applies a change of the window's layout at once, the LCD kept as it is.
    void ChangeLayout(const std::function<void()>& change, QSize growth);
    void ShowZoom();
    // A zoom change of the maximized window scales its normal position; a
    // smaller zoom restores the window there.
    void RescaleNormalPosition(int newZoom, int oldZoom);
    QMargins FrameMargins() const;
    HostRect WorkArea() const;

    CQResizableLCDView* view_;
    QToolBar* toolBar_;
    QLabel* panes_[3];
    QTimer settle_;
    bool sizing_ = false;
    bool forwarding_ = false;  // a key passed on to the view
    // The side pane's splitter and pane (caption and view); null while closed.
    QSplitter* splitter_ = nullptr;
    QWidget* sidePane_ = nullptr;
    QLabel* sidePaneCaption_ = nullptr;
    QRect lastFrame_;          // the frame rectangle before the current resize
    // The scaled normal position of a maximized window, until it is restored.
    std::optional<QRect> normalAfterZoom_;
};

// Forwards the keyboard's menu and window-cycling keys of the resizable
// window to the floating menu window; false when there is none.
enum class HostSysCommand { kKeyMenu, kNextWindow };
bool HostForwardSysCommand(HostSysCommand command);

}  // namespace tl
