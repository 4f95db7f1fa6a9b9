#include "algebra/text/cas_math_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_int16.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "recording_box_maker.h"
#include "support/tree_text.h"
#include "tree_text_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Notation;

using test::Of;
using test::RecordedBox;
using test::RecordingMaker;

struct Case {
    const char* tree;
    // The record; "TEXT" for one text run of the tree's linear text.
    const char* boxes;
};

class MathBoxTest : public test::TreeTextTest {
protected:
    void SetUp() override {
        TreeTextTest::SetUp();
        CasSetSolveServices({.nodeToInt16Domain = [](const ExprNode* n) -> int {
            return CasNodeToInt16(n, kCasDomain);
        }});
        CasSetMathBoxMaker(&maker);
        ASSERT_NE(CasTextBufferOpen(), 0);
    }
    void TearDown() override {
        CasSetMathBoxMaker(nullptr);
        EXPECT_EQ(RecordedBox::alive, 0);
        TreeTextTest::TearDown();
    }

    std::string Boxes(ExprNode* tree) {
        RefHandle out;
        CasTreeToMathBox(out, tree);
        return Of(out);
    }

    void Expect(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tree);
            ExprNode* tree = Build(c.tree);
            const std::string expected =
                std::string_view(c.boxes) == "TEXT" ? "'" + Notation(Text(tree)) + "'" : c.boxes;
            EXPECT_EQ(Boxes(tree), expected);
            CasFreeTree(tree);
        }
    }

    RecordingMaker maker;
};

TEST_F(MathBoxTest, SumsProductsAndListsJoinAsBalancedRows) {
    Expect({
        {"plus(a,b,neg(c))", "J(J(J('a','+'),J('b','-')),'c')"},
        {"plus(a,neg(b))", "J(J('a','-'),'b')"},
        // Five terms: three levels of rows above the leaves.
        {"plus(a,b,c,d,e1)", "J(J(J(J('a','+'),J('b','+')),J(J('c','+'),J('d','+'))),'e1')"},
        {"minus(a,neg(b),c)", "J(J(J('a','+'),J('b','-')),'c')"},
        {"times(2,x)", "J(J('2','{EE}{92}'),'x')"},
        {"plus(neg(a),b)", "J(J(J('-','a'),'+'),'b')"},
        {"list(1,2,3)", "Brace(J(J(J('1',','),J('2',',')),'3'))"},
        {"list(7)", "Brace('7')"},
        {"list()", "Brace('')"},
        {"k247(a,b)", "J(J('a','{EE}{14}'),'b')"},
        {"k247(a)", "J('{EE}{14}','a')"},
        {"call(f,list(x,y))", "J('f',Paren(J(J('x',','),'y')))"},
        {"call(f,list())", "J('f',Paren(''))"},
    });
}

TEST_F(MathBoxTest, ChainsAndSmallForms) {
    Expect({
        {"eq(x,1)", "J(J('x','='),'1')"},
        {"le(x,1)", "J(J('x','{EE}{12}'),'1')"},
        {"ne(x,1)", "J(J('x','{EE}{11}'),'1')"},
        {"and(a,b,c)", "J(J(J(J('a',' and '),'b'),' and '),'c')"},
        {"with(x,gt(x,0))", "J(J('x','|'),J(J('x','>'),'0'))"},
        {"unmerged(2,x,y)", "J(J('2','x'),'y')"},
        {"neg(x)", "J('-','x')"},
        {"factorial(x)", "J('x','!')"},
        {"radMark(x)", "J('x','{EE}{07}')"},
        {"k94(f)", "J(J('f','''),''')"},
        {"displayParens(plus(a,b))", "Paren(J(J('a','+'),'b'))"},
        {"local(x,y)", "'x'"},
        {"k166(x,2)", "TEXT"},
        {"\"ab\"", "TEXT"},
        {"123", "'123'"},
        {"cplx(0,1)", "'{EE}{01}'"},
        {"pi", "'{EE}{04}'"},
        {"e", "'{EE}{02}'"},
        {"inf(-1)", "'{EE}{05}'"},
        {"TRUE()", "'TRUE'"},
        {"k220()", "'done'"},
    });
}

TEST_F(MathBoxTest, PowersEncloseOnlyBasesThatNeedIt) {
    Expect({
        {"pow(plus(a,b),2)", "J(Paren(J(J('a','+'),'b')),Pow('2'))"},
        {"pow(x,2)", "J('x',Pow('2'))"},
        {"pow(list(1),2)", "J(Brace('1'),Pow('2'))"},
        {"pow(neg(x),2)", "J(Paren(J('-','x')),Pow('2'))"},
        {"pow(rat(1,2),x)", "J(Paren(Frac('1','2')),Pow('x'))"},
    });
}

TEST_F(MathBoxTest, StackedAndEnclosingBoxes) {
    Expect({
        {"rat(1,2)", "Frac('1','2')"},
        {"div(a,plus(b,1))", "Frac('a',J(J('b','+'),'1'))"},
        {"sqrt(x)", "Sqrt('x')"},
        {"k124(x,3)", "Root('x','3')"},
        {"abs(x)", "Abs('x')"},
        {"log(x,2)", "Log('2','x')"},
        {"log(x)", "J('log',Paren('x'))"},
        {"mat(mat(1,2),mat(3,4))", "Bracket(Grid2x2('1','2','3','4'))"},
        {"mat(mat(1,2),mat(3))", "Bracket(Grid2x2('1','2','3',_))"},
        {"k226(t)", "Heaviside('t')"},
        {"k227(t,0)", "Delta('t')"},
        {"k227(t)", "Delta('t')"},
        {"k227(t,2)", "DeltaN('t','2')"},
        {"k243(x)", "Gamma('x')"},
    });
}

TEST_F(MathBoxTest, TemplatesTakeTheirArgumentsOrFallBackToText) {
    Expect({
        {"k34(f,x,2)", "DerivN('f','x','2')"},
        {"k34(f,x,1)", "Deriv('f','x')"},
        {"k34(f,x)", "Deriv('f','x')"},
        {"k34(f,x,1,3)", "TEXT"},
        {"integral(f,x,0,1)", "Int('f','0','1','x')"},
        {"integral(f,x)", "Int('f','','','x')"},
        {"integral(f,x,0,1,2)", "TEXT"},
        {"integral(f)", "TEXT"},
        {"k36(f,x)", "Lim('f','x','0')"},
        {"k36(f,x,a)", "Lim('f','x','a')"},
        {"k36(f,x,a,1)", "Lim('f','x',J('a','{ED}{FA}'))"},
        {"k36(f,x,a,-1)", "Lim('f','x',J('a','{ED}{FB}'))"},
        {"k36(f,x,a,y)", "Lim('f','x','a')"},
        {"piProduct(f,k,1,n)", "Prod('f','k','1','n')"},
        {"piProduct(f,k,1)", "TEXT"},
        {"sigmaSum(f,k,1,n)", "Sum('f','k','1','n')"},
        {"sigmaSum(f,k,1,n,1)", "Sum('f','k','1','n')"},
        {"sigmaSum(f,k,1,n,2)", "TEXT"},
        {"solve(list(eq(x,1),eq(y,2)),list(x,y))",
         "SimulEq(Grid2x1(J(J('x','='),'1'),J(J('y','='),'2')),J(J('x',','),'y'))"},
        {"solve(eq(x,1),x)", "J('solve',Paren(J(J(J(J('x','='),'1'),','),'x')))"},
        {"k219(f,t,s)", "Laplace('f','t','s')"},
        {"k219(f,t)", "TEXT"},
        {"k222(f,s,t)", "InvLaplace('f','s','t')"},
        {"k228(f,t,w)", "Fourier('f','t','w')"},
        {"k229(f,w,t)", "InvFourier('f','w','t')"},
    });
}

TEST_F(MathBoxTest, FourierWithADefinitionShowsTheTemplateOnlyForTheCurrentOne) {
    ASSERT_EQ(McsInit(), 0);
    OsSetFlag35Field(0, 2);
    Expect({
        {"k228(f,t,w,2)", "Fourier('f','t','w')"},
        {"k228(f,t,w,3)", "TEXT"},
    });
}

TEST_F(MathBoxTest, PiecewiseRowsFollowTheNestedPairs) {
    Expect({
        {"k206(c,v,rat(1,0))", "Piecewise(Grid1x2('v','c'))"},
        {"k206(c,v,w)", "Piecewise(Grid2x2('v','c','w',_))"},
        {"k206(c1,v1,k206(c2,v2,rat(1,0)))", "Piecewise(Grid2x2('v1','c1','v2','c2'))"},
        {"k206(c1,v1,k206(c2,v2,w))", "Piecewise(Grid3x2('v1','c1','v2','c2','w',_))"},
        {"k206(c,v)", "J('piecewise',Paren(J(J('c',','),'v')))"},
    });
}

TEST_F(MathBoxTest, UnnamedKindsAndNamedFunctionsUseTheFunctionForm) {
    Expect({
        {"k55(x,y)", "J('unknown',Paren(J(J('x',','),'y')))"},
        {"noResult()", "'unknown()'"},
        {"sin(x)", "J('sin',Paren('x'))"},
        {"k235(0,list(a,b))", "J('iMod',Paren(J(J('a',','),'b')))"},
        {"k235(7,list(a))", "J('iFunc',Paren(J(J('7',','),Brace('a'))))"},
        {"k235(x,list(a))", "J('iFunc',Paren(J(J('x',','),Brace('a'))))"},
        {"k239(1,1,list(a1,a2,a3,a4))", "J('cmpdIR',Paren(J(J(J(J('a1',','),'a3'),','),'a4')))"},
        {"k239(2,1,list(a1,a2),x)", "J('cashIRR',Paren('x'))"},
        {"k239(2,0,list(a1,a2),x)", "J('cashNPV',Paren(J(J('a1',','),'x')))"},
        {"k239(98,6,list(1,0))", "J('normCDf',Paren(J(J('1',','),'0')))"},
        {"k239(15,0,list(a))", "J('dayCount',Paren('a'))"},
        {"k239(15,1,list(a))", "J('finCalc',Paren(J(J(J(J('15',','),'1'),','),Brace('a'))))"},
        {"k239(2,0,list(a))", "J('finCalc',Paren(J(J(J(J('2',','),'0'),','),Brace('a'))))"},
    });
}

TEST_F(MathBoxTest, RealsBecomeValueRunsHoldingTheirValue) {
    ExprNode* tree = Build("plus(2.5,x)");
    EXPECT_EQ(Boxes(tree), "J(J(Val,'+'),'x')");
    ASSERT_EQ(maker.values.size(), 1u);
    EXPECT_EQ(0, std::memcmp(&maker.values[0], &tree->args.first->real, sizeof(BcdReal)));
    CasFreeTree(tree);
}

TEST_F(MathBoxTest, ABadSelectorRaisesAndReleasesTheBoxesMade) {
    ExprNode* tree = Build("plus(a,b,k235(40000,list(a)))");
    RefHandle out;
    EXPECT_EQ(Raised([&] { CasTreeToMathBox(out, tree); }), kCasOverflow);
    EXPECT_FALSE(out.IsSet());
    EXPECT_EQ(RecordedBox::alive, 0);
    CasFreeTree(tree);
}

TEST_F(MathBoxTest, WithoutAMakerTheResultIsNoBoxAndTheServiceEntryBuilds) {
    ExprNode* tree = Build("plus(a,b)");
    CasSetMathBoxMaker(nullptr);
    RefHandle out(new RecordedBox("old"));
    EXPECT_EQ(&CasTreeToMathBox(out, tree), &out);
    EXPECT_FALSE(out.IsSet());

    CasSetMathBoxMaker(&maker);
    EXPECT_EQ(CasGetServices().text.treeToMathBox, &CasTreeToMathBox);
    CasGetServices().text.treeToMathBox(out, tree);
    EXPECT_EQ(Of(out), "J(J('a','+'),'b')");
    out.Release();

    CasResetServices();
    CasGetServices().text.treeToMathBox(out, tree);
    EXPECT_FALSE(out.IsSet());
    CasFreeTree(tree);
}

}  // namespace
}  // namespace tl
