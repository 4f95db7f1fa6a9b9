// The check tree: folders that open and close with their layout, the current
// entry moved down, to the end and up, the tri-state of the check marks, the
// walkers and the name search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "os/dialogs/kit/gui_check_tree.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class CheckTreeTest : public GuiLoopFixture {
protected:
    CheckTreeTest() {
        tree = Make<GuiCheckTree>(pm, GuiRect(0, 0, 159, 200), pm);
        // Two folders with two items each, then a plain item.
        alpha = AddFolder(*tree, "alpha", {"a1", "a2"});
        beta = AddFolder(*tree, "beta", {"b1", "b2"});
        last = AddEntry(*tree, "last");
    }

    static GuiCheckTreeEntry* AddEntry(GuiCheckTree& list, const char* name, int depth = 0) {
        auto* entry = new GuiCheckTreeEntry(name, uint16_t(next++), 0);
        entry->SetDepth(depth);
        list.AddToEnd(entry, false);
        list.LayOutItems();
        return entry;
    }
    GuiCheckTreeEntry* AddFolder(GuiCheckTree& list, const char* name,
                                 std::vector<const char*> items) {
        GuiCheckTreeEntry* folder = AddEntry(list, name);
        auto* sub = new GuiCheckTree(GuiRect(0, 0, 159, 100), pm);
        for (const char* item : items) {
            auto* entry = new GuiCheckTreeEntry(item, uint16_t(next++), 0);
            entry->SetDepth(1);
            sub->AddToEnd(entry, false);
        }
        folder->SetSubList(sub);
        return folder;
    }
    static std::string CurrentName(GuiCheckTree& list) {
        GuiCheckTreeEntry* current = list.RootCurrent();
        return current != nullptr ? current->Name() : "";
    }

    static inline int next = 1;
    GuiCheckTree* tree = nullptr;
    GuiCheckTreeEntry* alpha = nullptr;
    GuiCheckTreeEntry* beta = nullptr;
    GuiCheckTreeEntry* last = nullptr;
};

TEST_F(CheckTreeTest, OpeningAFolderGrowsItAndMovesTheEntriesBelow) {
    const int line = alpha->Frame().bottom - alpha->Frame().top + 1;
    EXPECT_EQ(beta->Frame().top, alpha->Frame().bottom + 1);
    const int treeBottom = tree->Frame().bottom;
    alpha->SetOpen(true);
    const GuiRect sub = alpha->SubList()->Frame();
    EXPECT_EQ(sub.top, alpha->Frame().top + line);
    EXPECT_EQ(alpha->Frame().bottom, sub.bottom);
    EXPECT_EQ(beta->Frame().top, alpha->Frame().bottom + 1);
    EXPECT_EQ(tree->Frame().bottom, treeBottom + (sub.bottom - sub.top + 1));
    alpha->SetOpen(false);
    EXPECT_EQ(alpha->Frame().bottom - alpha->Frame().top + 1, line);
    EXPECT_EQ(tree->Frame().bottom, treeBottom);
    EXPECT_EQ(alpha->SubList()->Parent(), nullptr) << "a closed folder hides its list";
}

TEST_F(CheckTreeTest, OpeningAFolderWithAnEmptyListChangesOnlyItsMark) {
    GuiCheckTreeEntry* empty = AddFolder(*tree, "empty", {});
    ASSERT_TRUE(empty->SubList()->IsEmpty());
    const GuiRect before = empty->Frame();
    const GuiRect treeBefore = tree->Frame();
    empty->SetOpen(true);
    EXPECT_TRUE(empty->IsOpen());
    EXPECT_EQ(empty->Frame(), before);
    EXPECT_EQ(tree->Frame(), treeBefore);
}

TEST_F(CheckTreeTest, GoingDownEntersOpenFoldersAndLeavesThemForTheNextSibling) {
    alpha->SetOpen(true);
    std::vector<std::string> visited;
    while (tree->GoDown()) visited.push_back(CurrentName(*tree));
    EXPECT_EQ(visited, (std::vector<std::string>{"alpha", "a1", "a2", "beta", "last"}));
    EXPECT_TRUE(last->IsCurrent());
    EXPECT_FALSE(alpha->IsCurrent()) << "one entry is current at a time";

    // Up goes to the folder that owns the current entry's list.
    ASSERT_TRUE(tree->MoveTo(alpha->SubList()->LastEntry()));
    EXPECT_TRUE(tree->Up());
    EXPECT_EQ(CurrentName(*tree), "alpha");
}

TEST_F(CheckTreeTest, LastGoesInsideAnOpenLastFolder) {
    tree->GoLast();
    EXPECT_EQ(CurrentName(*tree), "last");
    GuiCheckTreeEntry* folder = AddFolder(*tree, "gamma", {"g1", "g2"});
    tree->GoLast();
    EXPECT_EQ(CurrentName(*tree), "gamma");
    folder->SetOpen(true);
    tree->GoLast();
    EXPECT_EQ(CurrentName(*tree), "g2");
}

TEST_F(CheckTreeTest, MakingAnEntryCurrentTellsItsListWithSignal14) {
    std::vector<std::uint16_t> seen;
    struct Recorder : GuiCheckTree {
        using GuiCheckTree::GuiCheckTree;
        std::vector<std::uint16_t>* seen = nullptr;
        uint16_t Message(GuiMessage& m) override {
            if (m.type >= 128) seen->push_back(m.data);
            return GuiCheckTree::Message(m);
        }
    };
    auto* list = Make<Recorder>(pm, GuiRect(0, 0, 159, 100), pm);
    list->seen = &seen;
    GuiCheckTreeEntry* entry = AddEntry(*list, "x");
    ASSERT_TRUE(list->MoveTo(entry));
    EXPECT_EQ(seen, std::vector<std::uint16_t>{entry->Id()});
}

TEST_F(CheckTreeTest, ACheckedFolderCountsInTheTriStateButNotAsACheckedItem) {
    GuiCheckTreeCount none(*tree);
    EXPECT_EQ(none.State(), 0);
    EXPECT_FALSE(none.AnyChecked());

    beta->SetCheckMark(true);
    GuiCheckTreeCount folderOnly(*tree);
    EXPECT_EQ(folderOnly.State(), -1);
    EXPECT_TRUE(folderOnly.AnyChecked());
    EXPECT_FALSE(folderOnly.CheckedItem());

    EXPECT_EQ(alpha->SubListState(), 0);
    alpha->SubList()->FirstEntry()->SetCheckMark(true);
    EXPECT_EQ(alpha->CheckState(), -1);
    alpha->SubList()->LastEntry()->SetCheckMark(true);
    EXPECT_EQ(alpha->CheckState(), 1);
    GuiCheckTreeCount items(*tree);
    EXPECT_TRUE(items.CheckedItem());
    EXPECT_EQ(AddFolder(*tree, "empty", {})->SubListState(), 0);
}

TEST_F(CheckTreeTest, FindMatchesWholeNamesOnly) {
    AddEntry(*tree, "abc");
    EXPECT_EQ(tree->Find("ab", false, false), nullptr);
    EXPECT_NE(tree->Find("abc", false, false), nullptr);
    EXPECT_EQ(tree->Find("ABC", false, false), nullptr);
    EXPECT_NE(tree->Find("ABC", false, true), nullptr);
    EXPECT_EQ(tree->Find("b2", false, false), nullptr);
    EXPECT_EQ(tree->Find("b2", true, false), beta->SubList()->LastEntry());
    EXPECT_EQ(tree->Find("", true, false), nullptr);
}

TEST_F(CheckTreeTest, TheDeletingWalkerRemovesWhatWasDeletedWithItsPath) {
    alpha->SubList()->LastEntry()->SetCheckMark(true);
    beta->SetCheckMark(true);
    std::vector<std::string> asked;
    GuiCheckTreeDelete remove(
        [&](const std::string& name, const std::string& path) {
            asked.push_back(path + "|" + name);
            return name != "";  // the folder refuses
        },
        false);
    EXPECT_FALSE(remove.Walk(*tree));
    EXPECT_EQ(asked, (std::vector<std::string>{"alpha|a2", "beta|"}));
    EXPECT_EQ(alpha->SubList()->Find("a2", false, false), nullptr);
    EXPECT_NE(alpha->SubList()->Find("a1", false, false), nullptr);
    EXPECT_NE(tree->Find("beta", false, false), nullptr);

    GuiCheckTreeRemoveAll(*tree);
    EXPECT_EQ(tree->FirstEntry(), nullptr);
    EXPECT_TRUE(tree->IsEmpty());
}

// ---- the rows as a person sees and works them ----

class CheckTreeRowTest : public CheckTreeTest {
protected:
    enum Box { kEmpty, kPartly, kChecked };

    CheckTreeRowTest() {
        pm->GuiObject::Remove(tree, false);
        pm->Add(tree, false);
    }
    int Pixel(int x, int y) const {
        const GuiRaster& r = Raster();
        return (r.rows[y][x >> 3] >> (7 - (x & 7))) & 1;
    }
    void DrawTree() {
        screen->Invalidate(GuiRect(0, 0, 159, 239));
        tree->Draw();
    }
    // Reads the entry's check box from the screen (a current row is inverted).
    Box BoxOf(GuiCheckTreeEntry* entry) {
        DrawTree();
        const int flip = entry->IsCurrent() ? 1 : 0;
        const int x = entry->CheckLeft();
        const GuiRect line = entry->LabelRect();
        const int y = line.top + (line.bottom - line.top) / 2 - 7 / 2;
        if ((Pixel(x + 1, y + 3) ^ flip) != 0) return kChecked;
        if ((Pixel(x + 3, y + 2) ^ flip) != 0) return kPartly;
        return kEmpty;
    }
    void Tap(int x, int y) {
        for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
            GuiMessage m;
            m.type = type;
            m.SetWord0(GuiPackPoint(int16_t(x), int16_t(y)));
            pm->DispatchMessage(pm, m);
        }
    }
    void Key(GuiCheckTreeEntry* entry, uint16_t code) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.SetKeyCode(code);
        entry->Message(m);
    }
};

TEST_F(CheckTreeRowTest, AnOpenFolderShowsTheStateOfItsRows) {
    alpha->SetOpen(true);
    alpha->SetChecked(true);
    EXPECT_TRUE(alpha->SubList()->FirstEntry()->IsChecked()) << "checking a folder checks its rows";
    EXPECT_EQ(BoxOf(alpha), kChecked);
    EXPECT_TRUE(alpha->IsChecked());

    // One row unchecked: the folder shows partly checked and loses its own mark.
    alpha->SubList()->LastEntry()->SetChecked(false);
    EXPECT_EQ(BoxOf(alpha), kPartly);
    EXPECT_FALSE(alpha->IsChecked());
    EXPECT_EQ(BoxOf(alpha->SubList()->FirstEntry()), kChecked);
    EXPECT_EQ(BoxOf(alpha->SubList()->LastEntry()), kEmpty);

    // Unchecked itself while every row is checked: still only partly.
    alpha->SubList()->LastEntry()->SetChecked(true);
    EXPECT_FALSE(alpha->IsChecked());
    EXPECT_EQ(BoxOf(alpha), kPartly);

    // A closed folder too decides from its rows.
    beta->SetCheckMark(true);
    EXPECT_EQ(BoxOf(beta), kEmpty);
    EXPECT_FALSE(beta->IsChecked());
    beta->SetChecked(true);
    EXPECT_EQ(BoxOf(beta), kChecked);
    EXPECT_EQ(BoxOf(last), kEmpty);
}

TEST_F(CheckTreeRowTest, ATapTogglesTheCurrentRowAndTheFolderIconOpensAFolder) {
    const int y = beta->Frame().top + 2;
    // On the name of a row that is not current: it becomes current only.
    Tap(beta->TextLeft() + 4, y);
    EXPECT_TRUE(beta->IsCurrent());
    EXPECT_FALSE(beta->IsChecked());
    // Again anywhere outside the folder icon: the check toggles.
    Tap(beta->TextLeft() + 4, y);
    EXPECT_TRUE(beta->IsChecked());
    EXPECT_TRUE(beta->SubList()->FirstEntry()->IsChecked());
    Tap(beta->CheckLeft() + 2, y);
    EXPECT_FALSE(beta->IsChecked());
    // On the folder icon: opens and closes, the check left alone.
    Tap(beta->IconLeft() + 3, y);
    EXPECT_TRUE(beta->IsOpen());
    EXPECT_FALSE(beta->IsChecked());
    Tap(beta->IconLeft() + 3, y);
    EXPECT_FALSE(beta->IsOpen());
    // On the check box of a row that is not current: current and toggled.
    Tap(last->CheckLeft() + 2, last->Frame().top + 2);
    EXPECT_TRUE(last->IsCurrent());
    EXPECT_TRUE(last->IsChecked());
}

TEST_F(CheckTreeRowTest, KeysMoveCheckOpenAndPassOnPastTheLastRow) {
    struct Holder : GuiObject {
        std::vector<uint16_t> keys;
        uint16_t Message(GuiMessage& m) override {
            if (m.type == GuiMsg::kKey) keys.push_back(m.data);
            return 0;
        }
    };
    auto* holder = Make<Holder>(pm);
    pm->GuiObject::Remove(tree, false);
    holder->GuiObject::Add(tree, false);

    tree->MoveTo(alpha);
    Key(alpha, 609);
    EXPECT_TRUE(alpha->IsOpen());
    Key(alpha, 607);
    EXPECT_EQ(CurrentName(*tree), "a1");
    Key(tree->RootCurrent(), 608);
    EXPECT_EQ(CurrentName(*tree), "alpha") << "left on a row goes to its folder";
    Key(alpha, 43);
    EXPECT_TRUE(alpha->SubList()->LastEntry()->IsChecked());
    Key(alpha, 45);
    EXPECT_FALSE(alpha->SubList()->LastEntry()->IsChecked());
    Key(alpha, 42);
    EXPECT_TRUE(alpha->IsChecked());

    tree->MoveTo(beta);
    Key(beta, 606);
    EXPECT_EQ(CurrentName(*tree), "a2") << "up goes to the last row of the open folder above";
    Key(tree->RootCurrent(), 603);
    EXPECT_EQ(CurrentName(*tree), "last");
    Key(last, 607);
    EXPECT_EQ(holder->keys, std::vector<uint16_t>{607}) << "past the last row the key goes on";
    Key(last, 602);
    EXPECT_EQ(CurrentName(*tree), "alpha");
    Key(alpha, 606);
    EXPECT_EQ(CurrentName(*tree), "alpha");
    Key(alpha, 608);
    EXPECT_FALSE(alpha->IsOpen());
}

TEST_F(CheckTreeRowTest, SearchStartsAfterTheStartEntryAndIgnoresCase) {
    GuiCheckTreeSearch fromTop(*tree, nullptr, "B");
    EXPECT_EQ(fromTop.Found(), beta) << "display order: a folder before its rows";
    GuiCheckTreeSearch afterBeta(*tree, beta, "B");
    EXPECT_EQ(afterBeta.Found(), beta->SubList()->FirstEntry()) << "closed folders are searched";
    GuiCheckTreeSearch afterB2(*tree, beta->SubList()->LastEntry(), "b");
    EXPECT_EQ(afterB2.Found(), nullptr);
    GuiCheckTreeSearch upper(*tree, alpha, "LAS");
    EXPECT_EQ(upper.Found(), last);

    EXPECT_EQ(GuiFindText("abcabc", "ca"), 2);
    EXPECT_EQ(GuiFindText("abc", ""), 0);
    EXPECT_EQ(GuiFindText("", "a"), -1);
    EXPECT_EQ(GuiFindText("", ""), -1);
    EXPECT_EQ(GuiFindText("abc", "abcd"), -1);
}

TEST_F(CheckTreeRowTest, TwoFoldersOneOpenWithACheckedRowAndALockMark) {
    alpha->SetOpen(true);
    alpha->SubList()->FirstEntry()->SetChecked(true);
    beta->SubList()->FirstEntry()->SetLockMark(true);
    last->SetLockMark(true);
    tree->MoveTo(beta);
    BeginWholeScreen();
    screen->EndDraw();
    DrawTree();
    EXPECT_TRUE(test::MatchesGolden(Raster(), "check_tree", "os"));
}

TEST(CheckTreeNames, PrefixesAndSearchIgnoringCase) {
    EXPECT_TRUE(NfoNamePrefix("folder", "fol"));
    EXPECT_FALSE(NfoNamePrefix("folder", "Fol"));
    EXPECT_TRUE(NfoNamePrefixNoCase("folder", "FOL"));
    EXPECT_FALSE(NfoNamePrefixNoCase("fo", "fol"));
    EXPECT_EQ(NfoFindNoCase("MyFolder", "fold"), 2);
    EXPECT_EQ(NfoFindNoCase("MyFolder", "x"), -1);
}

}  // namespace
}  // namespace tl
