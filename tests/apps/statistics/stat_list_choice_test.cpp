// The list-name picker's items and targets, and sorting the chosen lists.
#include "apps/statistics/stat_list_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/text/txt_token_table.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "stat_app_fixture.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_list_elements.h"

namespace tl {
namespace {

class StatListChoiceTest : public StatAppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(StatEnsureListSys());
        for (int i = 1; i <= 6; ++i) MakeList("system", Default(i).c_str(), {});
    }
    static std::string Default(int k) {
        char name[3] = {};
        OsCodeName(TxtLookupToken(("list" + std::to_string(k)).c_str()), name);
        return name;
    }
    static std::vector<std::string> Texts(const std::vector<StatListItem>& items) {
        std::vector<std::string> out;
        for (const StatListItem& i : items) out.push_back(std::to_string(i.number) + ":" + i.text);
        return out;
    }
    static std::vector<std::string> Values(const char* folder, const char* name) {
        std::vector<std::string> out;
        for (int i = 1; i <= StatListLength(folder, name); ++i) {
            BcdReal x{};
            StatReadListElement(folder, name, i, x);
            char text[64] = {};
            BcdToTextNormalZ(x, text);
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(StatListChoiceTest, ThePickerOffersTheDefaultListsThenTheColumnsLists) {
    MakeList("main", "data", {"1"});
    ASSERT_TRUE(StatSetColumnList(7, "main", "data"));
    int selected = -1;
    auto items = StatListChoiceItems(nullptr, nullptr, {}, false, true, selected);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"1:list1", "2:list2", "3:list3", "4:list4",
                                                      "5:list5", "6:list6", "7:main\\data"}));
    EXPECT_EQ(selected, 0);

    // "1" in front, numbered after the last; the current list selected.
    items = StatListChoiceItems("main", "data", {}, true, false, selected);
    EXPECT_EQ(items.front().text, "1");
    EXPECT_EQ(items.front().number, 8);
    EXPECT_EQ(items.back().text, "data");
    EXPECT_EQ(selected, 7);

    // Left-out numbers are skipped but used up; a current list no column
    // shows comes last.
    MakeList("main", "other", {"1"});
    items = StatListChoiceItems("main", "other", {1, 3}, false, true, selected);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"2:list2", "4:list4", "5:list5", "6:list6",
                                                      "7:main\\data", "8:main\\other"}));
    EXPECT_EQ(selected, 5);
}

TEST_F(StatListChoiceTest, ItemTextsNameTheirListsOrNothing) {
    MakeList("main", "data", {"1"});
    char folder[9], name[9];
    StatListItemTarget("main\\data", folder, name);
    EXPECT_STREQ(folder, "main");
    EXPECT_STREQ(name, "data");
    StatListItemTarget("list3", folder, name);
    EXPECT_STREQ(folder, "system");
    EXPECT_EQ(std::string(name), Default(3));
    for (const char* none : {"1", "main\\nothing"}) {
        StatListItemTarget(none, folder, name);
        EXPECT_STREQ(folder, "") << none;
        EXPECT_STREQ(name, "") << none;
    }
}

TEST_F(StatListChoiceTest, SortingChecksEveryListBeforeAnyChanges) {
    MakeList("main", "a", {"3", "1", "2"});
    MakeList("main", "b", {"30", "10", "20"});
    MakeList("main", "c", {"1", "2"});
    MakeList("main", "e", {});
    MakeList("system", "residual", {"1", "2", "3"});
    EXPECT_EQ(StatSortChosenLists(true, {"main", "main"}, {"a", "c"}), 9);
    EXPECT_EQ(StatSortChosenLists(true, {"main"}, {"e"}), 9);
    EXPECT_EQ(StatSortChosenLists(true, {"main", "system"}, {"a", "residual"}), 47);
    EXPECT_EQ(Values("main", "a"), (std::vector<std::string>{"3", "1", "2"}));

    EXPECT_EQ(StatSortChosenLists(true, {"main", "main"}, {"a", "b"}), 0);
    EXPECT_EQ(Values("main", "a"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Values("main", "b"), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(StatSortChosenLists(false, {"main", "main"}, {"b", "a"}), 0);
    EXPECT_EQ(Values("main", "a"), (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(StatListChoiceTest, TheSortDialogAsksForEachListAndShowsInvalidDimension) {
    MakeList("main", "a", {"3", "1", "2"});
    MakeList("main", "c", {"1", "2"});
    ASSERT_TRUE(StatSetColumnList(7, "main", "a"));
    ASSERT_TRUE(StatSetColumnList(8, "main", "c"));
    std::vector<std::string> offered;
    // How many: 2.
    script.Then([this] {
        auto* d = dynamic_cast<StatSortDialog*>(pm->FirstChild());
        ASSERT_NE(d, nullptr);
        d->CountList()->SelectByIndex(1);
        PushPress(d->Find(GuiButtonId::kOk, true));
    });
    script.Ticks(2);
    // The base list: main\a (item 7).
    script.Then([this] {
        auto* s = dynamic_cast<StatListSelectDialog*>(pm->FirstChild());
        ASSERT_NE(s, nullptr);
        s->Choice()->SelectByIndex(6);
        PushPress(s->Find(GuiButtonId::kOk, true));
    });
    script.Ticks(2);
    // The second list is offered without the base list.
    script.Then([this, &offered] {
        auto* s = dynamic_cast<StatListSelectDialog*>(pm->FirstChild());
        ASSERT_NE(s, nullptr);
        for (const StatListItem& i : s->Choice()->Items()) offered.push_back(i.text);
        s->Choice()->SelectByIndex(6);  // main\c
        PushPress(s->Find(GuiButtonId::kOk, true));
    });
    script.Ticks(2);
    AnswerBox();
    EXPECT_EQ(StatRunSort(true), 9);
    EXPECT_EQ(offered, (std::vector<std::string>{"list1", "list2", "list3", "list4", "list5",
                                                 "list6", "main\\c"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Invalid Dimension"), std::string::npos) << boxes[0];
    EXPECT_EQ(Values("main", "a"), (std::vector<std::string>{"3", "1", "2"}));
}

}  // namespace
}  // namespace tl
