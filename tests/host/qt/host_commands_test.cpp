#include "host/qt/host_commands.h"

#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "gui/gui_message.h"

namespace tl {
namespace {

class HostCommandsTest : public test::DesktopFixture {
protected:
    HostCommandsTest() { HostBridgeGlobals().handheldActive = 1; }
};

TEST_F(HostCommandsTest, DigitsPostTheirCharacters) {
    for (uint32_t id = 32797; id <= 32806; ++id) EXPECT_TRUE(HostCommand(id, false));
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 10u);
    for (size_t i = 0; i < posted.size(); ++i) {
        EXPECT_EQ(posted[i].type, GuiMsg::kKey);
        EXPECT_EQ(posted[i].data, 48 + i);
        EXPECT_EQ(posted[i].Word0(), 0u);
    }
}

TEST_F(HostCommandsTest, KeypadAndIconCommandsPostTheirMessages) {
    struct Case {
        uint32_t id;
        bool shift;
        uint16_t type, data;
        uint32_t word0;
    } cases[] = {
        {32815, true, GuiMsg::kKey, 13, 3},             {32783, false, GuiMsg::kKey, 606, 0},
        {32791, false, GuiMsg::kKey, 0xEDB8, 0},        {32807, false, GuiMsg::kKey, 0xEE10, 0},
        {32781, false, GuiMsg::kSoftKeyboardCommand, 0, 0}, {32782, true, GuiMsg::kKey, 0, 3},
        {33078, false, GuiMsg::kKey, 45, 0},            {32816, false, 41, 0, 0},
        {32820, false, 43, 0, 0},                       {32822, true, GuiMsg::kKey, 27, 149u << 16},
        {33069, false, GuiMsg::kKey, 604, 0},           {57634, false, GuiMsg::kCopy, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(HostCommand(c.id, c.shift)) << c.id;
        const auto posted = Drain();
        ASSERT_EQ(posted.size(), 1u) << c.id;
        EXPECT_EQ(posted[0].type, c.type) << c.id;
        EXPECT_EQ(posted[0].data, c.data) << c.id;
        EXPECT_EQ(posted[0].Word0(), c.word0) << c.id;
    }
}

TEST_F(HostCommandsTest, BackspaceAndClearUseUpTheirKeyBytes) {
    HostSetKeyState(13, 1);
    HostSetKeyState(15, 1);
    HostCommand(32788, false);
    HostCommand(32789, false);
    EXPECT_EQ(HostGetKeyState(13), 0);
    EXPECT_EQ(HostGetKeyState(15), 0);
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].data, 8);
    EXPECT_EQ(posted[1].type, GuiMsg::kKeypadCommand);
}

TEST_F(HostCommandsTest, NothingIsPostedWhileTheHandheldComputes) {
    HostBridgeGlobals().handheldActive = 0;
    HostCommand(32815, false);
    HostPostTypedChar('a', false);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(HostCommandsTest, NotificationFivePostsKeyZero) {
    HostCommand(32815, true, 5);
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].data, 0);
    EXPECT_EQ(posted[0].Word0(), 3u);
}

TEST_F(HostCommandsTest, OnOffAsksTheHandheldToCloseAndEndsTheProgram) {
    HostCommand(32787, false);
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].type, GuiMsg::kCloseApplication);
    EXPECT_EQ(posted[1].type, GuiMsg::kKey);
    EXPECT_EQ(posted[1].data, 0);
    EXPECT_EQ(HostIsRunning(), 0);
}

TEST_F(HostCommandsTest, OneRestartPerRun) {
    int launched = -1;
    GuiGlobals().os.setCurrentAppNumber = [&](int n) { launched = n; };
    HostCommand(32818, false);
    EXPECT_EQ(launched, 1);
    HostCommand(32817, false);  // refused: this run already restarts
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(Drain().size(), 1u);
    EXPECT_EQ(HostIsRunning(), 1);
    HostClearRestartPosted();
    HostCommand(32817, false);
    EXPECT_EQ(launched, 0);
}

TEST_F(HostCommandsTest, TypedCharactersGoThroughTheCharacterMap) {
    HostPostTypedChar(233, false);
    HostPostTypedChar('a', true);
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].data, 0xED0A);
    EXPECT_EQ(posted[1].data, 'a');
    EXPECT_EQ(posted[1].Word0(), 3u);
}

TEST_F(HostCommandsTest, SignalsGoToTheFocusObject) {
    HostCommand(33114, false);  // signal 3864
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, 3864 * 16 + 136);
    EXPECT_EQ(posted[0].data, 3864);
}

}  // namespace
}  // namespace tl
