// The box-plot summary against a table made with Python's statistics module,
// the box-plot data built on it, and the ordered index map.
#include <fstream>
#include <sstream>

#include "apps/spreadsheet/chart/box_summary.h"
#include "apps/spreadsheet/chart/chart_adapters.h"
#include "base/setup_flags.h"
#include "chart_fixture.h"

namespace tl::test {
namespace {

using ChartBoxTest = ChartTest;

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

TEST_F(ChartBoxTest, SummariesMatchTheGeneratedTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/chart_box_cases.txt");
    ASSERT_TRUE(in) << "chart_box_cases.txt";
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        const std::size_t a = line.find(';');
        const std::size_t b = line.find(';', a + 1);
        const int rule = std::stoi(line.substr(0, a));
        const std::vector<std::string> values = Words(line.substr(a + 1, b - a - 1));
        const std::vector<std::string> want = Words(line.substr(b + 1));
        ASSERT_EQ(want.size(), 11u);
        std::vector<const char*> texts;
        for (const std::string& v : values) texts.push_back(v.c_str());
        const ChartDataRef data = MakeTable({texts});
        OsSetSetupFlag(34, rule);
        BoxSummary box;
        box.Build(*data.Data(), 0);
        const BcdValue got[] = {box.median, box.q1, box.q3, box.lowerInner, box.upperInner,
                                box.lowerOuter, box.upperOuter, box.lowWhisker, box.highWhisker};
        for (int i = 0; i < 9; ++i) {
            const double w = std::stod(want[static_cast<std::size_t>(i)]);
            EXPECT_NEAR(Dbl(got[i]), w, 1e-9 * (1 + std::fabs(w))) << line << " field " << i;
        }
        EXPECT_EQ(box.lowOutliers, std::stoi(want[9])) << line;
        EXPECT_EQ(box.highOutliers, std::stoi(want[10])) << line;
        EXPECT_EQ(box.count, static_cast<int>(values.size()));
        for (int i = 1; i < box.count; ++i) EXPECT_FALSE(BcdValGreater(box.values[i - 1], box.values[i]));
        ++cases;
    }
    EXPECT_GE(cases, 9);
}

TEST_F(ChartBoxTest, OutliersComeLowFirstAndFarOnesAreMarked) {
    OsSetSetupFlag(34, 0);
    const ChartDataRef inner = MakeTable({{"-50", "1", "2", "3", "4", "5", "6", "200", "8.5"}});
    auto* box = new BoxPlotData(inner);
    ChartDataRef data(box);
    const BoxSummary& s = box->Summary(0);
    ASSERT_EQ(s.lowOutliers, 1);
    ASSERT_EQ(s.highOutliers, 1);
    EXPECT_DOUBLE_EQ(Dbl(box->OutlierValue(0, 0)), -50.0);
    EXPECT_DOUBLE_EQ(Dbl(box->OutlierValue(1, 0)), 200.0);
    EXPECT_TRUE(box->IsFarOutlier(1, 0));
    EXPECT_EQ(data->PointCountOf(0), 7);
    EXPECT_EQ(data->PointName(2), "Median");
    EXPECT_EQ(data->PointName(6), "Outlier");
    // Whiskers with outliers shown; the extremes without.
    EXPECT_DOUBLE_EQ(Dbl(data->Value(0, 0)), 1.0);
    EXPECT_DOUBLE_EQ(Dbl(data->Value(6, 0)), 200.0);
    box->SetShowOutliers(false);
    EXPECT_DOUBLE_EQ(Dbl(data->Value(4, 0)), 200.0);
    EXPECT_DOUBLE_EQ(Dbl(data->SeriesMin(0)), -50.0);
}

TEST_F(ChartBoxTest, ASeriesWithoutValuesHasNoValueAnywhere) {
    const ChartDataRef inner = MakeTable({{"1", "2"}, {"", ""}});
    ChartDataRef data(new BoxPlotData(inner));
    EXPECT_TRUE(data->HasValue(2, 0));
    for (int p = 0; p < 5; ++p) EXPECT_FALSE(data->HasValue(p, 1));
    EXPECT_FALSE(data->IsEditable(0, 0));
}

TEST_F(ChartBoxTest, TheIndexMapKeepsKeysInOrderAndWalksToThem) {
    ChartIndexMap map(2, 0);
    for (int key : {7, 0, 5, 1}) map.Insert(key, key * 10);  // grows past 2
    ASSERT_EQ(map.Count(), 4);
    EXPECT_EQ(map.At(0).key, 0);
    EXPECT_EQ(map.At(3).key, 7);
    ASSERT_NE(map.Find(5), nullptr);  // starts at index 3 (key 7), walks down
    EXPECT_EQ(map.Find(5)->value, 50);
    EXPECT_EQ(map.Find(6), nullptr);
    EXPECT_EQ(map.Find(-3), nullptr);
    EXPECT_EQ(map.Find(0)->value, 0);
    EXPECT_EQ(map.Find(100), nullptr);
    ChartIndexMap identity(20, 3);
    EXPECT_EQ(identity.Find(2)->key, 2);
}

}  // namespace
}  // namespace tl::test
