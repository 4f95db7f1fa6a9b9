// The clipboard bridge through the real program: an expression typed in
// Main goes to the desktop clipboard as presentation MathML and comes back
// by Paste Special into a fresh entry line, the LCD views showing the
// handheld's frame buffer after every step.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

#include "exchange/views/xch_qt_ui.h"
#include "exchange/views/xch_tree_view.h"
#include "exchange/xch_state.h"
#include "gui/gui_presentation_manager.h"
#include "handheld_session.h"
#include "host/qt/host_clipboard.h"
#include "host/qt/host_clipboard_commands.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_exchange_hooks.h"
#include "host/qt/floating_menu.h"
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

// Puts the bytes on the desktop clipboard under the type. On a real X display
// another program owns them (xclip), as when a user copied elsewhere; on the
// offscreen platform the clipboard lives in this process.
void OfferOnClipboard(const QByteArray& bytes, const QString& type) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        auto* data = new QMimeData;
        data->setData(type, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        return;
    }
    const QString xclip = QStandardPaths::findExecutable("xclip");
    if (xclip.isEmpty()) {
        if (std::getenv("CI")) ADD_FAILURE() << "xclip is missing: run scripts/setup";
        GTEST_SKIP() << "xclip is not installed";
    }
    QProcess owner;
    owner.start(xclip, {"-selection", "clipboard", "-t", type, "-i"});
    ASSERT_TRUE(owner.waitForStarted(5000));
    owner.write(bytes);
    owner.closeWriteChannel();
    // xclip leaves a child that serves the selection and returns.
    ASSERT_TRUE(owner.waitForFinished(10000));
    // The new owner is seen once the server's notice is handled: give a
    // loaded machine time.
    for (int i = 0; i < 500 && !QGuiApplication::clipboard()->mimeData()->hasFormat(type); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(type));
}

// The Paste Special item of a menu made for the frame, triggered as a click
// on it would, after the menu asked about its items.
void TriggerPasteSpecial(QWidget* menus) {
    ASSERT_NE(menus, nullptr);
    for (QMenu* menu : menus->findChildren<QMenu*>()) emit menu->aboutToShow();
    for (QAction* action : menus->findChildren<QAction*>())
        if (action->data().toUInt() == ClipCmd::kPasteSpecial) {
            ASSERT_TRUE(action->isEnabled());
            action->trigger();
            return;
        }
    FAIL() << "no Paste Special item";
}

struct PasteCase {
    const char* name;
    int windowKind;  // 0 the handheld-shaped window's menu, 1 the resizable window's menu window
    const char* type;
    const char* bytes;
    const char* pasted;
};

class PasteSpecialEndToEnd : public ClipboardEndToEnd, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteSpecialEndToEnd, ReachesTheEntryLineFromEveryWindowKind) {
    const PasteCase& c = GetParam();
    HostGlobals().homeFolder = HostSettingsFolder() + "/Home";
    std::filesystem::create_directories(HostGlobals().homeFolder);
    HostRegisterDesktop();
    if (c.windowKind == 1) StartResizable();
    StartIn(1);
    Then([c] { OfferOnClipboard(c.bytes, c.type); });
    Then([this, c] {
        EXPECT_TRUE(HostCanPasteSpecial());
        if (c.windowKind == 1) {
            TriggerPasteSpecial(HostGlobals().floatingMenu);
        } else {
            std::unique_ptr<QMenu> menu(Frame()->LoadContextMenu());
            TriggerPasteSpecial(menu.get());
        }
    });
    Then([c] { EXPECT_EQ(FocusedText(), c.pasted); });
    Key(Qt::Key_Return);
    ASSERT_TRUE(Run());
}

constexpr const char* kMathMLSquare =
    "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><msup><mi>x</mi><mn>2</mn></msup></math>";

INSTANTIATE_TEST_SUITE_P(
    Cases, PasteSpecialEndToEnd,
    ::testing::Values(PasteCase{"TextInTheCalculatorWindow", 0, "text/plain", "12+3", "12+3"},
                      PasteCase{"TextInTheResizableWindow", 1, "text/plain", "12+3", "12+3"},
                      PasteCase{"MathMLInTheCalculatorWindow", 0, "application/mathml+xml", kMathMLSquare, "x^(2)"},
                      PasteCase{"MathMLInTheResizableWindow", 1, "application/mathml+xml", kMathMLSquare, "x^(2)"}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

// A MathML copy goes out under its registered type as well as the text.
TEST_F(ClipboardEndToEnd, MathMLCopyCarriesItsRegisteredType) {
    StartIn(1);
    Type("x^2");
    Key(Qt::Key_A, Qt::ControlModifier);
    Command(ClipCmd::kCopyContent);
    Then([] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->text().startsWith("<math")) << data->text().toStdString();
        EXPECT_EQ(QString::fromUtf8(data->data("application/mathml+xml")), data->text());
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
