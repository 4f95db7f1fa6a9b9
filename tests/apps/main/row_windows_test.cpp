#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "apps/main/probability_window.h"
#include "apps/main/verify_window.h"
#include "gui/gui_widget_paint.h"
#include "main_fixture.h"
#include "os/os_window_factory.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

using RowWindowTest = MainFixture;

const uint8_t kKinds[] = {VerifyWindow::kWindowType, ProbabilityWindow::kWindowType};

const char kUnavailable[] = "Unavailable: This feature is only available on the Tallimor";

std::string Text(const MainRowWindow& w, int row) {
    MthLineField* field = w.Row(row);
    return field ? std::string(field->GetEditor()->GetText(false).Text()) : "<none>";
}

// A strip's data in a layout nothing here knows: the windows must leave it be.
const std::vector<std::uint8_t> kStripBytes = {0x00, 0x02, 'R',  0xFF, 0x10, 0x00,
                                               0x7E, 0x01, 0x02, 0x03, 0xA5, 0x5A};

class RowWindowOnVariableTest : public RowWindowTest {
protected:
    void SetUp() override {
        ASSERT_EQ(McsStoreVar("main", "strip1", 230, std::uint32_t(kStripBytes.size()),
                              kStripBytes.data()),
                  0);
        before = VarBytes("main", "strip1");
        ASSERT_FALSE(before.empty());
    }

    // Opened as a notebook opens a strip: built on the strip's variable in
    // the lower half beside Main, then given the focus.
    MainRowWindow* OpenAsStrip(uint8_t type) {
        MainWorkArea* main = Launch();
        if (main == nullptr) return nullptr;
        OsApplication* app = OsCurrentApplication();
        const GuiRect rect = app->PartnerRect(main);
        MainRowWindow* w = nullptr;
        if (type == VerifyWindow::kWindowType)
            w = new VerifyWindow(rect, app, "main", "strip1");
        else
            w = new ProbabilityWindow(rect, app, "main", "strip1");
        app->ShowWindowInHalf(main, w, false);
        pm->MoveFocusTo(w);
        return w;
    }

    std::vector<std::uint8_t> before;
};

TEST_F(RowWindowTest, TheFactoryOpensEachWithOneEmptyFocusedRowAndNoVariable) {
    for (const uint8_t type : kKinds) {
        SCOPED_TRACE(int(type));
        ASSERT_NE(Launch(), nullptr);
        OsAppView* opened = OsOpenWindowOfType(type, 0, 1);
        auto* w = dynamic_cast<MainRowWindow*>(opened);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->TypeCode(), type);
        EXPECT_FALSE(w->HasVariable());
        ASSERT_EQ(w->RowCount(), 1);
        EXPECT_EQ(Text(*w, 0), "");
        EXPECT_EQ(w->FocusedRow(), 0);
        EXPECT_EQ(pm->KeyOwner(), w->Row(0)->GetEditor());
        // Main above, the new window active below it with one empty row and
        // the caret in it; both kinds look alike.
        GuiRepaint(pm);
        EXPECT_TRUE(test::MatchesGolden(Raster(), "math_row_window_open"));
        CloseAll();
    }
}

TEST_F(RowWindowOnVariableTest, AVerifyStripOpensWithItsFirstRowFocused) {
    auto* verify = dynamic_cast<VerifyWindow*>(OpenAsStrip(VerifyWindow::kWindowType));
    ASSERT_NE(verify, nullptr);
    EXPECT_TRUE(verify->HasVariable());
    EXPECT_EQ(verify->VariableFolder(), "main");
    EXPECT_EQ(verify->VariableName(), "strip1");
    ASSERT_EQ(verify->RowCount(), 1);
    EXPECT_EQ(pm->KeyOwner(), verify->Row(0)->GetEditor());
}

TEST_F(RowWindowOnVariableTest, RemoveRowLeavesTheFirstRowFocused) {
    auto* verify = dynamic_cast<VerifyWindow*>(OpenAsStrip(VerifyWindow::kWindowType));
    ASSERT_NE(verify, nullptr);
    Type("a", false);
    Run();
    ASSERT_EQ(verify->AddRow(), 1);
    ASSERT_TRUE(verify->FocusRow(1));
    Type("b", false);
    Run();
    ASSERT_EQ(Text(*verify, 1), "b");
    ASSERT_EQ(pm->KeyOwner(), verify->Row(1)->GetEditor());

    // The focused row goes: the focus lands on the first, which keeps its text
    // and takes the next keys; the second row sits right below it again.
    const GuiRect secondPlace = verify->Row(1)->Frame();
    ASSERT_TRUE(verify->RemoveRow(1));
    ASSERT_EQ(verify->RowCount(), 1);
    EXPECT_EQ(pm->KeyOwner(), verify->Row(0)->GetEditor());
    EXPECT_EQ(Text(*verify, 0), "a");
    Type("c", false);
    Run();
    const std::string first = Text(*verify, 0);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_NE(first.find('c'), std::string::npos);
    EXPECT_EQ(verify->AddRow(), 1);
    EXPECT_EQ(verify->Row(1)->Frame().top, secondPlace.top);

    // Removing the first of two moves the second up and focuses it.
    ASSERT_TRUE(verify->RemoveRow(0));
    ASSERT_EQ(verify->RowCount(), 1);
    EXPECT_EQ(Text(*verify, 0), "");
    EXPECT_EQ(pm->KeyOwner(), verify->Row(0)->GetEditor());

    // No such row: nothing changes. The only row is emptied, never taken.
    EXPECT_FALSE(verify->RemoveRow(1));
    EXPECT_FALSE(verify->RemoveRow(-1));
    Type("x", false);
    Run();
    ASSERT_TRUE(verify->RemoveRow(0));
    ASSERT_EQ(verify->RowCount(), 1);
    EXPECT_EQ(Text(*verify, 0), "");
    EXPECT_EQ(pm->KeyOwner(), verify->Row(0)->GetEditor());
}

TEST_F(RowWindowOnVariableTest, ExeShowsUnavailableAndTheStripVariableStaysByteForByte) {
    for (const uint8_t type : kKinds) {
        SCOPED_TRACE(int(type));
        boxes.clear();
        MainRowWindow* w = OpenAsStrip(type);
        ASSERT_NE(w, nullptr);
        Type("1+2");
        AnswerBox();
        Run();
        EXPECT_EQ(boxes, std::vector<std::string>{kUnavailable});
        // No verdict, no value, no new row; the row keeps its text and focus.
        ASSERT_EQ(w->RowCount(), 1);
        EXPECT_EQ(Text(*w, 0), "1+2");
        EXPECT_EQ(pm->KeyOwner(), w->Row(0)->GetEditor());
        CloseAll();
        EXPECT_EQ(VarBytes("main", "strip1"), before);
    }
}

}  // namespace
}  // namespace tl
