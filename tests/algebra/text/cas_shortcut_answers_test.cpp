// Entries whose work takes a shortcut give the answers of the long way: a
// product whose factors compare in a cycle (the exchange sort runs to its
// step limit), long integers under a root (small primes divided out a word
// at a time), integer matrix products, and inverse trigonometric values of
// the angle table.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "display_fixture.h"
#include "support/expect_eval.h"

namespace tl::test {
namespace {

class ShortcutAnswersTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        CasSetAngleMode(kCasAngleRadian);
    }
};

// Both texts in the notation of Bytes: {EE92} times, {EE50} the root sign,
// {EE04} pi, sin{EDFC} arcsine.
TEST_F(ShortcutAnswersTest, TypedEntries) {
    const std::pair<const char*, const char*> cases[] = {
        {"(({EE50}(27))^3{EE92}(-1))/({EE50}(2)+{EE04}{EE92}{EE50}(6))",
         "-81{EE92}3^(1/2)/(6^(1/2){EE92}{EE04}+2^(1/2))"},
        {"({EE50}(8))^3{EE92}2/({EE50}(3)-{EE04}{EE92}{EE50}(2))",
         "-32{EE92}2^(1/2)/(-3^(1/2)+2^(1/2){EE92}{EE04})"},
        {"{EE50}(2^200{EE92}3^101)",
         "910043815000214977332758527534256632492715260325658624{EE92}3^(1/2)"},
        {"{EE50}(5^300{EE92}7)",
         "70064923216240853546186479164495806564013097093825788587853414194489554134293030074331909"
         "4181060791015625{EE92}7^(1/2)"},
        {"[[2,-1,0,3][7,1,-4,2][0,5,6,-1][3,3,-2,8]]^5",
         "[[12938,-12,-14540,28150],[13083,1320,-17834,32419],[8988,1252,-7664,20040],"
         "[32483,48,-44082,84883]]"},
        {"[[99999999,1][0,-99999999]]^3",
         "[[999999970000000299999999,9999999800000001],[0,-999999970000000299999999]]"},
        {"[[1,x][2,3]]^2", "[[2{EE92}x+1,4{EE92}x],[8,2{EE92}x+9]]"},
        {"sin{EDFC}(1)", "{EE04}/2"},
        {"cos{EDFC}(-{EE50}(3)/2)", "5{EE92}{EE04}/6"},
        {"tan{EDFC}(2-{EE50}(3))", "{EE04}/12"},
        {"sin{EDFC}(1/3)", "sin{EDFC}(1/3)"},
    };
    for (const auto& [typed, shown] : cases) ExpectEval(Bytes(typed), Bytes(shown));
}

}  // namespace
}  // namespace tl::test
