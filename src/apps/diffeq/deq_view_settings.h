// The view state of a DiffEq document as the View Window dialog edits it and
// the plot view remembers it: ranges, field display, solution direction, the
// independent variable's start and range, and the variables on the axes.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/bcd_value.h"

namespace tl {

class DeqDocument;

// Message ids of the dialog's checks.
inline constexpr int kDeqMsgMaxAboveMin = 407;
inline constexpr int kDeqMsgStartBetween = 2134;
inline constexpr int kDeqMsgInvalidWindow = 359;

struct DeqViewSettings {
    DeqViewSettings() = default;
    // The document's state, the ranges rounded to 7 significant digits.
    explicit DeqViewSettings(DeqDocument& document);

    std::int32_t horizontalChoice = 1;
    std::int32_t verticalChoice = 2;
    std::int32_t kind = 1;
    BcdValue xLow, xHigh, yLow, yHigh;
    BcdValue start, tLow, tHigh;
    std::int32_t fieldStyle = 1;
    std::int32_t unitVectors = 0;
    std::int32_t showField = 1;
    std::int32_t steps = 12;
    std::int32_t direction = 0;
    std::int32_t independentChoice = 1;

    // The independent choice for kind 1, else the horizontal one.
    int XAxisPickerChoice() const { return kind == 1 ? independentChoice : horizontalChoice; }
    // The independent variable is plotted on neither axis.
    bool IndependentOnNoAxis() const {
        return independentChoice != XAxisPickerChoice() && independentChoice != verticalChoice;
    }
    // Which independent-range rows the Solutions tab shows.
    bool ShowsStart() const { return IndependentOnNoAxis(); }
    bool ShowsLow() const { return IndependentOnNoAxis() && direction != 1; }
    bool ShowsHigh() const { return IndependentOnNoAxis() && direction != 2; }
    // The labels of those rows: "t0" or "x0", then "tmin"/"xmin" and
    // "tmax"/"xmax".
    std::string StartLabel() const;
    std::string LowLabel() const;
    std::string HighLabel() const;

    // The checks of OK in order: 0, or the message id of the first failing
    // one.
    int Check() const;
    // Into the document (ranges in order, settings clamped, grid, direction,
    // choices, and the independent range when it is on no axis).
    void Apply(DeqDocument& document) const;
};

// The same as DeqViewSettings::Apply.
void ApplyViewSettings(const DeqViewSettings& settings, DeqDocument& document);

}  // namespace tl
