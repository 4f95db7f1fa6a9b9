// The rewriting commands through Main: typed on the entry row, evaluated as
// the program evaluates a line (angle units and the held form of collect
// included), and shown on the result row.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "main_fixture.h"

namespace tl {
namespace {

class MainRewriteTest : public MainFixture {};

TEST_F(MainRewriteTest, RewritingCommandsFromTheEntryRow) {
    CasSetAngleMode(kCasAngleDegree);
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    Type("tExpand(sin(2x))");
    Type("collect(a*x+b*x+c+x^2,x)");
    Type("combine(1/x+1/y)");
    Type("denominator((x^2-1)/(x-1))");
    Type("collect(x^2+2x+1+y,x+1)");
    Run();
    ASSERT_EQ(area->RowCount(), 12);
    // In degrees 2x is twice x as well.
    EXPECT_EQ(RowText(*area, 1),
              "2\xEE\x92"
              "cos(x)\xEE\x92sin(x)");
    // collect's sum stands in decreasing degree, as built.
    EXPECT_EQ(RowText(*area, 3), "x^(2)+(a+b)\xEE\x92x+c");
    EXPECT_EQ(RowText(*area, 5), "((x+y)/(x\xEE\x92y))");
    EXPECT_EQ(RowText(*area, 7), "x-1");
    // In an expression: quotient times it plus remainder.
    EXPECT_EQ(RowText(*area, 9), "(x+1)\xEE\x92(x+1)+y");
}

}  // namespace
}  // namespace tl
