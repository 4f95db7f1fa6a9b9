#include "apps/statistics/stat_dist_graph_continuous.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "apps/statistics/stat_input_page.h"
#include "apps/statistics/stat_result_lines.h"
#include "apps/statistics/stat_value_range.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "stats/stat_bcd.h"
#include "stats/stat_gamma.h"
#include "stats/stat_list_elements.h"

namespace tl {

using namespace StatDistText;

namespace {

std::string Paren(const std::string& text) {
    return "(" + text + ")";
}

bool IsMissing(const std::string& text) {
    return text.empty() || text == "Error" || text == "Undefined";
}

BcdReal Value(const char* text) {
    return StatEvalText(text);
}

// Compares as the engine does; false for values that do not compare.
// A range widened by a fraction of its width on each side, written to the
// view variables with the width of a pixel (154 columns, 76 rows).
void WriteRange(GrfViewBlock& view, BcdReal min, BcdReal max, bool isX) {
    BcdReal margin = max;
    StatBcdSub(margin, min);
    StatBcdDiv(margin, Value(isX ? "10" : "5"));
    StatBcdSub(min, margin);
    StatBcdAdd(max, margin);
    if (GrfCheckRealMagnitude(min) != 0 || GrfCheckRealMagnitude(max) != 0) return;
    BcdReal dot = max;
    StatBcdSub(dot, min);
    StatBcdDiv(dot, Value(isX ? "154" : "76"));
    view[isX ? kGrfXMin : kGrfYMin] = min;
    view[isX ? kGrfXMax : kGrfYMax] = max;
    view[isX ? kGrfXDot : kGrfYDot] = dot;
}

// The first n elements of a list and their extremes; false when the list
// cannot be read.
bool ReadPoints(const std::string& folder, const std::string& name, std::vector<BcdReal>& out,
                BcdReal& min, BcdReal& max) {
    const int n = StatListLength(folder.c_str(), name.c_str());
    if (n <= 0) return false;
    out.clear();
    for (int i = 1; i <= n; ++i) {
        BcdReal v{};
        if (StatReadListElement(folder.c_str(), name.c_str(), i, v) != 0) return false;
        if (i == 1 || StatLess(v, min)) min = v;
        if (i == 1 || StatLess(max, v)) max = v;
        out.push_back(v);
    }
    return true;
}

}  // namespace

// ---- formula texts ----

std::string StatStandardNormalText() {
    return std::string("(") + kE + "^(-.5*x^2))/((2*" + kPi + ")^.5)";
}

std::string StatNormalDensityText(const std::string& mu, const std::string& sigma) {
    return std::string("(") + kE + "^(-.5*((x-(" + mu + "))/(" + sigma + "))^2))/(((2*" + kPi +
           ")^.5)*(" + sigma + "))";
}

std::string StatIntegralText(const std::string& formula, const std::string& lower,
                             const std::string& upper) {
    return std::string(kIntegral) + "(" + formula + ",x," + lower + "," + upper + ",0.001)";
}

BcdReal StatIntegralValue(const std::string& formula, const std::string& lower,
                          const std::string& upper) {
    return StatEvalText(StatIntegralText(formula, lower, upper));
}

std::string StatChiDensityText(const std::string& df) {
    const std::string kernel = "(x^(((" + df + ")/2)-1))*" + kE + "^(-.5*x)";
    BcdReal one{};
    BcdFromInt(1, one);
    const bool dfOne = StatBcdCompare(StatEvalText(df), one) == kBcdEqual;
    const std::string normaliser =
        dfOne ? "2.506628268" : StatDisplayText(StatIntegralValue(kernel, "0", kInfinity));
    return "(1/" + normaliser + ")*" + kernel;
}

std::string StatTDensityText(const std::string& df) {
    const std::string kernel = "1/((1+(x^2)/(" + df + "))^(((" + df + ")+1)/2))";
    const bool large = !StatLess(StatEvalText(df), Value("100")) &&
                       StatBcdCompare(StatEvalText(df), Value("100")) != kBcdNotComparable;
    if (large) return "0.397946187*" + kernel;
    return "(1/" +
           StatDisplayText(StatIntegralValue(kernel, std::string("-") + kInfinity, kInfinity)) +
           ")*" + kernel;
}

std::string StatFDensityText(const std::string& n, const std::string& d) {
    const std::string ratio = "(x/(x+((" + d + ")/(" + n + "))))";
    const std::string logText =
        Paren(n) + "/2*log(" + ratio + ")+" + Paren(d) + "/2*log(1-" + ratio + ")-log(x)";
    std::string beta;
    const bool nOne = n == "1.0", dOne = d == "1.0";
    if (nOne && dOne) {
        beta = std::string("log(") + kPi + ")";
    } else if (nOne || dOne) {
        BcdReal half = StatEvalText(nOne ? d : n);
        StatBcdDiv(half, Value("2"));
        BcdReal lnBeta{};
        StatLnBetaHalf(half, lnBeta);
        beta = "(" + StatDisplayText(lnBeta) + "/ln(10))";
    } else {
        BcdReal lnBeta{};
        StatLnBeta(StatEvalText(n + "/2"), StatEvalText(d + "/2"), lnBeta);
        beta = "(" + StatDisplayText(lnBeta) + "/ln(10))";
    }
    return "10^(" + logText + "-" + beta + ")";
}

BcdReal StatChiRightEnd(const std::string& df) {
    BcdReal end = StatEvalText(df);
    StatBcdMul(end, Value("1.1571458"));
    StatBcdAdd(end, Value("14.735396"));
    return end;
}

std::string StatChiSuffix() {
    return std::string("|x") + kGreaterEqual + "0";
}

std::string StatFSuffix() {
    return std::string("|6>x") + kGreaterEqual + "0";
}

std::string StatFieldMinusOne(const StatDistGraph& graph, const std::string& caption) {
    BcdReal v = graph.FieldValue(caption);
    BcdReal one{};
    BcdFromInt(1, one);
    StatBcdSub(v, one);
    char text[64] = {};
    BcdToTextStyledZ(v, text, 1);
    return text;
}

std::string StatDfTextOf(const StatDistGraph& graph) {
    std::string text = graph.ValueText("df");
    if (!text.empty())
        text = StatDisplayText(StatEvalText(text));
    else
        text = graph.FieldText("df");
    if (IsMissing(text)) return StatFieldMinusOne(graph, "n");
    return text;
}

// ---- normal ----

void StatNormDistGraph::StatNormView(const std::string& sigma, const std::string& mu) {
    StatDistGraphServices& s = StatDistGraphGlobals();
    GrfViewBlock view;
    s.readView(view);
    view[kGrfXMin] = StatEvalText("-4*" + Paren(sigma) + "+" + Paren(mu));
    view[kGrfXMax] = StatEvalText("4*" + Paren(sigma) + "+" + Paren(mu));
    view[kGrfXScl] = Value("1");
    const BcdReal peak =
        StatEvalText(std::string("1/(((2*") + kPi + ")^0.5)*" + Paren(sigma) + ")");
    StatScaleYRange(peak, view);
    view[kGrfYScl] = Value("0.1");
    s.writeView(view);
    StatRefreshGraphWindow();
}

void StatNormDistGraph::Test() {
    const std::string density = StatStandardNormalText();
    StatDistGraphGlobals().plot(density);
    StatShadeTails(density, "z", Condition(), "-4", "4");
    StatDistGraphGlobals().readouts("z=", FieldValue("z"), "p=", FieldValue("prob"),
                                    kStatGraphWindowType);
}

void StatNormDistGraph::Density() {
    const std::string sigma = ValueText(kSigma), mu = ValueText(kMu);
    StatNormView(sigma, mu);
    StatShowPdfAt(StatNormalDensityText(mu, sigma), "x");
}

void StatNormDistGraph::Cumulative() {
    StatShowCdfBetween(StatStandardNormalText(), CaptionValue(2077), CaptionValue(2078), "");
}

void StatNormDistGraph::InverseNormal() {
    StatDistGraphServices& s = StatDistGraphGlobals();
    const std::string sigma = ValueText(kSigma), mu = ValueText(kMu);
    StatNormView(sigma, mu);
    const std::string density = StatNormalDensityText(mu, sigma);
    s.plot(density);
    const std::string x1 = "x\xEC\xF1InvN", x2 = "x\xEC\xF2InvN";
    const int tail = Condition();
    if (tail == 53) {
        StatShadeBetween(density, FieldValue(x1), FieldValue(x2));
        s.readouts("x1=", FieldValue(x1), "x2=", FieldValue(x2), kStatGraphWindowType);
        return;
    }
    StatShadeTails(density, x1, tail, "-4*" + Paren(sigma) + "+" + Paren(mu),
                   "4*" + Paren(sigma) + "+" + Paren(mu));
    s.readouts("x1=", FieldValue(x1), "", BcdReal{}, kStatGraphWindowType);
}

// ---- Student t ----

std::string StatTDistGraph::StatDfText() const {
    return StatDfTextOf(*this);
}

void StatTDistGraph::Test() {
    const std::string density = StatTDensityText(StatDfText());
    StatDistGraphGlobals().plot(density);
    StatShadeTails(density, "t", Condition(), "-4", "4");
    StatDistGraphGlobals().readouts("t=", FieldValue("t"), "p=", FieldValue("prob"),
                                    kStatGraphWindowType);
}

void StatTDistGraph::Density() {
    StatShowPdfAt(StatTDensityText(StatDfText()), "x");
}

void StatTDistGraph::Cumulative() {
    StatShowCdfBetween(StatTDensityText(StatDfText()), CaptionValue(2079), CaptionValue(2080), "");
}

void StatTDistGraph::LinRegTTest() {
    StatDistGraphServices& s = StatDistGraphGlobals();
    auto records = std::make_unique<std::array<StatPlotData, 10>>();
    std::string folders[3], names[3];
    for (int i = 0; i < 3; ++i)
        if (input_) StatFindListFieldForCaption(*input_, 2074 + i, folders[i], names[i]);
    const std::string a = StatDisplayText(FieldValue("a"));
    const std::string b = StatDisplayText(FieldValue("b"));
    std::vector<BcdReal> xs, ys;
    BcdReal xMin{}, xMax{}, yMin{}, yMax{};
    const bool haveX = ReadPoints(folders[0], names[0], xs, xMin, xMax);
    const bool haveY = ReadPoints(folders[1], names[1], ys, yMin, yMax);
    const std::size_t n = std::min(xs.size(), ys.size());
    xs.resize(n);
    ys.resize(n);
    const std::string caption = "y=" + b + "\xEE\x10" + "x+" + a;
    StatPlotData& line = (*records)[0];
    line.Type = kStatGraphLinearR;
    line.Marker = 1;
    line.Formula = b + "*x+" + a;
    line.Name = caption;
    line.X = xs;
    line.Y = ys;
    StatPlotData& points = (*records)[1];
    points.Type = kStatGraphScatter;
    points.Marker = 1;
    points.Name = caption;
    points.X = xs;
    points.Y = ys;
    // A list that cannot be read leaves that side of the view as it was.
    GrfViewBlock view;
    s.readView(view);
    if (haveX && StatLess(xMin, xMax)) WriteRange(view, xMin, xMax, true);
    if (haveY && StatLess(yMin, yMax)) WriteRange(view, yMin, yMax, false);
    s.writeView(view);
    s.showRecords(std::move(records));
}

// ---- chi-square ----

void StatChiDistGraph::DefaultView(GrfViewBlock& view) {
    view[kGrfXMin] = Value("0");
    view[kGrfXMax] = StatChiRightEnd(StatDfTextOf(*this));
    view[kGrfXScl] = Value("1");
    view[kGrfYMin] = Value("-0.15");
    view[kGrfYMax] = Value("0.5");
    view[kGrfYScl] = Value("1");
}

void StatChiDistGraph::Test() {
    StatDistGraphServices& s = StatDistGraphGlobals();
    const std::string df = StatDfTextOf(*this);
    const std::string density = StatChiDensityText(df);
    s.plot(density);
    const BcdReal chi = FieldValue(kChiSquare);
    StatShadeBetween(density, chi, StatChiRightEnd(df));
    s.readouts(std::string(kChiSquare) + "=", chi, "p=", FieldValue("prob"), kStatGraphWindowType);
}

void StatChiDistGraph::Density() {
    StatShowPdfAt(StatChiDensityText(StatDfTextOf(*this)) + StatChiSuffix(), "x");
}

void StatChiDistGraph::Cumulative() {
    StatShowCdfBetween(StatChiDensityText(StatDfTextOf(*this)), CaptionValue(747),
                       CaptionValue(748), StatChiSuffix());
}

// ---- F ----

void StatFDistGraph::DefaultView(GrfViewBlock& view) {
    view[kGrfXMin] = Value("0");
    view[kGrfXMax] = Value("5");
    view[kGrfXScl] = Value("1");
    view[kGrfYMin] = Value("-0.6");
    view[kGrfYMax] = Value("2.0");
    view[kGrfYScl] = Value("1");
}

void StatFDistGraph::StatShadeFTails(const std::string& density, int condition) {
    const BcdReal f = CaptionValue(1070);
    const BcdReal zero = Value("0"), five = Value("5");
    BcdReal inverse = Value("1");
    StatBcdDiv(inverse, f);
    switch (condition) {
        case 1:
            StatShadeBetween(density, zero, f);
            break;
        case 2:
            StatShadeBetween(density, f, five);
            break;
        case 0:
            StatShadeBetween(density, zero, StatLess(inverse, f) ? inverse : f);
            StatShadeBetween(density, StatLess(f, inverse) ? inverse : f, five);
            break;
        default:
            break;
    }
}

void StatFDistGraph::TwoSampleTest() {
    StatDistGraphServices& s = StatDistGraphGlobals();
    const std::string density = StatFDensityText(StatFieldMinusOne(*this, "n\xEC\xF1"),
                                                 StatFieldMinusOne(*this, "n\xEC\xF2"));
    s.plot(density + StatFSuffix());
    StatShadeFTails(density, Condition());
    s.readouts("F=", CaptionValue(1070), "p=", FieldValue("prob"), kStatGraphWindowType);
}

void StatFDistGraph::Density() {
    StatShowPdfAt(StatFDensityText(ValueText("n:df"), ValueText("d:df")) + StatFSuffix(), "x");
}

void StatFDistGraph::Cumulative() {
    StatShowCdfBetween(StatFDensityText(ValueText("n:df"), ValueText("d:df")), CaptionValue(747),
                       CaptionValue(748), StatFSuffix());
}

}  // namespace tl
