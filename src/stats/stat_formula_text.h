// The formula text of a regression curve in the handheld's input syntax,
// from its coefficients, as a graph function of x.
#pragma once

#include <string>

#include "numbers/bcd_types.h"

namespace tl {

// The graph type is a regression StatGraph type (9 LinearR to 19 LogisticR);
// coefficients a to e. Another type gives the empty text and true; a
// coefficient the type needs that is not a finite number gives the empty
// text and false. LinearR follows the form of set-up flag 51.
bool StatRegressionFormulaText(int graphType, const BcdReal coefs[5], std::string& out);

}  // namespace tl
