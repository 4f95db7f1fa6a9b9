// Real ranges: tick spacing, the round value near the centre, proper ranges
// and scaling against the decimal table of tools/gen_range_tick_cases.py;
// hull, intersection, non-finite ends and the stored form.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plot/real_range.h"
#include "plot_fixture.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using test::D;
using test::Num;
using test::ParseReal;

class RealRangeTest : public test::PlotTest {};

BcdValue R(const std::string& text) {
    return BcdValue(ParseReal(text));
}

std::string Ends(const RealRange& r) {
    return "[" + D(r.lo) + ", " + D(r.hi) + "]";
}

TEST_F(RealRangeTest, MatchesTheDecimalTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/plot/range_tick_cases.txt");
    ASSERT_TRUE(in) << "missing range table";
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string op, lo, hi;
        words >> op >> lo >> hi;
        const RealRange range(R(lo), R(hi));
        ++cases;
        if (op == "tick") {
            std::string want;
            words >> want;
            EXPECT_EQ(D(RealRangeTickSpacing(range)), want) << line;
        } else if (op == "centre") {
            std::string want;
            words >> want;
            EXPECT_EQ(D(range.RoundValueNearCentre()), want) << line;
        } else if (op == "proper") {
            int want = 0;
            words >> want;
            EXPECT_EQ(range.IsProper(), want != 0) << line;
        } else if (op == "scale") {
            std::string f, wantLo, wantHi;
            words >> f >> wantLo >> wantHi;
            EXPECT_EQ(Ends(range.ScaledAboutCentre(R(f))), "[" + wantLo + ", " + wantHi + "]")
                << line;
        } else {
            ADD_FAILURE() << "unknown line: " << line;
        }
    }
    EXPECT_GT(cases, 300);
}

TEST_F(RealRangeTest, NonFiniteEndsFlowThrough) {
    // An infinite width keeps the power's base 10, and its ratio exceeds 10.
    EXPECT_EQ(D(RealRangeTickSpacing(RealRange(Num("0"), Num("+inf")))), D("50"));
    EXPECT_EQ(D(RealRangeTickSpacing(RealRange(Num("-inf"), Num("+inf")))), D("50"));
    EXPECT_FALSE(RealRange(Num("-inf"), Num("0")).IsProper());
    EXPECT_FALSE(RealRange(Num("0"), Num("Undefined")).IsProper());
}

TEST_F(RealRangeTest, HullAndIntersection) {
    const RealRange a(Num("0"), Num("1")), b(Num("2"), Num("3"));
    EXPECT_EQ(Ends(RealRangeIntersect(a, b)), Ends(RealRange(Num("2"), Num("2"))));
    EXPECT_EQ(Ends(RealRangeHull(a, b)), Ends(RealRange(Num("0"), Num("3"))));
    EXPECT_EQ(
        Ends(RealRangeIntersect(RealRange(Num("-1"), Num("5")), RealRange(Num("2"), Num("9")))),
        Ends(RealRange(Num("2"), Num("5"))));
    // A non-number end never wins a comparison.
    EXPECT_EQ(Ends(RealRangeHull(a, RealRange(Num("Undefined"), Num("Undefined")))), Ends(a));
    EXPECT_EQ(Ends(RealRange()), Ends(a));
}

TEST_F(RealRangeTest, RoundingAndCheckTouchOnlyFiniteEnds) {
    RealRange r(Num("1.23456789"), Num("+inf"));
    r.RoundSignificant(3);
    EXPECT_EQ(Ends(r), Ends(RealRange(Num("1.23"), Num("+inf"))));
    RealRange wide(Num("-9.87654321098765"), Num("0.123456789"));
    wide.RoundSignificant(14);
    EXPECT_EQ(Ends(wide), Ends(RealRange(Num("-9.8765432109877"), Num("0.123456789"))));
    wide.RoundSignificant(15);
    wide.RoundSignificant(0);
    EXPECT_EQ(Ends(wide), Ends(RealRange(Num("-9.8765432109877"), Num("0.123456789"))));
    EXPECT_EQ(r.Check(), 0);
    RealRange undefined(Num("1"), Num("Undefined"));
    EXPECT_EQ(undefined.Check(), 0);
    EXPECT_EQ(D(undefined.hi), "Undefined");
}

TEST_F(RealRangeTest, StoredFormIsLowThenHigh) {
    const RealRange r(Num("-2.5"), Num("1e-3"));
    const auto written = test::WriteTwoPass([&](DataOutStream& out) { r.WriteTo(out); });
    ASSERT_EQ(written.error, 0);
    const std::vector<std::uint8_t> want = {0x02, 0x50, 0, 0, 0, 0, 0, 0, 0, 0, 0x60, 0x00,
                                            0x01, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0x09, 0x97};
    EXPECT_EQ(written.bytes, want);
    DataInStream in;
    test::ReaderOver(in, written.bytes);
    RealRange back;
    back.ReadFrom(in);
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_EQ(Ends(back), Ends(r));
}

}  // namespace
}  // namespace tl
