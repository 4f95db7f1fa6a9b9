// Opening an application window by number in the running application. Plain
// numbers are window types; numbers from 3000 up name a variant of a window
// or an action on it; 3004 to 3006 run a modal dialog instead. A fitting
// window that is open already is reused, one that a new one replaces is
// closed, and a new window is shown in the half beside the active one.
#pragma once

#include <cstdint>

namespace tl {

class OsAppView;

// What a request maps to: the type code the window carries (above 255 for
// the statistics results, which are never reused), the variant it records
// and the registered maker that builds it with its arguments.
struct OsWindowRequest {
    std::uint16_t canonical = 0;
    std::int32_t variant = 0;
    std::uint16_t makerKey = 0;
    std::int32_t arg0 = 0;
    std::int32_t arg1 = 0;
    std::int32_t arg2 = 0;
};

namespace OsWindowRequestNumber {
// The window types the settings menus name.
constexpr std::int16_t kMain = 203;
constexpr std::int16_t kGraph = 204;
constexpr std::int16_t kTable = 205;
constexpr std::int16_t kGraph3D = 207;
constexpr std::int16_t kGraphEditor = 208;
constexpr std::int16_t kGraph3DEditor = 209;
constexpr std::int16_t kSequenceEditor = 210;
constexpr std::int16_t kConicsEditor = 211;
constexpr std::int16_t kStatEditor = 212;
constexpr std::int16_t kProgramLoader = 213;
constexpr std::int16_t kSequenceRun = 216;
constexpr std::int16_t kNumSolve = 217;
constexpr std::int16_t kSummaryTable = 218;
constexpr std::int16_t kSpreadsheet = 228;
// Variants of the graph and table windows.
constexpr std::int16_t kSequenceGraph = 3000;
constexpr std::int16_t kConicsGraph = 3001;
constexpr std::int16_t kStatGraph = 3002;
constexpr std::int16_t kSequenceTable = 3003;
constexpr std::int16_t kAnyTable = 3198;
constexpr std::int16_t kStatGraphEditor = 3204;
// The statistics calculation wizard opened on a category.
constexpr std::int16_t kStatTest = 3200;
constexpr std::int16_t kStatInterval = 3201;
constexpr std::int16_t kStatDistribution = 3202;
constexpr std::int16_t kStatInvDistribution = 3211;
// Dialogs run modally in place of a window.
constexpr std::int16_t kViewWindow = 3004;
constexpr std::int16_t kTableInput = 3005;
constexpr std::int16_t kSequenceRange = 3006;
// The sequence table with one of its derived columns.
constexpr std::int16_t kSequenceDerivedFirst = 3104;
constexpr std::int16_t kSequenceDerivedLast = 3108;
}  // namespace OsWindowRequestNumber

// False for numbers outside the table (232 among them) and for the modal
// requests.
bool OsMapWindowRequest(std::int16_t request, OsWindowRequest& out);

// The window open afterwards; none for the modal requests, for numbers not in
// the table, without a running application, and when the window cannot be
// built. value goes to the window with the follow-up command; focus moves the
// input focus to it.
OsAppView* OsOpenWindowOfType(std::int16_t request, std::uint32_t value, std::uint8_t focus);

}  // namespace tl
