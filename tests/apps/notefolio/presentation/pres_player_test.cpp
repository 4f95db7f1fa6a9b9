// The page player: AutoPlay on its timer, ManualPlay's steps and end, the
// page operations and the stored edits of Tools, and the status text.
#include "apps/notefolio/presentation/pres_player.h"

#include <gtest/gtest.h>

#include <memory>

#include "apps/notefolio/presentation/pres_window.h"
#include "base/os_var_services.h"
#include "gui/gui_message.h"
#include "os/os_status.h"
#include "pres_fixture.h"

namespace tl {
namespace {

class PresPlayerTest : public test::PresFixture {
protected:
    PresPlayerTest() {
        OsSetSetupFlag(43, 0);
        OsSetSetupFlag(44, 1);
        OsSetSetupFlag(45, 1);
        MakeFile("DEMO");
        DrawSomething();
        Capture(3);
    }
    ~PresPlayerTest() override {
        for (int flag : {43, 44, 45}) OsSetSetupFlag(flag, 0);
    }

    std::unique_ptr<PresPlayer> Open(int mode) { return std::make_unique<PresPlayer>(mode); }
    static void Send(PresPlayer& p, std::uint16_t type, std::uint16_t data = 0) {
        GuiMessage m;
        m.type = type;
        m.data = data;
        m.target = &p;
        p.Message(m);
    }
    static void Tick(PresPlayer& p) { Send(p, GuiMsg::kTimer, kPresPlayerTimer); }
    static void Key(PresPlayer& p, std::uint16_t key) { Send(p, GuiMsg::kKey, key); }
    static void Tool(PresPlayer& p, std::uint16_t command) { Send(p, GuiSignalType(command, 8)); }
    static void Pen(PresPlayer& p, std::uint16_t type, int x, int y) {
        GuiMessage m;
        m.type = type;
        m.target = &p;
        m.SetWord0(GuiPackPoint(std::int16_t(x), std::int16_t(y)));
        p.Message(m);
    }
};

TEST_F(PresPlayerTest, AutoPlayShowsEachPageAndClosesAfterTheLastWithoutRepeat) {
    auto p = Open(kPresAutoPlay);
    EXPECT_EQ(OsCaptureFlag(-1), 1);
    std::vector<std::string> shown{p->PageName()};
    for (int i = 0; i < 2; ++i) {
        Tick(*p);
        shown.push_back(p->PageName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_FALSE(p->Closing());
    Tick(*p);
    EXPECT_TRUE(p->Closing());
    EXPECT_EQ(p->PageName(), "P3");
    // A capture while it plays adds nothing.
    EXPECT_EQ(PresCaptureCommand(), 1);
    EXPECT_EQ(Pages("DEMO").size(), 3u);
    p.reset();
    EXPECT_EQ(OsCaptureFlag(-1), 0);
}

TEST_F(PresPlayerTest, AutoPlayWithRepeatStartsAgainAtTheFirstPage) {
    OsSetSetupFlag(43, 1);
    auto p = Open(kPresAutoPlay);
    for (int i = 0; i < 3; ++i) Tick(*p);
    EXPECT_FALSE(p->Closing());
    EXPECT_EQ(p->PageName(), "P1");
    EXPECT_EQ(p->PageIndex(), 0);
}

TEST_F(PresPlayerTest, ManualPlayEndsPastTheLastPageAndBeforeTheFirst) {
    auto p = Open(kPresManualPlay);
    Key(*p, PresPlayerKey::kNext);
    Key(*p, PresPlayerKey::kNext);
    EXPECT_EQ(p->PageName(), "P3");
    Key(*p, PresPlayerKey::kNext);
    EXPECT_FALSE(p->Closing());
    EXPECT_EQ(p->PageIndex(), 3);
    EXPECT_EQ(p->PageName(), "P3");
    char text[32];
    PresStatusText(p->PageIndex(), p->ElementCount(), true, text);
    EXPECT_STREQ(text, "End of Files");
    Key(*p, PresPlayerKey::kNext);
    EXPECT_TRUE(p->Closing());

    auto back = Open(kPresManualPlay);
    Tool(*back, PresPlayerCommand::kPrevious);
    EXPECT_TRUE(back->Closing());
}

TEST_F(PresPlayerTest, TheStatusShowsThePageNumberOnlyWithFlagFortyFive) {
    char text[32];
    PresStatusText(1, 4, true, text);
    EXPECT_STREQ(text, "Page 2/3");
    PresStatusText(1, 4, false, text);
    EXPECT_STREQ(text, "");
    OsSetSetupFlag(45, 0);
    for (int index = 0; index < 3; ++index) {
        PresStatusText(index, 4, true, text);
        EXPECT_STREQ(text, "") << index;
    }
}

TEST_F(PresPlayerTest, ToolsWrapsAroundAndMovesPagesWithinTheFile) {
    auto p = Open(kPresTools);
    // The first page cannot move earlier.
    Tool(*p, PresPlayerCommand::kMoveEarlier);
    EXPECT_EQ(Pages("DEMO"), (std::vector<std::string>{"P1", "P2", "P3"}));
    Tool(*p, PresPlayerCommand::kMoveLater);
    EXPECT_EQ(Pages("DEMO"), (std::vector<std::string>{"P2", "P1", "P3"}));
    EXPECT_EQ(p->PageIndex(), 1);
    Tool(*p, PresPlayerCommand::kNext);
    EXPECT_EQ(p->PageName(), "P3");
    // Nor the last one later.
    Tool(*p, PresPlayerCommand::kMoveLater);
    EXPECT_EQ(Pages("DEMO"), (std::vector<std::string>{"P2", "P1", "P3"}));
    Tool(*p, PresPlayerCommand::kNext);
    EXPECT_EQ(p->PageIndex(), 0);
    EXPECT_EQ(p->PageName(), "P2");
    Tool(*p, PresPlayerCommand::kPrevious);
    EXPECT_EQ(p->PageName(), "P3");
    EXPECT_FALSE(p->Closing());

    // Deleting the last of several pages shows the new last page.
    Tool(*p, PresPlayerCommand::kDeletePage);
    EXPECT_EQ(questions, std::vector<std::string>{"Delete"});
    EXPECT_EQ(Pages("DEMO"), (std::vector<std::string>{"P2", "P1"}));
    EXPECT_FALSE(OsVarExists("DEMO", "P3"));
    EXPECT_EQ(p->PageName(), "P1");
}

TEST_F(PresPlayerTest, DeletingTheOnlyPageDoesNothing) {
    ASSERT_EQ(PresSetFileName("SOLO", 1), 0);
    Capture(1);
    auto p = Open(kPresTools);
    Tool(*p, PresPlayerCommand::kDeletePage);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Pages("SOLO"), std::vector<std::string>{"P1"});
}

TEST_F(PresPlayerTest, InsertingACopyGoesBeforeTheCurrentPageWithinTheLimit) {
    auto p = Open(kPresTools);
    Tool(*p, PresPlayerCommand::kNext);
    Tool(*p, PresPlayerCommand::kCopy);
    EXPECT_EQ(p->CopySource(), "P2");
    Tool(*p, PresPlayerCommand::kInsertCopy);
    EXPECT_EQ(Pages("DEMO"), (std::vector<std::string>{"P1", "P4", "P2", "P3"}));
    EXPECT_EQ(p->PageName(), "P4");
    EXPECT_EQ(Counter("DEMO"), 5);
    EXPECT_TRUE(OsIsPictureVar("DEMO", "P4"));
    p.reset();

    Capture(56);
    ASSERT_EQ(Pages("DEMO").size(), 60u);
    auto full = Open(kPresTools);
    Tool(*full, PresPlayerCommand::kCopy);
    Tool(*full, PresPlayerCommand::kInsertCopy);
    EXPECT_EQ(boxes, std::vector<int>{127});
    EXPECT_EQ(Pages("DEMO").size(), 60u);
}

TEST_F(PresPlayerTest, LeavingAnEditedPageAsksOverwriteAndStoresOnlyOnOk) {
    GuiPicture before;
    ASSERT_TRUE(GuiPictureFromVariable(before, "P1", "DEMO"));
    auto p = Open(kPresTools);
    // A line from (40, 120) to (100, 120), clear of the icons.
    Tool(*p, PresPlayerCommand::kLine);
    Pen(*p, GuiMsg::kPenDown, 40, 120);
    Pen(*p, GuiMsg::kPenUp, 40, 120);
    Pen(*p, GuiMsg::kPenDown, 70, 120);
    Pen(*p, GuiMsg::kPenMove, 100, 120);
    Pen(*p, GuiMsg::kPenUp, 100, 120);
    EXPECT_TRUE(p->Edited());
    EXPECT_EQ(p->LineState(), 0);
    const GuiBitmap* drawn = p->PagePicture().Bitmap();
    ASSERT_NE(drawn, nullptr);
    // The line is there and the start cross is gone.
    const auto pixel = [](const GuiBitmap& b, int x, int y) {
        return (b.data[y * ((b.width + 7) / 8) + x / 8] >> (7 - x % 8)) & 1;
    };
    EXPECT_EQ(pixel(*drawn, 70, 120), 1);
    EXPECT_EQ(pixel(*drawn, 40, 122), pixel(*before.Bitmap(), 40, 122));

    answer = 1003;
    Tool(*p, PresPlayerCommand::kNext);
    EXPECT_EQ(questions, std::vector<std::string>{"Overwrite?"});
    EXPECT_FALSE(p->Edited());
    GuiPicture kept;
    ASSERT_TRUE(GuiPictureFromVariable(kept, "P1", "DEMO"));
    EXPECT_EQ(pixel(*kept.Bitmap(), 70, 120), pixel(*before.Bitmap(), 70, 120));

    // The eraser on page 2, then stored with OK.
    Tool(*p, PresPlayerCommand::kClearLower);
    answer = 1002;
    Tool(*p, PresPlayerCommand::kStore);
    GuiPicture stored;
    ASSERT_TRUE(GuiPictureFromVariable(stored, "P2", "DEMO"));
    int ink = 0;
    for (int y = 114; y < stored.Height(); ++y)
        for (int x = 0; x < stored.Width(); ++x) ink += pixel(*stored.Bitmap(), x, y);
    EXPECT_EQ(ink, 0);
}

}  // namespace
}  // namespace tl
