// What the graph applications share around their windows: telling the open
// graph editors that their data changed, default sheet names that follow the
// language, the full-screen state of the application's graph window, the
// 3D view-window values, and angles kept within a turn.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"
#include "os/os_window_factory.h"

namespace tl {

// Window types the graph applications open.
namespace GrfWindowType {
constexpr std::uint8_t kMain = OsWindowRequestNumber::kMain;
constexpr std::uint8_t kGraph = OsWindowRequestNumber::kGraph;
constexpr std::uint8_t kTable = OsWindowRequestNumber::kTable;
constexpr std::uint8_t kGraph3D = OsWindowRequestNumber::kGraph3D;
constexpr std::uint8_t kGraphEditor = OsWindowRequestNumber::kGraphEditor;
constexpr std::uint8_t kGraph3DEditor = OsWindowRequestNumber::kGraph3DEditor;
constexpr std::uint8_t kSequenceEditor = OsWindowRequestNumber::kSequenceEditor;
constexpr std::uint8_t kConicsEditor = OsWindowRequestNumber::kConicsEditor;
constexpr std::uint8_t kStatistics = OsWindowRequestNumber::kStatEditor;
constexpr std::uint8_t kProgramLoader = OsWindowRequestNumber::kProgramLoader;
constexpr std::uint8_t kSequenceRun = OsWindowRequestNumber::kSequenceRun;
constexpr std::uint8_t kSummaryTable = OsWindowRequestNumber::kSummaryTable;
}  // namespace GrfWindowType

// The messages the editors receive: their rows changed (with the flag the
// graph editors reread everything).
inline constexpr std::uint16_t kGrfEditorsChanged = 50072;
inline constexpr std::uint16_t kGrfEditorsReread = 51144;

// The current application's editors (graph and 3D graph editors with the
// flag's message, sequence and conics editors with the plain one), then its
// first graph, 3D graph, table or summary table window is asked whether it
// may close; when it may and the application has a Program Loader window,
// the halves are swapped and the application redrawn. Editors that are not
// open are not told.
void GrfNotifyGraphEditors(bool flag);

// Renames the sheets of "Sheet3D" and "Sheet" whose names are the old word
// followed by their number to the current language's word (message 774).
void GrfRelabelDefaultSheets(const char* oldWord);

// The full-screen flag of the current application's graph window (the
// active window, else its partner); false without one.
bool GrfCurrentGraphFullScreen();

// The 3D view window: xmin, xmax, xgrid, ymin, ymax, ygrid, zmin, zmax, the
// angles theta and phi, smin, smax, tmin, tmax.
inline constexpr int kGrf3DViewValues = 14;
inline constexpr std::uint16_t kGrf3DViewCodes[kGrf3DViewValues] = {
    0xE410, 0xE411, 0xE412, 0xE413, 0xE414, 0xE415, 0xE416,
    0xE417, 0xE418, 0xE419, 0xE4D7, 0xE4D8, 0xE4D9, 0xE4DA};
// Rescales the angle-dependent ranges to the current unit first; a value
// that cannot be read is Undefined.
void GrfRead3DViewVariables(BcdReal out[kGrf3DViewValues]);
// Records the current angle unit, then writes the values; the code of the
// last write.
int GrfWrite3DViewVariables(const BcdReal values[kGrf3DViewValues]);
// The 3D graph's reset of its view window: the 14 default values, with the
// s and t ranges in radians, whatever the angle unit.
void Graph3DResetViewWindow();

// Into [0, 360) and [-180, 180), for angles at most one turn outside.
void GrfNormalizeAngle360(int& angle);
void GrfNormalizeAngle180(int& angle);

}  // namespace tl
