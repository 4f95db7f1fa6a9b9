// Graph items: the flag words of the editor types, kinds and read-out
// classes, list items and the count of graphs, the item limit, and the
// evaluation of a formula with math errors plotted as Undefined.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "algebra/text/expr_ref.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/mcs_list.h"
#include "graph_fixture.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"

namespace tl {
namespace {

class MenuWindow : public GraphWindowLink {
public:
    bool GraphFullScreen() const override { return true; }
    std::uint16_t GraphSubViewMessage(GuiMessage&) override { return 0; }
    void GraphRefreshMenus() override { ++refreshes; }
    int refreshes = 0;
};

class GraphItemsTest : public GraphFixture {
protected:
    GraphItemsTest() : controller(&window) {}

    static std::unique_ptr<GraphItem> Function(int type, const char* text, int row = 1) {
        return std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(std::uint32_t(type)),
                                           Tokens(text).c_str(), row, 0);
    }
    // "code:value" of the item at the value.
    static std::string At(GraphItem& item, const char* x, int element = 0) {
        BcdReal y{};
        const int code = item.EvalAt(y, Real(x), element);
        return std::to_string(code) + ":" + Text(y);
    }
    static std::string SysVar(std::uint16_t code) {
        BcdReal r{};
        GrfReadCodeNumber(code, &r);
        return Text(r);
    }

    MenuWindow window;
    GraphController controller;
};

TEST_F(GraphItemsTest, EditorTypesGiveTheirFlagWordsKindsAndReadoutClasses) {
    struct Case {
        int type;
        std::uint32_t flags;
        int row;
        int kind;
        int readout;
    } const cases[] = {
        {3123, 0x108, 1, 1, 1}, {3127, 0x198, 2, 1, 1}, {3133, 0x1A8, 3, 1, 1},
        {3131, 0x1B8, 4, 1, 1}, {3126, 0x208, 5, 2, 1}, {3128, 0x298, 6, 2, 1},
        {3125, 0x40A, 7, 4, 2}, {3123, 0x108, 0, 5, 1}, {3126, 0x208, 0, 6, 1},
        {3125, 0x40A, 0, 8, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GrfGraphTypeToItemFlags(std::uint32_t(c.type)), c.flags) << c.type;
        const auto item = Function(c.type, "2*x", c.row);
        EXPECT_EQ(item->Flags, c.flags) << c.type;
        EXPECT_EQ(item->Kind, c.kind) << c.type;
        EXPECT_EQ(item->ReadoutClass, c.readout) << c.type;
        EXPECT_EQ(item->GraphCount, 0) << c.type;
    }
    EXPECT_EQ(GrfGraphTypeToItemFlags(3124), 0x409u);
    EXPECT_EQ(GrfGraphTypeToItemFlags(3199), 0xA008u);
    EXPECT_EQ(GrfGraphTypeToItemFlags(3000), 3000u);
    // The with-operator is noticed in the text.
    EXPECT_EQ(Function(3123, "x|x>0")->Flags, 0x108u | GrfItemFlag::kWith);
}

TEST_F(GraphItemsTest, ListFormulasStandForSeveralGraphs) {
    const auto list = Function(3123, "{1,2,3}*x");
    EXPECT_EQ(list->GraphCount, 3);
    EXPECT_EQ(list->Flags, 0x108u | GrfItemFlag::kList);
    EXPECT_EQ(controller.AddItem(Function(3123, "{1,2,3}*x")), 1);
    EXPECT_EQ(controller.AddItem(Function(3123, "x^2")), 2);
    int count = 0;
    EXPECT_EQ(controller.CountGraphs(count), 0);
    EXPECT_EQ(count, 4);

    // Parametric pairs: lists of one length, or 9.
    const auto pair =
        std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(3124), "{1,2}*t", "{3,4}*t", 2, 0);
    EXPECT_EQ(pair->Kind, 3);
    EXPECT_EQ(pair->ReadoutClass, 3);
    EXPECT_EQ(pair->GraphCount, 2);
    EXPECT_NE(pair->Flags & GrfItemFlag::kList, 0u);
    controller.ClearItemCache();
    controller.AddItem(
        std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(3124), "{1,2}*t", "{1,2,3}*t", 1, 0));
    EXPECT_EQ(controller.CountGraphs(count), 9);

    // More than 255 graphs.
    controller.ClearItemCache();
    std::string thirty = "{1";
    for (int i = 2; i <= 30; ++i) thirty += "," + std::to_string(i);
    thirty += "}*x";
    for (int i = 0; i < 8; ++i) controller.AddItem(Function(3123, thirty.c_str()));
    EXPECT_EQ(controller.CountGraphs(count), 0);
    EXPECT_EQ(count, 240);
    controller.AddItem(Function(3123, thirty.c_str()));
    EXPECT_EQ(controller.CountGraphs(count), 2);
}

TEST_F(GraphItemsTest, AtMostThirtyTwoItemsAndEveryChangeRefreshesTheMenus) {
    for (int i = 1; i <= 32; ++i) ASSERT_EQ(controller.AddItem(Function(3123, "x")), i);
    EXPECT_EQ(controller.AddItem(Function(3123, "x")), 32);
    EXPECT_EQ(controller.ItemCount, 32);
    EXPECT_EQ(window.refreshes, 32);
    controller.RemoveLastItem();
    EXPECT_EQ(controller.ItemCount, 31);
    EXPECT_EQ(controller.Items[31], nullptr);
    controller.ClearItemCache();
    EXPECT_EQ(controller.ItemCount, 0);
    EXPECT_EQ(window.refreshes, 34);
}

TEST_F(GraphItemsTest, EvaluationPlotsMathErrorsAsUndefinedAndPublishesThePoint) {
    const auto reciprocal = Function(3123, "1/x");
    EXPECT_EQ(At(*reciprocal, "0"), "0:Undefined");
    EXPECT_EQ(At(*reciprocal, "4"), "0:0.25");
    EXPECT_EQ(SysVar(GrfSysVar::kXc), "4");
    EXPECT_EQ(SysVar(GrfSysVar::kYc), "0.25");
    EXPECT_EQ(At(*Function(3123, "ln(x)"), "-4"), "0:Undefined");
    // A function of y publishes the other way round.
    const auto ofY = Function(3126, "y^2");
    EXPECT_EQ(At(*ofY, "3"), "0:9");
    EXPECT_EQ(SysVar(GrfSysVar::kYc), "3");
    EXPECT_EQ(SysVar(GrfSysVar::kXc), "9");
    // List elements from 1; past the list's end is a failure, not a point.
    const auto list = Function(3123, "{1,2,3}*x");
    EXPECT_EQ(At(*list, "2", 2), "0:4");
    BcdReal y{};
    EXPECT_EQ(list->EvalAt(y, Real("2"), 5), 9);
    EXPECT_EQ(BcdClassify(y), kBcdClassError);
    // A comparison plots as 1 or 0.
    EXPECT_EQ(At(*Function(3123, "x>1"), "2"), "0:1");
    EXPECT_EQ(At(*Function(3123, "x>1"), "0"), "0:0");
}

TEST_F(GraphItemsTest, PointsOfParametricAndPolarItemsArePublished) {
    BcdReal x{}, y{}, r{};
    GraphItem param(GrfGraphTypeToItemFlags(3124), Tokens("t^2").c_str(), Tokens("2*t").c_str(), 1,
                    0);
    ASSERT_EQ(param.EvalPoint(x, y, r, Real("3"), 0), 0);
    EXPECT_EQ(Text(x) + "," + Text(y), "9,6");
    EXPECT_EQ(SysVar(GrfSysVar::kTc) + " " + SysVar(GrfSysVar::kXc) + " " + SysVar(GrfSysVar::kYc),
              "3 9 6");

    // Polar in degrees: r = 2 at 0 lies on the x axis; at 60 x is 1.
    SetAngle(kBcdDegrees);
    const auto polar = Function(3125, "2");
    ASSERT_EQ(polar->EvalPoint(x, y, r, Real("0"), 0), 0);
    EXPECT_EQ(Text(x) + "," + Text(y) + "," + Text(r), "2,0,2");
    ASSERT_EQ(polar->EvalPoint(x, y, r, Real("60"), 0), 0);
    EXPECT_EQ(Text(x) + "," + Text(y), "1,1.732050807569");
    EXPECT_EQ(SysVar(GrfSysVar::kRc) + " " + SysVar(GrfSysVar::kThetac) + " " +
                  SysVar(GrfSysVar::kXc),
              "2 60 1");
    // A math error in r leaves an Undefined point and succeeds.
    ASSERT_EQ(Function(3125, "1/(\xED\x6E-30)")->EvalPoint(x, y, r, Real("30"), 0), 0);
    EXPECT_EQ(Text(r), "Undefined");
}

TEST_F(GraphItemsTest, TheShadeTypesPairTheQuotientOfHandlesAndTheNumericDelta) {
    GraphItem shade(GrfGraphTypeToItemFlags(3199), Tokens("{x,x^2}").c_str(), 0, Real("-1"),
                    Real("1"));
    BcdReal first{}, second{};
    ASSERT_EQ(shade.EvalPair(Real("3"), first, second, shade.Stored.get()), 0);
    EXPECT_EQ(Text(first) + "," + Text(second), "3,9");

    // The quotient of two handles, evaluated (decimal in this mode).
    ExprRef q;
    GrfExprDivide(q, ExprRef::ExprRefFromInt(6), ExprRef::ExprRefFromInt(4));
    EXPECT_EQ(std::string(q.ToMbString().Text()), "1.5");

    struct Case {
        const char* x;
        const char* h;
    } const cases[] = {{"0", "1E-8"}, {"123.4", "1E-6"}, {"-0.05", "1E-10"}, {"5", "1E-8"}};
    for (const Case& c : cases) EXPECT_EQ(Text(GrfNumericDelta(Real(c.x))), Text(Real(c.h))) << c.x;
}

TEST_F(GraphItemsTest, ResultCellsCountFromOneAndReadOnlyReals) {
    char folder[9] = "main";
    char name[9] = "res";
    ASSERT_EQ(OsCreateMatrix(folder, name, 12, 2, 3, kMcsKindReal), 0);
    std::uint8_t bytes[kOsRealBytes] = {};
    OsRealToBytes(Real("2.5"), bytes);
    ASSERT_EQ(OsSetMatrixElement("main", "res", 12, 1, 2, kMcsKindReal, bytes), 0);
    ASSERT_EQ(OsResizeMatrixElement("main", "res", 24, 0, 0, kMcsKindComplex), 0);

    BcdReal r{};
    EXPECT_EQ(GrfReadResultCell("main", "res", 2, 3, &r), 0);
    EXPECT_EQ(Text(r), "2.5");
    EXPECT_EQ(GrfReadResultCell("main", "res", 1, 1, &r), 0);
    EXPECT_EQ(Text(r), "Undefined");
    EXPECT_EQ(GrfReadResultCell("main", "res", 3, 1, &r), 4);
    EXPECT_EQ(GrfReadResultCell("main", "res", 1, 4, &r), 4);
    EXPECT_EQ(GrfReadResultCell("main", "res", 0, 1, &r), 4);
    EXPECT_EQ(GrfReadResultCell("main", "none", 1, 1, &r), 4);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(GraphItemsTest, SequenceColumnsEvaluateTheSetSequencesTermInX) {
    // No sequence editor: none is set.
    EXPECT_EQ(GrfSequenceColumnIndex(1), 0);
    // b and c set for the type 3136 (flag 30 clear), a not.
    int asked = 0;
    GrfGlobals().sequences.readSettingForCommand = [&](int sequence, std::string& text,
                                                       bool& selected, int command) {
        asked = command;
        text = "n";
        selected = sequence != 1;
        return 1;
    };
    EXPECT_EQ(GrfSequenceColumnIndex(1), 1);
    EXPECT_EQ(GrfSequenceColumnIndex(2), 2);
    EXPECT_EQ(GrfSequenceColumnIndex(3), 0);
    EXPECT_EQ(asked, 3136);
    OsSetSetupFlag(30, 2);
    GrfSequenceColumnIndex(1);
    EXPECT_EQ(asked, 3138);
    OsSetSetupFlag(30, 0);

    EXPECT_EQ(GrfSequenceTermAsX("3\xEE\x92" "b\xEC\xFE+a\xEC\xFE", 1), "3*x+a\xEC\xFE");
    EXPECT_EQ(GrfSequenceTermAsX("\xEC\xFE" "a\xEC\xFE", 0), "\xEC\xFEx");
    // Column 2 is c: "3c_n + 1" at 2 is 7, and the formula is the item's again.
    const std::string text = "3\xEE\x92" "c\xEC\xFE+1";
    GraphItem item(0x908, text.c_str(), 1, 0);
    BcdReal y{};
    ASSERT_EQ(item.EvalAt(y, Real("2"), 0, 2), 0);
    EXPECT_EQ(Text(y), "7");
    EXPECT_EQ(item.Text, text);
    GrfGlobals().sequences = GrfSequenceServices{};
}

}  // namespace
}  // namespace tl
