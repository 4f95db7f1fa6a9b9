// End to end in the real program: entries typed on the PC keyboard into
// Main's row are run by the program language, and what they define and store
// is there again after a restart. After every key the LCD view shows what
// the handheld's frame buffer holds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "algebra/text/txt_state.h"
#include "apps/main/main_work_area.h"
#include "apps/program/prg_state.h"
#include "base/base_state.h"
#include "desktop_fixture.h"
#include "gui/gui_state.h"
#include "host/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_screen.h"
#include "host/qt/host_startup.h"
#include "host/qt/lcd_view_base.h"
#include "host/qt/tallimor_document.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_application.h"
#include "os/os_state.h"

namespace tl {
namespace {

class ProgramInMainEndToEnd : public test::DesktopFixture {
protected:
    ProgramInMainEndToEnd() {
        GuiSetMessageQueue(nullptr);  // the boot makes its own
        queue.reset();
        HostRegisterLibraries();
    }
    ~ProgramInMainEndToEnd() override {
        PrgResetState();
        TxtResetState();
        OsResetState();
        HostResetState();
        BaseResetAll();
    }

    // Steps run one at a time while the handheld waits for input, so each
    // finds the previous key handled.
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    void Advance() {
        if (steps_.empty()) return;
        std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        step();
        QTimer::singleShot(0, [this] { Advance(); });
    }

    CLcdViewBase* View() { return mode_.GetMainWindow()->ActiveView(); }

    // The LCD view's image against the frame buffer at the view's zoom.
    void CheckLcd(const std::string& after) {
        GuiScreen* screen = GuiGetScreen();
        ASSERT_NE(screen, nullptr) << after;
        CLcdViewBase* view = View();
        const QImage expected =
            HostLcdToImage(*screen, kHostLcdWidth, kHostLcdHeight, view->Zoom(), false)
                .convertToFormat(QImage::Format_RGB32);
        const QImage shown = view->BackBuffer().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == expected) << "LCD differs from the frame buffer after " << after;
    }

    // Each character, then EXE (PC Enter), checking the LCD after every key.
    void Type(const std::string& text) {
        for (char c : text)
            Then([this, c] {
                QTest::keyClick(View(), c);
            });
        Then([this, text] {
            CheckLcd(text);
            QTest::keyClick(View(), Qt::Key_Return);
        });
        Then([this, text] { CheckLcd(text + " and EXE"); });
    }

    // The result row of the last entry.
    std::string LastResult() {
        OsApplication* app = OsCurrentApplication();
        auto* area = app ? dynamic_cast<MainWorkArea*>(app->MainWindow()) : nullptr;
        if (!area || area->RowCount() < 2) return "<no Main>";
        MthLineField* row = area->Row(area->RowCount() - 2);
        return row ? row->GetEditor()->GetText(false).Text() : "<none>";
    }
    void Expect(const std::string& shown) {
        Then([this, shown] { EXPECT_EQ(LastResult(), shown); });
    }

    // Restarts the handheld into Main (the keypad's Main icon).
    void RestartIntoMain() {
        Then([this] {
            HostCommand(32818, false);
            QCoreApplication::postEvent(mode_.MainWidget(), new QEvent(QEvent::User));
        });
    }

    CQTallimorDocument document_;
    CHandheldRunMode mode_;
    std::deque<std::function<void()>> steps_;
};

TEST_F(ProgramInMainEndToEnd, DefinitionsAndStoresTypedIntoMainSurviveARestart) {
    RestartIntoMain();  // from the icon menu
    Type("Define f(x)=x^2+1");
    Expect("done");
    Type("f(3)");
    Expect("10");
    // The PC keyboard has no store arrow: the assignment form is rewritten
    // into "3", the arrow and "a".
    Type("a:=3");
    Expect("3");
    Type("a+1");
    Expect("4");
    RestartIntoMain();
    Type("f(3)");
    Expect("10");
    Type("a+1");
    Expect("4");
    Then([this] {
        host->RequestQuit();
        QCoreApplication::postEvent(mode_.MainWidget(), new QEvent(QEvent::User));
    });
    QTimer::singleShot(0, [this] { Advance(); });
    HostRunModeLoop(mode_);
    EXPECT_TRUE(steps_.empty());
}

}  // namespace
}  // namespace tl
