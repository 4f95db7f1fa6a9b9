// The slope and phase-plane fields: segment lengths against the decimal
// table, the cache and its key, a break during the computation, and the
// drawn field and direction marks against PBM goldens.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/diffeq/deq_document.h"
#include "deq_fixture.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "support/break_after_host.h"
#include "support/pbm_golden.h"

namespace tl::test {
namespace {

struct LengthCase {
    std::string name;
    int columns = 0, rows = 0;
    std::string x0, x1, y0, y1;
    long double half = 0, span = 0;
};

std::vector<LengthCase> LengthCases() {
    std::vector<LengthCase> out;
    std::ifstream in(TL_TEST_DATA_DIR "/deq_field_lengths.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        LengthCase c;
        words >> c.name >> c.columns >> c.rows >> c.x0 >> c.x1 >> c.y0 >> c.y1 >> c.half >> c.span;
        out.push_back(c);
    }
    return out;
}

class DeqFieldTest : public DeqTest {
public:
    void Grid(DeqDocument& doc, const LengthCase& c) {
        doc.SetXRange(RealRange(V(c.x0), V(c.x1)));
        doc.SetYRange(RealRange(V(c.y0), V(c.y1)));
        doc.SetFieldColumns(c.columns);
        doc.SetFieldRows(c.rows);
        doc.Changed(true);
    }
    // The field of the equation on the default view and grid, drawn in the
    // style, against the golden.
    ::testing::AssertionResult DrawnField(const char* equation, int style, const char* golden) {
        DeqDocument doc;
        doc.SetEquation(0, Parse(equation));
        doc.SetFieldStyle(style);
        PlotCanvas& canvas = Canvas();
        doc.ApplyViewToCanvas(canvas);
        doc.DrawField(canvas);
        if (doc.StopCode() != 0) return ::testing::AssertionFailure() << "stopped " << doc.StopCode();
        return MatchesGolden(Raster(), golden, "diffeq");
    }
    // Length of the drawn segment of sample (c, r); -1 when it is skipped.
    long double SegmentLength(const DeqDocument& doc, int c, int r) {
        BcdPoint from, to;
        if (!doc.FieldSegment(c, r, from, to)) return -1;
        const long double dx = D(to.x - from.x), dy = D(to.y - from.y);
        return std::sqrt(dx * dx + dy * dy);
    }
};

TEST_F(DeqFieldTest, ZeroSlopeSegmentsAreHorizontalAndOfTheTableLength) {
    const auto cases = LengthCases();
    ASSERT_EQ(cases.size(), 4u);
    for (const LengthCase& c : cases) {
        DeqDocument doc;
        doc.SetEquation(0, Parse("0"));
        Grid(doc, c);
        ASSERT_TRUE(doc.ComputeField(Canvas())) << c.name;
        for (int col = 0; col < c.columns; ++col) {
            for (int row = 0; row < c.rows; ++row) {
                BcdPoint from, to;
                ASSERT_TRUE(doc.FieldSegment(col, row, from, to)) << c.name;
                EXPECT_TRUE(from.y == to.y) << c.name;
                EXPECT_NEAR(static_cast<double>(D(to.x - from.x)), static_cast<double>(2 * c.half),
                            static_cast<double>(c.half) * 1e-11)
                    << c.name << " " << col << "," << row;
            }
        }
    }
}

TEST_F(DeqFieldTest, OneCellDrawsOneSegmentAtTheCentre) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("x-y"));
    doc.SetFieldColumns(1);
    doc.SetFieldRows(1);
    ASSERT_TRUE(doc.ComputeField(Canvas()));
    BcdPoint from, to;
    ASSERT_TRUE(doc.FieldSegment(0, 0, from, to));
    EXPECT_EQ(D(from.x + to.x), 0.0L);
    EXPECT_EQ(D(from.y + to.y), 0.0L);
    EXPECT_FALSE(doc.FieldSegment(1, 0, from, to));
}

TEST_F(DeqFieldTest, ScaledPhasePlaneLongestVectorSpansOnePointTwoCells) {
    const auto cases = LengthCases();
    for (const LengthCase& c : cases) {
        // A lone sample at the origin has no vector to scale by.
        if (c.columns * c.rows == 1) continue;
        // The ends are rounded to the reals' digits at the size of the range.
        const double tolerance = static_cast<double>(c.span) * 1e-11 +
                                 1e-12 * (std::fabs(std::stod(c.x0)) + std::fabs(std::stod(c.x1)) +
                                          std::fabs(std::stod(c.y0)) + std::fabs(std::stod(c.y1)));
        DeqDocument doc;
        doc.SetEquationType(2);
        doc.SetEquation(0, Parse("x"));
        doc.SetEquation(1, Parse("y"));
        doc.SetUnitVectors(0);
        Grid(doc, c);
        ASSERT_EQ(doc.CurrentFieldMode(), DeqDocument::FieldMode::kPhaseScaled);
        ASSERT_TRUE(doc.ComputeField(Canvas())) << c.name;
        long double longest = 0;
        for (int col = 0; col < c.columns; ++col)
            for (int row = 0; row < c.rows; ++row) longest = std::max(longest, SegmentLength(doc, col, row));
        EXPECT_NEAR(static_cast<double>(longest), static_cast<double>(c.span), tolerance)
            << c.name;
        // A corner of a range symmetric about 0 holds it.
        if (c.x0[0] == '-' && c.y0[0] == '-') {
            EXPECT_NEAR(static_cast<double>(SegmentLength(doc, 0, 0)), static_cast<double>(c.span), tolerance)
                << c.name;
        }
    }
}

TEST_F(DeqFieldTest, CacheIsKeyedByGridAndCanvas) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("x"));
    PlotCanvas& canvas = Canvas();
    doc.ApplyViewToCanvas(canvas);
    ASSERT_TRUE(doc.ComputeField(canvas));
    EXPECT_TRUE(doc.FieldCacheValid(canvas));
    // Only the y range changes: the canvas's scale does, so the field is
    // computed again.
    doc.SetYRange(RealRange(V("-1"), V("1")));
    doc.ApplyViewToCanvas(canvas);
    EXPECT_FALSE(doc.FieldCacheValid(canvas));
    EXPECT_TRUE(doc.FieldCacheValid(canvas));
    doc.SetFieldRows(3);
    EXPECT_EQ(doc.FieldCacheSize(), 0);
    EXPECT_FALSE(doc.FieldCacheValid(canvas));
}

TEST_F(DeqFieldTest, BreakLeavesEverySampleUndefinedUntilAChange) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("x"));
    PlotCanvas& canvas = Canvas();
    BreakAfterHost breaking(20);
    HostSetCurrent(&breaking);
    EXPECT_TRUE(doc.ComputeField(canvas));
    HostSetCurrent(&host);
    EXPECT_EQ(doc.StopCode(), kDeqStopBreak);
    EXPECT_EQ(doc.FieldCacheSize(), 144);
    BcdPoint from, to;
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 12; ++r) EXPECT_FALSE(doc.FieldSegment(c, r, from, to)) << c << "," << r;
    // Unchanged: the cache stands, still without a segment.
    EXPECT_TRUE(doc.ComputeField(canvas));
    EXPECT_FALSE(doc.FieldSegment(0, 0, from, to));
    doc.Changed(true);
    EXPECT_TRUE(doc.ComputeField(canvas));
    EXPECT_TRUE(doc.FieldSegment(0, 0, from, to));
}

TEST_F(DeqFieldTest, EvaluationErrorsOfAPlotMakeAComponentUndefined) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("1/x"));
    BcdValue u, v;
    doc.EvaluateFieldVector(V("0"), V("1"), u, v);
    EXPECT_TRUE(DeqIsNonFinite(u));
    EXPECT_EQ(doc.StopCode(), 0);
    doc.EvaluateFieldVector(V("2"), V("1"), u, v);
    EXPECT_EQ(D(u), 0.5L);
}

TEST_F(DeqFieldTest, SnappingMovesToTheNearestSample) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("y"));
    PlotCanvas& canvas = Canvas();
    BcdPoint p(V("0.1"), V("0.2"));
    BcdValue u, v;
    EXPECT_FALSE(doc.SnapToFieldSample(canvas, p, u, v));
    ASSERT_TRUE(doc.ComputeField(canvas));
    ASSERT_TRUE(doc.SnapToFieldSample(canvas, p, u, v));
    // Cells of 15.4 / 12 and 7.6 / 12: the sample right of the middle.
    EXPECT_NEAR(static_cast<double>(D(p.x)), 15.4 / 24, 1e-11);
    EXPECT_NEAR(static_cast<double>(D(p.y)), 7.6 / 24, 1e-11);
    EXPECT_NEAR(static_cast<double>(D(u)), 7.6 / 24, 1e-11);
}

// Each golden on a screen of its own.
TEST_F(DeqFieldTest, SlopeFieldOfXMinusYWithArrowsMatchesItsGolden) {
    EXPECT_TRUE(DrawnField("x-y", 1, "deq_field_x_minus_y_12x12_default_arrows"));
}

TEST_F(DeqFieldTest, ZeroSlopeFieldOfLinesMatchesItsGolden) {
    EXPECT_TRUE(DrawnField("0", 0, "deq_field_zero_12x12_default_lines"));
}

TEST_F(DeqFieldTest, DirectionMarksMatchTheirGolden) {
    PlotCanvas& canvas = Canvas();
    GuiScreen* s = GuiGetScreen();
    s->BeginDraw(canvas.Target());
    for (int sector = 0; sector <= 8; ++sector) {
        const auto x = static_cast<std::int16_t>(10 + 16 * sector);
        DeqDrawDirectionMark(canvas, sector * 45, GuiPoint{x, 60}, true);
        DeqDrawDirectionMark(canvas, sector * 45, GuiPoint{x, 80}, false);
    }
    // Outside the nine sectors nothing is drawn.
    DeqDrawDirectionMark(canvas, 400, GuiPoint{80, 120}, false);
    s->EndDraw();
    EXPECT_TRUE(MatchesGolden(Raster(), "deq_direction_marks_small_and_large", "diffeq"));
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

TEST_F(DeqFieldTest, FieldWithTwoSolutionsMatchesItsGolden) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("x-y"));
    doc.AddInitialCondition(V("0"), V("1"));
    doc.AddInitialCondition(V("-4"), V("-2"));
    PlotCanvas& canvas = Canvas();
    doc.ApplyViewToCanvas(canvas);
    doc.AttachCanvas(&canvas);
    doc.Draw(canvas);
    EXPECT_FALSE(doc.SolutionsDirty());
    EXPECT_GT(doc.CurvePointCount(0), 2);
    EXPECT_GT(doc.CurvePointCount(1), 2);
    EXPECT_TRUE(MatchesGolden(Raster(), "deq_field_x_minus_y_12x12_arrows_two_solutions", "diffeq"));
    // Drawn again from the stored curves and the cache: the same picture.
    doc.Draw(canvas);
    EXPECT_TRUE(MatchesGolden(Raster(), "deq_field_x_minus_y_12x12_arrows_two_solutions", "diffeq"));
}

TEST_F(DeqFieldTest, ShortStoredCurvesDrawNothing) {
    DeqDocument doc;
    PlotCanvas& canvas = Canvas();
    const PbmImage before = PbmFromRaster(Raster());
    DeqCurvePoints curve;
    curve.X.Grow(2);
    curve.Y.Grow(2);
    curve.Append(V("-5"), V("-5"));
    curve.Append(V("5"), V("5"));
    doc.DrawStoredCurve(canvas, curve);
    EXPECT_EQ(PbmFromRaster(Raster()), before);
    curve.X.Grow(1);
    curve.Y.Grow(1);
    curve.Append(V("5"), V("-5"));
    doc.DrawStoredCurve(canvas, curve);
    EXPECT_NE(PbmFromRaster(Raster()), before);
}

TEST_F(DeqFieldTest, ABreakInTheFieldDrawsNoSolution) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("x-y"));
    doc.AddInitialCondition(V("0"), V("1"));
    PlotCanvas& canvas = Canvas();
    BreakAfterHost breaking(10);
    HostSetCurrent(&breaking);
    doc.Draw(canvas);
    HostSetCurrent(&host);
    EXPECT_EQ(doc.CurvePointCount(0), 0);
    EXPECT_EQ(doc.StopCode(), 0);  // reported and cleared
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

TEST_F(DeqFieldTest, InitialMarksAreDotsAndPickedOnesRings) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("x-y"));
    doc.AddInitialCondition(V("0"), V("0"));
    doc.AddInitialCondition(V("5"), V("5"));
    doc.GetInitialCondition(1)->SetState(DeqPick::kPointPicked);
    PlotCanvas& canvas = Canvas();
    doc.DrawInitialMarks(canvas);
    const PbmImage image = PbmFromRaster(Raster());
    const GuiPoint dot = canvas.WorldToPixel(BcdPoint(V("0"), V("0")));
    const GuiPoint ring = canvas.WorldToPixel(BcdPoint(V("5"), V("5")));
    EXPECT_EQ(image.Pixel(dot.x, dot.y), 1);
    EXPECT_EQ(image.Pixel(ring.x, ring.y), 0);
    EXPECT_EQ(image.Pixel(ring.x + 3, ring.y), 1);
}

}  // namespace
}  // namespace tl::test
