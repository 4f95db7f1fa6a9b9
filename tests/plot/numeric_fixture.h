// The numeric tests' fixture: the plot fixture with the OS state reset (the
// walkers start the busy state) and a headless host whose break answers a
// test scripts. And the test functions: plain formulas on decimal reals,
// named as the oracle tables name them, that count their evaluations.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/headless_host.h"
#include "base/host_services.h"
#include "numbers/bcd_value.h"
#include "os/os_state.h"
#include "plot/plot_constants.h"
#include "plot/real_function.h"
#include "plot_fixture.h"

namespace tl::test {

class Formula : public RealFunction {
public:
    using Body = std::function<BcdValue(const BcdValue&)>;
    explicit Formula(Body body) : body_(std::move(body)) {}

    BcdValue Eval(const BcdValue& x) const override {
        ++evaluations;
        return body_(x);
    }
    RealFunction* Clone() const override { return new Formula(body_); }

    mutable int evaluations = 0;

private:
    Body body_;
};

inline BcdValue Undefined() {
    return PlotUndefined();
}

// The functions of the oracle tables, by name; an unknown name is a test
// failure and gives an everywhere undefined function.
inline Formula Named(const std::string& name) {
    const BcdValue one = BcdValue::BcdValFromInt(1);
    if (name == "sq") return Formula([](const BcdValue& x) { return x * x; });
    if (name == "cube") return Formula([](const BcdValue& x) { return x * x * x; });
    if (name == "recip") return Formula([](const BcdValue& x) { return BcdValReciprocal(x); });
    if (name == "sqrt") return Formula([](const BcdValue& x) { return BcdValSqrtSafe(x); });
    if (name == "abs") return Formula([](const BcdValue& x) { return BcdValAbs(x); });
    if (name == "sin") return Formula([](const BcdValue& x) { return BcdValSinRad(x); });
    if (name == "cos") return Formula([](const BcdValue& x) { return BcdValCosRad(x); });
    if (name == "exp") return Formula([](const BcdValue& x) { return BcdValExp(x); });
    if (name == "ln") return Formula([](const BcdValue& x) { return BcdValLnSafe(x); });
    if (name == "sqm1") return Formula([one](const BcdValue& x) { return BcdValSquare(x - one); });
    if (name == "sqm1p")
        return Formula([one](const BcdValue& x) { return BcdValSquare(x - one) + Num("0.001"); });
    if (name == "sqm2") return Formula([](const BcdValue& x) { return BcdValSquare(x - 2); });
    if (name == "nsqm1")
        return Formula([one](const BcdValue& x) { return -BcdValSquare(x - one); });
    // The upper half of the unit circle: defined on [-1, 1].
    if (name == "disc")
        return Formula([one](const BcdValue& x) { return BcdValSqrtSafe(one - x * x); });
    // sin x / x with a removable gap at 0.
    if (name == "sinc")
        return Formula(
            [](const BcdValue& x) { return BcdValIsZero(x) ? Undefined() : BcdValSinRad(x) / x; });
    // (x^2 - 1)/(x - 1) with a removable gap at 1.
    if (name == "gap")
        return Formula([one](const BcdValue& x) {
            return x == one ? Undefined() : (x * x - one) / (x - one);
        });
    if (name == "poly") return Formula([](const BcdValue& x) { return x * x * x - x * 2 - 5; });
    // x, defined only on [-1, 2].
    if (name == "mid")
        return Formula([](const BcdValue& x) { return x >= -1 && x <= 2 ? x : Undefined(); });
    // Defined up to 1 and up to 2.
    if (name == "upto1") return Formula([](const BcdValue& x) { return x <= 1 ? x : Undefined(); });
    if (name == "upto2") return Formula([](const BcdValue& x) { return x <= 2 ? x : Undefined(); });
    if (name == "none") return Formula([](const BcdValue&) { return Undefined(); });
    ADD_FAILURE() << "unknown test function " << name;
    return Formula([](const BcdValue&) { return Undefined(); });
}

// |got - want| <= tolerance, on the engine's numbers.
inline ::testing::AssertionResult Near(const BcdValue& got, const BcdValue& want,
                                       const BcdValue& tolerance) {
    if (BcdValAbs(got - want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << D(got) << " is not within " << D(tolerance) << " of " << D(want);
}

// The words of every line of a table in tests/data/plot.
inline std::vector<std::vector<std::string>> ReadTable(const std::string& name) {
    std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/plot/" + name);
    EXPECT_TRUE(in) << "missing table " << name;
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (!w.empty()) lines.push_back(w);
    }
    return lines;
}

// A value of a table: "Undefined", or a number as Python or mpmath writes
// it ("3.14", "-2.2e-16", "1.5E-3"); digits past the fifteenth are cut.
inline BcdValue TableValue(const std::string& text) {
    if (text == "Undefined") return PlotUndefined();
    return Num(text);
}

class NumericTest : public PlotTest {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        HostSetCurrent(&host);
    }
    void TearDown() override {
        HostResetCurrent();
        PlotTest::TearDown();
    }

    HeadlessHost host;
};

}  // namespace tl::test
