// Trigonometric results typed and shown: the exact table and the numeric
// values as the user reads them at the end of the whole chain.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_modes.h"
#include "display_fixture.h"
#include "support/expect_eval.h"

namespace tl::test {
namespace {

class TrigDisplayTest : public DisplayTest {};

// "P" stands for pi, "*" for the multiplication sign, "I" for the imaginary
// unit, "E" for e.
std::string Handheld(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == 'P')
            out += "\xEE\x04";
        else if (c == '*')
            out += "\xEE\x92";
        else if (c == 'I')
            out += "\xEE\x01";
        else if (c == 'E')
            out += "\xEE\x02";
        else
            out += c;
    }
    return out;
}

TEST_F(TrigDisplayTest, TypedResults) {
    const std::pair<const char*, const char*> cases[] = {
        {"sin(P/6)", "1/2"},          {"cos(2P/3)", "-1/2"},        {"sin(25P/6)", "1/2"},
        {"sin(P/7)", "sin(P/7)"},     {"tan(P/2)", "Undefined"},    {"cosh(0)", "1"},
        {"sin({0,x})", "{0,sin(x)}"}, {"sin(0.5)", "0.4794255386"},  // at the default display
                                                                     // digits
    };
    for (auto& [typed, shown] : cases) ExpectEval(Handheld(typed), Handheld(shown));
    CasSetComplexMode(2);
    ExpectEval(Handheld("E^(IP/3)"), Handheld("3^(1/2)*I/2+1/2"));
}

}  // namespace
}  // namespace tl::test
