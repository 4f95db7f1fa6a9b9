// The check boxes, radio buttons and fields of the Statistics windows that
// are the user's to change, each tapped with the pen through the real
// program: the wizard's Help box, the result window's Link box and output
// rows, the StatGraph settings' Draw choice and Show Outliers, and the
// hexadecimal dialog's Dec/Hex choice. The session checks after every event
// that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/spreadsheet/sheet_range_dialogs.h"
#include "apps/spreadsheet/sheet_window.h"
#include "apps/statistics/stat_app_commands.h"
#include "apps/statistics/stat_app_window.h"
#include "apps/statistics/stat_cell_entry.h"
#include "apps/statistics/stat_graph_settings_dialog.h"
#include "apps/statistics/stat_hex_dec_dialog.h"
#include "apps/statistics/stat_list_grid.h"
#include "apps/statistics/stat_result_window.h"
#include "apps/statistics/stat_wizard_window.h"
#include "gui/gui_button.h"
#include "gui/gui_menu.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "stats/stat_sys_vars.h"

namespace tl {
namespace {

class StatControlsEndToEnd;

// A control, the steps that bring it up, and the state its tap must turn
// over.
struct ControlCase {
    const char* name;
    void (*open)(StatControlsEndToEnd& session);
    GuiObject* (*control)();
    bool (*state)();
};

class StatControlsEndToEnd : public test::HandheldSession,
                             public ::testing::WithParamInterface<ControlCase> {
public:
    static OsApplication* App() { return OsCurrentApplication(); }
    static StatAppWindow* Editor() {
        return App() ? dynamic_cast<StatAppWindow*>(App()->MainWindow()) : nullptr;
    }
    static StatWizardWindow* Wizard() {
        return App() ? dynamic_cast<StatWizardWindow*>(App()->ActiveWindow()) : nullptr;
    }
    static StatResultWindow* Result() {
        if (!App()) return nullptr;
        OsAppView* sheet = App()->WindowOfType(SheetWindow::kWindowType);
        return sheet ? dynamic_cast<StatResultWindow*>(App()->OtherWindow(sheet)) : nullptr;
    }
    template <typename Dialog>
    static Dialog* Open() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c; c = c->NextSibling())
            if (auto* d = dynamic_cast<Dialog*>(c)) return d;
        return nullptr;
    }

    void WizardOfTests() {
        StartIn(OsApp::kStatistics);
        TapMenu({"Calc", "Test"});
        Then([] { ASSERT_NE(Wizard(), nullptr); });
    }
    // One-Variable over 1 to 3 in A1:A3 of a new sheet: the result window
    // in sheet mode beside it.
    void ResultWindow(bool output) {
        for (int i = 0; i < OsApp::kSpreadsheet; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        for (int v = 1; v <= 3; ++v) {
            Type(std::to_string(v));
            Click(HostCmd::kExe);
        }
        TapMenu({"Edit", "Select Range"});
        Type("A1:A3");
        TapOn([]() -> GuiObject* {
            auto* d = Open<SheetSelectRangeDialog>();
            return d ? d->Rows()->Find(GuiButtonId::kOk, true) : nullptr;
        });
        TapMenu({"Calc", "One-Variable"});
        Then([] { ASSERT_NE(Result(), nullptr); });
        // The first tap makes the window the active one.
        TapOn([]() -> GuiObject* { return Result()->ResultView(); });
        if (output) TapOn([]() -> GuiObject* { return Result()->Find(StatResultId::kOutput, true); });
    }
    // The StatGraph settings dialog from SetGraph, StatGraph1 set to MedBox
    // first when asked.
    void GraphSettings(bool medBox) {
        StartIn(OsApp::kStatistics);
        if (medBox)
            Then([] {
                StatGraphSetting s;
                ASSERT_EQ(s.Read(1), 0);
                s.type = kStatGraphMedBox;
                ASSERT_EQ(s.Write(1), 0);
            });
        TapOn([]() -> GuiObject* { return GuiMenuFindItemByText(Editor()->MenuBar(), "SetGraph"); });
        TapOn([]() -> GuiObject* { return GuiMenuFindItem(Editor()->MenuBar(), StatCmd::kSetting); });
        Then([] { ASSERT_NE(Open<StatGraphSettingsDialog>(), nullptr); });
    }
    // The hexadecimal dialog, opened by its word typed into list1's "Cal" row.
    void HexDec() {
        StartIn(OsApp::kStatistics);
        TapOn([]() -> GuiObject* { return Editor()->Grid()->CellWidget(1, kStatFormulaRow); });
        Type("dovra3");
        Click(HostCmd::kExe);
        Then([] { ASSERT_NE(Open<StatHexDecDialog>(), nullptr); });
    }
};

TEST_P(StatControlsEndToEnd, AnswersAPenTap) {
    const ControlCase c = GetParam();
    c.open(*this);
    auto before = std::make_shared<bool>(false);
    Then([c, before] {
        GuiObject* control = c.control();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsShown()) << c.name << " is not on the screen";
        *before = c.state();
    });
    TapOn([c] { return c.control(); });
    Then([c, before] { EXPECT_NE(c.state(), *before) << c.name << " did not answer the tap"; });
    // Dialogs are closed as a person closes them.
    Then([this] {
        if (Open<StatGraphSettingsDialog>() || Open<StatHexDecDialog>()) Key(Qt::Key_Escape);
    });
    ASSERT_TRUE(Run());
}

GuiCheckBox* ResultCheck(std::uint16_t id) {
    return StatControlsEndToEnd::Result() ? StatControlsEndToEnd::Result()->Check(id) : nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Statistics, StatControlsEndToEnd,
    ::testing::Values(
        ControlCase{"WizardHelp", [](StatControlsEndToEnd& s) { s.WizardOfTests(); },
                    [] { return static_cast<GuiObject*>(StatControlsEndToEnd::Wizard()->HelpBox()); },
                    [] { return StatControlsEndToEnd::Wizard()->HelpShown(); }},
        ControlCase{"ResultLink", [](StatControlsEndToEnd& s) { s.ResultWindow(false); },
                    [] { return static_cast<GuiObject*>(StatControlsEndToEnd::Result()->LinkBox()); },
                    [] { return StatControlsEndToEnd::Result()->LinkFlag() == 1; }},
        ControlCase{"ResultLabels", [](StatControlsEndToEnd& s) { s.ResultWindow(true); },
                    [] { return static_cast<GuiObject*>(ResultCheck(StatResultId::kLabels)); },
                    [] { return ResultCheck(StatResultId::kLabels)->IsChecked(); }},
        ControlCase{"ResultResults", [](StatControlsEndToEnd& s) { s.ResultWindow(true); },
                    [] { return static_cast<GuiObject*>(ResultCheck(StatResultId::kResults)); },
                    [] { return ResultCheck(StatResultId::kResults)->IsChecked(); }},
        ControlCase{"ResultCellField", [](StatControlsEndToEnd& s) { s.ResultWindow(true); },
                    [] {
                        return static_cast<GuiObject*>(
                            StatControlsEndToEnd::Result()->RangeField(StatResultId::kResults));
                    },
                    [] {
                        GuiObject* field = StatControlsEndToEnd::Result()->RangeField(StatResultId::kResults);
                        return GuiGetPresentationManager()->GetFocusObject() == field;
                    }},
        ControlCase{"GraphDrawOff", [](StatControlsEndToEnd& s) { s.GraphSettings(false); },
                    [] {
                        return StatControlsEndToEnd::Open<StatGraphSettingsDialog>()->Page()->Find(
                            StatGraphSettingsPage::kOffId, true);
                    },
                    [] { return StatControlsEndToEnd::Open<StatGraphSettingsDialog>()->Copy(0).on == 0; }},
        ControlCase{"GraphShowOutliers", [](StatControlsEndToEnd& s) { s.GraphSettings(true); },
                    [] {
                        return static_cast<GuiObject*>(
                            StatControlsEndToEnd::Open<StatGraphSettingsDialog>()->Page()->Outliers());
                    },
                    [] {
                        return StatControlsEndToEnd::Open<StatGraphSettingsDialog>()->Copy(0).type ==
                               kStatGraphModBox;
                    }},
        ControlCase{"HexDecHex", [](StatControlsEndToEnd& s) { s.HexDec(); },
                    [] {
                        StatHexDecDialog* d = StatControlsEndToEnd::Open<StatHexDecDialog>();
                        return d->Find(StatHexDecDialog::kHexId, true);
                    },
                    [] {
                        StatHexDecDialog* d = StatControlsEndToEnd::Open<StatHexDecDialog>();
                        const char* t = d->LetterButton()->Text();
                        return t && std::string(t) == "d";
                    }}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
