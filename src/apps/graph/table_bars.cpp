// The function and summary tables' menus.
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/function_table_window.h"
#include "apps/graph/shared/controller/grf_commands.h"
#include "apps/graph/summary_table_window.h"
#include "gui/gui_menu_table.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;

// The toolkit reads a table bottom-up: the last entry before the
// terminator is shown first.
constexpr GuiMenuEntry kEditMenu[] = {
    GrfMenu::ClearAll(kGrfClearAll), {"Delete", 123, GrfCommand::kTableDelete, kOn, nullptr}, GrfMenu::kEnd};

constexpr GuiMenuEntry kFunctionCellMenu[] = {{"Delete", 123, GrfCommand::kTableDeleteCell, kOn, nullptr},
                                              {"Add", 111, GrfCommand::kTableAddCell, kOn, nullptr},
                                              {"Insert", 754, GrfCommand::kTableInsertCell, kOn, nullptr},
                                              GrfMenu::kEnd};
constexpr GuiMenuEntry kFunctionGraphMenu[] = {{"G-Plot", 793, GrfCommand::kTableGraphsPlotted, kOn, nullptr},
                                               {"G-Connect", 792, GrfCommand::kTableGraphsConnected, kOn, nullptr},
                                               {"Link", 760, GrfCommand::kLinkTable, kOn, nullptr},
                                               GrfMenu::kEnd};
constexpr GuiMenuEntry kFunctionToolsMenu[] = {{"Table Input", 302, GrfCommand::kOpenTableInput, kOn, nullptr},
                                               GrfMenu::kSeparator,
                                               {"Table to List", 766, GrfCommand::kTableToList, kOn, nullptr},
                                               GrfMenu::kEnd};
constexpr GuiMenuEntry kFunctionBar[] = {GrfMenu::kIcon.Over(kFunctionToolsMenu),
                                         {"Graph", 19, 0, kOn, kFunctionGraphMenu},
                                         {"Cell", 117, 0, kOn, kFunctionCellMenu},
                                         GrfMenu::kEdit.Over(kEditMenu),
                                         GrfMenu::kEnd};

constexpr GuiMenuEntry kSummaryGraphMenu[] = {{"G-Plot", 793, GrfCommand::kTableGraphsPlotted, kOn, nullptr},
                                              {"Link", 760, GrfCommand::kLinkSummary, kOn, nullptr},
                                              GrfMenu::kEnd};
constexpr GuiMenuEntry kSummaryBar[] = {
    {"Graph", 19, 0, kOn, kSummaryGraphMenu}, GrfMenu::kEdit.Over(kEditMenu), GrfMenu::kEnd};

}  // namespace

const GuiMenuEntry* FunctionTableWindow::MenuDescription() {
    return kFunctionBar;
}

const GuiMenuEntry* SummaryTableWindow::MenuDescription() {
    return kSummaryBar;
}

}  // namespace tl
