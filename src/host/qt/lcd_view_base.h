// The LCD views: widgets showing the handheld's LCD at an integer zoom. The
// base keeps the zoom (remembered per view kind in the settings), the LCD
// back buffer the screen converts into, and the commands every LCD view
// offers: zoom 1 to 4, always on top, minimize and the two captures.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "host/qt/host_frame.h"
#include "host/qt/host_screen.h"

namespace tl {

class GuiWatch;

class CLcdViewBase : public QWidget, public HostLcdTarget {
public:
    CLcdViewBase(QWidget* parent, int zoom);
    ~CLcdViewBase() override;

    // ---- LCD ----
    GuiRect LcdRect() const override;
    int Zoom() const override { return zoom_; }
    QImage& BackBuffer() override;
    void UpdateLcdArea(const QRect& area) override;
    // The LCD area in view pixels.
    QRect LcdArea() const { return QRect(LcdOrigin(), LcdSize() * zoom_); }
    // The LCD area grown by the drag-out margin (15 x zoom sideways, 5 x zoom
    // up and down): a pen that leaves it drags the handheld's selection out.
    QRect OuterArea() const;

    // The settings key of this view kind's zoom in [Zoom].
    virtual const char* ZoomKey() const = 0;
    // Applies the stored zoom (kept within 1 to 4).
    virtual void OnInitialUpdate();
    // Sets the zoom (1 to 4): the frame is resized and the LCD converted again
    // at the new size; the handheld is asked to redraw.
    void SetZoom(int zoom);

    CHostFrame* Frame() const;
    bool OnCommand(std::uint32_t id);
    void UpdateCommand(std::uint32_t id, HostCommandUi& ui) const;

    // "Always on top" flipped in the settings and applied to the main window.
    void OnAlwaysOnTop();
    void OnMinimize();
    // The captures: the running application's active window (or the whole
    // screen) at this view's zoom; the whole LCD at the first view's zoom.
    void OnCaptureCurrentPanel();
    void OnCaptureScreen();

protected:
    // The LCD area's top-left corner at the current zoom.
    virtual QPoint LcdOrigin() const = 0;
    // The part of the LCD shown, in handheld pixels.
    virtual QSize LcdSize() const;
    virtual void OnZoomChanged(int oldZoom);
    // The size of the view's window at a zoom, frame included; empty when
    // the window fits itself to the screen at any zoom.
    virtual QSize WindowSizeAt(int) const { return {}; }
    // The picture under the LCD and the LCD itself.
    virtual void DrawBackground(QPainter& painter);
    // True while the view draws inverted.
    virtual bool Inverted() const { return false; }
    // The back buffer is rebuilt at the next use (a new size).
    void DropBackBuffer() { back_ = QImage(); }

    void paintEvent(QPaintEvent* event) override;
    // The mouse is the handheld's pen: a press inside the LCD captures it
    // until the release; moves are clamped into the LCD meanwhile.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The PC keyboard: the accelerators' commands, then typed characters as
    // the handheld's characters.
    void keyPressEvent(QKeyEvent* event) override;
    // One wheel step scrolls the focus object: its vertical scroll bar when
    // it has one, else the cursor keys up and down.
    void wheelEvent(QWheelEvent* event) override;
    // Text dropped on the LCD is typed where it is dropped; documents and
    // bitmaps dropped on it are opened or imported.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;

private:
    // The LCD point of a view point (the zoom taken out).
    QPoint ToLcd(const QPoint& view) const;
    // The largest zoom up to the one asked at which the window fits the
    // work area it stands in.
    int FittingZoom(int zoom) const;
    // Pen up at a point clamped into the LCD, the capture released.
    void EndPenAt(const QPoint& view);
    // The pen down at the LCD's corner, then the drop point, each handled
    // by the handheld at once.
    void BeginTextDropPen(const QPoint& lcd);
    // The drop text taken away and the pen up at an LCD point.
    void EndTextDrop(const QPoint& lcd);

    int zoom_;
    QImage back_;
    bool penCaptured_ = false;
    QPoint lastPen_;
    bool textDrop_ = false;
    // The handheld object that had the focus before the drop text took it.
    std::unique_ptr<GuiWatch> dropFocus_;
};

// A typed printable character posted to the handheld as HostPostTypedChar
// does: one of code page 1252, or another that is one handheld character
// (the integral, the root, pi); false for other texts.
bool HostPostTypedText(const QString& text, bool shift);

}  // namespace tl
