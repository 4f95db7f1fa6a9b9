// The element and shape primitives, and the matrix node as the evaluator
// sees it.
#include <gtest/gtest.h>

#include "algebra/matrix/cas_mat_elements.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using MatElementsTest = MatrixTest;

constexpr const char* k3x3 = "mat(mat(1,2,3),mat(4,5,6),mat(7,8,9))";

TEST_F(MatElementsTest, GettersCopyAndSettersReplaceInPlace) {
    ExprNode* m = Build("mat(mat(5))");
    ExprNode* e = CasMatGetElement(m, 1, 1);
    CasFreeTree(e);
    EXPECT_EQ(Write(m), "mat(mat(5))");  // the copy went, the element stayed
    CasFreeTree(m);

    EXPECT_EQ(OnTree("mat(mat(1,2),mat(3,4))",
                     [](ExprNode* t) { return CasMatSetElement(t, Build("x"), 2, 2); }),
              "mat(mat(1,2),mat(3,x))");
    EXPECT_EQ(OnTree("mat(mat(1,2),mat(3,4))",
                     [](ExprNode* t) { return CasMatSetElement(t, Build("y"), 1, 1); }),
              "mat(mat(y,2),mat(3,4))");
    ExprNode* list = Build("list(a,b,c)");
    ExprNode* c = CasCopyArg(list, 2);
    EXPECT_EQ(Write(c), "c");
    CasFreeTree(c);
    CasFreeTree(list);
}

TEST_F(MatElementsTest, ShapePrimitives) {
    struct Case {
        const char* name;
        ExprNode* (*fn)(ExprNode*);
        const char* shown;
    };
    const Case cases[] = {
        {"keep columns before 5 of 3", [](ExprNode* m) { return CasMatKeepColumnsBefore(m, 5); },
         k3x3},
        {"keep columns before 3", [](ExprNode* m) { return CasMatKeepColumnsBefore(m, 3); },
         "mat(mat(1,2),mat(4,5),mat(7,8))"},
        {"keep columns before 1", [](ExprNode* m) { return CasMatKeepColumnsBefore(m, 1); },
         "err(16)"},
        {"keep rows before 2", [](ExprNode* m) { return CasMatKeepRowsBefore(m, 2); },
         "mat(mat(1,2,3))"},
        {"swap rows 1 and 3", [](ExprNode* m) { return CasMatSwapRows(m, 1, 3); },
         "mat(mat(7,8,9),mat(4,5,6),mat(1,2,3))"},
        {"swap rows in place", [](ExprNode* m) { return CasMatSwapRowsInPlace(m, 1, 2); },
         "mat(mat(4,5,6),mat(1,2,3),mat(7,8,9))"},
        {"swap columns", [](ExprNode* m) { return CasMatSwapColumns(m, 1, 3); },
         "mat(mat(3,2,1),mat(6,5,4),mat(9,8,7))"},
        {"transpose", [](ExprNode* m) { return CasMatTranspose(m); },
         "mat(mat(1,4,7),mat(2,5,8),mat(3,6,9))"},
        {"submatrix reversed rows", [](ExprNode* m) { return CasMatSubmatrix(m, 2, 1, 1, 3); },
         "err(16)"},
        {"submatrix past the columns", [](ExprNode* m) { return CasMatSubmatrix(m, 1, 3, 1, 4); },
         "err(16)"},
        {"submatrix of everything", [](ExprNode* m) { return CasMatSubmatrix(m, 1, 3, 1, 3); },
         k3x3},
        {"submatrix block", [](ExprNode* m) { return CasMatSubmatrix(m, 2, 3, 2, 3); },
         "mat(mat(5,6),mat(8,9))"},
        {"zero column in front", [](ExprNode* m) { return CasMatPrependZeroColumn(m); },
         "mat(mat(0,1,2,3),mat(0,4,5,6),mat(0,7,8,9))"},
        {"zero column behind", [](ExprNode* m) { return CasMatAppendZeroColumn(m); },
         "mat(mat(1,2,3,0),mat(4,5,6,0),mat(7,8,9,0))"},
    };
    for (const Case& c : cases) EXPECT_EQ(OnTree(k3x3, c.fn), c.shown) << c.name;
}

TEST_F(MatElementsTest, CopiesLeaveTheMatrixAlone) {
    struct Case {
        const char* name;
        ExprNode* (*fn)(const ExprNode*);
        const char* shown;
    };
    const Case cases[] = {
        {"minor", [](const ExprNode* m) { return CasMatMinor(m, 2, 2); }, "mat(mat(1,3),mat(7,9))"},
        {"drop row 1", [](const ExprNode* m) { return CasMatDropFirst(m, 1); },
         "mat(mat(4,5,6),mat(7,8,9))"},
        {"drop column 1", [](const ExprNode* m) { return CasMatDropFirst(m, 2); },
         "mat(mat(2,3),mat(5,6),mat(8,9))"},
        {"row copy", [](const ExprNode* m) { return CasMatRowCopy(m, 3); }, "mat(7,8,9)"},
        {"column as row", [](const ExprNode* m) { return CasMatColumnAsRow(m, 2); },
         "mat(mat(2,5,8))"},
        {"column to list", [](const ExprNode* m) { return CasMatColumnToList(m, 3); },
         "list(3,6,9)"},
        {"column 0 to list", [](const ExprNode* m) { return CasMatColumnToList(m, 0); }, "err(16)"},
    };
    for (const Case& c : cases) {
        ExprNode* m = Build(k3x3);
        ExprNode* r = c.fn(m);
        EXPECT_EQ(Write(r), c.shown) << c.name;
        EXPECT_EQ(Write(m), k3x3) << c.name;
        CasFreeTree(r);
        CasFreeTree(m);
    }
}

TEST_F(MatElementsTest, ScalarMatrixAndPlacement) {
    EXPECT_EQ(OnTree("x", [](ExprNode* x) { return CasMatScalar(x, 1); }), "mat(mat(x))");
    EXPECT_EQ(OnTree("x", [](ExprNode* x) { return CasMatScalar(x, 3); }),
              "mat(mat(x,0,0),mat(0,x,0),mat(0,0,x))");
    EXPECT_EQ(
        OnTree(k3x3, [](ExprNode* t) { return CasMatPlace(Build("mat(mat(a,b))"), t, 3, 2); }),
        "mat(mat(1,2,3),mat(4,5,6),mat(7,a,b))");
}

TEST_F(MatElementsTest, SpecialAndDecimalPredicates) {
    struct Case {
        const char* tree;
        int special;
        int decimal;
    };
    const Case cases[] = {
        {"mat(mat(1,x))", 0, 0},
        {"mat(mat(1,inf(1)))", 1, 0},
        {"mat(mat(1,plus(x,err(16))))", 1, 0},
        {"mat(mat(1,k85()))", 1, 0},
        {"mat(mat(1,times(2.5,x)))", 0, 1},
        {"mat(mat(cplx(1.5,2)))", 0, 1},
        {"mat(mat(cplx(1,2.5)))", 0, 0},  // only a decimal first part counts
        {"mat(mat(pi,e))", 0, 0},
    };
    for (const Case& c : cases) {
        ExprNode* m = Build(c.tree);
        EXPECT_EQ(CasMatHasSpecial(m), c.special) << c.tree;
        EXPECT_EQ(CasMatHasDecimal(m), c.decimal) << c.tree;
        CasFreeTree(m);
    }
    ExprNode* list = Build("list(1,2.0)");
    EXPECT_EQ(CasArgsHaveDecimal(list), 1);
    CasFreeTree(list);
}

TEST_F(MatElementsTest, TheMatrixNodeRefusesStringsAndMisplacedAngleSigns) {
    ExpectTable({
        {"[[1,2]]", "[[1,2]]"},
        {"[[1,\"a\"]]", "ERROR:Wrong Argument Type"},
        {"[[1,2][3,<EE0B>(30)]]", "ERROR:Domain"},
        {"[[<EE0B>(30),1]]", "ERROR:Wrong Argument Type"},
        {"[[2,<EE0B>(90)]]", "[[0,2]]"},
        {"[[2][<EE0B>(90)]]", "[[0],[2]]"},
    });
}

}  // namespace
}  // namespace tl::test
