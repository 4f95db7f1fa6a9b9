// The clipboard bridge through the real program: an expression typed in
// Main goes to the desktop clipboard as presentation MathML and comes back
// by Paste Special into a fresh entry line, the LCD views showing the
// handheld's frame buffer after every step.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "exchange/views/xch_qt_ui.h"
#include "exchange/views/xch_tree_view.h"
#include "exchange/xch_state.h"
#include "gui/gui_presentation_manager.h"
#include "handheld_session.h"
#include "host/qt/host_clipboard.h"
#include "host/qt/host_clipboard_commands.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_exchange_hooks.h"
#include "host/qt/host_startup.h"
#include "host/qt/resizable_lcd_window.h"
#include "mathdisplay/mth_editor.h"

namespace tl {
namespace {

class ClipboardEndToEnd : public test::HandheldSession {
protected:
    ClipboardEndToEnd() { HostClipboardResetState(); }
    ~ClipboardEndToEnd() override {
        HostClipboardResetState();
        // What the desktop's registration filled.
        HostResetDesktop();
    }

    // The linear text of the field that has the handheld's focus.
    static std::string FocusedText() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        auto* editor = pm ? dynamic_cast<MthEditor*>(pm->GetFocusObject()) : nullptr;
        return editor ? editor->GetText(false).Text() : "(no field)";
    }
    void Command(std::uint32_t id) {
        Then([this, id] { EXPECT_TRUE(Frame()->OnCommand(id)) << id; });
    }
};

TEST_F(ClipboardEndToEnd, MathMLCopiedFromMainPastesBackIntoAFreshEntryLine) {
    StartIn(1);
    Then([] { QGuiApplication::clipboard()->clear(); });
    Type("x^2");
    Then([] { EXPECT_EQ(FocusedText(), "x^2"); });
    Key(Qt::Key_A, Qt::ControlModifier);
    Command(ClipCmd::kCopyPresentation);
    Then([] {
        const QString math = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(math.startsWith("<math")) << math.toStdString();
        EXPECT_TRUE(math.contains("x^2")) << math.toStdString();
    });
    Key(Qt::Key_Return);
    Then([] { EXPECT_EQ(FocusedText(), ""); });
    Command(ClipCmd::kPasteSpecial);
    Then([] { EXPECT_EQ(FocusedText(), "x^2"); });
    ASSERT_TRUE(Run());
}

// The whole desktop registered and the resizable window, whose soft keyboard
// stands in front of Main: Select All must still reach Main's window. Then
// the side pane on the real Exchange document, in the same run.
TEST_F(ClipboardEndToEnd, MathMLRoundTripThenTheSidePaneInTheResizableWindow) {
    HostGlobals().homeFolder = HostSettingsFolder() + "/Home";
    std::filesystem::create_directories(HostGlobals().homeFolder);
    HostRegisterDesktop();
    StartResizable();
    StartIn(1);
    Then([] { QGuiApplication::clipboard()->clear(); });
    Type("x^2");
    Key(Qt::Key_A, Qt::ControlModifier);
    Command(ClipCmd::kCopyPresentation);
    Then([] {
        const QString math = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(math.startsWith("<math")) << math.toStdString();
    });
    Key(Qt::Key_Return);
    Command(ClipCmd::kPasteSpecial);
    Then([] { EXPECT_EQ(FocusedText(), "x^2"); });
    QSize before;
    Then([&] {
        auto* frame = dynamic_cast<CQResizableLCDWindow*>(Frame());
        ASSERT_NE(frame, nullptr);
        before = frame->size();
        EXPECT_TRUE(frame->OnCommand(HostCmd::kSidePane));
    });
    Then([&] {
        auto* frame = dynamic_cast<CQResizableLCDWindow*>(Frame());
        ASSERT_TRUE(frame->SidePaneShown());
        EXPECT_EQ(frame->size(), before + QSize(161, 4));
        auto* tree = frame->SidePane()->findChild<ActiveDocumentCQXTreeView*>();
        ASSERT_NE(tree, nullptr);
        EXPECT_GT(tree->model()->rowCount(), 0);
        EXPECT_TRUE(frame->OnCommand(HostCmd::kSidePane));
    });
    Then([&] {
        auto* frame = dynamic_cast<CQResizableLCDWindow*>(Frame());
        EXPECT_FALSE(frame->SidePaneShown());
        EXPECT_EQ(frame->size(), before);
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
