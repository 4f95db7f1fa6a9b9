// The calculator window: a frameless window shaped like the handheld, whose
// view shows the skin with the live LCD inside it and carries the key
// windows. It can open the zoomed LCD window beside itself.
#pragma once

#include <QWidget>

#include "host/qt/host_frame.h"
#include "host/qt/skinned_lcd_view.h"

namespace tl {

class CZoomLcdFrame;

class CQCalculatorWindow final : public QWidget, public CHostFrame {
public:
    // Placed at the stored position; midnight mode comes from the settings.
    explicit CQCalculatorWindow(int zoom = 1);
    // Stores the window's position.
    ~CQCalculatorWindow() override;

    CQCalculatorView* View() const { return view_; }
    CLcdViewBase* ActiveView() const override { return view_; }
    std::vector<HostLcdTarget*> LcdViews() const override;
    QMenu* LoadContextMenu() override;
    // The window's top-left corner kept, its size scaled by the zooms.
    QRect GetZoomedRect(int newZoom, int oldZoom) override;
    void ResizeClient(QSize size) override;
    QString TitleFor(const QString& documentTitle) const override;
    bool OnCommand(std::uint32_t id) override;
    void UpdateCommand(std::uint32_t id, HostCommandUi& ui) override;

    // Sizes the window to the skin at the view's zoom and shapes it.
    void ApplyWindowRegion();
    // Opens the zoomed LCD window unless it is open.
    void OpenZoomLcdWindow();
    void ToggleMidnightMode();

protected:
    // The skin's size at "CalculatorX", "CalculatorY".
    HostPoint InitCreatePlacement() override;
    // Closing asks the handheld to close; the window stays until the run ends.
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CQCalculatorView* view_;
};

}  // namespace tl
