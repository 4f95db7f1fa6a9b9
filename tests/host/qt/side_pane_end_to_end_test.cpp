// The side pane through the real program: the resizable window opens it on
// the real Exchange document beside the running handheld and closes it
// again, the LCD view showing the handheld's frame buffer after every step.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

#include "exchange/views/xch_qt_ui.h"
#include "exchange/views/xch_tree_view.h"
#include "exchange/xch_state.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_exchange_hooks.h"
#include "host/qt/host_lcd_size.h"
#include "host/qt/host_startup.h"
#include "host/qt/resizable_lcd_window.h"

namespace tl::test {
namespace {

class SidePaneEndToEnd : public HandheldSession {
protected:
    ~SidePaneEndToEnd() override {
        HostResetDesktop();
    }
};

TEST_F(SidePaneEndToEnd, OpensOnTheRunningHandheldAndClosesAgain) {
    HostGlobals().homeFolder = HostSettingsFolder() + "/Home";
    std::filesystem::create_directories(HostGlobals().homeFolder);
    HostRegisterDesktop();
    StartResizable();
    StartIn(1);
    QSize before;
    HostSize lcd;
    QPointer<ActiveDocumentCQXTreeView> tree;
    Type("1+2");
    Key(Qt::Key_Return);
    Then([&] {
        auto* frame = dynamic_cast<CQResizableLCDWindow*>(Frame());
        ASSERT_NE(frame, nullptr);
        before = frame->size();
        lcd = HostLcdSize();
        HostCommandUi ui;
        frame->UpdateCommand(HostCmd::kSidePane, ui);
        EXPECT_TRUE(ui.enabled);
        EXPECT_TRUE(frame->OnCommand(HostCmd::kSidePane));
    });
    Then([&] {
        auto* frame = dynamic_cast<CQResizableLCDWindow*>(Frame());
        ASSERT_TRUE(frame->SidePaneShown());
        EXPECT_EQ(frame->size(), before + QSize(161, 4));
        EXPECT_EQ(HostLcdSize(), lcd);
        tree = frame->SidePane()->findChild<ActiveDocumentCQXTreeView*>();
        ASSERT_FALSE(tree.isNull());
        EXPECT_EQ(frame->SidePane()->findChild<QLabel*>()->text(), "Active Document");
        // The running handheld is the tree's root, with its storage areas.
        EXPECT_GT(tree->model()->rowCount(), 0);
    });
    Type("3");
    Key(Qt::Key_Return);
    Then([&] {
        auto* frame = dynamic_cast<CQResizableLCDWindow*>(Frame());
        EXPECT_TRUE(frame->OnCommand(HostCmd::kSidePane));
    });
    Then([&] {
        auto* frame = dynamic_cast<CQResizableLCDWindow*>(Frame());
        EXPECT_FALSE(frame->SidePaneShown());
        EXPECT_TRUE(tree.isNull());
        EXPECT_EQ(frame->size(), before);
        EXPECT_EQ(HostLcdSize(), lcd);
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl::test
