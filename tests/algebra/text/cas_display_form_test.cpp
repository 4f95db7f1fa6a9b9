// The display pipelines, the explicit parentheses of held results and the
// result text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_display_steps.h"
#include "algebra/text/cas_tree_text.h"
#include "base/setup_flags.h"
#include "display_fixture.h"

namespace tl::test {
namespace {

// Handheld bytes made readable: the multiplication sign as "*", i, e and
// infinity by name.
std::string Readable(std::string text) {
    const std::pair<const char*, const char*> marks[] = {
        {"\xEE\x92", "*"},  {"\xEE\x01", "i"},  {"\xEE\x02", "e"}, {"\xEE\x05", "inf"},
        {"\xEE\x12", "<="}, {"\xEE\x13", ">="}, {"\xEE\x11", "/="}};
    for (const auto& [bytes, shown] : marks)
        for (std::size_t at = text.find(bytes); at != std::string::npos;
             at = text.find(bytes, at + std::strlen(shown)))
            text.replace(at, 2, shown);
    return text;
}

class DisplayFormTest : public DisplayTest {
protected:
    // The text of the prepared tree (raw handheld bytes).
    static std::string RawPrepared(std::string_view notation, int sort = 1) {
        std::string out;
        const int raised = CasWithErrorLevel([&] {
            static char buffer[kCasTextBufferSize];
            ExprNode* tree = Build(notation);
            tree = CasPrepareForOutput(tree, sort);
            const char* end = CasNodeText(tree, buffer);
            out.assign(buffer, static_cast<std::size_t>(end - buffer));
            CasFreeTree(tree);
        });
        return raised ? "raised " + std::to_string(raised) : out;
    }
    static std::string Prepared(std::string_view notation, int sort = 1) {
        return Readable(RawPrepared(notation, sort));
    }
    // The prepared tree of a root that carries the keep-order bit.
    static std::string PreparedHeld(std::string_view notation) {
        std::string out;
        CasWithErrorLevel([&] {
            static char buffer[kCasTextBufferSize];
            ExprNode* tree = Build(notation);
            tree->flags |= kExprFlagKeepOrder;
            tree = CasPrepareForOutput(tree, 1);
            const char* end = CasNodeText(tree, buffer);
            out = Readable(std::string(buffer, static_cast<std::size_t>(end - buffer)));
            CasFreeTree(tree);
        });
        return out;
    }
    static void TermOrder(int on) {
        OsSetSetupFlag(kFlagTermOrder, static_cast<std::uint8_t>(on));
        CasResetComputationModes();
    }
};

TEST_F(DisplayFormTest, PreparedResultsReadAsAUserExpects) {
    const StepCase cases[] = {
        {"cplx(2,-3)", "2-3*i"},
        {"cplx(0,-1)", "-i"},
        {"times(pow(x,-2),y)", "y/x^2"},
        {"pow(x,-1)", "1/x"},
        {"times(-1,x)", "-x"},
        {"times(rat(-2,3),x)", "-2*x/3"},
        {"and(gt(x,1),lt(x,3))", "1<x<3"},
        {"and(lt(x,3),lt(1,x))", "1<x<3"},
        {"e", "e^1"},
        {"pow(e,times(-1,x))", "e^(-x)"},
        {"inf(0)", "Undefined"},
        {"inf(-1)", "-inf"},
        {"times(-1,plus(times(-1,a),times(-1,b)))", "a+b"},
        {"times(cplx(0,3),x)", "3*x*i"},
        {"local(times(-1,x),x)", "-x"},
    };
    for (const StepCase& c : cases) EXPECT_EQ(Prepared(c.in), c.out) << c.in;
    // Without the sort flag, signs are shown but not normalised.
    EXPECT_EQ(Prepared("times(-1,plus(times(-1,a),times(-1,b)))", 0), "-(-a-b)");
    // The exact bytes: the multiplication sign and i are handheld characters.
    EXPECT_EQ(RawPrepared("cplx(2,-3)"), "2-3\xEE\x92\xEE\x01");
}

TEST_F(DisplayFormTest, OnlyRealsNextToOneAreRounded) {
    const auto prepare = [](ExprNode* t) { return CasPrepareForOutput(t, 1); };
    EXPECT_EQ(Step(prepare, "0.99999999999999"), "1.0");
    EXPECT_EQ(Step(prepare, "times(-0.99999999999999,x)"), "neg(x)");
    EXPECT_EQ(Step(prepare, "0.9999999"), "0.9999999");
}

TEST_F(DisplayFormTest, TermOrderPutsTheImaginaryPartFirst) {
    TermOrder(1);
    EXPECT_EQ(Prepared("cplx(2,-3)"), "-3*i+2");
    EXPECT_EQ(Prepared("cplx(2,1)"), "i+2");
}

TEST_F(DisplayFormTest, DecimalMinusOneKeepsItsFormatUnderFix) {
    OsSetSetupFlag(kFlagNumberMode, 1);
    EXPECT_EQ(Step([](ExprNode* t) { return CasPrepareForOutput(t, 1); }, "times(-1.0,x)"),
              "neg(times(1.0,x))");
    EXPECT_EQ(Step([](ExprNode* t) { return CasPrepareForOutput(t, 1); }, "times(-1,x)"), "neg(x)");
}

// Counts the calls of the merging service, which gives its tree back.
int g_merges = 0;
ExprNode* CountingMerge(ExprNode* tree) {
    ++g_merges;
    return tree;
}

TEST_F(DisplayFormTest, HeldResultsKeepStructureButShowSignsAndQuotients) {
    CasSetSolveServices({.mergeEqualRationalPowers = CountingMerge});
    g_merges = 0;
    const char* product = "times(-1,plus(times(-1,a),times(-1,b)),pow(x,-2))";
    EXPECT_EQ(PreparedHeld(product), "-(-a-b)/x^2");
    EXPECT_EQ(g_merges, 0);
    EXPECT_EQ(Prepared(product), "(a+b)/x^2");
    EXPECT_EQ(g_merges, 1);

    // Assistant display and the display-held word skip merging as well.
    CasSetAssistantDisplay(1);
    Prepared(product);
    CasSetAssistantDisplay(0);
    CasSetDisplayHeld(1);
    Prepared(product);
    EXPECT_EQ(g_merges, 1);
}

TEST_F(DisplayFormTest, AssistantResultsKeepTheLeadingOneAndBuildQuotients) {
    CasSetAssistantDisplay(1);
    const StepCase cases[] = {
        {"times(-1,x)", "-1*x"},
        {"times(x,pow(y,-2))", "x/y^2"},
        {"cplx(2,-1)", "2-i"},
        {"pow(e,1)", "e^1"},
    };
    for (const StepCase& c : cases) EXPECT_EQ(Prepared(c.in), c.out) << c.in;
}

TEST_F(DisplayFormTest, PlainPreparationNeitherRoundsNorOrders) {
    const auto plain = [](std::string_view notation) {
        return Step(CasPrepareForOutputPlain, notation);
    };
    EXPECT_EQ(plain("0.99999999999999"), "0.99999999999999");
    EXPECT_EQ(plain("plus(y,x)"), "plus(y,x)");
    EXPECT_EQ(plain("times(pow(x,-2),y)"), "div(y,pow(x,2))");
    EXPECT_EQ(plain("and(gt(x,1),lt(x,3))"), "lt(lt(1,x),3)");
    EXPECT_EQ(plain("times(-1,plus(times(-1,a),b))"), "neg(plus(neg(a),b))");
    // No complex display: complex numbers stay numbers, infinity stays.
    EXPECT_EQ(plain("cplx(2,-3)"), "cplx(2,-3)");
    EXPECT_EQ(plain("inf(cplx(0,-1))"), "times(inf(1),neg(cplx(0,1)))");
    EXPECT_EQ(plain("hold(e)"), "pow(e,1)");
}

TEST_F(DisplayFormTest, AssistantDisplayFormKeepsTheUsersStructure) {
    const auto form = [](std::string_view notation) {
        return Step(CasAssistantDisplayForm, notation);
    };
    EXPECT_EQ(form("pow(plus(x,1),rat(1,2))"), "sqrt(plus(x,1))");
    EXPECT_EQ(form("minus(a,times(-2,b))"), "plus(a,neg(neg(times(2,b))))");
    EXPECT_EQ(form("times(-1,x)"), "neg(times(1,x))");
    EXPECT_EQ(form("local(times(x,pow(y,-1)),x)"), "times(x,pow(y,neg(1)))");
    EXPECT_EQ(form("subst(pow(e,1),x)"), "e");
    EXPECT_EQ(form("times(cplx(0,2),x)"), "times(2,x,cplx(0,1))");
    EXPECT_EQ(CasGetAssistantDisplay(), 1);
}

TEST_F(DisplayFormTest, HeldFormParenthesisesExactlyWherePrecedenceNeedsIt) {
    const StepCase cases[] = {
        {"plus(a,neg(plus(b,c)))", "plus(a,neg(displayParens(plus(b,c))))"},
        {"times(plus(a,b),c)", "times(displayParens(plus(a,b)),c)"},
        {"times(c,plus(a,b))", "times(c,displayParens(plus(a,b)))"},
        {"factorial(plus(a,b))", "factorial(displayParens(plus(a,b)))"},
        {"and(a,or(b,c))", "and(a,displayParens(or(b,c)))"},
        {"or(a,or(b,c))", "or(a,displayParens(or(b,c)))"},
        {"times(a,-3)", "times(a,displayParens(-3))"},
        {"neg(times(a,b))", "neg(times(a,b))"},
        {"neg(plus(a,b))", "neg(displayParens(plus(a,b)))"},
        // Nowhere else.
        {"plus(a,times(b,c))", "plus(a,times(b,c))"},
        {"plus(neg(a),b)", "plus(neg(a),b)"},
        {"times(neg(a),b)", "times(neg(a),b)"},
        {"or(a,and(b,c))", "or(a,and(b,c))"},
        {"times(a,pow(b,c))", "times(a,pow(b,c))"},
        {"pow(plus(a,b),2)", "pow(plus(a,b),2)"},
        {"sin(plus(a,b))", "sin(plus(a,b))"},
        {"list(plus(a,b),c)", "list(plus(a,b),c)"},
    };
    for (const StepCase& c : cases) EXPECT_EQ(Step(CasInsertDisplayParens, c.in), c.out) << c.in;
    // The held form first takes the Assistant's display form.
    EXPECT_EQ(Step(CasHeldDisplayForm, "times(-1,plus(a,b))"), "neg(times(1,displayParens(plus(a,b))))");
    EXPECT_EQ(Step(CasHeldDisplayForm, "minus(a,plus(b,c))"), "plus(a,neg(displayParens(plus(b,c))))");

    // The writer shows the parenthesis nodes.
    std::string text;
    CasWithErrorLevel([&] {
        static char buffer[kCasTextBufferSize];
        ExprNode* tree = CasHeldDisplayForm(Build("minus(a,plus(b,c))"));
        const char* end = CasNodeText(tree, buffer);
        text.assign(buffer, static_cast<std::size_t>(end - buffer));
        CasFreeTree(tree);
    });
    EXPECT_EQ(text, "a-(b+c)");
}

class ResultTextTest : public DisplayFormTest {
protected:
    enum class Writer { kText, kOrError, kPlain };
    // The text and the tree left in the reference.
    static std::pair<std::string, std::string> Run(std::string_view notation,
                                                   bool orError = false) {
        return Run(notation, orError ? Writer::kOrError : Writer::kText);
    }
    static std::pair<std::string, std::string> Run(std::string_view notation, Writer writer) {
        std::pair<std::string, std::string> out;
        const int raised = CasWithErrorLevel([&] {
            static char buffer[kCasTextBufferSize];
            ExprNode* tree = Build(notation);
            if (writer == Writer::kOrError)
                CasResultToTextOrError(&tree, buffer, 1);
            else if (writer == Writer::kPlain)
                CasResultToTextPlain(&tree, buffer);
            else
                CasResultToText(&tree, buffer, 1);
            out = {Readable(buffer), Write(tree)};
            CasFreeTree(tree);
        });
        if (raised) out.first = "raised " + std::to_string(raised);
        return out;
    }
};

TEST_F(ResultTextTest, ComplexResultsOffWriteNonRealInCalc) {
    CasSetComplexResults(0);
    EXPECT_EQ(Run("plus(x,cplx(1,2))"),
              std::make_pair(std::string("ERROR:Non-Real in Calc"), std::string("err(17)")));
    EXPECT_EQ(Run("plus(x,1)").first, "x+1");
    CasSetComplexResults(1);
    EXPECT_EQ(Run("plus(x,cplx(1,2))").first, "x+1+2*i");
}

TEST_F(ResultTextTest, ThePreparedTreeStaysInTheReference) {
    EXPECT_EQ(Run("times(pow(x,-1),y)"),
              std::make_pair(std::string("y/x"), std::string("div(y,x)")));
}

// The plain writer neither rounds nor orders, but still shows quotients and
// still refuses complex results when they are off.
TEST_F(ResultTextTest, PlainResultTextSkipsRoundingAndOrdering) {
    const std::pair<const char*, std::pair<std::string, std::string>> cases[] = {
        {"plus(y,x)", {"y+x", "plus(y,x)"}},
        // Shown as 1 by the writer's digits, but the tree is not rounded.
        {"0.99999999999999", {"1", "0.99999999999999"}},
        {"times(pow(x,-2),y)", {"y/x^2", "div(y,pow(x,2))"}},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(Run(in, Writer::kPlain), want) << in;
    // The full writer orders and rounds the same results.
    EXPECT_EQ(Run("plus(y,x)").first, "x+y");
    EXPECT_EQ(Run("0.99999999999999").second, "1.0");
    CasSetComplexResults(0);
    EXPECT_EQ(Run("plus(x,cplx(1,2))", Writer::kPlain),
              std::make_pair(std::string("ERROR:Non-Real in Calc"), std::string("err(17)")));
}

TEST_F(ResultTextTest, ErrorNodesGiveTheTextOfTheirFirstCode) {
    EXPECT_EQ(Run("err(18)", true).first, "No Solution");
    EXPECT_EQ(Run("err(17,18)", true).first, "ERROR:Non-Real in Calc");
    EXPECT_EQ(Run("pow(x,-1)", true).first, "1/x");
}

TEST_F(ResultTextTest, TextPastTheBufferRaisesInsufficientMemory) {
    int raised = CasWithErrorLevel([] {
        static char buffer[kCasTextBufferSize];
        const std::string long_text(9000, 'a');
        ExprNode* tree = Build("list(1,2)");
        CasFreeTree(tree->args.first);
        tree->args.first = CasNewString(long_text.c_str());
        CasFreeTree(tree->args.rest->node);
        tree->args.rest->node = CasNewString(long_text.c_str());
        CasResultToText(&tree, buffer, 1);
    });
    EXPECT_EQ(raised, 4);
}

}  // namespace
}  // namespace tl::test
