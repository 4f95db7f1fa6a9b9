// The resizable window's side pane, on a fake pane view: the window grows
// around it and shrinks back exactly, the LCD view keeps its size and zoom,
// and the sizing rule counts the pane in.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include "frames_fixture.h"
#include "exchange/xch_state.h"
#include "gui/gui_message.h"
#include "documents/host_state.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_exchange_hooks.h"
#include "host/qt/host_lcd_size.h"
#include "host/qt/host_startup.h"
#include "host/qt/resizable_lcd_window.h"
#include "host/qt/tallimor_document.h"

namespace tl {
namespace {

class SidePaneTest : public test::FramesFixture {
protected:
    SidePaneTest() : document(std::make_unique<CQTallimorDocument>()) {
        HostResetExchangeHooks();
        frame = std::make_unique<CQResizableLCDWindow>();
        HostSetMainFrame(frame.get());
        frame->LoadHostFrame();
        frame->show();
        Settle();
    }
    ~SidePaneTest() override {
        frame.reset();
        document.reset();
        HostResetExchangeHooks();
    }

    // A pane view that says when it is made and when it goes.
    void FakePaneHook() {
        HostExchangeHooks hooks;
        hooks.makeSidePane = [this](QWidget* parent) -> QWidget* {
            auto* view = new QWidget(parent);
            view->setWindowTitle("Fake Tree");
            paneView = view;
            ++made;
            return view;
        };
        HostSetExchangeHooks(std::move(hooks));
    }
    static void Settle() { QCoreApplication::processEvents(); }
    HostCommandUi Ui() {
        HostCommandUi ui;
        frame->UpdateCommand(HostCmd::kSidePane, ui);
        return ui;
    }
    void Toggle() {
        EXPECT_TRUE(frame->OnCommand(HostCmd::kSidePane));
        Settle();
    }

    std::unique_ptr<CQTallimorDocument> document;
    std::unique_ptr<CQResizableLCDWindow> frame;
    QPointer<QWidget> paneView;
    int made = 0;
};

TEST_F(SidePaneTest, OpeningGrowsTheWindowAroundAPaneAndClosingShrinksItBackExactly) {
    FakePaneHook();
    const QSize before = frame->size();
    const QSize viewBefore = frame->View()->size();
    const HostSize lcdBefore = HostLcdSize();
    const HostSize overBefore = frame->FrameOverhead();
    EXPECT_FALSE(Ui().checked);
    Drain();

    Toggle();
    ASSERT_TRUE(frame->SidePaneShown());
    // The handheld never saw its LCD change size on the way.
    for (const GuiMessage& m : Drain()) EXPECT_NE(m.type, GuiMsg::kResize);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(frame->size(), before + QSize(161, 4));
    EXPECT_EQ(frame->SidePane()->width(), CQResizableLCDWindow::kSidePaneWidth);
    // The LCD view sits right of the pane, as large and as zoomed as before.
    EXPECT_EQ(frame->View()->size(), viewBefore);
    EXPECT_EQ(frame->View()->Zoom(), 2);
    EXPECT_EQ(HostLcdSize(), lcdBefore);
    EXPECT_GT(frame->View()->mapTo(frame.get(), QPoint(0, 0)).x(), frame->SidePane()->mapTo(frame.get(), QPoint(0, 0)).x());
    // The pane's caption is its view's title.
    EXPECT_EQ(frame->SidePane()->findChild<QLabel*>()->text(), "Fake Tree");
    EXPECT_EQ(frame->FrameOverhead(), (HostSize{overBefore.width + 161, overBefore.height + 4}));
    const HostRect around = frame->AddFrameOverhead({0, 0, 320, 480});
    EXPECT_EQ(Width(around), 320 + overBefore.width + 161);
    EXPECT_EQ(Height(around), 480 + overBefore.height + 4);
    const HostCommandUi open = Ui();
    EXPECT_TRUE(open.enabled);
    EXPECT_TRUE(open.checked);

    Toggle();
    EXPECT_FALSE(frame->SidePaneShown());
    for (const GuiMessage& m : Drain()) EXPECT_NE(m.type, GuiMsg::kResize);
    EXPECT_TRUE(paneView.isNull());
    EXPECT_EQ(frame->size(), before);
    EXPECT_EQ(frame->centralWidget(), frame->View());
    EXPECT_EQ(frame->View()->size(), viewBefore);
    EXPECT_EQ(frame->View()->Zoom(), 2);
    EXPECT_EQ(HostLcdSize(), lcdBefore);
    EXPECT_EQ(frame->FrameOverhead(), overBefore);
    EXPECT_FALSE(Ui().checked);

    // And again: the pane is made anew each time.
    Toggle();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(frame->size(), before + QSize(161, 4));
}

TEST_F(SidePaneTest, TheSizingRuleKeepsRoomForThePane) {
    FakePaneHook();
    Toggle();
    // A drag far below the smallest size stops at 160 x 240 LCD pixels
    // beside the pane.
    const HostSize over = frame->FrameOverhead();
    const HostRect r = frame->ApplySizing(HostSizingEdge::kBottomRight, {100, 100, 110, 110});
    EXPECT_EQ(Width(r), 2 * 160 + over.width);
    EXPECT_EQ(Height(r), 2 * 240 + over.height);
    EXPECT_EQ(frame->PaneText(2), "160x240");
}

TEST_F(SidePaneTest, ClosingTheWindowClosesThePane) {
    FakePaneHook();
    const QSize before = frame->size();
    Toggle();
    QCloseEvent close;
    QCoreApplication::sendEvent(frame.get(), &close);
    Settle();
    EXPECT_FALSE(frame->SidePaneShown());
    EXPECT_EQ(frame->size(), before);
}

TEST_F(SidePaneTest, WithoutTheExchangeTheCommandIsGreyedAndDoesNothing) {
    const QSize before = frame->size();
    const HostCommandUi ui = Ui();
    EXPECT_TRUE(ui.handled);
    EXPECT_FALSE(ui.enabled);
    EXPECT_EQ(ui.text, "Side &Pane (not available)");
    Toggle();
    EXPECT_FALSE(frame->SidePaneShown());
    EXPECT_EQ(frame->size(), before);
}

TEST_F(SidePaneTest, StartUpFillsTheHooksFromTheExchangeLibrary) {
    HostRegisterDesktop();
    EXPECT_TRUE(HostExchangeHooksOf().makeSidePane);
    EXPECT_TRUE(HostExchangeHooksOf().makeTransferSession);
    EXPECT_TRUE(Ui().enabled);
    HostResetDesktop();
}

}  // namespace
}  // namespace tl
