// The zoomed LCD window: a small captioned tool window owned by the
// calculator window, showing the LCD at twice the size inside its own skin.
// It remembers its place and whether it was open when the program ended.
#pragma once

#include <QWidget>

#include "host/qt/host_frame.h"
#include "host/qt/skinned_lcd_view.h"

namespace tl {

class CZoomLcdFrame final : public QWidget, public CHostFrame {
public:
    // Made by the owner's LCD Window command; at most one exists.
    explicit CZoomLcdFrame(QWidget* owner);
    ~CZoomLcdFrame() override;

    CQZoomLCDView* View() const { return view_; }
    CLcdViewBase* ActiveView() const override { return view_; }
    QMenu* LoadContextMenu() override;
    // The skin at the new zoom (it is drawn at zoom 2).
    QRect GetZoomedRect(int newZoom, int oldZoom) override;
    void ResizeClient(QSize size) override;

protected:
    void SaveClassName(const char*) override {}
    // The view's size at "LCDTopLeft".
    HostPoint InitCreatePlacement() override;
    // Closed by hand: the window is gone for the program at once, even before
    // its deferred deletion.
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Stores whether to reopen it and where, and stops being the open one.
    void Forget();

    CQZoomLCDView* view_;
};

}  // namespace tl
