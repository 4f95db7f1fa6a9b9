// The wizard's result pages and its output panel, over the program's own
// statistics commands: runs over sheet rows shown as lists kept in step,
// echoed inputs, the discrete inverse check, the ChiTest page's paste, and
// the panel's pastes against the sheet stand-in.
#include "apps/statistics/stat_wizard_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/text/txt_token_table.h"
#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_sheet_output_panel.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "apps/statistics/stat_wizard_window.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message.h"
#include "gui/gui_toggle_button.h"
#include "numbers/bcd_text.h"
#include "os/os_launcher.h"
#include "os/os_messages.h"
#include "os/os_window_factory.h"
#include "stat_app_fixture.h"
#include "stat_sheet_double.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace tl {
namespace {

constexpr const char* kMu0 = "\xED\x72\xEC\xF0";
constexpr const char* kSigma = "\xED\x78";
constexpr const char* kMu = "\xED\x72";
constexpr const char* kXBar = "\xEE\x0C";

// The stand-in with a sheet's paste: a list text fills the cells down from
// the cell, a matrix text its rows down and its columns across.
class SpreadingSheet : public StatSheetDouble {
public:
    bool PasteText(const StatCellRange& at, const std::string& text) override {
        pastes.emplace_back(StatCellRangeText(at), text);
        if (text.size() > 1 && text.front() == '{') {
            int row = at.firstRow;
            for (std::string item : Split(text.substr(1, text.size() - 2), ',')) {
                if (item.size() >= 2 && item.front() == '"') item = item.substr(1, item.size() - 2);
                cells[{at.firstColumn, row++}] = item;
            }
        } else if (text.rfind("[[", 0) == 0) {
            int row = at.firstRow;
            for (const std::string& line : Split(text.substr(2, text.size() - 4), ']')) {
                int column = at.firstColumn;
                const std::size_t first = line.find_first_not_of(",[");
                for (const std::string& value :
                     Split(first == std::string::npos ? "" : line.substr(first), ','))
                    cells[{column++, row}] = value;
                ++row;
            }
        } else {
            cells[{at.firstColumn, at.firstRow}] = text;
        }
        return true;
    }

private:
    static std::vector<std::string> Split(const std::string& text, char at) {
        std::vector<std::string> out(1);
        for (char c : text) {
            if (c == at)
                out.emplace_back();
            else
                out.back() += c;
        }
        return out;
    }
};

class StatWizardResultsTest : public StatAppFixture {
protected:
    // Over a shown sheet and outside the Statistics application: cell mode.
    StatWizardWindow* OpenOverSheet() {
        StatWizardWindow* w = StatWizardWindow::Create(GuiRect(0, 0, 159, 200), nullptr, 0);
        pm->GuiObject::Add(w, false);
        return w;
    }
    StatWizardWindow* Open(std::int16_t request) {
        EXPECT_EQ(OsLaunchStatistics(pm), 1);
        return dynamic_cast<StatWizardWindow*>(OsOpenWindowOfType(request, 0, 1));
    }
    static void Signal(GuiObject* to, std::uint16_t id, unsigned n) {
        GuiMessage m;
        m.type = GuiSignalType(id, n);
        m.data = id;
        m.target = to;
        to->Message(m);
    }
    static void Choose(StatWizardWindow* w, int category, int command) {
        w->CommandPage()->ChooseCategory(category);
        for (int i = 0; i < StatCategoryCount(category); ++i)
            if (StatCategoryCommand(category, i) == command) w->CommandPage()->ChooseCommand(i);
    }
    static void SetField(const StatWizardPage& page, const char* caption, const char* text) {
        StatWizardField* f = StatFindFieldByCaption(page, caption);
        ASSERT_NE(f, nullptr) << caption;
        f->SetText(text);
    }
    static std::vector<std::string> Entries(StatWizardField* f) {
        std::vector<std::string> out;
        auto* choice = dynamic_cast<StatChoiceField*>(f);
        if (!choice) return out;
        for (int i = 0; i < 20; ++i) {
            choice->SelectItem(i);
            if (choice->SelectionIndex() != i) break;
            out.push_back(choice->Text());
        }
        choice->SelectItem(0);
        return out;
    }
    // The items of a pasted list text ("{"a","b"}"), quotes taken off.
    static std::vector<std::string> Items(const std::string& list) {
        std::vector<std::string> out;
        std::string item;
        bool quoted = false;
        for (std::size_t i = 1; i + 1 < list.size(); ++i) {
            const char c = list[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                out.push_back(item);
                item.clear();
            } else {
                item += c;
            }
        }
        out.push_back(item);
        return out;
    }
};

// x̄ and n from three sheet rows: every output a list of three runs, kept in
// step; the panel pastes the captions and one column of values a run.
TEST_F(StatWizardResultsTest, OneSampleZTestOverThreeRowsListsEveryOutputInStep) {
    StatSheetDouble sheet;
    sheet.Column("A1", {"1.5", "2", "2.5"});
    sheet.Column("B1", {"4", "9", "16"});
    StatWizardWindow* w = OpenOverSheet();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->CellMode());
    Signal(w, StatWizardId::kNext, 8);
    StatInputPage* input = w->InputPage();
    SetField(*input, kMu0, "0");
    SetField(*input, kSigma, "2");
    SetField(*input, kXBar, "A1:A3");
    SetField(*input, "n", "B1:B3");
    Signal(w, StatWizardId::kNext, 8);
    ASSERT_EQ(w->State(), StatWizardState::kResult);
    StatWizardResultPage* page = w->ResultPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Runs(), 3);
    // z = x̄ / (σ / √n).
    StatWizardField* z = StatFindFieldByCaption(*page, "z");
    EXPECT_EQ(Entries(z), (std::vector<std::string>{"1.5", "3", "5"}));
    EXPECT_EQ(Entries(StatFindFieldByCaption(*page, "n")),
              (std::vector<std::string>{"4", "9", "16"}));
    EXPECT_EQ(Entries(StatFindFieldByCaption(*page, std::string(kMu) + "\xEE\x11")),
              (std::vector<std::string>{std::string(kMu) + "\xEE\x11" + "0",
                                        std::string(kMu) + "\xEE\x11" + "0",
                                        std::string(kMu) + "\xEE\x11" + "0"}));
    // sx is an output of the List form only.
    EXPECT_EQ(StatFindFieldByCaption(*page, "s\xED\xE6"), nullptr);

    z->SelectItem(1);
    Signal(page, std::uint16_t(z->Control()->Id()), 13);
    EXPECT_EQ(page->SelectedRun(), 1);
    for (const char* caption : {"prob", kXBar, "n"})
        EXPECT_EQ(StatFindFieldByCaption(*page, caption)->SelectionIndex(), 1) << caption;
    EXPECT_EQ(StatFieldValueByCaption(*page, kXBar), "2");

    // Output>>: the labels go to one cell, each run's values to a column.
    Signal(w, StatWizardId::kOutput, 8);
    ASSERT_EQ(w->State(), StatWizardState::kOutput);
    StatSheetOutputPanel* panel = w->OutputPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->LabelsBox(), nullptr) << "a test pastes its labels";
    panel->LabelsField()->SetText("D1");
    panel->ResultsField()->SetText("E1");
    sheet.pastes.clear();
    Signal(w, StatWizardId::kPaste, 8);
    ASSERT_EQ(sheet.pastes.size(), 4u);
    EXPECT_EQ(sheet.pastes[0].first, "D1");
    EXPECT_EQ(Items(sheet.pastes[0].second),
              (std::vector<std::string>{std::string(kMu) + "\xEE\x11", "z", "prob", kXBar, "n"}));
    const char* columns[] = {"E1", "F1", "G1"};
    const char* zs[] = {"1.5", "3", "5"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(sheet.pastes[std::size_t(k + 1)].first, columns[k]);
        const std::vector<std::string> values = Items(sheet.pastes[std::size_t(k + 1)].second);
        ASSERT_EQ(values.size(), 5u);
        EXPECT_EQ(values[1], zs[k]);
        EXPECT_EQ(values[3], page->ValueText(3, k));
    }

    // Nothing checked: 49, nothing pasted.
    Signal(panel, StatOutputPanelId::kLabels, 10);
    Signal(panel, StatOutputPanelId::kResults, 10);
    sheet.pastes.clear();
    AnswerBox();
    EXPECT_EQ(panel->Paste(), 49);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("No Item"), std::string::npos) << boxes[0];
    EXPECT_TRUE(sheet.pastes.empty());
}

// NormCD over five rows: the bounds differ by run and are lists; σ and μ are
// typed, the same in every run, and are one plain field. The panel has no
// Labels row and pastes the five command lines as formulas.
TEST_F(StatWizardResultsTest, NormCdOverFiveRowsPastesItsCommandLines) {
    StatSheetDouble sheet;
    sheet.Column("A1", {"0", "1", "2", "3", "4"});
    sheet.Column("B1", {"1", "2", "3", "4", "5"});
    StatWizardWindow* w = OpenOverSheet();
    ASSERT_NE(w, nullptr);
    Choose(w, 2, StatCmd::kNormCD);
    Signal(w, StatWizardId::kNext, 8);
    StatInputPage* input = w->InputPage();
    ASSERT_EQ(input->Command(), StatCmd::kNormCD);
    input->FieldAt(0)->SetText("A1:A5");
    input->FieldAt(1)->SetText("B1:B5");
    SetField(*input, kSigma, "1");
    SetField(*input, kMu, "0");
    Signal(w, StatWizardId::kNext, 8);
    ASSERT_EQ(w->State(), StatWizardState::kResult);
    StatWizardResultPage* page = w->ResultPage();
    ASSERT_EQ(page->Runs(), 5);
    EXPECT_NE(dynamic_cast<StatValueField*>(StatFindFieldByCaption(*page, kSigma)), nullptr);
    EXPECT_EQ(StatFieldValueByCaption(*page, kSigma), "1");
    EXPECT_EQ(StatFieldValueByCaption(*page, kMu), "0");
    // z Low = (Lower - μ) / σ.
    EXPECT_EQ(Entries(StatFindFieldByCaption(*page, "z Low")),
              (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(Entries(StatFindFieldByCaption(*page, "prob")).size(), 5u);

    Signal(w, StatWizardId::kOutput, 8);
    StatSheetOutputPanel* panel = w->OutputPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->LabelsBox(), nullptr);
    EXPECT_EQ(panel->ResultsBox()->Frame().top, panel->Client().top + 23);
    panel->ResultsField()->SetText("D1");
    sheet.pastes.clear();
    Signal(w, StatWizardId::kPaste, 8);
    // The first run alone, then the other four below it.
    ASSERT_EQ(sheet.pastes.size(), 2u);
    EXPECT_EQ(sheet.pastes[0].first, "D1");
    EXPECT_EQ(sheet.pastes[1].first, "D2");
    std::vector<std::string> cells = Items(sheet.pastes[0].second);
    for (const std::string& item : Items(sheet.pastes[1].second)) cells.push_back(item);
    ASSERT_EQ(cells.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(cells[std::size_t(k)], "=" + input->CommandTexts()[k]);
    EXPECT_EQ(cells[2], "=NormCD 2,3,1,0");

    // A bad cell: error 2, nothing pasted.
    panel->ResultsField()->SetText("not a cell");
    sheet.pastes.clear();
    AnswerBox();
    EXPECT_NE(panel->Paste(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(sheet.pastes.empty());
    // Results cleared: 49.
    Signal(panel, StatOutputPanelId::kResults, 10);
    AnswerBox();
    EXPECT_EQ(panel->PasteCellCalculation(), 49);
    EXPECT_TRUE(sheet.pastes.empty());
}

// Items go in quoted portions of at most 6000 characters, each further
// portion below the cells written; raw items (holding quotes) go alone.
TEST_F(StatWizardResultsTest, ColumnWriterPastesInPortionsBelowEachOther) {
    StatSheetDouble sheet;
    StatSheetColumnWriter writer("C4");
    const std::string item(2500, 'x');
    for (int i = 0; i < 3; ++i) EXPECT_EQ(writer.AddItem(item), 0);
    EXPECT_EQ(writer.Flush(), 0);
    ASSERT_EQ(sheet.pastes.size(), 2u);
    EXPECT_EQ(sheet.pastes[0].first, "C4");
    EXPECT_EQ(sheet.pastes[0].second, "{\"" + item + "\",\"" + item + "\"}");
    EXPECT_LE(sheet.pastes[0].second.size(), StatSheetColumnWriter::kTextLimit);
    EXPECT_EQ(sheet.pastes[1].first, "C6");
    EXPECT_EQ(sheet.pastes[1].second, "{\"" + item + "\"}");

    sheet.pastes.clear();
    StatSheetColumnWriter raw("A1");
    raw.SetRaw(true);
    EXPECT_EQ(raw.AddItem("=InvNormCD \"L\",0.5,1,0"), 0);
    EXPECT_EQ(raw.AddItem("=InvNormCD \"L\",0.6,1,0"), 0);
    ASSERT_EQ(sheet.pastes.size(), 2u);
    EXPECT_EQ(sheet.pastes[1], (std::pair<std::string, std::string>{"A2", "=InvNormCD \"L\",0.6,1,0"}));

    // A writer on a bad cell fails and writes nothing.
    sheet.pastes.clear();
    AnswerBox();
    StatSheetColumnWriter bad("1A");
    EXPECT_TRUE(bad.Failed());
    EXPECT_EQ(bad.AddItem("x"), -1);
    EXPECT_TRUE(sheet.pastes.empty());
}

// InvBinomialCD 0.39,10,0.3 gives 3, while 0.38 (one step below) gives 2:
// the page shows the separator, "prob-0.01" and "*xInv" 2; at 0.5 both
// give 3 and only xInv shows. `xInv` keeps the command's answer.
TEST_F(StatWizardResultsTest, InvBinomialShowsTheReducedProbabilityWhenItChangesXInv) {
    StatWizardWindow* w = Open(3211);
    ASSERT_NE(w, nullptr);
    Choose(w, 3, StatCmd::kInvBinomialCD);
    Signal(w, StatWizardId::kNext, 8);
    StatInputPage* input = w->InputPage();
    ASSERT_EQ(input->Command(), StatCmd::kInvBinomialCD);
    struct Case {
        const char* prob;
        bool extra;
        const char* xInv;
    };
    for (const Case& c : {Case{"0.39", true, "3"}, Case{"0.5", false, "3"}}) {
        input->FieldAt(0)->SetText(c.prob);
        input->FieldAt(1)->SetText("10");
        input->FieldAt(2)->SetText("0.3");
        Signal(w, StatWizardId::kNext, 8);
        ASSERT_EQ(w->State(), StatWizardState::kResult) << c.prob;
        auto* page = dynamic_cast<StatInvDiscretePage*>(w->ResultPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ExtraShown(), c.extra) << c.prob;
        EXPECT_EQ(StatFieldValueByCaption(*page, "xInv"), c.xInv);
        StatWizardField* separator = StatFindFieldByCaption(*page, "----------");
        StatWizardField* reduced = StatFindFieldByCaption(*page, "prob-", 5);
        StatWizardField* second = StatFindFieldByCaption(*page, "*xInv");
        ASSERT_NE(separator, nullptr);
        ASSERT_NE(reduced, nullptr);
        ASSERT_NE(second, nullptr);
        for (StatWizardField* f : {separator, reduced, second}) EXPECT_EQ(f->Added(), c.extra);
        if (c.extra) {
            EXPECT_EQ(reduced->CaptionText(), "prob-0.01");
            EXPECT_EQ(reduced->Text(), "0.38");
            EXPECT_EQ(second->Text(), "2");
        }
        BcdReal xInv{};
        ASSERT_TRUE(StatReadResultVar(StatResultCode(StatResult::kXInv), xInv));
        EXPECT_EQ(StatFormatResultReal(xInv), c.xInv);
        Signal(w, StatWizardId::kBack, 8);
    }
}

// The help of InvNormCD's page follows the tail and the focused field.
TEST_F(StatWizardResultsTest, InvNormHelpFollowsTheTail) {
    StatWizardWindow* w = Open(3211);
    ASSERT_NE(w, nullptr);
    Choose(w, 3, StatCmd::kInvNormCD);
    Signal(w, StatWizardId::kNext, 8);
    // The tails are listed Central, Left, Right.
    for (int tail : {1, 2}) {
        w->InputPage()->FieldAt(0)->SelectItem(tail);
        SetField(*w->InputPage(), "prob", "0.7");
        Signal(w, StatWizardId::kNext, 8);
        ASSERT_EQ(w->State(), StatWizardState::kResult);
        auto* page = dynamic_cast<StatInvNormPage*>(w->ResultPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->HelpText(), OsGetMessage(tail == 1 ? 2054 : 2055)) << tail;
        Signal(w, StatWizardId::kBack, 8);
    }
}

// ChiTest's page shows both matrices; its header has one blank caption for
// each row of Observed beyond two, one more, then "Expected".
TEST_F(StatWizardResultsTest, ChiTestHeaderMakesRoomForTheObservedRows) {
    StatWizardWindow* w = Open(3200);
    ASSERT_NE(w, nullptr);
    Choose(w, 0, StatCmd::kChiTest);
    std::vector<std::size_t> blanks;
    for (const char* matrix : {"[[10,20][30,40]]", "[[10,20][30,40][25,35]]"}) {
        Signal(w, StatWizardId::kNext, 8);
        w->InputPage()->FieldAt(0)->SetText(matrix);
        Signal(w, StatWizardId::kNext, 8);
        ASSERT_EQ(w->State(), StatWizardState::kResult) << matrix;
        auto* page = dynamic_cast<StatChiMatrixPage*>(w->ResultPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(StatCountOpenBrackets(page->ObservedText()), StatCountOpenBrackets(matrix));
        EXPECT_EQ(StatCountOpenBrackets(page->ExpectedText()), StatCountOpenBrackets(matrix));
        SpreadingSheet sheet;
        ASSERT_EQ(page->PasteHeader("A1", 1), 0);
        ASSERT_EQ(sheet.pastes.size(), 1u);
        const std::vector<std::string> items = Items(sheet.pastes[0].second);
        ASSERT_GE(items.size(), 7u);
        EXPECT_EQ(items.back(), "Expected");
        EXPECT_EQ(items[0], "\xED\x7C\xED\xF2");
        EXPECT_EQ(items[3], "Observed");
        std::size_t n = 0;
        for (std::size_t i = items.size() - 1; i-- > 0 && items[i].empty();) ++n;
        blanks.push_back(n);
        // The values, then the matrices beside their captions.
        sheet.pastes.clear();
        ASSERT_EQ(page->PasteRows("B1", 1), 0);
        ASSERT_EQ(sheet.pastes.size(), 3u);
        EXPECT_EQ(sheet.pastes[1], (std::pair<std::string, std::string>{"B4", page->ObservedText()}));
        EXPECT_EQ(sheet.pastes[2].first, "B" + std::to_string(items.size()));
        EXPECT_EQ(sheet.pastes[2].second, page->ExpectedText());
        AnswerBox();
        EXPECT_EQ(page->PasteHeader("A-1", 1), -1);
        Signal(w, StatWizardId::kBack, 8);
        Signal(w, StatWizardId::kBack, 8);
    }
    EXPECT_EQ(blanks, (std::vector<std::size_t>{1, 2}));
}

// ChiGOFTest's page shows the contributions; its paste adds them as a list
// after the values.
TEST_F(StatWizardResultsTest, ChiGofTestPastesItsContributions) {
    for (const auto& [n, values] : {std::pair{"list1", std::vector<std::string>{"10", "20", "30"}},
                                    std::pair{"list2", std::vector<std::string>{"12", "18", "30"}}}) {
        const std::uint16_t token = TxtLookupToken(n);
        const char name[3] = {char(token >> 8), char(token & 0xFF), 0};
        MakeList("system", name, values);
    }
    StatWizardWindow* w = Open(3200);
    ASSERT_NE(w, nullptr);
    Choose(w, 0, StatCmd::kChiGofTest);
    Signal(w, StatWizardId::kNext, 8);
    SetField(*w->InputPage(), "df", "2");
    Signal(w, StatWizardId::kNext, 8);
    ASSERT_EQ(w->State(), StatWizardState::kResult);
    auto* page = dynamic_cast<StatChiContribPage*>(w->ResultPage());
    ASSERT_NE(page, nullptr);
    // (10-12)²/12, (20-18)²/18, 0.
    EXPECT_EQ(page->ContribText().rfind("{0.3333", 0), 0u) << page->ContribText();
    SpreadingSheet sheet;
    ASSERT_EQ(page->PasteHeader("A1", 1), 0);
    ASSERT_EQ(page->PasteRows("B1", 1), 0);
    ASSERT_EQ(sheet.pastes.size(), 2u);
    EXPECT_EQ(Items(sheet.pastes[0].second).back(), "Contrib");
    const std::string& values = sheet.pastes[1].second;
    EXPECT_EQ(values.substr(values.size() - page->ContribText().size() - 1),
              page->ContribText() + "}");
}

// The graph button's click (an id beyond the decoder's signals) reaches the
// distribution graph with the command and both pages.
TEST_F(StatWizardResultsTest, TheGraphButtonDrawsTheResultsGraph) {
    StatWizardWindow* w = Open(3202);
    ASSERT_NE(w, nullptr);
    int drawn = -1;
    StatWizardGlobals().drawGraph = [&](int command, StatInputPage* input, StatWizardPage* result) {
        EXPECT_EQ(input, w->InputPage());
        EXPECT_EQ(result, w->ResultPage());
        drawn = command;
    };
    Signal(w, StatWizardId::kNext, 8);
    SetField(*w->InputPage(), "x", "1");
    Signal(w, StatWizardId::kNext, 8);
    ASSERT_EQ(w->State(), StatWizardState::kResult);
    GuiMessage click;
    click.type = GuiSignalType(StatWizardId::kGraph, 8);
    click.target = w;
    w->Message(click);
    EXPECT_EQ(drawn, StatCmd::kNormPD);
    StatResetWizardHooks();
}

// The extended edit line placed by position is as wide as its text.
TEST_F(StatWizardResultsTest, ExtendedEditLineAtAPosition) {
    GuiEditLineEx line(65, 30, "1.25", 7, 0, 3072);
    EXPECT_EQ(line.Frame().left, 65);
    EXPECT_EQ(line.Frame().top, 30);
    EXPECT_GT(line.Frame().right, 65);
    EXPECT_STREQ(line.Text(), "1.25");
    EXPECT_EQ(line.Id(), 7);
}

}  // namespace
}  // namespace tl
