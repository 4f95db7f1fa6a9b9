// End to end in the real program: entries typed on the PC keyboard into
// Main's row are run by the program language, and what they define and store
// is there again after a restart (which saves the document and reads it back).
// After every key the LCD view shows what the handheld's frame buffer holds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/main/main_work_area.h"
#include "base/base_state.h"
#include "base/host_bridge.h"
#include "desktop_fixture.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "documents/host_state.h"
#include "documents/settings_store.h"
#include "host/qt/calculator_window.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_screen.h"
#include "host/qt/host_startup.h"
#include "host/qt/host_ui.h"
#include "host/qt/lcd_view_base.h"
#include "host/qt/tallimor_document.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_application.h"
#include "recording_ui.h"

namespace tl {
namespace {

class ProgramInMainEndToEnd : public test::DesktopFixture {
protected:
    ProgramInMainEndToEnd() {
        HostResetState();
        // The settings and the home folder's document live in a folder of
        // the test's own.
        char pattern[] = "/tmp/tl_program_in_main.XXXXXX";
        dir_ = mkdtemp(pattern);
        HostInitSettingsFoldersAt("Tallimor Manager", dir_ + "/data", dir_ + "/config", dir_);
        HostSetDocumentsFolder(dir_ + "/docs");
        HostSetUi(&ui_);
        GuiSetMessageQueue(nullptr);  // the boot makes its own
        queue.reset();
        HandheldRegisterAll();
        document_ = std::make_unique<CQTallimorDocument>();
        mode_ = std::make_unique<CHandheldRunMode>();
    }
    ~ProgramInMainEndToEnd() override {
        mode_.reset();
        document_.reset();
        HostSetUi(nullptr);
        HandheldResetAll();
        HostResetState();
        BaseResetAll();
        std::filesystem::remove_all(dir_);
    }

    // Steps run one at a time, and only while the handheld waits for input
    // with its queue empty, so each finds the previous key handled. An entry
    // being evaluated pumps the desktop's events too: a step due then waits.
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    void Advance() {
        if (steps_.empty()) return;
        if (HostBridgeGlobals().handheldActive != 1) {
            QTimer::singleShot(1, &timers_, [this] { Advance(); });
            return;
        }
        std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        step();
        QTimer::singleShot(0, &timers_, [this] { Advance(); });
    }

    CLcdViewBase* View() { return mode_->GetMainWindow()->ActiveView(); }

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

    // The result row of the last entry: EXE on the last entry adds a new
    // empty pair of rows below it.
    std::string LastResult() {
        OsApplication* app = OsCurrentApplication();
        auto* area = app ? dynamic_cast<MainWorkArea*>(app->MainWindow()) : nullptr;
        if (!area || area->RowCount() < 4) return "<no result in Main>";
        MthLineField* row = area->Row(area->RowCount() - 3);
        return row ? row->GetEditor()->GetText(false).Text() : "<none>";
    }
    void Expect(const std::string& shown) {
        Then([this, shown] { EXPECT_EQ(LastResult(), shown); });
    }

    // Restarts the handheld into Main (the keypad's Main icon).
    void RestartIntoMain() {
        Then([this] {
            HostCommand(32818, false);
            QCoreApplication::postEvent(mode_->MainWidget(), new QEvent(QEvent::User));
        });
    }

    std::string dir_;
    test::RecordingUi ui_;
    // Made once the settings are in place: the document reads its last path.
    std::unique_ptr<CQTallimorDocument> document_;
    std::unique_ptr<CHandheldRunMode> mode_;
    // The steps' timers go with the test.
    QObject timers_;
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
    // The restart writes the document and reads it back.
    std::filesystem::file_time_type written;
    Then([&] { written = std::filesystem::last_write_time(document_->PathName()); });
    RestartIntoMain();
    Then([&] { EXPECT_NE(std::filesystem::last_write_time(document_->PathName()), written); });
    Type("f(3)");
    Expect("10");
    Type("a+1");
    Expect("4");
    Then([this] {
        host->RequestQuit();
        QCoreApplication::postEvent(mode_->MainWidget(), new QEvent(QEvent::User));
    });
    QTimer::singleShot(0, &timers_, [this] { Advance(); });
    HostRunModeLoop(*mode_);
    EXPECT_TRUE(steps_.empty());
}

}  // namespace
}  // namespace tl
