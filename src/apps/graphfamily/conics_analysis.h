// The conics G-Solve's arithmetic: the coefficients of the drawn conic read
// back through conicsForm, its rotation to axis-parallel coefficients, and
// the points, numbers and lines of the geometric commands (Focus, Vertex,
// Directrix, Symmetry, Latus Rectum Length, Center, Radius, Asymptotes,
// Eccentricity) and of the solve-based ones (the intercepts, x-Cal, y-Cal).
// Everything is computed by the algebra on display texts, exact where the
// coefficients allow it.
#pragma once

#include <string>
#include <vector>

namespace tl {

namespace ConicsCommand {
constexpr int kYIntercept = 3063;
constexpr int kYCal = 3066;
constexpr int kXCal = 3067;
constexpr int kXIntercept = 3077;
constexpr int kEccentricity = 3078;
constexpr int kAsymptotes = 3079;
constexpr int kRadius = 3080;
constexpr int kCenter = 3081;
constexpr int kLatusRectum = 3082;
constexpr int kSymmetry = 3083;
constexpr int kDirectrix = 3084;
constexpr int kVertex = 3085;
constexpr int kFocus = 3086;
}  // namespace ConicsCommand

// The G-Solve commands in menu order, bit i of the enabling mask for item i.
extern const int kConicsSolveCommands[13];
// The enabling mask of the G-Solve menu for a conic kind.
int ConicsSolveMask(int kind);

// The conic as the analyses read it: coefficients as display texts, the
// kind, the rotation (cos and sin of theta as texts) and the rotated
// coefficients A1, C1, D1, E1, F1.
struct ConicsConic {
    std::string a, b, c, d, e, f;
    int kind = 0;
    std::string cosT, sinT;
    std::string a1, c1, d1, e1, f1;
};

// Reads the conic of an equation (display text): 0, or the algebra's code.
int ConicsReadConic(const std::string& equation, ConicsConic& out);

// A line of a line result: 'y' for y = text (a function of x), 'x' for the
// vertical line x = text.
struct ConicsLine {
    char variable = 'y';
    std::string text;
};

struct ConicsAnswer {
    bool found = false;  // false: the command has no result for this kind
    int count = 1;       // points; 0 for number and line results
    std::string x, y;    // the point's texts, or the number in x
    std::vector<ConicsLine> lines;
    // The asymptote rectangle's corners (x, y texts): two opposite corners
    // of an axis-parallel hyperbola, four of a rotated one.
    std::vector<std::pair<std::string, std::string>> corners;
};

// A geometric command's result number `index` (0 to count - 1).
ConicsAnswer ConicsGeometry(const ConicsConic& conic, int command, int index);

// The algebra text of a solve-based command on the label, with the entered
// value's text for x-Cal and y-Cal.
std::string ConicsSolveText(int command, const std::string& label, const std::string& value);

// "y=T" or "x=T", joined by commas: the text line of a line result.
std::string ConicsLinesText(const std::vector<ConicsLine>& lines);

}  // namespace tl
