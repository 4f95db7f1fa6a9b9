// The editor window's commands: tools from the menu and the palette, the
// fill table of the tool, the floating palette and its option, named mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/system/bitmap/bmp_editor_window.h"
#include "apps/system/bitmap/bmp_resize_dialog.h"
#include "bmp_fixture.h"
#include "base/var_stream.h"
#include "gui/gui_clipboard_picture.h"
#include "gui/gui_icon_picker.h"
#include "gui/gui_message_window.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "os/os_application.h"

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
    // A script step that answers the box in front with a button, keeping what
    // it asked.
    void Answer(std::uint16_t button) {
        script.Then([this, button] {
            GuiMessageWindow* box = nullptr;
            for (GuiObject* o = pm->FirstChild(); o != nullptr && box == nullptr; o = o->NextSibling())
                if (o->TypeCode() == GuiType::kMessageWindow) box = static_cast<GuiMessageWindow*>(o);
            ASSERT_NE(box, nullptr);
            asked.push_back(std::string(box->TitleBar() ? box->TitleBar()->Title().Text() : "") + ": " +
                            (box->MessageBox() ? box->MessageBox()->Text() : box->ShortText()));
            GuiObject* b = box->Find(button, true);
            ASSERT_NE(b, nullptr);
            const GuiRect& f = b->Frame();
            for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                GuiMessage m;
                m.type = type;
                m.SetWord0(GuiPackPoint(std::int16_t((f.left + f.right) / 2), std::int16_t((f.top + f.bottom) / 2)));
                GuiGetMessageQueue()->Push(m);
            }
        });
        script.Ticks(2);
    }
    int InkIn(const GuiPicture& p, const GuiRect& r) const {
        int n = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) n += Ink(p, x, y) ? 1 : 0;
        return n;
    }

    BmpEditorWindow* editor = nullptr;
    std::vector<std::string> asked;
};

TEST_F(BmpWindowTest, NewAndOpenAskAreYouSureBeforeTheyReplaceThePicture) {
    // The picture that Open finds.
    auto* named = new BmpEditorWindow(GuiRect(0, 0, 159, 239), nullptr, "main", "pic", 0);
    ASSERT_TRUE(named->Picture().Allocate(8, 4));
    named->Picture().Bitmap()->data[0] = 0xF0;
    ASSERT_EQ(named->Save(), 0);
    delete named;
    GuiPicture& p = editor->Picture();
    ASSERT_TRUE(p.Allocate(20, 10));
    p.Bitmap()->data[0] = 0x80;
    BmpAskSizeHook() = [](int titleId, int& w, int& h) {
        EXPECT_EQ(titleId, 1694);
        w = 30;
        h = 12;
        return true;
    };
    BmpFileDialogHook() = [](const std::string&, const std::string&, int mode) {
        EXPECT_EQ(mode, 0);
        return BmpFileChoice{GuiButtonId::kOk, "main", "pic"};
    };
    // Cancel keeps the picture; OK goes on.
    script.Then([this] { Send(kNew); });
    Answer(GuiButtonId::kCancel);
    script.Then([&] {
        EXPECT_EQ(p.Width(), 20);
        EXPECT_EQ(p.Bitmap()->data[0], 0x80);
        Send(kNew);
    });
    Answer(GuiButtonId::kOk);
    script.Then([&] {
        EXPECT_EQ(p.Width(), 30);
        EXPECT_EQ(p.Height(), 12);
        EXPECT_EQ(InkIn(p, GuiRect(0, 0, 29, 11)), 0) << "a blank picture";
        EXPECT_EQ(editor->Canvas()->CurrentToolId(), kPencil);
        EXPECT_EQ(editor->TitleText(), "<untitled> 30x12");
        Send(kOpen);
    });
    Answer(GuiButtonId::kCancel);
    script.Then([&] {
        EXPECT_EQ(p.Width(), 30);
        Send(kOpen);
    });
    Answer(GuiButtonId::kOk);
    script.Run(*pm);
    EXPECT_TRUE(script.UsedUp());
    EXPECT_EQ(asked, std::vector<std::string>(4, "Clear All: Are you sure?"));
    EXPECT_EQ(p.Width(), 8);
    EXPECT_EQ(p.Height(), 4);
    EXPECT_EQ(p.Bitmap()->data[0], 0xF0);
    EXPECT_EQ(editor->TitleText(), "main:pic 8x4");
    BmpAskSizeHook() = nullptr;
    BmpFileDialogHook() = nullptr;
}

TEST_F(BmpWindowTest, PasteDrawsTheClipboardsWhitePixelsOnlyWhenOpaque) {
    // An 8 x 8 ring: 28 pixels of ink around 36 white ones.
    GuiPicture ring(8, 8);
    for (int y = 0; y < 8; ++y) ring.Bitmap()->data[y * 1] = y == 0 || y == 7 ? 0xFF : 0x81;
    const struct {
        bool opaque;
        int ink;
    } cases[] = {{false, 64}, {true, 28}};
    for (const auto& c : cases) {
        OsApplication app(GuiRect(0, 0, 159, 239), 0);
        auto* pasting = new BmpEditorWindow(GuiRect(0, 0, 159, 239), &app, 1);
        // Shown without the focus, so the stand-in application keeps no
        // reference to it.
        pm->GuiObject::Add(pasting, false);
        pasting->AddStatus(GuiStatus::kShown);
        GuiPicture& p = pasting->Picture();
        ASSERT_TRUE(p.Allocate(16, 16));
        for (int y = 0; y < 8; ++y) p.Bitmap()->data[y * 2] = 0xFF;  // black under the paste
        pasting->Canvas()->SyncSize();
        app.SetClipboard(std::make_unique<GuiClipboardPicture>(ring));
        GuiMessage opaque;
        opaque.type = std::uint16_t(GuiMsg::kFirstSignal + 16 * kDrawOpaque + (c.opaque ? 9 : 10));
        opaque.target = pasting;
        pasting->Message(opaque);
        EXPECT_EQ(pasting->Canvas()->CanvasMode(), c.opaque ? 0 : 4);
        GuiMessage paste;
        paste.type = GuiMsg::kPaste;
        paste.target = pasting;
        pasting->Message(paste);
        EXPECT_EQ(pasting->Canvas()->CurrentToolId(), kSelect);
        pasting->Canvas()->FinishTool();
        EXPECT_EQ(InkIn(p, GuiRect(0, 0, 7, 7)), c.ink) << (c.opaque ? "opaque" : "transparent");
        EXPECT_EQ(InkIn(p, GuiRect(8, 0, 15, 15)), 0);
        pm->Remove(pasting, false);
        delete pasting;
    }
}

TEST_F(BmpWindowTest, ArrowKeysMoveTheScrollBarsOfALargePicture) {
    ASSERT_TRUE(editor->Picture().Allocate(400, 500));
    editor->Canvas()->SyncSize();
    auto* vertical = static_cast<GuiScrollBar*>(editor->VerticalBar());
    auto* horizontal = static_cast<GuiScrollBar*>(editor->HorizontalBar());
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    pm->MoveFocusTo(editor->Canvas());
    const GuiRect start = editor->Canvas()->Frame();
    auto key = [&](std::uint16_t code) { editor->Canvas()->OnKey(GuiEvent{GuiEventType::kKey, code, 0}); };
    key(607);
    EXPECT_GT(vertical->Range().position, 0);
    EXPECT_LT(editor->Canvas()->Frame().top, start.top) << "down shows more of the bottom";
    key(606);
    EXPECT_EQ(editor->Canvas()->Frame().top, start.top);
    key(609);
    EXPECT_GT(horizontal->Range().position, 0);
    EXPECT_LT(editor->Canvas()->Frame().left, start.left);
    key(608);
    EXPECT_EQ(editor->Canvas()->Frame(), start);
    EXPECT_EQ(editor->Canvas()->CurrentToolId(), kPencil) << "the keys draw nothing";
}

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
