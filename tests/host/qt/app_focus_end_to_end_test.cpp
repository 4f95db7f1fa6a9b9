// Where the keys go right after an application opens: each application is
// chosen in the icon menu with the cursor keys and EXE, as a person does,
// and a digit is typed at once. The digit must reach the field a user
// expects to type into, in the window the table names; applications with no
// such field are listed with the reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gui/gui_edit_box.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "mathdisplay/mth_editor.h"
#include "os/os_app_table.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_launcher.h"

namespace tl {
namespace {

struct FocusCase {
    int app;
    // The window type that holds the field the keys must reach; 0 when the
    // application has none, with the reason.
    std::uint8_t window;
    const char* why;
};

const FocusCase kCases[] = {
    {OsApp::kMain, 203, nullptr},           // the entry line
    {OsApp::kNotefolio, 201, nullptr},      // the first row
    {OsApp::kStatistics, 212, nullptr},     // list1's first cell
    {OsApp::kSpreadsheet, 228, nullptr},    // the edit line, for the current cell
    {OsApp::kGeometry, 0, "a drawing sheet: the keys zoom, pan and turn the axes of the view"},
    {OsApp::kGraphTable, 208, nullptr},     // y1
    {OsApp::k3DGraph, 209, nullptr},        // z1
    {OsApp::kConics, 211, nullptr},         // the equation
    {OsApp::kDiffEqGraph, 235, nullptr},    // the first equation, in the editor above the graph
    {OsApp::kNumSolve, 217, nullptr},       // the equation
    {OsApp::kSequence, 210, nullptr},       // aₙ₊₁
    {OsApp::kFinancial, 0, "opens on its list of calculations: one is chosen before values are typed"},
    {OsApp::kProgram, 213, nullptr},        // the Loader's parameter line
    {OsApp::kPicture, 0, "a picture editor: the keys choose tools, no field takes text"},
    {OsApp::kPresentation, 0, "a list of files: the keys move in the list"},
    {OsApp::kSystem, 0, "pages of settings and memory: nothing to type"},
};

// The text of a field that takes typing; false for anything else.
bool FieldText(GuiObject* o, std::string& text) {
    const char* t = nullptr;
    if (auto* e = dynamic_cast<MthEditor*>(o)) {
        const MbString s = e->GetText(false);
        text = s.Text() ? s.Text() : "";
        return true;
    }
    if (auto* l = dynamic_cast<GuiEditLine*>(o)) t = l->Text();
    else if (auto* b = dynamic_cast<GuiEditBox*>(o)) t = b->Text();
    else return false;
    text = t ? t : "";
    return true;
}

// The application window that holds the object.
OsAppView* ViewOf(GuiObject* o) {
    for (; o; o = o->Parent())
        if (auto* v = dynamic_cast<OsAppView*>(o)) return v;
    return nullptr;
}

class AppFocusEndToEnd : public test::HandheldSession, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(AppFocusEndToEnd, TypingRightAfterOpeningReachesTheField) {
    const FocusCase c = GetParam();
    if (!OsApplicationAvailable(c.app)) GTEST_SKIP() << "application " << c.app << " is not built";
    if (c.window == 0) GTEST_SKIP() << c.why;
    // The first key selects the first icon (Main, position 0); left and
    // right run on across the rows of the grid.
    Key(Qt::Key_Right);
    for (int i = 1; i < c.app; ++i) Key(Qt::Key_Right);
    Click(HostCmd::kExe);
    Then([c] { ASSERT_EQ(OsCurrentAppNumber(), c.app); });
    Click(HostCmd::kDigit0 + 7);
    Then([c] {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        GuiObject* owner = pm ? pm->KeyOwner() : nullptr;
        ASSERT_NE(owner, nullptr) << "nothing has the keys";
        OsAppView* view = ViewOf(owner);
        ASSERT_NE(view, nullptr) << "the keys are outside every window (" << int(owner->TypeCode()) << ")";
        EXPECT_EQ(view->TypeCode(), c.window) << "the keys went to another window";
        std::string text;
        ASSERT_TRUE(FieldText(owner, text)) << "the keys went to no field (" << int(owner->TypeCode()) << ")";
        EXPECT_NE(text.find('7'), std::string::npos) << "the field shows \"" << text << "\"";
    });
    ASSERT_TRUE(Run());
}

INSTANTIATE_TEST_SUITE_P(Applications, AppFocusEndToEnd, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FocusCase>& info) {
                             return "App" + std::to_string(info.param.app);
                         });

}  // namespace
}  // namespace tl
