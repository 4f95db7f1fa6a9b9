// The editor window's commands: tools from the menu and the palette, the
// fill table of the tool, the floating palette and its option, named mode.
#include <gtest/gtest.h>

#include "apps/system/bitmap/bmp_editor_window.h"
#include "apps/system/bitmap/bmp_resize_dialog.h"
#include "bmp_fixture.h"
#include "base/var_stream.h"
#include "gui/gui_icon_picker.h"

namespace tl {
namespace {

using test::BmpCanvasFixture;
using namespace BmpCmd;

class BmpWindowTest : public BmpCanvasFixture {
protected:
    BmpWindowTest() {
        editor = new BmpEditorWindow(GuiRect(0, 0, 159, 239), nullptr, 1);
        pm->Add(editor, false);
        editor->AddStatus(GuiStatus::kShown);
    }
    ~BmpWindowTest() override {
        pm->Remove(editor, false);
        delete editor;
    }
    // A command as its menu item or button sends it, with a data word.
    void Send(std::uint16_t command, std::uint32_t data = 0, unsigned n = 8) {
        GuiMessage m;
        m.type = std::uint16_t(GuiMsg::kFirstSignal + 16 * command + n);
        m.target = editor;
        m.SetWord0(data);
        editor->Message(m);
    }
    BmpEditorWindow* editor = nullptr;
};

TEST_F(BmpWindowTest, ToolsComeFromTheMenuTheShapeButtonAndThePalette) {
    Send(kEllipse);
    EXPECT_EQ(editor->Canvas()->CurrentToolId(), kEllipse);
    Send(kShapeButton, kSquare);
    EXPECT_EQ(editor->Canvas()->CurrentToolId(), kSquare);
    Send(kToolButton, kZoomIn);
    EXPECT_EQ(editor->Canvas()->Factor(), 2);
    EXPECT_EQ(editor->Canvas()->CurrentToolId(), kSquare);
    Send(2269, 2269);
    EXPECT_EQ(editor->Canvas()->PenWidth(), 3);
    Send(kWhite, kWhite);
    EXPECT_EQ(editor->Canvas()->PenColour(), 0);
}

TEST_F(BmpWindowTest, TheEllipseTakesTheShortFillTable) {
    Send(kRectangle);
    Send(kFill, 2279);
    EXPECT_EQ(editor->Canvas()->FillCommand(), 2279);
    Send(kEllipse);
    EXPECT_EQ(editor->Canvas()->FillCommand(), 2275);
    Send(kFill, 2284);
    Send(kCircle);
    EXPECT_EQ(editor->Canvas()->FillCommand(), 2284);  // in the short table: kept
}

TEST_F(BmpWindowTest, FloatingToolbarOptionShowsThePaletteAndClosingItClearsIt) {
    EXPECT_FALSE(editor->PaletteShown());
    Send(kFloatingToolbar, 0, 9);  // the check set
    EXPECT_TRUE(editor->PaletteShown());
    EXPECT_EQ(editor->Options().floatingToolbar, 1);
    EXPECT_EQ(editor->Palette()->Selected(), editor->Palette()->LastIndex() - 10);  // the pencil
    GuiMessage closed;
    closed.type = GuiMsg::kPickerClosed;
    closed.target = editor;
    editor->Message(closed);
    EXPECT_FALSE(editor->PaletteShown());
    EXPECT_EQ(editor->Options().floatingToolbar, 0);
    // With the soft keyboard shown it stays hidden whatever the option.
    Send(kFloatingToolbar, 0, 9);
    GuiMessage keyboard;
    keyboard.type = OsMsg::kKeyboardState;
    keyboard.target = editor;
    keyboard.data = 1;
    editor->Message(keyboard);
    EXPECT_FALSE(editor->PaletteShown());
}

TEST_F(BmpWindowTest, DrawOpaqueCheckSetsTheCanvasMode) {
    Send(kDrawOpaque, 0, 10);
    EXPECT_EQ(editor->Canvas()->CanvasMode(), 4);
    EXPECT_EQ(editor->Options().drawOpaque, 0);
    Send(kDrawOpaque, 0, 9);
    EXPECT_EQ(editor->Canvas()->CanvasMode(), 0);
}

TEST_F(BmpWindowTest, NamedModeEditsItsOwnVariableWithTheSelectionTool) {
    auto* named = new BmpEditorWindow(GuiRect(0, 0, 159, 239), nullptr, "main", "pic", 0);
    EXPECT_TRUE(named->NamedMode());
    EXPECT_EQ(named->Canvas()->CurrentToolId(), kSelect);
    named->Picture().Bitmap()->data[0] = 0xAA;
    EXPECT_EQ(named->Save(), 0);
    EXPECT_EQ(named->TitleText().substr(0, 1), " ");  // no name in the title
    delete named;
    GuiPicture stored;
    VarInStream in("pic", "main", 77);
    stored.Load(in);
    in.Close();
    ASSERT_NE(stored.Bitmap(), nullptr);
    EXPECT_EQ(stored.Bitmap()->data[0], 0xAA);
}

TEST_F(BmpWindowTest, ResizeKeepsTheTopLeftAndUndoes) {
    GuiPicture& p = editor->Picture();
    ASSERT_TRUE(p.Allocate(20, 10));
    p.Bitmap()->data[0] = 0x80;                 // (0, 0)
    p.Bitmap()->data[3 * 3 + 2] = 0x08;         // (20 - 1, 3): cut off when narrower
    static int width, height;
    width = 12;
    height = 30;
    BmpAskSizeHook() = [](int titleId, int& w, int& h) {
        EXPECT_EQ(titleId, 1693);
        EXPECT_EQ(w, 20);
        EXPECT_EQ(h, 10);
        w = width;
        h = height;
        return true;
    };
    Send(kResize);
    EXPECT_EQ(p.Width(), 12);
    EXPECT_EQ(p.Height(), 30);
    EXPECT_EQ(p.Bitmap()->data[0], 0x80);
    EXPECT_EQ(editor->TitleText(), "<untitled> 12x30");
    EXPECT_EQ(editor->Canvas()->Frame().Width(), 12);
    editor->Canvas()->UndoRecord()->Run();
    EXPECT_EQ(p.Width(), 20);
    EXPECT_EQ(p.Bitmap()->data[3 * 3 + 2], 0x08);
}

}  // namespace
}  // namespace tl
