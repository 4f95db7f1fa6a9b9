#include "apps/diffeq/deq_function_texts.h"

#include "algebra/text/expr_ref.h"
#include "apps/diffeq/deq_graph_figures.h"
#include "apps/diffeq/deq_sheets.h"
#include "apps/diffeq/deq_solver.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_parametric_figure.h"
#include "apps/geometry/figures/geo_polar_figure.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "base/setup_flags.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr const char* kTheta = "\xED\x6E";

std::string Text(const MbString& s) {
    return s.Text() ? std::string(s.Text()) : std::string();
}

// A range end from its text; Undefined when it is no finite number.
BcdValue EndOf(const std::string& text) {
    BcdReal r{};
    if (text.empty() || GrfTextToReal(text.c_str(), r, true) != 0) return BcdValue();
    return BcdValue(r);
}

// A range end as its text, rounded to ten digits as the display shows it,
// so that a unit's round trip reads back as it was typed.
std::string EndText(const BcdValue& v) {
    if (DeqIsNonFinite(v)) return {};
    MbString out;
    ExprRef::ExprRefFromValue(v).RoundedText(out, 10);
    return Text(out);
}

// Polar ranges are kept in radians and shown in the function angle unit.
BcdValue FromRadians(const BcdValue& v) {
    switch (OsGetFlag39Mode()) {
        case 0:
            return BcdValRadiansToDegrees(v);
        case 2:
            return BcdValRadiansToGrads(v);
        default:
            return v;
    }
}

BcdValue ToRadians(const BcdValue& v) {
    if (DeqIsNonFinite(v)) return v;
    switch (OsGetFlag39Mode()) {
        case 0:
            return BcdValDegreesToRadians(v);
        case 2:
            return BcdValGradsToRadians(v);
        default:
            return v;
    }
}

}  // namespace

int DeqFigureFieldCount(int type) {
    return type == kDeqGraphParametric ? 4 : type == kDeqGraphPolar ? 3 : 1;
}

DeqFigureField DeqFigureFieldAt(int type, int field) {
    if (type == kDeqGraphParametric) {
        switch (field) {
            case 0:
                return {0, "xt"};
            case 1:
                return {1, "yt"};
            case 2:
                return {2, OsMessageText(1725)};
            default:
                return {3, OsMessageText(1726)};
        }
    }
    if (type == kDeqGraphPolar) {
        switch (field) {
            case 0:
                return {0, "r"};
            case 1:
                return {2, std::string(kTheta) + "min"};
            default:
                return {3, std::string(kTheta) + "max"};
        }
    }
    return {0, "y"};
}

int DeqFigureTitle(int type) {
    return type == kDeqGraphParametric ? 1649 : type == kDeqGraphPolar ? 1648 : 1647;
}

DeqFigureTexts DeqFigureTextsOf(const GeoFigure* figure) {
    DeqFigureTexts texts;
    if (const auto* f = dynamic_cast<const GeoFunctionFigure*>(figure)) {
        texts[0] = Text(f->GetExpressionText());
    } else if (const auto* p = dynamic_cast<const GeoPolarFigure*>(figure)) {
        texts[0] = Text(p->GetExpressionText());
        const RealRange r = p->ParameterRange();
        texts[2] = EndText(FromRadians(r.lo));
        texts[3] = EndText(FromRadians(r.hi));
    } else if (const auto* q = dynamic_cast<const GeoParametricFigure*>(figure)) {
        texts[0] = Text(q->GetXText());
        texts[1] = Text(q->GetYText());
        const RealRange r = q->ParameterRange();
        texts[2] = EndText(r.lo);
        texts[3] = EndText(r.hi);
    }
    return texts;
}

GeoFigure* DeqFigureFromTexts(int type, const DeqFigureTexts& texts) {
    GeoFigure* figure = nullptr;
    switch (type) {
        case kDeqGraphFunction:
            figure = new GeoFunctionFigure(MbString(texts[0].c_str()));
            break;
        case kDeqGraphPolar:
            figure = new GeoPolarFigure(MbString(texts[0].c_str()), ToRadians(EndOf(texts[2])),
                                        ToRadians(EndOf(texts[3])));
            break;
        case kDeqGraphParametric:
            figure = new GeoParametricFigure(MbString(texts[0].c_str()), MbString(texts[1].c_str()),
                                             EndOf(texts[2]), EndOf(texts[3]));
            break;
        default:
            return nullptr;
    }
    figure->SetFlagsB(static_cast<std::uint16_t>(figure->FlagsB() & ~kGeoBVisible));
    return figure;
}

DeqFigureTexts DeqConvertTexts(int type, DeqFigureTexts texts) {
    texts[2] = "0";
    if (type == kDeqGraphPolar) {
        switch (OsGetFlag39Mode()) {
            case 0:
                texts[3] = "360";
                break;
            case 2:
                texts[3] = "400";
                break;
            default:
                texts[3] = "6.2831852";
                break;
        }
    } else if (type == kDeqGraphParametric) {
        texts[3] = "1";
    }
    return texts;
}

void DeqRegisterCurveQueries() {
    DeqGraphQueries queries;
    queries.range = [](const GeoFigure& figure, RealRange& out) {
        const auto* curve = dynamic_cast<const GeoCurveFigure*>(&figure);
        if (!curve || figure.TypeCode() == kDeqGraphFunction) return false;
        out = curve->ParameterRange();
        return true;
    };
    queries.expressionValid = [](const GeoFigure& figure, int k) {
        (void)k;
        const auto* curve = dynamic_cast<const GeoCurveFigure*>(&figure);
        return curve != nullptr && curve->Curve() != nullptr && curve->HasValidExpression();
    };
    queries.textEmpty = [](const GeoFigure& figure, int k) {
        const DeqFigureTexts texts = DeqFigureTextsOf(&figure);
        return k < 0 || k > 1 || texts[std::size_t(k)].empty();
    };
    DeqRegisterGraphQueries(queries);
}

}  // namespace tl
