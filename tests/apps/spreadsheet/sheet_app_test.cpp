// The sheet inside a running application: the error boxes a cell's status
// shows, the undo snapshot that the application keeps and its command
// 3846, and the change notice after a recalculation.
#include <string>

#include "algebra/kernel/cas_memory.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "gui/gui_button.h"
#include "gui/gui_message_window.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "os/os_app_view.h"
#include "os/os_app_fixture.h"
#include "os/os_messages.h"

namespace tl {
namespace {

std::string Str(const char* text) { return text ? text : ""; }

class SheetAppTest : public OsAppFixture {
protected:
    SheetAppTest() {
        GuiGlobals().os.delayMs = [](uint32_t) {};
        CasTextBufferOpen();
    }
    ~SheetAppTest() override { CasTextBufferClose(); }

    GuiMessageWindow* OpenBox() {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kMessageWindow) return static_cast<GuiMessageWindow*>(c);
        return nullptr;
    }
    struct Seen {
        std::string title, text;
    };
    // What the box shows while it runs, then its OK tapped.
    void RecordAndAnswer(Seen& seen) {
        script.Then([this, &seen] {
            GuiMessageWindow* box = OpenBox();
            ASSERT_NE(box, nullptr);
            if (box->TitleBar()) seen.title = Str(box->TitleBar()->Title().Text());
            if (box->MessageBox()) seen.text = Str(box->MessageBox()->Text());
            if (seen.text.empty()) seen.text = Str(box->ShortText());
            GuiObject* ok = box->Find(GuiButtonId::kOk, true);
            ASSERT_NE(ok, nullptr);
            const GuiRect& f = ok->Frame();
            for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                GuiMessage m;
                m.type = type;
                m.SetWord0(GuiPackPoint(int16_t((f.left + f.right) / 2), int16_t((f.top + f.bottom) / 2)));
                GuiGetMessageQueue()->Push(m);
            }
        });
        script.Ticks(2);
    }
};

TEST_F(SheetAppTest, CellErrorsShowInTheAlgebrasBoxOrAnErrorBox) {
    struct Case {
        int code;
        int message;  // the text the box shows
    } cases[] = {
        {2157, 2157},  // message ids: an "ERROR!" box
        {1454, 1454},
    };
    for (const Case& c : cases) {
        Seen seen;
        RecordAndAnswer(seen);
        SheetShowCellError(c.code);
        EXPECT_EQ(seen.title, Str(OsMessageText(340))) << c.code;
        EXPECT_EQ(seen.text, Str(OsMessageText(c.message))) << c.code;
        EXPECT_EQ(OpenBox(), nullptr);
    }
    // An algebra code goes to the algebra's error box, which shows its message.
    Seen algebra;
    RecordAndAnswer(algebra);
    SheetShowCellError(43);
    EXPECT_EQ(algebra.title, "ERROR!");
    EXPECT_EQ(algebra.text, "Wrong Argument Type");
    SheetShowCellError(0);  // nothing to show
    EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(SheetAppTest, TheSnapshotIsTheApplicationsUndoAndCommand3846RunsIt) {
    app->AddWindow(NewView(), false);  // the window whose command runs the record
    SheetDocument doc;
    doc.SetCellText("1", 1, 1, 2);
    ASSERT_TRUE(doc.TakeUndoSnapshot());
    EXPECT_NE(app->InputHandlerObject(), nullptr);
    doc.SetCellText("2", 1, 1, 2);
    Send(OsMsg::kActivateInputHandler);
    EXPECT_EQ(doc.CellAt(1, 1)->EditText(), "1");
    Send(OsMsg::kActivateInputHandler);
    EXPECT_EQ(doc.CellAt(1, 1)->EditText(), "2");
    // A new snapshot replaces (and deletes) the old record.
    ASSERT_TRUE(doc.TakeUndoSnapshot());
    app->SetInputHandler(nullptr);
}

}  // namespace
}  // namespace tl
