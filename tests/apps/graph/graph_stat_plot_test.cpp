// Statistical graph items and their figures: the data the statistics hook
// hands over, the items made from it and their points, box plots with and
// without outliers, histogram bars, and the points of sequence items read
// from the table result.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "apps/graph/shared/controller/grf_item.h"
#include "base/mcs_list.h"
#include "graph_layer_fixture.h"
#include "numbers/os_real_bytes.h"
#include "support/break_after_host.h"

namespace tl {
namespace {

class GraphStatPlotTest : public GraphLayerFixture {
protected:
    void SetUp() override { Build(true); }

    // A box plot over the default view (column 78 + 10x) on window row 30,
    // layer row 80.
    static std::unique_ptr<GraphItem> Box(int type, std::vector<const char*> values, int low,
                                          int high, std::array<const char*, 5> summary) {
        auto data = std::make_unique<StatPlotData>();
        data->Type = type;
        for (const char* v : values) data->X.push_back(Real(v));
        data->XCount = low;
        data->YCount = high;
        for (std::size_t i = 0; i < 5; ++i) data->Summary[i] = Real(summary[i]);
        auto item = std::make_unique<GraphItem>(std::move(data));
        item->Aux1 = 30;
        return item;
    }
    // The figure of five columns: ticks of 2 rows, box sides of 4.
    static Pixels Figure(int first, int q1, int median, int q3, int last, int from = 0) {
        Pixels p;
        for (int c : {first, last})
            if (c >= 1 && c <= 155) p.merge(Column(c, 78, 82));
        for (int c : {q1, median, q3})
            if (c >= 1 && c <= 155) p.merge(Column(c, 76, 84));
        p.merge(Row(80, std::max(first, 1), q1));
        p.merge(Row(80, q3, std::min(last, 155)));
        p.merge(Row(76, std::max(q1, from), q3));
        p.merge(Row(84, std::max(q1, from), q3));
        return p;
    }
};

TEST_F(GraphStatPlotTest, TheHookAnswersNoStatisticsGraphsUntilFilled) {
    // The default, before the statistics application fills it.
    GrfGlobals().stats = GrfStatServices{};
    std::array<StatPlotData, 10> records;
    records[3].Type = 5;
    int error = 7;
    ASSERT_TRUE(GrfGlobals().stats.loadGraphColumns(records, false, error, false));
    EXPECT_EQ(error, 0);
    for (const StatPlotData& r : records) EXPECT_EQ(r.Type, 0);
    // An unused record makes an empty item, nothing to draw.
    GraphItem none(std::make_unique<StatPlotData>(records[0]));
    EXPECT_EQ(none.Kind, 0);
    EXPECT_EQ(none.Flags, 0u);
    EXPECT_EQ(none.StatData, nullptr);
}

TEST_F(GraphStatPlotTest, StatisticsItemsKeepTheirDataOrDrawTheirFormula) {
    struct Case {
        int type;
        std::uint32_t flags2;
        int readout;
        int count;
    } const cases[] = {
        {1, 0, 1, 3}, {2, 2, 1, 3}, {4, 0, 17, 3}, {8, 2, 17, 3}, {5, 0, 18, 5}, {6, 0, 19, 7},
    };
    for (const Case& c : cases) {
        auto data = std::make_unique<StatPlotData>();
        data->Type = c.type;
        data->Name = "list1";
        data->Marker = 2;
        data->X = {Real("-1"), Real("0"), Real("1")};
        data->Y = {Real("4"), Real("5"), Real("6")};
        data->XCount = 1;
        data->YCount = 1;
        GraphItem item(std::move(data));
        EXPECT_EQ(item.Kind, GrfItemKind::kStatistics) << c.type;
        EXPECT_EQ(item.Flags, 0x10900u) << c.type;
        EXPECT_EQ(item.Flags2, c.flags2) << c.type;
        EXPECT_EQ(item.ReadoutClass, c.readout) << c.type;
        EXPECT_EQ(item.GraphCount, c.count) << c.type;
        EXPECT_EQ(item.Aux2, c.type);
        EXPECT_EQ(item.Aux3, "list1");
        EXPECT_EQ(item.Marker, 2);
        ASSERT_NE(item.StatData, nullptr);
    }
    // A type that draws a formula becomes a function of x by its list name.
    auto fit = std::make_unique<StatPlotData>();
    fit->Type = 10;
    fit->Name = "list2";
    fit->Formula = "2*x+1";
    fit->X = {Real("1")};
    GraphItem line(std::move(fit));
    EXPECT_EQ(line.Kind, GrfItemKind::kStatisticsByName);
    EXPECT_EQ(line.Flags, 0x108u);
    EXPECT_EQ(line.ReadoutClass, 1);
    EXPECT_EQ(line.StatData, nullptr);
    EXPECT_EQ(line.Aux3, "list2");
    BcdReal y{};
    ASSERT_EQ(line.EvalAt(y, Real("3"), 0), 0);
    EXPECT_EQ(Text(y), "7");
    // Types beyond 19 leave the item empty.
    auto odd = std::make_unique<StatPlotData>();
    odd->Type = 20;
    EXPECT_EQ(GraphItem(std::move(odd)).Kind, 0);
}

TEST_F(GraphStatPlotTest, PointsOfStatisticsItemsArePublishedByType) {
    auto read = [](std::uint16_t code) {
        BcdReal r{};
        GrfReadCodeNumber(code, &r);
        return Text(r);
    };
    auto scatter = std::make_unique<StatPlotData>();
    scatter->Type = 1;
    scatter->X = {Real("1"), Real("2")};
    scatter->Y = {Real("10"), Real("20")};
    GraphItem points(std::move(scatter));
    BcdReal x{}, y{};
    ASSERT_EQ(points.GetPoint(2, x, y, 0), 0);
    EXPECT_EQ(Text(x) + "," + Text(y), "2,20");
    EXPECT_EQ(read(GrfSysVar::kXc) + "," + read(GrfSysVar::kYc), "2,20");
    // A distribution's y goes to "Fvaluec", not "yc".
    auto curve = std::make_unique<StatPlotData>();
    curve->Type = 4;
    curve->X = {Real("3")};
    curve->Y = {Real("0.5")};
    GraphItem distribution(std::move(curve));
    ASSERT_EQ(distribution.GetPoint(1, x, y, 0), 0);
    EXPECT_EQ(read(GrfSysVar::kFValuec), "0.5");
    EXPECT_EQ(read(GrfSysVar::kYc), "20");
    // The modified box plot: low outliers, the five values, high outliers.
    auto box = Box(6, {"-7", "-4", "-2", "0", "2", "4", "7"}, 1, 1, {"-7", "-2", "0", "2", "7"});
    std::vector<std::string> order;
    for (int n = 1; n <= box->GraphCount; ++n) {
        box->GetPoint(n, x, y, 0);
        order.push_back(Text(x));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"-7", "-7", "-2", "0", "2", "7", "7"}));
    EXPECT_EQ(read(GrfSysVar::kXc), "7");
}

TEST_F(GraphStatPlotTest, BoxPlotsDrawWhiskersAndBoxClippedToTheArea) {
    GraphController& c = Prepared(0);
    auto box = Box(5, {}, 0, 0, {"-5", "-2", "0", "2", "5"});
    ASSERT_EQ(c.DrawBoxPlot(*box), 0);
    EXPECT_EQ(Graph(), Figure(28, 58, 78, 98, 128));
    EXPECT_EQ(c.PointBuf[3].Column, 78);
    EXPECT_EQ(c.PointBuf[5].Row, 80);

    // The median left of the view and Q3 inside: the box edges from the
    // left edge of the area to Q3.
    Clear();
    auto left = Box(5, {}, 0, 0, {"-12", "-10", "-9", "2", "5"});
    ASSERT_EQ(c.DrawBoxPlot(*left), 0);
    Pixels want = Column(98, 76, 84);
    want.merge(Column(128, 78, 82));
    want.merge(Row(80, 98, 128));
    want.merge(Row(76, 1, 98));
    want.merge(Row(84, 1, 98));
    EXPECT_EQ(Graph(), want);

    // The small box: ticks of one row and box sides of two.
    Clear();
    box->Flags2 |= 0x8;
    ASSERT_EQ(c.DrawBoxPlot(*box), 0);
    EXPECT_TRUE(Graph().count({28, 79}));
    EXPECT_FALSE(Graph().count({28, 78}));
    EXPECT_TRUE(Graph().count({58, 78}));
    EXPECT_FALSE(Graph().count({58, 77}));
}

TEST_F(GraphStatPlotTest, ModifiedBoxPlotsMarkTheirOutliersBeyondTheWhiskers) {
    GraphController& c = Prepared(0);
    auto plain = Box(5, {}, 0, 0, {"-5", "-2", "0", "2", "5"});
    ASSERT_EQ(c.DrawBoxPlot(*plain), 0);
    const Pixels boxPlot = Graph();
    // No outliers: the same figure.
    Clear();
    auto same = Box(6, {"-5", "-2", "0", "2", "5"}, 0, 0, {"-5", "-2", "0", "2", "5"});
    ASSERT_EQ(c.DrawBoxPlot(*same), 0);
    EXPECT_EQ(Graph(), boxPlot);

    // -7 and 7 are outliers (columns 8 and 148, small squares); the
    // whiskers end at -4 and 4.
    Clear();
    auto outliers =
        Box(6, {"-7", "-4", "-2", "0", "2", "4", "7"}, 1, 1, {"-7", "-2", "0", "2", "7"});
    ASSERT_EQ(c.DrawBoxPlot(*outliers), 0);
    Pixels want = Figure(38, 58, 78, 98, 118);
    for (int centre : {8, 148})
        for (auto [dx, dy] : std::initializer_list<std::pair<int, int>>{
                 {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}})
            want.insert({centre + dx, 80 + dy});
    EXPECT_EQ(Graph(), want);
}

TEST_F(GraphStatPlotTest, ABreakLeavesTheBoxPlotPartlyDrawn) {
    GraphController& c = Prepared(0);
    auto box = Box(5, {}, 0, 0, {"-5", "-2", "0", "2", "5"});
    test::BreakAfterHost host(2);
    HostSetCurrent(&host);
    EXPECT_EQ(c.DrawBoxPlot(*box), 1);
    HostResetCurrent();
    EXPECT_TRUE(Graph().count({28, 80}));   // the first tick and whisker
    EXPECT_TRUE(Graph().count({58, 84}));   // Q1
    EXPECT_FALSE(Graph().count({78, 84}));  // not the median
    EXPECT_FALSE(Graph().count({128, 80}));
}

TEST_F(GraphStatPlotTest, HistogramBarsReachDownToTheAxisAndPastTheEdges) {
    GraphController& c = Prepared(0);
    // From column 40 to 50, the top above the view: the sides from the top
    // row to the axis (row 88), the top itself outside the area.
    c.DrawBar(40, 0, GrfOutCode::kAbove, 50, 0);
    Pixels want = Column(40, 0, 88);
    want.merge(Column(50, 0, 88));
    want.merge(Row(88, 40, 50));
    EXPECT_EQ(Graph(), want);
    // A left side beyond the area: only the top, the bottom and the right.
    Clear();
    c.DrawBar(-30, 60, GrfOutCode::kLeft, 20, 0);
    Pixels open = Row(60, 1, 20);
    open.merge(Row(88, 1, 20));
    open.merge(Column(20, 60, 88));
    EXPECT_EQ(Graph(), open);
    // Not a number: nothing.
    Clear();
    c.DrawBar(40, 60, GrfOutCode::kYNotNumber, 50, 0);
    EXPECT_TRUE(Graph().empty());
}

class GraphSequencePointTest : public GraphFixture {
protected:
    // "FResult" in "system": rows of reals.
    static void Table(const std::vector<std::vector<const char*>>& rows) {
        char folder[9] = "system";
        char name[9] = "\xE4\x2F";
        const int columns = int(rows[0].size());
        ASSERT_EQ(OsCreateMatrix(folder, name, kOsRealBytes, int(rows.size()), columns,
                                 kMcsKindReal),
                  0);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int col = 0; col < columns; ++col) {
                std::uint8_t bytes[kOsRealBytes];
                OsRealToBytes(Real(rows[r][std::size_t(col)]), bytes);
                ASSERT_EQ(OsSetMatrixElement("system", "\xE4\x2F", kOsRealBytes, int(r), col,
                                             kMcsKindReal, bytes),
                          0);
            }
    }
};

TEST_F(GraphSequencePointTest, TablePointsComeFromTheColumnsOfTheirGraph) {
    // x, y1, y2 (two graphs of a list), three rows.
    Table({{"1", "10", "100"}, {"2", "20", "200"}, {"3", "30", "300"}});
    GraphItem f(GraphItem::SequenceTag{}, 0x108, "x", nullptr, 1, 0, 20);
    EXPECT_EQ(f.GraphCount, 3);
    EXPECT_EQ(f.Flags, 0x908u);
    EXPECT_EQ(f.Kind, 1);
    EXPECT_EQ(f.Marker, 5);
    BcdReal x{}, y{};
    ASSERT_EQ(f.GetPoint(2, x, y, 1), 0);
    EXPECT_EQ(Text(x) + "," + Text(y), "2,200");
    // A function of y reads them the other way round.
    GraphItem g(GraphItem::SequenceTag{}, 0x208, "y", nullptr, 1, 0, 20);
    ASSERT_EQ(g.GetPoint(3, x, y, 0), 0);
    EXPECT_EQ(Text(x) + "," + Text(y), "30,3");
    // Parametric: columns 2i + 2 and 2i + 3.
    GraphItem p(GraphItem::SequenceTag{}, 0x409, "t", "t", 0, 0, 21);
    EXPECT_EQ(p.Kind, 7);
    EXPECT_EQ(p.ReadoutClass, 3);
    ASSERT_EQ(p.GetPoint(1, x, y, 0), 0);
    EXPECT_EQ(Text(x) + "," + Text(y), "10,100");
    // Polar: theta from column 1, r from i + 2.
    SetAngle(0);  // degrees
    Table({{"90", "2"}});
    GraphItem r(GraphItem::SequenceTag{}, 0x40A, "1", nullptr, 1, 0, 20);
    ASSERT_EQ(r.GetPoint(1, x, y, 0), 0);
    EXPECT_EQ(Text(y), "2");
    // A row beyond the table is missing.
    EXPECT_EQ(f.GetPoint(9, x, y, 0), 4);
    // With the derivative column the value of graph 1 is in column 4.
    OsSetSetupFlag(22, 1);
    Table({{"1", "10", "11", "100", "101"}});
    GraphItem d(GraphItem::SequenceTag{}, 0x108, "x", nullptr, 1, 0, 20);
    ASSERT_EQ(d.GetPoint(1, x, y, 1), 0);
    EXPECT_EQ(Text(y), "100");
}

}  // namespace
}  // namespace tl
