// End-to-end tests through the real desktop program, as a person uses it.
//
// HandheldSession boots the real program (the handheld mode's window, the
// desktop boot over the handheld's own boot, a default document) in a
// temporary settings and home folder, under Qt's offscreen platform. A test
// scripts steps with Then(); each step is one input event sent as Qt events:
// PC keys to the active LCD view (Key, Type), clicks on the keypad's key
// windows (Click), pen taps and drags on an LCD view (Tap, Drag). Before
// every step, and at the end, the session waits until the handheld has
// handled everything (it waits for input in its top-level loop or in any
// nested modal loop, its queue empty) and then checks that every LCD view's
// painted image, the zoom taken out, equals the handheld's frame buffer.
// ExpectScreen compares the frame buffer's LCD with a PBM golden under
// tests/data/host/e2e (a missing or differing golden leaves the actual image
// under the build folder's tests/output/host/e2e).
//
// The 55 ms tick is driven by the script (Tick), never by the clock, so the
// caret's blink and every golden are the same on every run. The status bar's
// busy mark, which steps once a wall-clock second while the handheld works,
// runs on a clock that stands still: it shows its first phase at every
// compared moment, however slow the machine.
//
//   class MyEndToEnd : public test::HandheldSession {};
//   TEST_F(MyEndToEnd, TypesIntoMain) {
//       StartIn(1);                       // Main; 0 (the default) is the icon menu
//       Type("12+34");
//       ExpectScreen("main_typed");
//       Key(Qt::Key_Return);
//       Run();                            // boots, runs the steps, quits
//   }
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/base_state.h"
#include "base/host_bridge.h"
#include "desktop_fixture.h"
#include "gui/gui_caret.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_os_services.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "handheld/handheld.h"
#include "documents/host_state.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_frame.h"
#include "host/qt/host_screen.h"
#include "host/qt/host_ui.h"
#include "host/qt/lcd_view_base.h"
#include "host/qt/skinned_lcd_view.h"
#include "host/qt/tallimor_document.h"
#include "documents/settings_store.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_state.h"
#include "recording_ui.h"
#include "support/pbm_golden.h"

namespace tl::test {

class HandheldSession : public DesktopFixture {
protected:
    HandheldSession() {
        HostResetState();
        char pattern[] = "/tmp/tl_handheld_session.XXXXXX";
        const char* made = mkdtemp(pattern);
        dir_ = made ? made : "/tmp/tl_handheld_session";
        HostInitSettingsFoldersAt("Tallimor Manager", dir_ + "/data", dir_ + "/config", dir_);
        HostSetDocumentsFolder(dir_ + "/docs");
        HostSetUi(&ui);
        GuiSetMessageQueue(nullptr);  // the boot makes its own
        queue.reset();
        HandheldRegisterAll();
    }
    ~HandheldSession() override {
        mode_.reset();
        document_.reset();
        HostSetUi(nullptr);
        HandheldResetAll();
        HostResetState();
        BaseResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // ---- before Run ----

    // The application the first boot launches (0 the icon menu, 1 Main).
    void StartIn(int application) { startApp_ = application; }
    // The resizable LCD window instead of the handheld-shaped one.
    void StartResizable() { windowKind_ = 1; }

    // ---- the script ----

    // A step that adds steps has them run next, in the order added, before
    // the steps already scripted after it.
    void Then(std::function<void()> step) {
        if (inStep_)
            added_.push_back(std::move(step));
        else
            steps_.push_back(std::move(step));
    }

    // PC keys into the active LCD view, one step each.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Then([this, key, modifiers] { QTest::keyClick(View(), key, modifiers); });
    }
    void Type(const std::string& text) {
        for (char c : text) Then([this, c] { QTest::keyClick(View(), c); });
    }
    // A click on the handheld-shaped view's key or icon window of a command.
    void Click(uint32_t command) {
        Then([this, command] {
            QWidget* key = KeyWindow(command);
            ASSERT_NE(key, nullptr) << "no key window for command " << command;
            QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
        });
    }
    // A pen tap at an LCD point on the active view (the view's zoom put in).
    void Tap(int x, int y) {
        Then([this, x, y] {
            CLcdViewBase* view = View();
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, ViewPoint(*view, x, y));
        });
    }
    // A pen drag on the active view from one LCD point to another: press,
    // one move, release, each a step of its own.
    void Drag(int x0, int y0, int x1, int y1) {
        Then([this, x0, y0] {
            CLcdViewBase* view = View();
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, ViewPoint(*view, x0, y0));
        });
        Then([this, x1, y1] {
            CLcdViewBase* view = View();
            QTest::mouseMove(view, ViewPoint(*view, x1, y1));
        });
        Then([this, x1, y1] {
            CLcdViewBase* view = View();
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, ViewPoint(*view, x1, y1));
        });
    }
    // A pen tap on the middle of what the step finds when it runs.
    void TapOn(std::function<GuiObject*()> find) {
        Then([this, find] {
            GuiObject* object = find();
            ASSERT_NE(object, nullptr);
            const GuiRect& f = object->Frame();
            Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
        });
    }
    // Through the active window's menus with the pen, as a person does: the
    // bar's entry with the first text, then the entry of each pop-up shown.
    void TapMenu(std::vector<std::string> path) {
        for (std::size_t i = 0; i < path.size(); ++i)
            TapOn([text = path[i], bar = i == 0]() -> GuiObject* {
                GuiMenuItem* entry = bar ? BarEntry(text.c_str()) : ShownMenuEntry(text.c_str());
                EXPECT_NE(entry, nullptr) << "no menu entry \"" << text << "\"";
                return entry;
            });
    }
    // n ticks of the 55 ms timer, each handled before the next.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) Then([] { HostTimerProc(); });
    }
    // Under an X display with TL_SCREENSHOT_DIR set (the screenshot
    // scripts), a picture of the window as the display shows it, as
    // <dir>/<name>.png; nothing otherwise.
    void Screenshot(const std::string& name) {
        Then([this, name] {
            const char* dir = std::getenv("TL_SCREENSHOT_DIR");
            if (!dir) return;
            QWidget* window = Frame()->Widget()->window();
            QScreen* screen = window->screen();
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->grabWindow(window->winId()).save(QString::fromStdString(std::string(dir) + "/" + name + ".png")));
        });
    }
    // The frame buffer's LCD against tests/data/host/e2e/<name>.pbm.
    void ExpectScreen(const std::string& name) {
        Then([name] { EXPECT_TRUE(MatchesGolden(LcdRaster(), name, "host/e2e")); });
    }

    // The LCD as a full redraw of every window paints it, the caret aside:
    // anything else that differs was left behind by earlier drawing.
    void ExpectNothingStray(const std::string& after) {
        Then([after] {
            const test::PbmImage before = test::PbmFromRaster(LcdRaster());
            GuiCaret* caret = GuiCaretExists() ? GuiGetCaret() : nullptr;
            const GuiRect blink =
                caret && caret->Placed() ? caret->CaretRect() : GuiRect(-1, -1, -2, -2);
            GuiRepaint(GuiGetPresentationManager());
            const test::PbmImage redrawn = test::PbmFromRaster(LcdRaster());
            int stray = 0;
            for (int y = 0; y < redrawn.height; ++y)
                for (int x = 0; x < redrawn.width; ++x)
                    if (before.Pixel(x, y) != redrawn.Pixel(x, y) && !blink.ContainsXY(x, y) &&
                        stray++ == 0)
                        ADD_FAILURE()
                            << "stray pixel at (" << x << ", " << y << ") after " << after;
            EXPECT_EQ(stray, 0) << after;
        });
    }

    // How the last step ends the program (a signal, File > Exit, ...);
    // the session's own quit request when not set.
    void EndWith(std::function<void()> end) { endWith_ = std::move(end); }

    // Boots the program, runs the steps and quits; true when every step ran.
    // A later Run is the program's next start on the same folders.
    bool Run() {
        GuiOsSetCurrentAppNumber(startApp_);
        quitting_ = false;
        CSettingsInt(kSettingsFile, "App", "LastActiveWindow", 0).Set(windowKind_);
        document_ = std::make_unique<CQTallimorDocument>();
        mode_ = std::make_unique<CHandheldRunMode>();
        if (!document_->OnNewDocument()) return false;
        steps_.push_front([] { OsGlobals().clock = [] { return OsClockTime{}; }; });
        Then([this] {
            quitting_ = true;
            if (endWith_)
                endWith_();
            else
                host->RequestQuit();
            QCoreApplication::postEvent(mode_->MainWidget(), new QEvent(QEvent::User));
        });
        QTimer::singleShot(0, &timers_, [this] { Advance(); });
        HostRunModeLoop(*mode_);
        endWith_ = nullptr;
        EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps never ran";
        return steps_.empty();
    }

    // ---- what the steps look at ----

    CHostFrame* Frame() { return mode_->GetMainWindow(); }
    CLcdViewBase* View() { return Frame()->ActiveView(); }
    int StepsRun() const { return stepsRun_; }

    // The entry of the active window's menu bar with the text.
    static GuiMenuItem* BarEntry(const char* text) {
        OsApplication* app = OsCurrentApplication();
        OsAppView* view = app ? app->ActiveWindow() : nullptr;
        GuiMenuBar* bar = view ? view->MenuBar() : nullptr;
        for (GuiObject* c = bar ? bar->FirstChild() : nullptr; c; c = c->NextSibling())
            if (GuiMenuItem* e = GuiAsMenuItem(c); e && e->Text() && std::string(e->Text()) == text) return e;
        return nullptr;
    }
    // The entry with the text of a pop-up menu on the screen, the latest
    // opened first.
    static GuiMenuItem* ShownMenuEntry(const char* text) {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* m = pm ? pm->FirstChild() : nullptr; m; m = m->NextSibling()) {
            if (m->TypeCode() != GuiType::kMenu || !m->IsShown()) continue;
            for (GuiObject* c = m->FirstChild(); c; c = c->NextSibling())
                if (GuiMenuItem* e = GuiAsMenuItem(c); e && e->Text() && std::string(e->Text()) == text)
                    return e;
        }
        return nullptr;
    }

    // The handheld's LCD in its frame buffer.
    static GuiRaster LcdRaster() {
        GuiRaster r = GuiGetScreen()->FrameBuffer().Raster();
        r.width = HostGlobals().lcdWidth;
        r.height = HostGlobals().lcdHeight;
        return r;
    }

    // The view point of an LCD point (the middle of its zoomed pixel).
    static QPoint ViewPoint(const CLcdViewBase& view, int x, int y) {
        const int z = view.Zoom();
        return view.LcdArea().topLeft() + QPoint(x * z + z / 2, y * z + z / 2);
    }

    // Every LCD view's painted LCD area, the zoom taken out, against the
    // frame buffer: each zoomed pixel must be all paper or all ink.
    static ::testing::AssertionResult ViewsShowFrameBuffer() {
        auto* screen = dynamic_cast<HostScreen*>(GuiGetScreen());
        if (!screen) return ::testing::AssertionFailure() << "no screen";
        const auto& pal = screen->Palette();
        const QRgb paper = qRgb(pal[0][0], pal[0][1], pal[0][2]);
        const QRgb ink = qRgb(pal[1][0], pal[1][1], pal[1][2]);
        const GuiRaster fb = screen->FrameBuffer().Raster();
        for (HostLcdTarget* target : screen->Views()) {
            auto* view = dynamic_cast<CLcdViewBase*>(target);
            if (!view || !view->isVisible()) continue;
            const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect area = view->LcdArea();
            const GuiRect lcd = view->LcdRect();
            const int z = view->Zoom();
            int wrong = 0, firstX = -1, firstY = -1;
            for (int y = lcd.top; y <= lcd.bottom; ++y)
                for (int x = lcd.left; x <= lcd.right; ++x) {
                    const bool set = (fb.rows[y][x >> 3] >> (7 - (x & 7))) & 1;
                    const QRgb want = set ? ink : paper;
                    bool same = true;
                    for (int k = 0; k < z * z && same; ++k)
                        same = shown.pixel(area.left() + (x - lcd.left) * z + k % z,
                                           area.top() + (y - lcd.top) * z + k / z) == want;
                    if (!same && wrong++ == 0) firstX = x, firstY = y;
                }
            if (wrong)
                return ::testing::AssertionFailure()
                       << wrong << " LCD pixels of a " << view->metaObject()->className()
                       << " differ from the frame buffer, first at (" << firstX << ", " << firstY
                       << ")";
        }
        return ::testing::AssertionSuccess();
    }

    RecordingUi ui;

private:
    QWidget* KeyWindow(uint32_t command) {
        auto* view = dynamic_cast<CSkinnedLcdView*>(View());
        if (!view) return nullptr;
        for (CKeyButton* key : view->Skin().KeyWindows())
            if ((key->Desc().commandId & 0xFFFF) == command) return key;
        for (CKeyStatic* icon : view->Skin().IconWindows())
            if ((icon->Desc().commandId & 0xFFFF) == command) return icon;
        return nullptr;
    }

    // The handheld has handled every input: it waits in a queue wait (top
    // level or modal), nothing queued.
    static bool Settled() {
        const GuiMessageQueue* q = GuiGetMessageQueue();
        return HostBridgeGlobals().handheldActive == 1 && q && !q->Head() && GuiGetScreen();
    }

    void Advance() {
        // The tick is the script's.
        host->StopTimer();
        if (steps_.empty() || quitting_) return;
        if (!Settled()) {
            spun_ = false;
            QTimer::singleShot(1, &timers_, [this] { Advance(); });
            return;
        }
        // The handheld ends its busy state when its wait for input returns
        // from one pass of the host's events (the program's tick makes one
        // within 55 ms; here the script owns the tick): one more pass first,
        // so the busy mark is never caught between the two.
        if (!spun_) {
            spun_ = true;
            QTimer::singleShot(1, &timers_, [this] { Advance(); });
            return;
        }
        spun_ = false;
        if (stepsRun_ > 0) EXPECT_TRUE(ViewsShowFrameBuffer()) << "after step " << stepsRun_;
        std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        ++stepsRun_;
        inStep_ = true;
        step();
        inStep_ = false;
        steps_.insert(steps_.begin(), std::make_move_iterator(added_.begin()),
                      std::make_move_iterator(added_.end()));
        added_.clear();
        QTimer::singleShot(0, &timers_, [this] { Advance(); });
    }

    std::string dir_;
    bool spun_ = false;
    int startApp_ = 0;
    int windowKind_ = 0;
    std::unique_ptr<CQTallimorDocument> document_;
    std::unique_ptr<CHandheldRunMode> mode_;
    QObject timers_;  // the steps' timers go with the session
    std::deque<std::function<void()>> steps_;
    std::vector<std::function<void()>> added_;  // by the running step
    bool inStep_ = false;
    int stepsRun_ = 0;
    bool quitting_ = false;
    std::function<void()> endWith_;
};

}  // namespace tl::test
