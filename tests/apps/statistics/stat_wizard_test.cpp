// The calculation wizard opened as the Statistics application opens it:
// the requests and their first category, the input pages built from the
// table's rows, the command lines they write, the ANOVA pages, the help
// panel and cell mode over the sheet stand-in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "algebra/text/txt_token_table.h"
#include "apps/statistics/stat_anova_pages.h"
#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_sheet_entry_bar.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "apps/statistics/stat_wizard_window.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "mathdisplay/mth_edit_box.h"
#include "numbers/bcd_text.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "os/os_window_factory.h"
#include "stat_app_fixture.h"
#include "stat_sheet_double.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace tl {
namespace {

class StatWizardTest : public StatAppFixture {
protected:
    // Over a shown sheet and outside the Statistics application: cell mode.
    StatWizardWindow* OpenOverSheet() {
        StatWizardWindow* w = StatWizardWindow::Create(GuiRect(0, 0, 159, 200), nullptr, 0);
        pm->GuiObject::Add(w, false);
        return w;
    }
    StatWizardWindow* Open(std::int16_t request) {
        if (!OsCurrentApplication()) EXPECT_EQ(OsLaunchStatistics(pm), 1);
        return dynamic_cast<StatWizardWindow*>(OsOpenWindowOfType(request, 0, 1));
    }
    static void Signal(GuiObject* to, std::uint16_t id, unsigned n) {
        GuiMessage m;
        m.type = GuiSignalType(id, n);
        m.data = id;
        m.target = to;
        to->Message(m);
    }
    // The program command's part: each line is kept and answered with the
    // results of a one-sample z test.
    void RecordLines() {
        StatWizardGlobals().evaluate = [this](const std::string& line) {
            lines_.push_back(line);
            BcdReal v{};
            BcdFromText("1.25", v);
            StatWriteCalcState(100, 0);
            StatWriteAnswer(v);
            for (StatResult r :
                 {StatResult::kZValue, StatResult::kProb, StatResult::kMeanX, StatResult::kNStat})
                StatWriteResultVar(StatResultCode(r), v);
            return 0;
        };
    }
    std::vector<std::string> lines_;
    static void Next(StatWizardWindow* w) { Signal(w, StatWizardId::kNext, 8); }
    static void Back(StatWizardWindow* w) { Signal(w, StatWizardId::kBack, 8); }
    // Chooses the command at its place in the category, as the list does.
    static void Choose(StatWizardWindow* w, int category, int command) {
        StatCommandPage* page = w->CommandPage();
        page->ChooseCategory(category);
        for (int i = 0; i < StatCategoryCount(category); ++i)
            if (StatCategoryCommand(category, i) == command) page->ChooseCommand(i);
    }
    static void Variable(StatWizardWindow* w) {
        Signal(w->CommandPage(), StatWizardId::kVariable, 11);
    }
    static std::vector<std::string> Captions(const StatInputPage* page) {
        std::vector<std::string> out;
        for (int r = 0; r < StatInputPage::kMaxRows; ++r)
            if (StatWizardField* f = page->FieldAt(r)) out.push_back(f->CaptionText());
        return out;
    }
    static void SetField(StatInputPage* page, const char* caption, const char* text) {
        StatWizardField* f = StatFindFieldByCaption(*page, caption);
        ASSERT_NE(f, nullptr) << caption;
        f->SetText(text);
    }
};

// Each request opens a new wizard on its category and first command.
void ExpectOpensOn(StatWizardWindow* w, int mode, int command) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TypeCode(), StatWizardWindow::kWindowType);
    EXPECT_EQ(w->State(), StatWizardState::kCommand);
    EXPECT_EQ(w->CommandPage()->Mode(), mode);
    EXPECT_EQ(w->CommandPage()->TypeField()->SelectionIndex(), mode);
    EXPECT_EQ(w->CommandPage()->Command(), command);
    EXPECT_EQ(w->CommandPage()->CommandField()->Text(), StatCommandDisplayName(command));
}

TEST_F(StatWizardTest, Request3200OpensOnTest) {
    ExpectOpensOn(Open(3200), 0, 0);
}
TEST_F(StatWizardTest, Request3201OpensOnInterval) {
    ExpectOpensOn(Open(3201), 1, 11);
}
TEST_F(StatWizardTest, Request3202OpensOnDistributionAtNormPD) {
    ExpectOpensOn(Open(3202), 2, 17);
}
TEST_F(StatWizardTest, Request3211OpensOnInverseDistribution) {
    ExpectOpensOn(Open(3211), 3, 19);
    EXPECT_EQ(StatWizardWindow::Create(GuiRect(0, 0, 159, 120), nullptr, 4), nullptr);
    EXPECT_EQ(StatWizardWindow::Create(GuiRect(0, 0, 159, 120), nullptr, -1), nullptr);
}

TEST_F(StatWizardTest, OneSampleZTestFormsAndItsCommandLine) {
    StatWizardWindow* w = Open(3200);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->CommandPage()->InputShown());
    Next(w);
    ASSERT_EQ(w->State(), StatWizardState::kInput);
    StatInputPage* page = w->InputPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(w->CurrentPage(), page);
    EXPECT_TRUE(w->IsButtonShown(w->BackButton()));
    EXPECT_EQ(Captions(page), (std::vector<std::string>{"\xED\x72 condition", "\xED\x72\xEC\xF0",
                                                        "\xED\x78", "List", "Freq"}));
    SetField(page, "\xED\x72\xEC\xF0", "0");
    SetField(page, "\xED\x78", "1");
    EXPECT_EQ(page->CommandText(0), "OneSampleZTest \"\xEE\x11\",0,1,list1,1");
    EXPECT_EQ(page->FunctionText(0), "OneSampleZTestf(\"\xEE\x11\",0,1,list1,1)");
    EXPECT_EQ(page->RememberedChoice(), 0);
    page->FieldAt(0)->SelectItem(2);
    EXPECT_EQ(page->CommandText(0), "OneSampleZTest \">\",0,1,list1,1");
    EXPECT_EQ(page->RememberedChoice(), 2);

    // Back and Next with the same command and form keep the typed values.
    Back(w);
    EXPECT_EQ(w->State(), StatWizardState::kCommand);
    EXPECT_FALSE(w->IsButtonShown(w->BackButton()));
    Next(w);
    EXPECT_EQ(w->InputPage(), page);
    EXPECT_EQ(StatFieldValueByCaption(*page, "\xED\x78"), "1");

    // The variable form builds a fresh page.
    Back(w);
    Variable(w);
    Next(w);
    page = w->InputPage();
    EXPECT_EQ(page->Form(), kStatVariableForm);
    EXPECT_EQ(Captions(page), (std::vector<std::string>{"\xED\x72 condition", "\xED\x72\xEC\xF0",
                                                        "\xED\x78", "\xEE\x0C", "n"}));
    EXPECT_EQ(StatFieldValueByCaption(*page, "\xED\x78"), "");
}

// The status bar's buttons in the icon area follow the step: the graph
// button only on the result page of a command that has one.
TEST_F(StatWizardTest, GraphButtonStandsInTheIconAreaOnTheResultPageOnly) {
    StatWizardWindow* w = Open(3200);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->IconPanel(), nullptr);
    ASSERT_NE(w->EntryBar(), nullptr);
    RecordLines();
    auto buttons = [w] {
        return std::make_pair(SheetEntryBar::FindButton(w->IconPanel(), StatWizardId::kGraph) != nullptr,
                              SheetEntryBar::FindButton(w->IconPanel(), StatWizardId::kLink) != nullptr);
    };
    EXPECT_EQ(buttons(), std::make_pair(false, false));
    Next(w);
    EXPECT_EQ(buttons(), std::make_pair(false, false));
    EXPECT_TRUE(w->LinkAsked());
    SetField(w->InputPage(), "\xED\x72\xEC\xF0", "0");
    SetField(w->InputPage(), "\xED\x78", "1");
    Next(w);
    ASSERT_EQ(w->State(), StatWizardState::kResult);
    ASSERT_TRUE(StatHasGraphButton(StatCmd::kOneSampleZTest));
    // Outside cell mode the Link button is asked for but not shown.
    EXPECT_EQ(buttons(), std::make_pair(true, false));
    GuiBitmapButton* graph = SheetEntryBar::FindButton(w->IconPanel(), StatWizardId::kGraph);
    EXPECT_EQ(graph->Frame().Height(), SheetEntryBar::kButtonHeight);
    EXPECT_EQ(graph->Frame().left, w->IconPanel()->Client().left);
    // A rebuild of the bars (the view placed again) keeps the step's buttons.
    w->BuildBars();
    EXPECT_EQ(buttons(), std::make_pair(true, false));
    Back(w);
    EXPECT_EQ(buttons(), std::make_pair(false, false));
    Back(w);
    EXPECT_FALSE(w->LinkAsked());
    EXPECT_FALSE(w->EntryBar()->IsOpen());
}

// Over a sheet the entry line is open on the input page and the output
// panel, closed on the result page, and the Link button is shown.
TEST_F(StatWizardTest, EntryLineAndLinkOverASheetFollowTheSteps) {
    StatSheetDouble sheet;
    sheet.Column("A1", {"1", "2", "3"});
    StatWizardWindow* w = OpenOverSheet();
    ASSERT_NE(w, nullptr);
    w->BuildBars();
    SheetEntryBar* bar = w->EntryBar();
    ASSERT_NE(bar, nullptr);
    RecordLines();
    EXPECT_FALSE(bar->IsOpen());
    Next(w);
    EXPECT_TRUE(bar->IsOpen());
    EXPECT_NE(SheetEntryBar::FindButton(w->IconPanel(), StatWizardId::kLink), nullptr);
    EXPECT_EQ(SheetEntryBar::FindButton(w->IconPanel(), StatWizardId::kGraph), nullptr);
    SetField(w->InputPage(), "\xED\x72\xEC\xF0", "0");
    SetField(w->InputPage(), "\xED\x78", "1");
    SetField(w->InputPage(), "\xEE\x0C", "A1");
    SetField(w->InputPage(), "n", "3");
    Next(w);
    ASSERT_EQ(w->State(), StatWizardState::kResult);
    EXPECT_FALSE(bar->IsOpen());
    EXPECT_NE(SheetEntryBar::FindButton(w->IconPanel(), StatWizardId::kGraph), nullptr);
    EXPECT_NE(SheetEntryBar::FindButton(w->IconPanel(), StatWizardId::kLink), nullptr);
    Signal(w, StatWizardId::kOutput, 8);
    ASSERT_EQ(w->State(), StatWizardState::kOutput);
    EXPECT_TRUE(bar->IsOpen());
    EXPECT_EQ(SheetEntryBar::FindButton(w->IconPanel(), StatWizardId::kGraph), nullptr);
    EXPECT_EQ(SheetEntryBar::FindButton(w->IconPanel(), StatWizardId::kLink), nullptr);
    Back(w);
    EXPECT_FALSE(bar->IsOpen());
    EXPECT_NE(SheetEntryBar::FindButton(w->IconPanel(), StatWizardId::kGraph), nullptr);
    Back(w);
    EXPECT_TRUE(bar->IsOpen());
    Back(w);
    EXPECT_FALSE(bar->IsOpen());
    pm->Remove(w, false);
    delete w;
}

// Opening takes the fields away for the entry line and closing gives them
// back with the bar's rectangle; each does nothing a second time.
TEST_F(StatWizardTest, EntryBarOpensAndClosesOnce) {
    SheetEntryBar bar;
    bar.AddField(60, 1, "ZTest");
    const GuiRect frame = bar.Frame();
    bar.Open();
    bar.Open();
    EXPECT_TRUE(bar.IsOpen());
    EXPECT_EQ(bar.FindField(1), nullptr);
    EXPECT_EQ(bar.EntryLine()->Parent(), &bar);
    EXPECT_EQ(bar.FirstChild(), bar.EntryLine());
    EXPECT_EQ(bar.FirstChild()->NextSibling(), nullptr);
    bar.Close();
    bar.Close();
    EXPECT_FALSE(bar.IsOpen());
    EXPECT_EQ(bar.EntryLine()->Parent(), nullptr);
    ASSERT_NE(bar.FindField(1), nullptr);
    EXPECT_EQ(bar.Frame(), frame);
}

TEST_F(StatWizardTest, ChiGofTestFollowsTheFormLastChosen) {
    StatWizardWindow* w = Open(3200);
    ASSERT_NE(w, nullptr);
    Variable(w);
    Choose(w, 0, StatCmd::kChiGofTest);
    EXPECT_FALSE(w->CommandPage()->InputShown());
    Next(w);
    StatInputPage* page = w->InputPage();
    EXPECT_EQ(Captions(page), (std::vector<std::string>{"Observed", "Expected", "df"}));
    EXPECT_NE(dynamic_cast<StatValueField*>(page->FieldAt(2)), nullptr);
    EXPECT_NE(dynamic_cast<StatValueField*>(page->FieldAt(3)), nullptr);
    SetField(page, "df", "2");
    page->FieldAt(2)->SetText("{1,2,3}");
    page->FieldAt(3)->SetText("{2,2,2}");
    EXPECT_EQ(page->CommandText(0), "ChiGOFTest {1,2,3},{2,2,2},2");
    // In the list form the same command takes lists.
    Back(w);
    Signal(w->CommandPage(), StatWizardId::kList, 11);
    Next(w);
    EXPECT_EQ(w->InputPage()->CommandText(0), "ChiGOFTest list1,list2,");
}

TEST_F(StatWizardTest, EveryCommandBuildsItsPageInBothForms) {
    StatWizardWindow* w = Open(3200);
    ASSERT_NE(w, nullptr);
    for (int category = 0; category < 4; ++category)
        for (int i = 0; i < StatCategoryCount(category); ++i) {
            const int command = StatCategoryCommand(category, i);
            for (int form : {kStatListForm, kStatVariableForm}) {
                Signal(w->CommandPage(),
                       form == kStatListForm ? StatWizardId::kList : StatWizardId::kVariable, 11);
                Choose(w, category, command);
                Next(w);
                ASSERT_EQ(w->State(), StatWizardState::kInput) << command;
                StatInputPage* page = w->InputPage();
                EXPECT_EQ(page->Command(), command);
                const std::string text = page->CommandText(0);
                EXPECT_EQ(text.rfind(std::string(StatCommand(command).name) + " ", 0), 0u) << text;
                Back(w);
            }
        }
}

TEST_F(StatWizardTest, DistributionsStartWithTheirDefaults) {
    StatWizardWindow* w = Open(3202);
    ASSERT_NE(w, nullptr);
    Choose(w, 2, StatCmd::kNormCD);
    Next(w);
    SetField(w->InputPage(), "Lower", "-1");
    SetField(w->InputPage(), "Upper", "1");
    EXPECT_EQ(w->InputPage()->CommandText(0), "NormCD -1,1,1,0");
    Back(w);
    Choose(w, 3, StatCmd::kInvNormCD);
    Next(w);
    SetField(w->InputPage(), "prob", "0.7");
    w->InputPage()->FieldAt(0)->SelectItem(1);
    EXPECT_EQ(w->InputPage()->CommandText(0), "InvNormCD \"L\",0.7,1,0");
    EXPECT_EQ(w->InputPage()->FunctionText(0), "InvNormCDf(-1,0.7,1,0)");
    EXPECT_EQ(w->InputPage()->RememberedChoice(), 52);
}

TEST_F(StatWizardTest, OneWayAnovaLevelsFollowTheChosenFields) {
    StatWizardWindow* w = Open(3200);
    ASSERT_NE(w, nullptr);
    // list1 and list3 are the token variables of "system".
    for (const auto& [list, values] :
         {std::pair<const char*, std::vector<std::string>>{"list1", {"1", "2"}},
          {"list3", {"5", "6", "7"}}}) {
        const std::uint16_t token = TxtLookupToken(list);
        const char name[3] = {char(token >> 8), char(token & 0xFF), 0};
        MakeList("system", name, values);
    }
    RecordLines();
    Choose(w, 0, StatCmd::kOneWayAnova);
    Next(w);
    auto* page = dynamic_cast<StatOneWayAnovaPage*>(w->InputPage());
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(page->AnovaField(i), nullptr);
        EXPECT_EQ(page->AnovaField(i)->SelectionIndex(), 0);
        EXPECT_EQ(page->AnovaField(i)->Text(), "Off");
    }
    StatSetups setups;
    EXPECT_EQ(page->Run(setups), StatAnovaCode::kNoList);
    page->AnovaField(0)->SelectItem(1);  // list1
    page->AnovaField(2)->SelectItem(3);  // list3
    EXPECT_EQ(page->AnovaField(2)->Text(), "list3");
    page->Run(setups);
    EXPECT_EQ(page->CommandTexts().front(), "OneWayANOVA library\\AnovaA,library\\AnovaD");
    EXPECT_EQ(lines_, page->CommandTexts());
    std::vector<std::string> levels, values;
    for (int k = 1; k <= StatListLength("library", "AnovaA"); ++k) {
        BcdReal v{};
        ASSERT_EQ(StatReadListElement("library", "AnovaA", k, v), 0);
        levels.push_back(StatFormatResultReal(v));
        ASSERT_EQ(StatReadListElement("library", "AnovaD", k, v), 0);
        values.push_back(StatFormatResultReal(v));
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"1", "1", "2", "2", "2"}));
    EXPECT_EQ(values, (std::vector<std::string>{"1", "2", "5", "6", "7"}));
    std::string folder, name;
    EXPECT_TRUE(page->SampleList(2, folder, name));
    EXPECT_EQ(folder, "system");
    EXPECT_EQ(name.size(), 2u);  // the token name of list3
    EXPECT_FALSE(page->SampleList(1, folder, name));
}

TEST_F(StatWizardTest, TwoWayAnovaTableThreeByFour) {
    StatWizardWindow* w = Open(3200);
    ASSERT_NE(w, nullptr);
    Choose(w, 0, StatCmd::kTwoWayAnova);
    Next(w);
    auto* page = dynamic_cast<StatAnovaTablePage*>(w->InputPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Stage(), 0);
    EXPECT_EQ(page->HelpText(), OsGetMessage(2175));
    Signal(page, StatAnovaTablePage::DimensionId(3, 4), 11);
    EXPECT_EQ(page->LevelsA(), 3);
    EXPECT_EQ(page->LevelsB(), 4);
    Next(w);
    EXPECT_EQ(w->State(), StatWizardState::kInputStage2);
    EXPECT_EQ(page->Stage(), 1);
    std::vector<std::string> expected;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j)
            expected.push_back("(" + std::to_string(i) + "," + std::to_string(j) + ")");
    EXPECT_EQ(Captions(page), expected);
    EXPECT_EQ(page->FieldAt(0)->Text(), "list1");
    Back(w);
    EXPECT_EQ(w->State(), StatWizardState::kInput);
    EXPECT_EQ(page->Stage(), 0);
    EXPECT_TRUE(Captions(page).empty());
    auto* set =
        dynamic_cast<GuiRadioButton*>(page->Find(StatAnovaTablePage::DimensionId(3, 4), false));
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->IsSelected());
    // The largest tables fill 18 of the 20 places.
    Signal(page, StatAnovaTablePage::DimensionId(2, 9), 11);
    Next(w);
    EXPECT_EQ(Captions(page).size(), 18u);
}

// A field's signal as its edit line sends it: 11 key up, 12 key down, 13 EXE.
void FieldSignal(StatInputPage* page, int row, unsigned n) {
    StatWizardField* f = page->FieldAt(row);
    ASSERT_NE(f, nullptr);
    GuiMessage m;
    m.type = GuiSignalType(std::uint16_t(row + 1), n);
    m.data = std::uint16_t(row + 1);
    m.source = f->FocusWidget();
    m.target = page;
    page->Message(m);
}

TEST_F(StatWizardTest, KeysMoveThroughTheFieldsAndExeOnTheLastCalculates) {
    StatWizardWindow* w = Open(3202);
    ASSERT_NE(w, nullptr);
    RecordLines();
    Choose(w, 2, StatCmd::kNormCD);
    Next(w);
    StatInputPage* page = w->InputPage();
    EXPECT_EQ(page->FocusedRow(), 0);
    FieldSignal(page, 0, 11);
    EXPECT_EQ(page->FocusedRow(), 0);
    FieldSignal(page, 0, 12);
    EXPECT_EQ(page->FocusedRow(), 1);
    FieldSignal(page, 1, 13);
    EXPECT_EQ(page->FocusedRow(), 2);
    FieldSignal(page, 2, 11);
    EXPECT_EQ(page->FocusedRow(), 1);
    EXPECT_EQ(page->HelpText(), StatInputHelp(StatCmd::kNormCD, 1));
    SetField(page, "Lower", "-1");
    SetField(page, "Upper", "1");
    FieldSignal(page, 3, 13);
    EXPECT_EQ(w->State(), StatWizardState::kResult);
    EXPECT_EQ(lines_, (std::vector<std::string>{"NormCD -1,1,1,0"}));
    EXPECT_FALSE(w->IsButtonShown(w->NextButton()));
    Back(w);
    EXPECT_EQ(w->State(), StatWizardState::kInput);
    EXPECT_TRUE(w->IsButtonShown(w->NextButton()));
}

TEST_F(StatWizardTest, HelpPanelClosesAtNinetyEightPixels) {
    StatWizardWindow* w = Open(3200);
    ASSERT_NE(w, nullptr);
    w->OpenHelp();
    EXPECT_TRUE(w->HelpShown());
    EXPECT_TRUE(w->HelpBox()->IsChecked());
    EXPECT_EQ(std::string(w->HelpPanel()->Text()), OsGetMessage(1958));
    EXPECT_EQ(w->PageArea().bottom, w->Client().bottom - StatWizardWindow::kHelpStripHeight);
    GuiRect f = w->Frame();
    f.bottom = std::int16_t(f.top + 98);  // 99 pixels high
    w->Resize(f);
    EXPECT_TRUE(w->HelpShown());
    f.bottom = std::int16_t(f.top + 97);  // 98 pixels high
    w->Resize(f);
    EXPECT_FALSE(w->HelpShown());
    EXPECT_EQ(w->PageArea().bottom, w->Client().bottom - StatWizardWindow::kStripHeight);
}

TEST_F(StatWizardTest, FieldsKeepPlaceAndValueWhenRemovedAndAddedAgain) {
    StatWizardWindow* w = Open(3200);
    ASSERT_NE(w, nullptr);
    Next(w);
    StatInputPage* page = w->InputPage();
    StatWizardField* sigma = StatFindFieldByCaption(*page, "\xED\x78");
    ASSERT_NE(sigma, nullptr);
    sigma->SetText("2.5");
    const GuiRect before = sigma->Bounds();
    StatShowFieldByCaption(*page, "\xED\x78", false);
    EXPECT_FALSE(sigma->Added());
    StatShowFieldByCaption(*page, "\xED\x78", true);
    EXPECT_TRUE(sigma->Added());
    EXPECT_EQ(sigma->Bounds(), before);
    EXPECT_EQ(sigma->Text(), "2.5");
    EXPECT_EQ(sigma->SelectionIndex(), -1);
    std::string folder, name;
    StatWizardField* freq = StatFindListFieldForCaption(*page, 2076, folder, name);
    ASSERT_NE(freq, nullptr);
    EXPECT_EQ(freq->ChosenList(folder, name), 1);
    StatWizardField* list = StatFindListFieldForCaption(*page, 593, folder, name);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ChosenList(folder, name), 0);
    EXPECT_EQ(name, "list1");
    EXPECT_EQ(folder, "system");
}

TEST_F(StatWizardTest, CellModeRunsOncePerRow) {
    StatSheetDouble sheet;
    sheet.Column("A1", {"1.5", "2", "2.5"});
    sheet.Column("B1", {"4", "9", "16"});
    StatWizardWindow* w = OpenOverSheet();
    ASSERT_NE(w, nullptr);
    RecordLines();
    EXPECT_TRUE(w->CellMode());
    EXPECT_FALSE(w->CommandPage()->InputShown());
    EXPECT_EQ(w->CommandPage()->Form(), kStatVariableForm);
    Next(w);
    StatInputPage* page = w->InputPage();
    SetField(page, "\xED\x72\xEC\xF0", "0");
    SetField(page, "\xED\x78", "2");
    SetField(page, "\xEE\x0C", "A1:A3");
    SetField(page, "n", "B1:B3");
    StatSetups setups;
    ASSERT_EQ(page->Run(setups), 0);
    EXPECT_EQ(setups.size(), 3u);
    EXPECT_EQ(lines_, page->CommandTexts());
    EXPECT_EQ(page->CommandText(0), "OneSampleZTest \"\xEE\x11\",0,2,1.5,4");
    EXPECT_EQ(page->DataSetCount(), 3);
    EXPECT_EQ(page->CommandText(1), "OneSampleZTest \"\xEE\x11\",0,2,2,9");
    EXPECT_EQ(page->CommandText(2), "OneSampleZTest \"\xEE\x11\",0,2,2.5,16");
    EXPECT_EQ(page->FunctionText(2), "OneSampleZTestf(\"\xEE\x11\",0,2,A3,B3)");
    EXPECT_EQ(page->FieldTextByCaption("\xEE\x0C", 1), "2");

    // One cell beside five-cell ranges is the same value in every run.
    sheet.Column("C1", {"1", "2", "3", "4", "5"});
    sheet.Column("D1", {"10", "20", "30", "40", "50"});
    sheet.Set("E1", "3");
    SetField(page, "\xEE\x0C", "C1:C5");
    SetField(page, "n", "D1:D5");
    SetField(page, "\xED\x78", "E1");
    ASSERT_EQ(page->Run(setups), 0);
    EXPECT_EQ(setups.size(), 5u);
    EXPECT_EQ(page->DataSetCount(), 5);
    EXPECT_TRUE(page->SingleValue(2));
    EXPECT_EQ(page->CommandText(4), "OneSampleZTest \"\xEE\x11\",0,3,5,50");
    EXPECT_EQ(page->FunctionText(4), "OneSampleZTestf(\"\xEE\x11\",0,E1,C5,D5)");

    // Ranges of different lengths, and a range that stops and starts again.
    SetField(page, "n", "B1:B3");
    EXPECT_EQ(page->Run(setups), 9);
    sheet.Column("F1", {"1", "", "3"});
    SetField(page, "n", "F1:F3");
    EXPECT_EQ(page->Run(setups), 8);
}

TEST_F(StatWizardTest, AnovaPagesTakeCellRangesOverASheet) {
    StatSheetDouble sheet;
    sheet.Column("A1", {"1", "2", "3"});
    sheet.Column("B1", {"7", "8"});
    sheet.hasSelection = true;
    sheet.selection = {0, 1, 1, 3};
    StatWizardWindow* w = OpenOverSheet();
    ASSERT_NE(w, nullptr);
    RecordLines();
    Choose(w, 0, StatCmd::kOneWayAnova);
    Next(w);
    StatInputPage* page = w->InputPage();
    EXPECT_NE(dynamic_cast<StatValueField*>(page->FieldAt(0)), nullptr);
    EXPECT_EQ(page->FieldAt(0)->Text(), "A1:A3");
    EXPECT_EQ(page->FieldAt(1)->Text(), "B1:B3");
    StatSetups setups;
    page->Run(setups);
    EXPECT_EQ(lines_, (std::vector<std::string>{"OneWayANOVA library\\AnovaA,library\\AnovaD"}));
    std::vector<std::string> levels;
    for (int k = 1; k <= StatListLength("library", "AnovaA"); ++k) {
        BcdReal v{};
        ASSERT_EQ(StatReadListElement("library", "AnovaA", k, v), 0);
        levels.push_back(StatFormatResultReal(v));
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"1", "1", "1", "2", "2"}));
    page->FieldAt(2)->SetText("nonsense");
    EXPECT_EQ(page->Run(setups), 2);
    page->FieldAt(2)->SetText("C1:C3");  // no values
    EXPECT_EQ(page->Run(setups), 9);

    // The two-way table over the sheet: a grid of ranges, filled from the
    // selection when it is built.
    Back(w);
    Choose(w, 0, StatCmd::kTwoWayAnova);
    Next(w);
    Next(w);
    auto* table = dynamic_cast<StatAnovaTablePage*>(w->InputPage());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Stage(), 1);
    EXPECT_EQ(table->FieldAt(0)->Text(), "A1:A3");
    EXPECT_EQ(table->FieldAt(1)->Text(), "B1:B3");
    EXPECT_EQ(table->FieldAt(2)->Text(), "");
    EXPECT_EQ(table->FieldAt(3)->CaptionText(), "");

    // ChiTest takes the selection as its matrix and runs on the sheet's matrix text.
    sheet.Set("B3", "9");
    Back(w);
    Back(w);
    Choose(w, 0, StatCmd::kChiTest);
    Next(w);
    page = w->InputPage();
    EXPECT_EQ(page->FieldAt(0)->Text(), "A1:B3");
    lines_.clear();
    page->Run(setups);
    EXPECT_EQ(lines_, (std::vector<std::string>{"ChiTest [[1,7][2,8][3,9]]"}));
    page->FieldAt(0)->SetText("A1:");
    EXPECT_EQ(page->Run(setups), 2);
}

TEST_F(StatWizardTest, CellModeFillsFromTheSelection) {
    StatSheetDouble sheet;
    sheet.hasSelection = true;
    sheet.selection = {0, 2, 1, 6};
    StatWizardWindow* w = OpenOverSheet();
    ASSERT_NE(w, nullptr);
    Choose(w, 0, StatCmd::kChiGofTest);
    Next(w);
    StatInputPage* page = w->InputPage();
    EXPECT_EQ(StatFieldValueByCaption(*page, "Observed"), "A2:A6");
    EXPECT_EQ(StatFieldValueByCaption(*page, "Expected"), "B2:B6");
    EXPECT_EQ(StatFieldValueByCaption(*page, "df"), "4");
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(StatWizardTest, ListPickersStartOnTheirFirstItems) {
    ASSERT_EQ(OsLaunchStatistics(pm), 1);
    const GuiRect row(77, 20, 145, 75);
    StatAnovaListField anova(row, 1, "List");
    EXPECT_EQ(anova.SelectionIndex(), 0);
    EXPECT_EQ(anova.Text(), "Off");
    EXPECT_EQ(static_cast<StatChoiceField&>(anova).List()->GetSelectedIndex(), 5000);
    StatListNameField freq(row, 1, true, 2, "Freq");
    std::string folder, name;
    EXPECT_EQ(freq.Text(), "1");
    EXPECT_EQ(freq.ChosenList(folder, name), 1);
    StatListNameField second(row, 2, false, 3, "List(2)");
    EXPECT_EQ(second.Text(), "list2");
    EXPECT_EQ(second.ChosenList(folder, name), 0);
    StatOnOffListBox onOff(row, 4, "", "");
    EXPECT_EQ(onOff.SelectedIndex(), 0);
    EXPECT_EQ(onOff.GetSelectedIndex(), 5001);
    StatMathField math(GuiRect(5, 40, 150, 80), "Expr", "1+2", 6);
    ASSERT_NE(math.Box(), nullptr);
    EXPECT_EQ(math.SelectionIndex(), -1);
    EXPECT_EQ(math.Box()->Frame().top, math.Caption()->Frame().bottom + 2);
    EXPECT_EQ(math.Box()->Frame().right, 150 - 12);
    math.MoveTo(60);
    EXPECT_EQ(math.Caption()->Frame().top, 60);
    EXPECT_EQ(math.Box()->Frame().top, math.Caption()->Frame().bottom + 2);
    StatChoiceField tail(row, std::vector<int>{53, 52, 54}, 5, "Tail");
    EXPECT_EQ(tail.Text(), "Center");
    EXPECT_EQ(tail.List()->GetSelectedIndex(), 553);
}

}  // namespace
}  // namespace tl
