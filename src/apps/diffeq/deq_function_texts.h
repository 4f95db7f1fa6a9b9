// The texts of the function graphs the DiffEq editor and the Function dialog
// show: four texts per figure (an f(x) uses text 0; a polar graph texts 0,
// 2 and 3 for r, θmin and θmax; a parametric graph all four for xt, yt, tmin
// and tmax), the figure made from its texts, the conversion to another type,
// and the answers the document asks of the curve figures.
#pragma once

#include <array>
#include <string>

namespace tl {

class GeoFigure;

using DeqFigureTexts = std::array<std::string, 4>;

// One field of a type's layout: the text it shows and its label.
struct DeqFigureField {
    int text;
    std::string label;
};
// The fields of type 17, 19 or 20 in their order (1, 3 or 4 of them).
int DeqFigureFieldCount(int type);
DeqFigureField DeqFigureFieldAt(int type, int field);
// The title message of the type: 1647 "f(x)", 1648 "Polar", 1649 "Parametric".
int DeqFigureTitle(int type);

// The texts of a graph figure; empty ones for none or another kind.
DeqFigureTexts DeqFigureTextsOf(const GeoFigure* figure);
// A new figure of the type from the texts (not visible); none for another type.
GeoFigure* DeqFigureFromTexts(int type, const DeqFigureTexts& texts);
// The texts turned into those of the new type: text 2 becomes "0" and text 3
// the full turn (polar, in the angle unit) or "1" (parametric); an f(x)
// keeps text 3.
DeqFigureTexts DeqConvertTexts(int type, DeqFigureTexts texts);

// Tells the document how to ask the curve figures for their range, their
// expressions' validity and their texts.
void DeqRegisterCurveQueries();

}  // namespace tl
