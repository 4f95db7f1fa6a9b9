// The keyboard's pages through pen taps: "mth", "2D", "abc" and "cat", each
// typing into the focused field, with a golden of every page.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "algebra/text/txt_catalog.h"
#include "base/mb_char.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_prompt.h"
#include "os/dialogs/keyboard/os_kbd_keys.h"
#include "keyboard_fixture.h"
#include "os/dialogs/keyboard/os_kbd_abc_page.h"
#include "os/dialogs/keyboard/os_kbd_catalog_page.h"
#include "os/dialogs/keyboard/os_kbd_key_row.h"
#include "os/dialogs/keyboard/os_kbd_math_pages.h"
#include "os/dialogs/keyboard/os_soft_keyboard.h"
#include "os/os_settings.h"
#include "support/pbm_golden.h"

namespace tl {

namespace {

class SoftKeyboardPages : public KeyboardFixture {
protected:
    template <typename T>
    T* Page(int tab) {
        ShowOn(tab);
        return dynamic_cast<T*>(Keyboard()->PageAt(tab));
    }
    void TapRowKey(OsKbdKeyRow* row, std::uint16_t id) { TapObject(row->Key(id)); }
    // A point of the page, relative to its working area.
    void TapAt(const GuiObject* page, int dx, int dy) {
        Tap(page->Client().left + dx, page->Client().top + dy);
    }
};

TEST_F(SoftKeyboardPages, EveryPageMatchesItsGolden) {
    const char* names[4] = {"keyboard_mth", "keyboard_abc", "keyboard_cat", "keyboard_2d"};
    for (int tab = 0; tab < 4; ++tab) {
        ShowOn(tab);
        EXPECT_TRUE(test::MatchesGolden(Raster(), names[tab], "os/keyboard")) << names[tab];
    }
}

// Every key of the letter and math pages, in every view, shows a label its
// font draws: no character falls back to the box of a missing glyph.
TEST_F(SoftKeyboardPages, EveryKeyLabelHasItsGlyphs) {
    auto missing = [](const GuiFont* font, const std::string& label) {
        std::string codes;
        GuiGlyphWalker walker(label.c_str(), font, -1);
        const unsigned char* p = reinterpret_cast<const unsigned char*>(label.c_str());
        for (GuiGlyph g; walker.Next(g);) {
            const std::uint32_t code = GuiIsLeadByte(*p) ? (p[0] << 8 | p[1]) : p[0];
            p += GuiIsLeadByte(*p) ? 2 : 1;
            char hex[8];
            std::snprintf(hex, sizeof hex, " %X", unsigned(code));
            if (g.set == &kGuiReplacementFont) codes += hex;
        }
        return codes;
    };
    std::function<void(GuiObject*)> walk = [&](GuiObject* o) {
        if (auto* grid = dynamic_cast<OsKbdKeyGrid*>(o)) {
            for (int i = 0; i < grid->Columns() * grid->Rows(); ++i) {
                std::string label = grid->LabelOf(i);
                const GuiFont* font = grid->Holder().GetFont();
                if (!label.empty() && label[0] == OsKbdTextTable::kSmallLabel) {
                    label.erase(0, 1);
                    font = GuiDefaultSmallFont();
                }
                EXPECT_EQ(missing(font, label), "") << "key " << i;
            }
        } else if (auto* key = dynamic_cast<OsKbdKey*>(o); key != nullptr && key->Text() != nullptr) {
            EXPECT_EQ(missing(key->Holder().GetFont(), key->Text()), "");
        }
        for (GuiObject* c = o->FirstChild(); c != nullptr; c = c->NextSibling()) walk(c);
    };
    for (int tab : {int(OsSoftKeyboard::kMath), int(OsSoftKeyboard::kAbc)}) {
        SCOPED_TRACE(tab);
        ShowOn(tab);
        walk(Keyboard()->PageAt(tab));
    }
}

TEST_F(SoftKeyboardPages, MathPageViewsAndTheirKeys) {
    auto* page = Page<OsKbdMathPage>(OsSoftKeyboard::kMath);
    ASSERT_NE(page, nullptr);
    OsKbdKeyRow* row = page->Row();
    // TRIG with hyp, then TRIG again: the default view, hyp off.
    TapRowKey(row, OsKbdKeyPage::kTrig);
    TapAt(page, 10, 20);  // hyp
    EXPECT_TRUE(page->Shift());
    TapAt(page, 20, 33);  // the first trig key
    EXPECT_EQ(Take(), std::vector<Received>{PasteOf("sinh(")});
    TapRowKey(row, OsKbdKeyPage::kTrig);
    EXPECT_EQ(page->CurrentView(), page->DefaultView());
    EXPECT_FALSE(page->Shift());
    TapAt(page, 14, 20);
    EXPECT_EQ(Take(), std::vector<Received>{PasteOf("log(")});

    // VAR with caps types upper-case letters; leaving VAR clears caps.
    TapRowKey(row, OsKbdKeyPage::kVar);
    TapAt(page, 10, 58);  // Caps
    EXPECT_TRUE(page->Caps());
    TapAt(page, 8, 5);
    TapAt(page, 8 + 4 * 16, 5 + 3 * 11);
    EXPECT_EQ(Take(), (std::vector<Received>{KeyOf(0xECA1), KeyOf(0xECB4)}));
    TapRowKey(row, OsKbdKeyPage::kCalcMth);
    EXPECT_FALSE(page->Caps());
    // CALC shows the command grid with its own set; deselecting restores it.
    TapAt(page, 14, 20);
    TapRowKey(row, OsKbdKeyPage::kCalcMth);
    TapAt(page, 14, 20);
    EXPECT_EQ(Take(), (std::vector<Received>{PasteOf("\xEE\x51("), PasteOf("log(")}));

    // (-) is key 45 with the modifiers 3; DEL is key 8; ans is one paste.
    TapKey(page->CommandGrid(), 11);
    TapAt(page, 150, 6);
    TapAt(page, page->Client().Width() - 12, 60);
    EXPECT_EQ(Take(), (std::vector<Received>{KeyOf(45, 3), KeyOf(8), PasteOf("ans")}));
}

TEST_F(SoftKeyboardPages, TwoDPageSendsTemplateCommands) {
    auto* page = Page<OsKbd2DPage>(OsSoftKeyboard::k2D);
    ASSERT_NE(page, nullptr);
    TapAt(page, 14, 24);  // fraction
    TapRowKey(page->Row(), OsKbdKeyPage::kAdv);
    TapAt(page, 14 + 56, 24);  // exp
    std::vector<Received> got = Take();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, GuiSignalType(3863, 8));
    EXPECT_EQ(got[1].type, GuiSignalType(3862, 8));
}

TEST_F(SoftKeyboardPages, AbcQwertyWithCapsAndShift) {
    auto* page = Page<OsKbdAbcPage>(OsSoftKeyboard::kAbc);
    ASSERT_NE(page, nullptr);
    TapAt(page, 8, 40);  // Caps
    TapKey(page->LetterRow(1), 0);
    TapAt(page, 10, 56);  // Shift
    TapKey(page->LetterRow(1), 0);
    // Shift is one key only.
    TapKey(page->LetterRow(0), 0);
    EXPECT_EQ(Take(), (std::vector<Received>{KeyOf('Q'), KeyOf('q'), KeyOf('1')}));
    EXPECT_TRUE(page->Caps());
    EXPECT_FALSE(page->Shift());
}

TEST_F(SoftKeyboardPages, AbcLayoutSettingChoosesTheArrangement) {
    struct Case {
        int setting;
        std::vector<Received> capsShiftRow0;
    };
    const Case cases[] = {
        {2, {KeyOf('&'), KeyOf(0xED0A)}},
        {3, {KeyOf('!'), KeyOf('"')}},
        {0, {KeyOf('!'), KeyOf('@')}},
        {7, {KeyOf('!'), KeyOf('@')}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(OsSetKeyboardLayout(c.setting), 0);
        OsReleaseKeyboardController();
        auto* page = Page<OsKbdAbcPage>(OsSoftKeyboard::kAbc);
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < 2; ++i) {
            page->SetCaps(true);
            page->SetShift(true);
            TapKey(page->LetterRow(0), i);
        }
        EXPECT_EQ(Take(), c.capsShiftRow0) << c.setting;
    }
}

TEST_F(SoftKeyboardPages, AbcSymbolSetsPagesAndWideKeys) {
    auto* page = Page<OsKbdAbcPage>(OsSoftKeyboard::kAbc);
    OsKbdKeyRow* row = page->Row();
    TapRowKey(row, OsKbdAbcPage::kSigns);
    EXPECT_TRUE(page->SymbolView()->IsShown());
    EXPECT_EQ(page->SymbolCaps()->Parent(), nullptr);
    TapObject(page->UpArrow());  // at the first page: nothing
    EXPECT_EQ(page->SymbolPage(), 0);
    TapObject(page->DownArrow());
    TapObject(page->DownArrow());  // at the last page: nothing
    EXPECT_EQ(page->SymbolPage(), 1);
    // Either half of a double-width key types it.
    const OsKbdKeyGrid* grid = page->SymbolRow(3);
    const GuiRect wide = grid->KeyRect(4);
    EXPECT_EQ(wide.Width(), 2 * 12 + 1);
    Tap(wide.left + 3, wide.top + 5);
    Tap(wide.right - 3, wide.top + 5);
    EXPECT_EQ(Take(), (std::vector<Received>{KeyOf(0xEE9E), KeyOf(0xEE9E)}));

    // Greek letters: Caps swaps their case; the set key again returns to the letters.
    TapRowKey(row, OsKbdAbcPage::kGreek);
    EXPECT_EQ(page->SymbolCaps()->Parent(), page);
    TapObject(page->SymbolCaps());
    TapKey(page->SymbolRow(2), 0);
    EXPECT_EQ(Take(), std::vector<Received>{KeyOf(0xEC01)});
    TapRowKey(row, OsKbdAbcPage::kGreek);
    EXPECT_TRUE(page->LetterView()->IsShown());
    EXPECT_FALSE(page->Caps());
    EXPECT_FALSE(page->Shift());
}

TEST_F(SoftKeyboardPages, CatalogOpensOnAllAndJumpsByLetter) {
    auto* page = Page<OsKbdCatalogPage>(OsSoftKeyboard::kCatalog);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Kind(), kTxtPageAll);
    EXPECT_STREQ(page->DropDown()->Caption()->Text(), "All");
    EXPECT_EQ(page->LetterRow()->LabelOf(0), "A");
    EXPECT_EQ(page->LetterRow()->LabelOf(10), "K");
    EXPECT_EQ(page->List()->Selection(), 0);
    const GuiBitmap* dimmedLeft = page->LeftArrow()->Picture();
    TapObject(page->LeftArrow());
    EXPECT_EQ(page->Group(), 0);
    EXPECT_EQ(page->LeftArrow()->Picture(), dimmedLeft);

    TapObject(page->RightArrow());
    EXPECT_EQ(page->Group(), 1);
    EXPECT_NE(page->LeftArrow()->Picture(), dimmedLeft);
    TapKey(page->LetterRow(), 5);  // Q
    char names[kTxtCatalogPageBytes];
    int first = 0;
    TxtCatalogPage(names, nullptr, nullptr, kTxtPageAll, 'Q', &first);
    ASSERT_GE(first, 0);
    EXPECT_EQ(page->List()->Selection(), first);
    EXPECT_STREQ(page->List()->SelectedText(), names);
    EXPECT_LE(page->List()->FirstRow(), first);
    EXPECT_GT(page->List()->FirstRow() + page->List()->VisibleRows(), first);

    // A letter without names selects the last name.
    TapObject(page->RightArrow());
    TapKey(page->LetterRow(), 4);  // '*'
    int star = 0;
    TxtCatalogPage(names, nullptr, nullptr, kTxtPageAll, '*', &star);
    if (star < 0) EXPECT_EQ(page->List()->Selection(), page->List()->RowCount() - 1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SoftKeyboardPages, CatalogTypesOnASecondTapOrInput) {
    auto* page = Page<OsKbdCatalogPage>(OsSoftKeyboard::kCatalog);
    OsKbdCatalogList* list = page->List();
    const GuiRect c = list->Client();
    const int rowHeight = c.Height() / list->VisibleRows();
    const int abs = 5;                              // "abs(" of the "All" list
    Tap(c.left + 10, c.top + abs * rowHeight + 2);  // selected only
    EXPECT_EQ(list->Selection(), abs);
    EXPECT_TRUE(Take().empty());
    const std::string name = list->SelectedText();
    Tap(c.left + 10, c.top + abs * rowHeight + 2);
    TapObject(page->InputButton());
    EXPECT_EQ(Take(), (std::vector<Received>{PasteOf(name), PasteOf(name)}));
    EXPECT_EQ(pm->KeyOwner(), field);
    EXPECT_EQ(name, "abs(");
}

TEST_F(SoftKeyboardPages, CatalogListWithoutRowsTypesNothing) {
    const OsKbdStringListModel none(nullptr);
    auto* list = new OsKbdCatalogList(GuiRect(0, 150, 100, 200), &none, 3000, 0x8042);
    pm->Add(list, false);
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->Selection(), -1);
    EXPECT_EQ(list->SelectedText(), nullptr);
}

TEST_F(SoftKeyboardPages, CatalogDropDownChangesTheCategoryAndPassesOtherKeysOn) {
    auto* page = Page<OsKbdCatalogPage>(OsSoftKeyboard::kCatalog);
    OsKbdCatalogDropDown* drop = page->DropDown();
    ASSERT_TRUE(drop->IsFolded());
    TapObject(drop->Button());
    EXPECT_FALSE(drop->IsFolded());
    // Down twice and EXE: "Cmd".
    for (uint16_t code : {uint16_t(607), uint16_t(607), uint16_t(13)}) {
        GuiMessage key;
        key.type = GuiMsg::kKey;
        key.data = code;
        GuiGetMessageQueue()->Push(key);
        Drain();
    }
    EXPECT_TRUE(drop->IsFolded());
    EXPECT_STREQ(drop->Caption()->Text(), "Cmd");
    EXPECT_EQ(page->Kind(), kTxtPageCommands);
    EXPECT_TRUE(Take().empty());

    // Another key folds it and reaches the field.
    TapObject(drop->Button());
    EXPECT_FALSE(drop->IsFolded());
    GuiMessage key;
    key.type = GuiMsg::kKey;
    key.data = 'a';
    GuiGetMessageQueue()->Push(key);
    Drain();
    EXPECT_TRUE(drop->IsFolded());
    const std::vector<Received> got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data, 'a');
}

}  // namespace

}  // namespace tl
