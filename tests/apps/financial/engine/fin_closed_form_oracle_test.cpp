// Every case of the day-count, bond and closed-form tables (tests/data/
// fin_day_cases.txt, fin_bond_cases.txt, fin_misc_cases.txt, made with Python's
// datetime and decimal by tools/gen_fin_*_cases.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/financial/engine/fin_bond.h"
#include "apps/financial/engine/fin_break_even.h"
#include "apps/financial/engine/fin_depreciation.h"
#include "apps/financial/engine/fin_simple.h"
#include "fin_test_support.h"

namespace tl {
namespace {

using test::Dec;
using test::ToDouble;

using FinTableTest = test::FinTest;

void Near(const BcdReal& got, const std::string& want, double relative, const std::string& line,
          double floor = 1e-9) {
    const double w = std::stod(want);
    EXPECT_NEAR(ToDouble(got), w, relative * std::max(std::fabs(w), floor))
        << line << " got " << test::Describe(got);
}

// Lines of one table, comments skipped; fails when the file is missing.
std::vector<std::string> Lines(const std::string& name) {
    std::ifstream in(std::string(TL_TEST_DATA_DIR "/") + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return out;
}

TEST_F(FinTableTest, DayCountsAndMoves) {
    int counted = 0;
    for (const std::string& line : Lines("fin_day_cases.txt")) {
        std::istringstream f(line);
        std::string kind;
        f >> kind;
        if (kind == "days") {
            FinDate a, b;
            int setting = 0;
            std::int32_t want = 0;
            f >> a.y >> a.m >> a.d >> b.y >> b.m >> b.d >> setting >> want;
            EXPECT_EQ(FinDayCountDays(a, b, setting), want) << line;
        } else {
            std::string code, days, wy;
            FinDate at;
            f >> code >> at.y >> at.m >> at.d >> days >> wy;
            FinDate one = code == "r" ? at : FinDate{};
            FinDate two = code == "r" ? FinDate{} : at;
            const int status = FinCalcDateShift(code[0], 0, one, two, Dec(days));
            if (wy == "E15") {
                EXPECT_EQ(status, 15) << line;
                continue;
            }
            FinDate want;
            want.y = std::stoi(wy);
            f >> want.m >> want.d;
            const FinDate& got = code == "r" ? two : one;
            EXPECT_EQ(status, 0) << line;
            EXPECT_TRUE(got.y == want.y && got.m == want.m && got.d == want.d)
                << line << " got " << got.y << "-" << got.m << "-" << got.d;
        }
        ++counted;
    }
    EXPECT_GT(counted, 700);
}

TEST_F(FinTableTest, BondPricesAndYields) {
    int counted = 0;
    for (const std::string& line : Lines("fin_bond_cases.txt")) {
        std::istringstream f(line);
        std::string kind, rdv, r, third, n;
        int freq = 0, interval = 0, days = 0;
        FinDate s, red;
        f >> kind >> freq >> interval >> days >> rdv >> r >> third >> n >> s.y >> s.m >> s.d >>
            red.y >> red.m >> red.d;
        if (kind == "price") {
            std::string price, accrued, total;
            f >> price >> accrued >> total;
            BcdReal p{}, a{}, t{};
            ASSERT_EQ(FinCalcBondPrice(p, a, t, Dec(rdv), Dec(r), Dec(third), Dec(n), s, red, freq,
                                       interval, days),
                      0)
                << line;
            Near(p, price, 1e-10, line);
            Near(a, accrued, 1e-10, line, 100);
            Near(t, total, 1e-10, line);
        } else {
            std::string yld;
            f >> yld;
            BcdReal y{};
            ASSERT_EQ(FinCalcBondYield(y, Dec(rdv), Dec(r), Dec(third), Dec(n), s, red, freq,
                                       interval, days),
                      0)
                << line;
            EXPECT_NEAR(ToDouble(y), std::stod(yld), 1e-6) << line << " got " << test::Describe(y);
        }
        ++counted;
    }
    EXPECT_GT(counted, 300);
}

TEST_F(FinTableTest, ClosedForms) {
    int counted = 0;
    for (const std::string& line : Lines("fin_misc_cases.txt")) {
        std::istringstream f(line);
        std::string kind;
        f >> kind;
        BcdReal got{};
        if (kind == "si") {
            int setting = 0;
            std::string days, rate, pv, si, sfv;
            f >> setting >> days >> rate >> pv >> si >> sfv;
            FinCalcSimpleInterest(got, Dec(days), Dec(rate), Dec(pv), setting);
            Near(got, si, 1e-12, line);
            FinCalcSimpleFutureValue(got, Dec(days), Dec(rate), Dec(pv), setting);
            Near(got, sfv, 1e-12, line);
        } else if (kind == "eff" || kind == "apr") {
            std::string rate, n, want;
            f >> rate >> n >> want;
            if (kind == "eff") {
                FinCalcEffectiveRate(got, Dec(rate), Dec(n));
            } else {
                FinCalcNominalRate(got, Dec(rate), Dec(n));
            }
            Near(got, want, 1e-10, line);
        } else if (kind == "margin") {
            std::string cost, sell, m;
            f >> cost >> sell >> m;
            FinCalcMargin(got, Dec(cost), Dec(sell));
            Near(got, m, 1e-11, line, 1);
            FinCalcSell(got, Dec(cost), Dec(m.substr(0, 15)));
            Near(got, sell, 1e-9, line);
        } else if (kind == "dep") {
            int code = 0;
            std::string n, rate, cost, salvage, yr1, j, dep, rest;
            f >> code >> n >> rate >> cost >> salvage >> yr1 >> j >> dep >> rest;
            BcdReal r{}, year{};
            ASSERT_EQ(FinCalcDepreciation(code, got, r, year, Dec(n), Dec(rate), Dec(cost),
                                          Dec(salvage), Dec(j), Dec(yr1)),
                      0)
                << line;
            Near(got, dep, 1e-11, line, 1e-2 * std::stod(cost));
            Near(r, rest, 1e-11, line, std::stod(cost));
        } else if (kind == "bev") {
            int value = 0, profit = 0;
            std::string prc, vcu, fc, prf, ratio, qbe, sbe;
            f >> value >> profit >> prc >> vcu >> fc >> prf >> ratio >> qbe >> sbe;
            FinCalcBevQuantity(got, Dec(fc), Dec(prc), Dec(prf), Dec(ratio), Dec(vcu), profit);
            Near(got, qbe, 1e-11, line);
            FinCalcBevSales(got, Dec(fc), Dec(prc), Dec(prf), Dec(ratio), Dec(vcu), profit);
            Near(got, sbe, 1e-11, line);
            const BcdReal q = Dec(qbe.substr(0, 15)), s = Dec(sbe.substr(0, 15));
            FinCalcBevPrice(got, Dec(fc), Dec(prf), q, Dec(ratio), s, Dec(vcu), value, profit);
            Near(got, prc, 1e-9, line);
            FinCalcBevFixedCost(got, Dec(prc), Dec(prf), q, Dec(ratio), s, Dec(vcu), value, profit);
            Near(got, fc, 1e-9, line);
        } else if (kind == "lev") {
            std::string sal, vc, fc, itr, sbe, mos, dol, dfl, dcl, eit;
            f >> sal >> vc >> fc >> itr >> sbe >> mos >> dol >> dfl >> dcl >> eit;
            FinCalcMos(got, Dec(sal), Dec(sbe));
            Near(got, mos, 1e-12, line);
            FinCalcDol(got, Dec(fc), Dec(vc), Dec(sal));
            Near(got, dol, 1e-12, line);
            FinCalcDfl(got, Dec(itr), Dec(eit));
            Near(got, dfl, 1e-12, line);
            FinCalcDcl(got, Dec(sal), Dec(fc), Dec(itr), Dec(vc));
            Near(got, dcl, 1e-12, line);
            FinCalcDclSales(got, Dec(dcl.substr(0, 15)), Dec(fc), Dec(itr), Dec(vc));
            Near(got, sal, 1e-9, line);
        } else {
            ADD_FAILURE() << line;
        }
        ++counted;
    }
    EXPECT_GT(counted, 300);
}

}  // namespace
}  // namespace tl
