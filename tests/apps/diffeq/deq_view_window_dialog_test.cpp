// The View Window dialog: its two tabs and the rows they show, the pickers
// that rebuild the Solutions tab, the Default command, the checks of OK and
// what OK and Cancel leave in the document.
#include <string>
#include <vector>

#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_view_window_dialog.h"
#include "base/base_state.h"
#include "deq_fixture.h"
#include "gui/gui_dialog_keys.h"
#include "gui/gui_list_box.h"
#include "gui/gui_prompt.h"
#include "gui/gui_tab_panel.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/os_messages.h"
#include "support/pbm_golden.h"

namespace tl::test {
namespace {

std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

class DeqViewWindowTest : public DeqTest {
protected:
    DeqViewWindowTest() {
        Boxes().clear();
        BaseGlobals().os.messageBox = [](const char*, const char* text, int) -> std::uint16_t {
            Boxes().push_back(text ? text : "");
            return 1002;
        };
    }

    // An Nth-order system of two equations plotted y1 against y2.
    static void NthOrderOnTwoDependents(DeqDocument& doc) {
        doc.SetEquationType(0);
        doc.SetEquation(0, Parse("y2"));
        doc.SetEquation(1, Parse("-y1"));
        doc.SetIndependentChoice(0);
        doc.SetHorizontalChoice(3);
        doc.SetVerticalChoice(4);
    }

    DeqViewWindowDialog* Open(DeqDocument& doc, int tab) {
        auto* dialog = new DeqViewWindowDialog(doc, tab);
        pm->Add(dialog, false);
        GuiPostRedraw(pm);
        GuiRunModalLoop(queue.get());
        return dialog;
    }

    // The row prompts of a tab in order.
    static std::vector<std::string> Prompts(const DeqViewWindowDialog& dialog, int tab) {
        std::vector<std::string> out;
        for (GuiObject* c = dialog.Panel()->PageAt(tab)->FirstChild(); c; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kPrompt && c->Id() == 0)
                out.push_back(static_cast<GuiPrompt*>(c)->Text());
        return out;
    }

    static void Type(DeqViewWindowDialog& dialog, std::uint16_t id, const char* text) {
        auto* field = static_cast<GuiValueField*>(dialog.Control(id));
        ASSERT_NE(field, nullptr) << id;
        field->SetText(text);
    }

    static void Pick(DeqViewWindowDialog& dialog, std::uint16_t id, int position) {
        auto* list = static_cast<GuiListBox*>(dialog.Control(id));
        ASSERT_NE(list, nullptr) << id;
        list->SelectByIndex(std::uint16_t(position));
        GuiMessage m;
        m.type = GuiSignalType(id, GuiItemGroup::kChangedSignal);
        m.target = list->Parent();
        m.source = list;
        list->Parent()->Message(m);
    }
};

TEST_F(DeqViewWindowTest, WindowTabOfTheDefaultDocumentMatchesItsGolden) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("x-y"));
    DeqViewWindowDialog* dialog = Open(doc, DeqViewWindowDialog::kTabWindow);
    EXPECT_EQ(Prompts(*dialog, 0),
              (std::vector<std::string>{"xmin", "xmax", "ymin", "ymax", "Field", "Steps"}));
    EXPECT_TRUE(MatchesGolden(Raster(), "view_window_window_tab", "diffeq"));
    // Opening gives the keys to "xmin".
    EXPECT_EQ(dialog->FirstControl(), dialog->Control(DeqViewId::kXLow));
    EXPECT_TRUE(dialog->Control(DeqViewId::kXLow)->HasStatus(GuiStatus::kInFocusChain));
}

TEST_F(DeqViewWindowTest, NthOrderSystemShowsTheIndependentRowsAndForwardRemovesTmin) {
    DeqDocument doc;
    NthOrderOnTwoDependents(doc);
    DeqViewWindowDialog* dialog = Open(doc, DeqViewWindowDialog::kTabSolutions);
    EXPECT_EQ(dialog->Panel()->CurrentTab(), 1);
    EXPECT_EQ(Prompts(*dialog, 1), (std::vector<std::string>{"Solution Dir.", "Independent", "t0",
                                                             "tmin", "tmax", "x-Axis", "y-Axis"}));
    EXPECT_TRUE(MatchesGolden(Raster(), "view_window_solutions_tab", "diffeq"));
    // The change is posted; the pages are rebuilt on its delivery.
    Pick(*dialog, DeqViewId::kDirection, 1);
    GuiRunModalLoop(queue.get());
    EXPECT_EQ(dialog->Settings().direction, 1);
    EXPECT_EQ(dialog->Panel()->CurrentTab(), 1);
    EXPECT_EQ(Prompts(*dialog, 1), (std::vector<std::string>{"Solution Dir.", "Independent", "t0",
                                                             "tmax", "x-Axis", "y-Axis"}));
    // Putting t on the x axis takes the independent rows away.
    Pick(*dialog, DeqViewId::kXAxis, 0);
    GuiRunModalLoop(queue.get());
    EXPECT_EQ(dialog->Settings().horizontalChoice, 0);
    EXPECT_EQ(dialog->Control(DeqViewId::kStart), nullptr);
    EXPECT_EQ(dialog->FirstControl(), dialog->Control(DeqViewId::kDirection));
}

TEST_F(DeqViewWindowTest, FirstOrderShowsNoIndependentRowsAndFixedPickers) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("x-y"));
    DeqViewWindowDialog* dialog = Open(doc, DeqViewWindowDialog::kTabSolutions);
    EXPECT_EQ(Prompts(*dialog, 1),
              (std::vector<std::string>{"Solution Dir.", "Independent", "x-Axis", "y-Axis"}));
    EXPECT_EQ(dialog->Control(DeqViewId::kXAxis)->TypeCode(), GuiType::kPrompt);
    EXPECT_EQ(dialog->Control(DeqViewId::kIndependent)->TypeCode(), GuiType::kListBox);
}

TEST_F(DeqViewWindowTest, OkChecksRefuseWithTheirMessagesInOrder) {
    struct Case {
        const char *xmin, *xmax, *ymin, *ymax, *t0, *tmin;
        int message;
    };
    for (const Case& c :
         {Case{"1", "1", "-1", "1", "0", "-5", 407}, Case{"2", "1", "-1", "1", "0", "-5", 407},
          Case{"0", "1", "0", "100001", "0", "-5", 359},
          Case{"0", "1", "0", "100000", "0", "-5", 0}, Case{"-1", "1", "-1", "1", "-5", "-5", 2134},
          Case{"-1", "1", "-1", "1", "0", "6", 407}}) {
        Boxes().clear();
        DeqDocument doc;
        NthOrderOnTwoDependents(doc);
        DeqViewWindowDialog* dialog = Open(doc, DeqViewWindowDialog::kTabWindow);
        Type(*dialog, DeqViewId::kXLow, c.xmin);
        Type(*dialog, DeqViewId::kXHigh, c.xmax);
        Type(*dialog, DeqViewId::kYLow, c.ymin);
        Type(*dialog, DeqViewId::kYHigh, c.ymax);
        Type(*dialog, DeqViewId::kStart, c.t0);
        Type(*dialog, DeqViewId::kTLow, c.tmin);
        Type(*dialog, DeqViewId::kTHigh, "5");
        const std::uint16_t code = dialog->CheckAll();
        if (c.message == 0) {
            EXPECT_EQ(code, 0) << c.xmin << " " << c.ymax;
            EXPECT_TRUE(Boxes().empty());
        } else {
            EXPECT_EQ(code, GuiRowCheck::kShown);
            EXPECT_EQ(Boxes(), std::vector<std::string>{OsMessageText(c.message)})
                << c.xmin << " " << c.ymax;
        }
        delete dialog;
    }
}

TEST_F(DeqViewWindowTest, AnEntryThatDoesNotEvaluateSelectsItsTab) {
    DeqDocument doc;
    NthOrderOnTwoDependents(doc);
    DeqViewWindowDialog* dialog = Open(doc, DeqViewWindowDialog::kTabWindow);
    Type(*dialog, DeqViewId::kStart, "");
    EXPECT_NE(dialog->CheckAll(), 0);
    EXPECT_EQ(dialog->Panel()->CurrentTab(), 1);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(DeqViewWindowTest, DefaultRestoresTheDefaultViewAndPickers) {
    DeqDocument doc;
    NthOrderOnTwoDependents(doc);
    DeqViewWindowDialog* dialog = Open(doc, DeqViewWindowDialog::kTabWindow);
    Type(*dialog, DeqViewId::kXLow, "-100");
    Type(*dialog, DeqViewId::kSteps, "30");
    ASSERT_EQ(dialog->CheckAll(), 0);
    GuiMessage m;
    m.type = GuiSignalType(1034, 8);
    m.target = dialog;
    dialog->Message(m);
    const DeqViewSettings& s = dialog->Settings();
    EXPECT_EQ(D(s.xLow), -7.7L);
    EXPECT_EQ(D(s.yHigh), 3.8L);
    EXPECT_EQ(s.steps, 12);
    EXPECT_EQ(s.showField, 1);
    EXPECT_EQ(s.fieldStyle, 1);
    EXPECT_EQ(s.independentChoice, 1);
    EXPECT_EQ(s.horizontalChoice, 1);
    EXPECT_EQ(s.verticalChoice, 3);
    // x now on the x axis: no independent rows.
    EXPECT_EQ(dialog->Control(DeqViewId::kStart), nullptr);
    EXPECT_EQ(std::string(static_cast<GuiValueField*>(dialog->Control(DeqViewId::kXLow))->Text()),
              "-7.7");
}

TEST_F(DeqViewWindowTest, RunAppliesOnOkAndWritesBackTheTabCancelAppliesNothing) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("x-y"));
    doc.SetXRange(RealRange(V("-1.23456789"), V("2")));
    int tab = DeqViewWindowDialog::kTabWindow;
    // Escape on the Solutions tab: nothing applied, the tab remembered.
    script.Tap(85, 60).Key(GuiDialogKeys::kEscCode);
    EXPECT_FALSE(RunViewWindowDialog(doc, tab));
    EXPECT_EQ(tab, DeqViewWindowDialog::kTabSolutions);
    EXPECT_NEAR(static_cast<double>(D(doc.CopyXRange().lo)), -1.23456789, 1e-12);
    // OK applies the record, whose ranges were taken to 7 digits.
    script.Tap(30, 190);
    EXPECT_TRUE(RunViewWindowDialog(doc, tab));
    EXPECT_EQ(tab, DeqViewWindowDialog::kTabSolutions);
    EXPECT_NEAR(static_cast<double>(D(doc.CopyXRange().lo)), -1.234568, 1e-12);
}

}  // namespace
}  // namespace tl::test
