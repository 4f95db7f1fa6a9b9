// GraphItem: one thing the graph controller draws (a function of an editor
// row or of a command, a sequence, a statistical graph), with its kind, flag
// bits and the formulas it is drawn from.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/graph/shared/controller/grf_stat_data.h"
#include "numbers/bcd_types.h"

namespace tl {

struct GrfPlotSession;

namespace GrfItemFlag {
constexpr std::uint32_t kParametric = 0x1;
constexpr std::uint32_t kPolar = 0x2;
constexpr std::uint32_t kOwnsText = 0x8;
constexpr std::uint32_t kGreater = 0x10;  // the inequality's ">" side
constexpr std::uint32_t kOrEqual = 0x20;
constexpr std::uint32_t kAreaShade = 0x40;
// The bounds of an area shading (flag 0x40) in the bits the inequalities
// use: 0x10 a lower bound only, 0x20 both, 0x30 both that may share a
// column, none an upper limit only.
constexpr std::uint32_t kAreaBounds = 0x30;
constexpr std::uint32_t kInequality = 0x80;
constexpr std::uint32_t kVarX = 0x100;
constexpr std::uint32_t kVarY = 0x200;
constexpr std::uint32_t kVarParameter = 0x400;
constexpr std::uint32_t kVariableMask = 0x703;
constexpr std::uint32_t kSequence = 0x800;
constexpr std::uint32_t kList = 0x2000;
constexpr std::uint32_t kWith = 0x4000;
constexpr std::uint32_t kShadeType = 0x8000;
constexpr std::uint32_t kOwnsStatData = 0x10000;
constexpr std::uint32_t kPiecewise = 0x20000;
constexpr std::uint32_t kTrigToExp = 0x40000;
constexpr std::uint32_t kSequenceResult = 0x80000;
}  // namespace GrfItemFlag

namespace GrfItemKind {
constexpr std::uint8_t kFunctionX = 1;
constexpr std::uint8_t kFunctionY = 2;
constexpr std::uint8_t kParametric = 3;
constexpr std::uint8_t kPolar = 4;
constexpr std::uint8_t kCommandOffset = 4;  // the same four drawn by a command
constexpr std::uint8_t kSequence = 9;
constexpr std::uint8_t kStatistics = 12;
constexpr std::uint8_t kStatisticsByName = 13;
}  // namespace GrfItemKind

// The graph-editor type commands.
namespace GrfGraphType {
constexpr int kY = 3123;
constexpr int kParam = 3124;
constexpr int kR = 3125;
constexpr int kX = 3126;
constexpr int kShade = 3199;
}  // namespace GrfGraphType

// The flag word of the items of an editor type command; any other value
// comes back unchanged.
std::uint32_t GrfGraphTypeToItemFlags(std::uint32_t command);

// The variable codes of the system variables the evaluations publish.
namespace GrfSysVar {
constexpr std::uint16_t kXc = 0xE430;
constexpr std::uint16_t kYc = 0xE431;
constexpr std::uint16_t kRc = 0xE433;
constexpr std::uint16_t kThetac = 0xE434;
constexpr std::uint16_t kTc = 0xE435;
constexpr std::uint16_t kFValuec = 0xE4C4;
}  // namespace GrfSysVar

// The math errors a plot goes on through: the point becomes Undefined and
// the evaluation succeeds. 1 when mapped (the real made Undefined), else 0.
int GrfMapMathErrorToUndefined(int code, BcdReal& real);
// TRUE becomes 1 and FALSE 0; other values are left alone.
void GrfBoolToNumber(BcdReal& real);

// x = r cos(theta), y = r sin(theta) in the current angle unit.
void GrfPolarToXY(BcdReal& x, BcdReal& y, const BcdReal& r, const BcdReal& theta);
// The step of a numeric derivative at x: 10^(e - 8), e the decimal exponent
// of x (0 for x = 0); an error value with code 3 when the scaling fails.
BcdReal GrfNumericDelta(const BcdReal& x);

// Which of the sequences a, b, c (0, 1, 2) is the count-th one set in the
// current sequence type; 0 when fewer are set.
int GrfSequenceColumnIndex(int count);
// The formula with the term of sequence index (0 a, 1 b, 2 c) taken as x
// and the implied products written out, as the table evaluates it in x.
std::string GrfSequenceTermAsX(const std::string& tokens, int index);

class ExprRef;
// out = a / b as an evaluated expression handle.
void GrfExprDivide(ExprRef& out, const ExprRef& a, const ExprRef& b);

// The progress of an area shading, in GraphItem::ShadeState.
namespace GrfAreaState {
constexpr std::uint16_t kWaiting = 1;
constexpr std::uint16_t kFinished = 2;
constexpr std::uint16_t kUntilEnd = 0x20;
constexpr std::uint16_t kToLast = 0x40;
}  // namespace GrfAreaState

struct GrfStoredFree {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using GrfStoredForm = std::unique_ptr<std::uint8_t, GrfStoredFree>;

struct GraphItem {
    GraphItem() = default;
    // A function of a sheet row (row 0: drawn by a command), counted in its
    // variable.
    GraphItem(std::uint32_t flags, const char* text, int row, int lineStyle);
    // The shade type: two graphs between an x range.
    GraphItem(std::uint32_t flags, const char* text, int lineStyle, const BcdReal& lower,
              const BcdReal& upper);
    // A parametric pair counted in t; an empty text stands for a missing half.
    GraphItem(std::uint32_t flags, const char* xtText, const char* ytText, int row, int lineStyle);
    // A statistical graph of types 1 to 19 (another type leaves the item
    // empty, kind 0): types 1 to 6 and 8 keep the data, the others draw
    // the data's formula (kind 13) and the data is let go.
    explicit GraphItem(std::unique_ptr<StatPlotData> data);
    // A sequence item over the rows of the table result "FResult": one
    // formula (a function, kind and read-out class as for functions) or an
    // xt, yt pair (parametric). source is 20 or 21.
    struct SequenceTag {};
    GraphItem(SequenceTag, std::uint32_t flags, const char* text, const char* text2, int row,
              int lineStyle, int source);
    // A sequence item over the sequence table "SqResult": sequence column
    // (1 a, 2 b, 3 c) of the sequence type command (3136 to 3140), the
    // table's columns per sequence (groupWidth), its running sum (sum) or
    // its term, joined or not; a web item is drawn as the function of x.
    struct SequenceTableTag {};
    GraphItem(SequenceTableTag, const char* text, int column, int command, int groupWidth,
              bool sum, bool connect, bool web);
    GraphItem(const GraphItem&) = delete;
    GraphItem& operator=(const GraphItem&) = delete;

    // The variable the formula is in: "x", "y", "t" or theta.
    const char* Variable() const;
    // Compiles the formulas (again); 0 or the algebra's code.
    int Compile();
    // The formula at x (a value of y for functions of y), list element
    // listIndex (from 1; 0 for an item of one graph). Publishes "xc" and
    // "yc". With a sequence column c (from 1) the formula is taken for the
    // run in x: the c-th set sequence's "n" term becomes x. 0, or the code
    // with y an error value.
    int EvalAt(BcdReal& y, const BcdReal& x, int listIndex, int sequenceColumn = 0);
    // The same on a stored formula, publishing nothing.
    static int EvalStored(BcdReal& y, const BcdReal& x, int listIndex, const std::uint8_t* stored,
                          const char* variable);

    // A stored formula at theta (polar items), publishing nothing.
    static int EvalStoredTheta(BcdReal& value, const BcdReal& theta, int listIndex,
                               const std::uint8_t* stored);
    // A stored two-graph formula (the shade type) at x (a value of y for
    // functions of y): both graphs' values. 0, or the code with first an
    // error value.
    int EvalPair(const BcdReal& x, BcdReal& first, BcdReal& second,
                 const std::uint8_t* stored) const;
    // The point of a parametric item at t (publishing "tc", "xc", "yc") or
    // of a polar item at theta (r too; "rc", theta's "c", "xc", "yc").
    // 0, or the first failing evaluation's code.
    int EvalPoint(BcdReal& x, BcdReal& y, BcdReal& r, const BcdReal& t, int listIndex);
    // The same on the stored formulas, publishing nothing.
    int EvalPointStored(BcdReal& x, BcdReal& y, BcdReal& r, const BcdReal& t, int listIndex,
                        const std::uint8_t* stored, const std::uint8_t* stored2) const;

    // The slopes at the session's parameter T by central differences of
    // step GrfNumericDelta(T): polar items dr/dtheta into LastX, parametric
    // ones dx/dt into LastX and dy/dt into CursorX; both dy/dx into Aux and
    // dx/dy into InvSlope. A point that is no number makes the slopes
    // Undefined, a failing one error values of its code (3, 17 and 29 still
    // succeed). The session's point is published afterwards. 0 or the code.
    int PolarSlope(GrfPlotSession& session, int listIndex, int mode);
    int ParamSlope(GrfPlotSession& session, int listIndex, int mode);

    // The slope at the session's X (Y for functions of y) by a central
    // difference: Aux dy/dx and InvSlope dx/dy (Undefined where a value is
    // no number; an error value of 3, 17 or 29 still succeeds); "xc" and
    // "yc" get the session's X and Y. 0 or the code.
    int ComputeSlope(GrfPlotSession& session, int listIndex);

    // The slope the trace read-out shows: graphs in x or y by ComputeSlope,
    // parametric and polar by their parameter slopes, none for the others.
    int SlopeForReadout(GrfPlotSession& session, int subItem, int flag);

    // Point n (from 1) of a statistical or sequence item; position is the
    // item's index among the graphs of the sequence table. Publishes "xc"
    // and "yc" as the kind asks. 0, or 4 when the result cell is missing.
    int GetPoint(int n, BcdReal& x, BcdReal& y, int position);

    // The formulas in token form: the formula (xt of a parametric item) and
    // the second formula (yt). Kept as owned copies, with their stored forms.
    std::string Text;
    GrfStoredForm Stored;
    GrfStoredForm Stored2;
    std::int32_t GraphCount = 0;
    std::int32_t Aux1 = 0;
    std::int32_t Row = 0;
    std::int32_t Aux2 = 0;
    std::string Text2;
    std::uint16_t Marker = 0;
    std::int32_t LineStyle = 0;
    std::uint32_t Flags = 0;
    std::uint8_t Kind = 0;
    std::uint8_t ReadoutClass = 0;
    std::uint32_t Flags2 = 0;
    std::uint16_t ShadeState = 0;
    // Statistical items: the data and the list name text (Aux3).
    std::unique_ptr<StatPlotData> StatData;
    std::string Aux3;
    // The x range of the shade type and of an area shading.
    BcdReal ShadeLower{};
    BcdReal ShadeUpper{};
};

}  // namespace tl
