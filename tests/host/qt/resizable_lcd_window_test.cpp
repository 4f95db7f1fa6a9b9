// The resizable LCD window with its bars, sizing and zoom, the pop-up keypad
// and the floating menu window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QToolBar>

#include "frames_fixture.h"
#include "documents/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/floating_menu.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_lcd_size.h"
#include "host/qt/popup_keypad.h"
#include "host/qt/resizable_lcd_window.h"
#include "host/qt/tallimor_document.h"
#include "documents/settings_store.h"

namespace tl {
namespace {

class ResizableWindowTest : public test::FramesFixture {
protected:
    ResizableWindowTest() : document(std::make_unique<CQTallimorDocument>()) {}
    ~ResizableWindowTest() override { document.reset(); }

    std::unique_ptr<CQResizableLCDWindow> Open() {
        auto frame = std::make_unique<CQResizableLCDWindow>();
        HostSetMainFrame(frame.get());
        frame->LoadHostFrame();
        return frame;
    }
    static HostRect Work(const QWidget& w) {
        return HostNearestWorkArea(HostRectOf(w.frameGeometry()), HostScreenWorkAreas());
    }

    std::unique_ptr<CQTallimorDocument> document;
};

TEST_F(ResizableWindowTest, StoredWindowKindChoosesTheFrame) {
    for (auto [kind, resizable] : {std::pair{"1", true}, {"0", false}, {"5", false}}) {
        HostWriteSettingString(kSettingsFile, "App", "LastActiveWindow", kind);
        CHandheldRunMode mode;
        CHostFrame* frame = mode.GetMainWindow();
        EXPECT_EQ(HostMainFrame(), frame);
        EXPECT_EQ(dynamic_cast<CQResizableLCDWindow*>(frame) != nullptr, resizable) << kind;
        EXPECT_EQ(dynamic_cast<CQCalculatorWindow*>(frame) != nullptr, !resizable) << kind;
    }
}

TEST_F(ResizableWindowTest, BarsAndPanes) {
    auto frame = Open();
    QStringList labels;
    for (QAction* a : frame->ToolBar()->actions()) labels << a->text();
    EXPECT_EQ(labels, QStringList({"Menu", "Resize", "Swap", "H-Copy", "Keyboard"}));
    EXPECT_TRUE(frame->ToolBar()->actions().back()->isCheckable());
    EXPECT_EQ(frame->View()->Zoom(), 2);
    EXPECT_EQ(frame->PaneText(1), "x2");
    EXPECT_EQ(frame->PaneText(2), "160x240");
    HostCommandUi ui;
    HostBridgeGlobals().handheldActive = 1;
    frame->UpdateCommand(HostCmd::kResizableMode, ui);
    EXPECT_EQ(ui.text, "&Fixed-size Mode");
    EXPECT_TRUE(ui.enabled);
}

TEST_F(ResizableWindowTest, ZoomThatDoesNotFitShrinksTheLcd) {
    auto frame = Open();
    frame->show();
    const HostRect work = Work(*frame);
    const HostSize over = frame->FrameOverhead();
    ASSERT_GT(4 * 240 + over.height, Height(work)) << "the test needs a screen lower than 4 LCDs";
    Drain();
    frame->OnCommand(HostCmd::kZoom1 + 3);
    const int fits = (Height(work) - over.height) / 4;
    EXPECT_EQ(HostLcdSize(), (HostSize{160, fits}));
    EXPECT_EQ(Setting("Zoom", "ResizableLCDZoom"), 4);
    EXPECT_EQ(frame->PaneText(1), "x4");
    EXPECT_EQ(frame->PaneText(2), QString("160x%1").arg(fits));
    EXPECT_LE(frame->frameGeometry().height(), Height(work));
    const auto sent = Drain();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].type, GuiMsg::kResize);
    EXPECT_EQ(sent[0].PayloadRect(), GuiRect(0, 0, 159, int16_t(fits - 1)));
}

TEST_F(ResizableWindowTest, InteractiveResizeSetsTheLcdOnceAtTheEnd) {
    auto frame = Open();
    frame->show();
    // Refused while the handheld computes.
    EXPECT_FALSE(frame->BeginLcdSizing());
    EXPECT_FALSE(document->Sizing());

    HostBridgeGlobals().handheldActive = 1;
    host->StartTimer();
    ASSERT_TRUE(frame->BeginLcdSizing());
    EXPECT_TRUE(document->Sizing());
    EXPECT_FALSE(host->TimerRunning());
    frame->resize(frame->size() + QSize(40, 60));
    EXPECT_EQ(HostLcdSize(), (HostSize{160, 240}));
    frame->EndLcdSizing();
    EXPECT_FALSE(document->Sizing());
    EXPECT_TRUE(host->TimerRunning());
    const QSize view = frame->View()->size();
    EXPECT_EQ(HostLcdSize(), (HostSize{view.width() / 2, view.height() / 2}));
    EXPECT_EQ(frame->PaneText(2), QString("%1x%2").arg(view.width() / 2).arg(view.height() / 2));

    // A drag below the smallest LCD stops there; pane 2 shows what it gives.
    const QRect f = frame->frameGeometry();
    const HostRect small = frame->ApplySizing(HostSizingEdge::kBottomRight,
                                              {f.left(), f.top(), f.left() + 50, f.top() + 50});
    const HostSize over = frame->FrameOverhead();
    EXPECT_EQ(Width(small), 320 + over.width);
    EXPECT_EQ(Height(small), 480 + over.height);
    EXPECT_EQ(frame->PaneText(2), "160x240");
}

TEST_F(ResizableWindowTest, PlacementIsStoredAndComesBack) {
    QPoint corner;
    {
        auto frame = Open();
        frame->ShowFrame();
        frame->setGeometry(60, 70, 400, 650);
        corner = frame->frameGeometry().topLeft();
        frame->showMinimized();
    }
    // The frame's corner is kept, with the client area's size: a window
    // manager's title bar comes back where it was.
    EXPECT_EQ(Setting("Resizing", "Placement.showCmd"), 1);
    EXPECT_EQ(Setting("Resizing", "Placement.position.left"), corner.x());
    EXPECT_EQ(Setting("Resizing", "Placement.position.bottom"), corner.y() + 650);
    auto frame = Open();
    frame->ShowFrame();
    EXPECT_EQ(frame->geometry(), QRect(60, 70, 400, 650));
    EXPECT_FALSE(frame->isMinimized());
}

TEST_F(ResizableWindowTest, ZoomOfTheMaximizedWindowScalesItsNormalPosition) {
    auto frame = Open();
    frame->ShowFrame();
    frame->setGeometry(40, 60, 400, 650);
    frame->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(frame->isMaximized());
    const QRect normal = frame->NormalPosition();
    const HostSize over = frame->FrameOverhead();
    const HostRect work = Work(*frame);
    const QMargins m(frame->geometry().left() - frame->frameGeometry().left(),
                     frame->geometry().top() - frame->frameGeometry().top(),
                     frame->frameGeometry().right() - frame->geometry().right(),
                     frame->frameGeometry().bottom() - frame->geometry().bottom());
    const auto scaled = [&](const QRect& client, int a, int b) {
        const HostRect r =
            HostRescaleNormalRect(HostRectOf(client.marginsAdded(m)), over, a, b, work);
        return QRectOf(r).marginsRemoved(m);
    };

    // A larger zoom keeps the window maximized, with its normal place scaled.
    frame->OnCommand(HostCmd::kZoom1 + 2);
    EXPECT_TRUE(frame->isMaximized());
    const QRect atThree = frame->NormalPosition();
    EXPECT_EQ(atThree, scaled(normal, 3, 2));
    EXPECT_NE(atThree, normal);

    // A smaller one brings the window back there, scaled again.
    frame->OnCommand(HostCmd::kZoom1);
    QApplication::processEvents();
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->geometry(), scaled(atThree, 1, 3));
}

TEST_F(ResizableWindowTest, TheScaledNormalPlaceOfAMaximizedWindowIsStored) {
    QRect stored;
    {
        auto frame = Open();
        frame->ShowFrame();
        frame->setGeometry(40, 60, 400, 650);
        frame->showMaximized();
        QApplication::processEvents();
        ASSERT_TRUE(frame->isMaximized());
        const QRect before = frame->NormalPosition();
        frame->OnCommand(HostCmd::kZoom1 + 3);
        // Kept at the frame's corner.
        stored = frame->NormalPosition().translated(frame->frameGeometry().topLeft() -
                                                    frame->geometry().topLeft());
        EXPECT_NE(stored, before);
    }
    EXPECT_EQ(Setting("Resizing", "Placement.showCmd"), 3);
    EXPECT_EQ(Setting("Resizing", "Placement.position.left"), stored.left());
    EXPECT_EQ(Setting("Resizing", "Placement.position.top"), stored.top());
}

TEST_F(ResizableWindowTest, FloatingMenuHidesAndShowsWithItsWindow) {
    auto frame = Open();
    frame->ShowFrame();
    CFloatingMenuFrame* menu = HostGlobals().floatingMenu;
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // The handheld's window hides while the Exchange window runs.
    frame->hide();
    EXPECT_FALSE(menu->isVisible());
    frame->ShowFrame();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(HostGlobals().floatingMenu, menu);
}

TEST_F(ResizableWindowTest, FloatingMenuGoesBesideTheWindowNeverOverItsToolBar) {
    {
        // First start: no place stored, both windows would start at the corner.
        auto frame = Open();
        frame->ShowFrame();
        const CFloatingMenuFrame* menu = HostGlobals().floatingMenu;
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->frameGeometry().intersects(frame->frameGeometry()))
            << menu->frameGeometry().x() << "," << menu->frameGeometry().y();
        EXPECT_GT(menu->frameGeometry().left(), frame->frameGeometry().right());
        EXPECT_EQ(menu->frameGeometry().top(), frame->frameGeometry().top());
    }
    // A place kept over the tool bar is given up for one beside the window;
    // one elsewhere is kept.
    for (const QPoint kept : {QPoint(10, 10), QPoint(500, 400)}) {
        CSettingsRect(kWindowSettingsFile, "FloatingMenu", "menuPlacement.position", {})
            .Set({kept.x(), kept.y(), kept.x() + 320, kept.y() + 20});
        auto frame = Open();
        frame->ShowFrame();
        const CFloatingMenuFrame* menu = HostGlobals().floatingMenu;
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->frameGeometry().intersects(frame->frameGeometry()));
        if (kept.x() == 500) EXPECT_EQ(menu->frameGeometry().topLeft(), kept);
    }
}

TEST_F(ResizableWindowTest, FloatingMenuForwardsWhileTheHandheldTakesInput) {
    EXPECT_FALSE(HostForwardSysCommand(HostSysCommand::kKeyMenu));
    auto frame = Open();
    frame->ShowFrame();
    CFloatingMenuFrame* menu = HostGlobals().floatingMenu;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parentWidget(), frame.get());
    EXPECT_EQ(menu->MenuBar()->actions().size(), 6);
    EXPECT_FALSE(menu->OnCommand(HostCmd::kZoom1));
    EXPECT_EQ(frame->View()->Zoom(), 2);
    HostBridgeGlobals().handheldActive = 1;
    EXPECT_TRUE(menu->OnCommand(HostCmd::kZoom1));
    EXPECT_EQ(frame->View()->Zoom(), 1);
    EXPECT_TRUE(HostForwardSysCommand(HostSysCommand::kKeyMenu));
    menu->setGeometry(33, 44, 320, menu->height());
    const QPoint corner = menu->frameGeometry().topLeft();
    frame.reset();
    EXPECT_EQ(HostGlobals().floatingMenu, nullptr);
    EXPECT_EQ(Setting("FloatingMenu", "menuPlacement.position.left"), corner.x());
    EXPECT_EQ(Setting("FloatingMenu", "menuPlacement.position.top"), corner.y());
    frame = Open();
    frame->ShowFrame();
    EXPECT_EQ(HostGlobals().floatingMenu->geometry().topLeft(), QPoint(33, 44));
}

TEST_F(ResizableWindowTest, PopupKeypad) {
    auto frame = Open();
    HostBridgeGlobals().handheldActive = 1;
    CPopupKeypadFrame* keypad = HostGetPopupKeypad(GuiRect(0, 143, 160, 240));
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(HostGetPopupKeypad(GuiRect(0, 0, 9, 9)), keypad);
    EXPECT_EQ(keypad->size(), QSize(326, 200));
    EXPECT_EQ(keypad->windowTitle(), "Keyboard");
    EXPECT_EQ(keypad->parentWidget(), frame.get());
    EXPECT_FALSE(HostPopupKeypadVisible());
    keypad->ShowKeypad();
    EXPECT_TRUE(keypad->isVisible());
    EXPECT_TRUE(HostPopupKeypadVisible());
    // Closing it is the Keyboard command: the handheld toggles its keyboard.
    Drain();
    keypad->close();
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, GuiMsg::kSoftKeyboardCommand);
    EXPECT_TRUE(frame->ToolBar()->actions().back()->isChecked());
    keypad->HideKeypad();
    EXPECT_FALSE(keypad->isVisible());
    frame->OnCommand(HostCmd::kSoftKeyboard);
    EXPECT_FALSE(frame->ToolBar()->actions().back()->isChecked());
    keypad->move(120, 90);
    frame.reset();
    EXPECT_EQ(HostGlobals().popupKeypad, nullptr);
    EXPECT_EQ(Setting("Popup", "PopupKeyboardX"), 120);
    EXPECT_EQ(HostGetPopupKeypad(GuiRect(0, 143, 160, 240))->pos(), QPoint(120, 90));
    delete HostGlobals().popupKeypad;
}

}  // namespace
}  // namespace tl
