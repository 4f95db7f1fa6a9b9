// Texts dropped on the DiffEq graph: what each stores in the document, and
// the rewrite of derivative equations into first-order systems.
#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/text/txt_tree_copy.h"
#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_drop.h"
#include "apps/diffeq/deq_graph_figures.h"
#include "apps/diffeq/deq_sheets.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "deq_fixture.h"

namespace tl::test {
namespace {

class DeqDropTest : public DeqTest {
protected:
    static std::vector<std::string> Equations(DeqDocument& doc) {
        std::vector<std::string> out;
        const DeqEquationList& list = doc.CurrentList();
        for (int i = 0; i < list.Count(); ++i) {
            const DeqEquation* e = list.EntryAtSlot(i);
            if (e && e->IsUsable()) out.push_back(DeqEquationText(*e));
        }
        return out;
    }
};

TEST_F(DeqDropTest, EquationTextsStoreTheirRightSidesWithTheirType) {
    struct Case {
        const char* text;
        std::vector<std::string> stored;
        int type;
    };
    const Case cases[] = {
        {"{x'=y,y'=-x}", {"y", "-x"}, 2},
        {"{y'=-x,x'=y}", {"y", "-x"}, 2},
        {"y''+y=0", {"y2", "-y1"}, 0},
        {"y'=x-y", {"x-y"}, 1},
        {"x^2", {"x^2"}, 1},
        {"{1,2,3,4,5,6,7,8,9,10,11,12}", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 0},
    };
    for (const Case& c : cases) {
        DeqDocument doc;
        ASSERT_TRUE(DeqDropText(doc, c.text)) << c.text;
        EXPECT_EQ(doc.EquationKind(), c.type) << c.text;
        EXPECT_EQ(Equations(doc), c.stored) << c.text;
    }
}

TEST_F(DeqDropTest, AThirdOrderEquationBecomesThreeFirstOrderOnes) {
    int kind = 0;
    const ExprRef e = Parse("y'''=-y'-y");
    ExprNode* tree = DeqRewriteEquations(e.GetTree(), kind);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(kind, DeqRewriteKind::kSystem);
    MbString text;
    ExprRef::ExprRefFromTree(tree).FormatText(text);
    EXPECT_STREQ(text.Text(), "{y2,y3,-y1-y2}");
    CasFreeTreeWith(tree, std::free);
}

TEST_F(DeqDropTest, AMatrixAddsOneConditionPerRowAndAGraphEquationAGraph) {
    DeqDocument doc;
    doc.SetEquationType(1);
    ASSERT_TRUE(DeqDropText(doc, "[[1,2][3,4][5,20000000]]"));
    ASSERT_EQ(doc.InitialConditionCount(), 3);
    BcdValue v;
    doc.GetInitialValue(1, 0, v);
    EXPECT_EQ(D(v), 3);
    doc.GetInitialValue(1, 1, v);
    EXPECT_EQ(D(v), 4);
    // An entry of 1e7 or more is skipped.
    doc.GetInitialValue(2, 1, v);
    EXPECT_TRUE(DeqIsNonFinite(v));

    // A graph y = f(x) joins the graphs.
    const std::vector<std::string> before = Equations(doc);
    EXPECT_TRUE(DeqDropText(doc, "y=x^2"));
    ASSERT_NE(doc.GraphFigureAt(0), nullptr);
    EXPECT_EQ(DeqGraphFigureText(doc.GraphFigureAt(0)), "x^2");
    EXPECT_EQ(Equations(doc), before);
    EXPECT_TRUE(doc.GraphFigureAt(0)->IsVisible());
}

TEST_F(DeqDropTest, TextThatDoesNotParseOrNestsListsIsRefused) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("y"));
    doc.SelectEquation(0, true);
    for (const char* text : {"3+", "{{1,2},{3}}", ""}) {
        EXPECT_FALSE(DeqDropText(doc, text)) << text;
        EXPECT_EQ(Equations(doc), std::vector<std::string>{"y"}) << text;
        EXPECT_EQ(doc.InitialConditionCount(), 0) << text;
    }
}

}  // namespace
}  // namespace tl::test
