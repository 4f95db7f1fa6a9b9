// The statistics figures the replot draws with the controller's
// primitives: box-and-whisker plots and the outline of a histogram bar.
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "base/host_services.h"

namespace tl {

namespace {

// The window row of the box moves into the full-height layer.
constexpr int kLayerRowOffset = 50;
// Flags2 bit 3: the small box.
constexpr std::uint32_t kFlags2SmallBox = 0x8;
constexpr int kSmallOutlierMark = 5;

}  // namespace

int GraphController::DrawBoxPlot(GraphItem& item) {
    if (!item.StatData) return 0;
    const StatPlotData& d = *item.StatData;
    const bool modified = d.Type == GrfStatType::kModifiedBox;
    const int centre = item.Aux1 + kLayerRowOffset;
    const bool small = (item.Flags2 & kFlags2SmallBox) != 0;
    const int tick = small ? 1 : 2;
    const int box = small ? 2 : 4;

    auto outliers = [&](bool high) {
        const int count = high ? d.GetYCount() : d.GetXCount();
        for (int i = 0; i < count; ++i) {
            if (HostPollBreak()) return 1;
            int column = 0;
            if (WorldXToPixelWide(column, high ? d.HighOutlier(i) : d.LowOutlier(i)) == 0)
                DrawMark(column, centre, kSmallOutlierMark);
        }
        return 0;
    };
    // A horizontal stroke between the previous point and the current one,
    // clipped to the plot area.
    auto stroke = [&](const GrfPlotPoint& from, const GrfPlotPoint& to, int row) {
        int c0 = 0, c1 = 0;
        if (from.Code == 0 && to.Code == 0) {
            c0 = from.Column;
            c1 = to.Column;
        } else if (from.Code == 0 && to.Code == GrfOutCode::kRight) {
            c0 = from.Column;
            c1 = PixRight;
        } else if (from.Code == GrfOutCode::kLeft && to.Code == 0) {
            c0 = PixLeft;
            c1 = to.Column;
        } else if (from.Code == GrfOutCode::kLeft && to.Code == GrfOutCode::kRight) {
            c0 = PixLeft;
            c1 = PixRight;
        } else {
            return;
        }
        DrawLineFrom(c0, row, c1, row, 0);
    };

    if (modified && outliers(false)) return 1;
    for (int o = 1; o <= 5; ++o) {
        if (HostPollBreak()) return 1;
        BcdReal value = d.Summary[std::size_t(o - 1)];
        // The whiskers of the modified plot end at the last values that
        // are not outliers.
        if (modified && o == 1 && d.GetXCount() > 0) value = d.X[std::size_t(d.GetXCount())];
        if (modified && o == 5 && d.GetYCount() > 0)
            value = d.X[d.X.size() - std::size_t(d.GetYCount()) - 1];
        int column = 0;
        const int code = WorldXToPixel(column, value);
        if (code == 0) {
            const int half = o == 1 || o == 5 ? tick : box;
            DrawLineFrom(column, centre - half, column, centre + half, 0);
        }
        const GrfPlotPoint point{std::int16_t(column), std::int16_t(centre), std::uint16_t(code),
                                 0};
        if (o == 2 || o == 5) stroke(PointBuf[o - 1], point, centre);
        if (o == 3 || o == 4) {
            stroke(PointBuf[o - 1], point, centre - box);
            stroke(PointBuf[o - 1], point, centre + box);
        }
        PointBuf[o] = point;
    }
    if (modified && outliers(true)) return 1;
    return 0;
}

void GraphController::DrawBar(int column0, int row0, int code0, int column1, int code1) {
    auto side = [&](int column, int code) {
        if (code & GrfOutCode::kLeft) return PixLeft - 2;
        if (code & GrfOutCode::kRight) return PixRight + 2;
        return column;
    };
    auto level = [&](int row, int code) {
        if (code & GrfOutCode::kAbove) return PixTop - 2;
        if (code & GrfOutCode::kBelow) return PixBottom + 2;
        return row;
    };
    constexpr int kNotNumber = GrfOutCode::kXNotNumber | GrfOutCode::kYNotNumber;
    if ((code0 | code1) & kNotNumber) return;
    int axis = 0;
    const int axisCode = WorldYToPixel(axis, GrfRealInt(0));
    if (axisCode & kNotNumber) return;
    DrawBox(side(column0, code0), level(row0, code0), side(column1, code1), level(axis, axisCode),
            false);
}

}  // namespace tl
