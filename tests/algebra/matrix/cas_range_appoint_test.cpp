// rangeAppoint: values and solutions kept in a closed interval, periodic
// families turned into their members, and the integers between two
// solutions.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/matrix/cas_range_appoint.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

class RangeAppointTest : public MatrixTest {
protected:
    void SetUp() override {
        MatrixTest::SetUp();
        CasSetAngleMode(kCasAngleRadian);
    }
};

TEST_F(RangeAppointTest, KeepsSortsAndMergesValues) {
    ExpectTable({
        {"rangeAppoint({3,1,2,5},1,3)", "{1,2,3}"},
        {"rangeAppoint({3,1,2,5},3,1)", "{1,2,3}"},
        {"rangeAppoint({x=1,x=1.,x=7},0,5)", "{x=1}"},
        {"rangeAppoint({x=1.,x=1,x=7},0,5)", "{x=1}"},
        {"rangeAppoint({2.5,1/2,0.5},0,5)", "{1/2,2.5}"},
        {"rangeAppoint(2,0,5)", "{2}"},
        {"rangeAppoint({<EE04>,4,-1},0,<EE04>)", "{<EE04>}"},
        {"rangeAppoint({x=1,y=2},0,5)", "{x=1,y=2}"},
        {"rangeAppoint({a,2,7},0,5)", "{2,a}"},
        {"rangeAppoint({x=<EE05>,x=3},0,5)", "{x=3}"},
    });
}

TEST_F(RangeAppointTest, NothingLeftAndBadArgumentsAreErrors) {
    ExpectTable({
        {"rangeAppoint({},0,1)", "No Solution"},
        {"rangeAppoint({7,8},0,1)", "No Solution"},
        {"rangeAppoint({1,2},a,3)", "ERROR:Wrong Argument Type"},
        {"rangeAppoint({1,\"a\"},0,3)", "ERROR:Wrong Argument Type"},
        {"rangeAppoint({x=1,2},0,3)", "ERROR:Wrong Argument Type"},
        {"rangeAppoint({x<1},0,3)", "ERROR:Wrong Argument Type"},
        {"rangeAppoint([[1,2]],0,3)", "ERROR:Wrong Argument Type"},
    });
    CasSetComplexMode(2);
    ExpectEval(Hex("rangeAppoint({1},0,1+<EE01>)"), "ERROR:Wrong Argument Type");
}

TEST_F(RangeAppointTest, FamiliesBecomeTheirMembers) {
    ExpectTable({
        {"rangeAppoint({x=2<EE92><EE04>*constn(1)},0,10)", "{x=0,x=2<EE92><EE04>}"},
        {"rangeAppoint(solve(cos(x)=1,x),0,10)", "{x=0,x=2<EE92><EE04>}"},
        {"rangeAppoint(solve(sin(x)=0,x),-4,4)", "{x=-<EE04>,x=0,x=<EE04>}"},
        {"rangeAppoint({x=2<EE92><EE04>*constn(1),x=1},0,1)", "{x=0,x=1}"},
        {"rangeAppoint({x=2<EE92><EE04>*constn(1)},0,1000)", "ERROR:Insufficient Memory"},
        {"rangeAppoint({x=2<EE92><EE04>*constn(1)},1,2)", "No Solution"},
    });
}

TEST_F(RangeAppointTest, IntegersBetweenTwoSolutions) {
    auto ints = [](const char* a, const char* b) {
        ExprNode* x = Build(a);
        ExprNode* y = Build(b);
        ExprNode* r = CasRangeIntegers(x, y);
        std::string out = r ? Write(r) : "none";
        CasFreeTree(x);
        CasFreeTree(y);
        CasFreeTree(r);
        return out;
    };
    EXPECT_EQ(ints("list(eq(n,rat(-3,2)))", "list(eq(n,rat(5,2)))"), "list(-1,0,1,2)");
    EXPECT_EQ(ints("list(eq(n,rat(5,2)))", "list(eq(n,rat(-3,2)))"), "list(-1,0,1,2)");
    EXPECT_EQ(ints("list(eq(n,3))", "list(eq(n,3))"), "list(3)");
    EXPECT_EQ(ints("list(eq(n,rat(1,3)))", "list(eq(n,rat(1,3)))"), "list()");
    EXPECT_EQ(ints("list(eq(n,rat(1,3)))", "list(eq(n,rat(2,3)))"), "list()");
    EXPECT_EQ(ints("list(eq(n,0))", "list(eq(n,98))").size() > 0, true);
    EXPECT_EQ(ints("list(eq(n,0))", "list(eq(n,99))"), "none");
    EXPECT_EQ(ints("list(eq(n,a))", "list(eq(n,1))"), "0");
    EXPECT_EQ(ints("list(1)", "list(eq(n,1))"), "list()");
}

}  // namespace
}  // namespace tl::test
