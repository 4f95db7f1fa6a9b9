#include "plot/geo_angle_unit.h"

#include "base/setup_flags.h"
#include "plot/plot_constants.h"

namespace tl {

BcdValue GeoConvertAngleForUnit(const BcdValue& theta) {
    switch (OsGetFlag39Mode()) {
        case 0:
            return theta * 180 / PlotVal(kPlotPi);
        case 2:
            return theta * 200 / PlotVal(kPlotPi);
        default:
            return theta;
    }
}

}  // namespace tl
