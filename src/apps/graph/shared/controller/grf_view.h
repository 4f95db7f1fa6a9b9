// The two-dimensional view window: the eleven real variables of folder
// "system" that bound and scale the graph picture, their checks, the presets
// of the Zoom and View Window menus, the fitting of the y range to the plot
// height, the format word read from the settings, and the stored current and
// previous views that the zoom commands go back to.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "apps/graph/shared/controller/grf_editor_hooks.h"
#include "apps/graph/shared/controller/grf_stat_data.h"
#include "numbers/bcd_types.h"

namespace tl {

enum GrfViewIndex : int {
    kGrfXMin,
    kGrfXMax,
    kGrfXScl,
    kGrfXDot,
    kGrfYMin,
    kGrfYMax,
    kGrfYScl,
    kGrfYDot,
    kGrfTMin,
    kGrfTMax,
    kGrfTStep,
    kGrfViewValues,
};

// xdot and ydot are the world width of a pixel column and height of a row;
// the scales are the axes' tick spacings; t bounds and steps the parameter of
// parametric and polar graphs.
struct GrfViewBlock {
    BcdReal r[kGrfViewValues] = {};
    BcdReal& operator[](int i) { return r[i]; }
    const BcdReal& operator[](int i) const { return r[i]; }
};

// The variables' two-byte names, in the block's order, and the variable that
// holds the angle unit the t values were stored in.
inline constexpr std::uint16_t kGrfViewCodes[kGrfViewValues] = {
    0xE41A, 0xE41B, 0xE41C, 0xE41D, 0xE41E, 0xE41F, 0xE420, 0xE4D0, 0xE421, 0xE422, 0xE423};
inline constexpr std::uint16_t kGrfViewUnitCode = 0xE4DB;

// Result codes of the view checks (shown through the OS error box).
namespace GrfViewError {
constexpr int kInvalidRange = 28;    // "Invalid Range Value"
constexpr int kInvalidValue = 48;    // "Invalid View Window Value"
constexpr int kMinAboveMax = 81;     // "Maximum value needs to be larger than minimum."
constexpr int kLogNotPositive = 82;  // log settings with a 0 or negative value
constexpr int kNegativeScale = 83;   // "Negative Value Set in Scale"
constexpr int kOutOfRange = 84;      // "View Window value is out of range."
}  // namespace GrfViewError

// The format word of the graph controller.
namespace GrfFormat {
constexpr std::uint16_t kConnect = 0x001;        // flag 25 (Draw Plot) off
constexpr std::uint16_t kDerivative = 0x002;     // flag 22
constexpr std::uint16_t kCoordinates = 0x004;    // flag 14
constexpr std::uint16_t kLabels = 0x008;         // flag 17
constexpr std::uint16_t kGraphFunction = 0x010;  // flag 13
constexpr std::uint16_t kSimulGraph = 0x020;     // flag 21
constexpr std::uint16_t kAxes = 0x040;           // flag 16 not 0
constexpr std::uint16_t kGridPoints = 0x080;     // flag 15
constexpr std::uint16_t kLeadingCursor = 0x200;  // flag 18
constexpr std::uint16_t kXLog = 0x400;           // "ViewWindow" element 1
constexpr std::uint16_t kYLog = 0x800;           // "ViewWindow" element 2
}  // namespace GrfFormat

// The preset commands of the view window.
namespace GrfPreset {
constexpr int kInitialize = 3045;
constexpr int kTrig = 3046;
constexpr int kLog = 3047;
constexpr int kExp = 3048;
constexpr int kSquare = 3049;
constexpr int kMinusSquare = 3050;
constexpr int kStandard = 3051;
constexpr int kStatistics = 3203;
}  // namespace GrfPreset

// The plot area on the screen of OsScreenSize (W x H): the width (W - 5) and
// the full height (H - 64), each rounded down to even, and the height of the
// half-screen graph window, ((H - 50) / 2 - 18) rounded down to even less
// the parity of H - 64. 154, 176 and 76 on the 160 x 240 screen.
int GrfPlotWidth();
int GrfFullPlotHeight();
int GrfHalfPlotHeight();

// 0 when the value is finite with a decimal exponent below 998, else 84.
int GrfCheckRealMagnitude(const BcdReal& value);

// Brings the t values to the current angle unit, then reads the eleven
// variables (a missing one reads as Undefined): 48 when one is not a finite
// number, 84 when ymin or ymax has an exponent above 997, 48 for a zero
// t step, else 0. The block is written in every case.
int GrfReadViewVariables(GrfViewBlock& out);
// Overwrites the eleven variables and records the current angle unit; the
// code of the last write.
int GrfWriteViewVariables(const GrfViewBlock& block);

// The settings as the controller's format word (GrfFormat bits).
std::uint16_t GrfReadFormatBits();

// The first eight values of a preset command (other commands leave the block
// as it is); the t values by the angle unit.
void GrfFillViewPreset(GrfViewBlock& block, int command);
void GrfFillThetaPreset(GrfViewBlock& block);

// Re-centres the y range on the full plot height (toHalf false) or on the
// half-screen height (toHalf true), keeping the row height ydot. With the log
// flag the y bounds are taken as powers of ten: the centring happens on their
// logarithms, the row height being the logarithmic range over the rows it
// spans now. Narrowed bounds that fail the magnitude check become the
// largest magnitude that passes it.
void GrfFitViewToPlotHeight(GrfViewBlock& block, bool logFlag, bool toHalf);

// The "Quick Initialize" view with the t preset of the angle unit, written to
// the variables; x-log and y-log off.
void GrfResetViewWindow();

// The stored views of the zoom commands, each with its own x-log and y-log.
// Setting the current view forgets the previous one; with fromUserForm the
// log axes' bounds are taken to their logarithms first. The getters answer
// 1 when none is stored, else copy it out, put its log settings back into
// "ViewWindow" and answer 0.
void GrfSetCurrentView(const GrfViewBlock& block, bool fromUserForm);
int GrfGetCurrentView(GrfViewBlock& out);
void GrfSetPreviousView(const GrfViewBlock& block);
int GrfGetPreviousView(GrfViewBlock& out);

// The graph library's process-wide state.
struct GrfStoredView {
    GrfViewBlock block;
    int xLog = 0;
    int yLog = 0;
    bool valid = false;
};
struct GrfGraphState {
    GrfStoredView current;
    GrfStoredView previous;
    // Filled by the statistics application and the sequence editor.
    GrfStatServices stats;
    GrfSequenceServices sequences;
    // Filled by the graph editor.
    GrfEditorServices editor;
    // The steps of the web trace (one runs at a time).
    int webSteps = 0;
    // What a window hands the graph window it asks the window factory for:
    // the factory's payload is one 32-bit word, so the text to plot (request
    // 3090) and the loaded statistics records (request 3093) wait here until
    // the graph window takes them.
    std::optional<std::string> handedPlotText;
    std::optional<std::array<StatPlotData, 10>> handedStatRecords;
};
GrfGraphState& GrfGlobals();
void GrfResetState();

}  // namespace tl
