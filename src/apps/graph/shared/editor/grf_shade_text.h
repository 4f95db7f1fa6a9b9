// The text of a shaded region that the Draw Shade dialog builds from its four
// fields: {lower,upper}|xmin<x<xmax, empty fields passed over.
#pragma once

#include <string>

namespace tl {

std::string GrfShadeText(const std::string& lower, const std::string& upper,
                         const std::string& xMin, const std::string& xMax);

}  // namespace tl
