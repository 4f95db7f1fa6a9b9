// The fixture of the matrix library's tests: the handheld registered on a
// fresh kernel and main memory, in real calculation and degrees unless a
// test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_parse_hooks.h"
#include "algebra/text/cas_tree_text.h"
#include "algebra/text/text_fixture.h"
#include "base/mcs_store.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_text.h"
#include "support/expect_eval.h"
#include "support/tree_text.h"

namespace tl::test {

class MatrixTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ASSERT_EQ(McsInit(), 0);  // the setup flags live in main memory
        HandheldRegisterAll();
        CasSetAngleMode(kCasAngleDegree);
        BcdSetBackend(1);
    }
};

struct Typed {
    const char* typed;
    const char* shown;
};

// Handheld bytes written as <EE92> (so that braces stay list braces): <EE92>
// the multiplication sign, <EE01> i, <EE04> pi, <EE0B> the angle sign, <EE06>
// the degree mark, <EE07> the radian mark.
inline std::string Hex(std::string_view notation) {
    std::string out;
    for (std::size_t i = 0; i < notation.size(); ++i) {
        const std::size_t close = notation[i] == '<' ? notation.find('>', i) : std::string::npos;
        if (close == std::string::npos) {
            out += notation[i];
            continue;
        }
        for (std::size_t j = i + 1; j + 1 < close; j += 2)
            out += static_cast<char>(std::stoi(std::string(notation.substr(j, 2)), nullptr, 16));
        i = close;
    }
    return out;
}

// A decimal real as a double (NaN for values that are not finite numbers).
inline double ToDouble(const BcdReal& r) {
    BcdDisplayDigits d{};
    if (BcdSplitForDisplay(r, d)) return std::nan("");
    double v = 0;
    for (int i = 0; i < kBcdDigits; ++i) v += d.digits[i] * std::pow(10.0, d.exponent - i);
    return d.sign ? -v : v;
}

inline void ExpectTable(std::initializer_list<Typed> cases) {
    for (const Typed& c : cases) ExpectEval(Hex(c.typed), Hex(c.shown));
}

// A primitive run on a tree built from the kernel's test notation, written
// back the same way; a raise gives "raised N".
template <typename Fn>
std::string OnTree(const char* tree, Fn fn) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* r = fn(Build(tree));
        out = Write(r);
        CasFreeTree(r);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

// A variable of the current folder as the handheld shows it.
inline std::string StoredShown(const char* name) {
    int code = 0;
    ExprNode* tree = CasParseFetchStoredVar("", name, &code);
    if (!tree) return "missing, code " + std::to_string(code);
    static char written[kCasTextBufferSize + 1];
    tree = CasPrepareForOutput(tree, 1);
    const char* end = CasNodeText(tree, written);
    CasFreeTree(tree);
    return std::string(written, static_cast<std::size_t>(end - written));
}

}  // namespace tl::test
