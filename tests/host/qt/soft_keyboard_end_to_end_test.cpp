// The soft keyboard in the real program: opened under Main from the keypad,
// it types "sin(" from "mth", "x" from "abc", a fraction from "2D" (filled
// from the PC keyboard) and ")" by pen taps on the LCD view, and its EXE
// evaluates the entry. After every tap the LCD
// view shows the frame buffer (the session checks that).
#include <gtest/gtest.h>

#include "gui/gui_tab_panel.h"
#include "handheld_session.h"
#include "documents/host_state.h"
#include "host/qt/host_commands.h"
#include "host/qt/popup_keypad.h"
#include "os/dialogs/keyboard/os_kbd_abc_page.h"
#include "os/dialogs/keyboard/os_kbd_key_row.h"
#include "os/dialogs/keyboard/os_kbd_keys.h"
#include "os/dialogs/keyboard/os_kbd_math_pages.h"
#include "os/dialogs/keyboard/os_soft_keyboard.h"
#include "os/os_keyboard.h"

namespace tl {
namespace {

class SoftKeyboardEndToEnd : public test::HandheldSession {
protected:
    static GuiTabPanel* Keyboard() { return dynamic_cast<GuiTabPanel*>(OsKeyboardWindow()); }
    template <typename T>
    static T* Page(int tab) {
        GuiTabPanel* keyboard = Keyboard();
        return keyboard ? dynamic_cast<T*>(keyboard->PageAt(tab)) : nullptr;
    }
    void TapCentre(const GuiRect& r) { Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    // A tap on the tab's label in the tab strip, worked out when the step runs.
    void TapTab(int tab) {
        Then([this, tab] {
            GuiTabPanel* keyboard = Keyboard();
            ASSERT_NE(keyboard, nullptr);
            const GuiRect& f = keyboard->Frame();
            Tap(f.left + tab * keyboard->TabWidth() + keyboard->TabWidth() / 2, f.top + 5);
        });
    }
    template <typename T>
    void TapRowKey(int tab, std::uint16_t id) {
        Then([this, tab, id] {
            T* page = Page<T>(tab);
            ASSERT_NE(page, nullptr);
            TapCentre(page->Row()->Key(id)->Frame());
        });
    }
};

TEST_F(SoftKeyboardEndToEnd, TypesFromEveryPageIntoMainByPenTaps) {
    StartIn(1);
    Click(HostCmd::kKeyboard);
    Then([] {
        EXPECT_EQ(OsKeyboardIsShown(), 1);
        ASSERT_NE(Keyboard(), nullptr);
        EXPECT_EQ(Keyboard()->CurrentTab(), int(OsSoftKeyboard::kMath));
    });
    ExpectScreen("keyboard_main_open");

    // "sin(" from the TRIG view of "mth".
    TapRowKey<OsKbdMathPage>(OsSoftKeyboard::kMath, OsKbdKeyPage::kTrig);
    Then([this] {
        const GuiObject* page = Page<OsKbdMathPage>(OsSoftKeyboard::kMath);
        ASSERT_NE(page, nullptr);
        Tap(page->Client().left + 20, page->Client().top + 33);
    });
    // "x" from "abc".
    TapTab(OsSoftKeyboard::kAbc);
    Then([this] {
        OsKbdAbcPage* page = Page<OsKbdAbcPage>(OsSoftKeyboard::kAbc);
        ASSERT_NE(page, nullptr);
        TapCentre(page->LetterRow(3)->KeyRect(1));
    });
    ExpectScreen("keyboard_main_abc");
    // A fraction from "2D", then EXE.
    TapTab(OsSoftKeyboard::k2D);
    Then([this] {
        const GuiObject* page = Page<OsKbd2DPage>(OsSoftKeyboard::k2D);
        ASSERT_NE(page, nullptr);
        Tap(page->Client().left + 14, page->Client().top + 24);
    });
    Type("1");
    Key(Qt::Key_Down);
    Type("2");
    Key(Qt::Key_Right);
    // ")" from the top row.
    Then([this] {
        const GuiObject* page = Page<OsKbd2DPage>(OsSoftKeyboard::k2D);
        ASSERT_NE(page, nullptr);
        Tap(page->Client().left + 1 + 5 * 12 + 6, page->Client().top + 6);
    });
    ExpectScreen("keyboard_main_2d");
    TapRowKey<OsKbd2DPage>(OsSoftKeyboard::k2D, OsKbdKeyRow::kExe);
    ExpectScreen("keyboard_main_result");
    ASSERT_TRUE(Run());
}

// With the resizable LCD window the keyboard lies below the LCD, and the
// Keyboard command shows it in the pop-up keypad at twice its size.
TEST_F(SoftKeyboardEndToEnd, ThePopUpKeypadShowsTheKeyboard) {
    StartIn(1);
    StartResizable();
    Then([this] { Frame()->OnCommand(HostCmd::kSoftKeyboard); });
    Then([] {
        auto* keyboard = dynamic_cast<OsSoftKeyboard*>(OsKeyboardWindow());
        ASSERT_NE(keyboard, nullptr);
        EXPECT_NE(keyboard->Parent(), nullptr);
        CPopupKeypadFrame* keypad = HostGlobals().popupKeypad;
        ASSERT_NE(keypad, nullptr);
        ASSERT_TRUE(keypad->Visible());
        // The pop-up shows the keyboard's rows of the frame buffer, ink and all.
        const QImage shown = keypad->View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const GuiRect r = keypad->View()->LcdRect();
        const GuiRaster fb = GuiGetScreen()->FrameBuffer().Raster();
        const int z = CQPopupKeypadView::kZoom;
        int ink = 0, wrong = 0;
        for (int y = r.top; y <= r.bottom && y < fb.height; ++y)
            for (int x = r.left; x <= r.right && x < fb.width; ++x) {
                const bool set = (fb.rows[y][x >> 3] >> (7 - (x & 7))) & 1;
                const bool dark = qGray(shown.pixel((x - r.left) * z, (y - r.top) * z)) < 128;
                ink += set;
                wrong += set != dark;
            }
        EXPECT_EQ(wrong, 0);
        // The tabs, keys and their labels: far more than a frame.
        EXPECT_GT(ink, 2000);
        EXPECT_TRUE(keyboard->Frame().top >= r.top && keyboard->Frame().bottom <= r.bottom + 1);
    });
    // A click on the pop-up's "abc" tab is the handheld's pen on that tab.
    Then([] {
        GuiTabPanel* keyboard = Keyboard();
        ASSERT_NE(keyboard, nullptr);
        CQPopupKeypadView* view = HostGlobals().popupKeypad->View();
        const GuiRect r = view->LcdRect();
        const GuiRect& f = keyboard->Frame();
        const int x = f.left + OsSoftKeyboard::kAbc * keyboard->TabWidth() + keyboard->TabWidth() / 2;
        const int y = f.top + 5;
        const int z = CQPopupKeypadView::kZoom;
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          QPoint((x - r.left) * z + 1, (y - r.top) * z + 1));
    });
    Tick(2);
    Then([] {
        ASSERT_NE(Keyboard(), nullptr);
        EXPECT_EQ(Keyboard()->CurrentTab(), int(OsSoftKeyboard::kAbc));
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
