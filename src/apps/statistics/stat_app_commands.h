// The Stat List editor's command side: its menus (Edit, Calc and SetGraph),
// the tool bar with the width choice button, the status bar of angle unit,
// "Auto" and number mode, and the import of a matrix into the default lists.
// The command handler itself is StatAppWindow's (stat_app_commands.cpp).
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"
#include "gui/gui_choice_button.h"
#include "gui/gui_menu_table.h"
#include "os/dialogs/setup/os_setup_bars.h"

namespace tl {

// Command ids of the menus and the tool bar; an item sends signal
// 128 + 16 id + 8 (+ 9 or 10 for a check turned on or off, + 11 for a radio
// item chosen).
namespace StatCmd {
constexpr std::uint16_t kDispStat = 1300;
constexpr std::uint16_t kLogisticReg = 1301;
constexpr std::uint16_t kSinusoidalReg = 1302;
constexpr std::uint16_t kPowerReg = 1303;
constexpr std::uint16_t kAbExponentialReg = 1304;
constexpr std::uint16_t kExponentialReg = 1305;
constexpr std::uint16_t kLogarithmicReg = 1306;
constexpr std::uint16_t kQuarticReg = 1307;
constexpr std::uint16_t kCubicReg = 1308;
constexpr std::uint16_t kQuadraticReg = 1309;
constexpr std::uint16_t kMedMedLine = 1310;
constexpr std::uint16_t kLinearReg = 1311;
constexpr std::uint16_t kTwoVariable = 1312;
constexpr std::uint16_t kOneVariable = 1313;
constexpr std::uint16_t kDeleteListVar = 1100;
constexpr std::uint16_t kDeleteColumn = 1101;
constexpr std::uint16_t kDeleteCell = 1102;
constexpr std::uint16_t kCloseList = 1103;
constexpr std::uint16_t kOpenList = 1104;
constexpr std::uint16_t kClearAll = 1105;
constexpr std::uint16_t kInsertCell = 1109;
constexpr std::uint16_t kSortDescending = 1111;
constexpr std::uint16_t kSortAscending = 1112;
constexpr std::uint16_t kJumpToBottom = 1113;
constexpr std::uint16_t kJumpToTop = 1114;
constexpr std::uint16_t kAutoOn = 1115;
constexpr std::uint16_t kAutoOff = 1116;
constexpr std::uint16_t kCopy = GuiEditCommand::kCopy;
constexpr std::uint16_t kSelectAll = GuiEditCommand::kSelectAll;
constexpr std::uint16_t kPreviousReg = 1400;
constexpr std::uint16_t kGraphFunction = 1401;
// StatGraph n is 1410 - (n - 1).
constexpr std::uint16_t kStatGraph9 = 1402;
constexpr std::uint16_t kStatGraph8 = 1403;
constexpr std::uint16_t kStatGraph7 = 1404;
constexpr std::uint16_t kStatGraph6 = 1405;
constexpr std::uint16_t kStatGraph5 = 1406;
constexpr std::uint16_t kStatGraph4 = 1407;
constexpr std::uint16_t kStatGraph3 = 1408;
constexpr std::uint16_t kStatGraph2 = 1409;
constexpr std::uint16_t kStatGraph1 = 1410;
constexpr std::uint16_t kSetting = 1411;
constexpr std::uint16_t kTest = 3200;
constexpr std::uint16_t kInterval = 3201;
constexpr std::uint16_t kDistribution = 3202;
constexpr std::uint16_t kInvDistribution = 3211;
// Tool-bar buttons.
constexpr std::uint16_t kToolMain = 2000;
constexpr std::uint16_t kToolFunctions = 2001;
constexpr std::uint16_t kToolGraphs = 2002;
constexpr std::uint16_t kToolViewWindow = 2003;
constexpr std::uint16_t kToolSortAscending = 2005;
constexpr std::uint16_t kToolSortDescending = 2006;
constexpr std::uint16_t kToolInsertCell = 2007;
constexpr std::uint16_t kToolSetting = 2008;
constexpr std::uint16_t kToolDeleteCell = 2009;
constexpr std::uint16_t kToolDeleteColumn = 2010;
constexpr std::uint16_t kToolEvaluate = 2012;
// The width button's entries: the commands give width codes 2, 3 and 4.
constexpr std::uint16_t kWidth2 = 2020;
constexpr std::uint16_t kWidth3 = 2021;
constexpr std::uint16_t kWidth4 = 2022;
// Drawing the statistical graphs, as tool 2002 does.
constexpr std::uint16_t kDrawGraphs = 3400;
}  // namespace StatCmd

// The menu bar: Edit, Calc (the reduced one while the algebra runs without
// symbolic commands), SetGraph.
const GuiMenuEntry* StatMenuBar(bool reducedCalc);
// The 19 x 13 picture of a tool-bar command; none for another command.
const GuiBitmap* StatToolPicture(std::uint16_t command);
// The width button's entries "2", "3", "4" (commands 2022, 2020, 2021).
const GuiChoice* StatWidthChoices();
// The entry the width button shows for a width code: the one whose next
// entry gives the following width (3 columns show "4").
int StatWidthChoiceIndex(int widthCode);

// The calculation kind of a Calc command (One-Variable 1 to Logistic Reg 13;
// Linear Reg 14 while set-up flag 51 asks for the a+bx form); 0 for another
// command.
int StatCalcKindOfCommand(int command);

// Field 2 the angle unit, field 3 "Auto" while the Stat window is set
// automatically, field 4 "Decimal" or "Standard". Tapping the angle unit
// steps it (degrees, grads, radians), tapping the mode toggles it.
class StatStatusBar : public OsSetupBar {
public:
    static constexpr std::uint16_t kAngleField = 2;
    static constexpr std::uint16_t kAutoField = 3;
    static constexpr std::uint16_t kModeField = 4;

    StatStatusBar();
    std::uint16_t Message(GuiMessage& message) override;
    void Refresh() override;
    // The text of a field ("" for none).
    const char* FieldText(std::uint16_t id) const;
};

// Imports the columns of a matrix variable into the default lists: the first
// run of as many empty ones among list1 up to list(7 - n), else the last n.
// 0, 4 for a missing matrix or an element that cannot be written, 9 for more
// than six columns.
int StatImportMatrix(const char* folder, const char* name);
// A dropped text evaluated; a matrix result goes through "_STATMAT" of
// "@APLWORK" into the lists. 0 when the text is no matrix; else the import's
// code or the algebra's.
int StatImportMatrixText(const char* text);

}  // namespace tl
