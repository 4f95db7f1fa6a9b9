#include "apps/geometry/figures/geo_angle.h"

#include "base/setup_flags.h"

namespace tl {

namespace {

// The setting in the system's coding.
constexpr int kDegrees = 0;
constexpr int kGrads = 2;

}  // namespace

BcdValue GeoAngleSettingToRadians(const BcdValue& value) {
    switch (OsGetFlag38Mode()) {
        case kDegrees: return BcdValDegreesToRadians(value);
        case kGrads: return BcdValGradsToRadians(value);
        default: return value;
    }
}

BcdValue GeoConvertAngleFromRadians(const BcdValue& value) {
    switch (OsGetFlag38Mode()) {
        case kDegrees: return BcdValRadiansToDegrees(value);
        case kGrads: return BcdValRadiansToGrads(value);
        default: return value;
    }
}

}  // namespace tl
