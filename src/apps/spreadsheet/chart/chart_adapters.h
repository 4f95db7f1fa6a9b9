// The adapters: data sets that wrap another and present derived values
// (running sums, percentages, pie shares, box statistics, histogram counts)
// or rearranged series, under the same interface, so every view draws,
// traces and edits through one set of operations.
#pragma once

#include <vector>

#include "apps/spreadsheet/chart/box_summary.h"
#include "apps/spreadsheet/chart/chart_data.h"

namespace tl {

class ChartAdapter : public ChartData {
public:
    explicit ChartAdapter(const ChartDataRef& inner) : inner_(inner) {}

    std::string PointName(int point) const override { return In().PointName(point); }
    std::string SeriesName(int series) const override { return In().SeriesName(series); }
    int PointCount() const override { return In().PointCount(); }
    int SeriesCount() const override { return In().SeriesCount(); }
    bool IsEditable(int p, int s) const override { return In().IsEditable(p, s); }
    bool HasValue(int p, int s) const override { return In().HasValue(p, s); }
    bool HasNumber(int p, int s) const override { return In().HasNumber(p, s); }
    int YShift() const override { return In().YShift(); }
    void ScaleY(BcdValue& v) const override { In().ScaleY(v); }
    void Unscale(int p, int s, BcdValue& v) const override { In().Unscale(p, s, v); }
    void UnscaleY(BcdValue& v) const override { In().UnscaleY(v); }
    void UnscaleX(BcdValue& v) const override { In().UnscaleX(v); }
    ChartDataRef ValueSource() const override { return inner_; }
    ChartDataRef BaseData() const override { return inner_; }

    const ChartData& In() const { return *inner_.Data(); }
    ChartData& In() { return *inner_.Data(); }

protected:
    ChartDataRef inner_;
};

// Kinds 1 to 5 pass the two scaling switches on.
class ChartValueAdapter : public ChartAdapter {
public:
    using ChartAdapter::ChartAdapter;
    void SetXSeries(bool on) override { In().SetXSeries(on); }
    void SetPointScaling(bool on) override { In().SetPointScaling(on); }
};

class StackedLineData : public ChartValueAdapter {
public:
    using ChartValueAdapter::ChartValueAdapter;
    RefObject* Clone() const override { return new StackedLineData(*this); }
    BcdValue Value(int point, int series) const override;
    void SetValue(int point, int series, const BcdValue& value) override;
    int Kind() const override { return 1; }
};

class PercentLineData : public ChartValueAdapter {
public:
    explicit PercentLineData(const ChartDataRef& inner);
    RefObject* Clone() const override { return new PercentLineData(*this); }
    BcdValue Value(int point, int series) const override;
    BcdValue UnscaledValue(int point, int series) const override { return Value(point, series); }
    void SetValue(int point, int series, const BcdValue& value) override;
    std::string ValueText(int point, int series) const override;
    int YShift() const override { return 0; }
    void UnscaleY(BcdValue&) const override {}
    void ResetPointScaling() override { In().SetPointScaling(true); }
    bool IsEditable(int point, int series) const override;
    void Recompute() override;
    int Kind() const override { return 2; }

private:
    BcdValue RunningSum(int point, int series) const;
    std::vector<BcdValue> totals_;
};

struct ChartSegment {
    BcdValue bottom;
    BcdValue top;
};

class StackedBarData : public ChartValueAdapter {
public:
    explicit StackedBarData(const ChartDataRef& inner);
    RefObject* Clone() const override { return new StackedBarData(*this); }
    BcdValue Value(int point, int series) const override { return Segment(point, series).top; }
    void SetValue(int point, int series, const BcdValue& value) override;
    void Recompute() override { Lay(); }
    int Kind() const override { return 3; }
    ChartSegment Segment(int point, int series) const;

protected:
    void Lay();
    std::vector<ChartSegment> segments_;
    int points_ = 0;
    int series_ = 0;
};

class PercentBarData : public StackedBarData {
public:
    explicit PercentBarData(const ChartDataRef& inner);
    RefObject* Clone() const override { return new PercentBarData(*this); }
    BcdValue UnscaledValue(int point, int series) const override { return Value(point, series); }
    void SetValue(int point, int series, const BcdValue& value) override;
    std::string ValueText(int point, int series) const override;
    int YShift() const override { return 0; }
    void UnscaleY(BcdValue&) const override {}
    void ResetPointScaling() override { In().SetPointScaling(true); }
    bool IsEditable(int point, int series) const override;
    void Recompute() override;
    int Kind() const override { return 4; }

private:
    std::vector<BcdValue> totals_;
};

class PieData : public ChartValueAdapter {
public:
    explicit PieData(const ChartDataRef& inner);
    RefObject* Clone() const override { return new PieData(*this); }
    BcdValue Value(int point, int series) const override;
    // The point's percentage.
    BcdValue UnscaledValue(int point, int series) const override;
    void SetValue(int point, int series, const BcdValue& value) override;
    std::string ValueText(int point, int series) const override;
    bool IsEditable(int point, int series) const override;
    void Recompute() override;
    int Kind() const override { return 5; }
    // The share of the whole at the polar angle of (x, y), times the total.
    BcdValue ValueAtPosition(const BcdValue& x, const BcdValue& y) const;
    const BcdValue& Total() const { return total_; }

private:
    BcdValue Share(int point) const;
    std::vector<BcdValue> shares_;
    BcdValue total_;
};

// Kinds 6 to 9 keep the scaling switches to themselves.
class ChartShapeAdapter : public ChartAdapter {
public:
    using ChartAdapter::ChartAdapter;
    void SetXSeries(bool) override {}
    void SetPointScaling(bool) override {}
};

class ChartPairList : public ChartShapeAdapter {
public:
    ChartPairList(const ChartDataRef& first, const ChartDataRef& second);
    RefObject* Clone() const override { return new ChartPairList(*this); }
    BcdValue Value(int point, int series) const override;
    BcdValue UnscaledValue(int point, int series) const override;
    void SetValue(int point, int series, const BcdValue& value) override;
    std::string SeriesName(int series) const override;
    std::string PointName(int point) const override { return Second().PointName(point); }
    std::string AuxText1() const override { return Second().AuxText1(); }
    std::string AuxText2() const override { return Second().AuxText2(); }
    std::string AuxText3() const override { return Second().AuxText3(); }
    int PointCount() const override { return Second().PointCount(); }
    int SeriesCount() const override { return firstCount_ + Second().SeriesCount(); }
    bool IsEditable(int p, int s) const override;
    bool HasValue(int p, int s) const override;
    bool HasNumber(int p, int s) const override;
    int XShift() const override { return In().XShift(); }
    int YShift() const override { return 0; }
    void ScaleY(BcdValue&) const override {}
    void Unscale(int, int, BcdValue&) const override {}
    void UnscaleY(BcdValue&) const override {}
    void UnscaleX(BcdValue&) const override {}
    ChartDataRef ValueSource() const override { return ChartData::ValueSource(); }
    ChartDataRef BaseData() const override { return ChartData::ValueSource(); }
    int Kind() const override { return 6; }

    const ChartData& First() const { return In(); }
    const ChartData& Second() const { return *second_.Data(); }
    const ChartDataRef& SecondRef() const { return second_; }
    int FirstCount() const { return firstCount_; }

private:
    // The part and its series for a series of the list.
    const ChartData& Part(int series, int& local) const;
    ChartData& Part(int series, int& local);

    ChartDataRef second_;
    int firstCount_ = 0;
};

class SeriesRangeData : public ChartShapeAdapter {
public:
    SeriesRangeData(const ChartDataRef& inner, int first, int last);
    RefObject* Clone() const override { return new SeriesRangeData(*this); }
    BcdValue Value(int p, int s) const override { return In().Value(p, first_ + s); }
    BcdValue UnscaledValue(int p, int s) const override { return In().UnscaledValue(p, first_ + s); }
    void SetValue(int p, int s, const BcdValue& v) override { In().SetValue(p, first_ + s, v); }
    std::string SeriesName(int s) const override { return In().SeriesName(first_ + s); }
    std::string AuxText1() const override { return In().AuxText1(); }
    std::string AuxText2() const override { return In().AuxText2(); }
    std::string AuxText3() const override { return In().AuxText3(); }
    int SeriesCount() const override { return last_ - first_ + 1; }
    bool IsEditable(int p, int s) const override { return In().IsEditable(p, first_ + s); }
    bool HasValue(int p, int s) const override { return In().HasValue(p, first_ + s); }
    bool HasNumber(int p, int s) const override { return In().HasNumber(p, first_ + s); }
    int XShift() const override { return first_ == 0 ? In().XShift() : 0; }
    void ScaleY(BcdValue&) const override {}
    void Unscale(int, int, BcdValue&) const override {}
    void UnscaleY(BcdValue&) const override {}
    void UnscaleX(BcdValue&) const override {}
    ChartDataRef ValueSource() const override { return ChartData::ValueSource(); }
    int Kind() const override { return 7; }
    int FirstSeries() const { return first_; }

private:
    int first_;
    int last_;
};

class BoxPlotData : public ChartShapeAdapter {
public:
    explicit BoxPlotData(const ChartDataRef& inner);
    RefObject* Clone() const override { return new BoxPlotData(*this); }
    BcdValue Value(int point, int series) const override;
    std::string PointName(int point) const override;
    int PointCount() const override { return 5; }
    int PointCountOf(int series) const override;
    bool HasValue(int, int series) const override;
    bool HasNumber(int, int) const override { return false; }
    bool IsEditable(int, int) const override { return false; }
    void SetValue(int, int, const BcdValue&) override {}
    BcdValue SeriesMax(int series) const override { return Summary(series).maximum; }
    BcdValue SeriesMin(int series) const override { return Summary(series).minimum; }
    void SeriesAsMathBox(RefHandle& out, int series) const override;
    void Recompute() override;
    int YShift() const override { return 0; }
    int Kind() const override { return 8; }

    BcdValue OutlierValue(int n, int series) const { return Summary(series).Outlier(n); }
    bool IsFarOutlier(int n, int series) const;
    const BoxSummary& Summary(int series) const { return boxes_[static_cast<std::size_t>(series)]; }
    void SetShowOutliers(bool on) { showOutliers_ = on; }
    bool ShowOutliers() const { return showOutliers_; }

private:
    bool showOutliers_ = true;
    std::vector<BoxSummary> boxes_;
};

class HistogramData : public ChartShapeAdapter {
public:
    explicit HistogramData(const ChartDataRef& inner);
    RefObject* Clone() const override { return new HistogramData(*this); }
    BcdValue Value(int point, int series) const override;
    BcdValue UnscaledValue(int point, int series) const override { return Value(point, series); }
    std::string PointName(int point) const override;
    int PointCount() const override { return map_.Count(); }
    int SeriesCount() const override { return 1; }
    bool HasValue(int, int) const override { return true; }
    bool HasNumber(int, int) const override { return false; }
    bool IsEditable(int, int) const override { return false; }
    void SetValue(int, int, const BcdValue&) override {}
    std::string ValueText(int point, int series) const override;
    void SeriesAsMathBox(RefHandle& out, int series) const override;
    void Recompute() override;
    int Kind() const override { return 9; }

    // Fixed bins from now on; the next Recompute lays them out.
    void SetBins(const BcdValue& start, const BcdValue& width);
    const BcdValue& BinStart() const { return start_; }
    const BcdValue& BinWidth() const { return width_; }
    int BinCount() const { return binCount_; }
    bool Automatic() const { return automatic_; }
    // The bin number of map entry p.
    int BinOf(int point) const { return map_.At(point).key; }
    // The width for a value range: a power of ten, or a fifth, half or tenth
    // of one, so that a few bins cover the range.
    BcdValue NiceWidth(const BcdValue& min, const BcdValue& max) const;

private:
    void Layout();
    void Count();

    bool automatic_ = true;
    BcdValue width_;
    BcdValue start_;
    int binCount_ = 0;
    ChartIndexMap map_;
};

}  // namespace tl
