// LCD views drawn inside a skin picture with key windows: the calculator
// view (skin 132, LCD at (50, 56) at zoom 1) and the zoomed LCD view (skin
// 166, LCD at (38, 23) at zoom 2). A press on the skin outside the LCD and
// the keys moves the view's window.
#pragma once

#include "host/qt/keypad_skin.h"
#include "host/qt/lcd_view_base.h"

namespace tl {

class CSkinnedLcdView : public CLcdViewBase, public KeypadSkinOwner {
public:
    CSkinnedLcdView(QWidget* parent, int zoom, int skinId, std::span<const KeyButtonDesc> keys,
                    std::span<const KeyButtonDesc> icons);

    KeypadSkin& Skin() { return skin_; }
    QWidget* Widget() override { return this; }
    void OnKeyCommand(uint32_t commandId) override;

protected:
    void OnZoomChanged(int oldZoom) override;
    void DrawBackground(QPainter& painter) override;
    bool Inverted() const override;
    QSize WindowSizeAt(int zoom) const override;
    // A press outside the LCD drags the view's window by its skin.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    KeypadSkin skin_;
};

class CQCalculatorView final : public CSkinnedLcdView {
public:
    static constexpr int kLcdWidth = kHostLcdWidth;
    static constexpr int kLcdHeight = kHostLcdHeight;

    explicit CQCalculatorView(QWidget* parent, int zoom = 1);
    const char* ZoomKey() const override { return "CalculatorZoom"; }
    // Also reopens the zoomed LCD window when it was open at the last end.
    void OnInitialUpdate() override;

protected:
    QPoint LcdOrigin() const override;
};

class CQZoomLCDView final : public CSkinnedLcdView {
public:
    explicit CQZoomLCDView(QWidget* parent, int zoom = 2);
    const char* ZoomKey() const override { return "LCDZoom"; }

protected:
    QPoint LcdOrigin() const override;
};

}  // namespace tl
