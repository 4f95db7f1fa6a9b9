// The graph function services: graph counts, dropped relations, the check
// of typed functions, and the poles and jumps a plot must not cross.
#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

constexpr int kKindCos = 22;
constexpr int kKindTan = 23;
constexpr int kKindInt = 181;

ExprNode* SubstituteEval(const ExprNode* d, const ExprNode* v, int value) {
    ExprNode* copy = CasCopyTree(d);
    ExprNode* n = CasInteger(static_cast<std::int16_t>(value));
    CasReplaceAll(&copy, v, n);
    CasFreeTree(n);
    return CasEvaluate(CasClearEvaluated(copy));
}

// Solver fakes that answer by the solver's contract for what the tests
// give them: a linear expression (a*v + b = 0 gives v = -b/a), cos(v) (its
// zeros nearest 0) and v itself.
ExprNode* LinearSolve(ExprNode* d, const ExprNode* v, int) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    if (!CasOccurs(v, d)) {
        CasFreeTree(d);
        return list;
    }
    if (d->kind == kKindCos) {
        for (const char* zero : {"1.5707963267949", "-1.5707963267949"})
            CasAppendArg(
                list, CasNewNode2(kExprEqual, CasCopyTree(v), CasBcdToNode(CasRealFromText(zero))));
        CasFreeTree(d);
        return list;
    }
    ExprNode* b = SubstituteEval(d, v, 0);
    ExprNode* a = CasEvaluate(CasNewNode2(kExprPlus, SubstituteEval(d, v, 1),
                                          CasNewNode2(kExprTimes, CasInteger(-1), CasCopyTree(b))));
    ExprNode* solution =
        CasEvaluate(CasNewNode2(kExprTimes, CasNewNode2(kExprTimes, CasInteger(-1), b),
                                CasNewNode2(kExprPower, a, CasInteger(-1))));
    CasAppendArg(list, CasNewNode2(kExprEqual, CasCopyTree(v), solution));
    CasFreeTree(d);
    return list;
}

// Numerator and denominator of a product of powers.
void SplitNumDen(ExprNode* expr, ExprNode** num, ExprNode** den) {
    *num = CasInteger(1);
    *den = CasInteger(1);
    const int count = expr->kind == kExprTimes ? expr->argc : 1;
    for (int i = 0; i < count; ++i) {
        ExprNode* factor = expr->kind == kExprTimes ? CasNthArg(expr, i) : expr;
        ExprNode* exponent = factor->kind == kExprPower ? CasNthArg(factor, 1) : nullptr;
        if (exponent && CasIsIntegerMinusN(exponent, 1))
            *den = CasNewNode2(kExprTimes, *den, CasCopyTree(CasNthArg(factor, 0)));
        else
            *num = CasNewNode2(kExprTimes, *num, CasCopyTree(factor));
    }
    *num = CasEvaluate(*num);
    *den = CasEvaluate(*den);
    CasFreeTree(expr);
}

class GraphFnTest : public ServiceTest {
protected:
    void TearDown() override {
        CasResetServices();
        CasSolveRegister();
        ServiceTest::TearDown();
    }

    static void UseFakeSolver() {
        CasSetSolveServices({
            .splitNumDen = SplitNumDen,
            .solveExprForVar = LinearSolve,
            .tangentPoleFactor = [](const ExprNode* f, const ExprNode* var) -> ExprNode* {
                return CasContainsKind(f, kKindTan) ? CasNewNode1(kKindCos, CasCopyTree(var))
                                                    : nullptr;
            },
        });
    }

    static std::string Dropped(const char* text, int zFlag = 0) {
        const char* out = CasEvalXYRelation(text, zFlag);
        return out ? out : "null";
    }

    static std::string Count(const std::string& function, const char* var = "x") {
        int count = -1;
        const int code = CasEvalGraphFunction(Stored(function, false), var, &count);
        return std::to_string(code) + ":" + std::to_string(count);
    }

    // "stored text", or "code N".
    static std::string AppVar(const std::string& typed, int element) {
        int code = -1;
        std::uint8_t* stored =
            CasEvalTextForAppVar(Tokens(typed).c_str(), std::malloc, &code, element);
        if (!stored) return "code " + std::to_string(code);
        const char* text = CasStoredToTextSafe(stored);
        std::string out = text ? text : "null";
        std::free(stored);
        return out;
    }

    static int PoleBetween(ExprNode* poles, const char* a, const char* b) {
        return CasEvalTreeAtValues(poles, CasRealFromText(a), CasRealFromText(b));
    }
};

TEST_F(GraphFnTest, GraphCount) {
    struct Case {
        const char* function;
        const char* var;
        const char* expect;
    } const cases[] = {
        {"{1,2,3}*x", "x", "0:3"},  {"{}", "x", "9:0"},      {"x^2", "x", "0:0"},
        {"x", "abcdefghi", "39:0"}, {"{x,1/x}", "x", "0:2"},
    };
    for (const Case& c : cases) EXPECT_EQ(Count(c.function, c.var), c.expect) << c.function;
    int count = 5;
    EXPECT_EQ(CasEvalGraphFunction(nullptr, "x", &count), 4);
}

TEST_F(GraphFnTest, DroppedRelationsBecomeFunctions) {
    // Without a solver only what needs none comes through.
    CasSetSolveServices({.solveExprForVar = CasDefaultServices().solve.solveExprForVar});
    EXPECT_EQ(Dropped("y=2*x+1"), "null");
    EXPECT_EQ(Dropped("x^2"), "x^2");

    UseFakeSolver();
    struct Case {
        const char* text;
        int zFlag;
        const char* expect;
    } const cases[] = {
        {"y=2*x+1", 0, "2\xEE\x92x+1"}, {"2*y-4*x=6", 0, "(4\xEE\x92x+6)/2"},
        {"x^2+y^2=1", 0, "null"},       {"x^2", 0, "x^2"},
        {"z=x*y", 1, "x\xEE\x92y"},     {"x*z=y", 1, "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(Dropped(c.text, c.zFlag), c.expect) << c.text;
}

TEST_F(GraphFnTest, CheckModeOfTypedFunctions) {
    struct Case {
        const char* typed;
        int element;
        const char* expect;
    } const cases[] = {
        {"x^2|x>0", -1, "x^2|x>0"}, {"x^2|y>0", -1, "code 16"},   {"x+a", -1, "code 65"},
        {"sin(x)", -1, "sin(x)"},   {"{x,2*x}", 2, "2\xEE\x92x"},
    };
    for (const Case& c : cases) EXPECT_EQ(AppVar(c.typed, c.element), c.expect) << c.typed;
}

TEST_F(GraphFnTest, TypedFunctionsAreStoredAsEntered) {
    // A stored x would replace x were the graph variables not bound.
    const std::uint8_t* five = Stored("5");
    ASSERT_EQ(CasWriteVariable(five, "main", "x", CasStoredLength(five)), 0);
    int code = -1;
    std::uint8_t* stored = CasEvalTextToStored(Tokens("x^2+x^2").c_str(), std::malloc, &code);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(code, 0);
    const char* text = CasStoredToTextSafe(stored);
    EXPECT_EQ(std::string(text ? text : "null").find('5'), std::string::npos) << text;
    std::free(stored);

    EXPECT_EQ(CasEvalTextToStored(
                  Tokens("x").c_str(), [](std::size_t) -> void* { return nullptr; }, &code),
              nullptr);
    EXPECT_EQ(code, 4);
}

TEST_F(GraphFnTest, SolveExpressionsAndVariableNames) {
    int code = -1;
    ExprNode* tree = CasEvalTextForApp("1/3+1/6", std::malloc, std::free, &code);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Write(tree), "rat(1,2)");
    CasFreeTreeWith(tree, std::free);
    EXPECT_EQ(CasEvalTextForApp("1+", std::malloc, std::free, &code), nullptr);
    EXPECT_NE(code, 0);

    EXPECT_EQ(CasPrepareVarNames("abcdefghi", nullptr), 39);
    EXPECT_EQ(CasPrepareVarsXY(), 0);
    EXPECT_TRUE(CasNameIsBound("x") && CasNameIsBound("y"));
}

TEST_F(GraphFnTest, PolesFromDenominatorsAndTangents) {
    UseFakeSolver();
    ExprNode* tan = CasStoredFunctionPrepareVar(Stored("tan(x)", false), "x");
    ASSERT_NE(tan, nullptr);
    EXPECT_EQ(PoleBetween(tan, "1", "2"), 1);
    EXPECT_EQ(PoleBetween(tan, "-1", "1"), 0);
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(PoleBetween(tan, "1", "2"), 1) << i;
    CasFreeTreeWith(tan, std::free);

    ExprNode* reciprocal = CasStoredFunctionPrepareVar(Stored("1/x", false), "x");
    ASSERT_NE(reciprocal, nullptr);
    struct Case {
        const char* a;
        const char* b;
        int pole;
    } const steps[] = {
        {"-1", "1", 1}, {"0", "1", 1}, {"-1", "0", 1}, {"0.1", "1", 0}, {"1", "-1", 1},
    };
    for (const Case& c : steps)
        EXPECT_EQ(PoleBetween(reciprocal, c.a, c.b), c.pole) << c.a << " " << c.b;
    CasFreeTreeWith(reciprocal, std::free);

    EXPECT_EQ(CasStoredFunctionPrepareVar(Stored("x^2", false), "x"), nullptr);
}

TEST_F(GraphFnTest, JumpsOfIntegerParts) {
    ExprNode* parts = CasStoredFunctionPrepare(Stored("int(x)+x", false), "x");
    ASSERT_NE(parts, nullptr);
    // The integer part's handler belongs to the number-function library; a
    // floor of numeric arguments stands in for it.
    const CasHandler before = CasKindHandler(kKindInt);
    CasSetKindHandler(kKindInt, [](ExprNode* node) -> ExprNode* {
        if (!CasIsNumber(node->args.first)) return node;
        return CasApproxFloor(CasTakeFirstArgAndFree(node));
    });
    const auto jump = [&](const char* a, const char* b) {
        return CasEvalSubstituteAt(parts, "x", CasRealFromText(a), CasRealFromText(b));
    };
    EXPECT_EQ(jump("0.5", "1.5"), 1);
    EXPECT_EQ(jump("0.2", "0.8"), 0);
    EXPECT_EQ(jump("-0.5", "0.5"), 1);
    // Asked once per plotted step, it must leave no work behind.
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(jump("0.5", "1.5"), 1) << i;
    CasFreeTreeWith(parts, std::free);
    CasSetKindHandler(kKindInt, before);
    EXPECT_EQ(CasStoredFunctionPrepare(Stored("x^2", false), "x"), nullptr);
}

TEST_F(GraphFnTest, PreparationsLeaveTheAlgebraMemoryAsTheyFoundIt) {
    // All three are asked before every sweep of a plot; whatever one call keeps
    // adds up until replotting fails with 4. With no poles or integer parts
    // (null) as with them (a copy outside algebra memory).
    struct Case {
        const char* function;
        bool fakeSolver;
    } const cases[] = {
        {"sin(x)", false}, {"x^2", false}, {"1/x", false},      {"tan(x)", true},
        {"1/x", true},     {"x^2", true},  {"int(x)+x", false}, {"int(x)/(x-2)", true},
    };
    for (const Case& c : cases) {
        if (c.fakeSolver) UseFakeSolver();
        const std::uint8_t* stored = Stored(c.function, false);
        ASSERT_NE(stored, nullptr) << c.function;
        for (const auto prepare : {CasStoredFunctionPrepareVar, CasStoredFunctionPrepare}) {
            const KernelUsage before = CurrentKernelUsage();
            CasFreeTreeWith(prepare(stored, "x"), std::free);
            EXPECT_EQ(CurrentKernelUsage(), before) << c.function;
        }
        // The graph count asked before them.
        const KernelUsage before = CurrentKernelUsage();
        int count = -1;
        EXPECT_EQ(CasEvalGraphFunction(stored, "x", &count), 0) << c.function;
        EXPECT_EQ(CurrentKernelUsage(), before) << c.function;
    }
    // The series of replots that used to run out of memory. The functions
    // are kept outside algebra memory, which a failure with 4 would empty.
    CasResetServices();
    CasSolveRegister();
    for (const char* function : {"sin(x)", "x^2"}) {
        const std::uint8_t* typed = Stored(function, false);
        const std::vector<std::uint8_t> stored(typed, typed + CasStoredLength(typed));
        const KernelUsage before = CurrentKernelUsage();
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(CasStoredFunctionPrepareVar(stored.data(), "x"), nullptr)
                << function << " " << i;
            ASSERT_EQ(CasStoredFunctionPrepare(stored.data(), "x"), nullptr)
                << function << " " << i;
        }
        EXPECT_EQ(CurrentKernelUsage(), before) << function;
    }
}

// A graph item stores its function on every build; what one store kept in
// algebra memory added up with every item built, as did the checked stores
// of the editor's rows.
TEST_F(GraphFnTest, StoringAFunctionLeavesTheAlgebraMemoryAsItFoundIt) {
    struct Case {
        const char* typed;
        int element;  // 0: stored as typed; else checked, -1 the whole
        int code;
    } const cases[] = {
        {"sin(x)", 0, 0},   {"{1,2,3}*x", 0, 0}, {"x^2|x>0", 0, 0}, {"sin(x)", -1, 0},
        {"x^2|x>0", -1, 0}, {"x+a", -1, 65},     {"{x,2*x}", 2, 0}, {"{1,2}*x", 1, 0},
    };
    // The kernel sets its heap up on first use.
    int code = -1;
    std::free(CasEvalTextToStored(Tokens("1").c_str(), std::malloc, &code));
    for (const Case& c : cases) {
        const std::string tokens = Tokens(c.typed);
        const KernelUsage before = CurrentKernelUsage();
        std::uint8_t* stored =
            c.element == 0 ? CasEvalTextToStored(tokens.c_str(), std::malloc, &code)
                           : CasEvalTextForAppVar(tokens.c_str(), std::malloc, &code, c.element);
        EXPECT_EQ(code, c.code) << c.typed << " " << c.element;
        EXPECT_EQ(stored != nullptr, c.code == 0) << c.typed << " " << c.element;
        EXPECT_EQ(CurrentKernelUsage(), before) << c.typed << " " << c.element;
        std::free(stored);
    }
}

}  // namespace
}  // namespace tl::test
