// Main as a person works it from the PC keyboard, through the real program:
// characters outside the code page, the pull-down menus by keys, the caret,
// long results, the Variable Manager's list and what scrolling and an error
// box leave on the LCD.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <string>
#include <utility>
#include <vector>

#include "apps/financial/fin_app_window.h"
#include "apps/main/main_work_area.h"
#include "apps/main/var_manager_window.h"
#include "gui/gui_caret.h"
#include "gui/gui_item_group.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_widget_paint.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_startup.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_window_factory.h"

namespace tl {
namespace {

class MainKeysEndToEnd : public test::HandheldSession {
protected:
    MainKeysEndToEnd() {
        HostRegisterTextConverters();
        StartIn(1);
    }

    static MainWorkArea* Area() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<MainWorkArea*>(app->MainWindow()) : nullptr;
    }
    static std::string RowText(int row) {
        MthLineField* field = Area() ? Area()->Row(row) : nullptr;
        if (!field) return "<no row>";
        const MbString text = field->GetEditor()->GetText(false);
        return std::string(text.Text(), text.ByteLength());
    }
    // A character typed on the PC as a keyboard layout or an input method
    // gives it: no key code of its own, only the text.
    void TypeUnicode(const QString& text) {
        for (QChar c : text)
            Then([this, c] {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(View(), &press);
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(View(), &release);
            });
    }
    // The menu bar of Main's window and the entry that shows the cursor in it.
    static GuiObject* Bar() {
        OsApplication* app = OsCurrentApplication();
        OsAppView* view = app ? app->ActiveWindow() : nullptr;
        return view && view->MenuBar() ? static_cast<GuiObject*>(view->MenuBar()) : nullptr;
    }
    static std::string CursorEntry() {
        GuiMenuItem* e = GuiMenuCursorEntry(Bar());
        return e ? (e->Text() ? e->Text() : "<no text>") : "<none>";
    }
};

// Keys whose text lies outside code page 1252 arrive as the handheld's own
// characters, where they were dropped before.
TEST_F(MainKeysEndToEnd, IntegralRootAndPiTypedOnThePcReachTheEntry) {
    struct Case {
        QString typed;
        std::string entry;
    };
    const Case cases[] = {
        {QString::fromUtf8("\u222B(x^2,x)"), "\xEE\x53(x^2,x)"},
        {QString::fromUtf8("\u221A(4)+\u03C0"), "\xEE\x50(4)+\xEE\x04"},
    };
    int row = 0;
    for (const Case& c : cases) {
        TypeUnicode(c.typed);
        Then([row, c] { EXPECT_EQ(RowText(row), c.entry); });
        Key(Qt::Key_Return);
        Then([row] { EXPECT_NE(RowText(row + 1), "<no row>"); });
        row += 2;
    }
    // The integral is worked out, not refused.
    Then([] { EXPECT_EQ(RowText(1), "((x^(3))/(3))"); });
    ASSERT_TRUE(Run());
}

// The settings pull-down by keys. Opened by its key, the cursor stays on the
// bar's entry: Up has nowhere to go and EXE (or Down) steps into the menu,
// onto its top entry. Inside, Up and Down walk the enabled entries, wrapping,
// and EXE chooses the one under the cursor.
TEST_F(MainKeysEndToEnd, PullDownMenusByKeys) {
    Click(HostCmd::kSettings);
    Key(Qt::Key_Up);
    Then([] {
        GuiMenuItem* cursor = GuiMenuCursorEntry(Bar());
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->Command(), 1900);
    });
    Key(Qt::Key_Return);
    Then([] { EXPECT_EQ(CursorEntry(), "Variable Manager"); });
    // Past the top to the last enabled entry: "Close" is disabled while Main
    // is the only window.
    Key(Qt::Key_Up);
    Then([] { EXPECT_EQ(CursorEntry(), "Keyboard"); });
    Key(Qt::Key_Down);
    Then([] { EXPECT_EQ(CursorEntry(), "Variable Manager"); });
    Key(Qt::Key_Down);
    Then([] { EXPECT_EQ(CursorEntry(), "View Window"); });
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
    Then([] {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        bool open = false;
        for (GuiObject* o = pm->FirstChild(); o; o = o->NextSibling())
            open = open || dynamic_cast<VarManagerWindow*>(o) != nullptr;
        EXPECT_TRUE(open);
    });
    Key(Qt::Key_Escape);
    ExpectScreen("main_empty");
    ASSERT_TRUE(Run());
}

// With a second window beside Main's, "Close" of the settings menu is
// enabled for it and closes it: the menu follows the window in front.
TEST_F(MainKeysEndToEnd, CloseInTheSettingsMenuClosesASecondWindow) {
    Then([] {
        ASSERT_NE(OsOpenWindowOfType(FinAppWindow::kWindowType, 0, 1), nullptr);
        EXPECT_NE(OsCurrentApplication()->ActiveWindow(), OsCurrentApplication()->MainWindow());
    });
    Click(HostCmd::kSettings);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    Then([] { EXPECT_EQ(CursorEntry(), "Close"); });
    Key(Qt::Key_Return);
    Then([] {
        OsApplication* app = OsCurrentApplication();
        EXPECT_EQ(app->WindowOfType(FinAppWindow::kWindowType), nullptr);
        EXPECT_EQ(app->ActiveWindow(), app->MainWindow());
    });
    ASSERT_TRUE(Run());
}

// The editor's caret is the two-pixel block, and the cursor rectangle that
// its views scroll into sight covers the same columns.
TEST_F(MainKeysEndToEnd, TheEditorsCaretIsTheTwoPixelBlock) {
    Type("12");
    Then([] {
        ASSERT_TRUE(GuiCaretExists());
        GuiCaret* caret = GuiGetCaret();
        EXPECT_EQ(caret->Shape(), GuiCaretKind::kBlock);
        ASSERT_TRUE(caret->Placed());
        EXPECT_EQ(caret->CaretRect().right - caret->CaretRect().left, 1);
        const MthEditor* editor = Area()->Row(0)->GetEditor();
        EXPECT_EQ(GuiGetActiveEdit(), editor);
        const GuiRect cursor = editor->Caret().CursorRect();
        EXPECT_EQ(cursor.left, caret->CaretRect().left);
        EXPECT_EQ(cursor.right, caret->CaretRect().right);
    });
    ASSERT_TRUE(Run());
}

// A result wider than the row shows the right arrow; its taps bring the rest
// in and the left arrow takes it back.
TEST_F(MainKeysEndToEnd, ALongResultScrollsByItsArrows) {
    Type("2^200");
    Key(Qt::Key_Return);
    int startLeft = 0;
    Then([&startLeft] {
        MthLineField* result = Area()->Row(1);
        ASSERT_NE(result->RightArrow(), nullptr);
        EXPECT_TRUE(result->LeftArrow() == nullptr || !result->LeftArrow()->IsShown());
        startLeft = result->GetEditor()->Frame().left;
    });
    for (int i = 0; i < 2; ++i) {
        Then([this] {
            const GuiRect a = Area()->Row(1)->RightArrow()->Frame();
            QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier,
                              ViewPoint(*View(), (a.left + a.right) / 2, (a.top + a.bottom) / 2));
        });
    }
    Then([&startLeft] {
        MthLineField* result = Area()->Row(1);
        EXPECT_LT(result->GetEditor()->Frame().left, startLeft);
        ASSERT_NE(result->LeftArrow(), nullptr);
        EXPECT_TRUE(result->LeftArrow()->IsShown());
    });
    ExpectNothingStray("scrolling a result");
    for (int i = 0; i < 6; ++i) {
        Then([this] {
            MthArrowButton* left = Area()->Row(1)->LeftArrow();
            if (!left || !left->IsShown()) return;
            const GuiRect a = left->Frame();
            QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier,
                              ViewPoint(*View(), (a.left + a.right) / 2, (a.top + a.bottom) / 2));
        });
    }
    Then([&startLeft] { EXPECT_EQ(Area()->Row(1)->GetEditor()->Frame().left, startLeft); });
    ASSERT_TRUE(Run());
}

// Rows scrolled by the cursor keys and an error box closed again leave
// nothing behind: the LCD is what a full redraw paints.
TEST_F(MainKeysEndToEnd, ScrollingAndAnErrorBoxLeaveNoStrayPixels) {
    for (int i = 1; i <= 9; ++i) {
        Type(std::to_string(i) + "*" + std::to_string(i));
        Key(Qt::Key_Return);
    }
    // The caret blinks meanwhile, its tick also landing between a key and the
    // scrolling that the key brings.
    const auto keyThenBlink = [this](Qt::Key key, int ticks) {
        Then([this, key, ticks] {
            QTest::keyClick(View(), key);
            for (int t = 0; t < ticks; ++t) HostTimerProc();
        });
    };
    for (int i = 0; i < 12; ++i) {
        keyThenBlink(Qt::Key_Up, i % 3 ? 9 : 0);
        Tick(i % 2 ? 9 : 4);
    }
    ExpectNothingStray("rows scrolled up");
    for (int i = 0; i < 6; ++i) {
        keyThenBlink(Qt::Key_Down, i % 3 ? 9 : 0);
        Tick(i % 2 ? 9 : 5);
    }
    ExpectNothingStray("rows scrolled down");
    Type("2+");
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    ExpectNothingStray("the error box");
    ASSERT_TRUE(Run());
}

// What goes from the entry line goes from the LCD too: Backspace at the
// end and in the middle, Del, and a cut selection; the line gets shorter
// each time, and the columns it leaves are paper again.
TEST_F(MainKeysEndToEnd, DeletedCharactersLeaveTheScreen) {
    Type("abcdef");
    struct Step {
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        const char* left;
        const char* what;
    };
    const Step steps[] = {
        {{{Qt::Key_Backspace, Qt::NoModifier}}, "abcde", "Backspace at the end"},
        {{{Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier}},
         "abde", "Backspace in the middle"},
        {{{Qt::Key_Delete, Qt::NoModifier}}, "abe", "Del in the middle"},
        {{{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_X, Qt::ControlModifier}}, "ae", "a cut"},
    };
    for (const Step& step : steps) {
        for (const auto& [key, modifiers] : step.keys) Key(key, modifiers);
        Then([step] { EXPECT_EQ(RowText(0), step.left) << step.what; });
        ExpectNothingStray(step.what);
    }
    Key(Qt::Key_Right);
    ExpectScreen("main_deleted");
    ASSERT_TRUE(Run());
}

// A user function stands in the list under its type's name.
TEST_F(MainKeysEndToEnd, TheVariableManagerNamesTheTypes) {
    Type("Define g(x)=2x");
    Key(Qt::Key_Return);
    Click(HostCmd::kSettings);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Then([] {
        VarManagerWindow* window = nullptr;
        for (GuiObject* o = GuiGetPresentationManager()->FirstChild(); o; o = o->NextSibling())
            if (auto* w = dynamic_cast<VarManagerWindow*>(o)) window = w;
        ASSERT_NE(window, nullptr);
        std::string texts;
        for (GuiObject* o = window->VariableList()->FirstChild(); o; o = o->NextSibling())
            if (auto* item = dynamic_cast<GuiPrompt*>(o); item && item->Text())
                texts += std::string(item->Text()) + "|";
        EXPECT_NE(texts.find("g  Function  "), std::string::npos) << texts;
        EXPECT_EQ(texts.find("  72  "), std::string::npos) << texts;
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
