// The "Ending Screen" dialog: which pictures it offers, what it selects
// first, and what "Set" stores.
#include "os/os_ending_screen_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "base/mcs_vars.h"
#include "gui/gui_list_box.h"
#include "os/os_off_screen.h"
#include "os_app_fixture.h"

namespace tl {
namespace {

class EndingScreenTest : public OsAppFixture {
protected:
    void Pictures(const char* folder, int count, const char* prefix) {
        if (std::string(folder) != "main") {
            int index = 0;
            ASSERT_EQ(McsCreateFolder(folder, &index), 0);
        }
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i);
            ASSERT_EQ(McsStoreVar(folder, name.c_str(), 77, 4, nullptr), 0) << name;
        }
    }

    void SendOk(OsEndingScreenDialog& d) {
        GuiMessage m;
        m.type = GuiSignalType(GuiButtonId::kOk, 8);
        m.data = GuiButtonId::kOk;
        m.target = &d;
        d.Message(m);
    }
};

TEST_F(EndingScreenTest, TheListStopsBeforeTheFolderThatWouldPassAHundred) {
    Pictures("main", 60, "m");
    ASSERT_EQ(McsStoreVar("main", "notapic", 12, 4, nullptr), 0);
    Pictures("pics", 30, "p");
    Pictures("more", 20, "x");
    Pictures("last", 5, "z");
    OsEndingScreenDialog dialog;
    const auto& c = dialog.Candidates();
    ASSERT_EQ(c.size(), 90u);
    EXPECT_STREQ(c.front().folder, "main");
    EXPECT_STREQ(c.back().folder, "pics");
    for (const auto& candidate : c) EXPECT_NE(std::string(candidate.folder), "more");
    // "Default" first, then "folder\name" for each picture.
    EXPECT_EQ(dialog.List()->GetSelectedIndex(), 1);
    EXPECT_EQ(dialog.Selected(), nullptr);
}

TEST_F(EndingScreenTest, TheSettingSelectsItsPictureOrDefault) {
    Pictures("main", 3, "m");
    ASSERT_EQ(OsSetOffScreenPicture("main", "m2"), 0);
    {
        OsEndingScreenDialog dialog;
        ASSERT_NE(dialog.Selected(), nullptr);
        EXPECT_STREQ(dialog.Selected()->name, "m2");
        EXPECT_EQ(dialog.List()->GetSelectedIndex(), 2 + 2);
    }
    ASSERT_EQ(OsSetOffScreenPicture("main", "gone"), 0);
    OsEndingScreenDialog dialog;
    EXPECT_EQ(dialog.Selected(), nullptr);
    EXPECT_EQ(dialog.List()->GetSelectedIndex(), 1);
}

TEST_F(EndingScreenTest, SetWritesTheChosenNamesAndEmptyNamesForDefault) {
    Pictures("main", 2, "m");
    Pictures("pics", 2, "p");
    {
        OsEndingScreenDialog dialog;
        dialog.List()->SelectByIndex(3);  // pics\p0
        SendOk(dialog);
    }
    char folder[9] = {}, name[9] = {};
    EXPECT_TRUE(OsGetOffScreenPicture(folder, name));
    EXPECT_STREQ(folder, "pics");
    EXPECT_STREQ(name, "p0");
    {
        OsEndingScreenDialog dialog;
        dialog.List()->SelectByIndex(0);
        SendOk(dialog);
    }
    EXPECT_FALSE(OsGetOffScreenPicture(folder, name));
    EXPECT_STREQ(folder, "");
    EXPECT_STREQ(name, "");
}

}  // namespace
}  // namespace tl
