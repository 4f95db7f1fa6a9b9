// The function and summary tables' menus.
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/function_table_window.h"
#include "apps/graph/shared/controller/grf_commands.h"
#include "apps/graph/summary_table_window.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_text_ids.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;

// The toolkit reads a table bottom-up: the last entry before the
// terminator is shown first.
constexpr GuiMenuEntry kEditMenu[] = {
    GrfMenu::ClearAll(kGrfClearAll), {"Delete", GuiText::kDelete, GrfCommand::kTableDelete, kOn, nullptr}, GrfMenu::kEnd};

constexpr GuiMenuEntry kFunctionCellMenu[] = {{"Delete", GuiText::kDelete, GrfCommand::kTableDeleteCell, kOn, nullptr},
                                              {"Add", GuiText::kAdd, GrfCommand::kTableAddCell, kOn, nullptr},
                                              {"Insert", GuiText::kInsert, GrfCommand::kTableInsertCell, kOn, nullptr},
                                              GrfMenu::kEnd};
constexpr GuiMenuEntry kFunctionGraphMenu[] = {{"G-Plot", GuiText::kGPlot, GrfCommand::kTableGraphsPlotted, kOn, nullptr},
                                               {"G-Connect", GuiText::kGConnect, GrfCommand::kTableGraphsConnected, kOn, nullptr},
                                               {"Link", GuiText::kLink, GrfCommand::kLinkTable, kOn, nullptr},
                                               GrfMenu::kEnd};
constexpr GuiMenuEntry kFunctionToolsMenu[] = {{"Table Input", GuiText::kTableInput, GrfCommand::kOpenTableInput, kOn, nullptr},
                                               GrfMenu::kSeparator,
                                               {"Table to List", GuiText::kTableToList, GrfCommand::kTableToList, kOn, nullptr},
                                               GrfMenu::kEnd};
constexpr GuiMenuEntry kFunctionBar[] = {GrfMenu::kIcon.Over(kFunctionToolsMenu),
                                         {"Graph", GuiText::kGraph, 0, kOn, kFunctionGraphMenu},
                                         {"Cell", GuiText::kCell, 0, kOn, kFunctionCellMenu},
                                         GrfMenu::kEdit.Over(kEditMenu),
                                         GrfMenu::kEnd};

constexpr GuiMenuEntry kSummaryGraphMenu[] = {{"G-Plot", GuiText::kGPlot, GrfCommand::kTableGraphsPlotted, kOn, nullptr},
                                              {"Link", GuiText::kLink, GrfCommand::kLinkSummary, kOn, nullptr},
                                              GrfMenu::kEnd};
constexpr GuiMenuEntry kSummaryBar[] = {
    {"Graph", GuiText::kGraph, 0, kOn, kSummaryGraphMenu}, GrfMenu::kEdit.Over(kEditMenu), GrfMenu::kEnd};

}  // namespace

const GuiMenuEntry* FunctionTableWindow::MenuDescription() {
    return kFunctionBar;
}

const GuiMenuEntry* SummaryTableWindow::MenuDescription() {
    return kSummaryBar;
}

}  // namespace tl
