// The fixture of the tests that type commands of the equation library: the
// whole handheld registered on a fresh kernel and main memory, real
// calculation in radians, the handheld's own arithmetic.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/text/text_fixture.h"
#include "base/mcs_store.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "support/expect_eval.h"

namespace tl::test {

class TypedTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ASSERT_EQ(McsInit(), 0);  // the setup flags live in main memory
        HandheldRegisterAll();
        CasSetAngleMode(kCasAngleRadian);
        BcdSetBackend(1);
    }
    // Complex calculation as the setup gives it to every computation.
    static void ComplexMode() {
        CasSetComplexMode(2);
        CasSetVarsReal(0);
    }
};

struct Typed {
    const char* typed;
    const char* shown;
};

// The typed text in the notation of Bytes ({EE01} i); the shown text with
// braces as they stand, * for the multiplication sign and ~i for i.
inline std::string Shown(std::string_view text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '*') {
            out += "\xEE\x92";
        } else if (text.substr(k, 2) == "~i") {
            out += "\xEE\x01";
            ++k;
        } else {
            out += text[k];
        }
    }
    return out;
}

inline void ExpectTyped(std::initializer_list<Typed> cases) {
    for (const Typed& c : cases) ExpectEval(Bytes(c.typed), Shown(c.shown));
}

}  // namespace tl::test
