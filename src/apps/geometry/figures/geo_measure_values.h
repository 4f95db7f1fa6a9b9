// Typed values and shown values of the measurements: the parsers of typed
// numbers and pairs, the angle conversions between radians and the two
// Geometry angle units, and the display texts of numbers, pairs and yes/no
// answers.
#pragma once

#include "base/mb_string.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"

namespace tl {

// The text evaluated to a number with the CAS angle unit set to the function
// angle unit (put back afterwards); true for a finite number.
bool GeoParseNumber(const MbString& text, BcdValue& out);
// The same in the measurement angle unit: angle-valued properties show in
// that unit, so their typed values are read in it too.
bool GeoParseAngleNumber(const MbString& text, BcdValue& out);
// The two components of "[a,b]" or "(a,b)" (anything before the bracket
// ignored; the first comma ends the first component; the text must end with
// the matching bracket). False, outputs unchanged, otherwise.
bool GeoSplitPairText(const MbString& text, MbString& first, MbString& second);
// Both components evaluated as GeoParseNumber does; true only when both are
// finite numbers.
bool GeoParsePair(const MbString& text, BcdPoint& out);

// The angle units in the system's coding (0 degrees, 1 radians, 2 grads).
int GeoMeasureAngleUnit();
int GeoFunctionAngleUnit();
// Radians to the measurement unit and back (the plotting framework's
// GeoConvertAngleForUnit does the first for the function unit).
void GeoAngleToMeasureUnit(BcdValue& out, const BcdValue& in);
void GeoAngleFromMeasureUnit(BcdValue& out, const BcdValue& in);

// A number rounded to 7 digits as the number engine writes it.
MbString GeoMeasureNumberText(const BcdValue& value);
// open x "," y close, each rounded to 6 digits.
MbString GeoMeasurePairText(const BcdPoint& pair, char open, char close);
// "Yes" or "No".
MbString GeoMeasureYesNo(bool yes);

// The distance tolerance of the yes/no tests, 1e-5.
BcdValue GeoMeasureTolerance();

}  // namespace tl
