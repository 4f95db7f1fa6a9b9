// Every case of tests/data/fin_tvm_cases.txt (made with Python's decimal by
// tools/gen_fin_tvm_cases.py) to ten significant digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/financial/engine/fin_cash_flow.h"
#include "apps/financial/engine/fin_tvm.h"
#include "fin_test_support.h"

namespace tl {
namespace {

using test::Dec;
using test::ErrorCode;
using test::ToDouble;

using FinOracleTest = test::FinTest;

// Ten significant digits of the answer, or of the largest amount involved when
// the answer is near zero (a balance that cancels to almost nothing).
void ExpectMatches(const BcdReal& got, const std::string& want, double scale, const std::string& line) {
    if (want == "E27") {
        EXPECT_EQ(ErrorCode(got), 27) << line;
        return;
    }
    const double expected = std::stod(want);
    const double tolerance = 1e-10 * std::max(std::fabs(expected), 1e-3 * scale);
    EXPECT_NEAR(ToDouble(got), expected, tolerance) << line << " got " << test::Describe(got);
}

double Largest(const std::vector<std::string>& values) {
    double m = 0;
    for (const std::string& v : values) m = std::max(m, std::fabs(std::stod(v)));
    return m;
}

TEST_F(FinOracleTest, AnswersMatchTheDecimalTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/fin_tvm_cases.txt");
    ASSERT_TRUE(in) << "fin_tvm_cases.txt";
    std::string line;
    int counts[3] = {0, 0, 0};
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind;
        int code = 0;
        fields >> kind >> code;
        BcdReal result{};
        if (kind == "tvm") {
            std::string n, rate, pv, pmt, fv, py, cy, want;
            int when = 0, odd = 0;
            fields >> n >> rate >> pv >> pmt >> fv >> py >> cy >> when >> odd >> want;
            ASSERT_EQ(FinCalcTvm(code, result, Dec(n), Dec(rate), Dec(pv), Dec(pmt), Dec(fv), Dec(py),
                                 Dec(cy), when, odd),
                      0)
                << line;
            ExpectMatches(result, want, Largest({pv, pmt, fv}), line);
            ++counts[0];
        } else if (kind == "cf") {
            std::string rate;
            int count = 0;
            fields >> rate >> count;
            std::vector<std::string> texts(count);
            std::vector<BcdReal> flows;
            for (std::string& t : texts) {
                fields >> t;
                flows.push_back(Dec(t));
            }
            std::string want;
            fields >> want;
            const int status = FinCalcCashFlow(code, result, Dec(rate), count, flows.data());
            EXPECT_EQ(status, want == "E27" ? 27 : 0) << line;
            ExpectMatches(result, want, Largest(texts), line);
            ++counts[1];
        } else if (kind == "am") {
            std::string pm1, pm2, py, cy, rate, pv, pmt, want;
            int when = 0;
            fields >> pm1 >> pm2 >> py >> cy >> when >> rate >> pv >> pmt >> want;
            ASSERT_EQ(FinCalcAmortization(code, result, Dec(pm1), Dec(pm2), Dec(py), Dec(cy), when, Dec(rate),
                                          Dec(pv), Dec(pmt)),
                      0)
                << line;
            ExpectMatches(result, want, Largest({pv, pmt}), line);
            ++counts[2];
        } else {
            ADD_FAILURE() << "unknown line: " << line;
        }
    }
    // The whole table was read.
    EXPECT_EQ(counts[0], 176);
    EXPECT_EQ(counts[1], 32);
    EXPECT_EQ(counts[2], 42);
}

}  // namespace
}  // namespace tl
