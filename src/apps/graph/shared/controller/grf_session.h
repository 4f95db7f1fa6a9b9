// GrfPlotSession: the record of a running trace, G-Solve or sketch
// interaction that the controller holds in its Session field.
#pragma once

#include <cstdint>

#include "gui/gui_edit_keys.h"
#include "numbers/bcd_types.h"

namespace tl {

struct GrfPlotSession {
    BcdReal Aux{};       // dy/dx where a slope is taken; x-Cal's wanted value
    BcdReal LastX{};     // dr/dtheta or dx/dt where a slope is taken
    BcdReal CursorX{};   // dy/dt where a slope is taken
    BcdReal R{};
    BcdReal X{};
    BcdReal Y{};
    BcdReal T{};
    BcdReal InvSlope{};  // dx/dy
    std::uint32_t ItemFlags = 0;
    std::uint16_t ReadoutClass = 0;
    std::uint32_t WantSlope = 0;
    std::int32_t Item = 0;     // the highlighted graph: item index from 0
    std::int32_t SubItem = 1;  // and its graph from 1
    std::int32_t PixX = 0;
    std::int32_t PixY = 0;
    std::int32_t OutCode = 0;
    std::int32_t PixX2 = 0;
    std::int32_t PixY2 = 0;
    std::int32_t OutCode2 = 0;
    std::int32_t Command = 0;
    std::int32_t Item1 = 0;
    std::int32_t SubItem1 = 0;
    std::int32_t Item2 = 0;
    std::int32_t SubItem2 = 0;
};

// What a table window hands the trace while they are linked (the signal of
// command 3120, a pointer to this record in its first word): a table row's
// item and row (from 1), or the summary table's x value; cancel ends the
// link. The table windows come later; until then nothing sends it.
struct GrfTableLink {
    std::int32_t item = 0;
    std::int32_t row = 1;
    BcdReal value{};
    std::int32_t senderType = 0;  // 205 the table, 218 the summary table
    bool cancel = false;
};

// The commands the read-outs and the graph selection tell apart, and those
// the graph windows' tool bars carry.
namespace GrfCommand {
constexpr int kModify = 3007;
constexpr int kTrace = 3008;
constexpr int kPan = 3012;
constexpr int kZoomBox = 3035;
constexpr int kZoomIn = 3037;
constexpr int kZoomOut = 3038;
constexpr int kStatGraphs = 3092;
constexpr int kStatSettings = 3094;
constexpr int kStatFirstSet = 3095;  // the choice of graph set
constexpr int kStatSecondSet = 3096;
constexpr int kWebPlot = 3189;
constexpr int kStatSelectedGraphs = 3207;
constexpr int kStatKeptGraphs = 3209;
constexpr int kTangent = 3022;
constexpr int kNormal = 3023;
constexpr int kInverse = 3024;
constexpr int kRoot = 3060;
constexpr int kYIntercept = 3063;
constexpr int kYCal = 3066;
constexpr int kXCal = 3067;
constexpr int kFMax = 3205;
constexpr int kFMin = 3206;
}  // namespace GrfCommand

// Keys of the graph selection.
constexpr int kGrfKeyUp = GuiEditKeys::Key::kUp;
constexpr int kGrfKeyRedraw = GuiEditKeys::Key::kHome;

// 0 for the keys that do not start typing a value (none, the editing and
// cursor keys, the menu keys), else 1.
int GrfIsValueKey(int key);

// The message id of a command's title in the prompt line (any other
// command number is taken as the id itself).
int GrfCommandTitle(int command);

}  // namespace tl
