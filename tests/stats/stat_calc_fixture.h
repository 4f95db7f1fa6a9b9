// Calculations as the tests run them: lists stored from number texts, a
// set-up pointed at them, figures read back from its slots as texts,
// numbers or error codes.
#pragma once

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "stat_fixture.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace tl::test {

inline std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class StatCalcTest : public StatTest {
protected:
    void SetUp() override {
        StatTest::SetUp();
        BcdSetBackend(kBcdBackendHandheld);
    }

    // A list of reals in folder "main".
    static void Nums(const char* name, const std::vector<std::string>& values) {
        std::vector<TestElem> elems;
        for (const std::string& v : values) elems.push_back(R(v.c_str()));
        MakeList(name, elems);
    }

    // Clears the results, points the set-up at lists of "main" (no y list
    // and frequency 1 when not given) and sets the kind.
    static void Prepare(StatCalcSetup& s, int kind, const char* x, const char* y = nullptr,
                        const char* freq = nullptr) {
        s.SetXList("main", x, true);
        s.SetYList("main", y ? y : "", false);
        if (freq)
            s.SetFreq("main", freq, 0, false);
        else
            s.SetFreq(nullptr, nullptr, 1, false);
        s.SetKind(kind, false);
    }

    static std::string Text(const BcdReal& x) {
        char text[kBcdTextCapacity] = {};
        BcdToTextNormalZ(x, text);
        return text;
    }
    static std::string Slot(const StatCalcSetup& s, int i) { return Text(s.values.Get(i)); }
    static double SlotD(const StatCalcSetup& s, int i) { return ToDouble(s.values.Get(i)); }
    static int SlotError(const StatCalcSetup& s, int i) {
        return BcdGetErrorCode(s.values.Get(i));
    }
    // The normal display text of a decimal number.
    static std::string Shows(const char* number) { return Text(Num(number)); }

    static int ResultError(StatResult r) {
        BcdReal v{};
        StatReadResultVar(StatResultCode(r), v);
        return BcdGetErrorCode(v);
    }
    static double ResultD(StatResult r) {
        BcdReal v{};
        EXPECT_TRUE(StatReadResultVar(StatResultCode(r), v));
        return ToDouble(v);
    }
    // The two-byte name of a result list.
    static std::string ResultName(StatResult r) {
        const std::uint16_t code = StatResultCode(r);
        return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    }

    static std::vector<std::string> DataLines(const std::string& file) {
        std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/" + file);
        EXPECT_TRUE(in.good()) << file;
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Relative agreement to the given number of significant digits.
inline ::testing::AssertionResult Agrees(double got, double want, double digits) {
    const double scale = want == 0 ? 1 : std::abs(want);
    if (std::abs(got - want) <= scale * std::pow(10.0, -digits))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " vs " << want;
}

}  // namespace tl::test
