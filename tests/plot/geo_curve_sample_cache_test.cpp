// The curve sample cache: packing of pixel points, pieces and the segment
// reader across block borders, the limit of ten blocks, reuse after an
// invalidation and a trim, and drawing, hit testing and marking from it.
#include <vector>

#include "plot/views/geo_curve_sample_cache.h"
#include "plot_screen_fixture.h"

namespace tl {
namespace {

std::vector<GuiSegment> Segments(GeoCurveSampleCache& cache) {
    std::vector<GuiSegment> out;
    cache.RewindReader();
    GuiSegment s;
    while (cache.NextSegment(s)) out.push_back(s);
    return out;
}

GuiSegment Seg(int x0, int y0, int x1, int y1) {
    GuiSegment s;
    s.x0 = static_cast<std::int16_t>(x0);
    s.y0 = static_cast<std::int16_t>(y0);
    s.x1 = static_cast<std::int16_t>(x1);
    s.y1 = static_cast<std::int16_t>(y1);
    return s;
}

GuiPoint P(int x, int y) {
    return GuiPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

// n points on a zigzag as one piece.
void FillPiece(GeoCurveSampleCache& cache, int n) {
    for (int i = 1; i < n; ++i) cache.MoveLineTo(P(i - 1, (i - 1) % 7), P(i, i % 7));
}

TEST(GeoCurveSampleCacheTest, PointsPackIntoFifteenBitFieldsAndComeBackSigned) {
    struct Case {
        int x, y, start;
        std::uint32_t word;
    };
    for (const Case& c : {Case{-1, 0, 0, 0x7FFFu}, Case{0, -1, 1, 0x7FFFu << 15 | 1u << 30},
                          Case{16383, -16384, 0, 0x3FFFu | 0x4000u << 15},
                          Case{5, 7, 1, 5u | 7u << 15 | 1u << 30}}) {
        const std::uint32_t w = GeoCurveSampleCache::Pack(P(c.x, c.y), c.start);
        EXPECT_EQ(w, c.word) << c.x << "," << c.y;
        EXPECT_EQ(GeoCurveSampleCache::Unpack(w), P(c.x, c.y));
        EXPECT_EQ(GeoCurveSampleCache::IsStart(w), c.start != 0);
    }
}

TEST(GeoCurveSampleCacheTest, ConnectedPiecesShareTheirPointAndSeparateOnesNeverJoin) {
    GeoCurveSampleCache cache;
    EXPECT_EQ(cache.Dirty(), 1u);
    EXPECT_EQ(cache.MoveLineTo(P(1, 1), P(2, 3)), 1);
    EXPECT_EQ(cache.MoveLineTo(P(2, 3), P(4, 4)), 1);
    EXPECT_EQ(cache.Dirty(), 0u);
    EXPECT_EQ(cache.PointCount(), 3);
    EXPECT_TRUE(GeoCurveSampleCache::IsStart(cache.WordAt(0, 0)));
    EXPECT_FALSE(GeoCurveSampleCache::IsStart(cache.WordAt(0, 2)));
    EXPECT_EQ(Segments(cache), (std::vector<GuiSegment>{Seg(1, 1, 2, 3), Seg(2, 3, 4, 4)}));

    EXPECT_EQ(cache.MoveLineTo(P(9, 9), P(10, 12)), 1);
    EXPECT_EQ(cache.PointCount(), 5);
    EXPECT_EQ(Segments(cache),
              (std::vector<GuiSegment>{Seg(1, 1, 2, 3), Seg(2, 3, 4, 4), Seg(9, 9, 10, 12)}));
    // A lone start point at the end gives no segment.
    cache.AppendPoint(P(50, 50), 1);
    EXPECT_EQ(Segments(cache).size(), 3u);
}

TEST(GeoCurveSampleCacheTest, TheReaderCrossesABlockBorderWithoutLosingTheSegment) {
    GeoCurveSampleCache cache;
    FillPiece(cache, 257);
    EXPECT_EQ(cache.BufferCount(), 2);
    EXPECT_EQ(cache.WriteBuffer(), 1);
    EXPECT_EQ(cache.WriteSlot(), 0);
    EXPECT_EQ(GeoCurveSampleCache::Unpack(cache.WordAt(1, 0)), P(256, 256 % 7));
    const auto segments = Segments(cache);
    ASSERT_EQ(segments.size(), 256u);
    EXPECT_EQ(segments[255], Seg(255, 255 % 7, 256, 256 % 7));
}

TEST(GeoCurveSampleCacheTest, TenFullBlocksRefuseTheNextPointAndKeepWhatTheyHold) {
    GeoCurveSampleCache cache;
    FillPiece(cache, 2560);
    ASSERT_EQ(cache.PointCount(), 2560);
    EXPECT_EQ(cache.BufferCount(), 10);
    EXPECT_EQ(cache.AddBuffer(), -1);
    EXPECT_EQ(cache.AppendPoint(P(1, 1), 0), 0);
    EXPECT_EQ(cache.MoveLineTo(P(3, 3), P(4, 4)), 0);
    EXPECT_EQ(cache.PointCount(), 2560);
    EXPECT_EQ(cache.WriteBuffer(), 9);
    EXPECT_EQ(cache.WriteSlot(), 255);
    EXPECT_EQ(Segments(cache).size(), 2559u);
}

TEST(GeoCurveSampleCacheTest, InvalidationKeepsTheBlocksAndTrimGivesBackUnusedSpace) {
    GeoCurveSampleCache cache;
    FillPiece(cache, 600);
    ASSERT_EQ(cache.BufferCount(), 3);
    cache.Invalidate();
    EXPECT_EQ(cache.Dirty(), 1u);
    EXPECT_EQ(cache.BufferCount(), 3);
    EXPECT_TRUE(Segments(cache).empty());

    FillPiece(cache, 300);
    EXPECT_EQ(cache.BufferCount(), 3);
    cache.Trim();
    EXPECT_EQ(cache.BufferCount(), 2);
    EXPECT_EQ(cache.BufferCapacity(1), 44);
    EXPECT_EQ(Segments(cache).size(), 299u);

    // Refilled: the trimmed blocks first at their size, new full ones behind.
    cache.Invalidate();
    FillPiece(cache, 400);
    EXPECT_EQ(cache.BufferCount(), 3);
    EXPECT_EQ(cache.BufferCapacity(2), 256);
    EXPECT_EQ(GeoCurveSampleCache::Unpack(cache.WordAt(2, 0)), P(300, 300 % 7));
    EXPECT_EQ(Segments(cache).size(), 399u);

    cache.Clear();
    EXPECT_EQ(cache.BufferCount(), 0);
    EXPECT_TRUE(Segments(cache).empty());
}

class GeoCurveSampleCacheScreenTest : public test::PlotScreenTest {
protected:
    GeoCurveSampleCacheScreenTest()
        : host(MakeHost(GuiRect(0, 0, 159, 239))),
          canvas(host,
                 ViewBox(BcdValue(), BcdValue(), BcdValue::BcdValFromInt(159),
                         BcdValue::BcdValFromInt(239)),
                 0) {}

    // A horizontal polyline of n segments of 10 pixels on the row from x 10.
    void Polyline(int n, int row) {
        for (int i = 0; i < n; ++i) cache.MoveLineTo(P(10 + 10 * i, row), P(20 + 10 * i, row));
    }
    // The top-left corner of a mark at the segment's midpoint.
    bool MarkedAt(int segment, int row) const {
        return GuiRasterGetPixel(Raster(), 15 + 10 * segment - 3, row - 3) != 0;
    }

    test::PlotHostWindow* host;
    PlotCanvas canvas;
    GeoCurveSampleCache cache;
};

TEST_F(GeoCurveSampleCacheScreenTest, MarksGoOnEveryFewSegmentsOrOnAllOfAFewOnes) {
    Polyline(8, 100);
    DrawOnScreen([&] { cache.DrawMarks(canvas, 1); });
    for (int i = 0; i < 8; ++i) EXPECT_EQ(MarkedAt(i, 100), i == 2 || i == 5) << i;

    cache.Invalidate();
    Polyline(3, 200);
    cache.DrawMarks(canvas, 0);
    // Square outlines 7 pixels a side about the midpoints 15, 25 and 35.
    EXPECT_EQ(test::RowRuns(Raster(), 197),
              (std::vector<std::pair<int, int>>{{12, 18}, {22, 28}, {32, 38}}));
}

TEST_F(GeoCurveSampleCacheScreenTest, DrawAndHitTestReadTheSegmentsOnly) {
    cache.MoveLineTo(P(10, 10), P(50, 10));
    cache.MoveLineTo(P(10, 60), P(50, 60));
    DrawOnScreen([&] { cache.Draw(canvas); });
    EXPECT_EQ(test::RowRuns(Raster(), 10), (std::vector<std::pair<int, int>>{{10, 50}}));
    EXPECT_EQ(test::RowRuns(Raster(), 60), (std::vector<std::pair<int, int>>{{10, 50}}));
    // Nothing joins (50, 10) to (10, 60).
    EXPECT_EQ(test::CountSet(Raster()), 82);
    EXPECT_EQ(cache.HitTest(GuiRect(20, 5, 25, 15)), 1);
    EXPECT_EQ(cache.HitTest(GuiRect(20, 55, 25, 65)), 1);
    EXPECT_EQ(cache.HitTest(GuiRect(20, 30, 25, 40)), 0);
    EXPECT_EQ(cache.HitTest(GuiRect(55, 5, 60, 65)), 0);
}

}  // namespace
}  // namespace tl
