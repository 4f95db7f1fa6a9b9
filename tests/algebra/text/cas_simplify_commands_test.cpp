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

TEST_F(SimplifyCommandsTest, Explore) {
    ExpectTable({
        {"simplify(sin(x)^2+cos(x)^2)", "1"},
        {"simplify(sin{EDFC}(x)+cos{EDFC}(x))", "?"},
        {"simplify(sin{EDFC}(x)+cos{EDFC}(y))", "?"},
        {"simplify({EE50}(1-sin(x)^2))", "?"},
        {"simplify({EE50}(1+sinh(x)^2))", "?"},
        {"simplify(1/(1+{EE50}(2)))", "?"},
        {"simplify(1/(x+{EE50}(2)))", "?"},
        {"simplify({EE50}(3+2{EE50}(2)))", "?"},
        {"simplify({EE50}(2+{EE50}(3)))", "?"},
        {"simplify((26+15{EE50}(3))^(1/3))", "?"},
        {"simplify((2+{EE50}(5))^(1/3))", "?"},
        {"simplify(x^(1/ln(x)))", "?"},
        {"simplify((x^2-1)/(x-1))", "?"},
        {"simplify(1/x+1/y)", "?"},
        {"simplify(x^2-1=0)", "?"},
    });
}

}  // namespace
}  // namespace tl::test
