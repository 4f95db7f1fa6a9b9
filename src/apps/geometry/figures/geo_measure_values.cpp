#include "apps/geometry/figures/geo_measure_values.h"

#include <string>

#include "algebra/kernel/cas_modes.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "base/setup_flags.h"
#include "os/os_messages.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

constexpr int kMsgYes = 98;
constexpr int kMsgNo = 99;
constexpr int kNumberDigits = 7;
constexpr int kPairDigits = 6;
constexpr BcdReal kTolerance{{0x01}, 0x0995};  // 1e-5

bool EvaluateFinite(const MbString& text, BcdValue& out) {
    const BcdValue value = BcdValue::BcdValFromExpr(text);
    if (!PlotIsFinite(value)) return false;
    out = value;
    return true;
}

// x * factor / pi, or x * pi / factor; radians (and unknown units) unchanged.
BcdValue FromRadians(const BcdValue& x, int unit) {
    switch (unit) {
        case 0: return x * 180 / PlotVal(kPlotPi);
        case 2: return x * 200 / PlotVal(kPlotPi);
        default: return x;
    }
}

BcdValue ToRadians(const BcdValue& x, int unit) {
    switch (unit) {
        case 0: return x * PlotVal(kPlotPi) / 180;
        case 2: return x * PlotVal(kPlotPi) / 200;
        default: return x;
    }
}

}  // namespace

bool GeoParseNumber(const MbString& text, BcdValue& out) {
    GeoAngleUnitScope scope(GeoFunctionAngleUnit());
    return EvaluateFinite(text, out);
}

bool GeoParseAngleNumber(const MbString& text, BcdValue& out) {
    GeoAngleUnitScope scope(GeoMeasureAngleUnit());
    return EvaluateFinite(text, out);
}

bool GeoSplitPairText(const MbString& text, MbString& first, MbString& second) {
    const char* s = text.Text();
    const std::size_t n = static_cast<std::size_t>(text.ByteLength());
    if (s == nullptr || n == 0) return false;
    // Brackets and the comma are one-byte characters, never the second byte
    // of a two-byte one (those are 0x40 and above, and only follow a lead).
    auto find = [&](char c) -> long {
        for (std::size_t i = 0; i < n; ++i) {
            const auto byte = static_cast<unsigned char>(s[i]);
            if (byte >= 0xEC && byte <= 0xEE) {
                ++i;
                continue;
            }
            if (s[i] == c) return static_cast<long>(i);
        }
        return -1;
    };
    long open = find('[');
    char close = ']';
    if (open < 0) {
        open = find('(');
        close = ')';
    }
    if (open < 0) return false;
    long comma = -1;
    for (std::size_t i = static_cast<std::size_t>(open) + 1; i < n; ++i) {
        const auto byte = static_cast<unsigned char>(s[i]);
        if (byte >= 0xEC && byte <= 0xEE) {
            ++i;
            continue;
        }
        if (s[i] == ',') {
            comma = static_cast<long>(i);
            break;
        }
    }
    if (comma < 0 || text.LastChar() != static_cast<unsigned char>(close)) return false;
    if (static_cast<std::size_t>(comma) + 1 > n - 1) return false;
    const std::string a(s + open + 1, s + comma);
    const std::string b(s + comma + 1, s + n - 1);
    first = MbString(a.c_str());
    second = MbString(b.c_str());
    return true;
}

bool GeoParsePair(const MbString& text, BcdPoint& out) {
    MbString a;
    MbString b;
    if (!GeoSplitPairText(text, a, b)) return false;
    GeoAngleUnitScope scope(GeoFunctionAngleUnit());
    BcdValue x;
    BcdValue y;
    if (!EvaluateFinite(a, x) || !EvaluateFinite(b, y)) return false;
    out = BcdPoint(x, y);
    return true;
}

int GeoMeasureAngleUnit() { return OsGetFlag38Mode(); }
int GeoFunctionAngleUnit() { return OsGetFlag39Mode(); }

void GeoAngleToMeasureUnit(BcdValue& out, const BcdValue& in) { out = FromRadians(in, GeoMeasureAngleUnit()); }
void GeoAngleFromMeasureUnit(BcdValue& out, const BcdValue& in) {
    out = ToRadians(in, GeoMeasureAngleUnit());
}

MbString GeoMeasureNumberText(const BcdValue& value) { return value.BcdValToMbString(kNumberDigits); }

MbString GeoMeasurePairText(const BcdPoint& pair, char open, char close) {
    const char openText[2] = {open, 0};
    const char closeText[2] = {close, 0};
    MbString text(openText);
    text.Append(pair.x.BcdValToMbString(kPairDigits));
    text.AppendCStr(",");
    text.Append(pair.y.BcdValToMbString(kPairDigits));
    text.AppendCStr(closeText);
    return text;
}

MbString GeoMeasureYesNo(bool yes) { return MbString(OsMessageText(yes ? kMsgYes : kMsgNo)); }

BcdValue GeoMeasureTolerance() {
    return BcdValue(kTolerance);
}

}  // namespace tl
