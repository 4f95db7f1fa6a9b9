// The pop-up keypad: a small tool window that shows the handheld's soft
// keyboard at twice its size while the resizable LCD window is in use. It is
// made on first use and then only shown and hidden; it remembers its place.
#pragma once

#include <QWidget>

#include "host/qt/host_screen.h"
#include "host/qt/lcd_view_base.h"

namespace tl {

// An LCD view of the keyboard's rows only: the pen, the PC keyboard, the
// wheel and drops reach the handheld through it as through every LCD view.
class CQPopupKeypadView final : public CLcdViewBase {
public:
    static constexpr int kZoom = 2;

    // The keyboard rectangle of the LCD (inclusive).
    CQPopupKeypadView(QWidget* parent, const GuiRect& keyboard);
    ~CQPopupKeypadView() override;

    GuiRect LcdRect() const override { return keyboard_; }
    const char* ZoomKey() const override { return "PopupKeyboard"; }
    // The zoom stays 2: nothing is read from the settings.
    void OnInitialUpdate() override {}

protected:
    QPoint LcdOrigin() const override { return {0, 0}; }
    QSize LcdSize() const override {
        return QSize(keyboard_.right - keyboard_.left + 1, keyboard_.bottom - keyboard_.top + 1);
    }

private:
    GuiRect keyboard_;
};

class CPopupKeypadFrame final : public QWidget {
public:
    CPopupKeypadFrame(QWidget* owner, const GuiRect& keyboard);
    // Stores the window's position.
    ~CPopupKeypadFrame() override;

    CQPopupKeypadView* View() const { return view_; }
    bool Visible() const { return visible_; }
    void ShowKeypad();
    void HideKeypad();

protected:
    // Closing goes the way of the Keyboard command, which hides the keypad.
    void closeEvent(QCloseEvent* event) override;

private:
    CQPopupKeypadView* view_;
    bool visible_ = false;
};

// The pop-up keypad for the handheld's keyboard rectangle, made on first
// use with the main frame as its owner.
CPopupKeypadFrame* HostGetPopupKeypad(const GuiRect& keyboard);
// The keypad's visible flag (false while there is none).
bool HostPopupKeypadVisible();

}  // namespace tl
