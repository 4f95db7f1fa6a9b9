// Ctrl+M in a notebook window: the first bracket or line field takes the
// focus, and gets signal 8 when its flags ask for it.
#include "host/qt/math_field_focus.h"

#include <gtest/gtest.h>

#include <map>

#include "desktop_fixture.h"
#include "gui/gui_object.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "documents/host_state.h"
#include "host/qt/host_commands.h"

namespace tl {
namespace {

class Field final : public GuiObject {
public:
    Field(uint16_t id, uint16_t status) : GuiObject(GuiRect(0, 0, 50, 10), id, 0) {
        type_ = kNotebookFieldType;
        RemoveStatus(GuiStatus::kCanFocus);
        AddStatus(status);
    }
};

class FakeNotebook final : public HostNotebookPort {
public:
    bool IsNotebookWindow(GuiObject* w) override { return w == window; }
    GuiObject* RowContainer(GuiObject*) override { return rows; }
    char FieldKind(GuiObject* f) override { return kinds[f]; }
    bool FieldWantsSignal(GuiObject* f) override { return wantsSignal[f]; }
    bool ChildFlagSet(GuiObject*) override { return childFlag; }

    GuiObject* window = nullptr;
    GuiObject* rows = nullptr;
    std::map<GuiObject*, char> kinds;
    std::map<GuiObject*, bool> wantsSignal;
    bool childFlag = true;
};

class MathFieldFocusTest : public test::DesktopFixture {
protected:
    MathFieldFocusTest() : pm(GuiRect(0, 0, 159, 239)) {
        GuiSetPresentation(&pm);
        window = new GuiObject(GuiRect(0, 0, 159, 239), 1, 0);
        rows = new GuiObject(GuiRect(0, 0, 159, 239), 2, 0);
        text = new Field(3, GuiStatus::kCanFocus);
        line = new Field(4, 0);  // passes the focus to its first child
        inner = new GuiObject(GuiRect(0, 0, 10, 10), 5, 0);
        later = new Field(6, GuiStatus::kCanFocus);
        line->AddToEnd(inner, false);
        rows->AddToEnd(text, false);
        rows->AddToEnd(line, false);
        rows->AddToEnd(later, false);
        window->AddToEnd(rows, false);
        pm.Add(window, false);
        notebook.window = window;
        notebook.rows = rows;
        notebook.kinds = {{text, 'T'}, {line, 'R'}, {later, '['}};
        notebook.wantsSignal[line] = true;
        HostSetNotebookPort(&notebook);
        HostBridgeGlobals().handheldActive = 1;
        Drain();
    }
    ~MathFieldFocusTest() override {
        HostSetNotebookPort(nullptr);
        GuiSetPresentation(nullptr);
    }
    int Signals8() {
        int n = 0;
        for (const GuiMessage& m : Drain()) n += m.source == line && m.type == GuiSignalType(4, 8);
        return n;
    }

    GuiPresentationManager pm;
    FakeNotebook notebook;
    GuiObject *window, *rows, *text, *line, *inner, *later;
};

TEST_F(MathFieldFocusTest, FirstLineOrBracketFieldTakesTheFocusAndSignal8) {
    EXPECT_TRUE(HostCommand(kHostCmdMathFieldFocus, false));
    EXPECT_EQ(pm.GetFocusObject(), inner);
    EXPECT_EQ(Signals8(), 1);
}

TEST_F(MathFieldFocusTest, NoSignalUnlessBothFlagsAskAndNothingOutsideANotebook) {
    notebook.childFlag = false;
    HostCommand(kHostCmdMathFieldFocus, false);
    EXPECT_EQ(pm.GetFocusObject(), inner);
    EXPECT_EQ(Signals8(), 0);

    notebook.window = nullptr;  // the active window is no notebook
    pm.MoveFocusTo(text);
    notebook.childFlag = true;
    HostCommand(kHostCmdMathFieldFocus, false);
    EXPECT_EQ(pm.GetFocusObject(), text);
    EXPECT_EQ(Signals8(), 0);
}

TEST_F(MathFieldFocusTest, AFocusBoundaryStopsThePassDown) {
    inner->AddStatus(GuiStatus::kFocusStop);
    pm.MoveFocusTo(text);
    HostCommand(kHostCmdMathFieldFocus, false);
    EXPECT_EQ(pm.GetFocusObject(), text);
}

}  // namespace
}  // namespace tl
