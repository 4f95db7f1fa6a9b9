// The System dialogs run through the event loop: Reset and Initialize with
// their warnings, the version line, the settings dialogs and the Shift Key
// Assign dialog.
#include <gtest/gtest.h>

#include <string>

#include "apps/system/sys_main_view.h"
#include "apps/system/sys_reset.h"
#include "apps/system/sys_settings_dialogs.h"
#include "apps/system/sys_shift_key_dialog.h"
#include "apps/system/sys_shift_keys.h"
#include "apps/system/sys_usage.h"
#include "apps/system/sys_dialog_parts.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "gui/gui_edit_box.h"
#include "gui/gui_font_table.h"
#include "gui/gui_list_box.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "os/os_settings.h"
#include "os/os_state.h"
#include "sys_dialog_driver.h"
#include "sys_test_fixture.h"

namespace tl {
namespace {

class SysDialogTest : public SysFixture {
protected:
    // The dialog runs modally as the first host event; the steps queued
    // after it run inside its loop, one per event, and Finish runs them.
    void Start(GuiWindow* dialog) {
        events.Then([this, dialog] { result = SysRunModal(dialog); });
    }
    void Start(std::uint16_t (*flow)()) {
        events.Then([this, flow] { result = flow(); });
    }
    std::uint16_t Finish() {
        events.Run(*pm);
        return result;
    }
    std::uint16_t result = 0;
    void Step(std::function<void()> step) {
        events.Then(std::move(step));
        events.Ticks(1);
    }
    static std::string Text(GuiPrompt* prompt) {
        const char* t = prompt ? prompt->Text() : nullptr;
        return t ? t : "";
    }
    void Documents() {
        ASSERT_EQ(flash.CreateFolder("main.NFQ"), 0);
        AddFile("main.NFQ\\a.NFX", 100);
        ASSERT_EQ(flash.CreateFolder("more.NFQ"), 0);
        AddFile("more.NFQ\\b.NFX", 700);
        std::uint8_t bytes[4] = {7, 0, 0, 0};
        ASSERT_EQ(McsStoreVar("main", "keep", 78, 4, bytes), 0);
    }
};

TEST_F(SysDialogTest, VersionLineShowsMajorMinorAndBuild) {
    EXPECT_EQ(SysVersionLine(3, 5, 0), "Version 03.05.0000");
    EXPECT_EQ(SysVersionLine(12, 1, 0xBEEF), "Version 12.01.beef");
    auto* dialog = new SysVersionDialog;
    EXPECT_EQ(Text(dialog->VersionPrompt()), "Version 03.05.0000");
    delete dialog;
}

TEST_F(SysDialogTest, ResetNotefolioDeletesDocumentsKeepsVariablesAndDoesNotRestart) {
    Documents();
    std::uint8_t variables = 9;
    Start(new SysResetDialog(&variables));
    Step([&] { TapObject(TopOf<SysResetDialog>(pm)->Choice(1)); });
    Step([&] { Press<SysResetDialog>(pm, GuiButtonId::kOk); });
    Step([&] {
        auto* warning = TopOf<SysWarningDialog>(pm);
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->Type(), kSysWarnNotefolio);
        Press<SysWarningDialog>(pm, GuiButtonId::kOk);
    });
    events.Ticks(3);
    Step([&] { Press<SysCompleteBox>(pm, GuiButtonId::kOk); });
    EXPECT_EQ(Finish(), GuiButtonId::kOk);
    EXPECT_EQ(variables, 0);
    EXPECT_EQ(SysNotefolioList(false).Count(), 0);
    std::uint32_t size = 0;
    int type = 0;
    std::uint16_t attributes = 0;
    EXPECT_NE(flash.GetInfo("more.NFQ", &size, &type, &attributes), 0);
    EXPECT_EQ(OsVarExists("main", "keep"), 1);
    EXPECT_EQ(counting.restarts, 0);
}

TEST_F(SysDialogTest, ResetVariablesKeepsDocumentsAndSettingsAndRestarts) {
    Documents();
    OsSetKeyboardLayout(2);
    OsSetFontSet(1);
    std::uint8_t variables = 0;
    Start(new SysResetDialog(&variables));
    Step([&] { Press<SysResetDialog>(pm, GuiButtonId::kOk); });
    Step([&] { Press<SysWarningDialog>(pm, GuiButtonId::kOk); });
    events.Ticks(3);
    EXPECT_EQ(Finish(), GuiButtonId::kOk);
    EXPECT_EQ(variables, 1);
    EXPECT_EQ(counting.restarts, 1);
    EXPECT_EQ(counting.storeResets, 1);
    EXPECT_EQ(SysNotefolioList(false).Count(), 2);
    EXPECT_EQ(OsGetKeyboardLayout(), 2);
    EXPECT_EQ(OsGetFontSet(), 1);
}

TEST_F(SysDialogTest, CancelInTheWarningStillEndsResetWith1002) {
    Documents();
    std::uint8_t variables = 0;
    Start(new SysResetDialog(&variables));
    Step([&] { TapObject(TopOf<SysResetDialog>(pm)->Choice(2)); });
    Step([&] { Press<SysResetDialog>(pm, GuiButtonId::kOk); });
    Step([&] {
        EXPECT_EQ(TopOf<SysWarningDialog>(pm)->Type(), kSysWarnBoth);
        Press<SysWarningDialog>(pm, GuiButtonId::kCancel);
    });
    EXPECT_EQ(Finish(), GuiButtonId::kOk);
    EXPECT_EQ(variables, 0);
    EXPECT_EQ(SysNotefolioList(false).Count(), 2);
    EXPECT_EQ(counting.restarts, 0);
    // Cancel in the Reset dialog itself.
    Start(new SysResetDialog(&variables));
    Step([&] { Press<SysResetDialog>(pm, SysResetDialog::kCancelId); });
    EXPECT_EQ(Finish(), SysResetDialog::kCancelId);
}

TEST_F(SysDialogTest, InitializeLeavesOnlyMainNotefolioFolderAndRestarts) {
    Documents();
    for (int keep : {1, 0}) {
        Start(SysInitializeFlow);
        Step([&] {
            if (!keep) TapObject(TopOf<SysInitializeDialog>(pm)->Choice(1));
        });
        Step([&] { Press<SysInitializeDialog>(pm, GuiButtonId::kOk); });
        Step([&] {
            EXPECT_EQ(TopOf<SysWarningDialog>(pm)->Type(), keep ? kSysWarnInitializeKeep : kSysWarnInitializeAll);
            Press<SysWarningDialog>(pm, GuiButtonId::kOk);
        });
        Step([&] { Press<SysInitializedDialog>(pm, GuiButtonId::kOk); });
        EXPECT_EQ(Finish(), GuiButtonId::kOk);
    }
    EXPECT_EQ(counting.storeResets, 2);
    EXPECT_EQ(counting.restarts, 2);
    EXPECT_EQ(SysNotefolioList(false).Count(), 0);
    std::uint32_t size = 0;
    int type = 0;
    std::uint16_t attributes = 0;
    EXPECT_EQ(flash.GetInfo("main.NFQ", &size, &type, &attributes), 0);
    EXPECT_NE(flash.GetInfo("more.NFQ", &size, &type, &attributes), 0);
}

TEST_F(SysDialogTest, IconMenuInitializeRunsTheWholeFlowAndEndsWithCancel) {
    Start(OsWindows().initializeDialog());
    Step([&] { Press<SysIconInitializeDialog>(pm, GuiButtonId::kOk); });
    Step([&] { Press<SysWarningDialog>(pm, GuiButtonId::kOk); });
    Step([&] { Press<SysInitializedDialog>(pm, GuiButtonId::kOk); });
    EXPECT_EQ(Finish(), GuiButtonId::kCancel);
    EXPECT_EQ(counting.storeResets, 1);
    EXPECT_EQ(counting.restarts, 1);
}

TEST_F(SysDialogTest, ImaginaryUnitAndFontStoreTheirSettings) {
    Start(new SysImaginaryUnitDialog);
    Step([&] { TapObject(TopOf<SysImaginaryUnitDialog>(pm)->Choice(1)); });
    Step([&] { Press<SysImaginaryUnitDialog>(pm, GuiButtonId::kOk); });
    EXPECT_EQ(Finish(), GuiButtonId::kOk);
    EXPECT_EQ(OsGetImageCharSetting(), 1);
    auto* again = new SysImaginaryUnitDialog;
    EXPECT_TRUE(again->Choice(1)->IsSelected());
    delete again;

    // Font set 2 outside debug mode: no choice shown selected, Set keeps 2.
    OsSetFontSet(2);
    Start(new SysFontDialog);
    Step([&] {
        EXPECT_EQ(TopOf<SysFontDialog>(pm)->Selected(), -1);
        EXPECT_EQ(TopOf<SysFontDialog>(pm)->ChoiceCount(), 2);
        // "Bolder" shows itself in the bold font; "Regular" in the buttons' own.
        auto* bolder = dynamic_cast<SysFontChoice*>(TopOf<SysFontDialog>(pm)->Choice(1));
        ASSERT_NE(bolder, nullptr);
        EXPECT_STREQ(bolder->Text(), "Bolder");
        EXPECT_EQ(bolder->Font(), GuiGetFont(31));
        EXPECT_EQ(dynamic_cast<SysFontChoice*>(TopOf<SysFontDialog>(pm)->Choice(0)), nullptr);
        Press<SysFontDialog>(pm, GuiButtonId::kOk);
    });
    EXPECT_EQ(Finish(), GuiButtonId::kOk);
    EXPECT_EQ(OsGetFontSet(), 2);
}

TEST_F(SysDialogTest, EndingScreenWithoutPicturesListsOnlyDefault) {
    auto* dialog = new SysEndingScreenDialog;
    EXPECT_TRUE(dialog->Candidates().empty());
    EXPECT_EQ(dialog->List()->GetSelectedIndex(), 1);
    delete dialog;
}

TEST_F(SysDialogTest, ShiftKeyDialogStoresAtOnceAndShowsTheAssignment) {
    ShiftKeyCacheLoad();
    SysShiftKeyDialog* dialog = nullptr;
    Start(new SysShiftKeyDialog);
    Step([&] {
        dialog = TopOf<SysShiftKeyDialog>(pm);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->StatusText(), "Assign key to:");
        TapObject(dialog->MinusBox());
    });
    Step([&] {
        EXPECT_EQ(ShiftKeyMinusIsShift(), 1);
        dialog->Edit()->SetText("sin(");
        Press<SysShiftKeyDialog>(pm, SysShiftKeyDialog::kSetId);
    });
    Step([&] {
        EXPECT_EQ(ShiftKeyGetText(0), "sin(");
        EXPECT_EQ(dialog->StatusText(), "Assigned to: sin(");
        // "EXE", the last key: its id is clear of the Undo/Redo button's.
        dialog->List()->SelectByIndex(24);
        GuiMessage changed;
        changed.type = GuiSignalType(SysShiftKeyDialog::kListId, 13);
        changed.target = dialog;
        GuiGetMessageQueue()->Push(changed);
    });
    Step([&] {
        EXPECT_EQ(dialog->Key(), 24);
        Press<SysShiftKeyDialog>(pm, SysShiftKeyDialog::kPasteId);
    });
    Step([&] {
        EXPECT_EQ(ShiftKeyGetText(24), kShiftKeyCommands[1].stored);
        EXPECT_EQ(dialog->StatusText(), "Assigned to: Paste");
        Press<SysShiftKeyDialog>(pm, SysShiftKeyDialog::kClearId);
    });
    Step([&] {
        EXPECT_EQ(ShiftKeyGetText(24), "");
        EXPECT_EQ(dialog->StatusText(), "Assign key to:");
        Press<SysShiftKeyDialog>(pm, GuiButtonId::kCancel);
    });
    EXPECT_EQ(Finish(), GuiButtonId::kCancel);
    // Cancel keeps what was stored.
    EXPECT_EQ(ShiftKeyGetText(0), "sin(");
}

}  // namespace
}  // namespace tl
