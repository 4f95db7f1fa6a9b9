// simplify typed and shown.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "display_fixture.h"
#include "support/expect_eval.h"

namespace tl::test {
namespace {

class SimplifyCommandsTest : public DisplayTest {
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
// i, {EE02} e, {EE04} pi, {EE05} infinity.
void ExpectTable(std::initializer_list<Typed> cases) {
    for (const Typed& c : cases) ExpectEval(Bytes(c.typed), Bytes(c.shown));
}

TEST_F(SimplifyCommandsTest, TrigonometricForms) {
    ExpectTable({
        {"simplify(sin(x)^2+cos(x)^2)", "1"},
        {"simplify(sin{EDFC}(x)+cos{EDFC}(x))", "{EE04}/2"},
        {"simplify(sin{EDFC}(x)+cos{EDFC}(y))", "sin{EDFC}(x)+cos{EDFC}(y)"},
        {"simplify({EE50}(1-sin(x)^2))", "abs(cos(x))"},
        {"simplify({EE50}(1+sinh(x)^2))", "cosh(x)"},
        {"simplify(sin(x)^2{EE92}cos(x)^-1)", "tan(x){EE92}sin(x)"},
    });
}

TEST_F(SimplifyCommandsTest, RootsLogarithmsAndPowers) {
    ExpectTable({
        {"simplify(1/(1+{EE50}(2)))", "2^(1/2)-1"},
        {"simplify(1/(x+{EE50}(2)))", "1/(x+2^(1/2))"},
        {"simplify({EE50}(3+2{EE92}{EE50}(2)))", "2^(1/2)+1"},
        {"simplify((26+15{EE50}(3))^(1/3))", "3^(1/2)+2"},
        {"simplify((2+{EE50}(5))^(1/3))", "(5^(1/2)+2)^(1/3)"},
        {"simplify(ln(2)+ln(3))", "ln(6)"},
        {"simplify(ln(x)+ln(y))", "ln(x)+ln(y)"},
        {"simplify(ln(x)+ln(2))", "ln(2{EE92}x)"},
        {"simplify(x^(1/ln(x)))", "{EE02}^1"},
        {"simplify(x^(3/log(x)))", "1000"},
        {"simplify((x^2-1)/(x-1))", "x+1"},
        {"simplify(x^2-1=0)", "x^2-1=0"},
        {"combine(ln(2)+ln(3))", "ln(6)"},
    });
}

}  // namespace
}  // namespace tl::test
