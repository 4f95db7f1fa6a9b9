// What the summary table shows for a function f of x, computed through the
// algebra's command texts: f' and f'', the critical points (zeros of the
// derivatives, the zeros of f's denominator), a sign and behaviour entry
// for every interval between them, and an x range that frames them. The
// graph's automatic view window is the same computation.
#pragma once

#include <string>
#include <vector>

#include "apps/graph/shared/controller/grf_view.h"
#include "numbers/bcd_types.h"

namespace tl {

class GraphController;

// Codes of the computation.
namespace SummaryCode {
constexpr int kStopped = 1;       // a break, or a stop the algebra reported
constexpr int kMemory = 4;        // "summary" or "StupList" failed
constexpr int kDimension = 9;     // more than 30 points
constexpr int kCantSolve = 27;    // "Can't Solve!"
constexpr int kAutoViewFailed = 85;
}  // namespace SummaryCode

inline constexpr int kSummaryMaxPoints = 30;
inline constexpr const char* kSummaryName = "summary";

// What SummaryTableCompute gives: the derivatives' texts, the points as
// texts with their values (in list order), and the range ends p and q with
// the automatic range.
struct SummaryPoints {
    std::string d1;
    std::string d2;
    std::vector<std::string> texts;
    std::vector<BcdReal> values;
    BcdReal p{};
    BcdReal q{};
    bool autoRange = false;
    // The list text of the points ("{...}", "{" when there are none).
    std::string ListText() const;
};

// f (display text) with the second-derivative switch: 0, 1, 4, 9 or 27.
// The automatic flag comes from "ViewWindow" element 0 and becomes set
// whenever the x values come from a list.
int SummaryTableCompute(const std::string& f, bool second, SummaryPoints& out);

// Runs the computation and writes "summary" (3 rows, 4 with the second
// derivative) and, with the automatic range, the view window. 0, 81, 84, 4,
// or the computation's code.
int SummaryFill(const std::string& f, bool second, SummaryPoints& out);

// The view window fitted to the first selected y= (or inequality in y)
// function of the current sheet: 0, or 1 (after showing the error, 27 shown
// as 85; none selected shows nothing).
int GrfAutoViewWindow(GraphController* controller);

// The text at x for the variable "x": an error value when it does not
// tokenize or evaluate (code in *code); math errors give Undefined.
BcdReal GrfEvalTextAt(const std::string& text, const BcdReal& x, int* code);
// 1 when f is real at the x text (approx(im(f|x=...)) is "0", or the
// evaluation stopped), else 0.
int SummaryIsRealAt(const std::string& f, const std::string& x);
// Seven halvings of [a, b] for the edge of f's real domain; side 1 moves b
// to a real midpoint and a to a non-real one, side 0 the other way round.
// 1 when a real midpoint was found (the non-real side's end is then the last
// real midpoint on that side).
int SummaryFindRealBoundary(const std::string& f, BcdReal& a, BcdReal& b, int side);
// The first point of a halving subdivision of [a, b] where f is real.
int SummaryFindRealPoint(const std::string& f, const BcdReal& a, const BcdReal& b, BcdReal& x);
// The y range (and scale) of f sampled over the block's x range: 0 or 84.
int GrfAutoYRange(const std::string& f, GrfViewBlock& block);

}  // namespace tl
