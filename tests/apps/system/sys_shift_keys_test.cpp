// Shift-key assignments: the stored list, the cut at 12 bytes, and the
// cache delivering texts and edit commands to the key owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/system/sys_shift_keys.h"
#include "base/mcs_list.h"
#include "gui/gui_message.h"
#include "gui/gui_object.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "sys_test_fixture.h"

namespace tl {
namespace {

class RecordingTarget : public GuiObject {
public:
    RecordingTarget() : GuiObject(GuiRect(0, 0, 10, 10), 0, 0) {}
    std::uint16_t Message(GuiMessage& m) override {
        seen.push_back({m.type, m.data});
        return 0;
    }
    std::vector<std::pair<std::uint16_t, std::uint16_t>> seen;
};

class ShiftKeyTest : public SysFixture {
protected:
    ShiftKeyTest() { ShiftKeyCacheLoad(); }
    static GuiMessage Key(std::uint16_t code) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.SetKeyCode(code);
        return m;
    }
};

TEST_F(ShiftKeyTest, LoadCreatesTheListAndTextsReadBackCut) {
    int count = 0;
    ASSERT_EQ(OsGetListCount("system", "shiftK", nullptr, nullptr, nullptr, &count), 0);
    EXPECT_EQ(count, 26);
    EXPECT_EQ(ShiftKeyGetText(0), "");
    EXPECT_EQ(ShiftKeyMinusIsShift(), 0);

    EXPECT_EQ(ShiftKeySetText(3, "abcdefghijklm"), 0);
    EXPECT_EQ(ShiftKeyGetText(3), "abcdefghijkl");
    // A two-byte character across byte 12 is dropped whole.
    EXPECT_EQ(ShiftKeySetText(4, "abcdefghijk\xEE\x15"), 0);
    EXPECT_EQ(ShiftKeyGetText(4), "abcdefghijk");
    EXPECT_EQ(ShiftKeySetText(5, "abcdefghij\xEE\x15"), 0);
    EXPECT_EQ(ShiftKeyGetText(5), "abcdefghij\xEE\x15");
    ShiftKeySetText(25, "ignored");
    ShiftKeySetText(-1, "ignored");
    EXPECT_EQ(ShiftKeyMinusIsShift(), 0);

    EXPECT_EQ(ShiftKeySetMinusIsShift(1), 0);
    EXPECT_EQ(ShiftKeyMinusIsShift(), 1);
    std::uint8_t element[16] = {};
    int kind = 0;
    ASSERT_EQ(OsReadListElement("system", "shiftK", 16, 25, &kind, element), 0);
    EXPECT_EQ(element[0], 1);
    EXPECT_EQ(element[1], 0);
    EXPECT_EQ(kind, 5);
    ShiftKeySetMinusIsShift(0);
    EXPECT_EQ(ShiftKeyMinusIsShift(), 0);
}

TEST_F(ShiftKeyTest, CacheTypesTextsAndSendsEditCommands) {
    ShiftKeySetText(0, "sin(");
    ShiftKeySetText(9, kShiftKeyCommands[1].stored);  // Paste on "1"
    ShiftKeySetText(10, "\x01 Q");                     // no such command
    ShiftKeySetText(2, "\xEE\x15x");
    ShiftKeyCacheLoad();
    RecordingTarget target;

    GuiMessage equals = Key(0x3D);
    EXPECT_EQ(ShiftKeyCacheApply(equals, &target), 1);
    ASSERT_EQ(target.seen.size(), 4u);
    const char* typed = "sin(";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(target.seen[std::size_t(i)].first, GuiMsg::kKey);
        EXPECT_EQ(target.seen[std::size_t(i)].second, std::uint8_t(typed[i]));
    }

    target.seen.clear();
    GuiMessage one = Key(0x31);
    EXPECT_EQ(ShiftKeyCacheApply(one, &target), 1);
    ASSERT_EQ(target.seen.size(), 1u);
    EXPECT_EQ(target.seen[0].first, 16584);

    target.seen.clear();
    GuiMessage y = Key(0xEDB9);
    EXPECT_EQ(ShiftKeyCacheApply(y, &target), 1);
    ASSERT_EQ(target.seen.size(), 2u);
    EXPECT_EQ(target.seen[0].second, 0xEE15);
    EXPECT_EQ(target.seen[1].second, 'x');

    target.seen.clear();
    GuiMessage two = Key(0x32);
    GuiMessage five = Key(0x35);
    GuiMessage other = Key(0x41);
    EXPECT_EQ(ShiftKeyCacheApply(two, &target), 0);
    EXPECT_EQ(ShiftKeyCacheApply(five, &target), 0);
    EXPECT_EQ(ShiftKeyCacheApply(other, &target), 0);
    EXPECT_TRUE(target.seen.empty());
}

// As after a restart: a new presentation manager loads the assignments and
// reads the (-) setting; (-) then "=" types the text into the key owner.
TEST_F(ShiftKeyTest, MinusActsAsShiftAfterTheManagerIsMade) {
    for (const bool minusIsShift : {true, false}) {
        ShiftKeySetMinusIsShift(minusIsShift ? 1 : 0);
        ShiftKeySetText(0, "sin(");
        ShiftKeySetText(9, kShiftKeyCommands[1].stored);
        while (GuiObject* child = pm->FirstChild()) delete child;
        root.reset();
        auto manager = std::make_unique<GuiPresentationManager>(GuiRect(0, 0, 159, 239));
        pm = manager.get();
        root = std::move(manager);
        auto* target = new RecordingTarget;
        target->AddStatus(GuiStatus::kCanFocus);
        pm->Add(target, true);
        pm->MoveFocusTo(target);
        for (std::uint16_t code : {GuiPresentationManager::kMinusKey, std::uint16_t(0x3D), GuiPresentationManager::kMinusKey, std::uint16_t(0x31)}) {
            GuiMessage key;
            key.type = GuiMsg::kKey;
            key.data = code;
            pm->DispatchMessage(pm, key);
        }
        std::vector<std::pair<std::uint16_t, std::uint16_t>> keys;
        for (const auto& seen : target->seen)
            if (seen.first == GuiMsg::kKey || seen.first == 16584) keys.push_back(seen);
        if (minusIsShift) {
            const std::vector<std::pair<std::uint16_t, std::uint16_t>> expected = {
                {GuiMsg::kKey, 's'}, {GuiMsg::kKey, 'i'}, {GuiMsg::kKey, 'n'}, {GuiMsg::kKey, '('}, {16584, 1028}};
            EXPECT_EQ(keys, expected);
        } else {
            // (-) is the minus character and "=" and "1" come through as they are.
            ASSERT_EQ(keys.size(), 4u);
            EXPECT_EQ(keys[1].second, 0x3D);
            EXPECT_EQ(keys[3].second, 0x31);
        }
    }
}

TEST_F(ShiftKeyTest, ToolkitHooksAreTheCache) {
    const GuiOsHooks& gui = GuiGlobals().os;
    ASSERT_TRUE(gui.minusIsShift);
    ASSERT_TRUE(gui.shiftKeyCacheLoad);
    ASSERT_TRUE(gui.shiftKeyCacheApply);
    ShiftKeySetMinusIsShift(1);
    EXPECT_EQ(gui.minusIsShift(), 1);
}

}  // namespace
}  // namespace tl
