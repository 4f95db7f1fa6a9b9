#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/geometry/figures/geo_ellipse.h"
#include "numbers/bcd_fallback.h"
#include "numbers/os_real_bytes.h"
#include "plot/geo_affine.h"

namespace tl {
namespace {

BcdValue R(double v) {
    char text[40];
    // Plain decimals only: the reader takes no exponent.
    std::snprintf(text, sizeof text, "%.15f", std::fabs(v) < 1e-13 ? 0.0 : v);
    return BcdValue(OsRealFromText(text));
}
double D(const BcdValue& v) {
    return BcdFallbackRealToDouble(v.Real());
}
BcdPoint P(double x, double y) {
    return BcdPoint(R(x), R(y));
}

TEST(GeoConicMeasures, AreaAndPerimeterMatchTheScipyTable) {
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/apps/geometry/conic_measure_cases.txt");
    std::string row;
    int cases = 0;
    while (std::getline(file, row)) {
        if (row.empty() || row[0] == '#') continue;
        std::istringstream words(row);
        double v[6];
        std::string arrow;
        double area = 0;
        double perimeter = 0;
        for (double& x : v) words >> x;
        words >> arrow >> area >> perimeter;
        SCOPED_TRACE(row);
        const GeoEllipse e(
            GeoAffine::FromPoints(P(v[0], v[1]), P(v[2], v[3]), P(v[4], v[5]), kGeoConicEllipse));
        BcdValue got;
        ASSERT_TRUE(e.Area(got));
        EXPECT_NEAR(D(got), area, 1e-10);
        ASSERT_TRUE(e.Perimeter(got));
        EXPECT_NEAR(D(got), perimeter, 1e-10);
        ++cases;
    }
    EXPECT_EQ(cases, 6);
}

TEST(GeoConicMeasures, OnlyAnEllipseHasThem) {
    for (int kind : {kGeoConicHyperbola, kGeoConicParabola}) {
        const GeoEllipse e(GeoAffine::FromPoints(P(0, 0), P(2, 0), P(0, 1), kind));
        BcdValue got = R(5);
        EXPECT_FALSE(e.Area(got));
        EXPECT_EQ(D(got), 0);
        EXPECT_FALSE(e.Perimeter(got));
    }
    // The semi-axes: the larger first, as the axis points give them.
    const GeoEllipse e(GeoAffine::FromPoints(P(1, 1), P(2, 1), P(1, 4), kGeoConicEllipse));
    BcdValue major;
    BcdValue minor;
    e.SemiAxes(major, minor);
    EXPECT_NEAR(D(major), 3, 1e-12);
    EXPECT_NEAR(D(minor), 1, 1e-12);
}

}  // namespace
}  // namespace tl
