// Text and files dropped on the LCD views, and the handheld's text dragged
// out of them: the text conversions both ways, the drag-out margin, the
// files a view takes and the pen's end when the view loses the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <fstream>

#include "base/gui_point.h"
#include "base/host_bridge.h"
#include "base/mcs_store.h"
#include "base/os_clip_data.h"
#include "frames_fixture.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_scroll_bar.h"
#include "documents/host_state.h"
#include "host/qt/bitmap_import_wizard.h"
#include "host/qt/calculator_window.h"
#include "host/qt/host_startup.h"
#include "host/qt/host_text_bridge.h"
#include "host/qt/lcd_drop.h"

namespace tl {
namespace {

std::string Ch(std::uint16_t code) {
    return std::string{char(code >> 8), char(code & 0xFF)};
}

TEST(HostTextBridge, DraggedOutTextBecomesLinesAndTabs) {
    struct Case {
        std::string handheld, pc;
    } cases[] = {
        {"[[1,2][3,4][5,6]]", "1\t2\n3\t4\n5\t6"},
        {"[[a,b]]", "a\tb"},
        {"1.5" + Ch(0xEE03) + "-3", "1.5E-3"},
        // Commas and brackets of other texts stay.
        {"f(1,2)+[3]", "f(1,2)+[3]"},
        {"x" + Ch(0xEE12) + "y", "x" + Ch(0xEE12) + "y"},
        // An unfinished two-byte character at the end is dropped.
        {"ab\xEE", "ab"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HostDragOutText(c.handheld), c.pc) << c.handheld;
}

TEST(HostTextBridge, DroppedUnicodeBecomesHandheldText) {
    HostRegisterTextConverters();
    EXPECT_EQ(HostUnicodeToHandheldText(u"a\u2264b"), "a" + Ch(0xEE12) + "b");
    // Every LF goes: CR LF is the handheld's line end, a lone LF vanishes.
    EXPECT_EQ(HostUnicodeToHandheldText(u"a\r\nb\nc"), "a\rbc");
    EXPECT_EQ(HostHandheldTextToUnicode("1\t2\n" + Ch(0xEE12)), u"1\t2\n\u2264");
}

TEST(HostTextBridge, TooLongDroppedTextIsCutAtAWholeCharacter) {
    HostRegisterTextConverters();
    const int max = MbString::kMaxBytes;
    // The two-byte character would end one byte past the limit.
    std::u16string text(std::size_t(max - 1), u'x');
    text += u"\u2264z";
    const std::string cut = HostUnicodeToHandheldText(text);
    EXPECT_EQ(cut, std::string(std::size_t(max - 1), 'x'));
    std::u16string fits(std::size_t(max - 2), u'x');
    fits += u"\u2264";
    EXPECT_EQ(HostUnicodeToHandheldText(fits).size(), std::size_t(max));
}

// The focus object of the drag-out tests: holds a selection it hands over
// when asked, and records what it is told.
class SelectionHolder : public GuiObject {
public:
    SelectionHolder() : GuiObject(GuiRect(0, 0, 159, 239), 0, 0) {}
    uint16_t Message(GuiMessage& m) override {
        received.push_back(m.type);
        if (m.type == GuiMsg::kDraggedClip && !selection.empty() && answersRequest) {
            auto* slot = static_cast<std::unique_ptr<OsClipData>*>(m.Pointer0());
            *slot = std::make_unique<OsClipText>(selection.c_str());
            return 0;
        }
        // Without the request: the selection is copied to the clipboard.
        if (m.type == GuiMsg::kCopy) {
            GuiGetPresentationManager()->SetClipboardText(selection.c_str());
            return 0;
        }
        return GuiObject::Message(m);
    }
    std::string selection;
    bool answersRequest = true;
    std::vector<uint16_t> received;
};

class LcdDropTest : public test::FramesFixture {
protected:
    LcdDropTest() : pm(GuiRect(0, 0, 159, 239)) {
        HostGlobals().workAreas = {{0, 0, 4096, 4096}};
        HostBridgeGlobals().handheldActive = 1;
        HostRegisterTextConverters();
        HostSetDragRunner([this](QWidget*, QMimeData* data) {
            dragged.push_back(data->text().toStdU16String());
            delete data;
        });
        frame = std::make_unique<CQCalculatorWindow>();
        HostSetMainFrame(frame.get());
        frame->LoadHostFrame();
        frame->show();
        view = frame->View();
        Drain();
    }
    ~LcdDropTest() override {
        HostSetDragRunner(nullptr);
        frame.reset();
    }

    // A mouse event at an LCD point (a point of zoomed pixels) of the view.
    void Mouse(QEvent::Type type, QPoint viewPoint, bool held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(viewPoint), QPointF(view->mapToGlobal(viewPoint)), button,
                          held ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    struct Pen {
        std::uint16_t type;
        int x, y;
        bool operator==(const Pen&) const = default;
    };
    std::vector<Pen> Pens() {
        std::vector<Pen> out;
        for (const GuiMessage& m : Drain())
            out.push_back({m.type, GuiPackedX(m.Word0()), GuiPackedY(m.Word0())});
        return out;
    }
    // Whether the view takes a drag of the data.
    bool Accepts(const QMimeData& data) {
        QDragEnterEvent enter(view->LcdArea().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QDragLeaveEvent leave;
        QApplication::sendEvent(view, &leave);
        return enter.isAccepted();
    }
    static QMimeData* Files(const std::vector<std::string>& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const std::string& p : paths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
        data->setUrls(urls);
        return data;
    }

    GuiPresentationManager pm;
    std::unique_ptr<CQCalculatorWindow> frame;
    CQCalculatorView* view = nullptr;
    std::vector<std::u16string> dragged;
};

TEST_F(LcdDropTest, AtZoomTwoTheMarginKeepsThePenOnTheEdgeAndBeyondItTheSelectionIsDraggedOut) {
    view->SetZoom(2);
    Drain();
    SelectionHolder holder;
    holder.selection = "[[1,2][3,4][5,6]]";
    pm.Add(&holder, false);
    pm.SetKeyOwner(&holder);
    GuiSetPointerOwner(&holder);
    const QRect lcd = view->LcdArea();
    Mouse(QEvent::MouseButtonPress, lcd.topLeft() + QPoint(21, 41), true);
    // 30 pixels left and 10 below stay on the edge.
    Mouse(QEvent::MouseMove, QPoint(lcd.left() - 30, lcd.top() + 41), true);
    Mouse(QEvent::MouseMove, QPoint(lcd.left() + 21, lcd.bottom() + 10), true);
    Mouse(QEvent::MouseMove, QPoint(lcd.right() + 30, lcd.top() - 10), true);
    EXPECT_EQ(Pens(), (std::vector<Pen>{{10, 10, 20}, {9, 0, 20}, {9, 10, 239}, {9, 159, 0}}));
    EXPECT_TRUE(dragged.empty());
    // One more pixel starts the drag-out: three lines of two numbers.
    Mouse(QEvent::MouseMove, QPoint(lcd.left() - 31, lcd.top() + 41), true);
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0], u"1\t2\n3\t4\n5\t6");
    EXPECT_FALSE(HostDragOutActive());
    // The handheld's pen ends: the focus object is told, the stroke forgotten.
    EXPECT_NE(std::find(holder.received.begin(), holder.received.end(), 65), holder.received.end());
    EXPECT_EQ(pm.StrokeOwner(), nullptr);
    EXPECT_TRUE(Pens().empty());
    pm.Remove(&holder, false);
}

TEST_F(LcdDropTest, AnObjectThatOnlyCopiesIsDraggedOutThroughAClipboardOfItsOwn) {
    SelectionHolder holder;
    holder.selection = "2" + std::string("\xEE\x03") + "3";
    holder.answersRequest = false;
    pm.Add(&holder, false);
    pm.SetKeyOwner(&holder);
    pm.SetClipboardText("user");
    Mouse(QEvent::MouseButtonPress, view->LcdArea().topLeft() + QPoint(5, 5), true);
    Mouse(QEvent::MouseMove, view->LcdArea().topLeft() - QPoint(40, 40), true);
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0], u"2E3");
    MbString clip;
    pm.GetClipboardText(clip);
    EXPECT_STREQ(clip.Text(), "user");
    pm.Remove(&holder, false);
}

TEST_F(LcdDropTest, WithoutASelectionNothingIsDraggedOut) {
    Mouse(QEvent::MouseButtonPress, view->LcdArea().topLeft() + QPoint(5, 5), true);
    Mouse(QEvent::MouseMove, view->LcdArea().topLeft() - QPoint(40, 40), true);
    EXPECT_TRUE(dragged.empty());
}

TEST_F(LcdDropTest, CornerBoxAndFocusLossDuringAPress) {
    const QPoint origin = view->LcdArea().topLeft();
    Mouse(QEvent::MouseButtonPress, origin + QPoint(150, 232), true);
    Mouse(QEvent::MouseButtonRelease, origin + QPoint(150, 232), false);
    Mouse(QEvent::MouseButtonPress, origin + QPoint(148, 232), true);
    Mouse(QEvent::MouseButtonRelease, origin + QPoint(148, 232), false);
    EXPECT_EQ(Pens(),
              (std::vector<Pen>{{48, 150, 232}, {11, 150, 232}, {10, 148, 232}, {11, 148, 232}}));
    // The focus goes while the button is down: the pen ends where it was.
    Mouse(QEvent::MouseButtonPress, origin + QPoint(20, 30), true);
    Mouse(QEvent::MouseMove, origin + QPoint(40, 50), true);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(view, &out);
    EXPECT_EQ(Pens(), (std::vector<Pen>{{10, 20, 30}, {9, 40, 50}, {11, 40, 50}}));
    EXPECT_EQ(HostIsPenDown(), 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(LcdDropTest, OnlyDocumentsAndBitmapsAreTakenAndABitmapStartsTheWizard) {
    ASSERT_EQ(McsInit(), 0);
    const std::string bmp = std::string(TL_HOST_BMP_DIR) + "/mono_9x3.bmp";
    const std::string txt = dir + "/notes.txt";
    std::ofstream(txt) << "text";
    std::unique_ptr<QMimeData> text(Files({txt}));
    EXPECT_FALSE(Accepts(*text));
    // A name that names no file is passed over, like any other outside path.
    std::unique_ptr<QMimeData> missing(Files({dir + "/gone.bmp"}));
    EXPECT_FALSE(Accepts(*missing));
    std::unique_ptr<QMimeData> picture(Files({txt, bmp}));
    EXPECT_TRUE(Accepts(*picture));

    QDragEnterEvent enter(view->LcdArea().center(), Qt::CopyAction, picture.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    QDropEvent drop(QPointF(view->LcdArea().center()), Qt::CopyAction, picture.get(),
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The wizard opens once the drop has ended.
    bool wizard = false;
    QTimer::singleShot(0, [&] {
        if (auto* sheet = dynamic_cast<CBitmapImportSheet*>(QApplication::activeModalWidget())) {
            wizard = sheet->paths == std::vector<std::string>{bmp};
            sheet->reject();
        }
    });
    QCoreApplication::processEvents();
    EXPECT_TRUE(wizard);
}

TEST_F(LcdDropTest, TextWithoutARunningApplicationPostsNothingAndTheOwnDragIsRefused) {
    QMimeData text;
    text.setText("12");
    // No running application takes the text; the drag is still accepted as
    // a copy and nothing reaches the queue.
    EXPECT_TRUE(Accepts(text));
    EXPECT_TRUE(Pens().empty());
    bool refused = false;
    HostSetDragRunner([&](QWidget*, QMimeData* data) {
        refused = !Accepts(text);
        delete data;
    });
    SelectionHolder holder;
    holder.selection = "12";
    pm.Add(&holder, false);
    GuiSetPointerOwner(&holder);
    Mouse(QEvent::MouseButtonPress, view->LcdArea().topLeft() + QPoint(5, 5), true);
    Mouse(QEvent::MouseMove, view->LcdArea().topLeft() - QPoint(40, 40), true);
    EXPECT_TRUE(refused);
    pm.Remove(&holder, false);
}

TEST_F(LcdDropTest, AWheelStepScrollsTheFocusByItsBarOrByTheCursorKeys) {
    SelectionHolder focus;
    pm.Add(&focus, false);
    pm.SetKeyOwner(&focus);
    const auto wheel = [this](int delta) {
        const QPointF at(view->LcdArea().center());
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    };
    wheel(-120);
    wheel(240);
    wheel(0);
    std::vector<GuiMessage> posted = Drain();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].type, GuiMsg::kKey);
    EXPECT_EQ(posted[0].data, 607u);
    EXPECT_EQ(posted[0].target, &focus);
    EXPECT_EQ(posted[1].data, 606u);
    // With a vertical bar the bar is told, one message a step.
    GuiVScrollBar bar;
    focus.Add(&bar, false);
    wheel(-360);
    wheel(120);
    posted = Drain();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].type, 14552);
    EXPECT_EQ(posted[0].target, &bar);
    EXPECT_EQ(posted[1].type, 14536);
    focus.Remove(&bar, false);
    pm.Remove(&focus, false);
}

}  // namespace
}  // namespace tl
