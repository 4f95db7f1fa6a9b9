// The graph dialogs in the running program: the real boot and run loop, Main
// opened from its icon under the LCD, then the View Window dialog (from Main's
// settings menu, with Memory > Store and the Store Data dialog) and Table
// Input, worked with the PC keyboard and the pen through the LCD view at
// zoom 2. After every event the LCD view (the zoom taken out) must show the
// handheld's frame buffer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_store_recall_dialog.h"
#include "apps/graph/shared/dialogs/grf_view_window_dialog.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/base_state.h"
#include "desktop_fixture.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "documents/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_commands.h"
#include "host/qt/keypad_skin.h"
#include "host/qt/tallimor_document.h"
#include "numbers/bcd_text.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_screen_halves.h"
#include "os/os_window_factory.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

constexpr int kLcdWidth = 160;
constexpr int kLcdHeight = 240;
constexpr int kZoom = 2;
constexpr int kGoldenRows = 226;

// The graph window Main shares its screen with (the View Window dialog edits
// its view); asked for a table's range, it opens Table Input as the table
// window does, and it keeps the notices it is sent after a dialog.
class StandInGraph : public OsAppView, public GraphWindowLink {
public:
    static constexpr std::uint16_t kAskTableInput = GuiSignalType(3005, 8);

    explicit StandInGraph(OsApplication* app) : OsAppView(OsFullAppRect(), nullptr, nullptr, app) {
        type_ = 204;
    }
    bool GraphFullScreen() const override { return false; }
    std::uint16_t GraphSubViewMessage(GuiMessage&) override { return 0; }
    std::uint16_t Message(GuiMessage& m) override {
        if (m.type == kAskTableInput) {
            OsOpenWindowOfType(OsWindowRequestNumber::kTableInput, 0, 1);
            return 0;
        }
        if (m.type == OsMsg::kAfterLoop) afterLoop.push_back(m.data);
        return OsAppView::Message(m);
    }
    std::vector<std::uint16_t> afterLoop;
};

class GraphDialogsRunTest : public test::DesktopFixture {
protected:
    GraphDialogsRunTest() {
        // The boot makes its own queue.
        GuiSetMessageQueue(nullptr);
        queue.reset();
    }
    ~GraphDialogsRunTest() override { HostResetState(); }

    CLcdViewBase* View() { return static_cast<CQCalculatorWindow*>(mode.GetMainWindow())->View(); }

    // The LCD as the view shows it, one bit per handheld pixel.
    std::vector<std::uint8_t> LcdBits() {
        const QImage& lcd = View()->BackBuffer();
        const int zoom = View()->Zoom();
        std::vector<std::uint8_t> bits(kLcdWidth / 8 * kLcdHeight, 0);
        for (int y = 0; y < kLcdHeight; ++y)
            for (int x = 0; x < kLcdWidth; ++x)
                if (lcd.pixel(x * zoom, y * zoom) == qRgb(0, 0, 0))
                    bits[y * (kLcdWidth / 8) + x / 8] |= std::uint8_t(0x80 >> (x & 7));
        return bits;
    }

    // Every zoomed pixel of the view against the handheld's frame buffer.
    void ExpectLcdShowsScreen(const std::string& after) {
        const QImage& lcd = View()->BackBuffer();
        const int zoom = View()->Zoom();
        GuiScreen* screen = GuiGetScreen();
        ASSERT_NE(screen, nullptr);
        int differing = 0;
        for (int y = 0; y < kLcdHeight * zoom; ++y)
            for (int x = 0; x < kLcdWidth * zoom; ++x)
                if ((lcd.pixel(x, y) == qRgb(0, 0, 0)) !=
                    (screen->GetPixel(x / zoom, y / zoom) != 0))
                    ++differing;
        EXPECT_EQ(differing, 0) << "after " << after;
    }

    // The LCD rows down to the status bar, which shows the battery when its
    // own timer comes round.
    void ExpectGolden(const char* name) {
        std::vector<std::uint8_t> bits = LcdBits();
        std::vector<std::uint8_t*> rows;
        for (int y = 0; y < kGoldenRows; ++y) rows.push_back(bits.data() + y * (kLcdWidth / 8));
        GuiRaster raster;
        raster.rows = rows.data();
        raster.width = kLcdWidth;
        raster.height = kGoldenRows;
        raster.stride = kLcdWidth / 8;
        EXPECT_TRUE(test::MatchesGolden(raster, name));
    }

    QPoint OnLcd(int x, int y) {
        return View()->LcdArea().topLeft() + QPoint(x, y) * View()->Zoom();
    }

    // One event a step; each step runs once the handheld has handled the
    // previous one, and first compares the view with the frame buffer.
    void Step(const std::string& name, std::function<void()> event) {
        steps_.push_back({name, std::move(event)});
    }
    void Key(Qt::Key key, const std::string& name) {
        Step(name, [this, key] { QTest::keyClick(View(), key); });
    }
    void Type(const std::string& text) {
        for (const char c : text)
            Step(std::string("typing ") + c,
                 [this, c] { QTest::keyClicks(View(), QString(QChar(c))); });
    }
    void PenDown(int x, int y) {
        Step("pen down",
             [this, x, y] { QTest::mousePress(View(), Qt::LeftButton, {}, OnLcd(x, y)); });
    }
    void PenUp(int x, int y) {
        Step("pen up",
             [this, x, y] { QTest::mouseRelease(View(), Qt::LeftButton, {}, OnLcd(x, y)); });
    }
    void Then(std::function<void()> check) { Step("a check", std::move(check)); }

    // Main from its icon under the LCD, with the stand-in graph window.
    void OpenMain() {
        Step("the Main icon", [this] {
            for (QWidget* w : mode.GetMainWindow()->Widget()->findChildren<QWidget*>())
                if (auto* key = dynamic_cast<CKeyStatic*>(w);
                    key && (key->Desc().commandId & 0xFFFF) == HostCmd::kMain) {
                    QTest::mouseClick(key, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no Main icon under the LCD";
        });
        Then([this] {
            ASSERT_EQ(OsCurrentAppNumber(), 1);
            OsApplication* main = OsCurrentApplication();
            graph = new StandInGraph(main);
            main->AddLowerWindow(graph, true);
        });
    }

    void Run() {
        std::function<void()> next = [&] {
            if (index_ > 0) ExpectLcdShowsScreen(steps_[index_ - 1].name);
            if (index_ == steps_.size() || HasFatalFailure()) {
                host->RequestQuit();
                QCoreApplication::postEvent(View(), new QEvent(QEvent::User));
                return;
            }
            steps_[index_++].event();
            QTimer::singleShot(20, next);
        };
        QTimer::singleShot(20, next);
        HostRunModeLoop(mode);
        EXPECT_EQ(index_, steps_.size());
    }

    CQTallimorDocument document;  // an untitled handheld, saved nowhere
    CHandheldRunMode mode;
    StandInGraph* graph = nullptr;

private:
    struct Event {
        std::string name;
        std::function<void()> event;
    };
    std::vector<Event> steps_;
    std::size_t index_ = 0;
};

GrfViewWindowDialog* OpenDialog() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    for (GuiObject* o = pm ? pm->GetFocusObject() : nullptr; o; o = o->Parent())
        if (auto* d = dynamic_cast<GrfViewWindowDialog*>(o)) return d;
    return nullptr;
}

std::string Shown(int row) {
    GrfViewWindowDialog* d = OpenDialog();
    const char* text = d ? d->Row(row)->Text() : nullptr;
    return text ? text : "";
}

std::string SystemNumber(std::uint16_t code) {
    BcdReal r{};
    GrfReadCodeNumber(code, &r);
    char text[32] = {};
    BcdToTextNormalZ(r, text);
    return text;
}

std::string Variable(int index) {
    GrfViewBlock b;
    EXPECT_EQ(GrfReadViewVariables(b), 0);
    char text[32] = {};
    BcdToTextNormalZ(b[index], text);
    return text;
}

TEST_F(GraphDialogsRunTest, OpenedFromMainItTakesKeysAndThePenStoresAListAndCancelWritesNothing) {
    HandheldRegisterAll();
    View()->SetZoom(kZoom);
    OpenMain();
    // The settings menu, then its "View Window".
    PenDown(9, 8);
    PenUp(9, 8);
    PenDown(40, 27);
    PenUp(40, 27);
    Then([this] {
        ASSERT_NE(OpenDialog(), nullptr);
        EXPECT_EQ(OpenDialog()->Page(), GrfViewWindowDialog::kPage2D);
        EXPECT_EQ(GuiGetPresentationManager()->GetFocusObject(),
                  static_cast<GuiObject*>(OpenDialog()->Row(kGrfXMin)));
        ExpectGolden("graph_view_window_run_open");
    });
    Type("-7.7");
    Key(Qt::Key_Return, "EXE");
    Type("7.7");
    Key(Qt::Key_Return, "EXE");
    Then([] {
        EXPECT_EQ(Shown(kGrfXDot), "0.1");
        EXPECT_EQ(GuiGetPresentationManager()->GetFocusObject(),
                  static_cast<GuiObject*>(OpenDialog()->Row(kGrfXScl)));
    });
    Key(Qt::Key_Down, "down");
    Type("0.2");
    Key(Qt::Key_Return, "EXE");
    Then([this] {
        EXPECT_EQ(Shown(kGrfXMax), "23.1");
        ExpectGolden("graph_view_window_run_dot");
    });
    // Memory > Store keeps the dialog's view window as a list.
    PenDown(25, 21);
    PenUp(25, 21);
    Then([this] { ExpectGolden("graph_view_window_run_memory"); });
    PenDown(30, 64);
    PenUp(30, 64);
    Then([] {
        // The Store Data dialog, its name line taking the keys.
        GuiObject* focus = GuiGetPresentationManager()->GetFocusObject();
        ASSERT_NE(dynamic_cast<GrfEditLine*>(focus), nullptr);
        EXPECT_NE(dynamic_cast<GrfStoreRecallDialog*>(focus->Parent()), nullptr);
    });
    Type("vw");
    PenDown(55, 120);
    PenUp(55, 120);
    Then([this] {
        GrfViewBlock stored;
        bool xLog = true, yLog = true, autoView = true;
        ASSERT_EQ(GrfRecallViewWindowList("main", "vw", stored, xLog, yLog, autoView), 0);
        char text[32] = {};
        BcdToTextNormalZ(stored[kGrfXMax], text);
        EXPECT_STREQ(text, "23.1");
        EXPECT_FALSE(xLog || yLog || autoView);
        // Back in the View Window dialog as it was.
        ExpectGolden("graph_view_window_run_dot");
    });
    // Cancel is a pen tap: the dialog goes and nothing is written.
    PenDown(70, 118);
    PenUp(70, 118);
    Then([] {
        EXPECT_EQ(OpenDialog(), nullptr);
        EXPECT_EQ(Variable(kGrfXMax), "7.7");
        EXPECT_EQ(Variable(kGrfXDot), "0.1");
    });
    Run();
}

TEST_F(GraphDialogsRunTest, TableInputTakesEachRowByKeysAndWritesTheRangeAtOk) {
    HandheldRegisterAll();
    View()->SetZoom(kZoom);
    OpenMain();
    Step("the table's request", [this] {
        GuiMessage m;
        m.type = StandInGraph::kAskTableInput;
        m.target = graph;
        GuiGetMessageQueue()->Push(m);
    });
    Then([] {
        ASSERT_NE(dynamic_cast<GrfTableInputDialog*>(
                      GuiGetPresentationManager()->GetFocusObject()->Parent()),
                  nullptr);
    });
    // Each row replaced and confirmed; past the last row the dialog has the focus.
    for (const char* row : {"1", "5", "0.5"}) {
        Type(row);
        Key(Qt::Key_Return, "EXE");
    }
    Then([this] {
        EXPECT_NE(dynamic_cast<GrfTableInputDialog*>(GuiGetPresentationManager()->GetFocusObject()),
                  nullptr);
        // Nothing is written before OK.
        EXPECT_NE(SystemNumber(GrfTableInputDialog::kStepCode), "0.5");
        ExpectGolden("graph_table_input_run");
    });
    PenDown(55, 120);
    PenUp(55, 120);
    Then([] {
        EXPECT_EQ(SystemNumber(GrfTableInputDialog::kStartCode), "1");
        EXPECT_EQ(SystemNumber(GrfTableInputDialog::kEndCode), "5");
        EXPECT_EQ(SystemNumber(GrfTableInputDialog::kStepCode), "0.5");
    });
    Then([this] {
        // The window that asked is told once the dialog is gone.
        EXPECT_EQ(graph->afterLoop, (std::vector<std::uint16_t>{1914}));
    });
    Run();
}

}  // namespace
}  // namespace tl
