// The OS's own screens: the keyboard-layout choice, the version screen and the
// message-text viewer.
#include <gtest/gtest.h>

#include <string>

#include "base/mcs_store.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "gui/gui_toggle_button.h"
#include "os/os_keyboard_layout_dialog.h"
#include "os/os_language_screen.h"
#include "os/os_messages.h"
#include "os/os_settings.h"
#include "os/os_version_dialog.h"
#include "os_app_fixture.h"

namespace tl {
namespace {

class SystemDialogsTest : public OsAppFixture {
protected:
    static void Signal(GuiObject& target, std::uint16_t id, unsigned n) {
        GuiMessage m;
        m.type = GuiSignalType(id, n);
        m.data = id;
        m.target = &target;
        target.Message(m);
    }

    static bool SoftkeyStored() {
        return McsFindVar("@REV3", "softkey", nullptr, nullptr, nullptr, nullptr) == 0;
    }

    static int Checked(const OsKeyboardLayoutDialog& d) {
        int checked = 0;
        for (int layout = 1; layout <= 3; ++layout)
            if (d.Button(layout)->IsSelected()) checked = checked ? -1 : layout;
        return checked;
    }
};

TEST_F(SystemDialogsTest, KeyboardDialogChecksTheStoredLayout) {
    ASSERT_FALSE(SoftkeyStored());
    {
        OsKeyboardLayoutDialog d(0);
        EXPECT_STREQ(d.Button(1)->Text(), "QWERTY");
        EXPECT_STREQ(d.Button(2)->Text(), "AZERTY");
        EXPECT_STREQ(d.Button(3)->Text(), "QWERTZ");
        EXPECT_EQ(Checked(d), 1);
        Signal(d, GuiButtonId::kCancel, 8);
    }
    EXPECT_FALSE(SoftkeyStored());

    struct Case {
        std::int32_t stored;
        int checked;
    };
    for (const Case& c : {Case{2, 2}, Case{3, 3}, Case{1, 1}, Case{7, 1}}) {
        ASSERT_EQ(OsSetKeyboardLayout(c.stored), 0);
        OsKeyboardLayoutDialog d(0);
        EXPECT_EQ(Checked(d), c.checked) << "stored " << c.stored;
    }
}

TEST_F(SystemDialogsTest, KeyboardDialogSetStoresTheCheckedLayout) {
    struct Case {
        int choose;
        std::int32_t stored;
    };
    for (const Case& c : {Case{2, 2}, Case{3, 3}, Case{1, 1}}) {
        ASSERT_EQ(OsSetKeyboardLayout(c.choose == 1 ? 3 : 1), 0);
        OsKeyboardLayoutDialog d(0);
        d.Button(c.choose)->Select(true);
        EXPECT_EQ(Checked(d), c.choose);
        Signal(d, GuiButtonId::kOk, 8);
        EXPECT_EQ(OsGetKeyboardLayout(), c.stored);
    }
    // Cancel keeps what was stored.
    OsKeyboardLayoutDialog d(0);
    d.Button(2)->Select(true);
    Signal(d, GuiButtonId::kCancel, 8);
    EXPECT_EQ(OsGetKeyboardLayout(), 1);
}

TEST_F(SystemDialogsTest, KeyboardDialogInASequenceSignalsTheNextStep) {
    const auto next = [](const GuiMessage& m) {
        return m.type == GuiSignalType(kOsNextDialogId, 8);
    };
    GuiMessage taken;
    {
        OsKeyboardLayoutDialog alone(0);
        Signal(alone, GuiButtonId::kOk, 8);
    }
    EXPECT_EQ(GuiGetMessageQueue()->Take(next, taken), 0);
    {
        OsKeyboardLayoutDialog inSequence(1);
        Signal(inSequence, GuiButtonId::kCancel, 8);
    }
    EXPECT_NE(GuiGetMessageQueue()->Take(next, taken), 0);
    EXPECT_EQ(taken.target, nullptr);
}

TEST_F(SystemDialogsTest, VersionScreenNamesTheHardware) {
    EXPECT_STREQ(OsVersionText("x").get(), "Version x");
    EXPECT_STREQ(OsVersionText("").get(), "Version ");
    const char* names[] = {"TL:Type4", "TL:Type3", "TL:Type2", "TL:Type1", "No Entry"};
    for (int type = 0; type < 5; ++type) EXPECT_STREQ(OsHardwareTypeText(type), names[type]);
    EXPECT_STREQ(OsHardwareTypeText(-1), "No Entry");

    OsVersionDialog d;
    EXPECT_STREQ(d.VersionLine(), "Version TL:Type1");
    // The line is the dialog's own copy, in the language of the moment.
    OsSetLanguage(3);
    OsVersionDialog french;
    EXPECT_EQ(std::string(french.VersionLine()), std::string(OsGetMessage(496)) + " TL:Type1");
}

TEST_F(SystemDialogsTest, LanguageScreenShowsEveryLanguageAndRestoresTheCurrentOne) {
    for (int before : {-1, 3, 0}) {
        if (before >= 0) {
            ASSERT_EQ(OsSetLanguage(before), 0);
        }
        const std::string ownText = OsGetMessage(1);
        {
            OsLanguageScreen screen(GuiRect(0, 0, 159, 239));
            EXPECT_STREQ(screen.RowText(0), "Main");
            EXPECT_STREQ(screen.RowText(3), "Principale");
            EXPECT_EQ(screen.RowLanguage(0), 1);
            EXPECT_EQ(screen.RowLanguage(3), 3);
            EXPECT_EQ(std::string(screen.RowWidth(0)),
                      std::to_string(GuiFontTextWidth(GuiDefaultFont(), "Main")));
            // Between refreshes the handheld speaks its own language.
            EXPECT_EQ(OsGetLanguage(), before);
        }
        EXPECT_EQ(OsGetLanguage(), before);
        EXPECT_EQ(OsGetMessage(1), ownText);
    }
}

TEST_F(SystemDialogsTest, LanguageScreenJumpsAndMeasuresInTheChosenFont) {
    OsLanguageScreen screen(GuiRect(0, 0, 159, 239));
    screen.Entry()->SetText("93");
    Signal(screen, OsLanguageScreen::kJumpId, 8);
    EXPECT_STREQ(screen.IdText()->Text(), "93");
    EXPECT_STREQ(screen.RowText(0), "OK");

    screen.BoldButton()->Select(true);
    Signal(screen, OsLanguageScreen::kBoldId, 11);
    EXPECT_EQ(std::string(screen.RowWidth(0)),
              std::to_string(GuiFontTextWidth(GuiDefaultSmallFont(), "OK")));

    // An id without a text shows empty fields.
    screen.IdText()->SetText("5000");
    Signal(screen, OsLanguageScreen::kCalcId, 8);
    for (int row = 0; row < OsLanguageScreen::kRows; ++row) {
        EXPECT_STREQ(screen.RowText(row), "") << row;
        EXPECT_STREQ(screen.RowWidth(row), "0") << row;
    }
}

}  // namespace
}  // namespace tl
