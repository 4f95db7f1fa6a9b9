// The Bin Width dialog's start moved down to the smallest value, and the
// widths it refuses: none, negative, or so small that the bins would run
// past one a sheet row.
#include "apps/spreadsheet/chart/chart_bin_width_dialog.h"
#include "chart_fixture.h"
#include "os/dialogs/kit/gui_row_fields.h"

namespace tl::test {
namespace {

using ChartBinWidthTest = ChartTest;

TEST_F(ChartBinWidthTest, TheStartMovesDownByWholeWidthsToTheSmallestValue) {
    const struct {
        const char *start, *width, *minimum;
        double shown;
    } cases[] = {
        {"5", "2", "0.5", -1},  // 5 - ceil(4.5 / 2) x 2
        {"5", "2", "5", 5},     // the first bin holds it already
        {"5", "2", "1", 1},     // exactly two widths below
        {"5", "0", "0.5", 5},   // a tiny width moves nothing
        {"5", "2", "6", 5},     // a start below the data stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dbl(ChartAdjustBinStart(Num(c.start), Num(c.width), Num(c.minimum))), c.shown)
            << c.start << " " << c.width << " " << c.minimum;
}

TEST_F(ChartBinWidthTest, WidthsThatMakeNoBinsOrTooManyAreRefused) {
    const struct {
        const char *start, *width, *maximum;
        bool refused;
    } cases[] = {
        {"0", "1", "100", false},    {"0", "0", "100", true},     {"0", "-2", "100", true},
        {"0", "1E-10", "100", true}, {"0", "0.1", "99.9", false},  // 999 bins: one a row
        {"0", "0.1", "100", true},                                 // 1000
        {"0", "1E-9", "1E99", true},                               // a count past any integer
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChartCheckBinWidth(Num(c.start), Num(c.width), Num(c.maximum)) != 0, c.refused)
            << c.width << " up to " << c.maximum;
}

TEST_F(ChartBinWidthTest, TheDialogShowsTheAdjustedStart) {
    ChartBinWidthDialog dialog(Num("5"), Num("2"), Num("0.5"), Num("9"));
    EXPECT_EQ(Dbl(dialog.Start()), -1);
    EXPECT_EQ(Dbl(dialog.Width()), 2);
}

}  // namespace
}  // namespace tl::test
