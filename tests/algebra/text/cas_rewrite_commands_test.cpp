// The rewriting commands typed and shown: numerator, denominator, combine,
// collect, tExpand, tCollect, trigToExp and expToTrig.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "display_fixture.h"
#include "support/expect_eval.h"

namespace tl::test {
namespace {

class RewriteCommandsTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        CasSetAngleMode(kCasAngleRadian);
    }
};

struct Typed {
    const char* typed;
    const char* shown;
};

// Both texts in the notation of Bytes: {EE92} the multiplication sign, {EE01}
// i, {EE02} e, {EE05} infinity.
void ExpectTable(std::initializer_list<Typed> cases) {
    for (const Typed& c : cases) ExpectEval(Bytes(c.typed), Bytes(c.shown));
}

TEST_F(RewriteCommandsTest, NumeratorAndDenominator) {
    ExpectTable({
        {"numerator(3/4)", "3"},
        {"denominator(3/4)", "4"},
        {"numerator((x^2-1)/(x-1))", "x^2-1"},
        {"denominator((x^2-1)/(x-1))", "x-1"},
        {"numerator(1/0)", "Undefined"},
        {"numerator([[1,2]])", "ERROR:Wrong Argument Type"},
        {"denominator(x<1)", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(RewriteCommandsTest, Combine) {
    ExpectTable({
        {"combine(1/x+1/y)", "(x+y)/(x{EE92}y)"},
        {"combine(1/(2x)+1/(3x))", "5/(6{EE92}x)"},
        {"combine(sin(1/x+1))", "sin(1/x+1)"},
        {"combine((1/x+1)^2)", "(x+1)^2/x^2"},
        {"combine((1/x+1)^(1/2))", "(1/x+1)^(1/2)"},
    });
    CasSetComplexMode(2);
    ExpectTable({{"combine(1/2+{EE01}/3)", "(3+2{EE92}{EE01})/6"}});
}

TEST_F(RewriteCommandsTest, Collect) {
    ExpectTable({
        {"collect(x^2+3x^2+x,x)", "4{EE92}x^2+x"},
        {"collect(a{EE92}x+b{EE92}x+c,x)", "x{EE92}(a+b)+c"},
        {"collect(x^2+x,5)", "x^2+x"},
        {"collect(x^2+x,{EE05})", "x^2+x"},
        {"collect(x^2+x,x=1)", "ERROR:Invalid Syntax"},
    });
}

TEST_F(RewriteCommandsTest, TrigonometricExpansionAndCollection) {
    ExpectTable({
        {"tExpand(sin(2x))", "2{EE92}cos(x){EE92}sin(x)"},
        {"tExpand(cos(x+y))", "cos(x){EE92}cos(y)-sin(x){EE92}sin(y)"},
        {"tCollect(sin(x)^2)", "-cos(2{EE92}x)/2+1/2"},
        {"tCollect(sin(x){EE92}cos(x))", "sin(2{EE92}x)/2"},
        {"tCollect(tan(x)^2)", "-(cos(2{EE92}x)-1)/(cos(2{EE92}x)+1)"},
    });
}

TEST_F(RewriteCommandsTest, ExponentialForms) {
    ExpectTable({{"expToTrig({EE02})", "cosh(1)+sinh(1)"}});
    CasSetComplexMode(2);
    ExpectTable({
        {"trigToExp(cos(x))", "({EE02}^(x{EE92}{EE01})+{EE02}^(-x{EE92}{EE01}))/2"},
        {"expToTrig({EE02}^({EE01}{EE92}x))", "cos(x)+sin(x){EE92}{EE01}"},
    });
}

}  // namespace
}  // namespace tl::test
