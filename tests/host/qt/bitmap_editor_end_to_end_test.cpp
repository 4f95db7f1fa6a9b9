// The bitmap editor through the real program: opened from the icon menu, a
// line and a rectangle placed with pen taps and pen drags on the LCD view,
// the rectangle taken back with the backspace key (Undo/Redo) and brought
// back with a second press, and the picture saved through the handheld's file
// dialog as a picture variable. The
// session checks after every event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <string>

#include "apps/system/bitmap/bmp_canvas.h"
#include "apps/system/bitmap/bmp_commands.h"
#include "apps/system/bitmap/bmp_editor_window.h"
#include "apps/system/bitmap/bmp_options.h"
#include "apps/system/bitmap/bmp_tool.h"
#include "gui/gui_clipboard_picture.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_text_box.h"
#include "base/mcs_vars.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_title_bar.h"
#include "base/var_stream.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "gui/gui_edit_line_ex.h"
#include "os/dialogs/filedialog/os_file_dialog.h"
#include "os/os_application.h"
#include "os/os_launcher.h"

namespace tl {
namespace {

class BitmapEditorEndToEnd : public test::HandheldSession {
protected:
    static BmpEditorWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<BmpEditorWindow*>(app->MainWindow()) : nullptr;
    }
    static bool Ink(int x, int y) {
        const GuiBitmap* b = Window()->Picture().Bitmap();
        return (b->data[y * ((b->width + 7) / 8) + x / 8] & (0x80 >> (x % 8))) != 0;
    }
    QPoint At(int x, int y) {
        const GuiRect f = Window()->Canvas()->Frame();
        return ViewPoint(*View(), f.left + x, f.top + y);
    }
    void TapPicture(int x, int y) {
        Then([this, x, y] { QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, At(x, y)); });
    }
    // Press, move and release, one event a step.
    void DragPicture(int x0, int y0, int x1, int y1) {
        Then([this, x0, y0] { QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, At(x0, y0)); });
        Then([this, x1, y1] { QTest::mouseMove(View(), At(x1, y1)); });
        Then([this, x1, y1] { QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, At(x1, y1)); });
    }
    static OsFileDialog* FileDialog() {
        for (GuiObject* o = GuiGetPresentationManager()->FirstChild(); o; o = o->NextSibling())
            if (auto* d = dynamic_cast<OsFileDialog*>(o); d && d->IsShown()) return d;
        return nullptr;
    }
    static GuiMessageWindow* Box() {
        for (GuiObject* o = GuiGetPresentationManager()->FirstChild(); o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown()) return static_cast<GuiMessageWindow*>(o);
        return nullptr;
    }
    static std::string BoxText() {
        const GuiMessageWindow* box = Box();
        if (!box) return "";
        const GuiTextBox* text = box->MessageBox();
        return text && text->Text() ? text->Text() : box->ShortText() ? box->ShortText() : "";
    }
    // The button of the topmost window (the first child) that has one.
    static GuiObject* TopButton(std::uint16_t id) {
        for (GuiObject* o = GuiGetPresentationManager()->FirstChild(); o; o = o->NextSibling())
            if (o->IsShown())
                if (GuiObject* button = o->Find(id, true)) return button;
        return nullptr;
    }
    // A button of the open file dialog, tapped on the LCD view.
    void TapDialogButton(std::uint16_t id) {
        Then([this, id] {
            ASSERT_NE(FileDialog(), nullptr);
            GuiObject* button = FileDialog()->Find(id, true);
            ASSERT_NE(button, nullptr);
            const GuiRect& f = button->Frame();
            QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier,
                              ViewPoint(*View(), (f.left + f.right) / 2, (f.top + f.bottom) / 2));
        });
    }
    // The command as its menu item sends it.
    void Choose(std::uint16_t command) {
        Then([command] {
            GuiMessage m;
            m.type = GuiSignalType(command, 8);
            m.target = Window();
            GuiGetMessageQueue()->Push(m);
        });
    }
};

TEST_F(BitmapEditorEndToEnd, DrawsALineAndARectangleUndoesAndSaves) {
    // The picture editor is the thirteenth icon: seven rows down the first column.
    Key(Qt::Key_Right);
    for (int i = 0; i < 6; ++i) Key(Qt::Key_Down);
    Click(HostCmd::kExe);
    Then([] {
        EXPECT_EQ(OsCurrentAppNumber(), OsApp::kPicture);
        ASSERT_NE(Window(), nullptr);
        EXPECT_FALSE(Window()->NamedMode());
        const GuiPicture& p = Window()->Picture();
        EXPECT_EQ(Window()->TitleText(),
                  "<untitled> " + std::to_string(p.Width()) + "x" + std::to_string(p.Height()));
    });
    ExpectScreen("bitmap_editor_open");
    Choose(BmpCmd::kLine);
    Then([] { EXPECT_EQ(Window()->Canvas()->CurrentToolId(), BmpCmd::kLine); });
    TapPicture(10, 10);
    Then([] { EXPECT_EQ(Window()->Canvas()->CurrentTool()->PointCount(), 1); });
    TapPicture(60, 40);
    Choose(BmpCmd::kRectangle);  // the line is committed
    TapPicture(20, 50);  // the start
    DragPicture(70, 80, 80, 90);  // the end, placed and dragged
    Choose(BmpCmd::kPencil);  // the rectangle is committed
    Then([] {
        EXPECT_TRUE(Ink(10, 10));
        EXPECT_TRUE(Ink(60, 40));
        EXPECT_TRUE(Ink(20, 50));
        EXPECT_TRUE(Ink(80, 70));
        EXPECT_FALSE(Ink(50, 70));  // white inside
    });
    ExpectScreen("bitmap_line_and_rectangle");
    Click(HostCmd::kBackspace);
    Then([] {
        EXPECT_FALSE(Ink(20, 50));
        EXPECT_TRUE(Ink(10, 10));
    });
    ExpectScreen("bitmap_rectangle_undone");
    Click(HostCmd::kBackspace);
    Then([] { EXPECT_TRUE(Ink(20, 50)); });
    // Save through the handheld's file dialog: a name typed, then Save.
    Choose(BmpCmd::kSave);
    Then([] {
        ASSERT_NE(FileDialog(), nullptr);
        auto* title = static_cast<GuiTitleBar*>(FileDialog()->TitleBar());
        ASSERT_NE(title, nullptr);
        EXPECT_STREQ(title->Title().Text(), "Picture");
    });
    ExpectScreen("bitmap_save_dialog");
    Type("drawing");
    Then([] { EXPECT_STREQ(FileDialog()->NameField()->Text(), "drawing"); });
    Then([this] {
        GuiObject* save = FileDialog()->Find(GuiButtonId::kYes, true);
        ASSERT_NE(save, nullptr);
        const GuiRect& f = save->Frame();
        QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier,
                          ViewPoint(*View(), (f.left + f.right) / 2, (f.top + f.bottom) / 2));
    });
    Then([] {
        EXPECT_EQ(FileDialog(), nullptr);
        EXPECT_EQ(Window()->TitleText().substr(0, 13), "main:drawing ");
        GuiPicture saved;
        VarInStream in("drawing", "main", kBmpPictureType);
        saved.Load(in);
        in.Close();
        ASSERT_NE(saved.Bitmap(), nullptr);
        EXPECT_EQ(saved.Width(), Window()->Picture().Width());
        EXPECT_EQ(0, std::memcmp(saved.Bitmap()->data, Window()->Picture().Bitmap()->data,
                                 Window()->Picture().Size()));
    });
    ASSERT_TRUE(Run());
}

// Copy with the pencil current selects the whole picture and copies it; a copy
// while a modal object is open leaves the clipboard as it was; Paste places
// the picture at the canvas's visible top-left corner as a floating selection.
TEST_F(BitmapEditorEndToEnd, CopiesThePictureAndPastesItBack) {
    StartIn(OsApp::kPicture);
    Choose(BmpCmd::kPencil);
    TapPicture(30, 40);
    Then([] {
        ASSERT_TRUE(Ink(30, 40));
    });
    Choose(BmpCmd::kCopy);
    Then([] {
        EXPECT_EQ(Window()->Canvas()->CurrentToolId(), BmpCmd::kSelect);
        OsClipData* clip = OsCurrentApplication()->GetClipboard();
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->IsKind(GuiClipboardPicture::kKind));
        GuiPushModal(Window()->Canvas());
    });
    Then([] {
        OsClipData* before = OsCurrentApplication()->GetClipboard();
        Window()->Copy();
        EXPECT_EQ(OsCurrentApplication()->GetClipboard(), before);
        GuiPopModal(Window()->Canvas());
    });
    Choose(BmpCmd::kClearAll);
    ExpectScreen("bitmap_clear_all_question");
    Click(HostCmd::kExe);  // OK
    Then([] {
        EXPECT_FALSE(Ink(30, 40));
        Window()->Canvas()->SelectTool(BmpCmd::kPencil);
    });
    Choose(BmpCmd::kPaste);
    Then([] {
        GuiPlacedPicture* floating = Window()->Canvas()->FloatingPicture();
        ASSERT_NE(floating, nullptr);
        EXPECT_EQ(floating->Rect().left, 0);
        EXPECT_EQ(floating->Rect().top, 0);
        Window()->Canvas()->FinishTool();
        EXPECT_TRUE(Ink(30, 40));
    });
    ExpectScreen("bitmap_pasted");
    ASSERT_TRUE(Run());
}

// Names that are command words ("cross", "line") or break the name rules are
// refused by the file dialog with the message of their fault, the dialog
// stays open and nothing is stored; an ordinary name saves.
TEST_F(BitmapEditorEndToEnd, SavingUnderAReservedOrInvalidNameSaysWhy) {
    StartIn(OsApp::kPicture);
    Choose(BmpCmd::kLine);
    TapPicture(10, 10);
    TapPicture(60, 40);
    Choose(BmpCmd::kPencil);  // the line is committed
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case c : {Case{"cross", "Reserved Name or System Variable"},
                         Case{"line", "Reserved Name or System Variable"}, Case{"1house", "Invalid Name"}}) {
        Choose(BmpCmd::kSave);
        Type(c.name);
        TapDialogButton(GuiButtonId::kYes);
        Then([c] {
            ASSERT_NE(Box(), nullptr) << c.name;
            EXPECT_EQ(BoxText(), c.message) << c.name;
        });
        if (std::string(c.name) == "cross") ExpectScreen("bitmap_save_reserved_name");
        Click(HostCmd::kExe);  // OK
        Then([c] {
            EXPECT_EQ(Box(), nullptr);
            EXPECT_NE(FileDialog(), nullptr) << "the dialog stays open";
            EXPECT_NE(McsFindVar("main", c.name, nullptr, nullptr, nullptr, nullptr), 0) << c.name;
        });
        TapDialogButton(GuiButtonId::kCancel);
    }
    Choose(BmpCmd::kSave);
    Type("house");
    TapDialogButton(GuiButtonId::kYes);
    Then([] {
        EXPECT_EQ(Box(), nullptr);
        EXPECT_EQ(FileDialog(), nullptr);
        EXPECT_EQ(Window()->TitleText().substr(0, 11), "main:house ");
        GuiPicture saved;
        ASSERT_TRUE(GuiPictureFromVariable(saved, "house", "main"));
        EXPECT_EQ(saved.Width(), Window()->Picture().Width());
        EXPECT_TRUE(Ink(10, 10));
        EXPECT_EQ(0, std::memcmp(saved.Bitmap()->data, Window()->Picture().Bitmap()->data,
                                 Window()->Picture().Size()));
    });
    ASSERT_TRUE(Run());
}

// The fill group beside the shape tools follows the current tool from the
// start: hidden for the pencil, shown whole for a rectangle, and neither lost
// nor brought back by Save, New or Open; New makes the pencil current.
TEST_F(BitmapEditorEndToEnd, TheFillGroupFollowsTheToolThroughSaveNewAndOpen) {
    const auto fillShown = [this](bool shown, const char* when) {
        Then([shown, when] {
            ASSERT_NE(Window()->FillButton(), nullptr);
            EXPECT_EQ(Window()->FillButton()->IsShown(), shown) << when;
        });
    };
    StartIn(OsApp::kPicture);
    fillShown(false, "opened with the pencil");
    ExpectScreen("bitmap_editor_open");
    Choose(BmpCmd::kRectangle);
    fillShown(true, "the rectangle");
    ExpectScreen("bitmap_fill_group_rectangle");
    TapPicture(20, 20);  // the start
    DragPicture(50, 40, 60, 50);  // the end, placed and dragged
    Choose(BmpCmd::kSave);
    Type("frame");
    TapDialogButton(GuiButtonId::kYes);
    fillShown(true, "after Save");
    ExpectScreen("bitmap_fill_group_saved");
    Choose(BmpCmd::kNew);
    Click(HostCmd::kExe);  // "Are you sure?": OK
    TapOn([] { return TopButton(GuiButtonId::kOk); });  // the size as proposed
    Then([] { EXPECT_EQ(Window()->Canvas()->CurrentToolId(), BmpCmd::kPencil); });
    fillShown(false, "after New");
    ExpectScreen("bitmap_fill_group_new");
    Choose(BmpCmd::kCircle);
    fillShown(true, "the circle");
    Choose(BmpCmd::kOpen);
    Type("frame");
    TapDialogButton(GuiButtonId::kOk);
    Click(HostCmd::kExe);  // "Are you sure?": OK
    Then([] {
        EXPECT_EQ(Window()->TitleText().substr(0, 11), "main:frame ");
        EXPECT_TRUE(Ink(20, 20));
    });
    fillShown(true, "after Open");
    ExpectScreen("bitmap_fill_group_opened");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
