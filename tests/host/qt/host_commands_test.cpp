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

// Every row of the key map against its message, written out as numbers so that
// a name bound to the wrong value shows.
TEST_F(HostCommandsTest, EveryKeyMapRowPostsItsMessage) {
    constexpr uint16_t kKey = 31;
    struct Case {
        uint32_t id;
        uint16_t type, data;
    } cases[] = {
        {32781, 46, 0},     {32782, kKey, 0},     {32783, kKey, 606},
        {32784, kKey, 607}, {32785, kKey, 608},   {32786, kKey, 609},
        {32790, kKey, 61},  {32791, kKey, 0xEDB8}, {32792, kKey, 0xEDB9},
        {32793, kKey, 0xEDBA}, {32794, kKey, 94}, {32795, kKey, 47},
        {32796, kKey, 40},  {32807, kKey, 0xEE10}, {32808, kKey, 41},
        {32809, kKey, 45},  {32810, kKey, 44},    {32811, kKey, 43},
        {32812, kKey, 0xEE32}, {32813, kKey, 46}, {32814, kKey, 0xEE03},
        {32815, kKey, 13},  {33077, kKey, 45},    {33078, kKey, 45},
        {32816, 41, 0},     {32819, 42, 0},       {32820, 43, 0},
        {32863, kKey, 600}, {57634, 34, 0},       {57635, 33, 0},
        {57637, 35, 0},     {57643, 3846, 0},      {57642, 16616, 0},
        {33064, 16728, 0},  {33065, kKey, 0xEE04}, {33066, kKey, 0xEE01},
        {33067, kKey, 0xED6E}, {33069, kKey, 604}, {33070, kKey, 605},
        {33079, kKey, 0xEE06}, {33080, kKey, 0xEE05}, {33085, kKey, 602},
        {33086, kKey, 603}, {33087, kKey, 0xEE02}, {33110, kKey, 0xEE13},
        {33111, kKey, 0xEE12}, {33119, kKey, 0xEDFC},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(HostCommand(c.id, false)) << c.id;
        const auto posted = Drain();
        ASSERT_EQ(posted.size(), 1u) << c.id;
        EXPECT_EQ(posted[0].type, c.type) << c.id;
        EXPECT_EQ(posted[0].data, c.data) << c.id;
    }
    const struct {
        uint32_t id;
        uint16_t signal;
    } templates[] = {
        {33106, 3871}, {33107, 3863}, {33113, 3875}, {33114, 3864}, {33115, 3898},
        {33116, 3878}, {33117, 3866}, {33118, 3865}, {33120, 3876}, {33121, 3873},
    };
    for (const auto& s : templates) {
        EXPECT_TRUE(HostCommand(s.id, false)) << s.id;
        const auto posted = Drain();
        ASSERT_EQ(posted.size(), 1u) << s.id;
        EXPECT_EQ(posted[0].type, s.signal * 16 + 136) << s.id;
        EXPECT_EQ(posted[0].data, s.signal) << s.id;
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
