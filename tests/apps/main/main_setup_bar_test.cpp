// Main's bottom bar: the calculation modes when the dialogs library is there
// (shown again after a settings change), the plain bar with its one text
// field when it is not.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_modes.h"
#include "base/setup_flags.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_prompt.h"
#include "main_fixture.h"
#include "os/os_app_view.h"

namespace tl {
namespace {

class MainSetupBarTest : public MainFixture {
protected:
    static std::string FieldText(GuiBottomBar* bar, std::uint16_t id) {
        GuiPrompt* field = bar ? bar->FindField(id) : nullptr;
        if (!field) return "<none>";
        return field->Text() ? field->Text() : "";
    }
    static void SettingsChanged(MainWorkArea* area, std::uint16_t code) {
        GuiMessage m;
        m.type = OsMsg::kAfterLoop;
        m.data = code;
        m.target = area;
        area->Message(m);
    }
};

TEST_F(MainSetupBarTest, TheBarShowsTheModesAndFollowsASettingsChange) {
    OsDefaultSetupFlags();
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    GuiBottomBar* bar = area->BottomBar();
    ASSERT_NE(bar, nullptr);
    // The mode fields alone: no plain text field beside them.
    EXPECT_EQ(FieldText(bar, 1), "<none>");
    if (!CasNoSymbolicMode()) EXPECT_EQ(FieldText(bar, 2), "Alg");
    EXPECT_EQ(FieldText(bar, 3), "Standard");
    EXPECT_EQ(FieldText(bar, 4), "Real");
    EXPECT_EQ(FieldText(bar, 5), "Rad");

    // As Basic Format leaves them: the bar shows them once Main is told.
    OsSetSetupFlag(kFlagAngleUnit, 0);
    OsSetSetupFlag(kFlagDecimal, 1);
    OsSetSetupFlag(kFlagComplex, 2);
    EXPECT_EQ(FieldText(bar, 5), "Rad");
    SettingsChanged(area, 1911);
    EXPECT_EQ(FieldText(bar, 3), "Decimal");
    EXPECT_EQ(FieldText(bar, 4), "Cplx");
    EXPECT_EQ(FieldText(bar, 5), "Deg");

    // A reset as well.
    OsDefaultSetupFlags();
    SettingsChanged(area, 1907);
    EXPECT_EQ(FieldText(bar, 3), "Standard");
    EXPECT_EQ(FieldText(bar, 5), "Rad");
}

TEST_F(MainSetupBarTest, WithoutTheDialogsMainKeepsThePlainBar) {
    OsGlobals().windows.calcSetupBar = nullptr;
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    GuiBottomBar* bar = area->BottomBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->FindField(1), nullptr);
    EXPECT_EQ(FieldText(bar, 5), "<none>");
    // A settings change leaves the plain bar alone.
    SettingsChanged(area, 1911);
    EXPECT_EQ(FieldText(bar, 1), "");
    EXPECT_EQ(FieldText(bar, 5), "<none>");
}

}  // namespace
}  // namespace tl
