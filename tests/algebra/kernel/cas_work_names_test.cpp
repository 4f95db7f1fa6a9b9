#include "algebra/kernel/cas_work_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "variables_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class CasWorkNamesTest : public test::VariablesTest {};

std::string Take(ExprNode* t) {
    std::string s = Write(t);
    CasFreeTree(t);
    return s;
}

int ReservedForTest(const char* name, char stored[9]) {
    std::strncpy(stored, name, 8);
    stored[8] = 0;
    return std::strcmp(name, "xmin") == 0;
}

TEST_F(CasWorkNamesTest, WorkNamesAreTwoUnderscoresAndTheDigits) {
    EXPECT_EQ(Take(CasMakeWorkName(100)), "__100");
    EXPECT_EQ(Take(CasMakeWorkName(0)), "__0");
    EXPECT_EQ(Take(CasMakeWorkName(-32768)), "'__-32768'");  // all eight bytes
    EXPECT_EQ(CasGlobals().outCount, 0);                     // not charged to the writer's output
}

TEST_F(CasWorkNamesTest, AReservedNameStaysASymbolUntilReleased) {
    ASSERT_EQ(StoreExpr("main", "__100", "7"), 0);
    ExprNode* h = CasMakeWorkName(100);
    EXPECT_EQ(Eval("plus('__100',1)"), "8");

    ASSERT_EQ(CasWithErrorLevel([&] {
                  CasReserveWorkName(h);
                  CasReserveWorkName(h);
              }),
              0);
    EXPECT_EQ(Eval("plus('__100',1)"), "plus(1,__100)");
    EXPECT_EQ(CasReleaseWorkName(h), 0);  // one reservation left
    EXPECT_EQ(Eval("plus('__100',1)"), "plus(1,__100)");
    EXPECT_EQ(CasReleaseWorkName(h), 1);
    EXPECT_EQ(Eval("plus('__100',1)"), "8");
    EXPECT_EQ(CasReleaseWorkName(h), 0);  // no longer reserved

    ExprNode* sum = Build("plus(x,1)");
    EXPECT_EQ(CasWithErrorLevel([&] { CasReserveWorkName(sum); }), 0);  // not a name
    EXPECT_EQ(CasReleaseWorkName(sum), 0);
    CasFreeTree(sum);

    // The end of a computation frees every reservation.
    ASSERT_EQ(CasWithErrorLevel([&] { CasReserveWorkName(h); }), 0);
    CasClearWorkState();
    EXPECT_EQ(Eval("plus('__100',1)"), "8");
    CasFreeTree(h);
}

TEST_F(CasWorkNamesTest, ReservationFailuresRaise) {
    CasSetTextServices({.isSystemVarName = ReservedForTest});
    ExprNode* reserved = Build("xmin");
    EXPECT_EQ(CasWithErrorLevel([&] { CasReserveWorkName(reserved); }), kCasReservedName);
    CasFreeTree(reserved);

    for (int i = 0; i < kCasBoundNameCount; ++i) {
        ExprNode* w = CasMakeWorkName(static_cast<std::int16_t>(i));
        ASSERT_EQ(CasWithErrorLevel([&] { CasReserveWorkName(w); }), 0) << i;
        CasFreeTree(w);
    }
    ExprNode* extra = CasMakeWorkName(999);
    EXPECT_EQ(CasWithErrorLevel([&] { CasReserveWorkName(extra); }), kCasInsufficientMemory);
    EXPECT_EQ(CasReleaseWorkName(extra), 0);
    CasFreeTree(extra);
}

TEST_F(CasWorkNamesTest, PolynomialInAVariable) {
    const struct {
        const char* expr;
        int poly;
    } cases[] = {
        {"plus(pow(x,3),times(a,x,sin(y)))", 1},
        {"plus(times(2,a),1)", 1},
        {"pow(plus(x,1),3)", 1},
        {"x", 1},
        {"5", 1},
        {"plus(pow(x,-1),1)", 0},
        {"pow(x,rat(1,2))", 0},
        {"sin(x)", 0},
        {"pow(x,n)", 0},
        {"times(x,sin(x))", 0},
    };
    ExprNode* x = Build("x");
    for (const auto& c : cases) {
        ExprNode* e = Build(c.expr);
        const std::string before = Write(e);
        EXPECT_EQ(CasIsPolyInVar(e, x), c.poly) << c.expr;
        EXPECT_EQ(Write(e), before) << "left as it was";
        CasFreeTree(e);
    }
    CasFreeTree(x);
}

}  // namespace
}  // namespace tl
