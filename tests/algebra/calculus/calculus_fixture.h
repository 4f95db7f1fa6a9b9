// The fixture of the calculus tests: the handheld registered on a fresh
// kernel and main memory, in real calculation and radians.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/text/text_fixture.h"
#include "base/mcs_store.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "support/expect_eval.h"

namespace tl::test {

class CalculusTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ASSERT_EQ(McsInit(), 0);  // the setup flags live in main memory
        HandheldRegisterAll();
        CasSetAngleMode(kCasAngleRadian);
        BcdSetBackend(1);  // the handheld's own arithmetic, all 15 digits
    }
};

struct Typed {
    const char* typed;
    const char* shown;
};

// Both texts in the notation of Bytes: {EE92} the multiplication sign, {EE01}
// i, {EE02} e, {EE04} pi, {EE05} infinity, {EE50} the root sign.
inline void ExpectTable(std::initializer_list<Typed> cases) {
    for (const Typed& c : cases) ExpectEval(Bytes(c.typed), Bytes(c.shown));
}

}  // namespace tl::test
