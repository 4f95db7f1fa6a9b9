// The initial conditions of the DiffEq document: one value per variable of
// the current equation kind, the stored points of the solution traced from
// them with their bounding box, a picking state for the graph window's tools
// and a range of the independent variable.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/diffeq/deq_curve_points.h"
#include "apps/diffeq/deq_item_list.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/real_array.h"
#include "plot/view_box.h"

namespace tl {

// Picking states.
namespace DeqPick {
constexpr std::uint8_t kHidden = 0;  // the point cannot be drawn
constexpr std::uint8_t kNormal = 1;
constexpr std::uint8_t kPointPicked = 2;
constexpr std::uint8_t kCurvePicked = 3;
constexpr std::uint8_t kKept = 255;  // kept regardless of drawability
}  // namespace DeqPick

// Document stream versions at which a condition's stored form grew.
inline constexpr int kDeqVersionValueArray = 7;
inline constexpr int kDeqVersionState = 3;
inline constexpr int kDeqVersionLineStyle = 5;
inline constexpr int kDeqVersionRange = 9;

class DeqInitialCondition : public DeqStoredItem {
public:
    DeqInitialCondition() = default;
    // Normal state, then hidden when the point cannot be drawn.
    DeqInitialCondition(int horizontalIndex, int verticalIndex);

    // Values, state, line style and range; neither the curve nor its box.
    void Read(DataInStream& in, int version) override;
    void Write(DataOutStream& out) const override;

    const RealArray& Values() const { return values_; }
    // values[i], Undefined beyond the array.
    BcdValue ValueAt(int i) const;
    void SetValueAt(int i, const BcdValue& v);
    BcdValue PointX() const { return ValueAt(horizontalIndex_); }
    BcdValue PointY() const { return ValueAt(verticalIndex_); }
    BcdPoint GetPoint() const { return BcdPoint(PointX(), PointY()); }
    void SetPoint(const BcdValue& x, const BcdValue& y);

    const DeqCurvePoints& Curve() const { return curve_; }
    const ViewBox& CurveBox() const { return curveBox_; }
    void ClearCurve() { curve_.Free(); }
    // A copy of the points, then the bounding box of the point and the curve.
    void SetCurve(const DeqCurvePoints& points);

    const BcdValue& RangeLow() const { return rangeLow_; }
    const BcdValue& RangeHigh() const { return rangeHigh_; }
    // 0 when the range already is (a, b) as given; else stores it in order, 1.
    int SetRange(const BcdValue& a, const BcdValue& b);

    std::uint8_t LineStyle() const { return lineStyle_; }
    void SetLineStyle(std::uint8_t style) { lineStyle_ = style; }
    std::uint8_t State() const { return state_; }
    void SetState(std::uint8_t state) { state_ = state; }
    int HorizontalIndex() const { return horizontalIndex_; }
    int VerticalIndex() const { return verticalIndex_; }
    void SetAxes(int h, int v) {
        horizontalIndex_ = static_cast<std::uint8_t>(h);
        verticalIndex_ = static_cast<std::uint8_t>(v);
    }

    // State neither hidden nor kept, and both coordinates finite.
    bool IsDrawable() const;
    // The state when kept or drawable, else hidden.
    std::uint8_t DrawState() const;
    // The point, when finite and inside the box (edges included).
    bool HitPoint(const ViewBox& box, BcdValue& outX, BcdValue& outY) const;
    // The first stored point (not the nearest) that is finite and inside the
    // box, for a curve of at least two points.
    bool HitCurve(const ViewBox& box, BcdValue& outX, BcdValue& outY) const;
    // Index of the stored point nearest to p among 1 .. count-1, copied to p;
    // -1 for a curve of fewer than two points.
    int NearestCurvePoint(BcdPoint& p) const;
    // Picks the point (state 2) or, unless pointOnly, the curve (state 3);
    // a miss turns a picked condition back to normal. 1 when picked.
    int Pick(const ViewBox& box, BcdValue& outX, BcdValue& outY, bool pointOnly);

private:
    bool PointIsFinite() const;

    RealArray values_;
    DeqCurvePoints curve_;
    ViewBox curveBox_;
    BcdValue rangeLow_;
    BcdValue rangeHigh_;
    std::uint8_t lineStyle_ = 1;
    std::uint8_t state_ = DeqPick::kHidden;
    std::uint8_t horizontalIndex_ = 0;
    std::uint8_t verticalIndex_ = 1;
};

class DeqInitialConditionList : public DeqItemList {
public:
    // Items made for reading get the list's axis indexes first: old data
    // keeps only the two plotted values.
    std::unique_ptr<DeqStoredItem> NewItem() const override;

    DeqInitialCondition* At(int i) const { return static_cast<DeqInitialCondition*>(GetItem(i)); }
    int Kind() const { return kind_; }
    // A different kind (after a first one) deletes every condition.
    void SetKind(int kind);
    // A condition with the list's axes, values[0 .. n-1] = fill, then the
    // plotted values X and Y, stored at index.
    DeqInitialCondition* Add(int index, const BcdValue& x, const BcdValue& y, const BcdValue& fill,
                             int n);
    void SetAxes(int h, int v);
    void SetHorizontalAxis(int h) { SetAxes(h, verticalIndex_); }
    void SetVerticalAxis(int v) { SetAxes(horizontalIndex_, v); }
    int HorizontalIndex() const { return horizontalIndex_; }
    int VerticalIndex() const { return verticalIndex_; }

    bool PointAt(int i, BcdValue& outX, BcdValue& outY) const;
    void SetCurveAt(int i, const DeqCurvePoints& points);
    void ClearCurves();
    // Deletes, last to first, every condition that is not normal or not
    // drawable; whether any was deleted.
    bool DeletePicked();
    int CountUsed() const;
    // First condition whose point (any state), or whose curve (drawable ones
    // only), is hit; -1 when none.
    int FindPointHit(const ViewBox& box, BcdValue& outX, BcdValue& outY) const;
    int FindCurveHit(const ViewBox& box, BcdValue& outX, BcdValue& outY) const;
    // Picked conditions back to normal.
    void UnpickAll();

private:
    std::uint8_t horizontalIndex_ = 0;
    std::uint8_t verticalIndex_ = 1;
    std::int32_t kind_ = -1;
};

}  // namespace tl
