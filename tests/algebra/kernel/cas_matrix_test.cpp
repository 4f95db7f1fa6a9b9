// Matrix arithmetic through the sum, product and power handlers, and
// functions of matrices. Determinants, inverses, diag and eigen data belong
// to the matrix library: small doubles stand in for them (2-by-2 determinant
// and inverse, diag, a table of eigenvalues and eigenvectors).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_matrix_binary.h"
#include "algebra/kernel/cas_matrix_function.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

constexpr const char* kM = "mat(mat(1,2),mat(3,4))";

std::string Take(ExprNode* t) {
    std::string s = Write(t);
    CasFreeTree(t);
    return s;
}

std::string Eval(const std::string& text) {
    return Take(CasEvaluate(Build(text)));
}

struct Case {
    std::string in;
    std::string out;
};

// Each case also leaves the kernel memory as it found it.
void ExpectEvals(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const auto before = test::CurrentKernelUsage();
        EXPECT_EQ(Eval(c.in), c.out) << c.in;
        EXPECT_EQ(test::CurrentKernelUsage(), before) << c.in;
    }
}

// --- the matrix library's doubles ---------------------------------------------------

ExprNode* Element(const ExprNode* m, int r, int c) {
    return CasCopyTree(CasMatrixElement(m, r, c));
}

// a d - b c of a 2-by-2 matrix.
ExprNode* Det2(ExprNode* m) {
    if (!CasIsSquareMatrix(m) || CasMatrixRowCount(m) != 2)
        return CasFreeAndError(m, kCasInvalidDimension);
    ExprNode* ad = CasNewNode2(kExprTimes, Element(m, 1, 1), Element(m, 2, 2));
    ExprNode* bc = CasNewNode2(kExprTimes, Element(m, 1, 2), Element(m, 2, 1));
    CasAppendArg(bc, Build("-1"));
    CasFreeTree(m);
    return CasEvaluate(CasNewNode2(kExprPlus, ad, bc));
}

// [[d, -b], [-c, a]] / det; a singular matrix gives the error node 16.
ExprNode* Inverse2(ExprNode* m) {
    ExprNode* det = Det2(CasCopyTree(m));
    if (det->kind == kExprError || CasIsZero(det)) {
        CasFreeTree(m);
        return CasFreeAndError(det, kCasDomain);
    }
    auto entry = [&](int r, int c, const char* sign) {
        ExprNode* t = CasNewNode2(kExprTimes, Element(m, r, c), Build(sign));
        CasAppendArg(t, CasNewNode2(kExprPower, CasCopyTree(det), Build("-1")));
        return CasEvaluate(t);
    };
    ExprNode* inv = Build("mat(mat(0,0),mat(0,0))");
    CasMatrixSetElement(inv, 1, 1, entry(2, 2, "1"));
    CasMatrixSetElement(inv, 1, 2, entry(1, 2, "-1"));
    CasMatrixSetElement(inv, 2, 1, entry(2, 1, "-1"));
    CasMatrixSetElement(inv, 2, 2, entry(1, 1, "1"));
    CasFreeTree(m);
    CasFreeTree(det);
    return inv;
}

// Eigenvalues and eigenvectors of the matrices the tests use.
struct EigenData {
    const char* matrix;
    const char* values;
    const char* vectors;
};
constexpr EigenData kEigen[] = {
    {"mat(mat(1,1),mat(0,1))", "list(1,1)", "mat(mat(1,1),mat(0,0))"},  // no basis
    {"mat(mat(5,4),mat(4,5))", "list(1,9)", "mat(mat(1,1),mat(-1,1))"},
    {"mat(mat(1,2),mat(3,4))", "err(15)", ""},
};

const EigenData* Lookup(const ExprNode* m) {
    const std::string text = Write(m);
    for (const EigenData& e : kEigen)
        if (text == e.matrix) return &e;
    return nullptr;
}

ExprNode* EigVlDouble(ExprNode* node) {
    const EigenData* e = Lookup(node->args.first);
    if (!e) return node;
    CasFreeTree(node);
    return Build(e->values);
}

ExprNode* EigenVectorsDouble(ExprNode* m, ExprNode* values, int) {
    const EigenData* e = Lookup(m);
    CasFreeTree(m);
    CasFreeTree(values);
    return e && *e->vectors ? Build(e->vectors) : CasError(kCasUndefined);
}

ExprNode* DiagDouble(ExprNode* node) {
    const ExprNode* m = node->args.first;
    ExprNode* list = Build("list()");
    for (int i = 1; i <= CasMatrixRowCount(m); ++i) CasAppendArg(list, Element(m, i, i));
    CasFreeTree(node);
    return list;
}

// ln of 1 and of e; anything else stays as it is.
ExprNode* LnDouble(ExprNode* node) {
    const ExprNode* x = node->args.first;
    if (CasIsOne(x) || x->kind == kExprEuler) {
        const bool one = CasIsOne(x);
        CasFreeTree(node);
        return Build(one ? "0" : "1");
    }
    node->flags |= kExprFlagEvaluated;
    return node;
}

class CasMatrixTest : public test::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        CasFreeTree(Build("0"));  // the kernel heap exists before usage is compared
    }

    // The matrix library's entries, and the solve library's special-function
    // test answering "none".
    static void InstallDoubles() {
        CasSetMatrixServices(
            {.matDet = Det2, .matInverse = Inverse2, .eigenVectorsFor = EigenVectorsDouble});
        CasSetSolveServices({.hasSpecialFn = [](const ExprNode*) { return 0; }});
        CasSetKindHandler(kExprDiag, DiagDouble);
        CasSetKindHandler(kExprEigVl, EigVlDouble);
        CasSetKindHandler(kExprLn, LnDouble);
    }
};

TEST_F(CasMatrixTest, SumsProductsAndShapes) {
    const std::string m = kM;
    ExpectEvals({
        {"plus(" + m + ",1)", "err(43)"},
        {"plus(1," + m + ")", "err(43)"},
        {"plus(mat(),1)", "err(43)"},
        {"times(2," + m + ")", "mat(mat(2,4),mat(6,8))"},
        {"times(" + m + ",2)", "mat(mat(2,4),mat(6,8))"},
        {"plus(" + m + "," + m + ")", "mat(mat(2,4),mat(6,8))"},
        {"plus(" + m + ",mat(mat(1,1),mat(1,1))," + m + ")", "mat(mat(3,5),mat(7,9))"},
        {"plus(" + m + ",1," + m + ")", "err(43)"},
        {"plus(mat(mat(1,2)),mat(mat(1,2,3)))", "err(9)"},
        {"plus(mat(mat(1,2)),mat(mat(1,2),mat(3,4)))", "err(9)"},
        {"times(" + m + "," + m + ")", "mat(mat(7,10),mat(15,22))"},
        // Not commutative: [[0,1],[0,0]] [[0,0],[1,0]] against the other order.
        {"times(mat(mat(0,1),mat(0,0)),mat(mat(0,0),mat(1,0)))", "mat(mat(1,0),mat(0,0))"},
        {"times(mat(mat(0,0),mat(1,0)),mat(mat(0,1),mat(0,0)))", "mat(mat(0,0),mat(0,1))"},
        {"times(mat(mat(1,2,3)),mat(mat(1),mat(2),mat(3)))", "mat(mat(14))"},
        {"times(mat(mat(1),mat(2)),mat(mat(3,4)))", "mat(mat(3,4),mat(6,8))"},
        {"times(mat(mat(1,2)),mat(mat(1,2)))", "err(9)"},
        {"times(3," + m + ",mat(mat(1),mat(0)))", "mat(mat(3),mat(9))"},
        // Each element is a dispatched sum of dispatched products.
        {"times(mat(mat(x,1)),mat(mat(y),mat(2)))", "mat(mat(" + Eval("plus(times(x,y),2)") + "))"},
    });
}

TEST_F(CasMatrixTest, IntegerPowersMultiplyOut) {
    const std::string m = kM;
    ExpectEvals({
        {"pow(" + m + ",1)", m},
        {"pow(" + m + ",2)", "mat(mat(7,10),mat(15,22))"},
        {"pow(" + m + ",3)", "mat(mat(37,54),mat(81,118))"},
        {"pow(mat(mat(1,1),mat(0,1)),300)", "mat(mat(1,300),mat(0,1))"},
        {"pow(" + m + "," + m + ")", "err(43)"},
        {"pow(mat(mat(1,2,3)),2)", "err(9)"},
        {"pow(2,mat(mat(1,2,3)))", "err(9)"},
        {"pow(mat(),2)", "err(43)"},
        {"pow(" + m + ",eq(x,1))", "err(43)"},
    });
    for (const char* n : {"32768", "-32768", "100000"}) {
        ExprNode* result = nullptr;
        const int code =
            CasWithErrorLevel([&] { result = CasEvaluate(Build("pow(" + m + "," + n + ")")); });
        EXPECT_EQ(code, kCasInsufficientMemory) << n;
    }
}

TEST_F(CasMatrixTest, WithoutTheMatrixLibraryItsPathsStayUnevaluated) {
    // The solve library's special-function test would let these through.
    CasSetSolveServices({.hasSpecialFn = [](const ExprNode*) { return 0; }});
    const std::string m = kM;
    ExpectEvals({
        {"pow(" + m + ",0)", "pow(" + m + ",0)"},
        {"pow(" + m + ",-1)", "pow(" + m + ",-1)"},
        {"pow(" + m + ",rat(1,2))", "pow(" + m + ",rat(1,2))"},
        {"pow(2," + m + ")", "pow(2," + m + ")"},
        // A diagonal matrix needs no eigen data.
        {"pow(mat(mat(4,0),mat(0,9)),rat(1,2))", "mat(mat(2.0,0.0),mat(0.0,3.0))"},
    });
    ExprNode* node = Build("ln(mat(mat(1,0),mat(0,e)))");
    const std::string before = Write(node);
    node = CasMatrixFunction(node);
    EXPECT_EQ(Write(node), before);
    EXPECT_TRUE(node->flags & kExprFlagEvaluated);
    CasFreeTree(node);
    EXPECT_EQ(CasIsSingularMatrix(Build(kM)), 1);  // nothing is taken for invertible unseen
}

TEST_F(CasMatrixTest, ZeroNegativeAndFractionalPowersWithTheLibrary) {
    InstallDoubles();
    const std::string m = kM;
    ExpectEvals({
        {"pow(" + m + ",0)", "mat(mat(1,0),mat(0,1))"},
        {"pow(mat(mat(1,2),mat(2,4)),0)", "err(201)"},
        {"pow(" + m + ",-1)", "mat(mat(-2,1),mat(rat(3,2),rat(-1,2)))"},
        {"pow(" + m + ",-2)", "mat(mat(rat(11,2),rat(-5,2)),mat(rat(-15,4),rat(7,4)))"},
        {"pow(mat(mat(1,2),mat(2,4)),-1)", "err(16)"},
        {"pow(mat(mat(1,1),mat(0,1)),rat(1,2))", "err(201)"},
        {"pow(mat(mat(4,0),mat(0,9)),rat(1,2))", "mat(mat(2.0,0.0),mat(0.0,3.0))"},
        {"pow(mat(mat(5,4),mat(4,5)),rat(1,2))", "mat(mat(2,1),mat(1,2))"},
        {"pow(mat(mat(x,0),mat(0,1)),rat(1,2))", "err(16)"},
        {"pow(mat(mat(4,0),mat(0,9)),x)", "err(16)"},
        // An eigenvalue failure is Undefined for a power.
        {"pow(" + m + ",rat(1,2))", "err(201)"},
        {"pow(2,mat(mat(1,0),mat(0,2)))", "mat(mat(2.0,0.0),mat(0.0,4.0))"},
        {"pow(2,mat(mat(5,4),mat(4,5)))", "mat(mat(257,255),mat(255,257))"},
        {"pow(x,mat(mat(1,0),mat(0,2)))", "err(16)"},
        {"pow(2,mat(mat(1,1),mat(0,1)))", "err(201)"},
    });
    CasSetSolveServices({.hasSpecialFn = [](const ExprNode*) { return 1; }});
    EXPECT_EQ(Eval("pow(mat(mat(4,0),mat(0,9)),rat(1,2))"), "err(16)");
}

TEST_F(CasMatrixTest, FunctionsOfMatrices) {
    InstallDoubles();
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"ln(mat(mat(1,0),mat(0,e)))", "mat(mat(0.0,0.0),mat(0.0,1.0))"},
        {"ln(mat(mat(1)))", "mat(mat(0.0))"},
        {"ln(mat())", "err(43)"},
        {"ln(mat(mat(1,0)))", "err(9)"},
        {"ln(mat(mat(x,0),mat(0,1)))", "err(16)"},
        {"ln(mat(mat(1,1),mat(0,1)))", "err(201)"},
        // The eigenvalues' own error is the function's result.
        {"ln(mat(mat(1,2),mat(3,4)))", "err(15)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Take(CasMatrixFunction(Build(c.in))), c.out) << c.in;
    // Through the eigenvectors: ln of diag(1, 9) in the basis [[1,1],[-1,1]].
    const std::string viaEigen = Take(CasMatrixFunction(Build("ln(mat(mat(5,4),mat(4,5)))")));
    EXPECT_EQ(viaEigen.substr(0, 4), "mat(") << viaEigen;
    EXPECT_NE(viaEigen.find("ln(9)"), std::string::npos) << viaEigen;
}

TEST_F(CasMatrixTest, ShapePredicatesAndScalarMatrices) {
    const struct {
        const char* m;
        int diagonal;
        int square;
    } cases[] = {
        {"mat(mat(7))", 1, 1},
        {"mat(mat(1,0),mat(0,2))", 1, 1},
        {"mat(mat(1,0.0),mat(0,x))", 1, 1},
        {"mat(mat(1,1),mat(0,1))", 0, 1},
        {"mat(mat(1,0))", 0, 0},
        {"mat(mat(1,0),mat(0))", 0, 0},  // ragged
        {"list(1)", 0, 0},
        {"mat()", 0, 0},
    };
    for (const auto& c : cases) {
        ExprNode* m = Build(c.m);
        EXPECT_EQ(CasIsDiagonalMatrix(m), c.diagonal) << c.m;
        EXPECT_EQ(CasIsSquareMatrix(m), c.square) << c.m;
        CasFreeTree(m);
    }
    EXPECT_EQ(Take(CasScalarMatrix(Build("x"), 2)), "mat(mat(x,0),mat(0,x))");
    EXPECT_EQ(Take(CasScalarMatrix(Build("1"), 1)), "mat(mat(1))");
    EXPECT_EQ(Take(CasScalarMatrix(Build("1"), 0)), "err(43)");

    InstallDoubles();
    const struct {
        const char* m;
        int singular;
    } singular[] = {
        {"mat(mat(1,2),mat(2,4))", 1},
        {kM, 0},
        {"list(1,2)", 1},
        {"mat(mat(1,2))", 1},
    };
    for (const auto& c : singular) {
        ExprNode* m = Build(c.m);
        EXPECT_EQ(CasIsSingularMatrix(m), c.singular) << c.m;
        CasFreeTree(m);
    }
}

}  // namespace
}  // namespace tl
