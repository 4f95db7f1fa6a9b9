// The View Window dialog run modally with scripted keys and pen: both pages
// against PBM goldens, rows that derive their neighbours, Auto and the log
// axes, presets, OK's checks, Store and Recall, and how the OS opens it.
#include <gtest/gtest.h>

#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/dialogs/grf_store_recall_dialog.h"
#include "apps/graph/shared/dialogs/grf_view_window_dialog.h"
#include "base/mcs_list.h"
#include "graph_app_fixture.h"
#include "gui/gui_list_box.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_widget_paint.h"
#include "os/os_window_command.h"
#include "os/os_window_registry.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

constexpr std::uint16_t kAutoCommand = GuiSignalType(1780, 8);
constexpr std::uint16_t kStoreCommand = GuiSignalType(1781, 8);
constexpr std::uint16_t kRecallCommand = GuiSignalType(1782, 8);
constexpr std::uint16_t kInitialCommand = GuiSignalType(3045, 8);
constexpr std::uint16_t kPage3D = GuiSignalType(1502, 11);

class ViewWindowDialogTest : public GraphAppFixture {
protected:
    // The dialog as the OS makes it beside a graph window.
    GrfViewWindowDialog* Open(int mode, bool fullScreen = false) {
        StandInView* graph = View(204);
        graph->full = fullScreen;
        auto* d = dynamic_cast<GrfViewWindowDialog*>(OsWindows().viewWindowDialog(graph, mode));
        EXPECT_NE(d, nullptr);
        return d;
    }
    // Keys typed into the focused row, then EXE.
    void Enter(const std::string& text) {
        Type(text);
        script.Key(13);
    }
    static std::string Shown(GrfViewWindowDialog* d, int row) {
        const char* t = d->Row(row)->Text();
        return t ? t : "";
    }
    void Golden(const char* name) {
        script.Then([this, name] {
            GuiRepaint(pm);
            EXPECT_TRUE(test::MatchesGolden(Raster(), name));
        });
    }
};

TEST_F(ViewWindowDialogTest, TheTwoDPageDerivesDotsAndRangesAsRowsAreConfirmed) {
    GrfResetViewWindow();
    SetViewVar(kGrfXMin, "-1");
    SetViewVar(kGrfXMax, "1");
    GrfViewWindowDialog* d = Open(0);
    EXPECT_EQ(d->Page(), GrfViewWindowDialog::kPage2D);
    Golden("graph_view_window_2d");
    Enter("-7.7");  // xmin: the focus moves on to xmax
    script.Then([this, d] { EXPECT_EQ(pm->GetFocusObject(), d->Row(kGrfXMax)); });
    Enter("7.7");
    script.Then([d] {
        EXPECT_EQ(Shown(d, kGrfXDot), "0.1");
        EXPECT_EQ(Text(d->Value(kGrfXDot)), "0.1");
    });
    script.Key(607);  // past the scale to the dot
    Enter("0.2");
    script.Then([this, d] {
        EXPECT_EQ(Shown(d, kGrfXMax), "23.1");
        EXPECT_EQ(pm->GetFocusObject(), d->Row(kGrfYMin));
    });
    PressButton(d, GuiButtonId::kCancel);
    EXPECT_EQ(RunModal(d), GuiButtonId::kCancel);
    // Nothing is written at Cancel.
    EXPECT_EQ(ViewVar(kGrfXMin), "-1");
    EXPECT_EQ(ViewVar(kGrfXMax), "1");
}

TEST_F(ViewWindowDialogTest, TheParameterStepFollowsItsBoundsAndTheLastRowScrollsIntoView) {
    GrfResetViewWindow();
    SetViewVar(kGrfTMin, "0");
    SetViewVar(kGrfTMax, "0");
    SetViewVar(kGrfTStep, "0.1");
    GrfViewWindowDialog* d = Open(0);
    for (int i = 0; i < kGrfTMin; ++i) script.Key(607);
    script.Then([this, d] {
        EXPECT_EQ(pm->GetFocusObject(), d->Row(kGrfTMin));
        // Scrolled so that the row shows whole.
        const GuiRect& rows = d->RowsWindow()->Client();
        EXPECT_LE(d->Row(kGrfTMin)->Frame().bottom, rows.bottom);
        EXPECT_GE(d->Row(kGrfTMin)->Frame().top, rows.top);
    });
    Enter("10");
    script.Then([d] {
        EXPECT_EQ(Shown(d, kGrfTStep), "-0.1");
        EXPECT_EQ(Text(d->Value(kGrfTStep)), "-0.1");
    });
    script.Key(607);
    script.Key(607);  // no row below the step: the focus stays
    script.Then([this, d] { EXPECT_EQ(pm->GetFocusObject(), d->Row(kGrfTStep)); });
    Golden("graph_view_window_2d_scrolled");
    PressButton(d, GuiButtonId::kOk);
    EXPECT_EQ(RunModal(d), GuiButtonId::kOk);
    EXPECT_EQ(ViewVar(kGrfTMin), "10");
    EXPECT_EQ(ViewVar(kGrfTStep), "-0.1");
    // OK makes it the view the zoom commands go back to.
    GrfViewBlock current;
    ASSERT_EQ(GrfGetCurrentView(current), 0);
    EXPECT_EQ(Text(current[kGrfTMin]), "10");
}

TEST_F(ViewWindowDialogTest, AutoGreysTheRangeRowsAndSkipsThemAndTheLogBoxesFollow) {
    GrfResetViewWindow();
    GrfSetViewXLog(1);
    GrfViewWindowDialog* d = Open(0);
    EXPECT_TRUE(d->XLogBox()->IsChecked());
    EXPECT_EQ(Shown(d, kGrfXScl), "Auto");
    EXPECT_EQ(Shown(d, kGrfXDot), "Auto");
    EXPECT_EQ(Shown(d, kGrfYDot), "0.1");
    PostTo(d, kAutoCommand);
    script.Then([this, d] {
        EXPECT_TRUE(d->AutoOn());
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(Shown(d, row), "Auto") << row;
            EXPECT_FALSE(d->Row(row)->Editable()) << row;
        }
        EXPECT_TRUE(d->Row(kGrfTMin)->Editable());
        EXPECT_FALSE(d->XLogBox()->IsEnabled());
        EXPECT_FALSE(d->XLogBox()->IsChecked());
        EXPECT_EQ(pm->GetFocusObject(), d);
        GrfFocus(d->Row(kGrfTMin));
    });
    Golden("graph_view_window_2d_auto");
    script.Key(606);  // nothing editable above
    script.Then([this, d] { EXPECT_EQ(pm->GetFocusObject(), d->Row(kGrfTMin)); });
    PostTo(d, kAutoCommand);
    script.Then([d] {
        EXPECT_FALSE(d->AutoOn());
        EXPECT_EQ(Shown(d, kGrfXMin), "-7.7");
        EXPECT_EQ(Shown(d, kGrfXDot), "0.1");  // x-log went with Auto
        EXPECT_TRUE(d->XLogBox()->IsEnabled());
    });
    // x-log checked by the pen: its scale and dot read "Auto".
    script.Then([d] { PushPress(d->XLogBox()); });
    script.Then([d] {
        EXPECT_TRUE(d->XLogBox()->IsChecked());
        EXPECT_EQ(Shown(d, kGrfXScl), "Auto");
        EXPECT_EQ(Shown(d, kGrfXDot), "Auto");
    });
    PostTo(d, kInitialCommand);
    script.Then([d] {
        EXPECT_EQ(Shown(d, kGrfXMin), "1");
        EXPECT_EQ(Shown(d, kGrfXMax), "1000");
        EXPECT_EQ(Shown(d, kGrfYMin), "-3.8");
    });
    PressButton(d, GuiButtonId::kOk);
    EXPECT_EQ(RunModal(d), GuiButtonId::kOk);
    EXPECT_EQ(GrfGetViewXLog(), 1);
    EXPECT_EQ(GrfGetViewWindowSetting0(), 0);
    EXPECT_EQ(ViewVar(kGrfXMax), "1000");
}

TEST_F(ViewWindowDialogTest, AFailedOkWritesNothingAndKeepsTheDialogsValues) {
    GrfResetViewWindow();
    GrfViewWindowDialog* d = Open(0, true);  // a full-screen graph window
    EXPECT_EQ(Text(d->Value(kGrfYMin)), "-8.8");
    EXPECT_EQ(Text(d->Value(kGrfYMax)), "8.8");
    PostTo(d, kAutoCommand);
    PostTo(d, kAutoCommand);
    script.Then([d] {
        d->XLogBox()->SetChecked(false);
        d->YLogBox()->SetStyle(std::uint16_t(d->YLogBox()->GetStyle() | GuiButtonStyle::kPressed));
        GrfFocus(d->Row(kGrfXMin));
    });
    Enter("5");
    script.Key(606);
    script.Then([d] { d->Row(kGrfXMax)->SetText(""); });
    script.Then([d] { GrfFocus(d->Row(kGrfXMax)); });
    Type("1");
    PressButton(d, GuiButtonId::kOk);
    AnswerBox();
    script.Then([d] {
        EXPECT_TRUE(d->IsShown());
        // The dialog's copy is still the full-height range.
        EXPECT_EQ(Text(d->Value(kGrfYMin)), "-8.8");
        EXPECT_EQ(Text(d->Value(kGrfXMin)), "5");
        PushPress(d->Find(GuiButtonId::kCancel, true));
    });
    EXPECT_EQ(RunModal(d), GuiButtonId::kCancel);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Maximum value needs to be larger than minimum."}));
    EXPECT_EQ(ViewVar(kGrfXMin), "-7.7");
    EXPECT_EQ(ViewVar(kGrfYMin), "-3.8");
    EXPECT_EQ(GrfGetViewYLog(), 0);
    EXPECT_EQ(GrfGetViewWindowSetting0(), 0);
}

TEST_F(ViewWindowDialogTest, AFullScreenWindowWritesTheHalfHeightRangeAndItsDotsUseTheFullHeight) {
    GrfResetViewWindow();
    GrfViewWindowDialog* d = Open(0, true);
    for (int i = 0; i < kGrfYDot; ++i) script.Key(607);
    Enter("0.2");
    script.Then([d] { EXPECT_EQ(Shown(d, kGrfYMax), "26.4"); });  // -8.8 + 0.2 x 176
    PressButton(d, GuiButtonId::kOk);
    EXPECT_EQ(RunModal(d), GuiButtonId::kOk);
    // Centred at 8.8 over 76 rows of 0.2.
    EXPECT_EQ(ViewVar(kGrfYMin), "1.2");
    EXPECT_EQ(ViewVar(kGrfYMax), "16.4");
}

TEST_F(ViewWindowDialogTest, AnInvalidRowShowsItsErrorAndKeepsTheFocus) {
    GrfResetViewWindow();
    GrfViewWindowDialog* d = Open(0);
    Enter("1E999");  // typed with the letter: a name, no number
    AnswerBox();
    script.Then([this, d] { EXPECT_EQ(pm->GetFocusObject(), d->Row(kGrfXMin)); });
    PressButton(d, GuiButtonId::kCancel);
    EXPECT_EQ(RunModal(d), GuiButtonId::kCancel);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Invalid Data Type"}));
    // Out of range.
    EXPECT_EQ(d == nullptr, false);
    GrfViewWindowDialog* again = Open(0);
    EXPECT_EQ(again->CheckRow(Real("1E998"), kGrfXMin), 84);
    EXPECT_EQ(again->CheckRow(Real("-10"), kGrfXMin), 0);
    EXPECT_TRUE(GrfSameBytes(again->Value(kGrfXDot), num::Div(Real("17.7"), GrfRealInt(154))));
    delete again;
}

TEST_F(ViewWindowDialogTest, StoreAndRecallKeepTheViewWindowAsAList) {
    GrfResetViewWindow();
    GrfViewWindowDialog* d = Open(0);
    const auto nested = [this]() -> GrfStoreRecallDialog* {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* s = dynamic_cast<GrfStoreRecallDialog*>(c)) return s;
        return nullptr;
    };
    const auto okNested = [this, nested] {
        script.Then([nested] {
            ASSERT_NE(nested(), nullptr);
            PushPress(nested()->Find(GuiButtonId::kOk, true));
        });
    };
    script.Then([d] { PushPress(d->YLogBox()); });
    PostTo(d, kStoreCommand);
    Type("vw");
    okNested();
    // Change the dialog, then recall what was stored.
    script.Then([d] { GrfFocus(d->Row(kGrfXMin)); });
    Enter("-2");
    script.Then([d] { PushPress(d->YLogBox()); });
    PostTo(d, kRecallCommand);
    okNested();
    script.Then([d] {
        EXPECT_EQ(Shown(d, kGrfXMin), "-7.7");
        EXPECT_TRUE(d->YLogBox()->IsChecked());
        EXPECT_EQ(Shown(d, kGrfYDot), "Auto");
    });
    PressButton(d, GuiButtonId::kCancel);
    EXPECT_EQ(RunModal(d), GuiButtonId::kCancel);
    std::uint8_t type = 0;
    ASSERT_EQ(McsFindVar("main", "vw", &type, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(type, kMcsTypeList);
    GrfViewBlock b;
    bool x = true, y = false, a = true;
    ASSERT_EQ(GrfRecallViewWindowList("main", "vw", b, x, y, a), 0);
    EXPECT_FALSE(x);
    EXPECT_TRUE(y);
    EXPECT_FALSE(a);
    EXPECT_EQ(Text(b[kGrfYMax]), "3.8");

    // Stored under a statistics list's name it goes to that list in "system".
    GrfViewWindowDialog* again = Open(0);
    PostTo(again, kStoreCommand);
    Type("LIST3");
    okNested();
    PressButton(again, GuiButtonId::kCancel);
    EXPECT_EQ(RunModal(again), GuiButtonId::kCancel);
    ASSERT_EQ(GrfRecallViewWindowList("system", "\xE4\x5F", b, x, y, a), 0);
    EXPECT_EQ(Text(b[kGrfXMin]), "-7.7");
}

TEST_F(ViewWindowDialogTest, RecallingAListOfAnotherShapeChangesNothing) {
    char folder[9] = "main", name[9] = "thirteen";
    ASSERT_EQ(OsCreateList(folder, name, 12, 13, kMcsKindReal), 0);
    char f2[9] = "main", n2[9] = "flags";
    GrfViewBlock block;
    GrfFillViewPreset(block, GrfPreset::kStandard);
    ASSERT_EQ(GrfStoreViewWindowList(f2, n2, block, false, false, false), 0);
    ASSERT_EQ(OsSetListElement("main", "flags", 12, 12, kMcsKindReal,
                               std::vector<std::uint8_t>(12, 0).data()),
              0);  // y-log neither TRUE nor FALSE
    GrfViewBlock b;
    bool x = false, y = false, a = false;
    EXPECT_EQ(GrfRecallViewWindowList("main", "thirteen", b, x, y, a), 32);
    EXPECT_EQ(GrfRecallViewWindowList("main", "flags", b, x, y, a), 32);
    EXPECT_EQ(GrfRecallViewWindowList("main", "nothing", b, x, y, a), 32);

    GrfResetViewWindow();
    GrfViewWindowDialog* d = Open(0);
    PostTo(d, kRecallCommand);
    script.Then([this] {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* s = dynamic_cast<GrfStoreRecallDialog*>(c)) {
                ASSERT_EQ(s->Names(), (std::vector<std::string>{"flags", "thirteen"}));
                s->NameList()->SelectByIndex(1);
                PushPress(s->Find(GuiButtonId::kOk, true));
            }
    });
    AnswerBox();
    script.Then([d] {
        EXPECT_EQ(Shown(d, kGrfXMin), "-7.7");
        EXPECT_EQ(Text(d->Value(kGrfXMin)), "-7.7");
    });
    PressButton(d, GuiButtonId::kCancel);
    EXPECT_EQ(RunModal(d), GuiButtonId::kCancel);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Invalid Data Type"}));
}

TEST_F(ViewWindowDialogTest, TheThreeDPageHasItsOwnValuesAndPresets) {
    SetAngle(0);
    GrfViewWindowDialog* d = Open(1);
    EXPECT_EQ(d->Page(), GrfViewWindowDialog::kPage3D);
    EXPECT_EQ(d->RowCount(), kGrf3DViewValues);
    EXPECT_EQ(d->XLogBox(), nullptr);
    Golden("graph_view_window_3d");
    Enter("-5");
    PostTo(d, kInitialCommand);
    script.Then([d] {
        EXPECT_EQ(Shown(d, 0), "-3");
        EXPECT_EQ(Shown(d, 10), "-180");
        EXPECT_EQ(Shown(d, 11), "180");
        EXPECT_EQ(Shown(d, 8), "20");
    });
    // zmin above zmax: refused.
    script.Then([d] { GrfFocus(d->Row(6)); });
    Enter("9");
    PressButton(d, GuiButtonId::kOk);
    AnswerBox();
    script.Then([d] { GrfFocus(d->Row(6)); });
    Enter("-9");
    PressButton(d, GuiButtonId::kOk);
    EXPECT_EQ(RunModal(d), GuiButtonId::kOk);
    EXPECT_EQ(boxes.size(), 1u);
    BcdReal values[kGrf3DViewValues];
    GrfRead3DViewVariables(values);
    EXPECT_EQ(Text(values[6]), "-9");
    EXPECT_EQ(Text(values[12]), "-180");
}

TEST_F(ViewWindowDialogTest, SwitchingPagesStoresThePageLeftOrPutsTheMarksBack) {
    GrfResetViewWindow();
    GrfViewWindowDialog* d = Open(0);
    Enter("9");  // xmin above xmax
    PostTo(d, kPage3D);
    AnswerBox();
    script.Then([d] { EXPECT_EQ(d->Page(), GrfViewWindowDialog::kPage2D); });
    script.Then([d] { GrfFocus(d->Row(kGrfXMin)); });
    Enter("-9");
    PostTo(d, kPage3D);
    script.Then([d] {
        EXPECT_EQ(d->Page(), GrfViewWindowDialog::kPage3D);
        EXPECT_EQ(d->RowCount(), kGrf3DViewValues);
    });
    PressButton(d, GuiButtonId::kCancel);
    EXPECT_EQ(RunModal(d), GuiButtonId::kCancel);
    EXPECT_EQ(ViewVar(kGrfXMin), "-9");  // stored by the switch
}

TEST_F(ViewWindowDialogTest, TheOsOpensItBesideAGraphWindow) {
    EXPECT_EQ(OsViewWindowDialog(0), nullptr);  // no graph window
    StandInView* graph = View(204);
    graph->full = true;
    GuiWindow* w = OsViewWindowDialog(1);
    auto* d = dynamic_cast<GrfViewWindowDialog*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->FullScreen());
    EXPECT_EQ(d->Page(), GrfViewWindowDialog::kPage3D);
    delete w;
}

}  // namespace
}  // namespace tl
