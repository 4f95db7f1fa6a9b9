// The plot tests' fixture and value helpers. Every test starts from program
// state with the number texts registered and the handheld's decimal routines
// selected, as the views select them around their window computations.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/base_state.h"
#include "base/mb_string.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_registration.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/plot_state.h"
#include "support/bcd_build.h"

namespace tl::test {

class PlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        HandheldResetAll();
        BcdRegisterServices();
        BcdSetBackend(kBcdBackendHandheld);
    }
    void TearDown() override { HandheldResetAll(); }
};

// A real from a decimal text such as "-1.25", "5e-11" or "0"; "+inf", "-inf"
// and "Undefined" for the special values.
inline BcdValue Num(const std::string& text) {
    if (text == "+inf" || text == "-inf" || text == "Undefined") return BcdValue(ParseReal(text));
    const bool negative = text[0] == '-';
    std::string body = text.substr(negative || text[0] == '+' ? 1 : 0);
    int exponent = 0;
    if (const auto e = body.find_first_of("eE"); e != std::string::npos) {
        exponent = std::stoi(body.substr(e + 1));
        body = body.substr(0, e);
    }
    const auto point = body.find('.');
    std::string digits = body;
    int intDigits = static_cast<int>(body.size());
    if (point != std::string::npos) {
        digits = body.substr(0, point) + body.substr(point + 1);
        intDigits = static_cast<int>(point);
    }
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return BcdValue();
    return BcdValue(
        Real(negative, digits.substr(first), exponent + intDigits - 1 - static_cast<int>(first)));
}

inline BcdPoint Pt(const std::string& x, const std::string& y) {
    return BcdPoint(Num(x), Num(y));
}

// The readable form of a value: "6.00000000000000E-1", "0", "+inf", ...
inline std::string D(const BcdValue& v) {
    return Describe(v.Real());
}
inline std::string D(const std::string& text) {
    return D(Num(text));
}
inline std::string D(const BcdPoint& p) {
    return "(" + D(p.x) + ", " + D(p.y) + ")";
}

inline std::string Text(const MbString& s) {
    return s.Text();
}

// The handheld's multiplication sign as the texts carry it.
inline constexpr char kTimes[] = "\xEE\x92";

}  // namespace tl::test
