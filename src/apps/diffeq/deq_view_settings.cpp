#include "apps/diffeq/deq_view_settings.h"

#include "apps/diffeq/deq_document.h"
#include "plot/real_range.h"

namespace tl {

namespace {

constexpr int kRoundedDigits = 7;

RealRange Rounded(RealRange range) {
    range.RoundSignificant(kRoundedDigits);
    return range;
}

RealRange Ordered(const BcdValue& a, const BcdValue& b) {
    return a > b ? RealRange(b, a) : RealRange(a, b);
}

}  // namespace

DeqViewSettings::DeqViewSettings(DeqDocument& document) {
    DeqEquationList& list = document.CurrentList();
    horizontalChoice = list.HorizontalName();
    verticalChoice = list.VerticalName(1);
    kind = list.Kind();
    const RealRange x = Rounded(document.CopyXRange());
    const RealRange y = Rounded(document.CopyYRange());
    xLow = x.lo;
    xHigh = x.hi;
    yLow = y.lo;
    yHigh = y.hi;
    start = list.T0();
    tLow = document.SolutionStart();
    tHigh = document.SolutionEnd();
    fieldStyle = document.FieldStyle();
    unitVectors = document.IsUnitVectors();
    showField = document.ShowField() ? 1 : 0;
    steps = document.FieldColumns();
    direction = document.Direction();
    independentChoice = list.IndependentChoice();
}

std::string DeqViewSettings::StartLabel() const {
    return independentChoice == 1 ? "x0" : "t0";
}

std::string DeqViewSettings::LowLabel() const {
    return independentChoice == 1 ? "xmin" : "tmin";
}

std::string DeqViewSettings::HighLabel() const {
    return independentChoice == 1 ? "xmax" : "tmax";
}

int DeqViewSettings::Check() const {
    if (xLow >= xHigh || yLow >= yHigh) return kDeqMsgMaxAboveMin;
    if (ShowsLow() && ShowsHigh() && tLow >= tHigh) return kDeqMsgMaxAboveMin;
    if (ShowsStart() && ShowsLow() && ShowsHigh() && (start <= tLow || start >= tHigh))
        return kDeqMsgStartBetween;
    const BcdValue w = xHigh - xLow;
    const BcdValue h = yHigh - yLow;
    const BcdValue ratio = w > h ? w / h : h / w;
    if (ratio > BcdValue::BcdValFromInt(100000)) return kDeqMsgInvalidWindow;
    return 0;
}

void DeqViewSettings::Apply(DeqDocument& document) const {
    document.SetXRange(Ordered(xLow, xHigh));
    document.SetYRange(Ordered(yLow, yHigh));
    document.SetFieldStyle(fieldStyle);
    document.SetUnitVectors(unitVectors);
    document.SetShowField(showField != 0);
    document.SetFieldColumns(steps);
    document.SetFieldRows(steps);
    document.SetDirection(direction);
    document.SetIndependentChoice(independentChoice);
    document.SetHorizontalChoice(horizontalChoice);
    document.SetVerticalChoice(verticalChoice);
    if (IndependentOnNoAxis()) document.SetIndependentRange(start, tLow, tHigh);
}

void ApplyViewSettings(const DeqViewSettings& settings, DeqDocument& document) {
    settings.Apply(document);
}

}  // namespace tl
