// Soft-keyboard keys on their own: typing to the key owner, key tables by
// Shift and Caps, widened keys and the key row's selection.
#include <gtest/gtest.h>

#include "keyboard_fixture.h"
#include "os/dialogs/keyboard/os_kbd_chars.h"
#include "os/dialogs/keyboard/os_kbd_key_row.h"
#include "os/dialogs/keyboard/os_kbd_page.h"

namespace tl {

namespace {

class SoftKeyboardKeys : public KeyboardFixture {
protected:
    SoftKeyboardKeys() {
        page = new OsKbdPage(GuiRect(0, 140, 159, 239));
        pm->Add(page, false);
    }
    OsKbdKeyGrid* AddGrid(int columns, const char* normal, const char* shift = nullptr) {
        auto* grid = new OsKbdKeyGrid(page, 1, 150, columns, 1, 13, 16);
        grid->SetTable(OsKbdKeyGrid::kNormal, new OsKbdCharTable(normal));
        if (shift) grid->SetTable(OsKbdKeyGrid::kShift, new OsKbdCharTable(shift));
        page->Add(grid, false);
        return grid;
    }

    OsKbdPage* page = nullptr;
};

TEST_F(SoftKeyboardKeys, OneCharacterIsAKeyAndSeveralAreOnePasteThatLeavesTheClipboard) {
    pm->SetClipboardText("mine");
    auto* one = new OsKbdKey(GuiRect(10, 200, 30, 215), "x", nullptr, 3000);
    auto* several = new OsKbdKey(GuiRect(40, 200, 60, 215), "ans", "ans", 3000);
    auto* twoByte = new OsKbdKey(GuiRect(70, 200, 90, 215), "\xED\xA1", nullptr, 3000);
    for (GuiObject* key : {static_cast<GuiObject*>(one), static_cast<GuiObject*>(several),
                           static_cast<GuiObject*>(twoByte)})
        page->Add(key, false);
    TapObject(one);
    TapObject(several);
    TapObject(twoByte);
    EXPECT_EQ(Take(), (std::vector<Received>{KeyOf('x'), PasteOf("ans"), KeyOf(0xEDA1)}));
    MbString clip;
    pm->GetClipboardText(clip);
    EXPECT_STREQ(clip.Text(), "mine");
    EXPECT_EQ(pm->KeyOwner(), field);
}

TEST_F(SoftKeyboardKeys, WithoutAKeyOwnerNothingIsTyped) {
    auto* key = new OsKbdKey(GuiRect(40, 200, 60, 215), "ans", "ans", 3000);
    page->Add(key, false);
    delete field;
    field = nullptr;
    ASSERT_EQ(pm->KeyOwner(), nullptr);
    TapObject(key);
    OsKbdTypeText(OsKbdOutput{key, true}, "x");
    EXPECT_EQ(GuiGetMessageQueue()->Count(), 0u);
    field = new RecordingField(GuiRect(0, 0, 159, 30));
    pm->Add(field, false);
}

TEST_F(SoftKeyboardKeys, CapsWithoutCapsTablesSwapsTheCaseOfNormalAndShiftTables) {
    OsKbdKeyGrid* grid = AddGrid(3, "q1\xED\xA1", "Q!\xEC\xA1");
    struct Case {
        bool shift, caps;
        std::vector<Received> typed;
    };
    const Case cases[] = {
        {false, false, {KeyOf('q'), KeyOf('1'), KeyOf(0xEDA1)}},
        {true, false, {KeyOf('Q'), KeyOf('!'), KeyOf(0xECA1)}},
        {false, true, {KeyOf('Q'), KeyOf('1'), KeyOf(0xECA1)}},
        {true, true, {KeyOf('q'), KeyOf('!'), KeyOf(0xEDA1)}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            page->SetShift(c.shift);
            page->SetCaps(c.caps);
            TapKey(grid, i);
        }
        EXPECT_EQ(Take(), c.typed) << c.shift << c.caps;
    }
    // A table for the state wins over the swapped case.
    grid->SetTable(OsKbdKeyGrid::kCaps, new OsKbdCharTable("abc"));
    page->SetShift(false);
    page->SetCaps(true);
    TapKey(grid, 0);
    EXPECT_EQ(Take(), std::vector<Received>{KeyOf('a')});
}

TEST_F(SoftKeyboardKeys, ATabMakesTheNextKeyTwoCellsWide) {
    OsKbdKeyGrid* grid = AddGrid(4, OsKbdChars("a\t{EE9E}b").c_str());
    EXPECT_EQ(grid->KeyRect(2), GuiRect(14, 150, 40, 166));
    Tap(14 + 6, 158);  // the left half
    Tap(27 + 6, 158);  // the right half
    Tap(40 + 6, 158);
    EXPECT_EQ(Take(), (std::vector<Received>{KeyOf(0xEE9E), KeyOf(0xEE9E), KeyOf('b')}));
    EXPECT_EQ(grid->LabelOf(1), "");
}

TEST_F(SoftKeyboardKeys, ACommandTableSendsTheCommandAsASignalToTheKeyOwner) {
    auto* grid = new OsKbdKeyGrid(nullptr, 1, 150, 1, 1, 20, 16);
    grid->SetTable(OsKbdKeyGrid::kNormal, new OsKbdCommandTable({{0x24, 3863}}, nullptr));
    page->Add(grid, false);
    TapKey(grid, 0);
    const std::vector<Received> got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, GuiSignalType(3863, 8));
    EXPECT_EQ(got[0].data, 3863);
}

struct RowEvents : OsKbdRowListener {
    void SelectionChanged(std::uint16_t oldId, std::uint16_t newId) override {
        seen.push_back({oldId, newId});
    }
    std::vector<std::pair<int, int>> seen;
};

TEST_F(SoftKeyboardKeys, KeyRowSelectsDeselectsAndTellsTheListener) {
    RowEvents events;
    const OsKbdRowKey keys[] = {{"A", 2257}, {"B", 2258}, {"EXE", 2250}};
    auto* row = new OsKbdKeyRow(&events, GuiRect(1, 220, 158, 234), keys, 3);
    row->Spread(2250);
    page->Add(row, false);
    // EXE keeps its width; the others share the rest, their borders shared.
    const int exeWidth = row->Key(2250)->Frame().Width();
    EXPECT_EQ(row->Key(2250)->Frame().right, 158);
    EXPECT_EQ(row->Key(2257)->Frame().left, 1);
    EXPECT_EQ(row->Key(2258)->Frame().left, row->Key(2257)->Frame().right);
    EXPECT_EQ(row->Key(2258)->Frame().right, 158 - exeWidth + 1);

    TapObject(row->Key(2257));
    EXPECT_STREQ(row->Key(2257)->Caption(), "\xEE\x9E");
    TapObject(row->Key(2258));
    EXPECT_STREQ(row->Key(2257)->Caption(), "A");
    TapObject(row->Key(2258));
    EXPECT_STREQ(row->Key(2258)->Caption(), "B");
    EXPECT_EQ(row->Selected(), 0);
    EXPECT_EQ(events.seen, (std::vector<std::pair<int, int>>{{0, 2257}, {2257, 2258}, {2258, 0}}));
    TapObject(row->Key(2250));
    EXPECT_EQ(Take(), std::vector<Received>{KeyOf(13)});
}

}  // namespace

}  // namespace tl
