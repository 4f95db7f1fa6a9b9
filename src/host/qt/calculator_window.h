// The calculator window: a frameless window shaped like the handheld, whose
// view shows the skin with the live LCD inside it and carries the key
// windows. Dragging the skin outside the LCD and the keys moves the window.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "host/qt/host_screen.h"
#include "host/qt/keypad_skin.h"

namespace tl {

class CQCalculatorView final : public QWidget, public HostLcdTarget, public KeypadSkinOwner {
public:
    static constexpr int kLcdWidth = kHostLcdWidth;
    static constexpr int kLcdHeight = kHostLcdHeight;

    explicit CQCalculatorView(QWidget* parent, int zoom = 1);
    ~CQCalculatorView() override;

    // ---- LCD ----
    GuiRect LcdRect() const override;
    int Zoom() const override { return skin_.Zoom(); }
    QImage& BackBuffer() override;
    void UpdateLcdArea(const QRect& area) override;
    // The LCD area in view pixels.
    QRect LcdArea() const;
    void SetZoom(int zoom);

    // ---- keys ----
    QWidget* Widget() override { return this; }
    void OnKeyCommand(uint32_t commandId) override;
    KeypadSkin& Skin() { return skin_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    KeypadSkin skin_;
    QImage back_;
};

class CQCalculatorWindow final : public QWidget {
public:
    explicit CQCalculatorWindow(int zoom = 1);
    ~CQCalculatorWindow() override;

    CQCalculatorView* View() const { return view_; }
    // Sizes the window to the skin at the view's zoom and shapes it.
    void ApplyWindowRegion();

protected:
    // Closing asks the handheld to close; the window stays until the run ends.
    void closeEvent(QCloseEvent* event) override;

private:
    CQCalculatorView* view_;
};

}  // namespace tl
