// Text dropped on the LCD and the palettes' cells, through the real program:
// the text reaches Main's entry where it is dropped, a palette's text cell
// types into the focused entry, and the handheld's clipboard stays as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "apps/main/main_work_area.h"
#include "gui/gui_presentation_manager.h"
#include "handheld_session.h"
#include "documents/host_state.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_startup.h"
#include "host/qt/palette_window.h"
#include "host/qt/zoom_lcd_frame.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_application.h"

namespace tl {
namespace {

// The handheld's character that "\u2264" becomes.
const std::string kLessEqual = "\xEE\x12";

class LcdInputEndToEnd : public test::HandheldSession {
protected:
    LcdInputEndToEnd() { HostRegisterTextConverters(); }

    // Main's entry: its row that has the focus.
    static MthLineField* Entry() {
        OsApplication* app = OsCurrentApplication();
        auto* area = app ? dynamic_cast<MainWorkArea*>(app->MainWindow()) : nullptr;
        return area ? area->Row(area->FocusedRow()) : nullptr;
    }
    static std::string EntryText() {
        MthLineField* entry = Entry();
        if (!entry) return "<no entry>";
        const MbString text = entry->GetEditor()->GetText(false);
        return std::string(text.Text(), text.ByteLength());
    }
    static std::string Clipboard() {
        MbString text;
        GuiGetPresentationManager()->GetClipboardText(text);
        return std::string(text.Text(), text.ByteLength());
    }

    // The view the text is dropped on: the zoomed LCD window's once it is open.
    CLcdViewBase* DropView() {
        CZoomLcdFrame* zoomed = HostGlobals().zoomLcdFrame;
        return zoomed ? zoomed->ActiveView() : View();
    }

    // Unicode text dragged over the LCD and dropped on Main's entry.
    void DropOnEntry(const QString& text) {
        Then([this, text] {
            MthLineField* entry = Entry();
            ASSERT_NE(entry, nullptr);
            const GuiRect f = entry->Frame();
            CLcdViewBase* view = DropView();
            const QPoint at = ViewPoint(*view, f.left + 4, (f.top + f.bottom) / 2);
            QMimeData data;
            data.setText(text);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &enter);
            ASSERT_TRUE(enter.isAccepted());
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &drop);
        });
    }
    // Text dragged over the LCD that leaves it again: nothing goes in.
    void DragAcrossAndLeave(const QString& text) {
        Then([this, text] {
            CLcdViewBase* view = DropView();
            const QPoint at = ViewPoint(*view, 80, 120);
            QMimeData data;
            data.setText(text);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
            QDragLeaveEvent leave;
            QApplication::sendEvent(view, &leave);
        });
    }
    // A click on a cell of a palette the frame opens.
    void ClickPaletteCell(int palette, int group, int cell) {
        Then([this, palette, group, cell] {
            CPaletteWindow* w = HostGetPalette(palette, Frame()->Widget());
            const QPoint at = w->Def().groups[std::size_t(group)].CellRect(cell).center();
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
        });
    }

    // The entry's picture is checked right after the drop and the paste:
    // what they brought in is on the screen at once.
    void Script() {
        StartIn(1);
        DropOnEntry(QString::fromUtf16(u"a\u2264b"));
        Then([] { EXPECT_EQ(EntryText(), "a" + kLessEqual + "b"); });
        ExpectScreen("main_text_dropped");
        Type("+");
        Then([] { GuiGetPresentationManager()->SetClipboardText("kept"); });
        ClickPaletteCell(5, 1, 0);  // General Math's "sin("
        Then([] {
            EXPECT_EQ(EntryText(), "a" + kLessEqual + "b+sin(");
            EXPECT_EQ(Clipboard(), "kept");
        });
        ExpectScreen("main_palette_sin");
        Type("x");
        ClickPaletteCell(5, 7, 0);  // its backspace arrow
        Then([] { EXPECT_EQ(EntryText(), "a" + kLessEqual + "b+sin("); });
        DragAcrossAndLeave("zz");
        Then([] {
            EXPECT_EQ(EntryText(), "a" + kLessEqual + "b+sin(");
            EXPECT_EQ(HostIsPenDown(), 0);
        });
        // The entry has the focus again; its cursor followed the pen, which
        // ended at the LCD's top-left corner.
        Type("y");
        Then([] { EXPECT_EQ(EntryText(), "ya" + kLessEqual + "b+sin("); });
    }
};

TEST_F(LcdInputEndToEnd, DroppedTextAndPaletteCellsReachMainsEntry) {
    Script();
    ASSERT_TRUE(Run());
}

TEST_F(LcdInputEndToEnd, TheSameOnTheZoomedLcdWindow) {
    Then([this] { Frame()->OnCommand(HostCmd::kLcdWindow); });
    Then([] { ASSERT_NE(HostGlobals().zoomLcdFrame, nullptr); });
    Script();
    ASSERT_TRUE(Run());
}

TEST_F(LcdInputEndToEnd, TheSameInTheResizableWindow) {
    StartResizable();
    Script();
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
