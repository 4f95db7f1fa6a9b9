// The formula of a regression StatGraph stored into its plot record, and
// the coefficients of the last regression read back for the Previous Reg
// graph.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

class StatPlotRecord;

// The text of the curve (graph type 9 LinearR to 19 LogisticR) from the
// coefficients a to e becomes the record's formula. Another type stores an
// empty formula and succeeds; a coefficient the type needs that does not
// convert stores an empty formula and fails.
bool StatRegressionFormulaText(int graphType, const BcdReal coefs[5], StatPlotRecord& record);

// The coefficients stored by the last regression when it was of the wanted
// calculation kind (3 to 14; the two linear forms accept each other), in the
// order the result variables aCoef to eCoef hold them. False when the kind
// differs or a coefficient the kind needs is missing.
bool StatReadRegressionCoefs(BcdReal coefs[5], int kind);

}  // namespace tl
